#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

namespace sandbox {

class BackendEnvelope;
class SandboxServer;
class SandboxStore;

// The member's feedback and the static pages of the service centre.
//
// "user/feedback.do" (POST, `service` "feedback", `data` the percent-encoded JSON {customerId, contact,
// useragent, content} sealed with the session key) keeps one row per send for the signed-in member and
// answers {"responseCode": "0000"}; an empty content or one over 500 characters is refused with "0001".
// The caller is the session's member, whatever "customerId" says.
//
// On the static-resources host: the app's download page kDownloadPage and the help centre kHelpPage
// (its topics and questions: HelpCentrePage.h). On the content host: the product's micro-blog page
// kWeiboPage (its latest posts) and its website kWebsitePage (what the wallet offers, and a link to the
// download page).
//
// Tables (role "feedback"):
//   user_feedback(id INTEGER PRIMARY KEY, alias, customer_id, contact, useragent, content, created_at)
class FeedbackRole {
public:
    static constexpr const char* kTables = "feedback";
    static constexpr const char* kFeedbackPath = "/ridozaze/user/feedback.do";
    static constexpr const char* kDownloadPage = "/qavClientApp/html/qavdownloadtemp/index.html";
    static constexpr const char* kHelpPage = "/qavClientApp/html/help/index.html";
    static constexpr const char* kWeiboPage = "/weibo/plumorawallet";
    static constexpr const char* kWebsitePage = "/www/index.html";

    static void install(SandboxServer& server, BackendEnvelope& envelope);
    static void defineTables(SandboxStore& store);
    // The member's feedback rows, oldest first.
    static std::vector<platform::Value> feedbackOf(SandboxStore& store, const std::string& alias);
};

} // namespace sandbox

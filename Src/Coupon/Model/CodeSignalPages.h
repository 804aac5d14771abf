#pragma once

#include <string>

// The invitation programme's pages on the static-page host (a setting): the rules, the invitation and
// red-packet download pages and the registration gift's rules.
class CodeSignalPages {
public:
    static std::string staticBase();
    static std::string rulesURL();
    static std::string inviteDownloadURL();
    static std::string redbagDownloadURL();
    static std::string registerRulesURL();

    static constexpr const char* kRulesPath = "/qavClientApp/html/rule/invite.html";
    static constexpr const char* kInvitePath = "/qavClientApp/html/qavdownload/invite.html";
    static constexpr const char* kRedbagPath = "/qavClientApp/html/qavdownload/redbag.html";
    static constexpr const char* kRegisterRulesPath = "/qavClientApp/html/rule/index.html";
};

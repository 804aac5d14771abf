#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;
struct SandboxRequest;

// The passport's verification of password logins: per account a policy in the table
// "login_verify_policy" (none, image, siller, or by default an image code once the account has
// `threshold` (2) wrong passwords), the need-verify operation ("loginc/needVerifyCode.do", its `data`
// the RSA text of {"userName", "clientMAC", "deviceId"} by the wallet key) that answers the required
// kind with a new "verifyCodeUuid" per answer (table "login_verify_codes", with the code of an image
// answer), the code pictures ("/vcs/imageCode.htm?uuid=...", PNG drawn on the graphics layer) and
// the check the password login runs: "B0002" for a missing code or slide record, "B0003" for a wrong
// code or a record that does not open (signature, derived key, at least 7 samples). Each uuid serves
// one login attempt. Also "suis/queryUsableSet.do" ("usable" as set, "true" by default). Thread-safe.
class LoginVerification {
public:
    struct Policy {
        std::string mode = "auto"; // "auto", "none", "image" or "siller"
        long threshold = 2;
    };

    static constexpr const char* kNeedVerifyCodePath = "/ridozaze/loginc/needVerifyCode.do";
    static constexpr const char* kImageCodePath = "/vcs/imageCode.htm";
    static constexpr const char* kUsableSetPath = "/ridozaze/suis/queryUsableSet.do";
    static constexpr const char* kImageCodeParam = "vcsType=login";

    explicit LoginVerification(SandboxServer& server);

    // Defines the tables and registers the handlers.
    void install();

    // False when the policy was not kept.
    bool setPolicy(const std::string& alias, const Policy& policy);
    // "", "image" or "siller" for the account now.
    std::string requiredType(const std::string& alias) const;
    // The code kept for a uuid ("" when none).
    std::string imageCode(const std::string& uuid) const;
    // The latest uuid answered for an account.
    std::string latestUuid(const std::string& alias) const;
    // The refusal code for a password login of `alias` with these fields, "" when it may go on.
    std::string checkLogin(const std::string& alias, const platform::Value& fields);

    void setInvitationCodesUsable(std::string usable);

    // The slide record opened: its samples, or nothing when the signature, the cipher or the samples do
    // not hold. `header` receives the signed device header.
    static std::optional<std::vector<std::string>> openSlideRecord(
        const std::string& record, const std::string& suffix, std::string* header = nullptr);
    static std::string signingSuffix();
    static void setSigningSuffix(std::string suffix);
    // A PNG of the code, 100 x 30 points at scale 2.
    static platform::Data codePicture(const std::string& code);

private:
    // The role's operations, one a path.
    SandboxReply needVerifyCode(const SandboxRequest& request);
    SandboxReply imageCodeReply(const SandboxRequest& request) const;
    SandboxReply usableSet() const;

    SandboxServer& server_;
    mutable std::mutex mutex_;
    std::string usable_ = "true";
};

} // namespace sandbox

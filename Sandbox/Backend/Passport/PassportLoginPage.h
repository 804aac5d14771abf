#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"

#include <mutex>
#include <optional>
#include <string>

namespace sandbox {

class SandboxServer;

// The passport's answer when it wants the user to sign in again: an HTML page (not JSON) whose
// response header "passport.login.flag" carries the value a test chooses ("true", "false", ... or no
// header at all). With a JSON reply set, it answers that JSON instead, with the same header, as a
// passport reply that does not demand a new login. Thread-safe.
class PassportLoginPage {
public:
    static constexpr const char* kPath = "/passport/member/loginCheck.html";
    static constexpr const char* kFlagHeader = "passport.login.flag";

    // Every method at `path` of the passport role.
    void install(SandboxServer& server, const std::string& path = kPath);

    // Nothing: no header.
    void setLoginFlag(std::optional<std::string> value);
    std::optional<std::string> loginFlag() const;
    // Nothing: the HTML page.
    void setJSONReply(std::optional<platform::Value> reply);

private:
    // The page, or the JSON a test set, with the flag header when one is set.
    SandboxReply reply() const;

    mutable std::mutex mutex_;
    std::optional<std::string> flag_;
    std::optional<platform::Value> json_;
};

} // namespace sandbox

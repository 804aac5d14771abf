#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVSavedRequest.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/HTTPHeaderFields.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {
class URLSessionTask;
}

// The request entry of the common library's services, over KVNetworkClient (a session per request,
// certificates always verified). Adds the platform headers `qavVersion`, `terminal` "12" and
// `terminalType` "QAV_IOS"; removes null values from replies; opens dictionary replies that carry
// "encryptFalg" (lists are never opened; one that does not open arrives as an empty dictionary).
//
// "errorCode" "5015" (session timed out) goes with the saved request to loginForSessionTimeout() of the
// login control bound to KVLoginProtocol, and neither callback runs: the control signs in again and
// replays through sendRequest(saved). No request waits for ever: with no login control bound, for the
// login and automatic-login addresses themselves (KVNetworkSettings::loginAddresses) and for a replay
// that times out again, failure gets 5015 and the "login expired" message.
//
// A failure whose response carries "passport.login.flag" with a true value (the passport demands a new
// login) first clears the app's cookies and the automatic-login token flag, then fails with 5015888 and
// the underlying message. Callbacks run on the main queue, after the call has returned. Main thread.
class PlumoraNetworkClient {
public:
    using Success = KVSavedRequest::Success;
    using Failure = KVSavedRequest::Failure;

    // Answers the started task, or nothing when no request was sent (failure is then called).
    static std::shared_ptr<platform::net::URLSessionTask> sendRequest(const std::string& url,
        const std::string& requestMethod, const std::optional<platform::Value>& parameters, Success success,
        Failure failure);
    // Sends a saved request again with its own callbacks (the replay after a silent sign-in); a second
    // "5015" to it fails with 5015 instead of another round.
    static std::shared_ptr<platform::net::URLSessionTask> sendRequest(const KVSavedRequest& request);

    // `qavVersion`, `terminal`, `terminalType`.
    static platform::net::HTTPHeaderFields platformHeaders();
    // The platform's reading of a text as a flag: true when, after leading blanks, one sign and zeros,
    // it begins with "Y", "y", "T", "t" or a digit 1 to 9.
    static bool isTrueFlag(std::string_view text);

    static constexpr long kPassportLoginCode = 5015888;
    static constexpr const char* kPassportLoginFlagHeader = "passport.login.flag";

private:
    static std::shared_ptr<platform::net::URLSessionTask> send(
        const std::shared_ptr<KVSavedRequest>& request);
};

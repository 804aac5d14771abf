#pragma once

#include "Platform/Foundation/Value.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class SandboxServer;
class SandboxStore;
class WalletKeyPair;

// The payment component's server under "/sdkservice" on the payment host, with the component's real
// envelope. A request's form field `data` is either Base64 text under the server's RSA key (2048 bits,
// PKCS #1 v1.5, 256-byte blocks), the order description whose "clientKey" opens a server session (a
// cookie on that reply), or upper-case hex under that session's client key and the component salt; a
// hex `data` without a session it opens under is answered "0013". Replies come in the 2.0 form
// {"responseCode", "responseMsg", "responseData"} or the legacy form {"success", "errorCode",
// "message", "data"}, their record encrypted with the session's key. Every operation records the
// opened text; a reply a test stores for a path overrides what the path answers.
//
// Tables (role "payment"):
//   payment_sessions(session_id PRIMARY KEY, client_key, created_at)
//   payment_requests(id, path, kind 'rsa' | 'pbe' | 'ticket', plain, session_id): every opened request
//       (a trust-login ticket's row holds the account it named)
//   payment_replies(path PRIMARY KEY, reply, raw_body): `reply` is the JSON of the top-level object,
//       in which an object or array under "responseData" or "data" is encrypted on the way out (a text
//       is sent as it is); `raw_body` a body sent verbatim instead
//   payment_settings(key PRIMARY KEY, value): "passport.login.flag" and "sdk.session.timeout", each the
//       value of that header on every reply while set
//
// Operations (paths under "/sdkservice/"): any path answers its stored reply; the cashier's paths
// (PaymentCashier: the six initialisations, "pays/submitPays.do", "pays/validateSmsAndPays.do",
// "coupons/queryOfflineCoupon.do", "sdkResetPwd/getValidateRule.do") then answer from state; any other
// path answers "0000" (2.0 form) or
// success (legacy form for kLegacyPaths) without a record; "test/echo.do" answers {"echo": <opened
// object>} in the 2.0 form. The five legacy initialisations answer from the same state as the 2.0
// ones, in the legacy form ({"success", "errorCode", "message", "data"}). "auth/trustLoginInit.do" is
// where the passport's trust login sends the legacy client on: a GET with "ticket", a service ticket
// the passport issued for this address (table "web_service_tickets" of the web pages), answers
// success; any other ticket "0405".
class PaymentServer {
public:
    static constexpr const char* kBasePath = "/sdkservice";
    static constexpr const char* kSalt = "wqKVMPay";
    static constexpr const char* kSessionCookie = "WQSDKSESSION";
    static constexpr const char* kEchoPath = "test/echo.do";
    static constexpr const char* kLoginFlagSetting = "passport.login.flag";
    static constexpr const char* kSessionTimeoutSetting = "sdk.session.timeout";
    static constexpr const char* kTrustLoginInitPath = "auth/trustLoginInit.do";
    static constexpr const char* kNoWalletLoginCode = "0405";

    // The five legacy initialisations and the legacy operations answered in the legacy form by default.
    static const std::vector<std::string>& legacyPaths();
    // The six 2.0 initialisations.
    static const std::vector<std::string>& cashierInitPaths();

    // The server's key pair: the one set last (a host keeps it in its home, see SandboxKeys), else one
    // made for the process on first use.
    static std::shared_ptr<const WalletKeyPair> keys();
    static void setKeys(std::shared_ptr<const WalletKeyPair> keys);
    static std::string publicKeyBase64();

    static void install(SandboxServer& server);
    static void defineTables(SandboxStore& store);

    // What a path answers (path without "/sdkservice/").
    static bool setReply(SandboxStore& store, const std::string& path, const platform::Value& reply);
    static bool setRawReply(SandboxStore& store, const std::string& path, const std::string& body);
    static bool setSetting(
        SandboxStore& store, const std::string& key, const std::optional<std::string>& value);
    // The opened texts a path received, oldest first.
    static std::vector<std::string> receivedTexts(SandboxStore& store, const std::string& path);
    static std::optional<std::string> sessionKey(SandboxStore& store, const std::string& sessionId);

    static SandboxReply handle(SandboxStore& store, const SandboxRequest& request);
};

} // namespace sandbox

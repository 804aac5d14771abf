/*
 * Sends the common library's requests through KVNetworkClient and decides what each outcome means
 * for the caller. Both public entries build a shared KVSavedRequest and meet in send(), which
 * stamps the session, adds the platform headers and routes the outcome to onPlumoraReply or
 * onPlumoraFailure. A reply is cleaned of nulls, checked for a timed-out session, opened if
 * encrypted and then delivered. The isReplay mark carries the one piece of history between rounds:
 * it keeps a timed-out request from going to the login control twice.
 */
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkClient.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkLog.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkMessages.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVCommon/Protocols/KVLoginProtocol.h"
#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Injection/Injector.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"

using platform::Value;
using platform::net::HTTPHeaderFields;

namespace {

// The session cannot be renewed for this request: it ends here, so nothing waits for a sign-in that
// will not replay it.
void failWithLoginExpired(const std::shared_ptr<KVSavedRequest>& request)
{
    // The reply that led here is already in the log as a success, because it did arrive; this adds
    // the failure the caller sees.
    const long code = KVNetworkMessages::kSessionTimeoutCode;
    const std::string message = KVNetworkSettings::loginExpiredMessage();
    KVNetworkLog::logFailure(request->requestMethod, request->url, code, message);
    if (request->failure)
        request->failure(code, message);
}

// The order matters: a list has no fields to look up and leaves first, and the time-out check
// comes before decryption because "errorCode" is read from the outer dictionary.
void onPlumoraReply(const std::shared_ptr<KVSavedRequest>& request, const Value& reply)
{
    if (reply.isArray()) {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "responseObject is an array object");
        KVNetworkLog::logSuccess(request->requestMethod, request->url, reply);
        if (request->success)
            request->success(arrayByRemovingNull(reply));
        return;
    }
    KVNetworkLog::logSuccess(request->requestMethod, request->url, reply);
    Value cleaned = dictionaryByRemovingNull(reply);
    if (cleaned["errorCode"] == Value("5015")) {
        auto login = platform::Injector::defaultInjector().getObject<KVLoginProtocol>();
        // Three cases end here instead of signing in: a replay, which would otherwise go round
        // again; no login control to ask; and a login address, whose time-out would start another
        // login from within the login.
        if (request->isReplay || !login || KVNetworkSettings::isLoginAddress(request->url)) {
            failWithLoginExpired(request);
            return;
        }
        // The login control gets its own copy, callbacks included, so it can hold it for as long
        // as signing in takes. The mark is set again by sendRequest(saved) when the replay is
        // sent.
        auto saved = std::make_shared<KVSavedRequest>(*request);
        saved->isReplay = false;
        login->loginForSessionTimeout(saved);
        return;
    }
    // The presence of the key decides, not its value. Content that is not text is passed on as
    // nothing. The opened dictionary replaces the whole reply, so the outer fields do not reach
    // the caller.
    if (cleaned.contains("encryptFalg")) {
        const Value& content = cleaned["responseContent"];
        auto plain = KVPBEUtil::pbeDecryptString(
            content.isString() ? std::optional<std::string>(content.string()) : std::nullopt);
        cleaned = dictionaryFromJson(plain);
    }
    if (request->success)
        request->success(cleaned);
}

// The header fields are absent when there was no response to read. With the flag "Y", a failure of
// code 401 reaches the caller as 5015888 with its message unchanged; with "0" or no flag it stays
// 401.
void onPlumoraFailure(const std::shared_ptr<KVSavedRequest>& request, long code, const std::string& message,
    const std::optional<HTTPHeaderFields>& headerFields)
{
    if (headerFields) {
        auto flag = headerFields->value(PlumoraNetworkClient::kPassportLoginFlagHeader);
        if (flag && PlumoraNetworkClient::isTrueFlag(*flag)) {
            KVCookiesManager::clearAppCookies();
            Config::currentConfig().setHasAutoLoginToken(false);
            code = PlumoraNetworkClient::kPassportLoginCode;
        }
    }
    if (request->failure)
        request->failure(code, message);
}

} // namespace

HTTPHeaderFields PlumoraNetworkClient::platformHeaders()
{
    HTTPHeaderFields headers;
    headers.set("qavVersion", KVNetworkRequestDefaults::shortVersion());
    headers.set("terminal", "12");
    headers.set("terminalType", "QAV_IOS");
    return headers;
}

bool PlumoraNetworkClient::isTrueFlag(std::string_view text)
{
    return platform::Text::boolValue(text);
}

std::shared_ptr<platform::net::URLSessionTask> PlumoraNetworkClient::sendRequest(const std::string& url,
    const std::string& requestMethod, const std::optional<Value>& parameters, Success success,
    Failure failure)
{
    KVSavedRequest request;
    request.url = url;
    request.requestMethod = requestMethod;
    request.parameters = parameters;
    request.success = std::move(success);
    request.failure = std::move(failure);
    return send(std::make_shared<KVSavedRequest>(std::move(request)));
}

// Works on a copy, so the caller's request is not marked. Setting isReplay is what makes a second
// "5015" final.
std::shared_ptr<platform::net::URLSessionTask> PlumoraNetworkClient::sendRequest(const KVSavedRequest& saved)
{
    auto request = std::make_shared<KVSavedRequest>(saved);
    request->isReplay = true;
    return send(request);
}

std::shared_ptr<platform::net::URLSessionTask> PlumoraNetworkClient::send(
    const std::shared_ptr<KVSavedRequest>& request)
{
    // Stamped at every send, so a replay carries the session current at that moment and not the
    // one that timed out. The two callbacks below share the request and keep it alive until they
    // are released.
    request->session = KVSavedRequest::currentSession();
    return KVNetworkClient::sendRequest(
        request->url, request->requestMethod, platformHeaders(), std::nullopt, false, request->parameters,
        [request](const Value& reply, const HTTPHeaderFields&) { onPlumoraReply(request, reply); },
        [request](long code, const std::string& message, const std::optional<HTTPHeaderFields>& fields) {
            onPlumoraFailure(request, code, message, fields);
        });
}

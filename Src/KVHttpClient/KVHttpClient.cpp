#include "Src/KVHttpClient/KVHttpClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkClient.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkMessages.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkNotifications.h"
#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"
#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "KVCommonLibs/KVCommon/KVNetwork/HTTPSessionManager+requestMethod.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdlib>

using platform::Value;
using platform::net::HTTPSessionManager;
using platform::net::URLError;
using platform::net::URLSessionTask;

namespace {

constexpr const char* kFormContentType = "application/x-www-form-urlencoded; charset=utf-8";

// The address with its parameters, as the log lines show it, secrets masked.
std::string loggedAddress(const KVSavedRequest& request)
{
    return urlByAppendingDictNoEncode(KVLogRedactor::redactedAddress(request.url),
        KVLogRedactor::redacted(request.parameters.value_or(Value())));
}

void logFailure(const KVSavedRequest& request, long code, const std::string& message)
{
    if (!platform::Logger::isEnabled(platform::LogFlag::Error))
        return;
    PLATFORM_LOG_TEXT(platform::LogFlag::Error,
        "\n" + request.requestMethod + " FAILED: \n" + loggedAddress(request)
            + "\nERROR_CODE: " + std::to_string(code) + "\nERROR: " + KVLogRedactor::redactedText(message));
}

// Reply bodies go to the verbose level only.
void logSuccess(const KVSavedRequest& request, const Value& reply)
{
    if (!platform::Logger::isEnabled(platform::LogFlag::Verbose))
        return;
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose,
        "\n" + request.requestMethod + " SUCCESS: \n" + loggedAddress(request) + "\nRESPONSE: \n"
            + formatJSON(KVLogRedactor::redacted(reply).toJSON()));
}

bool isPayPassportLogin(const std::string& url)
{
    const std::string base = KVHttpClientSettings::payPassportBaseURL();
    return !base.empty() && platform::Text::hasPrefix(url, base + "/login");
}

using MainBlock = std::function<void()>;

MainBlock failureBlock(const std::shared_ptr<KVSavedRequest>& request, long code, std::string message)
{
    if (!request->failure)
        return nullptr;
    return [request, code, message = std::move(message)] { request->failure(code, message); };
}

MainBlock successBlock(const std::shared_ptr<KVSavedRequest>& request, Value result)
{
    if (!request->success)
        return nullptr;
    return [request, result = std::move(result)] { request->success(result); };
}

// Runs where the transfer ends (in the transport's turn of the main loop): null removal, the session
// check and the opening of an encrypted reply happen there, so the main queue gets one finished
// answer. What must happen on the main thread (the callbacks, the time-out notification) goes into
// the block.
MainBlock prepareReply(const std::shared_ptr<KVSavedRequest>& request, const Value& reply)
{
    if (reply.isNull()) {
        const long code = KVHttpClient::kEmptyReplyCode;
        logFailure(*request, code, "The response data cannot be decoded.");
        return failureBlock(request, code, KVNetworkMessages::emptyReplyMessage(code));
    }
    if (reply.isArray()) {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "responseObject is an array object");
        logSuccess(*request, reply);
        return successBlock(request, arrayByRemovingNull(reply));
    }
    Value cleaned = dictionaryByRemovingNull(reply);
    const Value& errorCode = cleaned["errorCode"];
    if (errorCode.isString() && errorCode.string() == "5015") {
        if (isPayPassportLogin(request->url))
            return nullptr;
        if (request->isReplay) {
            // The renewed session timed out again: this request ends here instead of going round.
            const std::string message = KVHttpClientSettings::loginExpiredMessage();
            logFailure(*request, KVHttpClient::kSessionTimeoutCode, message);
            return failureBlock(request, KVHttpClient::kSessionTimeoutCode, message);
        }
        return [request] {
            auto saved = std::make_shared<KVSavedRequest>(*request);
            platform::NotificationCenter::defaultCenter().post(
                LoginSessionTimeoutNotification, std::shared_ptr<void>(saved));
        };
    }
    if (cleaned.contains("encryptFalg")) {
        const Value& content = cleaned["responseContent"];
        auto plain = KVPBEUtil::pbeDecryptString(
            content.isString() ? std::optional<std::string>(content.string()) : std::nullopt);
        return successBlock(request, dictionaryFromJson(plain));
    }
    return successBlock(request, std::move(cleaned));
}

MainBlock prepareFailure(const std::shared_ptr<KVSavedRequest>& request, const URLError& error)
{
    const std::string failing = error.failingURL() ? error.failingURLString() : request->url;
    const std::string message = KVHttpClient::messageForError(error.code(), KVHttpClient::hostTag(failing));
    logFailure(*request, error.code(), message);
    return failureBlock(request, std::labs(error.code()), message);
}

// Sends the request the client keeps until it is answered.
std::shared_ptr<URLSessionTask> send(std::shared_ptr<KVSavedRequest> request)
{
    request->session = KVSavedRequest::currentSession();
    auto& manager = KVAFNNetworkClient::shareAFNNetworkClient().manager();
    if (KVHttpClientSettings::isMessageServerURL(request->url))
        manager->requestSerializer().setValueForHTTPHeaderField(
            std::string(kFormContentType), "Content-Type");

    // The reply's head is not needed; the manager's own form of the block holds only the request, so
    // it needs no allocation and no wrapping layer. A reply object, or no error, counts as answered.
    static const Value kNoParameters;
    auto task = ::sendPreparedObjectRequest(*manager, request->url, request->requestMethod,
        request->parameters ? *request->parameters : kNoParameters,
        [request](const std::shared_ptr<const platform::net::URLResponse>&, Value reply,
            const URLError* error) -> MainBlock {
            if (!reply.isNull() || !error)
                return prepareReply(request, reply);
            return prepareFailure(request, *error);
        });
    if (task)
        task->resume();
    return task;
}

} // namespace

std::string KVHttpClient::hostTag(const std::string& url)
{
    return KVNetworkMessages::hostTag(url);
}

std::string KVHttpClient::messageForError(long code, const std::string& tag, bool withTag)
{
    return KVNetworkMessages::messageForError(code, tag, withTag);
}

std::shared_ptr<URLSessionTask> KVHttpClient::sendRequest(const std::string& url,
    const std::string& requestMethod, const std::optional<Value>& parameters, Success success,
    Failure failure)
{
    auto request = std::make_shared<KVSavedRequest>();
    request->url = url;
    request->requestMethod = requestMethod;
    request->parameters = parameters;
    request->success = std::move(success);
    request->failure = std::move(failure);
    return send(std::move(request));
}

std::shared_ptr<URLSessionTask> KVHttpClient::sendRequest(const KVSavedRequest& saved)
{
    return send(std::make_shared<KVSavedRequest>(saved));
}

std::shared_ptr<URLSessionTask> KVHttpClient::uploadFileTo(const std::string& url, const Value& parameters,
    const platform::Data& fileData, const std::string& name, const std::string& fileName,
    const std::string& mimeType, Success success, Failure failure)
{
    // The common client's upload: the same session of its own, messages and callbacks.
    return KVNetworkClient::uploadFileTo(
        url, parameters, fileData, name, fileName, mimeType, std::move(success), std::move(failure));
}

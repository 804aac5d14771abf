#include "Src/KVHttpClient/KVHttpClient.h"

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
#include "Platform/Net/JSONResponseSerializer.h"
#include "Platform/Net/MultipartFormData.h"
#include "Platform/Net/URL.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/HTTPSessionManager+requestMethod.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdlib>

using platform::Value;
using platform::net::HTTPSessionManager;
using platform::net::URLError;
using platform::net::URLSessionTask;

namespace {

constexpr const char* kFormContentType = "application/x-www-form-urlencoded; charset=utf-8";

bool sameHost(const std::string& url, const std::string& base)
{
    auto a = platform::net::URL::parse(url);
    auto b = platform::net::URL::parse(base);
    if (!a || !b)
        return false;
    return a->host() == b->host() && a->effectivePort() == b->effectivePort();
}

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

// Runs where the transfer ends, off the main thread: null removal, the session check and the opening
// of an encrypted reply happen there, so the main queue gets one finished answer. What must happen on
// the main thread (the callbacks, the time-out notification) goes into the block.
MainBlock prepareReply(const std::shared_ptr<KVSavedRequest>& request, const Value& reply)
{
    if (reply.isNull()) {
        const long code = KVHttpClient::kEmptyReplyCode;
        logFailure(*request, code, "The response data cannot be decoded.");
        return failureBlock(request, code, "系统繁忙，请稍后再试(N" + std::to_string(code) + ")");
    }
    if (reply.isArray()) {
        PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "responseObject is an array object");
        logSuccess(*request, reply);
        return successBlock(request, arrayByRemovingNull(reply));
    }
    Value cleaned = dictionaryByRemovingNull(reply);
    if (cleaned["errorCode"] == Value("5015")) {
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

} // namespace

std::string KVHttpClient::hostTag(const std::string& url)
{
    if (sameHost(url, KVHttpClientSettings::backEndBaseURL()))
        return "f";
    if (sameHost(url, KVHttpClientSettings::payPassportBaseURL()))
        return "p";
    if (sameHost(url, KVHttpClientSettings::passportBaseURL()))
        return "e";
    return {};
}

std::string KVHttpClient::messageForError(long code, const std::string& tag, bool withTag)
{
    const std::string number = std::to_string(code) + (withTag ? tag : std::string());
    const bool cannotConnect = code == -1000 || (code <= -1002 && code >= -1006) || code == -1009
        || code == -1012 || code == -1013 || (code <= -1200 && code >= -1206);
    if (code == -1001)
        return "连接服务器超时(" + number + "), 请检查你的网络或稍后重试";
    if (code == -1007)
        return "太多HTTP重定向(" + number + "), 请检查你的网络或稍后重试";
    if (cannotConnect)
        return "无法连接到服务器(" + number + "), 请检查你的网络或稍后重试";
    return "系统繁忙, 请稍后再试(" + number + ")";
}

std::shared_ptr<URLSessionTask> KVHttpClient::sendRequest(const std::string& url,
    const std::string& requestMethod, const std::optional<Value>& parameters, Success success,
    Failure failure)
{
    KVSavedRequest request;
    request.url = url;
    request.requestMethod = requestMethod;
    request.parameters = parameters;
    request.success = std::move(success);
    request.failure = std::move(failure);
    return sendRequest(request);
}

std::shared_ptr<URLSessionTask> KVHttpClient::sendRequest(const KVSavedRequest& saved)
{
    auto request = std::make_shared<KVSavedRequest>(saved);
    auto& manager = KVAFNNetworkClient::shareAFNNetworkClient().manager();
    const std::string messageServer = KVHttpClientSettings::messageServerBaseURL();
    if (!messageServer.empty() && platform::Text::hasPrefix(request->url, messageServer))
        manager->requestSerializer().setValueForHTTPHeaderField(
            std::string(kFormContentType), "Content-Type");

    auto task = ::sendPreparedRequest(*manager, request->url, request->requestMethod,
        request->parameters.value_or(Value()), [request](const Value* reply, const URLError* error) {
            return reply ? prepareReply(request, *reply) : prepareFailure(request, *error);
        });
    if (task)
        task->resume();
    return task;
}

std::shared_ptr<URLSessionTask> KVHttpClient::uploadFileTo(const std::string& url, const Value& parameters,
    const platform::Data& fileData, const std::string& name, const std::string& fileName,
    const std::string& mimeType, Success success, Failure failure)
{
    const std::string escaped = platform::net::URL::percentEncode(url, platform::net::URL::kURLAllowed);
    auto manager = HTTPSessionManager::create();
    auto replies = std::make_shared<platform::net::JSONResponseSerializer>();
    replies->setAcceptableContentTypes(
        std::set<std::string> { "text/html", "text/plain", "application/json" });
    manager->setResponseSerializer(replies);
    return manager->POST(
        escaped, parameters,
        [&](platform::net::MultipartFormData& form) {
            form.appendFilePart(fileData, name, fileName, mimeType);
        },
        // The manager answers on the main queue already, in a turn of its own.
        [manager, success](const std::shared_ptr<URLSessionTask>&, const Value& reply) {
            if (success)
                success(reply);
        },
        [manager, url, failure](const std::shared_ptr<URLSessionTask>&, const URLError& error) {
            const long code = error.code();
            const std::string message = messageForError(code, {}, false);
            PLATFORM_LOG_TEXT(platform::LogFlag::Error,
                "UPLOAD FILE FAILED: \n" + url + "\nERROR_CODE: " + std::to_string(code)
                    + "\nERROR: " + message);
            if (failure)
                failure(code, message);
        });
}

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/HTTPSessionManager+requestMethod.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkLog.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkMessages.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/JSONResponseSerializer.h"
#include "Platform/Net/MultipartFormData.h"
#include "Platform/Net/RequestSerializer.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"

using platform::Value;
using platform::net::HTTPHeaderFields;
using platform::net::HTTPSessionManager;
using platform::net::URLError;
using platform::net::URLSessionTask;

namespace {

std::shared_ptr<HTTPSessionManager> makeRequestManager(const std::optional<HTTPHeaderFields>& requestHeader,
    const std::optional<std::vector<std::string>>& responseHeader)
{
    auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setProtocolClassNames(KVNetworkRequestDefaults::protocolClassNames());
    auto manager = HTTPSessionManager::create(std::nullopt, configuration);

    auto serializer = std::make_shared<platform::net::RequestSerializer>();
    serializer->setCachePolicy(platform::net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    serializer->setTimeoutInterval(KVNetworkRequestDefaults::kTimeoutInterval);
    const std::string agent = KVNetworkRequestDefaults::userAgent();
    serializer->setValueForHTTPHeaderField(agent, "User-Agent");
    serializer->setValueForHTTPHeaderField(agent, "qavUserAgent");
    if (requestHeader) {
        for (const auto& [name, value] : *requestHeader)
            serializer->setValueForHTTPHeaderField(value, name);
    }
    manager->setRequestSerializer(serializer);

    auto replies = std::make_shared<platform::net::JSONResponseSerializer>();
    auto types = replies->acceptableContentTypes().value_or(std::set<std::string> {});
    types.insert("text/plain");
    types.insert("text/html");
    if (responseHeader)
        types.insert(responseHeader->begin(), responseHeader->end());
    replies->setAcceptableContentTypes(types);
    manager->setResponseSerializer(replies);
    return manager;
}

std::optional<HTTPHeaderFields> headerFieldsOf(
    const std::shared_ptr<const platform::net::URLResponse>& response)
{
    auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(response);
    if (!http)
        return std::nullopt;
    return http->allHeaderFields();
}

} // namespace

std::shared_ptr<URLSessionTask> KVNetworkClient::sendRequest(const std::string& url,
    const std::string& requestMethod, const std::optional<HTTPHeaderFields>& requestHeader,
    const std::optional<std::vector<std::string>>& responseHeader, bool allowInvalidCertificates,
    const std::optional<Value>& parameters, Success success, Failure failure)
{
    if (allowInvalidCertificates) {
        const long code = URLError::ServerCertificateUntrusted;
        const std::string message = KVNetworkMessages::messageForError(code, KVNetworkMessages::hostTag(url));
        PLATFORM_LOG_TEXT(platform::LogFlag::Error,
            "allowInvalidCertificates is refused: server certificates are always verified ("
                + KVNetworkLog::loggedAddress(url) + ")");
        if (failure)
            platform::RunLoop::main().post(
                [failure, code, message] { failure(code, message, std::nullopt); });
        return nullptr;
    }

    auto manager = makeRequestManager(requestHeader, responseHeader);
    const std::string method = requestMethod;
    auto task = ::sendPreparedResponseRequest(*manager, url, requestMethod, parameters.value_or(Value()),
        [url, method, success = std::move(success), failure = std::move(failure)](
            const std::shared_ptr<const platform::net::URLResponse>& response, const Value* reply,
            const URLError* error) -> std::function<void()> {
            auto fields = headerFieldsOf(response);
            if (reply && !reply->isNull()) {
                if (!success)
                    return nullptr;
                return [success, reply = *reply, fields = fields.value_or(HTTPHeaderFields {})] {
                    success(reply, fields);
                };
            }
            long code = KVNetworkMessages::kEmptyReplyCode;
            std::string message;
            if (reply) {
                KVNetworkLog::logFailure(method, url, code, "The response data cannot be decoded.");
                message = KVNetworkMessages::emptyReplyMessage(code);
            } else {
                const std::string failing = error->failingURL() ? error->failingURLString() : url;
                code = error->code();
                message = KVNetworkMessages::messageForError(code, KVNetworkMessages::hostTag(failing));
                KVNetworkLog::logFailure(method, url, code, message);
            }
            if (!failure)
                return nullptr;
            return [failure, code, message, fields] { failure(code, message, fields); };
        });
    if (!task)
        return nullptr;
    task->resume();
    // The session lets its one task end and then lets go of everything it holds.
    manager->session()->finishTasksAndInvalidate();
    return task;
}

std::shared_ptr<URLSessionTask> KVNetworkClient::uploadFileTo(const std::string& url, const Value& parameters,
    const platform::Data& fileData, const std::string& name, const std::string& fileName,
    const std::string& mimeType, std::function<void(const Value& responseObject)> success,
    std::function<void(long code, const std::string& message)> failure)
{
    const std::string escaped = platform::net::URL::percentEncode(url, platform::net::URL::kURLAllowed);
    auto manager = HTTPSessionManager::create();
    auto replies = std::make_shared<platform::net::JSONResponseSerializer>();
    replies->setAcceptableContentTypes(
        std::set<std::string> { "text/html", "text/plain", "application/json" });
    manager->setResponseSerializer(replies);
    auto task = manager->POST(
        escaped, parameters,
        [&](platform::net::MultipartFormData& form) {
            form.appendFilePart(fileData, name, fileName, mimeType);
        },
        [success](const std::shared_ptr<URLSessionTask>&, const Value& reply) {
            if (success)
                success(reply);
        },
        [url, failure](const std::shared_ptr<URLSessionTask>&, const URLError& error) {
            const long code = error.code();
            const std::string message = KVNetworkMessages::messageForError(code, {}, false);
            PLATFORM_LOG_TEXT(platform::LogFlag::Error,
                "UPLOAD FILE FAILED: \n" + KVNetworkLog::loggedAddress(url)
                    + "\nERROR_CODE: " + std::to_string(code) + "\nERROR: " + message);
            if (failure)
                failure(code, message);
        });
    manager->session()->finishTasksAndInvalidate();
    return task;
}

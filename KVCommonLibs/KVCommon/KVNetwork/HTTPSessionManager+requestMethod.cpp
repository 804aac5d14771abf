#include "KVCommonLibs/KVCommon/KVNetwork/HTTPSessionManager+requestMethod.h"

#include "Platform/Foundation/RunLoop.h"

using platform::net::HTTPSessionManager;
using platform::net::URLError;
using platform::net::URLSessionTask;

std::shared_ptr<URLSessionTask> sendPreparedObjectRequest(HTTPSessionManager& manager, const std::string& url,
    const std::string& requestMethod, const platform::Value& parameters,
    HTTPSessionManager::PreparedReply prepare)
{
    URLError error(URLError::BadURL, {}, std::nullopt);
    std::optional<platform::net::URLRequest> request;
    // Without a base address the text is the address as it is: the serializer's parse checks it.
    if (!manager.baseURL()) {
        request = manager.requestSerializer().requestWithMethod(requestMethod, url, parameters, &error);
    } else if (auto absolute = manager.absoluteURLString(url)) {
        request = manager.requestSerializer().requestWithMethod(requestMethod, *absolute, parameters, &error);
    }
    if (!request) {
        if (prepare) {
            platform::RunLoop::main().post([prepare = std::move(prepare), error] {
                if (auto block = prepare(nullptr, platform::Value(), &error))
                    block();
            });
        }
        return nullptr;
    }
    return manager.preparedDataTask(std::move(*request), std::move(prepare));
}

std::shared_ptr<URLSessionTask> sendPreparedResponseRequest(HTTPSessionManager& manager,
    const std::string& url, const std::string& requestMethod, const platform::Value& parameters,
    PreparedResponseReply prepare)
{
    if (!prepare)
        return sendPreparedObjectRequest(manager, url, requestMethod, parameters, nullptr);
    return sendPreparedObjectRequest(manager, url, requestMethod, parameters,
        [prepare = std::move(prepare)](const std::shared_ptr<const platform::net::URLResponse>& response,
            platform::Value responseObject, const URLError* error) -> std::function<void()> {
            if (!responseObject.isNull() || !error)
                return prepare(response, &responseObject, nullptr);
            return prepare(response, nullptr, error);
        });
}

std::shared_ptr<URLSessionTask> sendPreparedRequest(HTTPSessionManager& manager, const std::string& url,
    const std::string& requestMethod, const platform::Value& parameters, PreparedRequestReply prepare)
{
    if (!prepare)
        return sendPreparedResponseRequest(manager, url, requestMethod, parameters, nullptr);
    return sendPreparedResponseRequest(manager, url, requestMethod, parameters,
        [prepare = std::move(prepare)](const std::shared_ptr<const platform::net::URLResponse>&,
            const platform::Value* responseObject,
            const URLError* error) { return prepare(responseObject, error); });
}

std::shared_ptr<URLSessionTask> sendRequest(HTTPSessionManager& manager, const std::string& url,
    const std::string& requestMethod, const platform::Value& parameters, HTTPSessionManager::Success success,
    HTTPSessionManager::Failure failure)
{
    auto holder = std::make_shared<std::weak_ptr<URLSessionTask>>();
    auto task = sendPreparedRequest(manager, url, requestMethod, parameters,
        [holder, success = std::move(success), failure = std::move(failure)](
            const platform::Value* responseObject, const URLError* error) -> std::function<void()> {
            if (responseObject) {
                if (!success)
                    return nullptr;
                return [holder, success, reply = *responseObject] { success(holder->lock(), reply); };
            }
            if (!failure)
                return nullptr;
            return [holder, failure, error = *error] { failure(holder->lock(), error); };
        });
    *holder = task;
    return task;
}

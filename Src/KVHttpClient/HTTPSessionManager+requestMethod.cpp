#include "Src/KVHttpClient/HTTPSessionManager+requestMethod.h"

#include "Platform/Foundation/RunLoop.h"

using platform::net::HTTPSessionManager;
using platform::net::URLError;
using platform::net::URLSessionTask;

std::shared_ptr<URLSessionTask> sendRequest(HTTPSessionManager& manager, const std::string& url,
    const std::string& requestMethod, const platform::Value& parameters, HTTPSessionManager::Success success,
    HTTPSessionManager::Failure failure)
{
    auto absolute = manager.absoluteURLString(url);
    URLError error(URLError::BadURL, {}, std::nullopt);
    std::optional<platform::net::URLRequest> request;
    if (absolute)
        request = manager.requestSerializer().requestWithMethod(requestMethod, *absolute, parameters, &error);
    if (!request) {
        if (failure) {
            platform::RunLoop::main().post([failure = std::move(failure), error] { failure(nullptr, error); });
        }
        return nullptr;
    }
    auto holder = std::make_shared<std::weak_ptr<URLSessionTask>>();
    auto task = manager.dataTask(*request,
        [holder, success = std::move(success), failure = std::move(failure)](
            const std::shared_ptr<const platform::net::URLResponse>&, const platform::Value& responseObject,
            const URLError* error) {
            auto task = holder->lock();
            if (!responseObject.isNull() || !error) {
                if (success)
                    success(task, responseObject);
                return;
            }
            if (failure) {
                platform::RunLoop::main().post([failure, task, error = *error] { failure(task, error); });
            }
        });
    *holder = task;
    return task;
}

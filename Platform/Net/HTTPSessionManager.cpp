/*
 * Turns an address string and parameters into a request, runs it as a session task and hands the
 * parsed reply to the caller's blocks. The verb methods resolve the address, let the request
 * serializer build the request, pass through startTask to dataTask, and then resume the task.
 * Replies come back through preparedDataTask, which runs the response serializer first and then
 * delivers on the completion queue if one is set. Task blocks capture the manager by shared
 * pointer, so it must itself be owned by one, as create() arranges.
 */
#include "Platform/Net/HTTPSessionManager.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/MultipartFormData.h"
#include "Platform/Net/URLResponse.h"

namespace platform::net {

HTTPSessionManager::HTTPSessionManager(std::optional<URL> baseURL, URLSessionConfiguration configuration)
    : baseURL_(std::move(baseURL))
    , requestSerializer_(std::make_shared<RequestSerializer>())
    , responseSerializer_(std::make_shared<JSONResponseSerializer>())
{
    // A base address whose path does not end in "/" gets one, so relative paths extend it instead of
    // replacing its last component.
    if (baseURL_ && !baseURL_->path().empty() && baseURL_->path().back() != '/') {
        if (auto fixed = URL::parse(baseURL_->absoluteString() + "/"))
            baseURL_ = fixed;
    }
    session_ = URLSession::create(std::move(configuration));
}

std::shared_ptr<HTTPSessionManager> HTTPSessionManager::create(
    std::optional<URL> baseURL, URLSessionConfiguration configuration)
{
    // Shared ownership is required, not just convenient: the task methods call shared_from_this,
    // which throws on an object that no shared_ptr owns.
    return std::make_shared<HTTPSessionManager>(std::move(baseURL), std::move(configuration));
}

std::shared_ptr<HTTPSessionManager> HTTPSessionManager::shared()
{
    static std::shared_ptr<HTTPSessionManager> manager = create();
    return manager;
}

// Without a base the string must parse by itself and is returned unchanged. With one it is
// resolved against the base; nullopt means that no address could be made.
std::optional<std::string> HTTPSessionManager::absoluteURLString(const std::string& urlString) const
{
    if (!baseURL_)
        return URL::parse(urlString) ? std::optional<std::string>(urlString) : std::nullopt;
    auto resolved = URL::parse(urlString, *baseURL_);
    if (!resolved)
        return std::nullopt;
    return resolved->absoluteString();
}

void HTTPSessionManager::deliver(std::function<void()> block) const
{
    if (completionQueue_)
        completionQueue_->async(std::move(block));
    else
        block(); // the session's completions already run on the main loop, in their own turn
}

// Works in two stages: prepare receives the parsed reply and answers a block, and that block is
// what finally reaches the caller. The response serializer is captured now, so the task keeps the
// one set when it was made, whereas the completion queue is looked up when the reply arrives.
std::shared_ptr<URLSessionTask> HTTPSessionManager::preparedDataTask(
    URLRequest request, PreparedReply prepare)
{
    // Handed on, not copied: the task adds the session's fields to it, and a request still shared
    // with the caller's would be copied whole (its body too) for that. The block takes the manager and
    // its serializer as they are made, with no copies of their own to count up and down.
    return session_->preparedDataTask(std::move(request),
        [self = shared_from_this(), serializer = responseSerializer_, prepare = std::move(prepare)](Data data,
            const std::shared_ptr<const URLResponse>& response,
            const URLError* error) -> std::function<void()> {
            // Filled either from the session's error or by the serializer, which takes it by
            // reference. After a session error the data is not parsed and the object stays a
            // default Value.
            std::optional<URLError> failure;
            Value object;
            if (error)
                failure = *error;
            else
                object = serializer->responseObjectForResponse(response, data, failure);
            // The error pointer refers to a local variable and is good only during this call;
            // prepare must copy the error if its block needs it.
            auto block
                = prepare ? prepare(response, std::move(object), failure ? &*failure : nullptr) : nullptr;
            // No block means that nobody wants the answer, so nothing is queued.
            if (!block)
                return nullptr;
            // The session's completions already run on the main loop, in their own turn: a manager
            // without a completion queue of its own hands the block on as it is.
            if (!self->completionQueue_)
                return block;
            // The lambda is mutable so that the block can be moved out of it into deliver, which
            // is sound for a block run once.
            return [self, block = std::move(block)]() mutable { self->deliver(std::move(block)); };
        });
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::dataTask(const URLRequest& request, Completion completion)
{
    return preparedDataTask(request,
        [completion = std::move(completion)](const std::shared_ptr<const URLResponse>& response, Value object,
            const URLError* error) -> std::function<void()> {
            // Even without a completion the reply has been through the serializer by now; only the
            // delivery is dropped.
            if (!completion)
                return nullptr;
            // Copied by value because the block runs after the pointed-to error is gone. The block
            // then passes a pointer to its own copy, valid while the completion runs.
            std::optional<URLError> failure = error ? std::optional<URLError>(*error) : std::nullopt;
            return [completion, response, object = std::move(object), failure] {
                completion(response, object, failure ? &*failure : nullptr);
            };
        });
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::uploadTask(
    const URLRequest& request, Data body, Completion completion)
{
    // Works on a copy, so the caller's request keeps its own body, and the given body replaces
    // whatever the request carried.
    URLRequest withBody = request;
    withBody.setHTTPBody(std::move(body));
    return dataTask(withBody, std::move(completion));
}

// The destination block is called straight from the session's completion, while the final
// completion goes through deliver. The file is moved in between, so the completion finds it
// already in place. The response serializer takes no part here.
std::shared_ptr<URLSessionTask> HTTPSessionManager::downloadTask(
    const URLRequest& request, DownloadDestination destination, DownloadCompletion completion)
{
    auto self = shared_from_this();
    return session_->downloadTask(request,
        [self, destination, completion](const std::string& location,
            const std::shared_ptr<const URLResponse>& response, const URLError* error) {
            std::optional<URLError> failure = error ? std::optional<URLError>(*error) : std::nullopt;
            std::string finalPath;
            // Skipped after an error. Without a destination, or when it answers an empty path, the
            // file is not moved and the completion gets an empty path with no error.
            if (!failure && destination) {
                finalPath = destination(location, response);
                if (!finalPath.empty()) {
                    // Clears the target first, so a download replaces an earlier file of the same
                    // path. The result is ignored because the move below decides whether the
                    // download succeeded.
                    if (FileManager::fileExists(finalPath))
                        (void)FileManager::removeItem(finalPath);
                    // A failed move turns a finished transfer into an error: the completion then
                    // gets CannotWriteToFile and an empty path, but still the response.
                    if (!FileManager::moveItem(location, finalPath))
                        failure = URLError(URLError::CannotWriteToFile, {},
                            response ? std::optional<URL>(response->url()) : std::nullopt);
                }
            }
            self->deliver([completion, response, finalPath, failure] {
                if (completion)
                    completion(response, failure ? std::string() : finalPath, failure ? &*failure : nullptr);
            });
        });
}

// Common end of the verb methods: splits the single completion into success and failure. The task
// comes back not yet started, so the caller can finish its setup and must resume it. A null return
// means that the request could not be built and that failure will be called with a null task.
std::shared_ptr<URLSessionTask> HTTPSessionManager::startTask(
    const std::optional<URLRequest>& request, const URLError& buildError, Success success, Failure failure)
{
    if (!request) {
        // Answered later on the completion queue, never inside this call.
        auto self = shared_from_this();
        RunLoop::main().post([self, failure, buildError] {
            self->deliver([failure, buildError] {
                if (failure)
                    failure(nullptr, buildError);
            });
        });
        return nullptr;
    }
    // The completion wants the task, which does not exist until dataTask returns, so it gets a
    // shared slot filled afterwards. That is in time because the callers resume only after this
    // method returns. The slot is weak, since a strong pointer would let the completion keep its
    // own task alive.
    auto holder = std::make_shared<std::weak_ptr<URLSessionTask>>();
    auto task = dataTask(*request,
        [holder, success, failure](
            const std::shared_ptr<const URLResponse>&, const Value& object, const URLError* error) {
            // Null if the task has been released by now, so the blocks must allow for that.
            auto task = holder->lock();
            if (error) {
                if (failure)
                    failure(task, *error);
            } else if (success) {
                success(task, object);
            }
        });
    *holder = task;
    return task;
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::dataTaskWithHTTPMethod(const std::string& method,
    const std::string& urlString, const Value& parameters, Success success, Failure failure)
{
    // Starts as BadURL, which is what the caller sees when the address cannot be resolved. When it
    // can, the serializer receives this variable to report its own reason.
    URLError error(URLError::BadURL);
    std::optional<URLRequest> request;
    if (auto absolute = absoluteURLString(urlString))
        request = requestSerializer_->requestWithMethod(method, *absolute, parameters, &error);
    return startTask(request, error, std::move(success), std::move(failure));
}

// Unlike dataTaskWithHTTPMethod, starts the task itself, as the other verb methods do. A null
// result has nothing to resume, and its failure block is already queued.
std::shared_ptr<URLSessionTask> HTTPSessionManager::GET(
    const std::string& urlString, const Value& parameters, Success success, Failure failure)
{
    auto task = dataTaskWithHTTPMethod("GET", urlString, parameters, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::POST(
    const std::string& urlString, const Value& parameters, Success success, Failure failure)
{
    auto task = dataTaskWithHTTPMethod("POST", urlString, parameters, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::PUT(
    const std::string& urlString, const Value& parameters, Success success, Failure failure)
{
    auto task = dataTaskWithHTTPMethod("PUT", urlString, parameters, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::DELETE(
    const std::string& urlString, const Value& parameters, Success success, Failure failure)
{
    auto task
        = dataTaskWithHTTPMethod("DELETE", urlString, parameters, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

std::shared_ptr<URLSessionTask> HTTPSessionManager::POST(const std::string& urlString,
    const Value& parameters, const std::function<void(MultipartFormData&)>& constructingBody, Success success,
    Failure failure)
{
    URLError error(URLError::BadURL);
    std::optional<URLRequest> request;
    if (auto absolute = absoluteURLString(urlString))
        request = requestSerializer_->multipartFormRequestWithMethod(
            "POST", *absolute, parameters, constructingBody, &error);
    // Joins the same path as the plain verbs, so a form that could not be built is also reported
    // later through failure, not from inside this call.
    auto task = startTask(request, error, std::move(success), std::move(failure));
    if (task)
        task->resume();
    return task;
}

} // namespace platform::net

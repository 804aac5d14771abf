#pragma once

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Net/JSONResponseSerializer.h"
#include "Platform/Net/RequestSerializer.h"
#include "Platform/Net/URLSession.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

class MultipartFormData;

// The HTTP client package's session manager: a URL session with a base address, a request serializer
// (form by default) and a response serializer (JSON by default), whose tasks answer on the completion
// queue (the main run loop by default), never inside the call that started them.
//
// GET/POST/PUT/DELETE resolve the address against the base address, build the request with the
// serializer, start the task and answer success(task, reply object) or failure(task, error), exactly
// once. A request that cannot be built answers failure (with no task) and nothing is sent.
class HTTPSessionManager : public std::enable_shared_from_this<HTTPSessionManager> {
public:
    using Success
        = std::function<void(const std::shared_ptr<URLSessionTask>& task, const Value& responseObject)>;
    using Failure = std::function<void(const std::shared_ptr<URLSessionTask>& task, const URLError& error)>;
    // The reply object is null when there is none; error is nullptr on success. Both can be present.
    using Completion = std::function<void(const std::shared_ptr<const URLResponse>& response,
        const Value& responseObject, const URLError* error)>;
    // Reply handling in two steps: called where the transfer ends (the main thread, in the transport's turn)
    // with the reply object (null when none) and the error (nullptr when none), after the response serializer
    // ran there; answers the block that then runs on the completion queue (nothing for an empty one).
    using PreparedReply = std::function<std::function<void()>(
        const std::shared_ptr<const URLResponse>& response, Value responseObject, const URLError* error)>;
    using DownloadDestination = std::function<std::string(
        const std::string& temporaryPath, const std::shared_ptr<const URLResponse>& response)>;
    using DownloadCompletion = std::function<void(const std::shared_ptr<const URLResponse>& response,
        const std::string& filePath, const URLError* error)>;

    static std::shared_ptr<HTTPSessionManager> create(std::optional<URL> baseURL = std::nullopt,
        URLSessionConfiguration configuration = URLSessionConfiguration::defaultSessionConfiguration());
    // A new manager on the default configuration (the package's per-request manager).
    static std::shared_ptr<HTTPSessionManager> manager() { return create(); }
    // The process-wide manager, made once.
    static std::shared_ptr<HTTPSessionManager> shared();

    const std::optional<URL>& baseURL() const { return baseURL_; }
    const std::shared_ptr<URLSession>& session() const { return session_; }

    RequestSerializer& requestSerializer() const { return *requestSerializer_; }
    void setRequestSerializer(std::shared_ptr<RequestSerializer> serializer)
    {
        requestSerializer_ = std::move(serializer);
    }
    ResponseSerializer& responseSerializer() const { return *responseSerializer_; }
    void setResponseSerializer(std::shared_ptr<ResponseSerializer> serializer)
    {
        responseSerializer_ = std::move(serializer);
    }
    // nullptr is the main run loop.
    void setCompletionQueue(std::shared_ptr<DispatchQueue> queue) { completionQueue_ = std::move(queue); }

    // The absolute address text of `urlString` against the base address (unchanged without one);
    // nullopt when it is no URL.
    std::optional<std::string> absoluteURLString(const std::string& urlString) const;

    // Tasks not yet started. The response serializer runs where the transfer ends, off the main thread,
    // so it must not be changed while requests are in flight.
    std::shared_ptr<URLSessionTask> dataTask(const URLRequest& request, Completion completion);
    std::shared_ptr<URLSessionTask> preparedDataTask(URLRequest request, PreparedReply prepare);
    std::shared_ptr<URLSessionTask> uploadTask(const URLRequest& request, Data body, Completion completion);
    std::shared_ptr<URLSessionTask> downloadTask(
        const URLRequest& request, DownloadDestination destination, DownloadCompletion completion);
    // A not-yet-started data task of `method` with success and failure; nullptr (after queueing the
    // failure) when no request could be built.
    std::shared_ptr<URLSessionTask> dataTaskWithHTTPMethod(const std::string& method,
        const std::string& urlString, const Value& parameters, Success success, Failure failure);

    // Started tasks.
    std::shared_ptr<URLSessionTask> GET(
        const std::string& urlString, const Value& parameters, Success success, Failure failure);
    std::shared_ptr<URLSessionTask> POST(
        const std::string& urlString, const Value& parameters, Success success, Failure failure);
    std::shared_ptr<URLSessionTask> PUT(
        const std::string& urlString, const Value& parameters, Success success, Failure failure);
    std::shared_ptr<URLSessionTask> DELETE(
        const std::string& urlString, const Value& parameters, Success success, Failure failure);
    // A multipart form POST: the parameters as fields, then what `constructingBody` appends (file parts).
    std::shared_ptr<URLSessionTask> POST(const std::string& urlString, const Value& parameters,
        const std::function<void(MultipartFormData&)>& constructingBody, Success success, Failure failure);

    explicit HTTPSessionManager(std::optional<URL> baseURL, URLSessionConfiguration configuration);

private:
    void deliver(std::function<void()> block) const;
    std::shared_ptr<URLSessionTask> startTask(const std::optional<URLRequest>& request,
        const URLError& buildError, Success success, Failure failure);

    std::optional<URL> baseURL_;
    std::shared_ptr<URLSession> session_;
    std::shared_ptr<RequestSerializer> requestSerializer_;
    std::shared_ptr<ResponseSerializer> responseSerializer_;
    std::shared_ptr<DispatchQueue> completionQueue_;
};

} // namespace platform::net

#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::net {

class HTTPURLResponse;
class URLError;
class URLRequest;
class URLResponse;
class URLSession;
class URLSessionTask;

// What a session tells its delegate, on the session's delegate queue. Every operation has a default
// body, so a delegate overrides only what it needs; operations with a completion handler must call it
// exactly once (the defaults allow the response and follow the redirect).
//
// Tasks made with a completion block report their response, data and completion to the block, not
// here; their redirects, upload progress and download progress still come here.
class URLSessionDelegate {
public:
    enum class ResponseDisposition { Cancel, Allow };
    using ResponseHandler = std::function<void(ResponseDisposition)>;
    // The request to load instead, or nullopt to stop at the redirect reply.
    using RedirectHandler = std::function<void(std::optional<URLRequest>)>;

    virtual ~URLSessionDelegate() = default;

    virtual void didBecomeInvalidWithError(URLSession& session, const URLError* error);
    // A task was resumed and begins its load; comes before any other call about the task.
    virtual void didStartTask(URLSession& session, const std::shared_ptr<URLSessionTask>& task);
    virtual void willPerformHTTPRedirection(URLSession& session, const std::shared_ptr<URLSessionTask>& task,
        const std::shared_ptr<const HTTPURLResponse>& response, const URLRequest& newRequest,
        RedirectHandler completion);
    virtual void didSendBodyData(URLSession& session, const std::shared_ptr<URLSessionTask>& task,
        std::int64_t bytesSent, std::int64_t totalBytesSent, std::int64_t totalBytesExpectedToSend);
    // Every task ends here (error is nullptr on success), after the download-finished call.
    virtual void didCompleteWithError(
        URLSession& session, const std::shared_ptr<URLSessionTask>& task, const URLError* error);

    virtual void didReceiveResponse(URLSession& session, const std::shared_ptr<URLSessionTask>& dataTask,
        const std::shared_ptr<const URLResponse>& response, ResponseHandler completion);
    virtual void didReceiveData(
        URLSession& session, const std::shared_ptr<URLSessionTask>& dataTask, const Data& data);

    // The downloaded file lies at `location` until this returns; move it away to keep it.
    virtual void didFinishDownloadingToURL(URLSession& session,
        const std::shared_ptr<URLSessionTask>& downloadTask, const std::string& location);
    virtual void didWriteData(URLSession& session, const std::shared_ptr<URLSessionTask>& downloadTask,
        std::int64_t bytesWritten, std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite);
};

} // namespace platform::net

#pragma once

#include "Platform/Net/URLSessionDelegate.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

class Qx_Pf_HttpInvokeInfo;

// Wraps the delegate of a URL session while the session hook is on: times each task of the session
// into its own HTTP record (start clock, URL and watch time set when the task starts), hands the record
// to the performance manager when the task ends (failed ones with their error fields), and passes
// every call on to the app's delegate with the same arguments. A missing app delegate answers
// completion handlers with the default disposition. Header texts are redacted as the capture's are.
class URLSessionHookDelegate final : public platform::net::URLSessionDelegate {
public:
    explicit URLSessionHookDelegate(std::shared_ptr<platform::net::URLSessionDelegate> delegate);

    // The app's delegate (may be none).
    const std::shared_ptr<platform::net::URLSessionDelegate>& wrappedDelegate() const { return delegate_; }

    void didBecomeInvalidWithError(
        platform::net::URLSession& session, const platform::net::URLError* error) override;
    void didStartTask(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& task) override;
    void willPerformHTTPRedirection(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& task,
        const std::shared_ptr<const platform::net::HTTPURLResponse>& response,
        const platform::net::URLRequest& newRequest, RedirectHandler completion) override;
    void didSendBodyData(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& task, std::int64_t bytesSent,
        std::int64_t totalBytesSent, std::int64_t totalBytesExpectedToSend) override;
    void didCompleteWithError(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& task,
        const platform::net::URLError* error) override;
    void didReceiveResponse(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& dataTask,
        const std::shared_ptr<const platform::net::URLResponse>& response,
        ResponseHandler completion) override;
    void didReceiveData(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& dataTask, const platform::Data& data) override;
    void didFinishDownloadingToURL(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& downloadTask,
        const std::string& location) override;
    void didWriteData(platform::net::URLSession& session,
        const std::shared_ptr<platform::net::URLSessionTask>& downloadTask, std::int64_t bytesWritten,
        std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite) override;

private:
    struct TaskTiming {
        std::shared_ptr<Qx_Pf_HttpInvokeInfo> record;
        double start = 0;
        std::uint64_t received = 0;
        std::string responseHeader;
        bool handedOver = false;
    };
    TaskTiming& timing(const std::shared_ptr<platform::net::URLSessionTask>& task);
    void finish(TaskTiming& timing);

    std::shared_ptr<platform::net::URLSessionDelegate> delegate_;
    std::mutex mutex_;
    std::map<unsigned long, TaskTiming> tasks_;
};

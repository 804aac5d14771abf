/*
 * Measures the tasks of a URL session and forwards each callback to the wrapped delegate. An entry
 * per task identifier collects the start clock, byte count, response header text and HTTP record;
 * the callbacks fill it until the task completes or its download finishes, and the record then
 * goes to qxPfWatchManager. The entries are shared by the callbacks and guarded by mutex_, which
 * is released before the manager or the app's delegate is called, so a delegate that re-enters
 * this object does not block on it.
 */
#include "VQX_IOS/qxPerformance/URLSessionHookDelegate.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/qxPerformance/NQSessionProtocol.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSessionTask.h"

#include <cstdio>
#include <cstdlib>

using platform::net::URLSession;
using platform::net::URLSessionTask;

namespace {

// Six decimals, so 12.5 becomes "12.500000". A text longer than the buffer is cut by snprintf, not
// written past its end.
std::string hookDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

// `since` must come from the same clock. The clock counts in seconds: a start 0.25 earlier gives
// 250.
double hookMilliseconds(double since)
{
    return (platform::Clock::current().now() - since) * 1000.0;
}

} // namespace

URLSessionHookDelegate::URLSessionHookDelegate(std::shared_ptr<platform::net::URLSessionDelegate> delegate)
    : delegate_(std::move(delegate))
{
}

// Finds the entry of a task or creates it, so a callback that arrives without a preceding
// didStartTask() still has a record, timed from that callback on. Callers hold mutex_ and use the
// reference only while they do, as completion erases the entry. Null tasks share the key 0.
URLSessionHookDelegate::TaskTiming& URLSessionHookDelegate::timing(
    const std::shared_ptr<URLSessionTask>& task)
{
    auto& entry = tasks_[task ? task->taskIdentifier() : 0];
    if (!entry.record) {
        entry.record = std::make_shared<Qx_Pf_HttpInvokeInfo>();
        entry.start = platform::Clock::current().now();
        entry.record->setWatchTime(qxPfWatchManager::getTime());
        if (task)
            entry.record->setUrl(task->originalRequest().url().absoluteString());
    }
    return entry;
}

// Fills in the end-of-task values; the caller holds mutex_. The entry must come from timing(),
// which guarantees that its record is not null.
void URLSessionHookDelegate::finish(TaskTiming& entry)
{
    auto& record = *entry.record;
    double total = hookMilliseconds(entry.start);
    QxLog::log("connectionDidFinishLoading:" + hookDecimal(total));
    record.setResponseTime(hookDecimal(total));
    record.setResponseDataLength(std::to_string(entry.received));
    // The header text waits in the entry until the outcome is known: "404" or no code at all
    // copies it into the record, while "200" and "302" leave it out.
    const std::string& code = record.responseCode();
    if (code.empty() || (code[0] != '2' && code[0] != '3'))
        record.setResponseHeader(entry.responseHeader);
}

void URLSessionHookDelegate::didBecomeInvalidWithError(
    URLSession& session, const platform::net::URLError* error)
{
    if (delegate_)
        delegate_->didBecomeInvalidWithError(session, error);
}

void URLSessionHookDelegate::didStartTask(URLSession& session, const std::shared_ptr<URLSessionTask>& task)
{
    {
        std::lock_guard lock(mutex_);
        // An entry left under the same identifier is dropped first; otherwise timing() would
        // return it and the new task would inherit its start, byte count and handedOver flag.
        tasks_.erase(task ? task->taskIdentifier() : 0);
        timing(task);
    }
    if (delegate_)
        delegate_->didStartTask(session, task);
}

void URLSessionHookDelegate::willPerformHTTPRedirection(URLSession& session,
    const std::shared_ptr<URLSessionTask>& task,
    const std::shared_ptr<const platform::net::HTTPURLResponse>& response,
    const platform::net::URLRequest& newRequest, RedirectHandler completion)
{
    // Exactly one side receives the completion handler: the app's delegate, or the base class when
    // there is none.
    if (delegate_)
        delegate_->willPerformHTTPRedirection(session, task, response, newRequest, std::move(completion));
    else
        URLSessionDelegate::willPerformHTTPRedirection(
            session, task, response, newRequest, std::move(completion));
}

void URLSessionHookDelegate::didSendBodyData(URLSession& session, const std::shared_ptr<URLSessionTask>& task,
    std::int64_t bytesSent, std::int64_t totalBytesSent, std::int64_t totalBytesExpectedToSend)
{
    if (delegate_)
        delegate_->didSendBodyData(session, task, bytesSent, totalBytesSent, totalBytesExpectedToSend);
}

void URLSessionHookDelegate::didReceiveResponse(URLSession& session,
    const std::shared_ptr<URLSessionTask>& dataTask,
    const std::shared_ptr<const platform::net::URLResponse>& response, ResponseHandler completion)
{
    {
        std::lock_guard lock(mutex_);
        auto& entry = timing(dataTask);
        // Measured from the task's start to the arrival of the response, before the app's delegate
        // sees it.
        double first = hookMilliseconds(entry.start);
        QxLog::log("didReceiveResponse:" + hookDecimal(first));
        entry.record->setFirstPackageTime(hookDecimal(first));
        // A response that is not HTTP leaves the code and header empty, and finish() treats an
        // empty code like a failed one.
        if (auto http = std::dynamic_pointer_cast<const platform::net::HTTPURLResponse>(response)) {
            QxLog::log("statusCode:" + std::to_string(http->statusCode()));
            entry.record->setResponseCode(std::to_string(http->statusCode()));
            entry.responseHeader = NQSessionProtocol::redactedHeaderText(http->allHeaderFields());
        }
    }
    if (delegate_)
        delegate_->didReceiveResponse(session, dataTask, response, std::move(completion));
    else
        completion(ResponseDisposition::Allow);
}

void URLSessionHookDelegate::didReceiveData(
    URLSession& session, const std::shared_ptr<URLSessionTask>& dataTask, const platform::Data& data)
{
    {
        std::lock_guard lock(mutex_);
        auto& entry = timing(dataTask);
        // Data arrives in pieces and is summed: pieces of 1000 and 500 bytes make a response
        // length of "1500" in finish().
        entry.received += data.size();
        const std::string& code = entry.record->responseCode();
        if (!code.empty() && std::atoi(code.c_str()) > 500)
            entry.record->setErrorInformation(
                QXIOSSystemInfo::shareInstance().encodeBase64Data(platform::stringFromData(data)));
    }
    if (delegate_)
        delegate_->didReceiveData(session, dataTask, data);
}

void URLSessionHookDelegate::didFinishDownloadingToURL(
    URLSession& session, const std::shared_ptr<URLSessionTask>& downloadTask, const std::string& location)
{
    // The shared pointer is copied out under the lock, so the record can be queued after the lock
    // is released.
    std::shared_ptr<Qx_Pf_HttpInvokeInfo> record;
    {
        std::lock_guard lock(mutex_);
        auto& entry = timing(downloadTask);
        finish(entry);
        entry.handedOver = true; // once per task: not again at its completion
        record = entry.record;
    }
    qxPfWatchManager::shareInstance().addWatchRecord(record);
    if (delegate_)
        delegate_->didFinishDownloadingToURL(session, downloadTask, location);
}

void URLSessionHookDelegate::didWriteData(URLSession& session,
    const std::shared_ptr<URLSessionTask>& downloadTask, std::int64_t bytesWritten,
    std::int64_t totalBytesWritten, std::int64_t totalBytesExpectedToWrite)
{
    {
        std::lock_guard lock(mutex_);
        // A negative count adds 0; cast to unsigned directly, -1 would add 18446744073709551615.
        timing(downloadTask).received += static_cast<std::uint64_t>(bytesWritten > 0 ? bytesWritten : 0);
    }
    if (delegate_)
        delegate_->didWriteData(
            session, downloadTask, bytesWritten, totalBytesWritten, totalBytesExpectedToWrite);
}

void URLSessionHookDelegate::didCompleteWithError(
    URLSession& session, const std::shared_ptr<URLSessionTask>& task, const platform::net::URLError* error)
{
    std::shared_ptr<Qx_Pf_HttpInvokeInfo> record;
    {
        std::lock_guard lock(mutex_);
        // For a task already handed over by didFinishDownloadingToURL(), this finds the same entry
        // with handedOver set, which is why that method leaves the entry in the map.
        auto& entry = timing(task);
        if (error) {
            QxLog::log("请求加载数据回调错误");
            entry.record->setErrorCode(NQSessionProtocol::errorClass(error->code()));
            entry.record->setErrorName("错误码:" + std::to_string(error->code())
                + ",错误名称:" + NQSessionProtocol::errorName(error->code()));
            entry.record->setErrorInformation(error->message().empty()
                    ? std::string()
                    : QXIOSSystemInfo::shareInstance().encodeBase64Data(error->message()));
            // A failed task does not pass through finish(), so its duration is set here and its
            // response length is not.
            entry.record->setResponseTime(hookDecimal(hookMilliseconds(entry.start)));
        } else if (!entry.handedOver) {
            finish(entry);
        }
        if (!entry.handedOver)
            record = entry.record;
        // `entry` dangles after this line; `record` keeps the HTTP record alive for the queueing
        // below.
        tasks_.erase(task ? task->taskIdentifier() : 0);
    }
    // Failed tasks are queued with their error fields as well.
    if (record)
        qxPfWatchManager::shareInstance().addWatchRecord(record);
    if (delegate_)
        delegate_->didCompleteWithError(session, task, error);
}

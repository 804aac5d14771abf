#pragma once

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionDelegate.h"
#include "Platform/Net/URLSessionTask.h"

#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace platform::net {

// A URL session: makes tasks that load requests with its configuration, and reports to its delegate
// and to the tasks' completion blocks on its delegate queue (the main run loop when none is given).
// Transfers of every session run in the one HTTP transport, on the main loop.
//
// As on the platform, a session holds its delegate strongly until it is invalidated, and holds its
// running tasks (a running task keeps its session). A task made after invalidation ends with the
// cancel code.
class URLSession : public std::enable_shared_from_this<URLSession> {
public:
    using DataCompletion = URLSessionTask::DataCompletion;
    using DownloadCompletion = URLSessionTask::DownloadCompletion;
    using PreparedCompletion = URLSessionTask::PreparedCompletion;

    static std::shared_ptr<URLSession> create(URLSessionConfiguration configuration,
        std::shared_ptr<URLSessionDelegate> delegate = nullptr,
        std::shared_ptr<DispatchQueue> delegateQueue = nullptr);
    // The shared session: default configuration, no delegate.
    static std::shared_ptr<URLSession> shared();

    const URLSessionConfiguration& configuration() const { return *configuration_; }
    // The same configuration, shared (tasks keep it without a copy of their own; it never changes).
    const std::shared_ptr<const URLSessionConfiguration>& sharedConfiguration() const
    {
        return configuration_;
    }
    std::shared_ptr<URLSessionDelegate> delegate() const;
    void setDelegate(std::shared_ptr<URLSessionDelegate> delegate);
    // nullptr means the main run loop.
    const std::shared_ptr<DispatchQueue>& delegateQueue() const { return delegateQueue_; }

    std::shared_ptr<URLSessionTask> dataTask(URLRequest request, DataCompletion completion = nullptr);
    std::shared_ptr<URLSessionTask> dataTask(const URL& url, DataCompletion completion = nullptr);
    // A data task whose completion is prepared where the load ends (see URLSessionTask::PreparedCompletion).
    std::shared_ptr<URLSessionTask> preparedDataTask(URLRequest request, PreparedCompletion completion);
    std::shared_ptr<URLSessionTask> uploadTask(
        URLRequest request, Data body, DataCompletion completion = nullptr);
    // The body is read from the file; a file that cannot be read fails the task.
    std::shared_ptr<URLSessionTask> uploadTaskFromFile(
        URLRequest request, const std::string& path, DataCompletion completion = nullptr);
    std::shared_ptr<URLSessionTask> downloadTask(URLRequest request, DownloadCompletion completion = nullptr);

    std::vector<std::shared_ptr<URLSessionTask>> tasks() const;
    // Lets running tasks end, then lets the delegate go.
    void finishTasksAndInvalidate();
    // Cancels running tasks, then lets the delegate go.
    void invalidateAndCancel();
    bool isInvalidated() const;

    // A process-wide wrapper applied to the delegate of every session made (or delegate set) after it
    // is installed, a missing delegate included; nullptr removes it. Monitoring uses it to time loads.
    using DelegateWrapper
        = std::function<std::shared_ptr<URLSessionDelegate>(std::shared_ptr<URLSessionDelegate>)>;
    static void setDelegateWrapper(DelegateWrapper wrapper);

    // For tasks.
    void postToDelegateQueue(std::function<void()> task) const;
    void taskStarted(const std::shared_ptr<URLSessionTask>& task);
    void taskEnded(const std::shared_ptr<URLSessionTask>& task);

    URLSession(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
        std::shared_ptr<DispatchQueue> delegateQueue);

private:
    std::shared_ptr<URLSessionTask> makeTask(URLSessionTask::Kind kind, URLRequest request,
        DataCompletion dataCompletion, DownloadCompletion downloadCompletion,
        std::optional<URLError> presetError = {}, PreparedCompletion preparedCompletion = nullptr);
    void invalidateIfDone();

    std::shared_ptr<const URLSessionConfiguration> configuration_;
    std::shared_ptr<DispatchQueue> delegateQueue_;
    mutable std::mutex mutex_;
    std::shared_ptr<URLSessionDelegate> delegate_;
    std::set<std::shared_ptr<URLSessionTask>> running_;
    // The set's node of the last task that ended, for the next one.
    std::set<std::shared_ptr<URLSessionTask>>::node_type spareNode_;
    bool invalidating_ = false;
    bool invalidated_ = false;
};

} // namespace platform::net

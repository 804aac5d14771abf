/*
 * Makes URL session tasks, tracks the running ones and drives the session's invalidation. The
 * task-making calls funnel into makeTask, which settles any error known beforehand and hands it to
 * the new task. A task is listed by taskStarted and removed by taskEnded; delegate calls made here
 * are posted to the delegate queue after the lock is released. Invalidation first sets a flag that
 * turns new work away, then completes in invalidateIfDone once no task is listed. The session's
 * mutex guards the delegate, the running set, its spare node and both flags.
 */
#include "Platform/Net/URLSession.h"

#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/RunLoop.h"

namespace platform::net {

namespace {

std::mutex gWrapperMutex;
URLSession::DelegateWrapper gWrapper;

std::shared_ptr<URLSessionDelegate> wrapped(std::shared_ptr<URLSessionDelegate> delegate)
{
    URLSession::DelegateWrapper wrapper;
    {
        std::lock_guard lock(gWrapperMutex);
        // Copied so that it is called without the lock: a wrapper that itself calls
        // setDelegateWrapper would otherwise lock the same mutex twice.
        wrapper = gWrapper;
    }
    return wrapper ? wrapper(std::move(delegate)) : delegate;
}

} // namespace

URLSession::URLSession(URLSessionConfiguration configuration, std::shared_ptr<URLSessionDelegate> delegate,
    std::shared_ptr<DispatchQueue> delegateQueue)
    : delegateQueue_(std::move(delegateQueue))
    , delegate_(std::move(delegate))
{
    // A null storage means the shared one, not "no cookies". It has to be filled in here, before
    // the configuration becomes const.
    if (!configuration.httpCookieStorage())
        configuration.setHTTPCookieStorage(HTTPCookieStorage::sharedPointer());
    configuration_ = std::make_shared<const URLSessionConfiguration>(std::move(configuration));
}

std::shared_ptr<URLSession> URLSession::create(URLSessionConfiguration configuration,
    std::shared_ptr<URLSessionDelegate> delegate, std::shared_ptr<DispatchQueue> delegateQueue)
{
    return std::make_shared<URLSession>(
        std::move(configuration), wrapped(std::move(delegate)), std::move(delegateQueue));
}

std::shared_ptr<URLSession> URLSession::shared()
{
    // Built on the first call; initialization of a local static is thread-safe.
    static std::shared_ptr<URLSession> session = std::make_shared<URLSession>(
        URLSessionConfiguration::defaultSessionConfiguration(), nullptr, nullptr);
    return session;
}

void URLSession::setDelegateWrapper(DelegateWrapper wrapper)
{
    std::lock_guard lock(gWrapperMutex);
    gWrapper = std::move(wrapper);
}

std::shared_ptr<URLSessionDelegate> URLSession::delegate() const
{
    std::lock_guard lock(mutex_);
    return delegate_;
}

void URLSession::setDelegate(std::shared_ptr<URLSessionDelegate> delegate)
{
    // The wrapper runs before the session's lock is taken, so it may call delegate() on this
    // session without a deadlock.
    auto next = wrapped(std::move(delegate));
    std::lock_guard lock(mutex_);
    delegate_ = std::move(next);
}

void URLSession::postToDelegateQueue(std::function<void()> task) const
{
    if (delegateQueue_)
        delegateQueue_->async(std::move(task));
    else
        RunLoop::main().post(std::move(task));
}

std::shared_ptr<URLSessionTask> URLSession::makeTask(URLSessionTask::Kind kind, URLRequest request,
    DataCompletion dataCompletion, DownloadCompletion downloadCompletion, std::optional<URLError> presetError,
    PreparedCompletion preparedCompletion)
{
    // The first error set wins: the caller's, then Cancelled, then BadURL. An invalid URL on an
    // invalidated session therefore gives Cancelled. Both checks read the request, so they must
    // precede the move below.
    if (isInvalidated() && !presetError)
        presetError = URLError(URLError::Cancelled, {}, request.url());
    if (!request.url().isValid() && !presetError)
        presetError = URLError(URLError::BadURL, {}, std::nullopt);
    return URLSessionTask::create(shared_from_this(), kind, std::move(request), std::move(dataCompletion),
        std::move(downloadCompletion), std::move(presetError), std::move(preparedCompletion));
}

std::shared_ptr<URLSessionTask> URLSession::preparedDataTask(
    URLRequest request, PreparedCompletion completion)
{
    return makeTask(URLSessionTask::Kind::Data, std::move(request), nullptr, nullptr, std::nullopt,
        std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(URLRequest request, DataCompletion completion)
{
    return makeTask(URLSessionTask::Kind::Data, std::move(request), std::move(completion), nullptr);
}

std::shared_ptr<URLSessionTask> URLSession::dataTask(const URL& url, DataCompletion completion)
{
    return dataTask(URLRequest(url), std::move(completion));
}

std::shared_ptr<URLSessionTask> URLSession::uploadTask(
    URLRequest request, Data body, DataCompletion completion)
{
    request.setHTTPBody(std::move(body));
    return makeTask(URLSessionTask::Kind::Upload, std::move(request), std::move(completion), nullptr);
}

std::shared_ptr<URLSessionTask> URLSession::uploadTaskFromFile(
    URLRequest request, const std::string& path, DataCompletion completion)
{
    // The whole file is read here, on the caller's thread, before the task exists. A failed read
    // becomes a preset error, which makeTask keeps even when the session is invalidated.
    std::optional<URLError> preset;
    if (auto contents = FileManager::contentsAtPath(path))
        request.setHTTPBody(std::move(*contents));
    else
        preset = URLError(URLError::FileDoesNotExist, {}, request.url());
    return makeTask(URLSessionTask::Kind::Upload, std::move(request), std::move(completion), nullptr, preset);
}

std::shared_ptr<URLSessionTask> URLSession::downloadTask(URLRequest request, DownloadCompletion completion)
{
    return makeTask(URLSessionTask::Kind::Download, std::move(request), nullptr, std::move(completion));
}

std::vector<std::shared_ptr<URLSessionTask>> URLSession::tasks() const
{
    std::lock_guard lock(mutex_);
    // A snapshot, ordered by pointer and not by start time.
    return { running_.begin(), running_.end() };
}

void URLSession::taskStarted(const std::shared_ptr<URLSessionTask>& task)
{
    std::shared_ptr<URLSessionDelegate> told;
    {
        std::lock_guard lock(mutex_);
        if (spareNode_) {
            // Reusing an ended task's node saves an allocation. Its key may be changed because the
            // node is outside the set.
            spareNode_.value() = task;
            auto inserted = running_.insert(std::move(spareNode_));
            // Already listed: the node comes back and stays spare.
            if (!inserted.inserted) {
                spareNode_ = std::move(inserted.node);
                spareNode_.value().reset();
            }
        } else {
            running_.insert(task);
        }
        told = delegate_;
    }
    // The block holds session, delegate and task until it runs, so a delegate replaced in the
    // meantime still hears of this start.
    if (told)
        postToDelegateQueue([self = shared_from_this(), told, task] { told->didStartTask(*self, task); });
}

void URLSession::taskEnded(const std::shared_ptr<URLSessionTask>& task)
{
    // The task may be the set's last holder: it goes after the lock.
    std::shared_ptr<URLSessionTask> ended;
    bool invalidating = false;
    {
        std::lock_guard lock(mutex_);
        if (auto found = running_.find(task); found != running_.end()) {
            // Extracting instead of erasing keeps the node for the next start. Moving the task out
            // leaves a null pointer in it, so the spare does not keep an ended task alive. When
            // two tasks end in a row, the first leaves its node and the second's is freed.
            auto node = running_.extract(found);
            ended = std::move(node.value());
            if (!spareNode_)
                spareNode_ = std::move(node);
        }
        // Read under the lock but acted on after it, since invalidateIfDone locks the same
        // non-recursive mutex.
        invalidating = invalidating_ && !invalidated_;
    }
    if (invalidating)
        invalidateIfDone();
}

// True as soon as invalidation begins, even while running tasks are still finishing.
bool URLSession::isInvalidated() const
{
    std::lock_guard lock(mutex_);
    return invalidating_ || invalidated_;
}

void URLSession::finishTasksAndInvalidate()
{
    {
        std::lock_guard lock(mutex_);
        if (invalidating_ || invalidated_)
            return;
        invalidating_ = true;
    }
    // Completes at once when nothing is running; otherwise the last taskEnded does it.
    invalidateIfDone();
}

void URLSession::invalidateAndCancel()
{
    std::vector<std::shared_ptr<URLSessionTask>> running;
    {
        std::lock_guard lock(mutex_);
        // Only a completed invalidation stops here, so tasks left running by
        // finishTasksAndInvalidate can still be cancelled.
        if (invalidated_)
            return;
        invalidating_ = true;
        // Copied so that cancel runs without the lock and no loop walks a set that taskEnded may
        // change.
        running.assign(running_.begin(), running_.end());
    }
    for (auto& task : running)
        task->cancel();
    invalidateIfDone();
}

void URLSession::invalidateIfDone()
{
    std::shared_ptr<URLSessionDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        if (!invalidating_ || invalidated_ || !running_.empty())
            return;
        // Set under the lock, so of several threads arriving together one gets past the check and
        // the delegate is told once.
        invalidated_ = true;
        delegate = std::move(delegate_);
        delegate_ = nullptr;
    }
    if (!delegate)
        return;
    // The delegate hears of the invalidation last, then the session lets it go.
    auto self = shared_from_this();
    postToDelegateQueue([self, delegate] { delegate->didBecomeInvalidWithError(*self, nullptr); });
}

} // namespace platform::net

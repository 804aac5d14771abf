#include "Sandbox/ElasticTaskQueue.h"

#include "Platform/Foundation/Thread.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace sandbox {

ElasticTaskQueue::ElasticTaskQueue(std::size_t maxThreads, std::chrono::milliseconds idleTime)
    : maxThreads_(std::max<std::size_t>(1, maxThreads))
    , idleTime_(idleTime)
{
}

ElasticTaskQueue::~ElasticTaskQueue()
{
    shutdown();
}

void ElasticTaskQueue::enqueue(std::function<void()> work)
{
    std::unique_lock lock(mutex_);
    if (shutdown_)
        return;
    joinFinished(lock);
    jobs_.push_back(std::move(work));
    if (idle_ >= jobs_.size() || running_ >= maxThreads_) {
        lock.unlock();
        workCame_.notify_one();
        return;
    }
    ++running_;
    auto self = workers_.emplace(workers_.end());
    self->thread = std::thread([this, self] {
        platform::setCurrentThreadName("http-worker");
        run(self);
    });
}

void ElasticTaskQueue::run(std::list<Worker>::iterator self)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        if (jobs_.empty()) {
            if (shutdown_)
                break;
            ++idle_;
            const bool came
                = workCame_.wait_for(lock, idleTime_, [this] { return !jobs_.empty() || shutdown_; });
            --idle_;
            if (!came)
                break; // nothing for a while: this worker ends
            continue;
        }
        auto work = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
    --running_;
    self->finished = true;
}

void ElasticTaskQueue::joinFinished(std::unique_lock<std::mutex>& lock)
{
    std::vector<std::thread> done;
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->finished) {
            done.push_back(std::move(it->thread));
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
    if (done.empty())
        return;
    // A finished worker has left its loop; joining it only waits for its last instructions.
    lock.unlock();
    for (auto& thread : done)
        thread.join();
    lock.lock();
}

void ElasticTaskQueue::shutdown()
{
    std::unique_lock lock(mutex_);
    shutdown_ = true;
    lock.unlock();
    workCame_.notify_all();
    lock.lock();
    std::list<Worker> workers = std::move(workers_);
    workers_.clear();
    lock.unlock();
    for (auto& worker : workers) {
        if (worker.thread.joinable())
            worker.thread.join();
    }
}

std::size_t ElasticTaskQueue::threadCount() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

} // namespace sandbox

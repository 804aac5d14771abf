#pragma once

// Only the servers' own sources include this: it brings the HTTP server library with it.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace sandbox {

// The worker pool of one HTTP server that holds no thread while nothing comes: a connection is handed
// to an idle worker, or to a new one up to `maxThreads` (beyond that it waits for a worker), and a
// worker that finds no work for `idleTime` ends and is joined. A server that nobody talks to thus
// keeps only its accept loop, which sleeps. shutdown() runs what is queued and joins every worker.
class ElasticTaskQueue : public httplib::TaskQueue {
public:
    explicit ElasticTaskQueue(
        std::size_t maxThreads, std::chrono::milliseconds idleTime = std::chrono::seconds(5));
    ~ElasticTaskQueue() override;
    ElasticTaskQueue(const ElasticTaskQueue&) = delete;
    ElasticTaskQueue& operator=(const ElasticTaskQueue&) = delete;

    void enqueue(std::function<void()> work) override;
    void shutdown() override;

    // Workers running now (busy or waiting for work).
    std::size_t threadCount() const;

private:
    struct Worker {
        std::thread thread;
        bool finished = false;
    };
    void run(std::list<Worker>::iterator self);
    void joinFinished(std::unique_lock<std::mutex>& lock);

    const std::size_t maxThreads_;
    const std::chrono::milliseconds idleTime_;
    mutable std::mutex mutex_;
    std::condition_variable workCame_;
    std::deque<std::function<void()>> jobs_;
    std::list<Worker> workers_;
    std::size_t idle_ = 0;
    std::size_t running_ = 0;
    bool shutdown_ = false;
};

} // namespace sandbox

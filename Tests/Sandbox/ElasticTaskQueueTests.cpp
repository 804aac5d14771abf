/*
 * Drives an ElasticTaskQueue with jobs that block until released, so a test sees how many workers
 * run at the same moment. A held job reports its start under a mutex, and the test waits on the
 * shared condition variable instead of sleeping.
 */
#include "Sandbox/ElasticTaskQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Jobs that hold their worker until released, counting how many run at once.
struct HeldJobs {
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    int running = 0;
    int most = 0;
    int done = 0;

    // The job keeps a bare pointer to this object, so the queue has to be shut down before the
    // object goes away.
    std::function<void()> job()
    {
        return [this] {
            std::unique_lock lock(mutex);
            ++running;
            most = std::max(most, running);
            changed.notify_all();
            changed.wait(lock, [this] { return released; });
            --running;
            ++done;
            changed.notify_all();
        };
    }
};

TEST(ElasticTaskQueueTest, StartsWorkersUpToItsLimitAndRunsEveryJob)
{
    sandbox::ElasticTaskQueue queue(3);
    EXPECT_EQ(queue.threadCount(), 0u); // nothing made before work comes
    HeldJobs jobs;
    for (int i = 0; i < 10; ++i)
        queue.enqueue(jobs.job());
    {
        std::unique_lock lock(jobs.mutex);
        // Three held jobs fill the limit while the other seven wait, so the thread count is read
        // at a settled moment.
        jobs.changed.wait(lock, [&] { return jobs.running == 3; });
        EXPECT_EQ(queue.threadCount(), 3u);
        jobs.released = true;
        jobs.changed.notify_all();
        jobs.changed.wait(lock, [&] { return jobs.done == 10; });
    }
    EXPECT_EQ(jobs.most, 3);
    queue.shutdown();
    EXPECT_EQ(queue.threadCount(), 0u);
}

TEST(ElasticTaskQueueTest, ShutdownRunsWhatIsQueuedAndJoinsEveryWorker)
{
    std::atomic<int> ran { 0 };
    {
        sandbox::ElasticTaskQueue queue(1);
        HeldJobs first;
        queue.enqueue(first.job());
        // The single worker is held by the first job, so these line up behind it.
        for (int i = 0; i < 5; ++i)
            queue.enqueue([&ran] { ++ran; });
        {
            std::unique_lock lock(first.mutex);
            first.changed.wait(lock, [&] { return first.running == 1; });
            first.released = true;
            first.changed.notify_all();
        }
        queue.shutdown();
        EXPECT_EQ(ran.load(), 5);
        EXPECT_EQ(queue.threadCount(), 0u);
        queue.enqueue([&ran] { ++ran; }); // after shutdown nothing runs
    }
    // Read again after the queue's destructor, which must not run the late job either.
    EXPECT_EQ(ran.load(), 5);
}

} // namespace

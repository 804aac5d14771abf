/*
 * Checks the serial, main and global queues and the group that counts work across them. The test
 * thread acts as the main thread: work for the main queue runs when the test runs the main loop,
 * while the other queues run tasks on threads of their own. Delays follow a clock that the tests
 * move by hand, so no test sleeps to reach a due time. Tasks capture locals by reference, so a
 * test first drains or destroys the queue, or runs the main loop, before it reads what they wrote.
 */
#include "Platform/Foundation/DispatchQueue.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace platform {
namespace {

using DispatchQueueTest = testing::PlatformTest;

TEST_F(DispatchQueueTest, SerialQueueRunsTasksInOrderOnOneThreadOfItsOwn)
{
    auto queue = DispatchQueue::createSerial("test.serial");
    EXPECT_EQ(queue->label(), "test.serial");
    EXPECT_FALSE(queue->isCurrent());
    std::vector<int> order;
    std::set<std::thread::id> threads;
    // Counts the tasks that are inside their body. fetch_add returns the old value, so anything
    // but 0 means that another task was still running.
    std::atomic<int> running { 0 };
    bool overlapped = false;
    for (int i = 0; i < 500; ++i) {
        // The index is captured by value because the loop has moved on by the time the task runs;
        // the rest are references to locals that outlive the drain.
        queue->async([&, i] {
            if (running.fetch_add(1) != 0)
                overlapped = true;
            order.push_back(i);
            threads.insert(std::this_thread::get_id());
            EXPECT_TRUE(queue->isCurrent());
            running.fetch_sub(1);
        });
    }
    // The vector, the set and the flag have no lock. They may be read below because drain returns
    // after the last task has finished.
    queue->drain();
    ASSERT_EQ(order.size(), 500u);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
}

TEST_F(DispatchQueueTest, SyncWaitsForTheTaskAndRunsInlineOnItsOwnQueue)
{
    auto queue = DispatchQueue::createSerial("test.sync");
    std::vector<int> order;
    queue->async([&] { order.push_back(1); });
    // Queued behind the first task, so 1 is already in the list; since sync returns when its task
    // is done, the list can be read right after it.
    queue->sync([&] {
        order.push_back(2);
        // Waiting for itself would never end: on its own queue sync runs at once.
        queue->sync([&] { order.push_back(3); });
        order.push_back(4);
    });
    EXPECT_EQ(order, (std::vector<int> { 1, 2, 3, 4 }));
}

TEST_F(DispatchQueueTest, AfterFiresOnManualAdvanceOnTheQueuesThread)
{
    auto queue = DispatchQueue::createSerial("test.after");
    std::thread::id queueThread;
    queue->sync([&] { queueThread = std::this_thread::get_id(); });
    std::atomic<int> fired { 0 };
    std::thread::id firedOn;
    double firedAt = -1;
    queue->after(5, [&] {
        firedOn = std::this_thread::get_id();
        firedAt = clock().monotonic();
        fired.fetch_add(1);
    });
    // 4.9 is short of the 5 that was asked for. The drain gives a timer that fired too early the
    // time to show itself before the check.
    clock().advance(4.9);
    queue->drain();
    EXPECT_EQ(fired.load(), 0);
    // The clock goes from 4.9 to 5.1, past the due time, yet the task must read 5: the clock
    // stands at the due time while a timer fires.
    clock().advance(0.2);
    EXPECT_EQ(fired.load(), 1); // advance returned after it ran
    EXPECT_EQ(firedOn, queueThread);
    EXPECT_DOUBLE_EQ(firedAt, 5);
}

TEST_F(DispatchQueueTest, DestroyingAQueueFinishesItsTasksAndDropsItsTimers)
{
    // The counters live outside the inner block because tasks still write to them while the queue
    // is being destroyed at its end.
    std::atomic<int> ran { 0 };
    std::atomic<bool> timerFired { false };
    {
        auto queue = DispatchQueue::createSerial("test.teardown");
        for (int i = 0; i < 200; ++i)
            queue->async([&] { ran.fetch_add(1); });
        // A raw pointer, as a shared one would make the task an owner of its own queue and the end
        // of the block would no longer be sure to destroy it. The 200 small tasks and the 1000
        // from the nested one add up to 1200.
        queue->async([&, raw = queue.get()] {
            raw->async([&] { ran.fetch_add(1000); }); // queued while it is going away: still runs
        });
        queue->after(1, [&] { timerFired = true; });
    }
    EXPECT_EQ(ran.load(), 1200);
    clock().advance(5);
    EXPECT_FALSE(timerFired.load());
}

TEST_F(DispatchQueueTest, AQueueReleasedByItsOwnTaskGoesAwayCleanly)
{
    auto queue = DispatchQueue::createSerial("test.self");
    bool done = false;
    queue->async([&, keep = queue]() mutable {
        keep.reset(); // the last owner besides the test's one
    });
    // The flag is set through the main loop, so it is written and read on one thread.
    queue->async([&] { RunLoop::main().post([&] { done = true; }); });
    // Depending on timing, the task or the test lets go of the queue last. In both cases the
    // second task still has to run and reach the main loop.
    queue.reset();
    EXPECT_TRUE(runMainUntil([&] { return done; }));
}

TEST_F(DispatchQueueTest, MainQueuePostsToTheMainLoopNeverInline)
{
    DispatchQueue& main = DispatchQueue::main();
    EXPECT_TRUE(main.isCurrent());
    bool ran = false;
    main.async([&] { ran = true; });
    EXPECT_FALSE(ran);
    runMainUntilIdle();
    EXPECT_TRUE(ran);

    bool fired = false;
    main.after(3, [&] { fired = true; });
    // 2 and then 1 add up to exactly 3: a timer fires when its time is reached, not only once it
    // has passed.
    advance(2);
    EXPECT_FALSE(fired);
    advance(1);
    EXPECT_TRUE(fired);
}

TEST_F(DispatchQueueTest, MainQueueSyncFromABackgroundQueueRunsOnTheMainThread)
{
    auto queue = DispatchQueue::createSerial("test.tomain");
    std::thread::id ranOn;
    bool back = false;
    queue->async([&] {
        DispatchQueue::main().sync([&] { ranOn = std::this_thread::get_id(); });
        DispatchQueue::main().async([&] { back = true; });
    });
    // The background task blocks in sync until the main loop runs its work, so the test has to run
    // that loop here. Draining the queue instead would leave the two threads waiting for each
    // other.
    EXPECT_TRUE(runMainUntil([&] { return back; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DispatchQueueTest, GlobalQueueRunsConcurrentlyAndDrains)
{
    DispatchQueue& global = DispatchQueue::global();
    std::atomic<int> ran { 0 };
    std::atomic<bool> allOnGlobal { true };
    for (int i = 0; i < 300; ++i) {
        global.async([&] {
            if (!DispatchQueue::global().isCurrent())
                allOnGlobal = false;
            ran.fetch_add(1);
        });
    }
    global.drain();
    EXPECT_EQ(ran.load(), 300);
    EXPECT_TRUE(allOnGlobal.load());
    EXPECT_FALSE(global.isCurrent());

    // Two tasks that each wait for the other can only finish when they run at the same time.
    std::mutex mutex;
    std::condition_variable cv;
    int arrived = 0;
    // The first task to arrive gives up the lock while it waits; the second raises the count to 2
    // and wakes it. With a single worker the first would wait forever and drain would not return.
    auto meet = [&] {
        std::unique_lock lock(mutex);
        ++arrived;
        cv.notify_all();
        cv.wait(lock, [&] { return arrived == 2; });
    };
    global.async(meet);
    global.async(meet);
    global.drain();
    EXPECT_EQ(arrived, 2);
}

TEST_F(DispatchQueueTest, GlobalQueueAfterFiresOnAdvance)
{
    std::atomic<bool> fired { false };
    // Storing the result of isCurrent lets one flag prove both that the timer fired and that it
    // ran on the global queue.
    DispatchQueue::global().after(2, [&] { fired = DispatchQueue::global().isCurrent(); });
    clock().advance(2);
    EXPECT_TRUE(fired.load());
}

TEST_F(DispatchQueueTest, GroupNotifiesOnceAfterEveryTaskLeft)
{
    DispatchGroup group;
    auto queue = DispatchQueue::createSerial("test.group");
    std::atomic<int> finished { 0 };
    int notified = 0;
    int finishedWhenNotified = -1;
    for (int i = 0; i < 50; ++i)
        group.async(DispatchQueue::global(), [&] { finished.fetch_add(1); });
    group.async(*queue, [&] { finished.fetch_add(1); });
    // While this entry is open the group cannot become empty, however fast the other 51 tasks
    // finish, so the check for 0 notifications does not depend on timing.
    group.enter(); // a manual piece of work that leaves later, from the main loop
    group.notify(DispatchQueue::main(), [&] {
        ++notified;
        finishedWhenNotified = finished.load();
    });
    runMainUntilIdle();
    EXPECT_EQ(notified, 0);
    RunLoop::main().post([&] { group.leave(); });
    EXPECT_TRUE(runMainUntil([&] { return notified > 0; }));
    EXPECT_EQ(finishedWhenNotified, 51);
    group.leave(); // unbalanced: ignored
    runMainUntilIdle();
    EXPECT_EQ(notified, 1);
}

TEST_F(DispatchQueueTest, GroupNotifyOnAnEmptyGroupIsQueuedAtOnce)
{
    DispatchGroup group;
    bool notified = false;
    group.notify(DispatchQueue::main(), [&] { notified = true; });
    EXPECT_FALSE(notified);
    runMainUntilIdle();
    EXPECT_TRUE(notified);
    EXPECT_TRUE(group.wait(0));
}

TEST_F(DispatchQueueTest, GroupWaitBlocksUntilEmpty)
{
    // Declared before the queue, and so destroyed after it: the task that calls leave cannot
    // outlive the group.
    DispatchGroup group;
    group.enter();
    EXPECT_FALSE(group.wait(0));
    auto queue = DispatchQueue::createSerial("test.wait");
    queue->async([&] { group.leave(); });
    // The 60 is only an upper bound; the wait ends as soon as the task has left the group.
    EXPECT_TRUE(group.wait(60));
}

} // namespace
} // namespace platform

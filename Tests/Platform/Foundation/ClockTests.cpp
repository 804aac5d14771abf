/*
 * Checks the replaceable clock behind Date::now and the timers of run loops and dispatch queues. A
 * manual clock keeps wall time and monotonic time apart: advancing moves both and fires due
 * timers, while setting the wall time moves just that one. The fixture-based tests start from a
 * manual clock that is already installed, at monotonic time 0. The installed clock is
 * process-wide, so a test that swaps it has to put the earlier one back before it ends.
 */
#include "Platform/Foundation/Clock.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using ClockTest = testing::PlatformTest;

TEST(SystemClockTest, ReadsTheSystemClocks)
{
    SystemClock clock;
    const double wall
        = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clocks are read at slightly different moments, so the check leaves a margin of 5
    // seconds.
    EXPECT_NEAR(clock.now(), wall, 5);
    const double first = clock.monotonic();
    // Equal readings are allowed, since two calls in a row may fall within one tick.
    EXPECT_LE(first, clock.monotonic());
    EXPECT_FALSE(clock.isManual());
}

TEST(ClockInstallTest, InstallAndRestore)
{
    auto manual = std::make_shared<ManualClock>(1'000'000.0);
    Clock::install(manual);
    // Comparing addresses shows that current returns the installed object itself and not a copy.
    EXPECT_EQ(&Clock::current(), manual.get());
    EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), 1'000'000.0);
    // Installing null brings the system clock back; without it later tests would keep reading the
    // frozen time.
    Clock::install(nullptr);
    EXPECT_FALSE(Clock::current().isManual());
    EXPECT_GT(Date::now().timeIntervalSince1970(), 1'600'000'000.0);
}

TEST_F(ClockTest, ManualClockMovesOnlyWhenAdvanced)
{
    ManualClock& c = clock();
    EXPECT_TRUE(c.isManual());
    EXPECT_DOUBLE_EQ(c.now(), 1'797'000'000.0);
    EXPECT_DOUBLE_EQ(c.monotonic(), 0);
    c.advance(2.5);
    EXPECT_DOUBLE_EQ(c.now(), 1'797'000'002.5);
    EXPECT_DOUBLE_EQ(c.monotonic(), 2.5);
    EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), 1'797'000'002.5);
    // A negative step is ignored, so the reading stays at 2.5 and does not drop to -1.5.
    c.advance(-4); // time never runs backwards
    EXPECT_DOUBLE_EQ(c.monotonic(), 2.5);
}

TEST_F(ClockTest, SetNowMovesWallTimeOnlyAndFiresNothing)
{
    bool fired = false;
    RunLoop::main().addTimer(1, false, [&] { fired = true; });
    // Timers are due by monotonic time. The wall clock jumps far ahead here, but monotonic time
    // stays at 0 and the timer due at 1 must not fire.
    clock().setNow(2'000'000'000.0);
    EXPECT_DOUBLE_EQ(clock().now(), 2'000'000'000.0);
    EXPECT_DOUBLE_EQ(clock().monotonic(), 0);
    RunLoop::main().runPending();
    EXPECT_FALSE(fired);
    // Reaching the due time exactly is enough, and advance runs the main loop's timer itself
    // without a further runPending.
    clock().advance(1);
    EXPECT_TRUE(fired);
    EXPECT_DOUBLE_EQ(clock().now(), 2'000'000'001.0);
}

TEST_F(ClockTest, AClockThatIsNotInstalledFiresNothing)
{
    bool fired = false;
    RunLoop::main().addTimer(1, false, [&] { fired = true; });
    ManualClock other;
    // Moves this clock's own time past the timer's due time, but the loops follow the installed
    // clock, which still stands at 0.
    other.advance(5);
    EXPECT_DOUBLE_EQ(other.monotonic(), 5);
    EXPECT_FALSE(fired);
    EXPECT_DOUBLE_EQ(clock().monotonic(), 0);
}

// Timers of the main loop and of two serial queues, each recorded with the thread and time it fired at.
TEST_F(ClockTest, AdvanceFiresTimersOfEveryLoopInDueOrderOnTheirOwnThreads)
{
    auto first = DispatchQueue::createSerial("test.first");
    auto second = DispatchQueue::createSerial("test.second");
    std::thread::id firstThread, secondThread;
    // Runs on the queue and waits, so the thread id is known before it is compared with the
    // recorded ones.
    first->sync([&] { firstThread = std::this_thread::get_id(); });
    second->sync([&] { secondThread = std::this_thread::get_id(); });

    struct Fire {
        std::string label;
        double at;
        std::thread::id thread;
    };
    std::mutex mutex;
    std::vector<Fire> fires;
    auto record = [&](std::string label) {
        // The label is copied because the parameter is gone once record returns, while the timer
        // runs later. The lock is needed since three threads append to fires.
        return [&, label] {
            std::lock_guard lock(mutex);
            fires.push_back({ label, clock().monotonic(), std::this_thread::get_id() });
        };
    };
    first->after(1, record("first@1"));
    RunLoop::main().addTimer(2, false, record("main@2"));
    second->after(2.5, record("second@2.5"));
    first->after(3, record("first@3"));
    RunLoop::main().addTimer(4, false, record("main@4"));
    second->after(9, record("second@9"));

    // The clock stops at each due time on the way to 5, so callbacks read 1, 2, 2.5, 3 and 4 and
    // not the final time. The timer due at 9 stays pending.
    clock().advance(5);
    // Returns only once the due ones ran: no drain needed.
    std::lock_guard lock(mutex);
    // Stops the test on a wrong count, because the loop below indexes the expected lists by the
    // size of fires.
    ASSERT_EQ(fires.size(), 5u);
    const std::vector<std::string> labels { "first@1", "main@2", "second@2.5", "first@3", "main@4" };
    const std::vector<double> times { 1, 2, 2.5, 3, 4 };
    const std::thread::id mainThread = std::this_thread::get_id();
    const std::vector<std::thread::id> threads { firstThread, mainThread, secondThread, firstThread,
        mainThread };
    for (std::size_t i = 0; i < fires.size(); ++i) {
        EXPECT_EQ(fires[i].label, labels[i]);
        EXPECT_DOUBLE_EQ(fires[i].at, times[i]) << labels[i];
        EXPECT_EQ(fires[i].thread, threads[i]) << labels[i];
    }
}

TEST_F(ClockTest, AdvanceFromAQueueRunsItsOwnTimersInlineAndTheMainLoopsWhileItRuns)
{
    auto queue = DispatchQueue::createSerial("test.advancer");
    std::vector<std::string> order;
    std::mutex mutex;
    auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        order.push_back(what);
    };
    bool done = false;
    RunLoop::main().addTimer(2, false, [&] { note("main@2"); });
    // Started from the main loop, so the main thread is running it when the queue advances.
    RunLoop::main().post([&] {
        queue->async([&] {
            queue->after(1, [&] { note("queue@1"); });
            queue->after(3, [&] { note("queue@3"); });
            // The queue's thread is busy in this call, so its own timers have to run inside it.
            // The one due at 2 belongs to the main loop, and advance waits for that thread before
            // going on to 3.
            clock().advance(3);
            note("advanced");
            // Posting back keeps done on the main thread, where it is also polled, so it needs no
            // lock. It also comes after the last note, so order is complete when the wait ends.
            RunLoop::main().post([&] { done = true; });
        });
    });
    EXPECT_TRUE(runMainUntil([&] { return done; }, 10));
    EXPECT_DOUBLE_EQ(clock().monotonic(), 3);
    EXPECT_EQ(order, (std::vector<std::string> { "queue@1", "main@2", "queue@3", "advanced" }));
}

TEST_F(ClockTest, CurrentIsSafeWhileAnotherThreadInstalls)
{
    std::atomic<bool> stop { false };
    std::thread reader([&] {
        double sum = 0;
        // The body runs at least once, so the sum is above zero even if stop is set before this
        // thread gets going.
        do
            sum += Clock::current().now();
        while (!stop.load());
        EXPECT_GT(sum, 0);
    });
    for (int i = 0; i < 200; ++i)
        Clock::install(std::make_shared<ManualClock>(1000.0 + i));
    stop = true;
    reader.join();
    // Puts the fixture's clock back. The deleter does nothing because this pointer does not own
    // that clock; a normal one would delete it on release.
    Clock::install(std::shared_ptr<Clock>(&clock(), [](Clock*) {}));
}

} // namespace
} // namespace platform

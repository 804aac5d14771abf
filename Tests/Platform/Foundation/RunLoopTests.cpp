#include "Platform/Foundation/RunLoop.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using RunLoopTest = testing::PlatformTest;

TEST_F(RunLoopTest, MainLoopBelongsToTheTestThread)
{
    EXPECT_EQ(RunLoop::current(), &RunLoop::main());
    EXPECT_TRUE(RunLoop::main().isCurrent());
    bool onOtherThread = true;
    std::thread([&] { onOtherThread = RunLoop::main().isCurrent() || RunLoop::current() != nullptr; }).join();
    EXPECT_FALSE(onOtherThread);
}

TEST_F(RunLoopTest, PostedTasksRunInOrderAndNeverInsideThePost)
{
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        RunLoop::main().post([&order, i] {
            order.push_back(i);
            if (i == 2) {
                // Posted from inside a task: runs after everything already queued, not now.
                RunLoop::main().post([&order] { order.push_back(100); });
                EXPECT_EQ(order.back(), 2);
            }
        });
    }
    EXPECT_TRUE(order.empty());
    runMainUntilIdle();
    EXPECT_EQ(order, (std::vector<int> { 0, 1, 2, 3, 4, 100 }));
}

TEST_F(RunLoopTest, RunPendingRunsOnlyWhatWasReadyAndCountsIt)
{
    int ran = 0;
    RunLoop::main().post([&] {
        ++ran;
        RunLoop::main().post([&] { ++ran; });
    });
    EXPECT_EQ(RunLoop::main().runPending(), 1);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(RunLoop::main().runPending(), 1);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(RunLoop::main().runPending(), 0);
}

TEST_F(RunLoopTest, TasksPostedFromAnotherThreadKeepTheirOrder)
{
    constexpr int kCount = 2000;
    std::vector<int> seen;
    // A plain thread tells the loops it is at work, so the manual clock waits for it.
    RunLoop::beginBackgroundWork();
    std::thread poster([&] {
        for (int i = 0; i < kCount; ++i)
            RunLoop::main().post([&seen, i] { seen.push_back(i); });
        RunLoop::endBackgroundWork();
    });
    EXPECT_TRUE(runMainUntil([&] { return seen.size() == kCount; }));
    poster.join();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(seen[i], i);
}

TEST_F(RunLoopTest, WorkRelayedBetweenThreadsNeverLetsTheManualClockMove)
{
    // Work goes from a queue's posts to its running task, to background work and a second queue,
    // and back here; at every moment it is somewhere a waiting loop looks. Looking at those places
    // one after another must never find it nowhere, or the clock would jump to the bound.
    auto relay = DispatchQueue::createSerial("test.relay");
    auto finisher = DispatchQueue::createSerial("test.finisher");
    constexpr int kRounds = 2000;
    int answered = 0;
    for (int round = 0; round < kRounds; ++round) {
        bool done = false;
        relay->async([&done, finisher] {
            RunLoop::beginBackgroundWork();
            finisher->async([&done] {
                RunLoop::main().post([&done] { done = true; });
                RunLoop::endBackgroundWork();
            });
        });
        if (!runMainUntil([&] { return done; }, 5))
            break;
        ++answered;
    }
    EXPECT_EQ(answered, kRounds);
    EXPECT_DOUBLE_EQ(clock().monotonic(), 0) << "virtual time moved while work was in flight";
    drain(*relay);
    drain(*finisher);
}

struct TimerCase {
    const char* name;
    std::vector<std::pair<double, char>> timers; // interval, label, in the order they are added
    double advanceBy;
    std::string expected;
};

class TimerOrderTest : public testing::PlatformTest, public ::testing::WithParamInterface<TimerCase> { };

TEST_P(TimerOrderTest, FireInDueOrderEachAtItsOwnTime)
{
    const auto& param = GetParam();
    const double start = clock().monotonic();
    std::string fired;
    std::vector<double> lateBy;
    for (auto [interval, label] : param.timers) {
        RunLoop::main().addTimer(interval, false, [&, interval, label] {
            fired.push_back(label);
            lateBy.push_back(clock().monotonic() - start - interval);
        });
    }
    clock().advance(param.advanceBy);
    EXPECT_EQ(fired, param.expected);
    for (double late : lateBy)
        EXPECT_NEAR(late, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(clock().monotonic() - start, param.advanceBy);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimerOrderTest,
    ::testing::Values(TimerCase { "Interleaved",
                          { { 3, 'a' }, { 1, 'b' }, { 2, 'c' }, { 0.5, 'd' }, { 2.5, 'e' } }, 5, "dbcea" },
        TimerCase { "SameDueInOrderAdded", { { 1, 'x' }, { 2, 'q' }, { 1, 'y' }, { 1, 'z' } }, 3, "xyzq" },
        TimerCase { "OnlyThoseDue", { { 4, 'l' }, { 1, 'e' }, { 2.5, 'm' }, { 2.6, 'n' } }, 2.5, "em" },
        TimerCase { "ZeroIntervalFirst", { { 1, 'b' }, { 0, 'a' } }, 1, "ab" },
        TimerCase { "NothingDue", { { 10, 'a' } }, 9.99, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunLoopTest, RepeatingTimerFiresOncePerIntervalAndRearmsFromItsDueTime)
{
    struct Case {
        double interval;
        int expected;
    };
    for (Case c : { Case { 1, 10 }, Case { 3, 3 }, Case { 0.1, 100 }, Case { 2.5, 4 }, Case { 11, 0 } }) {
        const double start = clock().monotonic();
        int count = 0;
        std::vector<double> at;
        TimerId id = RunLoop::main().addTimer(c.interval, true, [&] {
            ++count;
            at.push_back(clock().monotonic() - start);
        });
        clock().advance(10);
        EXPECT_EQ(count, c.expected) << "interval " << c.interval;
        for (std::size_t i = 0; i < at.size(); ++i)
            EXPECT_NEAR(at[i], c.interval * static_cast<double>(i + 1), 1e-6) << "interval " << c.interval;
        EXPECT_TRUE(RunLoop::main().hasTimer(id));
        RunLoop::main().cancelTimer(id);
        EXPECT_FALSE(RunLoop::main().hasTimer(id));
    }
}

TEST_F(RunLoopTest, RepeatingTimerCancelledInsideItsOwnTaskStops)
{
    int count = 0;
    TimerId id = 0;
    id = RunLoop::main().addTimer(1, true, [&] {
        if (++count == 3)
            RunLoop::main().cancelTimer(id);
    });
    clock().advance(10);
    EXPECT_EQ(count, 3);
    EXPECT_FALSE(RunLoop::main().hasTimer(id));
}

TEST_F(RunLoopTest, OneShotTimerIsGoneOnceItFired)
{
    int count = 0;
    TimerId id = RunLoop::main().addTimer(2, false, [&] { ++count; });
    clock().advance(1.5);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(RunLoop::main().hasTimer(id));
    clock().advance(1);
    EXPECT_EQ(count, 1);
    EXPECT_FALSE(RunLoop::main().hasTimer(id));
    clock().advance(10);
    EXPECT_EQ(count, 1);
}

TEST_F(RunLoopTest, TimersSetAfterOthersEndedFireTheirOwnTasksOnly)
{
    // Rounds of timers set, some cancelled, the rest fired, on the places the ended ones leave free:
    // each fire must be its own timer's, once, in due order, and no cancelled one may run.
    std::vector<std::string> fired;
    std::vector<std::string> expected;
    int fires = 0;
    auto& loop = RunLoop::main();
    const TimerId ticker = loop.addTimer(2.5, true, [&] { ++fires; });
    for (int round = 0; round < 6; ++round) {
        std::vector<std::pair<TimerId, std::string>> set;
        for (int i = 0; i < 10; ++i) {
            const std::string name = std::to_string(round) + "." + std::to_string(i);
            // Due in reverse order of adding, so the order of fires is the order of the due times.
            set.emplace_back(loop.addTimer(10.0 - i, false, [&fired, name] { fired.push_back(name); }), name);
        }
        for (int i = 9; i >= 0; --i) {
            if (i % 3 == round % 3)
                loop.cancelTimer(set[i].first);
            else
                expected.push_back(set[i].second);
        }
        EXPECT_FALSE(loop.hasTimer(set[round % 3].first));
        advance(10);
        EXPECT_EQ(fired, expected) << "round " << round;
        for (const auto& [id, name] : set)
            EXPECT_FALSE(loop.hasTimer(id)) << name;
    }
    EXPECT_EQ(fires, 24) << "the repeating timer kept its own task and interval throughout";
    loop.cancelTimer(ticker);
    advance(10);
    EXPECT_EQ(fires, 24);
}

TEST_F(RunLoopTest, TimerAddedByATimerFiresWithinTheSameAdvance)
{
    std::vector<double> at;
    const double start = clock().monotonic();
    RunLoop::main().addTimer(1, false, [&] {
        at.push_back(clock().monotonic() - start);
        RunLoop::main().addTimer(2, false, [&] { at.push_back(clock().monotonic() - start); });
    });
    clock().advance(5);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_DOUBLE_EQ(at[0], 1);
    EXPECT_DOUBLE_EQ(at[1], 3);
}

TEST_F(RunLoopTest, RunUntilIsBoundInVirtualTimeAndDoesNotSleep)
{
    const double start = clock().monotonic();
    const auto realStart = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 30));
    EXPECT_DOUBLE_EQ(clock().monotonic() - start, 30);
    // Thirty virtual seconds must not take anything like thirty real ones.
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(10));
}

TEST_F(RunLoopTest, RunUntilJumpsToTheTimerThatEndsTheWait)
{
    bool done = false;
    RunLoop::main().addTimer(7, false, [&] { done = true; });
    RunLoop::main().addTimer(60, false, [&] { ADD_FAILURE() << "past the bound"; });
    const double start = clock().monotonic();
    EXPECT_TRUE(runMainUntil([&] { return done; }, 10));
    EXPECT_DOUBLE_EQ(clock().monotonic() - start, 7);
}

TEST_F(RunLoopTest, RunUntilStopsAtTheBoundBeforeALaterTimer)
{
    bool fired = false;
    RunLoop::main().addTimer(12, false, [&] { fired = true; });
    EXPECT_FALSE(runMainUntil([&] { return fired; }, 10));
    EXPECT_FALSE(fired);
    EXPECT_TRUE(runMainUntil([&] { return fired; }, 10));
}

TEST_F(RunLoopTest, RunUntilWaitsForBackgroundWorkBeforeMovingTheClock)
{
    auto queue = DispatchQueue::createSerial("test.background");
    std::mutex mutex;
    std::condition_variable cv;
    bool release = false;
    bool answered = false;
    queue->async([&] {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return release; });
        RunLoop::main().post([&] { answered = true; });
    });
    RunLoop::main().post([&] {
        std::lock_guard lock(mutex);
        release = true;
        cv.notify_all();
    });
    const double start = clock().monotonic();
    EXPECT_TRUE(runMainUntil([&] { return answered; }, 10));
    EXPECT_DOUBLE_EQ(clock().monotonic(), start);
}

TEST_F(RunLoopTest, BackgroundWorkHoldsTheClockUntilItEnds)
{
    bool answered = false;
    RunLoop::beginBackgroundWork();
    std::thread worker([&] {
        RunLoop::main().post([&] { answered = true; });
        RunLoop::endBackgroundWork();
    });
    const double start = clock().monotonic();
    EXPECT_TRUE(runMainUntil([&] { return answered; }, 5));
    EXPECT_DOUBLE_EQ(clock().monotonic(), start);
    worker.join();
}

TEST_F(RunLoopTest, ResetDropsTasksAndTimers)
{
    int ran = 0;
    RunLoop::main().post([&] { ++ran; });
    TimerId id = RunLoop::main().addTimer(1, false, [&] { ++ran; });
    RunLoop::main().reset();
    EXPECT_FALSE(RunLoop::main().hasTimer(id));
    advance(5);
    EXPECT_EQ(ran, 0);
}

TEST_F(RunLoopTest, RunReturnsAfterStop)
{
    int ran = 0;
    RunLoop::main().post([&] { ++ran; });
    RunLoop::main().addTimer(3, false, [&] {
        ++ran;
        RunLoop::main().stop();
    });
    // With the manual clock, run() waits for posts only; another thread moves the clock.
    std::thread mover([&] { clock().advance(3); });
    RunLoop::main().run();
    mover.join();
    EXPECT_EQ(ran, 2);
}

TEST_F(RunLoopTest, AnIdleLoopDoesNotWakeHoweverLongTheClockRuns)
{
    const auto before = RunLoop::main().wakeCount();
    advance(3600);
    EXPECT_FALSE(runMainUntil([] { return false; }, 3600));
    EXPECT_EQ(RunLoop::main().wakeCount(), before) << "nothing to do, nothing to wake for";

    // A repeating timer is a wake-up each time it fires: this is what an idle host must not have.
    int fired = 0;
    TimerId tick = RunLoop::main().addTimer(0.2, true, [&] { ++fired; });
    advance(60);
    RunLoop::main().cancelTimer(tick);
    EXPECT_EQ(fired, 300);
    EXPECT_GE(RunLoop::main().wakeCount() - before, 300u);
}

TEST_F(RunLoopTest, ASignalIsPostedToTheLoopNotHandledInsideTheRaise)
{
    int received = 0;
    int number = 0;
    const int id = RunLoop::main().registerSignal(SIGUSR1, [&](int signalNumber) {
        ++received;
        number = signalNumber;
    });
    ASSERT_NE(id, 0);
    std::raise(SIGUSR1);
    EXPECT_EQ(received, 0) << "the handler runs on the loop, later";
    const double start = clock().monotonic();
    // The delivery counts as work in flight, so the loop waits for it instead of moving the clock.
    EXPECT_TRUE(runMainUntil([&] { return received == 1; }, 30));
    EXPECT_DOUBLE_EQ(clock().monotonic(), start);
    EXPECT_EQ(number, SIGUSR1);

    RunLoop::unregisterSignal(id);
    std::raise(SIGUSR1); // still caught by the pipe, but no one is registered
    runMainUntilIdle();
    EXPECT_EQ(received, 1);
}

// A served loop belongs to a thread that waits elsewhere: its waker is called for each post.
TEST_F(RunLoopTest, AServedLoopIsWokenForPostsAndItsTimersFireWhenTheClockMoves)
{
    std::mutex mutex;
    std::condition_variable cv;
    int wakes = 0;
    bool stop = false;
    auto loop = RunLoop::createServed([&] {
        {
            std::lock_guard lock(mutex);
            ++wakes;
        }
        cv.notify_all();
    });
    std::atomic<int> fired { 0 };
    bool serving = false;
    std::thread server([&] {
        loop->beginServing();
        std::unique_lock lock(mutex);
        serving = true;
        cv.notify_all();
        for (;;) {
            const int seen = wakes;
            lock.unlock();
            loop->runPending();
            lock.lock();
            if (stop)
                break;
            cv.wait(lock, [&] { return wakes != seen || stop; });
            loop->noteWake();
        }
        lock.unlock();
        loop->endServing();
    });
    {
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return serving; });
    }
    EXPECT_LT(loop->secondsUntilNextTimer(), 0) << "under the manual clock the thread needs no deadline";
    loop->addTimer(5, false, [&] { fired.fetch_add(1); });
    clock().advance(4);
    EXPECT_EQ(fired.load(), 0);
    clock().advance(1);
    EXPECT_EQ(fired.load(), 1) << "advancing hands the due timer to the serving thread and waits for it";
    EXPECT_TRUE(loop->isCurrent() == false);
    {
        std::lock_guard lock(mutex);
        stop = true;
    }
    cv.notify_all();
    server.join();
    EXPECT_GE(loop->wakeCount(), 1u);
}

// With the system clock the loop waits on its condition variable; a post from another thread wakes it.
TEST(RunLoopSystemClockTest, PostFromAnotherThreadWakesAWaitingLoop)
{
    Clock::install(nullptr);
    ASSERT_FALSE(Clock::current().isManual());
    std::atomic<bool> waiting { false };
    bool done = false;
    RunLoop::main().addTimer(0, false, [&] { waiting = true; });
    std::thread poster([&] {
        while (!waiting.load())
            std::this_thread::yield();
        RunLoop::main().post([&] { done = true; });
    });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return done; }, 60));
    poster.join();
}

// Waiting for a condition does not poll: with nothing posted the loop sleeps until its bound.
TEST(RunLoopSystemClockTest, RunUntilSleepsUntilItsBoundWhenNothingIsPosted)
{
    Clock::install(nullptr);
    const auto before = RunLoop::main().wakeCount();
    EXPECT_FALSE(RunLoop::main().runUntil([] { return false; }, 0.2));
    EXPECT_LE(RunLoop::main().wakeCount() - before, 2u) << "a 10 ms poll would wake about 20 times";
}

// The wait for a timer on the system clock ends when the timer is due, without waking before: the
// wait's end is taken from the loop's own reading of the clock.
TEST(RunLoopSystemClockTest, ATimerEndsTheWaitWithoutPolling)
{
    Clock::install(nullptr);
    bool fired = false;
    const auto before = RunLoop::main().wakeCount();
    RunLoop::main().addTimer(0.1, false, [&] { fired = true; });
    EXPECT_TRUE(RunLoop::main().runUntil([&] { return fired; }, 60));
    // The wait's wake-up and the timer's fire; a wait that ended early would turn until the timer.
    EXPECT_LE(RunLoop::main().wakeCount() - before, 3u);
}

} // namespace
} // namespace platform

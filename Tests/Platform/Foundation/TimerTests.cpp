#include "Platform/Foundation/RunLoop.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace platform {
namespace {

using TimerTest = testing::PlatformTest;

TEST_F(TimerTest, OneShotFiresOnceAndIsInvalidAfterwards)
{
    int fired = 0;
    auto timer = Timer::scheduled(2, false, [&](Timer& t) {
        ++fired;
        EXPECT_FALSE(t.repeats());
    });
    EXPECT_TRUE(timer->isValid());
    EXPECT_DOUBLE_EQ(timer->timeInterval(), 2);
    advance(1.9);
    EXPECT_EQ(fired, 0);
    advance(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    advance(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, RepeatingKeepsFiringUntilInvalidated)
{
    int fired = 0;
    auto timer = Timer::scheduled(1, true, [&](Timer&) { ++fired; });
    advance(10);
    EXPECT_EQ(fired, 10);
    EXPECT_TRUE(timer->isValid());
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    advance(10);
    EXPECT_EQ(fired, 10);
}

TEST_F(TimerTest, InvalidateInsideItsBlockStopsIt)
{
    int fired = 0;
    auto timer = Timer::scheduled(0.5, true, [&](Timer& t) {
        if (++fired == 4)
            t.invalidate();
    });
    advance(10);
    EXPECT_EQ(fired, 4);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, DistantFutureFireDatePausesAndNowResumesAtOnce)
{
    int fired = 0;
    auto timer = Timer::scheduled(1, true, [&](Timer&) { ++fired; });
    advance(3);
    EXPECT_EQ(fired, 3);
    timer->setFireDate(Timer::kDistantFuture);
    EXPECT_TRUE(timer->isValid());
    advance(600);
    EXPECT_EQ(fired, 3);

    // Now: fires on the loop's next turn, not inside the call, then every second again.
    timer->setFireDate(clock().now());
    EXPECT_EQ(fired, 3);
    runMainUntilIdle();
    EXPECT_EQ(fired, 4);
    advance(0.9);
    EXPECT_EQ(fired, 4);
    advance(0.1);
    EXPECT_EQ(fired, 5);
    advance(2);
    EXPECT_EQ(fired, 7);
}

TEST_F(TimerTest, FireDateTableMovesTheNextFire)
{
    struct Case {
        double offset; // from now, seconds
        bool repeats;
        double advanceBy;
        int expected;
    };
    const Case cases[] = {
        { -5, true, 0, 1 }, // a past date fires at once
        { 2.5, true, 2.4, 0 }, { 2.5, true, 2.5, 1 }, { 2.5, true, 4.5, 3 }, // then every second
        { 1, false, 5, 1 }, // a one-shot timer fires once at its new date
    };
    for (const auto& c : cases) {
        int fired = 0;
        auto timer = Timer::scheduled(1, c.repeats, [&](Timer&) { ++fired; });
        timer->setFireDate(clock().now() + c.offset);
        EXPECT_DOUBLE_EQ(timer->fireDate(), clock().now() + c.offset);
        if (c.advanceBy > 0)
            advance(c.advanceBy);
        else
            runMainUntilIdle();
        EXPECT_EQ(fired, c.expected) << c.offset << " " << c.advanceBy;
        EXPECT_EQ(timer->isValid(), c.repeats);
    }
}

TEST_F(TimerTest, InvalidTimerIgnoresAFireDate)
{
    int fired = 0;
    auto timer = Timer::scheduled(1, true, [&](Timer&) { ++fired; });
    timer->invalidate();
    timer->setFireDate(clock().now());
    advance(3);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, DestroyingTheTimerStopsIt)
{
    int fired = 0;
    auto timer = Timer::scheduled(1, true, [&](Timer&) { ++fired; });
    advance(3);
    timer.reset();
    advance(3);
    EXPECT_EQ(fired, 3);
}

TEST_F(TimerTest, FireOutOfScheduleKeepsARepeatingTimersSchedule)
{
    std::vector<double> at;
    auto timer = Timer::scheduled(2, true, [&](Timer&) { at.push_back(clock().monotonic()); });
    advance(1);
    timer->fire();
    advance(3);
    EXPECT_EQ(at, (std::vector<double> { 1, 2, 4 }));
    EXPECT_TRUE(timer->isValid());
}

TEST_F(TimerTest, FireOnAOneShotInvalidatesIt)
{
    int fired = 0;
    auto timer = Timer::scheduled(5, false, [&](Timer&) { ++fired; });
    timer->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
    timer->fire();
    advance(10);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, ScheduledOnAQueuesThreadFiresThere)
{
    auto queue = DispatchQueue::createSerial("test.timer");
    std::shared_ptr<Timer> timer;
    std::thread::id queueThread, firedOn;
    queue->sync([&] {
        queueThread = std::this_thread::get_id();
        timer = Timer::scheduled(1, false, [&](Timer&) { firedOn = std::this_thread::get_id(); });
    });
    clock().advance(1);
    EXPECT_EQ(firedOn, queueThread);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, ATimerThatOutlivesItsQueueIsHarmless)
{
    std::shared_ptr<Timer> timer;
    {
        auto queue = DispatchQueue::createSerial("test.gone");
        queue->sync([&] { timer = Timer::scheduled(1, true, [](Timer&) {}); });
    }
    timer->invalidate();
    EXPECT_FALSE(timer->isValid());
    timer.reset();
    advance(2);
}

} // namespace
} // namespace platform

/*
 * Checks timers and a one-second counter by moving the test's clock forward and reading what has
 * run by then. Timers are started and stopped by free functions keyed by target and name, and they
 * land in one shared queue whose count shows what is still scheduled. The counter tests also run
 * the main loop until idle, because the step from 0 to 1 is queued and not done inside start().
 */
#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVBase/Timer/KVThread.h"
#include "KVCommonLibs/KVBase/Timer/KVTimer.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/Application.h"

#include "KVSharedTest.h"

#include <vector>

namespace {

// Two separate counts, so a test can tell which of two timers on the same target ran.
struct Target {
    int fired = 0;
    int other = 0;
};

class KVTimerTest : public KVSharedTest {
protected:
    KVTimerQueue& queue() { return KVTimerQueue::sharedInstance(); }
};

TEST_F(KVTimerTest, SchedulingTwiceReplacesTheFirstTimer)
{
    auto target = std::make_shared<Target>();
    startTimerWithInterval<Target>(target, 5, "tick", false, [](Target& t) { t.fired += 1; });
    // Target and name match the call above, so this one takes its place. Adding 10 instead of 1
    // lets the total show which callback ran: a single firing of the 5 s timer would make it 31.
    startTimerWithInterval<Target>(target, 2, "tick", true, [](Target& t) { t.fired += 10; });
    EXPECT_EQ(queue().count(), 1u);
    advance(6.5);
    EXPECT_EQ(target->fired, 30); // the repeating 2 s timer, three times; the 5 s one never
}

TEST_F(KVTimerTest, OneShotTimerFiresOnceAndLeavesTheList)
{
    auto target = std::make_shared<Target>();
    startTimerWithInterval<Target>(target, 1, "tick", false, [](Target& t) { t.fired++; });
    advance(0.9);
    EXPECT_EQ(target->fired, 0);
    // The clock is now at 1.1 s, just past the due time of 1 s.
    advance(0.2);
    EXPECT_EQ(target->fired, 1);
    EXPECT_EQ(queue().count(), 0u);
    advance(5);
    EXPECT_EQ(target->fired, 1);
}

TEST_F(KVTimerTest, TargetWithoutTheOperationIsNeverCalledButKeepsItsTimer)
{
    auto target = std::make_shared<Target>();
    startTimerWithInterval<Target>(target, 1, "missing", true, {});
    // The due times at 1, 2 and 3 s pass with an empty operation. The timer stays queued until it
    // is stopped by name.
    advance(3.5);
    EXPECT_EQ(queue().count(), 1u);
    stopTimerWithSel(target.get(), "missing");
    EXPECT_EQ(queue().count(), 0u);
}

TEST_F(KVTimerTest, StopBySelectorAndStopAllAffectOnlyTheirTarget)
{
    auto a = std::make_shared<Target>();
    auto b = std::make_shared<Target>();
    startTimerWithInterval<Target>(a, 1, "tick", true, [](Target& t) { t.fired++; });
    startTimerWithInterval<Target>(a, 1, "other", true, [](Target& t) { t.other++; });
    startTimerWithInterval<Target>(b, 1, "tick", true, [](Target& t) { t.fired++; });
    // A name that was not scheduled removes nothing, so all three timers remain.
    stopTimerWithSel(a.get(), "nothing");
    EXPECT_EQ(queue().count(), 3u);
    stopTimerWithSel(a.get(), "tick");
    advance(1.5);
    EXPECT_EQ(a->fired, 0);
    EXPECT_EQ(a->other, 1);
    stopAllTimers(a.get());
    // The clock reaches 3.5 s in total, so b has fired at 1, 2 and 3 s, while a's second timer
    // stays at its single firing from 1 s.
    advance(2);
    EXPECT_EQ(a->other, 1);
    EXPECT_EQ(b->fired, 3);
    EXPECT_EQ(queue().count(), 1u);
}

TEST_F(KVTimerTest, TimerOfAGoneTargetIsDroppedWhenItFires)
{
    int calls = 0;
    {
        auto target = std::make_shared<Target>();
        startTimerWithInterval<Target>(target, 1, "tick", true, [&calls](Target&) { calls++; });
    }
    // The target died with the block above, as the queue does not keep it alive. Its timer is
    // still counted until the first due time, at 1 s.
    EXPECT_EQ(queue().count(), 1u);
    advance(1.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(queue().count(), 0u);
}

TEST_F(KVTimerTest, CalculagraphCountsZeroThenOneAtOnceThenEverySecond)
{
    auto counter = Calculagraph::create();
    std::vector<double> seen;
    counter->addObserver("time",
        [&](const platform::KeyValueChange& change) { seen.push_back(change.newValue.doubleValue()); });
    counter->start();
    EXPECT_TRUE(counter->isValidate());
    EXPECT_EQ(seen, std::vector<double>({ 0 }));
    // Runs the queued first step, which takes the count to 1 without any time passing.
    runMainUntilIdle();
    EXPECT_EQ(seen, std::vector<double>({ 0, 1 }));
    advance(3);
    EXPECT_EQ(seen, std::vector<double>({ 0, 1, 2, 3, 4 }));
    counter->stop();
    EXPECT_FALSE(counter->isValidate());
    advance(3);
    EXPECT_EQ(counter->time(), 4);
    // Taken after the first stop, so whatever that one reported is not held against the second.
    std::size_t before = seen.size();
    counter->stop(); // not running: nothing, no notification
    EXPECT_EQ(seen.size(), before);
}

TEST_F(KVTimerTest, CalculagraphWithTimeOutStopsByItselfAndReportsNotValid)
{
    auto counter = Calculagraph::create();
    counter->setTimeOut(60);
    counter->start();
    runMainUntilIdle();
    // The count is 1 before any second has passed, so 58 s bring it to 59 and the 59th second
    // reaches the limit of 60.
    advance(58);
    EXPECT_EQ(counter->time(), 59);
    EXPECT_TRUE(counter->isValidate());
    advance(1);
    EXPECT_EQ(counter->time(), 60);
    EXPECT_FALSE(counter->isValidate());
    advance(5);
    EXPECT_EQ(counter->time(), 60);
}

TEST_F(KVTimerTest, CalculagraphRestartsFromZeroWithOneTimerAndEndsItsBackgroundTask)
{
    auto counter = Calculagraph::create();
    counter->start();
    runMainUntilIdle();
    advance(2);
    EXPECT_EQ(platform::ui::Application::shared().backgroundTaskCount(), 1u);
    // Starting a running counter stops it first. The count goes back to 0, the queued step makes
    // it 1 and two seconds make it 3; a surviving first timer would push it higher.
    counter->start();
    EXPECT_EQ(counter->time(), 0);
    runMainUntilIdle();
    advance(2);
    EXPECT_EQ(counter->time(), 3);
    // The inner stop's queued step ended the first run's task; the restarted counter holds none.
    EXPECT_EQ(platform::ui::Application::shared().backgroundTaskCount(), 0u);
    counter->stop();
}

TEST_F(KVTimerTest, RunningCounterLivesUntilStopped)
{
    std::weak_ptr<Calculagraph> weak;
    // Declared outside the block because the observer writes to it by reference after the local
    // pointer to the counter is gone.
    double lastSeen = 0;
    {
        auto counter = Calculagraph::create();
        counter->addObserver("time",
            [&](const platform::KeyValueChange& change) { lastSeen = change.newValue.doubleValue(); });
        counter->start();
        weak = counter;
    }
    runMainUntilIdle();
    advance(2);
    EXPECT_EQ(lastSeen, 3);
    ASSERT_TRUE(weak.lock());
    weak.lock()->stop();
    // Work queued on the main loop is run before checking that the counter has been released.
    runMainUntilIdle();
    EXPECT_FALSE(weak.lock());
}

TEST_F(KVTimerTest, ThreadQueuesAreMadeOnce)
{
    EXPECT_EQ(&KVThread::serialQueue(), &KVThread::serialQueue());
    EXPECT_NE(&KVThread::serialQueue(), &KVThread::sharedOperationQueue());
    int ran = 0;
    KVThread::serialQueue().async([&] { ran++; });
    // The block holds a reference to the local count, so it has to run before the test returns.
    drain(KVThread::serialQueue());
    EXPECT_EQ(ran, 1);
}

} // namespace

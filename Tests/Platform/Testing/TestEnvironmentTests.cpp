/*
 * Checks that a TestEnvironment gives a test its own home folder and manual clock, and that
 * closing it removes the home, restores the system clock and drops work left on the main loop. The
 * first tests open environments in inner blocks and look at the shared state behind Home, Clock
 * and RunLoop once the block has ended. The later ones go through the PlatformTest fixture and
 * check how advancing time and draining queues bring timers, queues and the main loop to a known
 * point before anything is asserted.
 */
#include "Platform/Testing/TestEnvironment.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

TEST(TestEnvironmentTest, GivesAFreshHomeAndRemovesItAfterwards)
{
    std::string firstHome;
    {
        TestEnvironment environment;
        // Copied into a string outside the block, since the path is still needed after the
        // environment is gone.
        firstHome = environment.home();
        ASSERT_FALSE(firstHome.empty());
        EXPECT_EQ(Home::root(), firstHome);
        for (const std::string& folder :
            { Home::documents(), Home::caches(), Home::preferences(), Home::tmp() })
            EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_TRUE(fs::is_empty(Home::documents()));
        std::FILE* file = std::fopen((Home::documents() + "/left-over").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);

        TestEnvironment nested; // every environment has its own
        EXPECT_NE(nested.home(), firstHome);
    }
    // The folder may still be there when the destructor returns, so wait for the removal before
    // looking for it.
    TestEnvironment::waitForRemovedHomes();
    EXPECT_FALSE(fs::exists(firstHome));
    TestEnvironment next;
    EXPECT_NE(next.home(), firstHome);
}

TEST(TestEnvironmentTest, InstallsAManualClockAndRestoresTheSystemClock)
{
    {
        TestEnvironment environment;
        EXPECT_EQ(&Clock::current(), &environment.clock());
        EXPECT_DOUBLE_EQ(Date::now().timeIntervalSince1970(), environment.clock().now());
        environment.clock().advance(100);
        EXPECT_DOUBLE_EQ(environment.clock().monotonic(), 100);
    }
    EXPECT_FALSE(Clock::current().isManual());
    TestEnvironment fresh; // each environment's clock starts afresh
    EXPECT_DOUBLE_EQ(fresh.clock().monotonic(), 0);
}

TEST(TestEnvironmentTest, WorkLeftOnTheMainLoopDoesNotRunIntoTheNextTest)
{
    // Shared and captured by value, so a callback that outlived the block would still count into
    // live memory.
    auto ran = std::make_shared<int>(0);
    {
        TestEnvironment environment;
        RunLoop::main().post([ran] { ++*ran; });
        RunLoop::main().addTimer(1, false, [ran] { ++*ran; });
    }
    TestEnvironment next;
    // Five seconds goes well past the timer's one second, so a timer that survived would fire
    // here.
    next.advance(5);
    EXPECT_EQ(*ran, 0);
}

class PlatformTestFixtureTest : public PlatformTest { };

TEST_F(PlatformTestFixtureTest, RunMainUntilIsBoundInVirtualTime)
{
    bool done = false;
    RunLoop::main().addTimer(4, false, [&] { done = true; });
    // The timer is due at 4: the first call gives up at 0 + 3 = 3. The second may go on to 6 but
    // stops at 4, as soon as the condition holds.
    EXPECT_FALSE(runMainUntil([&] { return done; }, 3));
    EXPECT_DOUBLE_EQ(clock().monotonic(), 3);
    EXPECT_TRUE(runMainUntil([&] { return done; }, 3));
    EXPECT_DOUBLE_EQ(clock().monotonic(), 4);
    EXPECT_EQ(home(), Home::root());
}

TEST_F(PlatformTestFixtureTest, AdvanceFiresTimersThenRunsWhatTheyPosted)
{
    std::vector<std::string> log;
    DispatchQueue::main().after(2, [&] {
        log.push_back("timer");
        DispatchQueue::main().async([&] { log.push_back("posted"); });
    });
    advance(1);
    EXPECT_TRUE(log.empty());
    advance(1);
    EXPECT_EQ(log, (std::vector<std::string> { "timer", "posted" }));
}

TEST_F(PlatformTestFixtureTest, AdvanceWaitsForAQueueThatAnswersOnTheMainLoop)
{
    auto queue = DispatchQueue::createSerial("test.answer");
    bool answered = false;
    queue->after(3, [&] {
        // Work on the queue's thread, then the answer goes back to the main loop.
        DispatchQueue::main().async([&] { answered = true; });
    });
    advance(3);
    EXPECT_TRUE(answered);
}

TEST_F(PlatformTestFixtureTest, DrainWaitsForBackgroundQueues)
{
    auto queue = DispatchQueue::createSerial("test.drain");
    // Atomic because the pooled blocks may run on several threads at once. Both counters are
    // captured by reference, so the queues must be drained before the test returns.
    std::atomic<int> serial { 0 }, pooled { 0 };
    for (int i = 0; i < 100; ++i) {
        queue->async([&] { serial.fetch_add(1); });
        DispatchQueue::global().async([&] { pooled.fetch_add(1); });
    }
    drain(*queue);
    drainGlobal();
    EXPECT_EQ(serial.load(), 100);
    EXPECT_EQ(pooled.load(), 100);
}

} // namespace
} // namespace platform::testing

#include "VQX_IOS/qxPerformance/QxUploadCore.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Application.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

class UploadCoreTest : public platform::testing::PlatformTest {
protected:
    static QxUploadCore::Options options(unsigned tasksPerStore, int* stores, int* fired)
    {
        QxUploadCore::Options made;
        made.queueLabel = "upload_core_test_queue";
        made.tasksPerStore = tasksPerStore;
        made.uploadInterval = 180.0;
        made.backgroundTaskSeconds = 30.0;
        made.store = [stores] { ++*stores; };
        made.uploadTimerFired = [fired] { ++*fired; };
        return made;
    }
};

// A gate the first task waits at, so the tasks queued behind it count as one burst.
struct UploadCoreGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    void wait()
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return open; });
    }
    void release()
    {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST_F(UploadCoreTest, ABurstIsStoredOnceItsLastTaskHasRunAndEverySoManyTasksMeanwhile)
{
    struct Case {
        unsigned tasksPerStore;
        int tasks; // queued behind the gate task
        int stores;
    };
    for (const Case& c : {
             Case { 1, 5, 6 }, // every task, the gate's too
             Case { 2, 5, 3 }, // after the 2nd and 4th tasks, and the last
             Case { 64, 5, 1 }, // once, after the last
             Case { 3, 0, 1 }, // a lone task is its burst's last
         }) {
        SCOPED_TRACE(::testing::Message() << "tasksPerStore " << c.tasksPerStore << ", tasks " << c.tasks);
        int stores = 0;
        int fired = 0;
        QxUploadCore core(options(c.tasksPerStore, &stores, &fired));
        core.openQueue();
        UploadCoreGate gate;
        int ran = 0;
        ASSERT_TRUE(core.onQueue([&gate] { gate.wait(); }));
        for (int i = 0; i < c.tasks; ++i)
            ASSERT_TRUE(core.onQueue([&ran] { ++ran; }));
        gate.release();
        core.waitUntilFiled();
        EXPECT_EQ(ran, c.tasks);
        EXPECT_EQ(stores, c.stores);
        core.closeQueue();
    }
}

TEST_F(UploadCoreTest, OneUploadOfAKindAtATimeAndNoneWithoutAQueue)
{
    int stores = 0;
    int fired = 0;
    QxUploadCore core(options(1, &stores, &fired));
    std::atomic<bool> inFlight { false };
    int taken = 0;

    // No queue yet: nothing is taken, and the mark does not stay set.
    core.startUpload(inFlight, [&taken] { ++taken; });
    EXPECT_EQ(taken, 0);
    EXPECT_FALSE(inFlight);

    core.openQueue();
    core.startUpload(inFlight, [&taken] { ++taken; }); // takes, and leaves the mark set as if it sent
    core.waitUntilFiled();
    EXPECT_EQ(taken, 1);
    EXPECT_TRUE(inFlight);
    core.startUpload(inFlight, [&taken] { ++taken; });
    core.waitUntilFiled();
    EXPECT_EQ(taken, 1) << "a second upload while one is under way takes nothing";

    inFlight = false; // the first one is over
    core.startUpload(inFlight, [&taken, &inFlight] {
        ++taken;
        inFlight = false; // nothing to send
    });
    core.waitUntilFiled();
    EXPECT_EQ(taken, 2);
    EXPECT_FALSE(inFlight);
    core.closeQueue();
}

TEST_F(UploadCoreTest, TheTimerFiresOnceAndTheShutdownEndsTimersAndTheBackgroundTask)
{
    int stores = 0;
    int fired = 0;
    auto core = std::make_unique<QxUploadCore>(options(1, &stores, &fired));
    core->startUploadTimer();
    core->startUploadTimer(); // replaces the one set
    runMainUntilIdle();
    ASSERT_TRUE(core->hasUploadTimer());
    advance(179);
    runMainUntilIdle();
    EXPECT_EQ(fired, 0);
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(fired, 1) << "one timer";
    EXPECT_FALSE(core->hasUploadTimer()) << "the owner re-arms it";

    // A new background task ends the one still open; the timer ends the last one.
    core->beginBackgroundTask();
    runMainUntilIdle();
    long first = core->backgroundTask();
    ASSERT_NE(first, 0);
    core->beginBackgroundTask();
    runMainUntilIdle();
    long second = core->backgroundTask();
    auto& application = platform::ui::Application::shared();
    EXPECT_FALSE(application.hasBackgroundTask(first));
    EXPECT_TRUE(application.hasBackgroundTask(second));
    advance(30);
    runMainUntilIdle();
    EXPECT_FALSE(application.hasBackgroundTask(second));
    EXPECT_EQ(core->backgroundTask(), 0);

    // The shutdown ends what is open and nothing reaches the owner afterwards.
    core->startUploadTimer();
    core->beginBackgroundTask();
    runMainUntilIdle();
    long open = core->backgroundTask();
    ASSERT_TRUE(application.hasBackgroundTask(open));
    const auto lifetime = core->lifetime();
    core->shutdown();
    EXPECT_FALSE(lifetime.alive());
    EXPECT_FALSE(application.hasBackgroundTask(open));
    core->startUploadTimer(); // after the shutdown: no timer is set
    runMainUntilIdle();
    advance(200);
    runMainUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(core->hasUploadTimer());
    core.reset();
}

} // namespace

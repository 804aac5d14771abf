/*
 * Runs a QxInfoWatchManager through its classic upload cycle against a local collection server and
 * checks both what arrived there and what is still queued. A test files session, page or voice
 * records, asks for an upload, waits for the asynchronous work to drain, then reads the sandbox
 * store and the manager's queues. The fixture owns one manager at a time, while the sandbox is
 * shared by the whole process and is reset before each test. Results are read only after a wait,
 * because filing, sending and handling the reply do not finish inside the call that starts them.
 */
#include "VQX_IOS/QxInfoWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"

#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using sandbox::CollectionRole;

class ClassicUploadTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        // The host must point at the sandbox before a manager starts, because the configuration
        // request goes out on start.
        MonitoringTest::SetUp();
        resetCollectionSandbox();
        VQXIOSSettings::shared().setAnalyticsHost(collectionBase());
    }
    void TearDown() override
    {
        // The pointer is null if the test never called start(). Otherwise the manager is stopped
        // and the main loop drained while the object still exists, so queued work that refers to
        // it does not run after its destruction.
        if (manager_) {
            manager_->stopPfWatch();
            runMainUntilIdle();
            manager_.reset();
        }
        MonitoringTest::TearDown();
    }

    // A second call replaces the manager, so a reference returned earlier dangles from then on.
    // The settle() at the end lets the configuration reply be applied before the caller reads the
    // batch sizes.
    QxInfoWatchManager& start()
    {
        manager_ = std::make_unique<QxInfoWatchManager>();
        manager_->setVQXServer(1);
        manager_->startPfWatch();
        settle();
        return *manager_;
    }
    // Goes round twice because main-loop work, such as handling a reply, can file more records,
    // and that filing can post to the main loop again. Needs a live manager_.
    void settle()
    {
        manager_->waitUntilFiled();
        runMainUntilIdle();
        manager_->waitUntilFiled();
        runMainUntilIdle();
    }
    // Each number gives its own session ID, for example 3 becomes "3.000000".
    static std::shared_ptr<VQx_IOS_SystemInfo> session(int n)
    {
        auto record = std::make_shared<VQx_IOS_SystemInfo>();
        record->setSessionID(std::to_string(n) + ".000000");
        return record;
    }
    static std::shared_ptr<VQx_IOS_PageInfo> page(const std::string& name)
    {
        auto record = std::make_shared<VQx_IOS_PageInfo>();
        record->setPageName(name);
        return record;
    }
    // Page names of the received page lines, in arrival order.
    static std::vector<std::string> receivedPages()
    {
        std::vector<std::string> names;
        for (const auto& line :
            CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCombinedPath, "info_page")) {
            // The name is the second field: in "time|P4|1|2|3" it lies between the first and
            // second bar. If there is no second bar, the length wraps to a huge count and substr
            // returns the rest of the line.
            auto first = line.find('|');
            auto second = line.find('|', first + 1);
            names.push_back(line.substr(first + 1, second - first - 1));
        }
        return names;
    }
    // Sessions 0..count-1, each with one page "P<n>".
    void fileSessions(int count)
    {
        for (int n = 0; n < count; ++n) {
            // The session goes in first so that the page joins that session's combined record. A
            // count of 25 therefore gives 25 combined records with one page each.
            manager_->addWatchRecord(session(n));
            manager_->addWatchRecord(page("P" + std::to_string(n)));
        }
        manager_->waitUntilFiled();
    }

    // Held by pointer so that a test can destroy the manager and start another on the same stored
    // data, as after a relaunch.
    std::unique_ptr<QxInfoWatchManager> manager_;
};

// With nothing usable in the reply the sizes are 20 and 10. Zero is accepted, while a negative
// number or a number in quotes leaves the default. Replies of 50 and 12 end at 20 and 10, which
// equal the defaults, so these cases do not tell a cap from a rejected value.
TEST_F(ClassicUploadTest, TheConfigurationReplySetsOnlyPresentReadableSizes)
{
    struct Case {
        const char* reply;
        int total;
        int voice;
    };
    const Case cases[] = {
        { R"({"totalSendItems": 50, "voiceSendItems": 3})", 20, 3 },
        { R"({"totalSendItems": 0, "voiceSendItems": 12})", 0, 10 },
        { R"({"voiceSendItems": 7})", 20, 7 },
        { R"({"totalSendItems": -4, "voiceSendItems": "5"})", 20, 10 },
        { "not json at all", 20, 10 },
    };
    for (const auto& c : cases) {
        // Set before start(), which fetches the configuration.
        CollectionRole::setClassicConfig(collectionSandbox().store(), c.reply);
        auto& manager = start();
        EXPECT_EQ(collectionRequests(CollectionRole::kConfigPath), 1u) << c.reply;
        EXPECT_EQ(manager.totalSendItems(), c.total) << c.reply;
        EXPECT_EQ(manager.voiceSendItems(), c.voice) << c.reply;
        manager.stopPfWatch();
        // Without this the next round would count this round's configuration request too, and the
        // check for exactly one would fail.
        collectionSandbox().clearLog();
    }
}

TEST_F(ClassicUploadTest, TheTwentyNewestCombinedRecordsGoOldestFirstAndLeaveOnceDelivered)
{
    auto& manager = start();
    fileSessions(25);
    manager.uploaVQXInformation();
    manager.uploaVQXInformation(); // one request in flight
    settle();
    EXPECT_EQ(collectionRequests(CollectionRole::kCombinedPath), 1u);
    std::vector<std::string> expected;
    // With 25 records and a batch of 20, the five oldest, P0 to P4, are passed over and P5 to P24
    // are sent in ascending order.
    for (int n = 5; n < 25; ++n)
        expected.push_back("P" + std::to_string(n));
    EXPECT_EQ(receivedPages(), expected);
    EXPECT_EQ(
        CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCombinedPath, "sysdata").size(),
        20u);
    auto left = manager.QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(left.size(), 5u);
    // The queue holds the newest record first, so its front is P4, the newest of the five left
    // behind.
    EXPECT_NE((*left.front()->combinationDictionary().list("PageKey"))[0]->description().find("P4"),
        std::string::npos);

    // What is left survives a restart and goes with the next upload.
    manager_->stopPfWatch();
    runMainUntilIdle();
    // From here the reference manager dangles, so the rest of the test goes through manager_.
    manager_.reset();
    collectionSandbox().clearLog();
    start().uploaVQXInformation();
    settle();
    // Only the log was cleared, not the store, so the 20 pages of the first upload and the 5 of
    // the second add up to 25.
    EXPECT_EQ(receivedPages().size(), 25u);
    EXPECT_TRUE(manager_->QXCombinationAllInfoWatchRecordsQueue().empty());
}

TEST_F(ClassicUploadTest, AFailedUploadKeepsItsRecordsForTheNextOne)
{
    auto& manager = start();
    fileSessions(2);
    sandbox::SandboxServer::Fault fault;
    // The connection is cut instead of answered, so the manager sees a transport error and the
    // store receives no line.
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    collectionSandbox().setFault(sandbox::HostRole::Collection, CollectionRole::kCombinedPath, fault);
    manager.uploaVQXInformation();
    settle();
    EXPECT_EQ(manager.QXCombinationAllInfoWatchRecordsQueue().size(), 2u);
    bool failureLogged = false;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    for (const auto& line : logMessages())
        failureLogged = failureLogged || line.rfind("uploaVQXInformation_error:", 0) == 0;
    EXPECT_TRUE(failureLogged);
    EXPECT_TRUE(receivedPages().empty());
    collectionSandbox().clearFaults();
    manager.uploaVQXInformation();
    settle();
    // Each page arrives once and still oldest first, so the failed attempt neither reordered nor
    // duplicated the records.
    EXPECT_EQ(receivedPages(), (std::vector<std::string> { "P0", "P1" }));
    EXPECT_TRUE(manager.QXCombinationAllInfoWatchRecordsQueue().empty());
}

TEST_F(ClassicUploadTest, SystemOnlyEntriesLeaveUnsentAndRecordsFiledDuringTheUploadStay)
{
    auto& manager = start();
    // A session without pages has no section to send. The upload drops the entry from the queue
    // and makes no request.
    manager.addWatchRecord(session(1));
    manager.waitUntilFiled();
    manager.uploaVQXInformation();
    settle();
    EXPECT_EQ(collectionRequests(CollectionRole::kCombinedPath), 0u);
    EXPECT_TRUE(manager.QXCombinationAllInfoWatchRecordsQueue().empty());

    manager.addWatchRecord(session(2));
    manager.addWatchRecord(page("Sent"));
    manager.waitUntilFiled();
    manager.uploaVQXInformation();
    manager.waitUntilFiled(); // the batch is taken and on its way
    // Filed under the same session 2 while its first batch is out. It must not join the record
    // being sent, or it would be removed with that record on delivery.
    manager.addWatchRecord(page("Late"));
    settle();
    EXPECT_EQ(receivedPages(), (std::vector<std::string> { "Sent" }));
    auto left = manager.QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(left.size(), 1u);
    auto pages = left.front()->combinationDictionary().list("PageKey");
    ASSERT_TRUE(pages);
    // A single page shows that "Late" opened a fresh record without "Sent", so the next upload
    // does not send "Sent" twice.
    ASSERT_EQ(pages->size(), 1u);
    EXPECT_NE(pages->front()->description().find("Late"), std::string::npos);
    manager.uploaVQXInformation();
    settle();
    EXPECT_EQ(receivedPages(), (std::vector<std::string> { "Sent", "Late" }));
}

TEST_F(ClassicUploadTest, VoiceBatchesCarryTheirRecordingsWhichAreDeletedAfterDelivery)
{
    auto& manager = start();
    std::string folder = platform::Home::documents();
    std::filesystem::create_directories(folder);
    std::string existing = folder + "/voice1.wav";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the manager reads it.
    std::ofstream(existing) << "RIFF-one";

    manager.addWatchRecord(session(1));
    auto first = std::make_shared<VQx_IOS_VoiceSearchInfo>();
    first->setVoiceTitle("voice1.wav");
    first->setVoiceText("转账");
    first->setVoiceFilePath(existing);
    // No file is created at this path. The record is still sent, but without a file part, hence
    // two records and one file below.
    auto missing = std::make_shared<VQx_IOS_VoiceSearchInfo>();
    missing->setVoiceTitle("voice2.wav");
    missing->setVoiceFilePath(folder + "/voice2.wav");
    manager.addWatchRecord(first);
    manager.addWatchRecord(missing);
    manager.waitUntilFiled();
    manager.uploaVQXInformationOfVoice();
    settle();

    auto request = collectionSandbox().lastRequest(sandbox::HostRole::Collection, CollectionRole::kVoicePath);
    ASSERT_TRUE(request);
    auto qxData = nlohmann::json::parse(request->field("qxData"));
    EXPECT_EQ(qxData.size(), 2u);
    auto files = CollectionRole::files(collectionSandbox().store(), CollectionRole::kVoicePath);
    ASSERT_EQ(files.size(), 1u);
    // The part is named after the recording without its extension, while the file name keeps it.
    EXPECT_EQ(files[0].name, "voice1");
    EXPECT_EQ(files[0].fileName, "voice1.wav");
    EXPECT_EQ(files[0].contentType, "audio/x-wav");
    EXPECT_EQ(files[0].content, "RIFF-one");
    // Delivery removes the recording from disk as well as the record from the queue.
    EXPECT_FALSE(std::filesystem::exists(existing));
    EXPECT_EQ(
        CollectionRole::lines(collectionSandbox().store(), CollectionRole::kVoicePath, "info_voice").size(),
        2u);
    EXPECT_TRUE(manager.QXCombinationAllInfoWatchRecordsQueueVoice().empty());
}

TEST_F(ClassicUploadTest, TheTimerUploadsEveryThreeMinutesAndTheBackgroundUploadsUnderATask)
{
    auto& manager = start();
    manager.UploadTimmerStart();
    // The second start must not leave two timers running.
    manager.UploadTimmerStart();
    EXPECT_TRUE(manager.hasUploadTimer());
    fileSessions(1);
    // Stops one second short of the 180-second period, so the next single second shows that the
    // upload comes at the tick and not before.
    advance(179);
    runMainUntilIdle();
    EXPECT_EQ(collectionRequests(CollectionRole::kCombinedPath), 0u);
    advance(1);
    settle();
    EXPECT_EQ(collectionRequests(CollectionRole::kCombinedPath), 1u) << "one timer, one upload";
    EXPECT_TRUE(manager.hasUploadTimer()) << "re-armed";
    // The tick started a new combined record of the same session.
    ASSERT_EQ(manager.QXCombinationAllInfoWatchRecordsQueue().size(), 1u);

    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(platform::ui::ApplicationDidBecomeActiveNotification);
    // Filed after the tick's upload, so only the upload made on entering the background can
    // deliver it.
    manager.addWatchRecord(page("Before background"));
    manager.waitUntilFiled();
    center.post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle();
    EXPECT_FALSE(manager.hasUploadTimer());
    // Zero stands for no task. The task outlives the finished upload, which is why it can still be
    // checked after settle().
    long task = manager.backgroundUpdateTask();
    EXPECT_NE(task, 0);
    EXPECT_TRUE(platform::ui::Application::shared().hasBackgroundTask(task));
    EXPECT_EQ(receivedPages().back(), "Before background");
    EXPECT_FALSE(
        CollectionRole::lines(collectionSandbox().store(), CollectionRole::kCombinedPath, "info_useinfo")
            .empty());
    // The task ends by itself within these 30 seconds of the test's clock, without a return to the
    // foreground.
    advance(30);
    runMainUntilIdle();
    EXPECT_FALSE(platform::ui::Application::shared().hasBackgroundTask(task));
    EXPECT_TRUE(logged("backgroundUpdateTask ending!!!"));

    // The expiry handler ends a task as well; activation ends one and re-arms the timer.
    center.post(platform::ui::ApplicationDidBecomeActiveNotification);
    center.post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle();
    task = manager.backgroundUpdateTask();
    ASSERT_NE(task, 0);
    // Nothing runs the main loop before the check, so the handler has to end the task during this
    // call.
    platform::ui::Application::shared().expireBackgroundTasks();
    EXPECT_FALSE(platform::ui::Application::shared().hasBackgroundTask(task));
    center.post(platform::ui::ApplicationDidBecomeActiveNotification);
    center.post(platform::ui::ApplicationDidEnterBackgroundNotification);
    settle();
    // The identifier is taken before activation so that the check afterwards asks about the task
    // that was open.
    task = manager.backgroundUpdateTask();
    center.post(platform::ui::ApplicationDidBecomeActiveNotification);
    runMainUntilIdle();
    EXPECT_FALSE(platform::ui::Application::shared().hasBackgroundTask(task));
    EXPECT_TRUE(manager.hasUploadTimer());
}

} // namespace

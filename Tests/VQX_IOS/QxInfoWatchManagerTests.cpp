#include "VQX_IOS/QxInfoWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/VQx_IOS_AppVersion.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class QxInfoWatchManagerTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
    }
    void TearDown() override
    {
        QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
        MonitoringTest::TearDown();
    }

    static std::unique_ptr<QxInfoWatchManager> startedManager()
    {
        auto manager = std::make_unique<QxInfoWatchManager>();
        manager->startPfWatch();
        manager->waitUntilFiled();
        return manager;
    }

    static std::shared_ptr<VQx_IOS_SystemInfo> sessionRecord(const std::string& sessionID)
    {
        auto record = std::make_shared<VQx_IOS_SystemInfo>();
        record->setSessionID(sessionID);
        return record;
    }

    static std::shared_ptr<VQx_IOS_PageInfo> page(const std::string& name)
    {
        auto record = std::make_shared<VQx_IOS_PageInfo>();
        record->setPageName(name);
        return record;
    }

    static std::shared_ptr<VQx_IOS_SystemInfo> systemOf(
        const std::shared_ptr<VQx_IOS_CombinationAllInfoToString>& combined)
    {
        return std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(
            combined->combinationDictionary().record("SystemKey"));
    }

    void setShortVersion(const std::string& version)
    {
        platform::Value info = platform::Value::dictionary({
            { "CFBundleDisplayName", "普路摩钱包" },
            { "CFBundleIdentifier", "com.plumora.wallet" },
            { "CFBundleShortVersionString", version },
        });
        auto bytes = platform::PropertyList::write(info);
        std::ofstream(bundlePath_ + "/Info.plist", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        platform::Bundle::setMainPath(bundlePath_);
    }
};

TEST_F(QxInfoWatchManagerTest, RecordsBeforeTheStartOrBeforeASessionAreDropped)
{
    QxInfoWatchManager manager;
    manager.addWatchRecord(sessionRecord("1"));
    manager.addWatchRecord(page("A"));
    EXPECT_TRUE(manager.QXCombinationAllInfoWatchRecordsQueue().empty());

    manager.startPfWatch();
    manager.addWatchRecord(page("A"));
    manager.waitUntilFiled();
    EXPECT_TRUE(manager.QXCombinationAllInfoWatchRecordsQueue().empty());
}

TEST_F(QxInfoWatchManagerTest, SessionStartPutsACombinedRecordAtTheHeadOfBothQueues)
{
    auto manager = startedManager();
    QxInfoWatchManager::setPageID(9);
    manager->addWatchRecord(sessionRecord("111.000000"));
    manager->waitUntilFiled();
    auto main = manager->QXCombinationAllInfoWatchRecordsQueue();
    auto voice = manager->QXCombinationAllInfoWatchRecordsQueueVoice();
    ASSERT_EQ(main.size(), 1u);
    ASSERT_EQ(voice.size(), 1u);
    EXPECT_NE(main.front(), voice.front());
    EXPECT_EQ(systemOf(main.front())->SessionID(), "111.000000");
    EXPECT_EQ(main.front()->combinationDictionary().keys(), std::vector<std::string> { "SystemKey" });
    EXPECT_EQ(QxInfoWatchManager::getPageID(), 1);
}

TEST_F(QxInfoWatchManagerTest, TheHundredAndFirstPageStartsANewCombinedRecordOfTheSameSession)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("222.000000"));
    for (int i = 0; i < 101; ++i)
        manager->addWatchRecord(page("P" + std::to_string(i)));
    manager->waitUntilFiled();
    auto main = manager->QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[1]->combinationDictionary().list("PageKey")->size(), 100u);
    auto newest = main[0]->combinationDictionary().list("PageKey");
    ASSERT_EQ(newest->size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<VQx_IOS_PageInfo>(newest->front())->pageName(), "P100");
    EXPECT_EQ(systemOf(main[0])->SessionID(), "222.000000");
    EXPECT_EQ(systemOf(main[0])->other3(), "-");
}

TEST_F(QxInfoWatchManagerTest, EachVoiceCombinedRecordCarriesOneRecording)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("333.000000"));
    manager->addWatchRecord(std::make_shared<VQx_IOS_VoiceSearchInfo>());
    manager->addWatchRecord(std::make_shared<VQx_IOS_VoiceSearchInfo>());
    manager->waitUntilFiled();
    auto voice = manager->QXCombinationAllInfoWatchRecordsQueueVoice();
    ASSERT_EQ(voice.size(), 2u);
    EXPECT_EQ(voice[0]->combinationDictionary().list("VoiceKey")->size(), 1u);
    EXPECT_EQ(voice[1]->combinationDictionary().list("VoiceKey")->size(), 1u);
    EXPECT_FALSE(manager->QXCombinationAllInfoWatchRecordsQueue().front()->combinationDictionary().contains(
        "VoiceKey"));
}

TEST_F(QxInfoWatchManagerTest, ListsSurviveARestart)
{
    {
        auto manager = startedManager();
        manager->addWatchRecord(sessionRecord("444.000000"));
        manager->addWatchRecord(page("Kept"));
        manager->waitUntilFiled();
    }
    QxInfoWatchManager restarted;
    auto main = restarted.QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_EQ(systemOf(main.front())->SessionID(), "444.000000");
    auto pages = main.front()->combinationDictionary().list("PageKey");
    ASSERT_TRUE(pages);
    EXPECT_EQ(std::static_pointer_cast<VQx_IOS_PageInfo>(pages->front())->pageName(), "Kept");
    EXPECT_EQ(restarted.QXAppVersionInfoWatchRecordsQueue().size(), 1u);
}

TEST_F(QxInfoWatchManagerTest, VersionChangeCodes)
{
    // The first start ever on this device.
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(true);
    {
        auto manager = startedManager();
        manager->addWatchRecord(sessionRecord("1.000000"));
        manager->waitUntilFiled();
        EXPECT_EQ(manager->QXsystemInfoWatchRecordsQueue().front()->other3(), "N");
        EXPECT_EQ(systemOf(manager->QXCombinationAllInfoWatchRecordsQueue().front())->other3(), "N");
    }
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
    {
        auto manager = startedManager();
        manager->addWatchRecord(sessionRecord("2.000000"));
        manager->waitUntilFiled();
        EXPECT_EQ(manager->QXsystemInfoWatchRecordsQueue().front()->other3(), "-");
    }
    setShortVersion("4.2.0");
    {
        auto manager = startedManager();
        manager->addWatchRecord(sessionRecord("3.000000"));
        manager->waitUntilFiled();
        auto session = manager->QXsystemInfoWatchRecordsQueue().front();
        EXPECT_EQ(session->other3(), "U");
        EXPECT_EQ(session->appVersionBeforeUpdate(), "4.1.2");
        EXPECT_EQ(QXIOSSystemInfo::shareInstance().getBeforVersionOfApp(), "4.2.0");
    }
}

TEST_F(QxInfoWatchManagerTest, UpdateSeenOnAFreshVersionHistoryIsS)
{
    auto manager = startedManager();
    auto version = std::make_shared<VQx_IOS_AppVersion>();
    version->setCurrentVersion("4.0.0");
    manager->addWatchRecord(version);
    manager->addWatchRecord(sessionRecord("5.000000"));
    manager->waitUntilFiled();
    EXPECT_EQ(manager->QXsystemInfoWatchRecordsQueue().front()->other3(), "S");
}

TEST_F(QxInfoWatchManagerTest, ReturnAfterMoreThanThirtySecondsStartsANewSession)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("666.000000"));
    manager->waitUntilFiled();

    manager->didEnterBackgroundCallBack();
    advance(30);
    manager->didBecomeActiveCallBack();
    manager->waitUntilFiled();
    auto main = manager->QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(systemOf(main.front())->SessionID(), "666.000000");

    manager->didEnterBackgroundCallBack();
    advance(30.5);
    manager->didBecomeActiveCallBack();
    manager->waitUntilFiled();
    main = manager->QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_GE(main.size(), 3u);
    std::string renewed = systemOf(main.front())->SessionID();
    EXPECT_NE(renewed, "666.000000");
    EXPECT_EQ(manager->QXsystemInfoWatchRecordsQueue().front()->SessionID(), renewed);
}

TEST_F(QxInfoWatchManagerTest, AppUseEndWithoutStartOnlyLogs)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("777.000000"));
    manager->useInfoEndCollecting();
    manager->waitUntilFiled();
    EXPECT_TRUE(logged("useInfoEndCollecting__Failure!"));
    EXPECT_FALSE(
        manager->QXCombinationAllInfoWatchRecordsQueue().front()->combinationDictionary().contains("UseKey"));
}

TEST_F(QxInfoWatchManagerTest, AppUseStartTimeComesFromTheUptimeWhenTheClockWasSet)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("888.000000"));
    clock().setNow(beijing(2017, 6, 1, 10, 0, 0));
    manager->useInfoStartCollecting();
    advance(100);
    clock().setNow(clock().now() + 25);
    manager->useInfoEndCollecting();
    manager->waitUntilFiled();
    auto uses
        = manager->QXCombinationAllInfoWatchRecordsQueue().front()->combinationDictionary().list("UseKey");
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->front()->description(), "20170601100205000|20170601100025000|20170601100205000");
}

TEST_F(QxInfoWatchManagerTest, RecordsHandedOverFromManyThreadsAreAllFiled)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("999.000000"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&manager, t] {
            for (int i = 0; i < 30; ++i) {
                manager->addWatchRecord(page("T" + std::to_string(t)));
                (void)manager->QXCombinationAllInfoWatchRecordsQueue();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    manager->waitUntilFiled();
    std::size_t filed = 0;
    for (const auto& combined : manager->QXCombinationAllInfoWatchRecordsQueue()) {
        if (auto pages = combined->combinationDictionary().list("PageKey"))
            filed += pages->size();
    }
    EXPECT_EQ(filed, 240u);
}

TEST_F(QxInfoWatchManagerTest, GettersDoNotWaitForABusyWorkQueue)
{
    auto manager = startedManager();
    manager->addWatchRecord(sessionRecord("333.000000"));
    manager->waitUntilFiled();

    BlockedQueue busy(*manager->serialQueue());
    manager->addWatchRecord(page("while busy")); // queued behind the held task
    // Read on this (the main) thread while the queue is held: what was filed before it.
    auto main = manager->QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(main.size(), 1u);
    EXPECT_FALSE(main.front()->combinationDictionary().contains("PageKey"));
    EXPECT_EQ(manager->QXCombinationAllInfoWatchRecordsQueueVoice().size(), 1u);
    EXPECT_EQ(manager->QXsystemInfoWatchRecordsQueue().size(), 1u);
    EXPECT_EQ(manager->QXAppVersionInfoWatchRecordsQueue().size(), 1u);
    EXPECT_EQ(manager->QXLocationInfoWatchRecordsQueue().size(), 1u);
    EXPECT_FALSE(busy.timedOut());

    busy.release();
    manager->waitUntilFiled();
    EXPECT_FALSE(busy.timedOut()) << "a getter waited for the work queue";
    main = manager->QXCombinationAllInfoWatchRecordsQueue();
    ASSERT_TRUE(main.front()->combinationDictionary().list("PageKey"));
    EXPECT_EQ(main.front()->combinationDictionary().list("PageKey")->size(), 1u);
}

TEST_F(QxInfoWatchManagerTest, ServerChoiceSetsTheThreeAddresses)
{
    QxInfoWatchManager manager;
    manager.setVQXServer(1);
    EXPECT_EQ(manager.systemAndPageAndAppUrl(),
        VQXIOSSettings::baseURL(VQXIOSSettings::shared().analyticsHost()) + "/qx/phoneSDK3.gif");
    EXPECT_TRUE(logged("Set Prd Server Successfully"));
    manager.setVQXServer(5);
    EXPECT_EQ(manager.qxConfigUrl(),
        VQXIOSSettings::baseURL(VQXIOSSettings::shared().analyticsTestHost()) + "/qx/phoneSDKConfig.gif");
    EXPECT_EQ(manager.systemAndPageAndAppUrlOfVoice(),
        VQXIOSSettings::baseURL(VQXIOSSettings::shared().analyticsTestHost()) + "/qx/phoneSDK4.gif");
    EXPECT_TRUE(logged("Automatically Set Sit Server Successfully"));
}

TEST(QxInfoWatchManagerTimeTest, BackgroundTestIsStrictlyMoreThanThirtySeconds)
{
    platform::testing::TestEnvironment environment;
    auto now = platform::Date::now();
    EXPECT_FALSE(QxInfoWatchManager::isTimeNeedToUpLoadSystemInfo(std::nullopt));
    EXPECT_FALSE(QxInfoWatchManager::isTimeNeedToUpLoadSystemInfo(now.addingTimeInterval(-30)));
    EXPECT_TRUE(QxInfoWatchManager::isTimeNeedToUpLoadSystemInfo(now.addingTimeInterval(-30.5)));
}

} // namespace

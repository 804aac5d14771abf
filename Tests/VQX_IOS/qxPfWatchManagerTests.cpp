#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxRecordArchiver.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/CrashHook.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"

#include "Platform/Foundation/DataEncoding.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

namespace {

class qxPfWatchManagerTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
        MonitoringTest::TearDown();
    }
    static std::unique_ptr<qxPfWatchManager> startedManager()
    {
        auto manager = std::make_unique<qxPfWatchManager>();
        manager->startPfWatch();
        manager->waitUntilFiled();
        return manager;
    }
};

TEST_F(qxPfWatchManagerTest, PageTrackKeepsTheTenNewestAcrossARestart)
{
    {
        auto manager = startedManager();
        for (int i = 0; i < 11; ++i)
            manager->addWatchRecordStr("t" + std::to_string(i));
        manager->addWatchRecordStr("");
        manager->waitUntilFiled();
    }
    qxPfWatchManager restarted;
    auto track = restarted.dmpageTrackWatchRecordsQueueForCrash();
    ASSERT_EQ(track.size(), 10u);
    EXPECT_EQ(track[0], "");
    EXPECT_EQ(track[1], "t10");
    EXPECT_EQ(track[9], "t2");
}

std::shared_ptr<Qx_Pf_CrashExtraInfo> deviceStateForCrash(
    const std::string& memory, const std::string& orientation)
{
    auto extra = std::make_shared<Qx_Pf_CrashExtraInfo>();
    extra->setFreeMemory(memory);
    extra->setFreeDisk("d" + memory);
    extra->setFreeBattery("50");
    extra->setCharging("0");
    extra->setScreenOrientation(orientation);
    return extra;
}

std::shared_ptr<Qx_Pf_CrashExtraInfo> firstExtra(const qxPfWatchManager& manager)
{
    auto extras = manager.dmcrashExtraWatchRecordsQueue();
    return extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front());
}

TEST_F(qxPfWatchManagerTest, CrashContextUpdatesTheLiveEntriesAndSurvivesARestart)
{
    {
        auto manager = startedManager();
        // Nothing to update yet.
        manager->changeScreenOrientation("UIInterfaceOrientationLandscapeLeft");
        manager->changeChargingState("1");
        manager->waitUntilFiled();
        EXPECT_TRUE(manager->dmcrashExtraWatchRecordsQueue().empty());

        auto handed = deviceStateForCrash("100", "UIInterfaceOrientationPortrait");
        manager->changeCrashExtraInfo(handed);
        manager->changePageName("20261217120000000@Home");
        manager->changeCrashExtraInfo(deviceStateForCrash("200", "UIInterfaceOrientationPortrait"));
        manager->changeScreenOrientation("UIInterfaceOrientationLandscapeRight");
        manager->changeChargingState("1");
        manager->waitUntilFiled();
        handed->setFreeMemory("changed by the sampler later"); // the queue holds its own copy
        ASSERT_EQ(manager->dmcrashExtraWatchRecordsQueue().size(), 1u);
        EXPECT_EQ(firstExtra(*manager)->description(),
            " ||UIInterfaceOrientationLandscapeRight|20261217120000000@Home|200|d200|50|1");

        auto session = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
        session->setAppActiviTime("a1");
        manager->changeAppSessionInfo(session);
        auto later = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
        later->setWatchTime("a2");
        later->setAppActiviTime("a2");
        later->setAppBackgroundTime("b2");
        later->setCpu_sys_avg(12.5f);
        later->setCpu_app_avg(20.0f);
        later->setMem_sys(4096);
        later->setMem_app_avg(1000);
        manager->changeAppSessionInfo(later);
        manager->waitUntilFiled();
        auto sessions = manager->dmappSessionWatchRecordsQueueForCrash();
        ASSERT_EQ(sessions.size(), 1u) << "one live session sample";
        EXPECT_EQ(sessions[0]->description(), "a2|a2|b2|12.5|20.0|4096|1000");
    }
    qxPfWatchManager restarted;
    ASSERT_TRUE(firstExtra(restarted));
    EXPECT_EQ(firstExtra(restarted)->currentPageName(), "20261217120000000@Home");
    ASSERT_EQ(restarted.dmappSessionWatchRecordsQueueForCrash().size(), 1u);
    EXPECT_EQ(
        restarted.dmappSessionWatchRecordsQueueForCrash()[0]->description(), "a2|a2|b2|12.5|20.0|4096|1000");
}

TEST_F(qxPfWatchManagerTest, UsedCrashContextIsRemovedAndDroppedContextLeavesNothing)
{
    auto manager = startedManager();
    for (const char* page : { "p1;", "p2;", "p3;", "p4;" })
        manager->addWatchRecordStr(page);
    auto session = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    session->setAppActiviTime("a1");
    manager->changeAppSessionInfo(session);
    manager->changeCrashExtraInfo(deviceStateForCrash("1", "o"));
    auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
    note->setCustomCrashStr("n");
    manager->addWatchRecord(note);
    manager->waitUntilFiled();

    // The three newest pages and the session were used by a crash report.
    auto track = manager->dmpageTrackWatchRecordsQueueForCrash();
    manager->removeArrayFromPageTrack(
        { track.begin(), track.begin() + 3 }, manager->dmappSessionWatchRecordsQueueForCrash());
    manager->removeCrashExtraInfo();
    manager->removeCrashCustomInfo();
    manager->waitUntilFiled();
    EXPECT_EQ(manager->dmpageTrackWatchRecordsQueueForCrash(), std::vector<std::string> { "p1;" });
    EXPECT_TRUE(manager->dmappSessionWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(manager->dmcrashExtraWatchRecordsQueue().empty());
    EXPECT_TRUE(manager->dmcrashCustomWatchRecordsQueue().empty());

    manager->changeAppSessionInfo(session);
    manager->removeAlLArrayOfPageTrackAndAppSession();
    manager->waitUntilFiled();
    EXPECT_TRUE(manager->dmpageTrackWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(manager->dmappSessionWatchRecordsQueueForCrash().empty());
    manager->stopPfWatch();
    qxPfWatchManager restarted;
    EXPECT_TRUE(restarted.dmpageTrackWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(restarted.dmappSessionWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(restarted.dmcrashExtraWatchRecordsQueue().empty());
    EXPECT_TRUE(restarted.dmcrashCustomWatchRecordsQueue().empty());
}

TEST_F(qxPfWatchManagerTest, ACrashReportIsJoinedWithTheStoredContextWhichIsThenConsumed)
{
    auto manager = startedManager();
    for (const char* page : { "p1;", "p2;", "p3;" })
        manager->addWatchRecordStr(page);
    for (auto [time, text] : { std::pair { "t1", "old" }, std::pair { "t2", "new" } }) {
        auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
        note->setWatchTime(time);
        note->setCustomCrashStr(text);
        manager->addWatchRecord(note);
    }
    auto session = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    session->setAppActiviTime("20261217120000000");
    session->setCpu_app_avg(20.0f);
    session->setMem_sys(4096);
    session->setMem_app_avg(1000);
    manager->changeAppSessionInfo(session);
    manager->changeCrashExtraInfo(deviceStateForCrash("100", "UIInterfaceOrientationPortrait"));
    manager->changePageName("t3@Home");
    manager->waitUntilFiled();
    manager->stopPfWatch();

    // The next run's manager finds the context on disk; what that run stores meanwhile is not used.
    auto next = startedManager();
    next->addWatchRecordStr("p4;");
    auto fresh = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    fresh->setAppActiviTime("20261218090000000");
    next->changeAppSessionInfo(fresh);
    next->waitUntilFiled();
    CrashHook hook(*next);
    auto handed = hook.addCrashHook("Thread 0 crashed");
    next->waitUntilFiled();
    auto crashes = next->dmcrashWatchRecordsQueue();
    ASSERT_EQ(crashes.size(), 1u);
    auto crash = std::dynamic_pointer_cast<Qx_Pf_CrashInfo>(crashes.front());
    ASSERT_EQ(crash, handed);
    EXPECT_EQ(crash->pageTrack(), "p3;p2;p1;") << "newest first, as stored";
    EXPECT_EQ(platform::stringFromData(*platform::DataEncoding::dataFromBase64(crash->userCustomLog())),
        "t2@new\nt1@old\n");
    EXPECT_EQ(platform::stringFromData(*crash->crashData()), "Thread 0 crashed");
    EXPECT_EQ(crash->watchTime().size(), 17u);
    EXPECT_EQ(crash->description().substr(crash->description().find("|20261217120000000|")),
        "|20261217120000000|0.0|20.0|4096|1000|p3;p2;p1;|||UIInterfaceOrientationPortrait|t3@Home|100|d100|"
        "50|0|"
            + crash->userCustomLog());

    // The context it used is gone, on disk too; this run's own entries stay.
    next->stopPfWatch();
    qxPfWatchManager restarted;
    EXPECT_EQ(restarted.dmpageTrackWatchRecordsQueueForCrash(), std::vector<std::string> { "p4;" });
    auto live = restarted.dmappSessionWatchRecordsQueueForCrash();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_Pf_ApplicationSessionInfo>(live.front())->appActiviTime(),
        "20261218090000000");
    EXPECT_TRUE(restarted.dmcrashExtraWatchRecordsQueue().empty());
    EXPECT_TRUE(restarted.dmcrashCustomWatchRecordsQueue().empty());
    EXPECT_EQ(restarted.dmcrashWatchRecordsQueue().size(), 1u);
}

TEST_F(qxPfWatchManagerTest, CrashNotesKeepTheHundredNewest)
{
    auto manager = startedManager();
    for (int i = 0; i < 101; ++i) {
        auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
        note->setCustomCrashStr("n" + std::to_string(i));
        manager->addWatchRecord(note);
    }
    manager->waitUntilFiled();
    auto notes = manager->dmcrashCustomWatchRecordsQueue();
    ASSERT_EQ(notes.size(), 100u);
    EXPECT_EQ(notes.front()->customCrashStr(), "n100");
    EXPECT_EQ(notes.back()->customCrashStr(), "n1");
}

TEST_F(qxPfWatchManagerTest, PageTrackAndCrashNotesAreOnDiskOnceFiled)
{
    auto manager = startedManager();
    // The start filed the version and location records; they wait for the next write of the defaults.
    EXPECT_FALSE(preferencesOnDisk().contains(qxPfWatchManager::kVersionKey));

    manager->addWatchRecordStr("20160101120000000@HomePage");
    manager->waitUntilFiled();
    platform::Value disk = preferencesOnDisk();
    ASSERT_TRUE(disk.isDictionary());
    EXPECT_EQ(
        disk[qxPfWatchManager::kPageTrackKey], platform::Value::array({ "20160101120000000@HomePage" }));

    auto note = std::make_shared<Qx_Pf_CrashCustomInfo>();
    note->setCustomCrashStr("pay page opened");
    manager->addWatchRecord(note);
    manager->waitUntilFiled();
    disk = preferencesOnDisk();
    ASSERT_TRUE(disk[qxPfWatchManager::kCrashCustomKey].isData());
    auto notes = QxRecordArchiver::listWithData(disk[qxPfWatchManager::kCrashCustomKey].data());
    ASSERT_TRUE(notes);
    ASSERT_EQ(notes->size(), 1u);
    auto stored = std::dynamic_pointer_cast<Qx_Pf_CrashCustomInfo>(notes->front());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->customCrashStr(), "pay page opened");
}

TEST_F(qxPfWatchManagerTest, GettersDoNotWaitForABusySerialQueue)
{
    auto manager = startedManager();
    manager->addWatchRecordStr("before");
    manager->waitUntilFiled();

    BlockedQueue busy(*manager->serialQueue());
    manager->addWatchRecordStr("while busy"); // queued behind the held task
    // Read on this (the main) thread while the queue is held.
    EXPECT_EQ(manager->dmpageTrackWatchRecordsQueueForCrash(), std::vector<std::string> { "before" });
    EXPECT_TRUE(manager->dmcrashCustomWatchRecordsQueue().empty());
    EXPECT_TRUE(manager->dmVQXCombinationAllInfoWatchRecordsQueue().empty());
    EXPECT_EQ(manager->dmVQXAppVersionInfoWatchRecordsQueue().size(), 1u);
    EXPECT_EQ(manager->currentPageName(), "");
    EXPECT_FALSE(busy.timedOut());

    busy.release();
    manager->waitUntilFiled();
    EXPECT_FALSE(busy.timedOut()) << "a getter waited for the serial queue";
    EXPECT_EQ(manager->dmpageTrackWatchRecordsQueueForCrash(),
        (std::vector<std::string> { "while busy", "before" }));
}

TEST_F(qxPfWatchManagerTest, NothingIsFiledBeforeTheStart)
{
    qxPfWatchManager manager;
    manager.addWatchRecordStr("early");
    manager.addWatchRecord(std::make_shared<Qx_Pf_CrashCustomInfo>());
    EXPECT_TRUE(manager.dmpageTrackWatchRecordsQueueForCrash().empty());
    EXPECT_TRUE(manager.dmcrashCustomWatchRecordsQueue().empty());
}

TEST_F(qxPfWatchManagerTest, MsaPageBeforeTheFirstSystemRecordIsDropped)
{
    auto manager = startedManager();
    manager->addWatchRecord(std::make_shared<Qx_IOS_PageInfo>());
    auto system = std::make_shared<Qx_IOS_SystemInfo>();
    system->setSessionID("10.000000");
    manager->addWatchRecord(system);
    manager->addWatchRecord(std::make_shared<Qx_IOS_PageInfo>());
    manager->waitUntilFiled();
    auto queue = manager->dmVQXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front()->combinationDictionary().list("PageKey")->size(), 1u);
    EXPECT_EQ(qxPfWatchManager::getPageID(), 1);
}

TEST_F(qxPfWatchManagerTest, VersionCodeIsAppendedToTheVersionBeforeUpdate)
{
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(true);
    {
        auto manager = startedManager();
        manager->addWatchRecord(std::make_shared<Qx_IOS_SystemInfo>());
        manager->waitUntilFiled();
        EXPECT_EQ(manager->dmSystemInfoWatchRecordsQueue().front()->appVersionBeforeUpdate(), "-&N");
    }
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
    auto manager = startedManager();
    manager->addWatchRecord(std::make_shared<Qx_IOS_SystemInfo>());
    manager->waitUntilFiled();
    EXPECT_EQ(manager->dmSystemInfoWatchRecordsQueue().front()->appVersionBeforeUpdate(), "-&-");
}

TEST_F(qxPfWatchManagerTest, AnUpdateNamesTheVersionItCameFrom)
{
    auto filedCode = [](const std::string& appVersion) {
        auto manager = startedManager();
        auto system = std::make_shared<Qx_IOS_SystemInfo>();
        system->setAppVersion(appVersion);
        manager->addWatchRecord(system);
        manager->waitUntilFiled();
        return manager->dmSystemInfoWatchRecordsQueue().front()->appVersionBeforeUpdate();
    };
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(true);
    EXPECT_EQ(filedCode("4.1.2"), "-&N") << "a fresh install of the bundle's version";
    QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
    EXPECT_EQ(filedCode("4.2.0"), "4.1.2&U") << "the update from 4.1.2";
    EXPECT_EQ(filedCode("4.2.0"), "4.1.2&-") << "the next start of the updated app";
}

TEST_F(qxPfWatchManagerTest, ServerChoiceSetsAllNineEndpoints)
{
    qxPfWatchManager manager;
    manager.setVQXServer(5);
    const std::string host = VQXIOSSettings::shared().performancePreHost();
    auto pre = [&host](const char* path) { return VQXIOSSettings::baseURL(host) + path; };
    auto endpoints = manager.endpoints();
    EXPECT_EQ(endpoints.perfUrl, pre("/perfSDK.gif"));
    EXPECT_EQ(endpoints.crashUrl, pre("/crashSDK.gif"));
    EXPECT_EQ(endpoints.customUrl, pre("/customSDK.gif"));
    EXPECT_EQ(endpoints.samplingConfigUrl, pre("/httpSampling.gif"));
    EXPECT_EQ(endpoints.qxCombinationDataUrl, pre("/msaSDK.gif"));
    EXPECT_EQ(endpoints.RegistInfoUrl, pre("/baseInfoSDK.gif"));
    EXPECT_EQ(endpoints.dnsHijackUrl, pre("/dnsHijacking.gif"));
    EXPECT_EQ(endpoints.webViewUrl, pre("/webviewSDK.gif"));
    EXPECT_EQ(endpoints.JSErrorUrl, pre("/jsErrorSDK.gif"));
    EXPECT_TRUE(logged("Automatically Set Sit Server Successfully"));

    VQXIOSSettings::shared().setPerformanceHost("127.0.0.1:8080");
    manager.setVQXServer(1);
    EXPECT_EQ(manager.endpoints().perfUrl, "https://127.0.0.1:8080/perfSDK.gif");
    // A host given with its scheme keeps it.
    VQXIOSSettings::shared().setPerformanceHost("http://127.0.0.1:8080");
    manager.setVQXServer(1);
    EXPECT_EQ(manager.endpoints().perfUrl, "http://127.0.0.1:8080/perfSDK.gif");
}

} // namespace

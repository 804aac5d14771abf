/*
 * Drives qxPfWatchManager against a sandbox collection host and checks which combined records it
 * queues and what it posts on the base-info and MSA paths. A test starts a manager, files a system
 * record and then page records through addWatchRecord, and reads back the queue, the request
 * counts and the stored lines. The system record has to come first, because pages and app use are
 * filed into the combined record it opens. Filing runs on the manager's serial queue and replies
 * pass through the main loop, so a test settles both before it checks. Hosts and appkey are
 * process-wide, so SetUp sets them again before a manager starts.
 */
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Net/URL.h"

#include "Sandbox/SandboxServer.h"

#include "CollectionSandbox.h"
#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sandbox::CollectionRole;
using sandbox::HostRole;

class MsaStreamTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        MonitoringTest::SetUp();
        resetCollectionSandbox();
        VQXIOSSettings::shared().setPerformanceHost(collectionBase());
        VQXIOSSettings::shared().setIpLookupHost(collectionBase());
        // The reply has to be in the store before started() runs, since startPfWatch asks the host
        // for it.
        CollectionRole::setSamplingConfig(collectionSandbox().store(), "", R"({"sampling":1})");
        QXIOSSystemInfo::shareInstance().setIsAppIDEmpty(false);
        QXIOSSystemInfo::shareInstance().setAppkey("普路摩钱包");
        // The shared manager may still run from another test in this process, and its posts would
        // be counted with those of the test's own manager.
        qxPfWatchManager::shareInstance().stopPfWatch();
    }
    // The managers stop first, then the main loop drains while they still exist, and only then are
    // they destroyed. Clearing them earlier could leave a queued block with a dead manager.
    void TearDown() override
    {
        for (auto& manager : managers_)
            manager->stopPfWatch();
        runMainUntilIdle();
        managers_.clear();
        QXIOSSystemInfo::shareInstance().setAppkey("");
        MonitoringTest::TearDown();
    }
    // Creates and starts a manager that the fixture owns, and returns once the sampling reply has
    // been handled. The reference stays good when more managers are added, because the vector
    // moves its unique_ptrs and not the managers behind them.
    qxPfWatchManager& started()
    {
        managers_.push_back(std::make_unique<qxPfWatchManager>());
        auto& manager = *managers_.back();
        manager.setVQXServer(1);
        manager.startPfWatch();
        settle(manager);
        return manager;
    }
    // Filing can post work to the main loop, and that work can file again, so one pass is too few.
    // Three rounds carry a chain such as upload, reply and removal of the batch to its end.
    void settle(qxPfWatchManager& manager)
    {
        for (int round = 0; round < 3; ++round) {
            manager.waitUntilFiled();
            runMainUntilIdle();
        }
    }
    // Files the system record that opens the combined record. An empty channel is the case in
    // which the register line carries AppStore.
    static void startStream(qxPfWatchManager& manager, const std::string& channel = "")
    {
        auto system = std::make_shared<Qx_IOS_SystemInfo>();
        system->setSessionID("1781000000000.000000");
        system->setChannelName(channel);
        manager.addWatchRecord(system);
    }
    static void page(qxPfWatchManager& manager, const std::string& name)
    {
        auto record = std::make_shared<Qx_IOS_PageInfo>();
        record->setPageName(name);
        manager.addWatchRecord(record);
    }
    // Counts requests that reached the sandbox, including those whose connection a fault then
    // drops.
    static std::size_t posts(const char* path) { return collectionRequests(path); }

    std::vector<std::unique_ptr<qxPfWatchManager>> managers_;
};

TEST_F(MsaStreamTest, WithoutTheStreamsStartNothingIsFiledOrPosted)
{
    auto& manager = started();
    page(manager, "HomePage");
    manager.useInfoStartCollecting();
    advance(5);
    manager.useInfoEndCollecting();
    // The end of the app use and this tick would both upload if something were queued. With no
    // system record the page and the five seconds of use had no combined record to go into, so
    // both counts stay at zero.
    manager.QxonUploadTimer();
    settle(manager);
    EXPECT_TRUE(manager.dmVQXCombinationAllInfoWatchRecordsQueue().empty());
    EXPECT_EQ(posts(CollectionRole::kBaseInfoPath), 0u);
    EXPECT_EQ(posts(CollectionRole::kMsaPath), 0u);
}

TEST_F(MsaStreamTest, OneRegisterPerRunAndOnePerNewSession)
{
    auto& manager = started();
    startStream(manager, "");
    settle(manager);
    ASSERT_EQ(posts(CollectionRole::kBaseInfoPath), 1u);
    auto lines = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kBaseInfoPath, "sysdata");
    ASSERT_EQ(lines.size(), 1u) << "the sign held";
    auto fields = recordFields(lines.front());
    // Nineteen fields need 18 bars, so an empty field still keeps its place. The index checks
    // below depend on that.
    ASSERT_EQ(fields.size(), 19u) << lines.front();
    EXPECT_EQ(std::count(lines.front().begin(), lines.front().end(), '|'), 18);
    EXPECT_EQ(fields[0], QXIOSSystemInfo::shareInstance().appkey());
    EXPECT_EQ(fields[6], "AppStore");
    EXPECT_EQ(fields[8], "1781000000000.000000");

    startStream(manager, "other");
    settle(manager);
    EXPECT_EQ(posts(CollectionRole::kBaseInfoPath), 1u) << "once per run";

    // 30 s in the background: the same session; 31 s: a new one, registered.
    struct Case {
        double away;
        std::size_t registers;
    };
    // Both cases run on the same manager, so the count adds up: it is still 1 after 30 s away, and
    // the 31 s case brings it to 2.
    for (const auto& c : { Case { 30, 1 }, Case { 31, 2 } }) {
        std::string before = manager.dmSystemInfoWatchRecordsQueue().front()->SessionID();
        manager.didEnterBackgroundCallBack();
        // Settling before the clock moves lets the manager note the time of leaving first, so that
        // the whole of c.away counts as time in the background.
        settle(manager);
        advance(c.away);
        manager.didBecomeActiveCallBack();
        settle(manager);
        EXPECT_EQ(posts(CollectionRole::kBaseInfoPath), c.registers) << c.away;
        std::string after = manager.dmSystemInfoWatchRecordsQueue().front()->SessionID();
        // The session ID is held twice, in the system queue and under SystemKey in the newest
        // combined record. Both must change together, or pages would be sent under a session other
        // than the registered one.
        auto current = std::dynamic_pointer_cast<Qx_IOS_SystemInfo>(
            manager.dmVQXCombinationAllInfoWatchRecordsQueue().front()->combinationDictionary().record(
                "SystemKey"));
        ASSERT_TRUE(current);
        EXPECT_EQ(current->SessionID(), after);
        EXPECT_EQ(after != before, c.registers == 2) << c.away;
    }
}

TEST_F(MsaStreamTest, TheBackgroundSendsTheTenNewestOldestFirstAndSkipsSystemOnlyRecords)
{
    auto& manager = started();
    startStream(manager);
    settle(manager);
    // 12 combined records: system-only ones between those with pages.
    for (int index = 0; index < 11; ++index) {
        // Opens a further combined record. With the one from startStream, eleven turns make the
        // twelve expected below; indices 0, 3, 6 and 9 get no page.
        manager.ResetSessionIDAndSetSystemInfoToCombinationQueueForTimeOut();
        if (index % 3 != 0)
            page(manager, "P" + std::to_string(index));
        settle(manager);
    }
    auto queue = manager.dmVQXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 12u);
    manager.useInfoStartCollecting();
    advance(3);
    manager.useInfoEndCollecting(); // files the app use into the newest, then uploads
    settle(manager);
    ASSERT_EQ(posts(CollectionRole::kMsaPath), 1u);
    auto request = collectionSandbox().lastRequest(HostRole::Collection, CollectionRole::kMsaPath);
    ASSERT_TRUE(request);
    ASSERT_TRUE(request->json.isArray());
    // Of the ten newest (indices 10..1 and the app use on 10), those with pages or the use: 10, 8, 7,
    // 5, 4, 2, 1 → seven bodies, oldest first.
    auto pages = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kMsaPath, "info_page");
    ASSERT_EQ(request->json.size(), 7u) << request->body.size();
    std::vector<std::string> order;
    for (const auto& line : pages) {
        // The bars around the name keep P1 from matching P10. P10 is sent too, on the newest
        // record, but is not in this list.
        for (const char* name : { "P1", "P2", "P4", "P5", "P7", "P8" }) {
            if (line.find(std::string("|") + name + "|") != std::string::npos)
                order.push_back(name);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string> { "P1", "P2", "P4", "P5", "P7", "P8" }));
    // The raw body still holds the bar as %7C, while the lines read above come back already
    // decoded.
    std::string raw = request->json.arrayItems().front()["sysdata"].string();
    EXPECT_NE(raw.find("%7C"), std::string::npos) << "percent-encoded";
    auto left = manager.dmVQXCombinationAllInfoWatchRecordsQueue();
    // Records 9, 6 and 3 had no body to send but were part of the batch, so they leave with the
    // other seven: 12 - 10 = 2.
    EXPECT_EQ(left.size(), 2u) << "all ten of the batch leave";
}

TEST_F(MsaStreamTest, TheTimedUploadStartsANewCombinedRecordBeforeSending)
{
    auto& manager = started();
    startStream(manager);
    page(manager, "Before");
    settle(manager);
    collectionSandbox().clearLog();
    // A page filed right after the timed upload began goes to the record it started, not the sent one.
    manager.uploaVQXInformationOfDriftmarkTimeout();
    // There is no settle between the two calls, so this shows the order on the manager's queue:
    // the new combined record is in place before this page is filed, and the batch holds only the
    // page Before.
    page(manager, "After");
    settle(manager);
    ASSERT_EQ(posts(CollectionRole::kMsaPath), 1u);
    auto queue = manager.dmVQXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 1u) << "the sent record left; the new one holds the later page";
    auto later = queue.front()->combinationDictionary().list("PageKey");
    ASSERT_TRUE(later);
    ASSERT_EQ(later->size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_IOS_PageInfo>(later->front())->pageName(), "After");
}

// The fault stays set until clearFaults, so the first upload fails and the record remains. The
// second call sends that same record without it being filed again.
TEST_F(MsaStreamTest, AFailedUploadKeepsItsBatch)
{
    auto& manager = started();
    startStream(manager);
    page(manager, "Kept");
    settle(manager);
    sandbox::SandboxServer::Fault drop;
    drop.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    collectionSandbox().setFault(HostRole::Collection, CollectionRole::kMsaPath, drop);
    manager.uploadVQXInformationOfDriftmark();
    settle(manager);
    EXPECT_EQ(manager.dmVQXCombinationAllInfoWatchRecordsQueue().size(), 1u);
    collectionSandbox().clearFaults();
    manager.uploadVQXInformationOfDriftmark();
    settle(manager);
    EXPECT_TRUE(manager.dmVQXCombinationAllInfoWatchRecordsQueue().empty());
}

TEST_F(MsaStreamTest, OneUploadInFlightRemovesOnlyWhatItSent)
{
    auto& manager = started();
    startStream(manager);
    page(manager, "Sent");
    settle(manager);
    collectionSandbox().clearLog();
    // The reply takes a while: a second upload meanwhile sends nothing, and a page filed meanwhile
    // into the same combined record stays for the next one.
    collectionSandbox().setFault(
        HostRole::Collection, CollectionRole::kMsaPath, { sandbox::SandboxServer::Fault::Kind::Delay, 0.3 });
    manager.uploadVQXInformationOfDriftmark();
    // Waits until the batch has been taken but does not run the main loop, so the reply is still
    // open when the next page is filed.
    manager.waitUntilFiled();
    page(manager, "Later");
    manager.uploadVQXInformationOfDriftmark();
    settle(manager);
    collectionSandbox().clearFaults();
    ASSERT_EQ(posts(CollectionRole::kMsaPath), 1u) << "one request in flight";
    auto queue = manager.dmVQXCombinationAllInfoWatchRecordsQueue();
    ASSERT_EQ(queue.size(), 1u) << "the record keeps what came after the batch";
    auto kept = queue.front()->combinationDictionary().list("PageKey");
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<Qx_IOS_PageInfo>(kept->front())->pageName(), "Later");

    // The first reply has ended the upload in flight, so this call may send again, and it finds
    // only the page Later.
    manager.uploadVQXInformationOfDriftmark();
    settle(manager);
    ASSERT_EQ(posts(CollectionRole::kMsaPath), 2u);
    auto pages = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kMsaPath, "info_page");
    std::size_t sentCount = 0, laterCount = 0;
    for (const auto& line : pages) {
        // The comparison adds 1 for a line that holds the page. The store has the lines of both
        // posts, so a Sent page left in the queue after its delivery would be counted twice here.
        sentCount += line.find("|Sent|") != std::string::npos;
        laterCount += line.find("|Later|") != std::string::npos;
    }
    EXPECT_EQ(sentCount, 1u) << "each page goes once";
    EXPECT_EQ(laterCount, 1u);
    EXPECT_TRUE(manager.dmVQXCombinationAllInfoWatchRecordsQueue().empty());
}

// When the reply names a municipality, its name is used for both values: 上海 with 浦东 gives 上海
// twice, and 重庆 without a province fills the province too. 广东 and 深圳 pass as they are.
TEST_F(MsaStreamTest, TheIpLookUpNormalisesTheMunicipalities)
{
    auto& manager = started();
    struct Case {
        const char* province;
        const char* city;
        const char* wantProvince;
        const char* wantCity;
    };
    for (const auto& c : { Case { "上海", "浦东", "上海", "上海" }, Case { "广东", "深圳", "广东", "深圳" },
             Case { "", "重庆", "重庆", "重庆" }, Case { "", "", "", "" } }) {
        CollectionRole::setIpLookup(collectionSandbox().store(), c.province, c.city);
        // The old value shows that an empty reply overwrites as well: in the last case the x has
        // to go, and so does the city 重庆 left by the case before it.
        QXIOSSystemInfo::shareInstance().setProvince("x");
        manager.getLocationOfProvinceAndCity();
        settle(manager);
        EXPECT_EQ(QXIOSSystemInfo::shareInstance().province(), c.wantProvince) << c.city;
        EXPECT_EQ(QXIOSSystemInfo::shareInstance().city(), c.wantCity) << c.city;
    }
    auto request = collectionSandbox().lastRequest(HostRole::Collection, CollectionRole::kIpLookupPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryFields["format"], platform::Value("json"));
}

} // namespace

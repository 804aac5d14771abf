/*
 * Calls the static collection facade and reads back what the two shared watch managers queued, the
 * classic stream in one and the MSA stream in the other. The fixture switches both streams on,
 * opens a session in each and sets the clock to 2017-06-01 14:07:09.042, so expected stamps can be
 * written as literals. A test calls the facade, lets waitForManagers() finish the filing, and then
 * looks at the front combined record of a queue. Switches, page counters and the system
 * information live in shared objects, so a test sets the values it depends on and TearDown puts
 * the switches back.
 */
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Facade = VQXIOSKVDataCollection;

// Seventeen digits are a year of four, five pairs from month to second, and three for the
// milliseconds, as in 20170601140709042. regex_match has to cover the whole text, so a longer one
// fails too; whether the digits form a real date is not checked.
bool isTimeStamp(const std::string& text)
{
    return std::regex_match(text, std::regex("[0-9]{17}"));
}

class VQXIOSKVDataCollectionTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        // The clock is set after the base set-up and before the sessions open, because the session
        // records carry its time.
        MonitoringTest::SetUp();
        clock().setNow(beijing(2017, 6, 1, 14, 7, 9, 42));
        Facade::setLogOpenOrClose(true);
        Facade::SetSwitchOfModule(1);
        Facade::setVQXServer(1);
        Facade::sharedInstance();
        // Each test opens a session in both streams, so its records go into fresh combined records.
        Facade::startWithAppkey("普路摩钱包", "", "");
        Facade::DmstartSystemInfoCollection("普路摩钱包", "AppStore");
        // Waiting comes before the clear: a message from the session starts that arrived later
        // would break the tests that expect an empty log.
        waitForManagers();
        log_->clear();
    }

    // Pending filing and main-thread work are finished while the fixture still stands. The
    // switches are then put back, since some tests leave a stream or the log off, and the base
    // goes last.
    void TearDown() override
    {
        waitForManagers();
        // The answers to what the managers asked at their start are delivered here, not after the test.
        runMainUntilIdle();
        Facade::SetSwitchOfModule(1);
        Facade::setLogOpenOrClose(true);
        MonitoringTest::TearDown();
    }

    // One facade call can feed both managers, so both are waited for before either queue is read.
    static void waitForManagers()
    {
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        qxPfWatchManager::shareInstance().waitUntilFiled();
    }

    // Reads only the front combined record, which is the one of the latest session start. An empty
    // list comes back both when no record exists and when the record has nothing under the key, so
    // a caller cannot tell the two apart.
    static Qx_Pf_Info::List classicList(const std::string& key)
    {
        auto queue = QxInfoWatchManager::shareInstance().QXCombinationAllInfoWatchRecordsQueue();
        if (queue.empty())
            return {};
        auto list = queue.front()->combinationDictionary().list(key);
        return list ? *list : Qx_Pf_Info::List {};
    }

    // Counterpart of classicList() for the other manager. The streams do not share their keys'
    // spelling: custom events are under "customKey" in the classic one and "CustomKey" here, and a
    // wrong case would read as an empty list.
    static Qx_Pf_Info::List msaList(const std::string& key)
    {
        auto queue = qxPfWatchManager::shareInstance().dmVQXCombinationAllInfoWatchRecordsQueue();
        if (queue.empty())
            return {};
        auto list = queue.front()->combinationDictionary().list(key);
        return list ? *list : Qx_Pf_Info::List {};
    }

    // Page entries as text, the latest at the front, such as "2017-06-01 14:07:09@A;".
    static std::vector<std::string> pageTrack()
    {
        return qxPfWatchManager::shareInstance().dmpageTrackWatchRecordsQueueForCrash();
    }
};

// The stored flag is inverted: closing the log writes "YES" and opening it removes the entry. The
// same empty page name is sent in both states, so the missing message in the first half is due to
// the switch and not to the call.
TEST_F(VQXIOSKVDataCollectionTest, LogSwitchStoresYesAndSilencesTheComponent)
{
    Facade::setLogOpenOrClose(false);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("qxioevi"), "YES");
    Facade::PagesInCollection("");
    Facade::setVQXServer(0);
    EXPECT_TRUE(logMessages().empty());

    Facade::setLogOpenOrClose(true);
    EXPECT_TRUE(platform::UserDefaults::standard().objectForKey("qxioevi").isNull());
    Facade::PagesInCollection("");
    EXPECT_TRUE(logged("Haven't this page."));
}

// Entering a page updates the page track and the current page name; the record is filed at the
// exit, with both times in it.
TEST_F(VQXIOSKVDataCollectionTest, PageVisitFilesARecordInBothStreamsWithTheCounters)
{
    Facade::PagesInCollection("A");
    waitForManagers();
    EXPECT_EQ(pageTrack().front(), "2017-06-01 14:07:09@A;");
    EXPECT_EQ(qxPfWatchManager::shareInstance().currentPageName(), "2017-06-01 14:07:09@A");

    advance(5);
    // Read before the exit, because the exit stamps the record with the current counter and then
    // raises it by one.
    std::int32_t classicCounter = QxInfoWatchManager::getPageID();
    std::int32_t msaCounter = qxPfWatchManager::getPageID();
    Facade::PagesOutCollection("A");
    waitForManagers();

    auto pages = classicList("PageKey");
    ASSERT_EQ(pages.size(), 1u);
    auto page = std::dynamic_pointer_cast<VQx_IOS_PageInfo>(pages.front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageName(), "A");
    EXPECT_EQ(page->pageInTime(), "20170601140709042");
    // Entry at 14:07:09.042 plus the five seconds advanced gives 14:07:14.042.
    EXPECT_EQ(page->pageOutTime(), "20170601140714042");
    EXPECT_TRUE(isTimeStamp(page->watchTime()));
    EXPECT_EQ(page->pageID(), std::to_string(classicCounter));
    EXPECT_EQ(QxInfoWatchManager::getPageID(), classicCounter + 1);

    auto msaPages = msaList("PageKey");
    ASSERT_EQ(msaPages.size(), 1u);
    auto msaPage = std::dynamic_pointer_cast<Qx_IOS_PageInfo>(msaPages.front());
    ASSERT_TRUE(msaPage);
    EXPECT_EQ(msaPage->pageInTime(), "20170601140709042");
    // In the MSA stream the record's own time is the exit time, whereas for the classic record
    // above only the stamp's shape is checked.
    EXPECT_EQ(msaPage->pageOutTime(), msaPage->watchTime());
    EXPECT_EQ(msaPage->pageID(), std::to_string(msaCounter));
    EXPECT_EQ(qxPfWatchManager::getPageID(), msaCounter + 1);
}

// An unmatched exit is ignored silently: no record, no counter step and no log line. An empty
// name, by contrast, is logged.
TEST_F(VQXIOSKVDataCollectionTest, ExitWithoutEntryFilesNothing)
{
    std::int32_t classicCounter = QxInfoWatchManager::getPageID();
    std::int32_t msaCounter = qxPfWatchManager::getPageID();
    Facade::PagesOutCollection("NeverEntered");
    waitForManagers();
    EXPECT_TRUE(classicList("PageKey").empty());
    EXPECT_TRUE(msaList("PageKey").empty());
    EXPECT_EQ(QxInfoWatchManager::getPageID(), classicCounter);
    EXPECT_EQ(qxPfWatchManager::getPageID(), msaCounter);
    EXPECT_TRUE(logMessages().empty());
}

// The track is compared with what it held before the calls, so the test does not need it to start
// empty.
TEST_F(VQXIOSKVDataCollectionTest, MissingNameFilesNothingAndSendsNoPageTrack)
{
    auto trackBefore = pageTrack();
    Facade::PagesInCollection("");
    Facade::PagesOutCollection("");
    waitForManagers();
    EXPECT_EQ(pageTrack(), trackBefore);
    EXPECT_TRUE(classicList("PageKey").empty());
    EXPECT_TRUE(msaList("PageKey").empty());
    EXPECT_TRUE(logged("Haven't this page."));
    EXPECT_TRUE(logged("Haven't enter this page before."));
}

// A visit is held per page name, and the second entry at 14:07:11 overwrites the one from
// 14:07:09. The first exit uses the visit up, so the second exit finds none and each stream ends
// with one record.
TEST_F(VQXIOSKVDataCollectionTest, SecondEntryReplacesTheOpenVisit)
{
    Facade::PagesInCollection("B");
    advance(2);
    Facade::PagesInCollection("B");
    Facade::PagesOutCollection("B");
    Facade::PagesOutCollection("B");
    waitForManagers();
    auto pages = classicList("PageKey");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<VQx_IOS_PageInfo>(pages.front())->pageInTime(), "20170601140711042");
    EXPECT_EQ(msaList("PageKey").size(), 1u);
}

// The page track does not depend on the module switch, so an entry still reaches it while both
// streams file nothing.
TEST_F(VQXIOSKVDataCollectionTest, BothStreamsOffStillSendThePageTrackOnly)
{
    Facade::SetSwitchOfModule(0);
    Facade::PagesInCollection("C");
    Facade::PagesOutCollection("C");
    waitForManagers();
    EXPECT_EQ(pageTrack().front(), "2017-06-01 14:07:09@C;");
    EXPECT_TRUE(classicList("PageKey").empty());
    EXPECT_TRUE(msaList("PageKey").empty());
}

// The wall clock moves 70 seconds during the visit, 10 by advancing and 60 by the change, while
// the uptime moves 10. The MSA record takes its entry time as exit minus uptime, 14:08:19 less 10
// seconds; the classic record keeps the entry stamp it took.
TEST_F(VQXIOSKVDataCollectionTest, WallClockChangeDuringAVisitIsCorrectedFromTheUptime)
{
    Facade::PagesInCollection("D");
    advance(10);
    clock().setNow(clock().now() + 60); // the user sets the clock a minute ahead
    Facade::PagesOutCollection("D");
    waitForManagers();
    auto msaPage = std::static_pointer_cast<Qx_IOS_PageInfo>(msaList("PageKey").front());
    EXPECT_EQ(msaPage->pageInTime(), "20170601140809042"); // ten seconds before the exit at 14:08:19
    auto classicPage = std::static_pointer_cast<VQx_IOS_PageInfo>(classicList("PageKey").front());
    EXPECT_EQ(classicPage->pageInTime(), "20170601140709042");
}

// Limit of that correction: the wall clock shows 30 seconds against 10 of uptime, a gap of exactly
// 20, and the entry time stays as stamped. The gap has to be larger before the time is recomputed.
TEST_F(VQXIOSKVDataCollectionTest, WallClockDifferenceOfExactlyTwentySecondsIsKept)
{
    Facade::PagesInCollection("E");
    advance(10);
    clock().setNow(clock().now() + 20);
    Facade::PagesOutCollection("E");
    waitForManagers();
    auto msaPage = std::static_pointer_cast<Qx_IOS_PageInfo>(msaList("PageKey").front());
    EXPECT_EQ(msaPage->pageInTime(), "20170601140709042");
}

TEST_F(VQXIOSKVDataCollectionTest, CustomEventGivesTheJoinedTextAndTheMsaRecord)
{
    // The page counter ends the classic text, so it is set to a known value first.
    QxInfoWatchManager::setPageID(3);
    Facade::CustomEventCollection(
        "E1", platform::Value::array({ "a", "b" }), platform::Value::array({ 1, "" }));
    waitForManagers();
    auto custom = classicList("customKey");
    ASSERT_EQ(custom.size(), 1u);
    // Layout is event, keys and values between bars, with list items joined by "$@$". An "id" key
    // is appended to the keys and the page counter to the values, and the empty second value is
    // written as "null".
    EXPECT_EQ(std::static_pointer_cast<VQx_IOS_CustomInfo>(custom.front())->customString(),
        "E1|a$@$b$@$id|1$@$null$@$3");
    auto msa = msaList("CustomKey");
    ASSERT_EQ(msa.size(), 1u);
    auto record = std::static_pointer_cast<Qx_IOS_CustomInfo>(msa.front());
    EXPECT_EQ(record->watchTime(), "20170601140709042");
    EXPECT_EQ(record->description(), "20170601140709042|E1||N|1");
}

// An empty event identifier and empty or null list items become "null" and the event is still
// filed. Lists of unequal length, empty lists and a missing list file nothing in either stream
// while both are on.
TEST_F(VQXIOSKVDataCollectionTest, CustomEventCases)
{
    struct Case {
        const char* eventID;
        platform::Value keys;
        platform::Value values;
        const char* classic; // empty: nothing filed
        const char* msaEventID;
    };
    const Case cases[] = {
        { "", platform::Value::array({ "k" }), platform::Value::array({ "v" }), "null|k$@$id|v$@$3", "null" },
        { "E2", platform::Value::array({ "k" }), platform::Value::array({ 2.5 }), "E2|k$@$id|2.5$@$3", "E2" },
        { "E3", platform::Value::array({ "", "k" }), platform::Value::array({ "v", platform::Value() }),
            "E3|null$@$k$@$id|v$@$null$@$3", "E3" },
        { "E4", platform::Value::array({ "a", "b" }), platform::Value::array({ "1", "2", "3" }), "",
            nullptr },
        { "E5", platform::Value::array(), platform::Value::array(), "", nullptr },
        { "E6", platform::Value(), platform::Value::array({ "1" }), "", nullptr },
    };
    // New sessions give each case an empty front record, so a size of one means this case's event
    // and not an earlier one's.
    for (const auto& c : cases) {
        Facade::startWithAppkey("普路摩钱包", "", "");
        Facade::DmstartSystemInfoCollection("普路摩钱包", "");
        waitForManagers();
        // A classic session start leaves the counter at 1, so it is set to 3 only after the start
        // has been filed.
        QxInfoWatchManager::setPageID(3);
        Facade::CustomEventCollection(c.eventID, c.keys, c.values);
        waitForManagers();
        auto custom = classicList("customKey");
        auto msa = msaList("CustomKey");
        if (std::string(c.classic).empty()) {
            EXPECT_TRUE(custom.empty()) << c.eventID;
            EXPECT_TRUE(msa.empty()) << c.eventID;
            continue;
        }
        ASSERT_EQ(custom.size(), 1u) << c.eventID;
        EXPECT_EQ(std::static_pointer_cast<VQx_IOS_CustomInfo>(custom.front())->customString(), c.classic);
        ASSERT_EQ(msa.size(), 1u) << c.eventID;
        EXPECT_EQ(std::static_pointer_cast<Qx_IOS_CustomInfo>(msa.front())->eventID(), c.msaEventID);
    }
}

// Two keys against one value stop the event in both streams when both are on, as case E4 above
// shows. With module 3 the classic stream is off and the same kind of mismatch no longer holds the
// MSA record back.
TEST_F(VQXIOSKVDataCollectionTest, UnusableListsStillReachTheMsaStreamWhenTheClassicOneIsOff)
{
    Facade::SetSwitchOfModule(3);
    Facade::CustomEventCollection(
        "E7", platform::Value::array({ "a", "b" }), platform::Value::array({ "1" }));
    waitForManagers();
    auto msa = msaList("CustomKey");
    ASSERT_EQ(msa.size(), 1u);
    EXPECT_EQ(std::static_pointer_cast<Qx_IOS_CustomInfo>(msa.front())->value(), "1");
}

// Of three calls one files a record: the number 42 becomes the text "42" and its name loses the
// surrounding white space. The blank text and the array file nothing.
TEST_F(VQXIOSKVDataCollectionTest, MsaCustomEventIdMustBeTextOrNumber)
{
    Facade::DmCustomInfoCollection(platform::Value(42), "  name \n");
    Facade::DmCustomInfoCollection(platform::Value("   "), "x");
    Facade::DmCustomInfoCollection(platform::Value::array({ 1 }), "x");
    waitForManagers();
    auto msa = msaList("CustomKey");
    ASSERT_EQ(msa.size(), 1u);
    auto record = std::static_pointer_cast<Qx_IOS_CustomInfo>(msa.front());
    EXPECT_EQ(record->eventID(), "42");
    EXPECT_EQ(record->eventName(), "name");
    EXPECT_TRUE(logged("CustomInfoCollection_Class is not NSString or NSNumber."));
}

// The call with an empty second argument is logged and files nothing. The other record reads time,
// first argument, page counter, second argument; the counter is still 4 afterwards, unlike after a
// page exit.
TEST_F(VQXIOSKVDataCollectionTest, OrderTakesThePageCounterWithoutChangingIt)
{
    QxInfoWatchManager::setPageID(4);
    Facade::OrderNumCollection("S-1", "");
    Facade::OrderNumCollection("S-1", "P7");
    waitForManagers();
    EXPECT_TRUE(logged("Haven't user Order."));
    auto orders = classicList("OrderKey");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders.front()->description(), "20170601140709042|S-1|4|P7");
    EXPECT_EQ(QxInfoWatchManager::getPageID(), 4);
}

// A login changes the system records of the sessions already open, so no new session is needed to
// see it.
TEST_F(VQXIOSKVDataCollectionTest, LoginWritesTheCurrentSessionRecords)
{
    Facade::LoginNameCollection("13812345678", "M9");
    waitForManagers();
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().userName(), "13812345678");
    auto classic = QxInfoWatchManager::shareInstance().QXCombinationAllInfoWatchRecordsQueue();
    auto system = std::static_pointer_cast<VQx_IOS_SystemInfo>(
        classic.front()->combinationDictionary().record("SystemKey"));
    EXPECT_EQ(system->loginUserId(), "13812345678");
    EXPECT_EQ(system->LoginType(), "R");
    EXPECT_EQ(system->memberID(), "M9");

    // With both streams off, an empty login still clears the shared user name, and the MSA
    // record's user reads empty. The classic record keeps the first login.
    Facade::SetSwitchOfModule(0);
    Facade::LoginNameCollection("", "");
    waitForManagers();
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().userName(), "");
    EXPECT_EQ(system->loginUserId(), "13812345678"); // the classic stream is off
    auto msa = qxPfWatchManager::shareInstance().dmVQXCombinationAllInfoWatchRecordsQueue();
    auto msaSystem = std::static_pointer_cast<Qx_IOS_SystemInfo>(
        msa.front()->combinationDictionary().record("SystemKey"));
    EXPECT_EQ(msaSystem->loginUserId(), "");
}

// Module 0 turns both streams off, 1 both on, 2 leaves the classic one and 3 the MSA one.
TEST_F(VQXIOSKVDataCollectionTest, ModuleSwitchTable)
{
    struct Case {
        int module;
        bool classic;
        bool msa;
    };
    const Case cases[] = { { 0, false, false }, { 1, true, true }, { 2, true, false }, { 3, false, true } };
    auto& info = QXIOSSystemInfo::shareInstance();
    for (const auto& c : cases) {
        Facade::SetSwitchOfModule(c.module);
        EXPECT_EQ(info.IsContainVQX(), c.classic) << c.module;
        EXPECT_EQ(info.IsContainMSA(), c.msa) << c.module;
        // Values outside 0 to 3 must leave the choice alone. They are tried after every valid one,
        // so a fallback to some default would show up in at least one row.
        Facade::SetSwitchOfModule(4);
        Facade::SetSwitchOfModule(-1);
        EXPECT_EQ(info.IsContainVQX(), c.classic) << c.module;
        EXPECT_EQ(info.IsContainMSA(), c.msa) << c.module;
    }
}

// Server 0 is chosen while the classic stream is off, so the performance manager moves to its pre
// host and the classic manager stays on the address it got in SetUp.
TEST_F(VQXIOSKVDataCollectionTest, ServerChoiceReachesTheClassicManagerOnlyWhileItsStreamIsOn)
{
    Facade::SetSwitchOfModule(3);
    Facade::setVQXServer(0);
    EXPECT_EQ(QxInfoWatchManager::shareInstance().systemAndPageAndAppUrl(),
        VQXIOSSettings::baseURL(VQXIOSSettings::shared().analyticsHost()) + "/qx/phoneSDK3.gif");
    EXPECT_EQ(qxPfWatchManager::shareInstance().endpoints().perfUrl,
        VQXIOSSettings::baseURL(VQXIOSSettings::shared().performancePreHost()) + "/perfSDK.gif");
    // The switch goes first: with the classic stream still off, the server choice would not reach
    // its manager.
    Facade::SetSwitchOfModule(1);
    Facade::setVQXServer(1);
}

TEST_F(VQXIOSKVDataCollectionTest, ClassicSessionStartFilesASystemRecord)
{
    Facade::startWithAppkey("普路摩钱包", "", "");
    waitForManagers();
    auto queue = QxInfoWatchManager::shareInstance().QXCombinationAllInfoWatchRecordsQueue();
    auto system = std::static_pointer_cast<VQx_IOS_SystemInfo>(
        queue.front()->combinationDictionary().record("SystemKey"));
    EXPECT_EQ(system->appID(), "普路摩钱包");
    EXPECT_EQ(system->channelName(), "");
    EXPECT_EQ(system->AdID(), "");
    EXPECT_TRUE(std::regex_match(system->SessionID(), std::regex("[0-9]+\\.[0-9]{6}")))
        << system->SessionID();
    // The session identifier is the start in milliseconds since 1970 with six decimals:
    // 14:07:09.042 in Beijing is 06:07:09.042 UTC, or 1496297229042. The tolerance of one allows
    // for floating-point rounding.
    EXPECT_NEAR(std::stod(system->SessionID()), 1496297229042.0, 1.0);
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().channelName(), "");
    EXPECT_EQ(QxInfoWatchManager::getPageID(), 1);
}

// White space and the line break around the channel name are removed before it is stored.
TEST_F(VQXIOSKVDataCollectionTest, MsaSessionStartTrimsTheChannel)
{
    Facade::DmstartSystemInfoCollection("普路摩钱包", " abc\n");
    waitForManagers();
    auto queue = qxPfWatchManager::shareInstance().dmVQXCombinationAllInfoWatchRecordsQueue();
    auto system = std::static_pointer_cast<Qx_IOS_SystemInfo>(
        queue.front()->combinationDictionary().record("SystemKey"));
    EXPECT_EQ(system->channelName(), "abc");
}

// Parts are joined by "*@*" and an empty part becomes one space, so the number of parts stays
// readable: 1 character for "s" and 4 for each of the other four parts make 17.
TEST_F(VQXIOSKVDataCollectionTest, AdvertisingSourceJoinsFiveParts)
{
    Facade::SetADDataSource("s", "", "", "", "");
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().aDDataSource(), "s*@* *@* *@* *@* ");
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().aDDataSource().size(), 17u);
    waitForManagers();
    auto queue = QxInfoWatchManager::shareInstance().QXCombinationAllInfoWatchRecordsQueue();
    auto system = std::static_pointer_cast<VQx_IOS_SystemInfo>(
        queue.front()->combinationDictionary().record("SystemKey"));
    EXPECT_EQ(system->ADDataSource(), "s*@* *@* *@* *@* ");
    // The value is kept in the shared system information and would otherwise carry over into later
    // tests.
    QXIOSSystemInfo::shareInstance().setADDataSource("");
}

// 200 characters are refused and 199 accepted. The accepted note is sent last, so it must be at
// the front, and the loop looks through the rest of the queue for the refused one. Its time has
// the readable form, not the seventeen digits.
TEST_F(VQXIOSKVDataCollectionTest, CrashNoteMustBeShorterThanTwoHundredUnits)
{
    Facade::DmCrashCustomInfoCollection(std::string(200, 'x'));
    Facade::DmCrashCustomInfoCollection("");
    Facade::DmCrashCustomInfoCollection(std::string(199, 'y'));
    waitForManagers();
    auto notes = qxPfWatchManager::shareInstance().dmcrashCustomWatchRecordsQueue();
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front()->customCrashStr(), std::string(199, 'y'));
    EXPECT_EQ(notes.front()->watchTime(), "2017-06-01 14:07:09");
    for (const auto& note : notes)
        EXPECT_NE(note->customCrashStr(), std::string(200, 'x'));
}

// The 42 milliseconds are padded to three digits, which keeps the length at seventeen.
TEST_F(VQXIOSKVDataCollectionTest, TimeStampIsSeventeenDigits)
{
    EXPECT_EQ(Facade::getTime(), "20170601140709042");
}

} // namespace

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/QxRecordArchiver.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_AppVersion.h"
#include "VQX_IOS/Qx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_Location.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/VQx_IOS_AppVersion.h"
#include "VQX_IOS/VQx_IOS_CombinationAllInfoToString.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_DnsAndIpInfo.h"
#include "VQX_IOS/VQx_IOS_OrderInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"
#include "VQX_IOS/VQx_IOS_SearchInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct LineCase {
    const char* name;
    std::function<std::shared_ptr<Qx_Pf_Info>()> make;
    std::string line;
};

class RecordLineTest : public MonitoringTest, public ::testing::WithParamInterface<LineCase> { };

TEST_P(RecordLineTest, RendersItsFieldsInOrderAndReadsBackFromItsArchive)
{
    auto record = GetParam().make();
    EXPECT_EQ(record->description(), GetParam().line);

    auto back = QxRecordArchiver::unarchive(QxRecordArchiver::archive(*record));
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->className(), record->className());
    EXPECT_EQ(back->description(), GetParam().line);
    EXPECT_EQ(back->createTime(), record->createTime());
}

template <class Record> std::shared_ptr<Record> make(std::function<void(Record&)> fill)
{
    auto record = std::make_shared<Record>();
    fill(*record);
    return record;
}

INSTANTIATE_TEST_SUITE_P(Records, RecordLineTest,
    ::testing::Values(LineCase { "ClassicPage",
                          [] {
                              return make<VQx_IOS_PageInfo>([](auto& r) {
                                  r.setWatchTime("w");
                                  r.setPageName("A");
                                  r.setPageInTime("i");
                                  r.setPageOutTime("o");
                                  r.setPageID("3");
                              });
                          },
                          "w|A|i|o|3" },
        LineCase { "ClassicPageEmptyFirstAndMiddle",
            [] {
                return make<VQx_IOS_PageInfo>([](auto& r) {
                    r.setPageName("A");
                    r.setPageID("3");
                });
            },
            " |A|||3" },
        LineCase { "ClassicCustom",
            [] {
                return make<VQx_IOS_CustomInfo>(
                    [](auto& r) { r.setCustomString("E1|a$@$b$@$id|1$@$null$@$3"); });
            },
            "E1|a$@$b$@$id|1$@$null$@$3" },
        LineCase { "ClassicOrder",
            [] {
                return make<VQx_IOS_OrderInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setOrderSerial("S1");
                    r.setPageID("2");
                    r.setProductCode("P");
                });
            },
            "w|S1|2|P" },
        LineCase { "ClassicRegister",
            [] {
                return make<VQx_IOS_RegisterInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setRegisterName("u");
                    r.setPageID("1");
                });
            },
            "w|u|1" },
        LineCase { "ClassicSearch",
            [] {
                return make<VQx_IOS_SearchInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setSearchKey("k");
                    r.setSearchCount("12");
                    r.setSearchType("t");
                    r.setPageID("4");
                    r.setZskeyWord("z");
                    r.setTgkeyword("g");
                });
            },
            "w|k|12|t|4||z||g" },
        LineCase { "ClassicVoice",
            [] {
                return make<VQx_IOS_VoiceSearchInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setVoiceTitle("d.wav");
                    r.setVoiceText("hi");
                    r.setVoiceFilePath("/v/d.wav");
                });
            },
            "w|d.wav|hi|/v/d.wav" },
        LineCase { "ClassicAppUse",
            [] {
                return make<VQx_IOS_AppStartAndEndInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setAppStartTime("s");
                    r.setAppEndTime("w");
                });
            },
            "w|s|w" },
        LineCase { "ClassicDns",
            [] {
                return make<VQx_IOS_DnsAndIpInfo>([](auto& r) {
                    r.setUrl("h");
                    r.setRequestIP("1.2.3.4");
                });
            },
            "h||1.2.3.4" },
        LineCase { "ClassicVersionFresh", [] { return std::make_shared<VQx_IOS_AppVersion>(); }, "4.1.2|-" },
        LineCase { "MsaPage",
            [] {
                return make<Qx_IOS_PageInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setPageName("A");
                    r.setPageInTime("i");
                    r.setPageOutTime("o");
                    r.setPageID("1");
                });
            },
            "w|A|i|o|1" },
        LineCase { "MsaCustom",
            [] {
                return make<Qx_IOS_CustomInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setEventID("E1");
                    r.setValueType("N");
                    r.setValue("1");
                });
            },
            "w|E1||N|1" },
        LineCase { "MsaAppUse",
            [] {
                return make<Qx_IOS_AppStartAndEndInfo>([](auto& r) {
                    r.setAppStartTime("s");
                    r.setAppEndTime("e");
                });
            },
            " |s|e" },
        LineCase { "MsaLocationFresh", [] { return std::make_shared<Qx_IOS_Location>(); }, " ||" },
        LineCase { "MsaVersionFresh", [] { return std::make_shared<Qx_IOS_AppVersion>(); }, "4.1.2|-" },
        LineCase { "CrashNote",
            [] {
                return make<Qx_Pf_CrashCustomInfo>([](auto& r) {
                    r.setWatchTime("2017-03-05 07:08:09");
                    r.setCustomCrashStr("note");
                });
            },
            "2017-03-05 07:08:09|note" },
        LineCase { "AppSession",
            [] {
                return make<Qx_Pf_ApplicationSessionInfo>([](auto& r) {
                    r.setWatchTime("20170305070809001");
                    r.setAppActiviTime("20170305070809001");
                    r.setAppBackgroundTime("20170305071009002");
                    r.setCpu_sys_avg(12.34f);
                    r.setCpu_app_avg(-0.96f);
                    r.setMem_sys(2097152);
                    r.setMem_app_avg(1000);
                });
            },
            "20170305070809001|20170305070809001|20170305071009002|12.3|-1.0|2097152|1000" },
        LineCase { "AppSessionFresh", [] { return std::make_shared<Qx_Pf_ApplicationSessionInfo>(); },
            " |||0.0|0.0|0|0" },
        LineCase { "CrashExtra",
            [] {
                return make<Qx_Pf_CrashExtraInfo>([](auto& r) {
                    r.setScreenOrientation("UIInterfaceOrientationPortrait");
                    r.setCurrentPageName("Home");
                    r.setFreeMemory("9223372036854775807");
                    r.setFreeDisk("-1");
                    r.setFreeBattery("-100");
                    r.setCharging("1");
                });
            },
            " ||UIInterfaceOrientationPortrait|Home|9223372036854775807|-1|-100|1" },
        LineCase { "Crash",
            [] {
                return make<Qx_Pf_CrashInfo>([](auto& r) {
                    r.setWatchTime("w");
                    r.setCrashData(platform::dataFromString("boom"));
                    r.setAppActiviTime("a");
                    r.setCpu_sys_avg(5.04f);
                    r.setCpu_app_avg(20.0f);
                    r.setMem_sys(4);
                    r.setMem_app_avg(-7);
                    r.setPageTrack("P1;P2;");
                    r.setOtherThread("T");
                    r.setSystemLog("L");
                    r.setPageCurrent("cur");
                    r.setScreenOrientation("or");
                    r.setFreeMemory("m");
                    r.setFreeDisk("d");
                    r.setFreeBattery("b");
                    r.setCharging("0");
                    r.setUserCustomLog("dQ==");
                });
            },
            // The orientation comes before the current page.
            "w|Ym9vbQ==|a|5.0|20.0|4|-7|P1;P2;|T|L|or|cur|m|d|b|0|dQ==" },
        // No crash-extra or note entry: all seventeen fields are still there.
        LineCase {
            "CrashFresh", [] { return std::make_shared<Qx_Pf_CrashInfo>(); }, " |||0.0|0.0|0|0||||||||||" },
        LineCase { "ClassicCombined",
            [] {
                auto system = make<VQx_IOS_PageInfo>([](auto& r) { r.setWatchTime("s"); });
                auto page = make<VQx_IOS_PageInfo>([](auto& r) { r.setWatchTime("p"); });
                auto combined = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
                combined->combinationDictionary().setRecord("SystemKey", system);
                combined->combinationDictionary().setList(
                    "PageKey", std::make_shared<Qx_Pf_Info::List>(Qx_Pf_Info::List { page, page }));
                return std::static_pointer_cast<Qx_Pf_Info>(combined);
            },
            "SystemKey|=|s|||||PageKey|=|p||||#@#p||||" },
        LineCase {
            "MsaCombinedEmpty", [] { return std::make_shared<Qx_IOS_CombinationAllInfoToString>(); }, "" }),
    [](const auto& info) { return std::string(info.param.name); });

class SystemRecordTest : public MonitoringTest { };

TEST_F(SystemRecordTest, NewMsaSystemRecordHasNineteenFieldsWithItsDefaults)
{
    auto record = std::make_shared<Qx_IOS_SystemInfo>();
    std::string id = QXIOSSystemInfo::shareInstance().UUID();
    // appID is the app key, still empty: the line starts with a single blank.
    EXPECT_EQ(record->description(),
        " |4.1.2|iPhone|iPhone OS 9.3|iPhone 6S|" + id + "||10.0.0.8|||中国移动||wifi|-|1334x750|||1.7.3|V1");
}

TEST_F(SystemRecordTest, NewClassicSystemRecordHasTwentyThreeFields)
{
    auto record = std::make_shared<VQx_IOS_SystemInfo>();
    std::string id = QXIOSSystemInfo::shareInstance().UUID();
    EXPECT_EQ(record->description(),
        "com.plumora.wallet|4.1.2|iPhone|iPhone OS 9.3|iPhone 6S|" + id
            + "||10.0.0.8|||中国移动|G||wifi||1334x750|||||||");
}

TEST_F(SystemRecordTest, MutableCopyHasTheSameValuesAndItsOwnCreationTime)
{
    auto record = std::make_shared<VQx_IOS_SystemInfo>();
    record->setSessionID("123.000000");
    record->setOther3("U");
    clock().advance(5);
    auto copy = record->mutableCopy();
    EXPECT_EQ(copy->description(), record->description());
    EXPECT_GT(copy->createTime(), record->createTime());
}

TEST_F(SystemRecordTest, ArchiveWithoutAKeyReadsItBackAsEmptyText)
{
    auto record = std::make_shared<VQx_IOS_SystemInfo>();
    record->setAdID("ad");
    platform::Value archived = QxRecordArchiver::archive(*record);
    archived.remove("AdID");
    auto back = std::dynamic_pointer_cast<VQx_IOS_SystemInfo>(QxRecordArchiver::unarchive(archived));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->AdID(), "");
    EXPECT_EQ(back->deviceId(), record->deviceId());
}

TEST_F(SystemRecordTest, CopyOfACombinedRecordSharesListsButNotNewKeys)
{
    auto source = std::make_shared<VQx_IOS_CombinationAllInfoToString>();
    source->combinationDictionary().setRecord("SystemKey", std::make_shared<VQx_IOS_SystemInfo>());
    source->combinationDictionary().setList("PageKey", std::make_shared<Qx_Pf_Info::List>());
    auto copy = source->mutableCopy();
    copy->combinationDictionary().list("PageKey")->push_back(std::make_shared<VQx_IOS_PageInfo>());
    copy->combinationDictionary().setList("OrderKey", std::make_shared<Qx_Pf_Info::List>());
    EXPECT_EQ(source->combinationDictionary().list("PageKey")->size(), 1u);
    EXPECT_FALSE(source->combinationDictionary().contains("OrderKey"));
}

} // namespace

namespace {

TEST_F(SystemRecordTest, SessionStoredWithADateForATimeRendersAnEmptyLine)
{
    for (const char* key : { "watchTime", "appActiviTime", "appBackgroundTime" }) {
        Qx_Pf_ApplicationSessionInfo session;
        session.setAppActiviTime("a");
        session.setMem_sys(3);
        platform::Value::Dictionary coder;
        session.encodeWithCoder(coder);
        coder.set(key, platform::Value(platform::Date()));
        Qx_Pf_ApplicationSessionInfo back { Qx_Pf_Info::Decoding {} };
        back.initWithCoder(coder);
        EXPECT_EQ(back.description(), "") << key;
        EXPECT_EQ(back.mem_sys(), 3) << key;
    }
}

TEST_F(SystemRecordTest, CrashArchiveKeepsNumbersAsNumbersAndTheReportAsBytes)
{
    Qx_Pf_CrashInfo crash;
    crash.setCrashData(platform::dataFromString("report"));
    crash.setCpu_app_avg(20.0f);
    crash.setMem_app_avg(1000);
    crash.setPageCurrent("cur");
    platform::Value::Dictionary coder;
    crash.encodeWithCoder(coder);
    EXPECT_TRUE(coder.get("crashData").isData());
    EXPECT_EQ(coder.get("crashData").data(), platform::dataFromString("report"));
    EXPECT_TRUE(coder.get("cpu_app_avg").isNumber());
    EXPECT_EQ(coder.get("mem_app_avg").intValue(), 1000);
    EXPECT_EQ(coder.get("pageCurrent").string(), "cur");
    for (const char* key :
        { "watchTime", "appActiviTime", "cpu_sys_avg", "mem_sys", "pageTrack", "OtherThread", "SystemLog",
            "ScreenOrientation", "freeMemory", "freeDisk", "freeBattery", "Charging", "userCustomLog" })
        EXPECT_FALSE(coder.get(key).isNull()) << key;

    // Each kind reads back from a list archive as itself.
    auto list = QxRecordArchiver::unarchiveList(
        QxRecordArchiver::archiveList({ std::make_shared<Qx_Pf_CrashInfo>(crash),
            std::make_shared<Qx_Pf_CrashExtraInfo>(), std::make_shared<Qx_Pf_ApplicationSessionInfo>() }));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_STREQ(list[0]->className(), "Qx_Pf_CrashInfo");
    EXPECT_STREQ(list[1]->className(), "Qx_Pf_CrashExtraInfo");
    EXPECT_STREQ(list[2]->className(), "Qx_Pf_ApplicationSessionInfo");
    EXPECT_EQ(list[0]->description(), crash.description());
}

// The tests' own reading of a record line: every '|' ends a field, empty ones included.
TEST(RecordFieldsTest, SplitsALineAtEveryBar)
{
    struct Case {
        const char* name;
        std::string line;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        { "empty line", "", { "" } },
        { "no bar", "a", { "a" } },
        { "two fields", "a|b", { "a", "b" } },
        { "empty middle and end", "a||b|", { "a", "", "b", "" } },
        { "a bar alone", "|", { "", "" } },
        { "texts of several bytes", "普路摩|钱包", { "普路摩", "钱包" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordFields(c.line), c.fields) << c.name;
}

} // namespace

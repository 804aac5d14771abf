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
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"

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

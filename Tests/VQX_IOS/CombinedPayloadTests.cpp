/*
 * Checks how Qx_Pf_Info turns a QxCombinationDictionary into two texts: sysdata, one line of
 * fields split by bars, and typedata, a JSON object with one string per section. Tests place
 * records under keys such as "PageKey" and compare the result with exact text. The classic form
 * takes VQx records and the MSA form takes Qx records, with different section tables and system
 * lines. The formatter also reads the shared QXIOSSystemInfo and writes filled-in values back into
 * the system record, so both are state to watch between calls.
 */
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"
#include "VQX_IOS/Qx_IOS_CustomInfo.h"
#include "VQX_IOS/Qx_IOS_PageInfo.h"
#include "VQX_IOS/Qx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_CustomInfo.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"
#include "VQX_IOS/VQx_IOS_SystemInfo.h"
#include "VQX_IOS/VQx_IOS_VoiceSearchInfo.h"
#include "VQX_IOS/qxPerformance/QxCombinationDictionary.h"

#include "MonitoringTest.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Decoding = Qx_Pf_Info::Decoding;

class CombinedPayloadTest : public MonitoringTest {
protected:
    void TearDown() override
    {
        // This object lives as long as the process, so values left here would show up in the
        // system lines of later tests.
        auto& info = QXIOSSystemInfo::shareInstance();
        info.setVQXIOSIsCityPermission(false);
        info.setCity("");
        info.setProvince("");
        info.setCurrentCoordinate2D("");
        info.setIPaddress("");
        info.setAppkey("");
        MonitoringTest::TearDown();
    }
    static std::shared_ptr<Qx_Pf_Info::List> listOf(Qx_Pf_Info::List records)
    {
        return std::make_shared<Qx_Pf_Info::List>(std::move(records));
    }
    static std::shared_ptr<VQx_IOS_PageInfo> classicPage(const char* name)
    {
        // Records built with the Decoding tag leave the fields a test does not set empty in the
        // output, which lets the expected strings be exact.
        auto page = std::make_shared<VQx_IOS_PageInfo>(Decoding {});
        page->setWatchTime("20261217101010000");
        page->setPageName(name);
        page->setPageInTime("1");
        page->setPageOutTime("2");
        page->setPageID("3");
        return page;
    }
    // A line with n bars has n + 1 fields, so 22 bars mean 23 fields.
    static std::size_t bars(const std::string& text) { return std::count(text.begin(), text.end(), '|'); }
};

TEST_F(CombinedPayloadTest, ClassicSystemAndOnePageGiveTheLineAndOneSection)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    info.setIPaddress("10.1.2.3");
    auto system = std::make_shared<VQx_IOS_SystemInfo>(Decoding {});
    system->setAppID("wallet");
    // The classic form treats "-" as no earlier version and empties the field.
    system->setAppVersionBeforeUpdate("-");
    QxCombinationDictionary dictionary;
    dictionary.setRecord("SystemKey", system);
    dictionary.setList("PageKey", listOf({ classicPage("Home") }));

    auto payload = Qx_Pf_Info::format_AllInfoToDictionaryOfQX(dictionary);
    EXPECT_EQ(payload.typedata, R"({"info_page":"20261217101010000|Home|1|2|3"})");
    EXPECT_EQ(bars(payload.sysdata), 22u);
    // The channel name was never set, so field 7 falls back to "AppStore". The address in field 8
    // comes from the shared device information.
    EXPECT_EQ(payload.sysdata, "wallet||||||AppStore|10.1.2.3|||||||||||||||");
    // The replacements stay with the record.
    EXPECT_EQ(system->channelName(), "AppStore");
    EXPECT_EQ(system->myIp(), "10.1.2.3");
    EXPECT_EQ(system->appVersionBeforeUpdate(), "");
}

TEST_F(CombinedPayloadTest, SectionsFollowTheTableOrderWhateverTheKeyOrder)
{
    auto custom = std::make_shared<Qx_IOS_CustomInfo>(Decoding {});
    custom->setEventID("e1");
    custom->setValue("9");
    auto use = std::make_shared<Qx_IOS_AppStartAndEndInfo>(Decoding {});
    use->setAppStartTime("s");
    use->setAppEndTime("t");
    QxCombinationDictionary dictionary;
    // Custom is added before use, yet info_useinfo comes first in the output, so the section table
    // decides the order.
    dictionary.setList("CustomKey", listOf({ custom }));
    dictionary.setList("UseKey", listOf({ use }));
    dictionary.setList("SearchKey", listOf({ custom })); // not an MSA section
    EXPECT_EQ(Qx_Pf_Info::format_AllInfoToDictionaryNoEncoder(dictionary).typedata,
        R"({"info_useinfo":"|s|t","custom_data":"|e1|||9"})");

    QxCombinationDictionary classic;
    auto voice = std::make_shared<VQx_IOS_VoiceSearchInfo>(Decoding {});
    voice->setVoiceTitle("v.wav");
    auto note = std::make_shared<VQx_IOS_CustomInfo>(Decoding {});
    note->setCustomString("note");
    classic.setList("VoiceKey", listOf({ voice }));
    // The classic key starts with a small c, unlike "CustomKey" in the MSA form. Its section holds
    // the bare string, without bars.
    classic.setList("customKey", listOf({ note }));
    EXPECT_EQ(Qx_Pf_Info::format_AllInfoToDictionaryOfQX(classic).typedata,
        R"({"info_customevent":"note","info_voice":"|v.wav|"})");
}

TEST_F(CombinedPayloadTest, OnlySystemGivesBracesAndNothingGivesEmptyTexts)
{
    QxCombinationDictionary onlySystem;
    onlySystem.setRecord("SystemKey", std::make_shared<Qx_IOS_SystemInfo>(Decoding {}));
    auto payload = Qx_Pf_Info::format_AllInfoToDictionaryNoEncoder(onlySystem);
    // A system record without sections gives "{}", while a dictionary without anything gives an
    // empty text. The MSA system line has 18 bars, against 22 in the classic one.
    EXPECT_EQ(payload.typedata, "{}");
    EXPECT_EQ(bars(payload.sysdata), 18u);

    auto empty = Qx_Pf_Info::format_AllInfoToDictionaryOfQX(QxCombinationDictionary {});
    EXPECT_EQ(empty.sysdata, "");
    EXPECT_EQ(empty.typedata, "");
}

TEST_F(CombinedPayloadTest, TheMsaFormIsPercentEncodedAndCarriesTheAppKey)
{
    QxCombinationDictionary dictionary;
    auto page = std::make_shared<Qx_IOS_PageInfo>(Decoding {});
    page->setWatchTime("a");
    page->setPageName("b");
    dictionary.setList("PageKey", listOf({ page }));
    auto plain = Qx_Pf_Info::format_AllInfoToDictionaryNoEncoder(dictionary);
    EXPECT_EQ(plain.typedata, R"({"info_page":"a|b|||"})");
    // Braces, quotes, colon and bars are all escaped: the opening brace becomes %7B and each bar
    // %7C. The NoEncoder variant returns the same text unescaped.
    EXPECT_EQ(Qx_Pf_Info::format_AllInfoToDictionary(dictionary).typedata,
        "%7B%22info_page%22%3A%22a%7Cb%7C%7C%7C%22%7D");

    QXIOSSystemInfo::shareInstance().setAppkey("key-7");
    auto system = std::make_shared<Qx_IOS_SystemInfo>(Decoding {});
    // The app key of the shared information takes the first field, ahead of the record's own
    // "old".
    system->setAppID("old");
    system->setAppVersionBeforeUpdate("-");
    dictionary.setRecord("SystemKey", system);
    auto payload = Qx_Pf_Info::format_AllInfoToDictionaryNoEncoder(dictionary);
    // Six characters take in the bar, which proves that the field is exactly "key-7" and nothing
    // longer.
    EXPECT_EQ(payload.sysdata.substr(0, 6), "key-7|");
    // The MSA line keeps the "-" the classic line drops.
    EXPECT_NE(payload.sysdata.find("|-|"), std::string::npos);
}

TEST_F(CombinedPayloadTest, EmptyLocationFieldsComeFromTheDeviceOnlyWithCityPermission)
{
    auto& info = QXIOSSystemInfo::shareInstance();
    info.setCity("南京市");
    info.setProvince("江苏省");
    info.setCurrentCoordinate2D("118.800000,32.000000");
    for (bool permission : { false, true }) {
        info.setVQXIOSIsCityPermission(permission);
        // A new record for each pass, because the formatter writes into the record and a field
        // filled once would then count as its own value.
        auto system = std::make_shared<VQx_IOS_SystemInfo>(Decoding {});
        QxCombinationDictionary dictionary;
        dictionary.setRecord("SystemKey", system);
        // The returned texts are ignored; the call is made for what it writes into the record.
        Qx_Pf_Info::format_AllInfoToDictionaryOfQX(dictionary);
        EXPECT_EQ(system->city(), permission ? "南京市" : "") << permission;
        EXPECT_EQ(system->province(), permission ? "江苏省" : "") << permission;
        EXPECT_EQ(system->currentCoordinate2D(), permission ? "118.800000,32.000000" : "") << permission;
    }
    // A value of its own is kept.
    auto own = std::make_shared<VQx_IOS_SystemInfo>(Decoding {});
    // Permission is still on from the last pass and the device city is still set, so only the rule
    // that an own value wins can keep this one.
    own->setCity("上海");
    QxCombinationDictionary dictionary;
    dictionary.setRecord("SystemKey", own);
    Qx_Pf_Info::format_AllInfoToDictionaryOfQX(dictionary);
    EXPECT_EQ(own->city(), "上海");
}

TEST_F(CombinedPayloadTest, SystemRecordsInPageListsAreSkippedAndValuesAreEscapedAsJson)
{
    QxCombinationDictionary dictionary;
    // The system record between the two pages must leave no trace, not even an empty entry: the
    // expected text has one "#@#" between the pages.
    dictionary.setList("PageKey",
        listOf({ classicPage("A\"quote"), std::make_shared<VQx_IOS_SystemInfo>(Decoding {}),
            classicPage("back\\slash\nline") }));
    auto typedata = Qx_Pf_Info::format_AllInfoToDictionaryOfQX(dictionary).typedata;
    // Parsing undoes the escaping, so the comparison is with the raw quote, backslash and line
    // break. Output that is not valid JSON would make the parser throw and fail the test.
    auto parsed = nlohmann::json::parse(typedata);
    EXPECT_EQ(parsed["info_page"].get<std::string>(),
        "20261217101010000|A\"quote|1|2|3#@#20261217101010000|back\\slash\nline|1|2|3");
}

} // namespace

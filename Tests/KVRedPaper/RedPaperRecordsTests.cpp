// The module's records read from reply data: units, null-like values, raw hall rows, the history's
// texts and slogans, and the years in the Gregorian calendar.

#include "KVRedPaper/Model/KVMyRedPaperDTO.h"
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentMyDTO.h"
#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchConfigDTO.h"
#include "KVRedPaper/Model/KVRedPaperLaunchTaskDTO.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// A text that does not parse marks the test failed and yields a default Value, so the caller's
// remaining checks still run and print instead of stopping at a bad optional.
Value recordsJSON(const char* text)
{
    auto value = Value::fromJSON(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Value());
}

// The configuration is one shared instance, so the test resets it both before filling it and at
// the end; values left over here would otherwise reach later tests in the same process.
TEST(RedPaperRecords, TheConfigurationKeepsWholeYuanAndAReplyReplacesEveryField)
{
    auto& config = KVRedPaperLaunchConfigDTO::sharedInstance();
    config.reset();
    // Numbers arrive as text or as JSON numbers and both are read. The two money limits come in
    // fen and are cut down to whole yuan: 2099 becomes 20, and "99" becomes 0, not 1.
    config.fillFromDictionary(recordsJSON(
        R"J({"timeMaxPerson":"300","peopleMaxPerson":40,"peopleMaxMoney":2099,"timeMaxMoney":"99","timeOptions":"30,45"})J"));
    EXPECT_EQ(config.timeMaxPerson(), 300);
    EXPECT_EQ(config.peopleMaxPerson(), 40);
    EXPECT_EQ(config.peopleMaxMoney(), 20);
    EXPECT_EQ(config.timeMaxMoney(), 0);
    EXPECT_EQ(config.timeOptions(), "30,45");
    // The second reply carries a single key. The people limit falls from 40 to 0 and the options
    // from "30,45" to the empty text, which shows that a fill does not merge with the previous
    // reply.
    config.fillFromDictionary(recordsJSON(R"J({"peopleMaxMoney":19999})J"));
    EXPECT_EQ(config.peopleMaxMoney(), 199);
    EXPECT_EQ(config.peopleMaxPerson(), 0);
    EXPECT_EQ(config.timeOptions(), "");
    config.reset();
}

TEST(RedPaperRecords, TheCreatedOrderTakesTheOrderStringOnlyFromAnObject)
{
    auto made = CommonDTO::dtoFromDic<KVRedPaperLaunchTaskDTO>(
        recordsJSON(R"J({"subTaskOrderNo":"S1","subTaskPayInfo":{"orderInfo":"pay-me"}})J"));
    EXPECT_EQ(made->strsubTaskOrderNo, "S1");
    EXPECT_EQ(made->orderInfo, "pay-me");
    // Neither a missing subTaskPayInfo nor one that is plain text may break the record: the order
    // number is still read and orderInfo stays empty.
    for (const char* text :
        { R"J({"subTaskOrderNo":"S2"})J", R"J({"subTaskOrderNo":"S2","subTaskPayInfo":"x"})J" }) {
        auto record = CommonDTO::dtoFromDic<KVRedPaperLaunchTaskDTO>(recordsJSON(text));
        EXPECT_EQ(record->strsubTaskOrderNo, "S2");
        EXPECT_EQ(record->orderInfo, "");
    }
}

TEST(RedPaperRecords, TheDetailReadsFenAsYuanAndKeepsItsTexts)
{
    // The data mixes text and numbers on purpose, and the fields differ in how they treat the same
    // input. A "250" becomes 2.5 yuan in maxGetAmount but stays 250 in sharedMaxAmount, which is
    // not converted.
    auto detail = CommonDTO::dtoFromDic<KVRedPaperDetailDTO>(recordsJSON(
        R"J({"singleAmount":"1","maxGetAmount":"250","sharedMaxAmount":"250","shareUrl":"(null)","personNum":"3",
            "participatedNum":2,"hbType":"2","taskEndTime":1700000000123,"queryUserGetAmount":88,
            "openedPersonNum":"4","redPaperGrapTime":"12","status":"101"})J"));
    EXPECT_DOUBLE_EQ(detail->singleAmount, 0.01);
    EXPECT_FLOAT_EQ(detail->maxGetAmount, 2.5f);
    EXPECT_FLOAT_EQ(detail->sharedMaxAmount, 250.0f);
    EXPECT_EQ(detail->shareUrl, "");
    // The key is absent here, and this field then holds the text "(null)", whereas shareUrl turns
    // a received "(null)" into the empty text. Code that tests for a missing value has to treat
    // the two fields differently.
    EXPECT_EQ(detail->redPaperNum, "(null)");
    EXPECT_FLOAT_EQ(detail->personNum, 3.0f);
    EXPECT_FLOAT_EQ(detail->participatedNum, 2.0f);
    EXPECT_EQ(detail->hbType, "2");
    EXPECT_DOUBLE_EQ(detail->taskEndTime, 1700000000123.0);
    EXPECT_DOUBLE_EQ(detail->queryUserGetAmount, 0.88);
    EXPECT_EQ(detail->openedPersonNum, 4);
    EXPECT_EQ(detail->redPaperGrapTime, 12);
    // The server clock comes from outside the data.
    EXPECT_EQ(detail->currentTime, 0);
    auto counted = CommonDTO::dtoFromDic<KVRedPaperDetailDTO>(
        recordsJSON(R"J({"redPaperNum":5,"shareUrl":"https://s/1"})J"));
    EXPECT_EQ(counted->redPaperNum, "5");
    EXPECT_EQ(counted->shareUrl, "https://s/1");
}

TEST(RedPaperRecords, AParticipantsAmountComesOnlyFromAPresentValue)
{
    struct Case {
        const char* json;
        double amount;
        const char* alias;
    };
    // The null-like forms are a JSON null, the texts "null" and "(null)", and an absent key. In
    // the amount they must give 0, while 88 fen gives 0.88 yuan.
    const Case cases[] = {
        { R"J({"getAmount":"null","userAlias":"小王"})J", 0, "小王" },
        { R"J({"getAmount":88})J", 0.88, "" },
        { R"J({"getAmount":"(null)","userAlias":"(null)"})J", 0, "" },
        { R"J({"userAlias":null})J", 0, "" },
    };
    for (const auto& c : cases) {
        auto row = CommonDTO::dtoFromDic<KVRedPaperDetailListInfoDTO>(recordsJSON(c.json));
        EXPECT_DOUBLE_EQ(row->getAmount, c.amount) << c.json;
        EXPECT_EQ(row->userAlias, c.alias) << c.json;
    }
}

TEST(RedPaperRecords, HallRecordsKeepTheRawValuesAndTheServerClockAsText)
{
    // The three states of a field stay apart: nowTime is present and holds null, totalNum is
    // absent and so is an empty optional, and in the next reply totalNum "0" remains text.
    auto page = CommonDTO::dtoFromDic<KVRedPaperAssignmentNotPartDTO>(recordsJSON(
        R"J({"taskOrderList":[{"taskOrderNo":"A","singleAmount":1,"hbType":null}],"nowTime":null})J"));
    ASSERT_EQ(page->rows().size(), 1u);
    EXPECT_TRUE(page->rows()[0]["singleAmount"].isInteger());
    EXPECT_TRUE(page->rows()[0]["hbType"].isNull());
    ASSERT_TRUE(page->nowTime);
    EXPECT_TRUE(page->nowTime->isNull());
    EXPECT_FALSE(page->totalNum);
    auto empty = CommonDTO::dtoFromDic<KVRedPaperAssignmentNotPartDTO>(recordsJSON(R"J({"totalNum":"0"})J"));
    EXPECT_TRUE(empty->rows().empty());
    EXPECT_TRUE(empty->totalNum->isString());

    // The clock is set before the data is read and must survive the reading, because the data
    // itself has no such key. "(null)" is kept as it stands here.
    KVRedPaperAssignmentMyDTO mine;
    mine.setCurrentTime("(null)");
    mine.encodeFromDictionary(recordsJSON(R"J({"lastDataTimeStamp":"17","queryPriority":3})J"));
    EXPECT_EQ(mine.currentTime(), "(null)");
    EXPECT_EQ(mine.lastDataTimeStamp->string(), "17");
    EXPECT_TRUE(mine.queryPriority->isInteger());
}

TEST(RedPaperRecords, TheStatisticsGiveYuanTextsAndTheSloganOfTheWholeBalance)
{
    // The difference is received minus paid: 1000 - 1500 = -500 fen, shown as "-5.00". The slogan
    // is then chosen from the balance of -5 whole yuan.
    auto top = CommonDTO::dtoFromDic<KVMyRedPaperTopInfoDTO>(
        recordsJSON(R"J({"getAmount":1000,"payAmount":"1500"})J"));
    EXPECT_EQ(top->getAmount, "10.00");
    EXPECT_EQ(top->payAmount, "15.00");
    EXPECT_EQ(top->differenceAmount, "-5.00");
    EXPECT_EQ(top->desStr, "也许梦只属于远方，红包降临却已天亮！");
    // A balance of -99 fen is shown as "-0.99" but cuts toward zero to 0 whole yuan, so it takes
    // the slogan of 0 and not that of -1.
    auto almost
        = CommonDTO::dtoFromDic<KVMyRedPaperTopInfoDTO>(recordsJSON(R"J({"getAmount":1,"payAmount":100})J"));
    EXPECT_EQ(almost->differenceAmount, "-0.99");
    EXPECT_EQ(almost->desStr, "你的红包早已饥渴难耐！");
    struct Case {
        int balance;
        const char* slogan;
    };
    // Balances are whole yuan. Neighbouring values pin the edges of the bands: 10000 against 9999,
    // 1 against 0, 0 against -1, -1 against -2, and -10000 against -10001.
    const Case cases[] = { { 10000, "反正我是信了！" }, { 9999, "请伙伴们去吃大虾。有钱，任性！" },
        { 1, "不要小看红包，红包无限可能！" }, { 0, "你的红包早已饥渴难耐！" },
        { -1, "成败之间，仅一步之遥！" }, { -2, "也许梦只属于远方，红包降临却已天亮！" },
        { -10000, "哈基玛，我的红包，你在哪里！" }, { -10001, "一次就好，我带你去看天荒地老！" },
        { 20, "有必要考虑考虑这笔巨款怎么花了！" }, { -21, "晚饭酸菜，下次再放鱼！" } };
    for (const auto& c : cases)
        EXPECT_EQ(KVMyRedPaperTopInfoDTO::getMiddlestring(c.balance), c.slogan) << c.balance;
    auto exact = CommonDTO::dtoFromDic<KVMyRedPaperTopInfoDTO>(recordsJSON(R"J({"getAmount":1000000})J"));
    EXPECT_EQ(exact->desStr, "反正我是信了！");
}

TEST(RedPaperRecords, HistoryRowsNameTheirStateAndTheFilterRowsMapToCodes)
{
    struct Case {
        const char* code;
        std::optional<std::string> text;
    };
    // Codes "13" and "15" give no text at all, which differs from "--", the text for an unknown or
    // missing code. A caller must therefore handle an empty optional.
    const Case cases[]
        = { { "WCY", "进行中" }, { "11", "进行中" }, { "12", "退款中" }, { "13", std::nullopt },
              { "14", "已退款" }, { "15", std::nullopt }, { "16", "--" }, { "98", "--" }, { "", "--" } };
    for (const auto& c : cases) {
        for (const char* type : { "1", "2" }) {
            Value row
                = Value::dictionary({ { "hbType", type }, { "getAmount", "123" }, { "payedAmount", 50 } });
            // For the empty code the key is left out altogether, so that case covers a row without
            // a status.
            if (*c.code)
                row.set("subTaskStatus", c.code);
            auto record = CommonDTO::dtoFromDic<KVMyRedPaperListInfoDTO>(row);
            EXPECT_EQ(record->subTaskStatusString, c.text) << c.code << " " << type;
            EXPECT_EQ(record->getAmount, "1.23");
            EXPECT_EQ(record->payedAmount, "0.50");
        }
    }
    KVMyRedPaperDTO query;
    // The index is the filter's row and the value is the code for the query. They do not run in
    // step: row 2, "已完成", stands for code 4, and rows 3 and 4 for codes 2 and 3.
    const int expected[] = { 0, 1, 4, 2, 3 };
    for (long row = 0; row < 5; ++row) {
        query.setStatusTypeByIndex(row);
        EXPECT_EQ(query.currentStatusType, expected[row]);
    }
    // Row 7 does not exist. The call must be harmless, and the code still reads 3, the value that
    // row 4 gave just before.
    query.setStatusTypeByIndex(7);
    EXPECT_EQ(query.currentStatusType, 3);
    EXPECT_EQ(query.statusTypeArray[2], "已完成");
}

class RedPaperYearsTest : public platform::testing::PlatformTest {
protected:
    // The default time zone belongs to the whole process, so it is put back after each test,
    // before the base class tears down.
    void TearDown() override
    {
        platform::TimeZone::resetDefault();
        PlatformTest::TearDown();
    }
    // The date parts are read in UTC whatever the default zone is, so a test can change the zone
    // without moving the instant. A failed assertion in here leaves only this helper, not the test
    // that called it.
    void setDate(int year, int month, int day, int hour)
    {
        platform::DateComponents when;
        when.year = year;
        when.month = month;
        when.day = day;
        when.hour = hour;
        const auto date = platform::Calendar(platform::TimeZone::utc()).date(when);
        ASSERT_TRUE(date);
        clock().setNow(date->timeIntervalSince1970());
    }
};

TEST_F(RedPaperYearsTest, TheYearsRunFrom2015ToTheYearOfTheDevicesTimeZone)
{
    // The clock is set before each record is made because the years are worked out on
    // construction. A clock before 2015 still gives one year, so the list is not empty.
    setDate(2014, 6, 1, 0);
    KVMyRedPaperDTO before;
    EXPECT_EQ(before.yearArray, std::vector<std::string> { "2015" });
    EXPECT_EQ(before.currentYearStr, "2015");
    setDate(2017, 3, 1, 0);
    KVMyRedPaperDTO later;
    EXPECT_EQ(later.yearArray, (std::vector<std::string> { "2015", "2016", "2017" }));
    EXPECT_EQ(later.currentYearStr, "2017");
    // New Year's Eve 20:00 UTC is already the next year in Shanghai.
    setDate(2025, 12, 31, 20);
    // Shanghai is eight hours ahead of UTC, so 20:00 on 31 December is 04:00 on 1 January there,
    // and the current year is 2026.
    platform::TimeZone::setDefault(*platform::TimeZone::named("Asia/Shanghai"));
    KVMyRedPaperDTO shanghai;
    EXPECT_EQ(shanghai.currentYearStr, "2026");
    platform::TimeZone::setDefault(platform::TimeZone::utc());
    // The zone has changed but the record still holds the year found on construction, so the years
    // are asked for again. The same instant now falls in 2025.
    shanghai.getYearData();
    EXPECT_EQ(shanghai.currentYearStr, "2025");
}

} // namespace

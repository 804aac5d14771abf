#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "VQX_IOS/QxRecordArchiver.h"
#include "VQX_IOS/VQx_IOS_PageInfo.h"

#include "MonitoringTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::optional<std::string>>;

struct TextJoinCase {
    const char* name;
    Texts values; // nullopt is an absent value
    const char* line;
};

class TextJoinTest : public ::testing::TestWithParam<TextJoinCase> { };

TEST_P(TextJoinTest, JoinsTextFields)
{
    std::string line;
    for (const auto& value : GetParam().values)
        Qx_Pf_Info::JointSourceStr(line, value.value_or(std::string()));
    EXPECT_EQ(line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, TextJoinTest,
    ::testing::Values(TextJoinCase { "AbsentInTheMiddle", { "a", std::nullopt, "c" }, "a||c" },
        TextJoinCase { "AbsentFirst", { std::nullopt, "b" }, " |b" },
        TextJoinCase { "EmptyAlone", { "" }, " " }, TextJoinCase { "EmptyLast", { "x", "" }, "x|" },
        TextJoinCase { "NothingEscaped", { "a|b", "c#@#d", "e\nf" }, "a|b|c#@#d|e\nf" },
        TextJoinCase { "EmptyFirstThenEmpty", { "", "" }, " |" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Qx_Pf_InfoTest, NumbersJoinWithoutBlanks)
{
    std::string line;
    Qx_Pf_Info::JointInt(line, 5);
    Qx_Pf_Info::JointFloat(line, 12.34f);
    EXPECT_EQ(line, "5|12.3");

    std::string alone;
    Qx_Pf_Info::JointLong(alone, -1);
    EXPECT_EQ(alone, "-1");

    std::string big;
    Qx_Pf_Info::JointLong(big, 9'000'000'000LL);
    Qx_Pf_Info::JointInt(big, -2147483647 - 1);
    EXPECT_EQ(big, "9000000000|-2147483648");
}

struct DataJoinCase {
    const char* name;
    std::optional<platform::Data> bytes;
    const char* line; // after a first field "a"
};

class DataJoinTest : public ::testing::TestWithParam<DataJoinCase> { };

TEST_P(DataJoinTest, JoinsBinaryFieldsAsBase64)
{
    std::string line = "a";
    Qx_Pf_Info::JointData(line, GetParam().bytes);
    EXPECT_EQ(line, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Lines, DataJoinTest,
    ::testing::Values(DataJoinCase { "Absent", std::nullopt, "a|" },
        DataJoinCase { "Empty", platform::Data {}, "a|" },
        DataJoinCase { "OneByte", platform::Data { 'M' }, "a|TQ==" },
        DataJoinCase { "TwoBytes", platform::Data { 'M', 'a' }, "a|TWE=" },
        DataJoinCase { "ThreeBytes", platform::Data { 'M', 'a', 'n' }, "a|TWFu" },
        DataJoinCase { "HighBytes", platform::Data { 0xfb, 0xff, 0xfe, 0x00 }, "a|+//+AA==" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Qx_Pf_InfoTest, EmptyBytesAsFirstFieldGiveABlank)
{
    std::string line;
    Qx_Pf_Info::JointData(line, platform::Data {});
    EXPECT_EQ(line, " ");
}

class Qx_Pf_InfoDateTest : public MonitoringTest { };

TEST_F(Qx_Pf_InfoDateTest, DateFieldsAreSeventeenDigitsOfLocalTime)
{
    auto date = platform::Date::fromTimeIntervalSince1970(beijing(2017, 3, 5, 7, 8, 9, 12));
    std::string line;
    Qx_Pf_Info::JointDate(line, date);
    EXPECT_EQ(line, "20170305070809012");

    std::string second = "x";
    Qx_Pf_Info::JointDate(second, std::nullopt);
    EXPECT_EQ(second, "x|");
    std::string first;
    Qx_Pf_Info::JointDate(first, std::nullopt);
    EXPECT_EQ(first, " ");
}

TEST_F(Qx_Pf_InfoDateTest, TheYearIsTheCalendarYearAroundNewYear)
{
    // 31 December 2018 belongs to the first week of 2019: a week-year pattern would write 2019.
    auto lastDay = platform::Date::fromTimeIntervalSince1970(beijing(2018, 12, 31, 23, 59, 59, 999));
    EXPECT_EQ(Qx_Pf_Info::formatDate(lastDay, "yyyyMMddHHmmssSSS"), "20181231235959999");
    EXPECT_EQ(Qx_Pf_Info::formatDate(lastDay, "yyyy-MM-dd HH:mm:ss"), "2018-12-31 23:59:59");
    // 1 January 2016 belongs to the last week of 2015.
    auto firstDay = platform::Date::fromTimeIntervalSince1970(beijing(2016, 1, 1, 0, 0, 0));
    EXPECT_EQ(Qx_Pf_Info::formatDate(firstDay, "yyyyMMddHHmmssSSS"), "20160101000000000");
}

TEST_F(Qx_Pf_InfoDateTest, TimeStampFollowsTheInstalledClock)
{
    clock().setNow(beijing(2017, 6, 1, 14, 7, 9, 42));
    EXPECT_EQ(Qx_Pf_Info::timeStampNow(), "20170601140709042");
}

struct ListCase {
    const char* name;
    std::vector<std::string> pageNames; // one page record per name; its line is "name" alone
    const char* text;
};

class FormatInfoTest : public ::testing::TestWithParam<ListCase> { };

TEST_P(FormatInfoTest, JoinsRecordLines)
{
    Qx_Pf_Info::List records;
    for (const auto& name : GetParam().pageNames) {
        auto record = std::make_shared<VQx_IOS_PageInfo>();
        record->setWatchTime(name);
        records.push_back(record);
    }
    // Each line is the watch time followed by four empty fields.
    EXPECT_EQ(Qx_Pf_Info::format_info(records), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Lists, FormatInfoTest,
    ::testing::Values(ListCase { "Empty", {}, "" }, ListCase { "One", { "a" }, "a||||" },
        ListCase { "Three", { "a", "b", "c" }, "a||||#@#b||||#@#c||||" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Qx_Pf_InfoTest, ARecordWithAnEmptyLineKeepsItsPlace)
{
    Qx_Pf_Info::List records { std::make_shared<VQx_IOS_PageInfo>(), std::make_shared<Qx_Pf_Info>(),
        std::make_shared<VQx_IOS_PageInfo>() };
    EXPECT_EQ(Qx_Pf_Info::format_info(records), " ||||#@##@# ||||");
}

TEST(Qx_Pf_InfoTest, Md5IsLowerCaseHex)
{
    EXPECT_EQ(Qx_Pf_Info::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Qx_Pf_Info::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(
        Qx_Pf_Info::md5("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(Qx_Pf_Info::md5Data(platform::dataFromString("钱包")), Qx_Pf_Info::md5("钱包"));
    EXPECT_EQ(Qx_Pf_Info::md5Data({}), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Qx_Pf_InfoTest, Md5OfTextStopsAtTheFirstNul)
{
    std::string withNul("ab\0cd", 5);
    EXPECT_EQ(Qx_Pf_Info::md5(withNul), Qx_Pf_Info::md5("ab"));
    EXPECT_NE(Qx_Pf_Info::md5Data(platform::dataFromString(withNul)), Qx_Pf_Info::md5("ab"));
}

TEST(Qx_Pf_InfoTest, UrlEncodingEscapesAllButTheUnreservedCharacters)
{
    EXPECT_EQ(Qx_Pf_Info::urlEncodeValue("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(Qx_Pf_Info::urlEncodeValue("a-b_c.d~e"), "a-b_c.d~e");
    EXPECT_EQ(Qx_Pf_Info::urlEncodeValue(":/?#[]@!$&'()*+,;=%|\""),
        "%3A%2F%3F%23%5B%5D%40%21%24%26%27%28%29%2A%2B%2C%3B%3D%25%7C%22");
}

class Qx_Pf_InfoArchiveTest : public MonitoringTest { };

TEST_F(Qx_Pf_InfoArchiveTest, ArchivedRecordKeepsItsCreationTimeAndFields)
{
    double made = clock().now();
    auto record = std::make_shared<VQx_IOS_PageInfo>();
    EXPECT_GE(record->createTime().timeIntervalSince1970(), made);
    record->setPageName("A");
    record->setPageID("7");
    clock().advance(100);

    auto data = QxRecordArchiver::dataWithList({ record });
    auto back = QxRecordArchiver::listWithData(data);
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 1u);
    auto page = std::dynamic_pointer_cast<VQx_IOS_PageInfo>(back->front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->createTime(), record->createTime());
    EXPECT_EQ(page->description(), record->description());
}

TEST_F(Qx_Pf_InfoArchiveTest, AFieldThatIsNoUTF8KeepsTheQueueReadable)
{
    // Text taken from raw bytes: the queue stores and reads back whole, the bad bytes as U+FFFD.
    auto odd = std::make_shared<VQx_IOS_PageInfo>();
    odd->setPageName(std::string("pay\xff\xc3"));
    odd->setPageID("7");
    auto plain = std::make_shared<VQx_IOS_PageInfo>();
    plain->setPageName("home");

    auto back = QxRecordArchiver::listWithData(QxRecordArchiver::dataWithList({ odd, plain }));
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), 2u);
    auto page = std::dynamic_pointer_cast<VQx_IOS_PageInfo>(back->front());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->pageName(), "pay\uFFFD\uFFFD");
    EXPECT_EQ(page->pageID(), "7");
    auto again = QxRecordArchiver::listWithData(QxRecordArchiver::dataWithList(*back));
    ASSERT_TRUE(again.has_value());
    ASSERT_EQ(again->size(), 2u);
    EXPECT_EQ(again->front()->description(), page->description());
    EXPECT_EQ(again->back()->description(), plain->description());
}

TEST_F(Qx_Pf_InfoArchiveTest, BytesThatAreNoArchiveReadAsNothing)
{
    EXPECT_FALSE(QxRecordArchiver::listWithData(platform::dataFromString("not a list")).has_value());
}

} // namespace

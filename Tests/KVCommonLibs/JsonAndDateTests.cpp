/*
 * Tests the helpers that parse JSON into Values, remove nulls, lay out JSON text and convert
 * dates. Tests that need the log or a clock they can set use the fixture, which collects log
 * messages in memory so that failed parses can be counted. The null-removal tests check more than
 * equality: sharesPayloadWith tells which branches were reused and which were built anew.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSArray+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSDate+KVAdditions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSDictionary+RemoveNull.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Gives each test a fresh sink. It is added after the base set-up and removed before the base
// tear-down; left in place, it would go on receiving the messages of later tests.
class JsonHelpersTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        sink_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(sink_);
    }
    void TearDown() override
    {
        platform::Logger::removeSink(sink_);
        PlatformTest::TearDown();
    }
    // Counts messages that hold the text and have exactly flag 16, so the same text logged at
    // another level adds nothing.
    int linesContaining(const std::string& text) const
    {
        int count = 0;
        for (const auto& message : sink_->messages())
            count += message.message.find(text) != std::string::npos && message.flag == 16 ? 1 : 0;
        return count;
    }
    std::shared_ptr<platform::Logger::MemorySink> sink_;
};

TEST_F(JsonHelpersTest, DictionaryFromJsonRemovesNullsAtEveryDepth)
{
    // The list [null,2] shrinks to [2], while "f" stays because "null" in quotes is a text and not
    // a null.
    Value parsed
        = dictionaryFromJson(std::string(R"({"a":null,"b":{"c":null,"d":1},"e":[null,2],"f":"null"})"));
    EXPECT_EQ(parsed,
        Value::dictionary(
            { { "b", Value::dictionary({ { "d", 1 } }) }, { "e", Value::array({ 2 }) }, { "f", "null" } }));
    EXPECT_EQ(linesContaining("JSON解析错误"), 0);
}

TEST_F(JsonHelpersTest, BadInputGivesAnEmptyDictionaryAndOneLogLineEach)
{
    // "[1,2]" is valid JSON but no dictionary, so it is refused just like broken, blank and absent
    // input.
    const std::optional<std::string> inputs[] = { std::string("[1,2]"), std::string("not json"),
        std::string(" "), std::nullopt, std::string("\n") };
    int expectedLines = 0;
    for (const auto& input : inputs) {
        Value parsed = dictionaryFromJson(input);
        EXPECT_TRUE(parsed.isDictionary());
        EXPECT_EQ(parsed.size(), 0u);
        // The sink is not emptied between inputs, so the count has to grow by exactly one per
        // pass: 1 after the first, 5 after the last.
        EXPECT_EQ(linesContaining("=====JSON解析错误====="), ++expectedLines) << input.value_or("(absent)");
    }
}

TEST_F(JsonHelpersTest, ObjectFromJsonKeepsNulls)
{
    auto list = objectFromJSONString("[1,null]");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_TRUE((*list)[1].isNull());
    EXPECT_EQ(objectFromJSONString("{bad"), std::nullopt);
    // A failure here is logged with a different text from that of dictionaryFromJson, so the two
    // can be told apart in a log.
    EXPECT_EQ(linesContaining("The json parse error."), 1);
}

TEST(RemoveNullTest, FlagOffCleansOnlyTheTopLevel)
{
    // The list is [null,[null,1]]. With the flag off just the outer null goes, giving [[null,1]];
    // the plain call goes down as well and gives [[1]].
    Value inner = Value::array({ nullptr, 1 });
    Value list = Value::array({ nullptr, inner });
    EXPECT_EQ(arrayByRemovingNullRecursively(list, false), Value::array({ inner }));
    EXPECT_EQ(arrayByRemovingNull(list), Value::array({ Value::array({ 1 }) }));
    Value dictionary
        = Value::dictionary({ { "a", nullptr }, { "b", Value::dictionary({ { "c", nullptr } }) } });
    EXPECT_EQ(dictionaryByRemovingNullRecursively(dictionary, false),
        Value::dictionary({ { "b", Value::dictionary({ { "c", nullptr } }) } }));
    // A dictionary that loses its last entry stays in its parent as an empty one; "b" itself is
    // not removed.
    EXPECT_EQ(dictionaryByRemovingNull(dictionary), Value::dictionary({ { "b", Value::dictionary() } }));
}

TEST(RemoveNullTest, AReplyWithoutNullsComesBackAsItIs)
{
    // Holds the near misses: the texts "null" and "(null)", a zero, an empty dictionary and an
    // empty list. None of them is a null, so none may cause a rebuild.
    auto reply = Value::fromJSON(std::string(
        R"json({"code":"0000","msg":"null","data":{"list":[{"a":1,"b":"(null)"},[2,3]],"n":0,"e":{},"l":[]}})json"));
    ASSERT_TRUE(reply);
    Value cleaned = dictionaryByRemovingNull(*reply);
    EXPECT_TRUE(cleaned.sharesPayloadWith(*reply)) << "no copy is made";
    EXPECT_EQ(cleaned, *reply);
    Value list = (*reply)["data"]["list"];
    EXPECT_TRUE(arrayByRemovingNull(list).sharesPayloadWith(list));
    EXPECT_TRUE(dictionaryByRemovingNullRecursively(*reply, false).sharesPayloadWith(*reply));
}

TEST(RemoveNullTest, OnlyTheBranchesWithNullsAreRebuilt)
{
    // The nulls inside deep.list force a new list, and with it a new "deep" and a new root, since
    // a parent has to point to its changed child. "keep" and "deep.clean" lie off that path and
    // stay shared with the reply.
    auto reply = Value::fromJSON(std::string(
        R"({"keep":{"x":[1,{"y":2}]},"first":null,"deep":{"list":[1,null,{"z":null,"w":3}],"clean":[4]},"last":5})"));
    ASSERT_TRUE(reply);
    Value cleaned = dictionaryByRemovingNull(*reply);
    EXPECT_EQ(
        cleaned.toJSON(), R"({"keep":{"x":[1,{"y":2}]},"deep":{"list":[1,{"w":3}],"clean":[4]},"last":5})");
    EXPECT_TRUE(cleaned["keep"].sharesPayloadWith((*reply)["keep"]));
    EXPECT_TRUE(cleaned["deep"]["clean"].sharesPayloadWith((*reply)["deep"]["clean"]));
    EXPECT_FALSE(cleaned["deep"].sharesPayloadWith((*reply)["deep"]));
    EXPECT_EQ((*reply)["deep"]["list"].size(), 3u) << "the original is untouched";
    EXPECT_TRUE((*reply)["first"].isNull());

    // A null at the very first or last place, alone, or everywhere.
    EXPECT_EQ(arrayByRemovingNull(Value::array({ Value(), 1, 2 })), Value::array({ 1, 2 }));
    EXPECT_EQ(arrayByRemovingNull(Value::array({ 1, 2, Value() })), Value::array({ 1, 2 }));
    EXPECT_EQ(arrayByRemovingNull(Value::array({ Value(), Value() })), Value::array());
    EXPECT_EQ(dictionaryByRemovingNull(Value::dictionary({ { "a", Value() } })), Value::dictionary());
    EXPECT_EQ(
        dictionaryByRemovingNull(Value::dictionary({ { "a", 1 }, { "b", Value() } })).toJSON(), R"({"a":1})");
    // Order is kept on either side of a removed key.
    EXPECT_EQ(dictionaryByRemovingNull(*Value::fromJSON(std::string(R"({"c":1,"b":null,"a":2})"))).toJSON(),
        R"({"c":1,"a":2})");
}

TEST(FormatJsonTest, LaysOutLevelsAndLeavesStringsAlone)
{
    // Each level indents by four spaces. Line breaks follow an opening bracket and a comma and
    // precede a closing bracket; a colon gets no blank after it.
    EXPECT_EQ(
        formatJSON(R"({"a":1,"b":[1,2]})"), "{\n    \"a\":1,\n    \"b\":[\n        1,\n        2\n    ]\n}");
    // The escaped quote in "a\"b,c" must not end the string, or the comma after it would be taken
    // for a separator and break the line.
    EXPECT_EQ(formatJSON(R"({"k":"x, y:{z}","q":"a\"b,c"})"),
        "{\n    \"k\":\"x, y:{z}\",\n    \"q\":\"a\\\"b,c\"\n}");
}

TEST_F(JsonHelpersTest, DatesAndTheReferenceTimeStamp)
{
    // The stamp counts milliseconds from the reference date, not from 1970, so one second after
    // that date is 1000.
    clock().setNow(platform::Date::kReferenceDateSince1970 + 1);
    EXPECT_EQ(timeStamp(), 1000u);
    // 12.3456 seconds are 12345.6 milliseconds; the fraction is cut off, as rounding would give
    // 12346.
    clock().setNow(platform::Date::kReferenceDateSince1970 + 12.3456);
    EXPECT_EQ(timeStamp(), 12345u);

    // With a fixed default zone the machine's own setting plays no part. The reset at the end
    // gives later tests the usual default back.
    platform::TimeZone::setDefault(platform::TimeZone::utc());
    // The text has to match the pattern's separators; digits in the right order are not enough.
    EXPECT_EQ(dateFromString("20170101", "yyyy-MM-dd"), std::nullopt);
    auto date = dateFromString("2017-01-02 03:04:05", "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(date);
    EXPECT_EQ(stringFromDate(*date, "yyyy/MM/dd HH:mm"), "2017/01/02 03:04");
    EXPECT_EQ(stringWithDateFormat(*date, "ss"), "05");
    platform::TimeZone::resetDefault();
}

} // namespace

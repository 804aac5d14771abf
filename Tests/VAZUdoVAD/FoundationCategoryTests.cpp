// The component's text, JSON and money routines, as tables of their edge cases.
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSDictionary+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Value;

TEST(KVMPayMoneyTest, FenReadAsYuanWithTheSignFirst)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "12345", "123.45" },
        { "5", "0.05" },
        { "100", "1.00" },
        { "99", "0.99" },
        { "", "0.00" },
        { "abc", "0.00" },
        { "12ab", "0.12" },
        { "-5", "-0.05" },
        { "-12345", "-123.45" },
        { "-100", "-1.00" },
        { "0", "0.00" },
        { "-9223372036854775808", "-92233720368547758.08" },
    };
    for (const auto& [fen, yuan] : cases)
        EXPECT_EQ(wq_formatMoneyWithAmount(fen), yuan) << fen;
}

TEST(KVMPayLimitTextTest, EachLimitCountsOnlyAsANonZeroText)
{
    struct Case {
        Value single;
        Value other;
        std::string day;
        std::string month;
    };
    const std::vector<Case> cases = {
        { "5000", "20000", "限额：5000元/笔,20000元/日", "限额：5000元/笔,20000元/月" },
        { "5000", "0", "限额：5000元/笔", "限额：5000元/笔" },
        { Value(), "20000", "限额：20000元/日", "限额：20000元/月" },
        { 5000, "20000", "限额：20000元/日", "限额：20000元/月" },
        { "0", Value(), "", "" },
        { "49.90", "abc", "限额：49.90元/笔", "限额：49.90元/笔" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wq_formatTextWithSingleLimitDayLimit(c.single, c.other), c.day) << c.single.description();
        EXPECT_EQ(wq_formatTextWithSingleLimitMonthLimit(c.single, c.other), c.month)
            << c.single.description();
    }
}

TEST(KVMPayJsonTest, TextsBecomeObjectsWithoutNullsOrAnEmptyDictionary)
{
    const std::vector<std::pair<std::optional<std::string>, Value>> cases = {
        { std::nullopt, Value::dictionary() },
        { "", Value::dictionary() },
        { "  \t", Value::dictionary() },
        { "not json", Value::dictionary() },
        { "[1,2]", Value::dictionary() },
        { "\"text\"", Value::dictionary() },
        { R"({"a":null,"b":{"c":null,"d":1}})",
            Value::dictionary({ { "b", Value::dictionary({ { "d", 1 } }) } }) },
        { R"({"l":[null,{"x":null,"y":"z"},[null,2]]})",
            Value::dictionary(
                { { "l", Value::array({ Value::dictionary({ { "y", "z" } }), Value::array({ 2 }) }) } }) },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(wqDictionaryFromJson(text), expected) << text.value_or("<nil>");
    EXPECT_EQ(wqJsonFromDictionary(Value::dictionary({ { "a", "中" }, { "b", Value::array({ 1 }) } })),
        R"({"a":"中","b":[1]})");
    EXPECT_EQ(wqJsonFromDictionary(Value::array({ 1 })), "{}");
}

TEST(KVMPayNullRemovalTest, TheFlagDecidesWhetherNestedNullsGo)
{
    const Value nested
        = Value::dictionary({ { "a", Value() }, { "b", Value::dictionary({ { "c", Value() } }) } });
    EXPECT_EQ(wq_dictionaryByRemovingNullRecursively(nested, false),
        Value::dictionary({ { "b", Value::dictionary({ { "c", Value() } }) } }));
    EXPECT_EQ(wq_dictionaryByRemovingNull(nested), Value::dictionary({ { "b", Value::dictionary() } }));
    EXPECT_EQ(wq_arrayByRemovingNull(Value::array({ Value(), 1, Value::array({ Value() }) })),
        Value::array({ 1, Value::array() }));
    EXPECT_EQ(wq_arrayByRemovingNullRecursively(Value::array({ Value(), Value::array({ Value() }) }), false),
        Value::array({ Value::array({ Value() }) }));
}

TEST(KVMPayTextTest, TrimBlankMd5EncodingAndAsterisks)
{
    EXPECT_FALSE(wq_isEmptyOrWhitespace("\n")) << "a line break is not blank";
    EXPECT_TRUE(wq_isEmptyOrWhitespace(" \t "));
    EXPECT_TRUE(wq_isEmptyOrWhitespace(""));
    EXPECT_EQ(wq_trim("\n"), "");
    EXPECT_EQ(wq_trim(" \t a b\r\n"), "a b");
    EXPECT_EQ(wq_trim("\xE3\x80\x80中文\xE3\x80\x80"), "中文");
    EXPECT_EQ(wqMD5Hash("123456"), "e10adc3949ba59abbe56e057f20f883e");
    EXPECT_EQ(WQURLEncoding("a+b=c/d"), "a%2Bb%3Dc%2Fd");
    EXPECT_EQ(WQURLEncoding("!*'();:@&=+$,/?%#[] -_.~"),
        "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%20-_.~");
    EXPECT_EQ(WQURLEncoding("中"), "%E4%B8%AD");
    EXPECT_EQ(wq_removeAsterisk("6222 **** **** 1234"), "6222   1234");
}

TEST(KVMPayRandomKeyTest, DistinctLettersAndDigitsOfTheAskedLengthOrNothing)
{
    for (long length : { 0L, 1L, 8L, 16L, 62L }) {
        auto key = wqRandomKey(length);
        ASSERT_TRUE(key) << length;
        EXPECT_EQ(key->size(), static_cast<size_t>(length));
        std::set<char> seen(key->begin(), key->end());
        EXPECT_EQ(seen.size(), key->size()) << *key;
        EXPECT_TRUE(std::all_of(
            key->begin(), key->end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }));
    }
    EXPECT_EQ(wqRandomKey(-1), std::nullopt);
    EXPECT_EQ(wqRandomKey(63), std::nullopt);
    EXPECT_NE(wqRandomKey(8), wqRandomKey(8));
}

TEST(KVMPayQuotaTest, OnlyNonZeroTextsCount)
{
    EXPECT_TRUE(wq_isValidQuota(Value("100")));
    EXPECT_FALSE(wq_isValidQuota(Value("0")));
    EXPECT_FALSE(wq_isValidQuota(Value("abc")));
    EXPECT_FALSE(wq_isValidQuota(Value(100)));
    EXPECT_FALSE(wq_isValidQuota(Value()));
}

} // namespace

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

TEST(QueryStringTest, NoEncodeJoinsTextAndNumberPairsInDictionaryOrder)
{
    Value parameters
        = Value::dictionary({ { "partner", "KV_IPHONE" }, { "amount", 100 }, { "memo", "a&b=c" } });
    EXPECT_EQ(queryStringNoEncodeFromDictionary(parameters), "partner=KV_IPHONE&amount=100&memo=a&b=c");

    // Order is the dictionary's, not sorted.
    Value reversed = Value::dictionary({ { "z", "1" }, { "a", "2" } });
    EXPECT_EQ(queryStringNoEncodeFromDictionary(reversed), "z=1&a=2");
}

TEST(QueryStringTest, BuildersSkipOtherKindsAndKeepEmptyTexts)
{
    Value parameters = Value::dictionary(
        { { "n", nullptr }, { "list", Value::array({ 1 }) }, { "nested", Value::dictionary({ { "a", 1 } }) },
            { "empty", "" }, { "flag", true }, { "text", "中 文" } });
    EXPECT_EQ(queryStringNoEncodeFromDictionary(parameters), "empty=&flag=1&text=中 文");
    EXPECT_EQ(queryStringFromDictionary(parameters), "empty=&flag=1&text=%E4%B8%AD%20%E6%96%87");
    EXPECT_EQ(queryStringNoEncodeFromDictionary(Value::dictionary()), "");
    EXPECT_EQ(queryStringNoEncodeFromDictionary(Value()), "");
}

TEST(QueryStringTest, PairListsAndKeyValues)
{
    EXPECT_EQ(queryStringFromArray(Value::array({ "k", "v", "n", Value::array({}) })), "k=v");
    EXPECT_EQ(queryStringFromArray(Value::array({ "k", "a b", 3, 4, "odd" })), "k=a%20b&3=4");
    EXPECT_EQ(queryStringFromKeyValues({ "a", "1", "b", "x y", Value(), "c", "3" }), "a=1&b=x%20y");
    EXPECT_EQ(queryStringFromKeyValues({ "a", "1", "a", "2" }), "a=2");
}

TEST(QueryStringTest, AppendingToAddresses)
{
    Value one = Value::dictionary({ { "b", "x y" } });
    EXPECT_EQ(urlByAppendingDict("http://h/p", Value::dictionary()), "http://h/p?");
    EXPECT_EQ(urlByAppendingDict("http://h/p?a=1", Value::dictionary()), "http://h/p?a=1&");
    EXPECT_EQ(urlByAppendingDict("http://h/p", one), "http://h/p?b=x%20y");
    EXPECT_EQ(urlByAppendingDictNoEncode("http://h/p?a=1", one), "http://h/p?a=1&b=x y");
    EXPECT_EQ(urlByAppendingDictNoEncode("http://h/p", Value()), "http://h/p");
    EXPECT_EQ(urlByAppendingDictNoEncode("http://h/p", Value("null")), "http://h/p");
    EXPECT_EQ(urlByAppendingArray("http://h/p", Value::array({ "k", "v" })), "http://h/p?k=v");
    EXPECT_EQ(stringByAddingQueryDictionary("a", Value::dictionary({ { "q", "x?y=z" } })), "a?q=x%3Fy%3Dz");
    EXPECT_EQ(stringByAddingQueryDictionary("a?b=1", Value::dictionary({ { "q", "1" } })), "a?b=1&q=1");
}

TEST(QueryStringTest, PercentEncodingAndDecoding)
{
    EXPECT_EQ(URLEncoding("a b&c=d/中"), "a%20b%26c%3Dd%2F%E4%B8%AD");
    EXPECT_EQ(URLEncoding("-._~"), "-._~");
    EXPECT_EQ(
        URLEncoding("!*'();:@&=+$,/?%#[]"), "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D");
    EXPECT_EQ(URLDecoding("a+b%20c"), "a b c");
    EXPECT_EQ(URLDecoding("%E4%B8"), std::nullopt);
    EXPECT_EQ(URLDecoding("%E4%B8%AD"), "中");
}

TEST(QueryStringTest, ParsingSplitsBeforeDecoding)
{
    Value parsed = queryDictionaryUsingEncoding("a=1&b=2;c=3&d&e=1=2");
    EXPECT_EQ(parsed, Value::dictionary({ { "a", "1" }, { "b", "2" }, { "c", "3" } }));

    // Escaped separators inside a value are data, not separators; "+" stays "+".
    Value escaped = queryDictionaryUsingEncoding(" x=a%26b%3Dc&&y=1+2;%E4%B8%AD=%E6%96%87");
    EXPECT_EQ(escaped, Value::dictionary({ { "x", "a&b=c" }, { "y", "1+2" }, { "中", "文" } }));
    // A pair that does not decode is skipped, the others kept.
    EXPECT_EQ(queryDictionaryUsingEncoding("a=%E4%B8&b=2"), Value::dictionary({ { "b", "2" } }));
}

TEST(TextTestsTest, WhiteSpaceAndContainment)
{
    EXPECT_TRUE(isEmptyOrWhitespace(" \t"));
    EXPECT_FALSE(isEmptyOrWhitespace("\n"));
    EXPECT_TRUE(isWhitespaceAndNewlines("\n"));
    EXPECT_TRUE(isWhitespaceAndNewlines(""));
    EXPECT_FALSE(isWhitespaceAndNewlines(" a"));
    EXPECT_EQ(trim(" \n a b \t"), "a b");
    EXPECT_TRUE(plm_containsString("Hello World", "WORLD"));
    EXPECT_FALSE(plm_containsString("Hello", "bye"));
    EXPECT_EQ(replacedWhiteSpacsByString(Value("a  b\t\nc"), Value("$1")), "a$1b$1c");
    EXPECT_EQ(replacedWhiteSpacsByString(Value("(null)"), Value("-")), std::nullopt);
    EXPECT_EQ(replacedWhiteSpacsByString(Value("a b"), Value()), std::nullopt);
}

TEST(TextTestsTest, AccessorNamesVersionsAndLengths)
{
    EXPECT_EQ(setterToGetter("setUserName:"), "userName");
    EXPECT_EQ(getterToSetter("userName"), "setUserName:");
    EXPECT_TRUE(isSetter("setX:"));
    EXPECT_TRUE(isGetter("name"));

    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = { { "1.0", "1.0a1", 1 }, { "1.0a1", "1.0a2", -1 }, { "1.10", "1.9", -1 },
        { "2", "10", 1 }, { "1.0", "1.0", 0 }, { "1.0a1", "1.0", -1 }, { "1.0a10", "1.0a9", 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(versionStringCompare(c.a, c.b), c.expected) << c.a << " vs " << c.b;

    EXPECT_EQ(calculateTextNumber("ab"), 1);
    EXPECT_EQ(calculateTextNumber("中a"), 2);
    EXPECT_EQ(calculateTextNumber("abc"), 2);
    EXPECT_EQ(calculateTextNumber(""), 0);
    EXPECT_EQ(convertToInt("a中"), 3);
    EXPECT_EQ(convertToInt(""), 0);
}

TEST(TextTestsTest, AddressesInText)
{
    auto urls = allURLs("see http://a.com/x?y=1 and HTTPS://b.org/z");
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_EQ(urls[0], "http://a.com/x?y=1");
    EXPECT_EQ(urls[1], "HTTPS://b.org/z");
    EXPECT_TRUE(allURLs("no address here").empty());
    EXPECT_EQ(allURLs("x https://a.b,\tc http://d").size(), 2u);
}

TEST(TextTestsTest, NullLikeValues)
{
    EXPECT_TRUE(isNullLikeValue(Value()));
    EXPECT_TRUE(isNullLikeValue(Value("null")));
    EXPECT_TRUE(isNullLikeValue(Value("(null)")));
    EXPECT_FALSE(isNullLikeValue(Value("")));
    EXPECT_FALSE(isNullLikeValue(Value(0)));
}

} // namespace

#include "Platform/Foundation/Text.h"

#include "TextSamples.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using platform::CharacterSet;
using platform::ComparisonResult;
using platform::NotFound;
using platform::Range;
using platform::Text;

namespace {

TEST(TextTests, LengthCountsUTF16Units)
{
    struct Case {
        std::string text;
        long length;
    };
    const Case cases[] = {
        { "", 0 }, { "abc", 3 }, { "中国", 2 }, { "支付宝abc", 6 }, { kEmoji, 2 }, { "a" + kEmoji + "b", 4 },
        { "é", 1 }, { "e\xCC\x81", 2 }, // precomposed and decomposed e acute
        { "\xFF", 1 }, // a bad byte reads as one U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::length(c.text), c.length) << c.text;
}

TEST(TextTests, CharacterAtGivesUTF16UnitsAndZeroOutside)
{
    const std::string text = "中" + kEmoji + "a";
    EXPECT_EQ(Text::characterAt(text, 0), u'中');
    EXPECT_EQ(Text::characterAt(text, 1), char16_t(0xD83D));
    EXPECT_EQ(Text::characterAt(text, 2), char16_t(0xDE00));
    EXPECT_EQ(Text::characterAt(text, 3), u'a');
    EXPECT_EQ(Text::characterAt(text, 4), 0);
    EXPECT_EQ(Text::characterAt(text, -1), 0);
    EXPECT_EQ(Text::characterAt("", 0), 0);
}

TEST(TextTests, SubstringsCountUnitsAndClamp)
{
    struct Case {
        std::string text;
        Range range;
        std::string expected;
    };
    const Case cases[] = {
        { "hello world", { 6, 5 }, "world" }, { "中华人民共和国", { 2, 2 }, "人民" },
        { "a" + kEmoji + "b", { 1, 2 }, kEmoji }, { "a" + kEmoji + "b", { 3, 1 }, "b" },
        { "abc", { 1, 100 }, "bc" }, // length past the end is cut
        { "abc", { 5, 2 }, "" }, // location past the end gives nothing
        { "abc", { -3, 2 }, "ab" }, // negative location starts at 0
        { "abc", { 1, -1 }, "" }, { "abc", { LONG_MAX, LONG_MAX }, "" }, // no overflow
        { "a" + kEmoji, { 1, 1 }, "\xEF\xBF\xBD" }, // a lone half of a pair becomes U+FFFD
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::substring(c.text, c.range), c.expected)
            << c.text << " " << c.range.location << "," << c.range.length;

    EXPECT_EQ(Text::substringFrom("支付宝钱包", 3), "钱包");
    EXPECT_EQ(Text::substringFrom("abc", 10), "");
    EXPECT_EQ(Text::substringFrom("abc", -1), "abc");
    EXPECT_EQ(Text::substringTo("支付宝钱包", 3), "支付宝");
    EXPECT_EQ(Text::substringTo(kEmoji + "x", 2), kEmoji);
    EXPECT_EQ(Text::substringTo("abc", 10), "abc");
    EXPECT_EQ(Text::substringTo("abc", -2), "");
}

TEST(TextTests, ReplacingCharactersInRange)
{
    struct Case {
        std::string text;
        Range range;
        std::string with;
        std::string expected;
    };
    const Case cases[] = {
        { "13812345678", { 3, 4 }, "****", "138****5678" }, { "中国银行", { 2, 2 }, "人民", "中国人民" },
        { "a" + kEmoji + "b", { 1, 2 }, "-", "a-b" },
        { "abc", { 3, 0 }, "d", "abcd" }, // insertion at the end
        { "abc", { 2, 10 }, "Z", "abZ" }, // clamped
        { "abc", { 9, 1 }, "Z", "abcZ" }, // past the end appends
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::replacingCharacters(c.text, c.range, c.with), c.expected) << c.text;
}

TEST(TextTests, RangeOfSearchesInUnits)
{
    struct Case {
        std::string text;
        std::string search;
        Text::CompareOptions options;
        Range expected;
    };
    const Case cases[] = {
        { "hello world", "o", Text::CompareDefault, { 4, 1 } },
        { "hello world", "o", Text::Backwards, { 7, 1 } },
        { kEmoji + "中国" + kEmoji + "中国", "中国", Text::CompareDefault, { 2, 2 } },
        { kEmoji + "中国" + kEmoji + "中国", "中国", Text::Backwards, { 6, 2 } },
        { "Hello", "hELLO", Text::CaseInsensitive, { 0, 5 } },
        { "Hello", "hello", Text::CompareDefault, { NotFound, 0 } },
        { "abcabc", "abc", Text::Anchored, { 0, 3 } },
        { "xabc", "abc", Text::Anchored, { NotFound, 0 } },
        { "abcx", "abc", Text::Anchored | Text::Backwards, { NotFound, 0 } },
        { "xabc", "abc", Text::Anchored | Text::Backwards, { 1, 3 } },
        { "abc", "", Text::CompareDefault, { NotFound, 0 } },
        { "", "a", Text::CompareDefault, { NotFound, 0 } },
        { "ab", "abc", Text::CompareDefault, { NotFound, 0 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::rangeOf(c.text, c.search, c.options), c.expected) << c.text << " / " << c.search;

    EXPECT_EQ(Text::rangeOf("abcabc", "abc", Text::CompareDefault, { 1, 5 }), (Range { 3, 3 }));
    EXPECT_EQ(Text::rangeOf("abcabc", "abc", Text::CompareDefault, { 1, 4 }), (Range { NotFound, 0 }));
    EXPECT_EQ(Text::rangeOf("abc", "c", Text::CompareDefault, { -5, 100 }), (Range { 2, 1 }));
}

TEST(TextTests, ContainsPrefixSuffixFollowThePlatform)
{
    EXPECT_TRUE(Text::contains("支付宝钱包", "钱"));
    EXPECT_FALSE(Text::contains("abc", ""));
    EXPECT_TRUE(Text::contains("ABC", "b", Text::CaseInsensitive));
    EXPECT_TRUE(Text::hasPrefix("https://x", "https://"));
    EXPECT_FALSE(Text::hasPrefix("http", "https"));
    EXPECT_FALSE(Text::hasPrefix("abc", "")); // the platform answers NO for an empty prefix
    EXPECT_TRUE(Text::hasSuffix("图片.png", ".png"));
    EXPECT_FALSE(Text::hasSuffix("png", ".png"));
    EXPECT_FALSE(Text::hasSuffix("abc", ""));
}

TEST(TextTests, RangeOfCharacterFromSet)
{
    EXPECT_EQ(Text::rangeOfCharacter("abc123", CharacterSet::decimalDigits()), (Range { 3, 1 }));
    EXPECT_EQ(Text::rangeOfCharacter("abc123", CharacterSet::letters(), Text::Backwards), (Range { 2, 1 }));
    EXPECT_EQ(Text::rangeOfCharacter("ab" + kEmoji, CharacterSet::fromString(kEmoji)), (Range { 2, 2 }));
    EXPECT_EQ(Text::rangeOfCharacter("abc", CharacterSet::decimalDigits()), (Range { NotFound, 0 }));
}

TEST(TextTests, ComponentsAndJoin)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(Text::components("a&b=c&&d", "&"), (V { "a", "b=c", "", "d" }));
    EXPECT_EQ(Text::components("", ","), (V { "" }));
    EXPECT_EQ(Text::components("abc", ""), (V { "abc" }));
    EXPECT_EQ(Text::components(",a,", ","), (V { "", "a", "" }));
    EXPECT_EQ(Text::components("北京|上海|" + kEmoji, "|"), (V { "北京", "上海", kEmoji }));
    EXPECT_EQ(Text::components("1.0a2", "a"), (V { "1.0", "2" }));
    EXPECT_EQ(Text::components("a b\tc", CharacterSet::whitespace()), (V { "a", "b", "c" }));
    EXPECT_EQ(Text::joined({ "a", "b", "" }, "&"), "a&b&");
    EXPECT_EQ(Text::joined({}, "&"), "");
}

TEST(TextTests, ReplacingOccurrences)
{
    struct Case {
        std::string text, target, with;
        Text::CompareOptions options;
        std::string expected;
    };
    const Case cases[] = {
        { "a?b?c", "?", "%3F", Text::CompareDefault, "a%3Fb%3Fc" },
        { "aaa", "aa", "b", Text::CompareDefault, "ba" },
        { "1,234,567.89", ",", "", Text::CompareDefault, "1234567.89" },
        { "中国中国", "国", "华", Text::CompareDefault, "中华中华" },
        { "Foo foo FOO", "foo", "bar", Text::CaseInsensitive, "bar bar bar" },
        { "abc", "", "x", Text::CompareDefault, "abc" },
        { kEmoji + "x" + kEmoji, kEmoji, ":)", Text::CompareDefault, ":)x:)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::replacingOccurrences(c.text, c.target, c.with, c.options), c.expected) << c.text;
}

TEST(TextTests, TrimmingByCharacterSets)
{
    struct Case {
        std::string text;
        CharacterSet set;
        std::string expected;
    };
    const Case cases[] = {
        { "  a b \t", CharacterSet::whitespace(), "a b" },
        { "\n a \r\n", CharacterSet::whitespace(), "\n a \r\n" }, // line breaks are not white space
        { "\n a \r\n", CharacterSet::whitespaceAndNewlines(), "a" },
        { "\u3000中文\u3000", CharacterSet::whitespaceAndNewlines(), "中文" }, // ideographic space
        { "\u00A0x\u2028", CharacterSet::whitespaceAndNewlines(), "x" },
        { "007abc700", CharacterSet::decimalDigits(), "abc" },
        { "１２ab３", CharacterSet::decimalDigits(), "ab" }, // full-width digits are digits
        { "..!?a,b!", CharacterSet::punctuation(), "a,b" },
        { "abc123def", CharacterSet::letters(), "123" },
        { "中文123", CharacterSet::letters(), "123" },
        { "#a1!", CharacterSet::alphanumerics().inverted(), "a1" },
        { kEmoji + "ok" + kEmoji, CharacterSet::fromString(kEmoji), "ok" },
        { "xxaxx", CharacterSet::fromString("x"), "a" },
        { "   ", CharacterSet::whitespace(), "" },
        { "", CharacterSet::whitespace(), "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::trimming(c.text, c.set), c.expected) << c.text;
    EXPECT_EQ(Text::trimmingLeading("  a  ", CharacterSet::whitespace()), "a  ");
    EXPECT_EQ(Text::trimmingTrailing("  a  ", CharacterSet::whitespace()), "  a");
    EXPECT_EQ(Text::trimmed(" \t中 国\n"), "中 国");
}

TEST(TextTests, CharacterSetMembership)
{
    EXPECT_TRUE(CharacterSet::whitespace().contains(U' '));
    EXPECT_TRUE(CharacterSet::whitespace().contains(U'\t'));
    EXPECT_FALSE(CharacterSet::whitespace().contains(U'\n'));
    EXPECT_TRUE(CharacterSet::whitespaceAndNewlines().contains(0x85));
    EXPECT_TRUE(CharacterSet::letters().contains(U'中'));
    EXPECT_FALSE(CharacterSet::letters().contains(U'1'));
    EXPECT_TRUE(CharacterSet::decimalDigits().contains(0x0663)); // Arabic-Indic three
    EXPECT_FALSE(CharacterSet::decimalDigits().contains(U'Ⅲ')); // a number, not a decimal digit
    EXPECT_TRUE(CharacterSet::alphanumerics().contains(U'Ⅲ'));
    EXPECT_TRUE(CharacterSet::punctuation().contains(U'，'));
    EXPECT_TRUE(CharacterSet::symbols().contains(U'￥'));
    EXPECT_TRUE(CharacterSet::uppercaseLetters().contains(U'A'));
    EXPECT_FALSE(CharacterSet::uppercaseLetters().contains(U'a'));
    EXPECT_TRUE(CharacterSet::lowercaseLetters().contains(U'a'));
    const auto custom = CharacterSet::fromString("a中" + kEmoji);
    EXPECT_TRUE(custom.contains(0x1F600));
    EXPECT_FALSE(custom.contains(0xD83D));
    EXPECT_TRUE(custom.contains(U'中'));
    EXPECT_FALSE(custom.contains(U'b'));
    EXPECT_TRUE(custom.inverted().contains(U'b'));
    EXPECT_FALSE(custom.inverted().inverted().contains(U'b'));
}

TEST(TextTests, CaseMappingUsesTheRootLocale)
{
    struct Case {
        std::string text, upper, lower, capitalized;
    };
    const Case cases[] = {
        { "hello World", "HELLO WORLD", "hello world", "Hello World" },
        { "abc1d", "ABC1D", "abc1d", "Abc1d" },
        { "hello-world foo_bar", "HELLO-WORLD FOO_BAR", "hello-world foo_bar", "Hello-world Foo_bar" },
        { "mIXED\tcase\nLINES", "MIXED\tCASE\nLINES", "mixed\tcase\nlines", "Mixed\tCase\nLines" },
        { "straße", "STRASSE", "straße", "Straße" },
        { "istanbul", "ISTANBUL", "istanbul", "Istanbul" }, // no Turkish dotted I in the root locale
        { "中文abc", "中文ABC", "中文abc", "中文abc" },
        { "ΣΊΣΥΦΟΣ", "ΣΊΣΥΦΟΣ", "σίσυφος", "Σίσυφος" }, // final sigma
        { kEmoji + "ok", kEmoji + "OK", kEmoji + "ok", kEmoji + "ok" },
        { "", "", "", "" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::uppercase(c.text), c.upper) << c.text;
        EXPECT_EQ(Text::lowercase(c.text), c.lower) << c.text;
        EXPECT_EQ(Text::capitalized(c.text), c.capitalized) << c.text;
    }
}

TEST(TextTests, IntegerValues)
{
    struct Case {
        std::string text;
        int intValue;
        long long longLongValue;
    };
    const Case cases[] = {
        { "123", 123, 123 },
        { "  -42abc", -42, -42 },
        { "\n\t+7", 7, 7 },
        { "12.9", 12, 12 },
        { "abc", 0, 0 },
        { "", 0, 0 },
        { "-", 0, 0 },
        { "+-3", 0, 0 },
        { "- 3", 0, 0 },
        { "0x1A", 0, 0 },
        { "007", 7, 7 },
        { "１２", 0, 0 }, // full-width digits do not read
        { "2147483647", INT_MAX, 2147483647LL },
        { "2147483648", INT_MAX, 2147483648LL },
        { "-2147483649", INT_MIN, -2147483649LL },
        { "99999999999999999999", INT_MAX, LLONG_MAX },
        { "-9223372036854775808", INT_MIN, LLONG_MIN },
        { "-99999999999999999999", INT_MIN, LLONG_MIN },
        { "9223372036854775807", INT_MAX, LLONG_MAX },
        { "\u3000"
          "5",
            5, 5 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text::intValue(c.text), c.intValue) << c.text;
        EXPECT_EQ(Text::longLongValue(c.text), c.longLongValue) << c.text;
    }
}

TEST(TextTests, DoubleValues)
{
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        { "3.14", 3.14 },
        { "  -0.5x", -0.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "+1e3", 1000.0 },
        { "1e", 1.0 },
        { "1e+", 1.0 },
        { "2E-2", 0.02 },
        { "abc", 0.0 },
        { "", 0.0 },
        { ".", 0.0 },
        { "-.", 0.0 },
        { "12.34.56", 12.34 },
        { "1,234.5", 1.0 },
        { "0.125", 0.125 },
        { "1e-400", 0.0 },
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Text::doubleValue(c.text), c.value) << c.text;
    EXPECT_EQ(Text::doubleValue("1e999"), HUGE_VAL);
    EXPECT_EQ(Text::doubleValue("-1e999"), -HUGE_VAL);
    EXPECT_FLOAT_EQ(Text::floatValue("12.5"), 12.5f);
}

TEST(TextTests, BoolValues)
{
    struct Case {
        std::string text;
        bool value;
    };
    const Case cases[] = {
        { "YES", true },
        { "yes", true },
        { "true", true },
        { "T", true },
        { "1", true },
        { "  9", true },
        { "-1", true },
        { "0001", true },
        { "NO", false },
        { "false", false },
        { "0", false },
        { "000", false },
        { "", false },
        { "abc", false },
        { "  y", true },
        { "+0", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::boolValue(c.text), c.value) << c.text;
}

TEST(TextTests, Compare)
{
    struct Case {
        std::string a, b;
        Text::CompareOptions options;
        ComparisonResult expected;
    };
    using R = ComparisonResult;
    const Case cases[] = {
        { "abc", "abc", Text::CompareDefault, R::Same }, { "abc", "abd", Text::CompareDefault, R::Ascending },
        { "b", "a", Text::CompareDefault, R::Descending },
        { "ab", "abc", Text::CompareDefault, R::Ascending }, { "", "", Text::CompareDefault, R::Same },
        { "", "a", Text::CompareDefault, R::Ascending }, { "B", "a", Text::CompareDefault, R::Ascending },
        { "B", "a", Text::CaseInsensitive, R::Descending },
        { "HeLLo", "hello", Text::CaseInsensitive, R::Same },
        { "1.10", "1.9", Text::CompareDefault, R::Ascending },
        { "1.10", "1.9", Text::NumericSearch, R::Descending },
        { "file2", "file10", Text::NumericSearch, R::Ascending },
        { "a007", "a7", Text::NumericSearch, R::Same },
        { "v2.0.10", "v2.0.9", Text::NumericSearch, R::Descending },
        { "A10", "a9", Text::CaseInsensitive | Text::NumericSearch, R::Descending },
        { "中", "国", Text::CompareDefault, R::Ascending }, // U+4E2D < U+56FD
        { kEmoji, "\uFFFF", Text::CompareDefault, R::Ascending }, // units, so a surrogate sorts below U+FFFF
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::compare(c.a, c.b, c.options), c.expected) << c.a << " vs " << c.b;
}

TEST(TextTests, UTF8Validity)
{
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        { "", true },
        { "abc", true },
        { "中文", true },
        { kEmoji, true },
        { "\xFF", false },
        { "\xE4\xB8", false }, // truncated Chinese character
        { "\xC0\xAF", false }, // overlong "/"
        { "\xED\xA0\x80", false }, // an encoded surrogate
        { "\xF4\x90\x80\x80", false }, // above U+10FFFF
        { std::string("a\0b", 3), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text::isValidUTF8(c.text), c.valid);
}

TEST(TextTests, UTF16RoundTrip)
{
    const std::string text = "支付" + kEmoji + "ok";
    const auto units = Text::toUTF16(text);
    EXPECT_EQ(units.size(), 6u);
    EXPECT_EQ(Text::fromUTF16(units), text);
    EXPECT_EQ(Text::fromUTF16(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(Text::toUTF16("a\xFF"
                            "b"),
        u"a\uFFFDb");
}

} // namespace

/*
 * Checks Regex by giving it literal patterns and UTF-8 text and comparing the answers with fixed
 * expectations, mostly from small case tables. Text goes in and comes out as std::string, but
 * ranges are offsets and lengths in UTF-16 units, so several inputs put kEmoji or Chinese text
 * before a match to tell units from bytes and code points. Each test builds its own Regex objects
 * and shares no state with the others, so their order doesn't matter.
 */
#include "Platform/Foundation/Regex.h"

#include "TextSamples.h"

#include <gtest/gtest.h>

using platform::NotFound;
using platform::Range;
using platform::Regex;

namespace {

TEST(RegexTests, WholeTextMatching)
{
    struct Case {
        std::string pattern;
        std::string text;
        bool matches;
    };
    // A pattern must cover the whole text even where it has no anchors of its own. In the
    // password-like cases, each lookahead rejects a text made of one kind only: for "abcdef" the
    // letters run to the end, so the second lookahead fails, while in "abc123" neither run reaches
    // the end and the length check decides.
    const Case cases[] = {
        { "1[0-9]{10}", "13812345678", true },
        { "1[0-9]{10}", "138123456789", false }, // no partial match: one digit too many
        { "1[0-9]{10}", "x13812345678", false },
        { "[0-9]+", "", false },
        { "[0-9]+", "１２３", false }, // [0-9] is ASCII only
        { "^\\d+$", "１２３", true }, // \d is any Unicode decimal digit
        { "^\\d+(\\.\\d+)?$", "12.50", true },
        { "^\\d+(\\.\\d+)?$", "-12.50", false },
        { "^\\d+(\\.\\d+)?$", "12.", false },
        { "[0-9]{12,12}", "123456789012", true },
        { "[0-9]{12,12}", "12345678901", false },
        { "[\\u4e00-\\u9fa5\\•]{2,32}", "张三", true },
        { "[\\u4e00-\\u9fa5\\•]{2,32}", "阿依古丽•买买提", true },
        { "[\\u4e00-\\u9fa5\\•]{2,32}", "张", false },
        { "[\\u4e00-\\u9fa5\\•]{2,32}", "张三a", false },
        { "[\\u4e00-\\u9fa5a-zA-Z/]{2,10}", "Li/李", true },
        { "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z0-9.-]+", "a.b+c@mail.example.cn", true },
        { "[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z0-9.-]+", "a@b", false },
        { "(?![0-9]+$)(?![a-zA-Z]+$)[0-9a-zA-Z]{6,16}$", "abc123", true },
        { "(?![0-9]+$)(?![a-zA-Z]+$)[0-9a-zA-Z]{6,16}$", "abcdef", false },
        { "(?![0-9]+$)(?![a-zA-Z]+$)[0-9a-zA-Z]{6,16}$", "123456", false },
        { "^([0-9]{15}|[0-9]{17}[0-9XxWw])$", "11010519491231002X", true },
        { "^([0-9]{15}|[0-9]{17}[0-9XxWw])$", "11010519491231002Y", false },
        { "..", kEmoji + "a", true }, // a code point is one character to the engine
        { ".", kEmoji, true },
        { "\\s+", " \t\u3000", true },
    };
    for (const auto& c : cases) {
        Regex regex(c.pattern);
        // A pattern that fails to compile also answers false, which would let the negative cases
        // pass for the wrong reason, so validity is asserted first.
        ASSERT_TRUE(regex.isValid()) << c.pattern << ": " << regex.errorMessage();
        EXPECT_EQ(regex.matches(c.text), c.matches) << c.pattern << " / " << c.text;
        // The static form takes the text first and the pattern second. Both are strings, so
        // swapping them would still compile.
        EXPECT_EQ(Regex::matches(c.text, c.pattern), c.matches) << c.pattern << " / " << c.text;
    }
}

TEST(RegexTests, OptionsChangeMatching)
{
    EXPECT_FALSE(Regex("abc").matches("ABC"));
    EXPECT_TRUE(Regex("abc", Regex::CaseInsensitive).matches("ABC"));
    EXPECT_TRUE(Regex("a.c", Regex::IgnoreMetacharacters).matches("a.c"));
    EXPECT_FALSE(Regex("a.c", Regex::IgnoreMetacharacters).matches("abc"));
    EXPECT_FALSE(Regex("a.b").matches("a\nb"));
    EXPECT_TRUE(Regex("a.b", Regex::DotMatchesLineSeparators).matches("a\nb"));
    // In "x\nx" the first x is not at the end and the second is not at the start, so nothing
    // matches until the anchors also hold at line breaks; then each line counts once.
    EXPECT_EQ(Regex("^x$").numberOfMatches("x\nx"), 0);
    EXPECT_EQ(Regex("^x$", Regex::AnchorsMatchLines).numberOfMatches("x\nx"), 2);
    // Blanks and everything from # on are dropped from the pattern, which leaves "ab".
    EXPECT_TRUE(Regex("a b # comment", Regex::AllowCommentsAndWhitespace).matches("ab"));
}

TEST(RegexTests, InvalidPatternsAreReportedNotThrown)
{
    for (const std::string pattern : { "(", "[a-", "a{2,1}", "*a", "\\", "(?<name" }) {
        Regex regex(pattern);
        EXPECT_FALSE(regex.isValid()) << pattern;
        EXPECT_FALSE(regex.errorMessage().empty()) << pattern;
        // The pattern serves as its own text, so falling back to a literal comparison would show
        // up here as a match.
        EXPECT_FALSE(regex.matches(pattern));
        EXPECT_FALSE(regex.firstMatch(pattern).has_value());
        EXPECT_TRUE(regex.allMatches(pattern).empty());
        EXPECT_EQ(regex.numberOfMatches(pattern), 0);
        // The text contains "(", so for the first pattern a literal replacement would give "abcx";
        // an invalid pattern has to hand the text back unchanged.
        EXPECT_EQ(regex.replacing("abc(", "x"), "abc(");
        EXPECT_FALSE(Regex::matches(pattern, pattern));
    }
    Regex good("a+");
    EXPECT_TRUE(good.isValid());
    EXPECT_TRUE(good.errorMessage().empty());
    EXPECT_EQ(good.pattern(), "a+");
}

TEST(RegexTests, FirstMatchGivesUTF16RangesAndGroups)
{
    Regex regex("(\\d{3})-(\\d+)");
    const std::string text = kEmoji + "电话：010-12345，" + kEmoji;
    auto match = regex.firstMatch(text);
    ASSERT_TRUE(match.has_value());
    // Emoji (2 units) + 电话： (3 units) comes before the number.
    EXPECT_EQ(match->range(), (Range { 5, 9 }));
    EXPECT_EQ(match->text(), "010-12345");
    EXPECT_EQ(match->groupCount(), 2u);
    // The match covers units 5 to 13: "010" at 5, the hyphen at 8 and "12345" from 9.
    EXPECT_EQ(match->range(1), (Range { 5, 3 }));
    EXPECT_EQ(match->text(1), "010");
    EXPECT_EQ(match->range(2), (Range { 9, 5 }));
    EXPECT_EQ(match->text(2), "12345");
    // Asking for a group beyond groupCount() is allowed and gives the not-found range.
    EXPECT_EQ(match->range(3), (Range { NotFound, 0 }));
    // Text::substring counts in the same units as the match ranges, so a range can be passed
    // straight on. Counting code points would start one too early, because the leading emoji is
    // one code point but two units.
    EXPECT_EQ(platform::Text::substring(text, match->range(2)), "12345");

    EXPECT_FALSE(regex.firstMatch("no digits").has_value());
}

TEST(RegexTests, GroupsThatDidNotTakePart)
{
    // The text takes the second alternative, so group 1 exists in the pattern but captured
    // nothing. It answers with the same range as a group number the pattern lacks, and with empty
    // text.
    auto match = Regex("(a)|(b)").firstMatch("b");
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->range(1), (Range { NotFound, 0 }));
    EXPECT_EQ(match->text(1), "");
    EXPECT_EQ(match->range(2), (Range { 0, 1 }));
}

TEST(RegexTests, AllMatches)
{
    const std::string text = "访问 http://a.cn 与 HTTPS://b.com/x?y=1 " + kEmoji + " https://c";
    const auto matches = Regex("https?://\\S+", Regex::CaseInsensitive).allMatches(text);
    // The size is asserted because the lines below index into the vector.
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].text(), "http://a.cn");
    EXPECT_EQ(matches[0].range(), (Range { 3, 11 }));
    EXPECT_EQ(matches[1].text(), "HTTPS://b.com/x?y=1");
    EXPECT_EQ(matches[2].text(), "https://c");
    EXPECT_EQ(platform::Text::substring(text, matches[2].range()), "https://c");
    EXPECT_EQ(Regex("\\d").numberOfMatches("a1b22c333"), 6);
    EXPECT_EQ(Regex("x*").numberOfMatches("ab"), 3); // empty matches at 0, 1 and 2
}

TEST(RegexTests, ReplaceWithTemplates)
{
    struct Case {
        std::string pattern, text, replacement, expected;
    };
    // In a template, $0 is the whole match and $1, $2 are groups. For the phone number, group 1 is
    // "138", the uncaptured "1234" is lost and group 2 is "5678", giving "138****5678".
    const Case cases[] = {
        { "\\s+", "a  b\t\nc", "_", "a_b_c" },
        { "(\\d{3})\\d{4}(\\d{4})", "13812345678", "$1****$2", "138****5678" },
        { "(\\w+)@(\\w+)", "user@host", "$2 at $1", "host at user" },
        { "a", "aaa", "\\$1", "$1$1$1" }, // an escaped dollar is literal
        { "国", "中国中国", "华", "中华中华" }, { kEmoji, "x" + kEmoji + "y", "[$0]", "x[" + kEmoji + "]y" },
        { "z", "abc", "Q", "abc" }, // no match: unchanged
        { "(a)", "aa", "$2", "aa" }, // a group the pattern lacks: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern).replacing(c.text, c.replacement), c.expected) << c.pattern;
}

TEST(RegexTests, EscapedPatternMatchesItselfLiterally)
{
    for (const std::string text : { "1+1=2?", "a.b*c", "(x)[y]{z}", "$^|\\", "中文 & #" }) {
        const auto pattern = Regex::escapedPattern(text);
        Regex regex(pattern);
        ASSERT_TRUE(regex.isValid()) << pattern;
        EXPECT_TRUE(regex.matches(text)) << pattern;
    }
    // Matching itself is not proof enough, since an unescaped "a.c" does that too; rejecting "abc"
    // shows that the dot lost its special meaning.
    EXPECT_FALSE(Regex(Regex::escapedPattern("a.c")).matches("abc"));
}

TEST(RegexTests, CopiesShareTheCompiledPattern)
{
    Regex a("[a-z]+");
    Regex b = a;
    EXPECT_TRUE(b.matches("abc"));
    // The target starts out invalid, so the assignment must replace the failed state as well as
    // the pattern.
    Regex c("(");
    c = a;
    EXPECT_TRUE(c.isValid());
    EXPECT_TRUE(c.matches("xyz"));
}

TEST(RegexTests, ABoundedMatchAnswersNoForARunawayOrBadPattern)
{
    struct Case {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // In the runaway case the "!" rules out a match, but nested repeats can split the run of a's
    // in exponentially many ways before the engine finds that out. The limit ends the search
    // early, and giving up counts as no match.
    const Case cases[] = {
        { "^[0-9]{10}$", "1234567890", true },
        { "[0-9]{10}", "12345678901", false }, // the whole text, not a part
        { "[0-9]{6}", "202612", true },
        { "(", "(", false }, // does not compile
        // Backtracks for ages without the bound; with it the engine gives up.
        { "(a+)+$", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!",
            false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Regex::matchesWithinLimit(c.text, c.pattern, 20), c.matches) << c.pattern;
        // The member form must agree with the static one, also when the object was built from a
        // pattern that does not compile.
        EXPECT_EQ(Regex(c.pattern).matchesWithinLimit(c.text, 20), c.matches) << c.pattern;
    }
}

} // namespace

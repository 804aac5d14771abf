// The launch form's rules: keystrokes per field, the theme's cut, the limits and the time options.

#include "KVRedPaper/Model/KVRedPaperLaunchRules.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using Rules = KVRedPaperLaunchRules;

// Types `typed` at the end of `text` in the field `tag` the way the keyboard does; answers the
// field's text afterwards.
std::string launchRulesType(long tag, const std::string& text, const std::string& typed)
{
    const long end = platform::Text::length(text);
    const auto decision = Rules::keystroke(tag, text, { end, 0 }, { end, 0 }, typed);
    if (decision.replacedText)
        return *decision.replacedText;
    return decision.accepted ? text + typed : text;
}

TEST(RedPaperLaunchRules, AmountKeystrokes)
{
    struct Case {
        const char* text;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        { "0", "5", "5" },
        { "0", "0", "0" },
        { "0", ".", "0." },
        { "0.", "0", "0.0" },
        { "0.5", "5", "0.55" },
        { "1.2", "3", "1.23" },
        { "1.23", "4", "1.23" },
        { "1.2", ".", "1.2" },
        { "12345678", "9", "12345678" },
        { "1234567", "8", "12345678" },
        { "1", "a", "1" },
        { "", ".", "." },
    };
    for (long tag : { Rules::kPersonAmount, Rules::kTimeAmount })
        for (const auto& c : cases)
            EXPECT_EQ(launchRulesType(tag, c.text, c.typed), c.after)
                << tag << ": " << c.text << " + " << c.typed;
    // A lone "0" deleted is emptied; a digit typed in front of the point of "1.23" keeps two decimals.
    const auto deleted = Rules::keystroke(Rules::kPersonAmount, "0", { 0, 1 }, { 0, 1 }, "");
    EXPECT_FALSE(deleted.accepted);
    EXPECT_EQ(deleted.replacedText, "");
    const auto front = Rules::keystroke(Rules::kPersonAmount, "1.23", { 0, 0 }, { 0, 0 }, "9");
    EXPECT_TRUE(front.accepted);
}

TEST(RedPaperLaunchRules, CountAndThemeKeystrokes)
{
    EXPECT_EQ(launchRulesType(Rules::kPersonNum, "1234", "5"), "12345");
    EXPECT_EQ(launchRulesType(Rules::kPersonNum, "12345", "6"), "12345");
    EXPECT_EQ(launchRulesType(Rules::kPersonNum, "1", "x"), "1");
    EXPECT_EQ(launchRulesType(Rules::kTimePackets, "123", "4"), "1234");
    EXPECT_EQ(launchRulesType(Rules::kTimePackets, "1234", "5"), "1234");
    EXPECT_EQ(launchRulesType(Rules::kPersonTheme, "", " "), "");
    EXPECT_EQ(launchRulesType(Rules::kTimeTheme, "好", " "), "好 ");
    EXPECT_TRUE(Rules::keystroke(Rules::kPersonNum, "12", { 1, 1 }, { 1, 1 }, "").accepted);
}

TEST(RedPaperLaunchRules, TheThemeIsCutBetweenComposedCharacters)
{
    struct Case {
        const char* text;
        const char* cut;
    };
    const Case cases[] = {
        { "abcdefghijk", "abcdefghij" },
        { "一二三四五六七八九十十一", "一二三四五六七八九十" },
        // An emoji over units 9 and 10 goes whole.
        { "abcdefghi\xF0\x9F\x98\x80z", "abcdefghi" },
        // An emoji within the first ten stays.
        { "abcdefgh\xF0\x9F\x98\x80z", "abcdefgh\xF0\x9F\x98\x80" },
        // A letter with a combining accent at the cut goes with its accent.
        { "abcdefghie\xCC\x81z", "abcdefghi" },
        // Keycap sequences are one composed character.
        { "abcdefgh1\xEF\xB8\x8F\xE2\x83\xA3", "abcdefgh" },
        { "short", "short" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rules::cutTheme(c.text, "en-US", false), c.cut) << c.text;
    EXPECT_EQ(Rules::cutTheme("一二三四五六七八九十十一", "zh-Hans", true), "一二三四五六七八九十十一");
    EXPECT_EQ(Rules::cutTheme("一二三四五六七八九十十一", "zh-Hans", false), "一二三四五六七八九十");
    EXPECT_EQ(Rules::cutTheme("abcdefghijk", "en-US", true), "abcdefghij");
}

TEST(RedPaperLaunchRules, LimitsOfPeopleAmountsAndPackets)
{
    EXPECT_FALSE(Rules::isValidPersonNum("1", 50));
    EXPECT_TRUE(Rules::isValidPersonNum("2", 50));
    EXPECT_TRUE(Rules::isValidPersonNum("50", 50));
    EXPECT_FALSE(Rules::isValidPersonNum("51", 50));
    EXPECT_FALSE(Rules::isValidAmount("0.99", 20));
    EXPECT_TRUE(Rules::isValidAmount("1", 20));
    EXPECT_TRUE(Rules::isValidAmount("20", 20));
    EXPECT_FALSE(Rules::isValidAmount("20.01", 20));
    EXPECT_FALSE(Rules::isValidPacketCount("0"));
    EXPECT_TRUE(Rules::isValidPacketCount("9999"));
    EXPECT_FALSE(Rules::isValidPacketCount("10000"));
}

TEST(RedPaperLaunchRules, TimeOptionsAndAmountsInFen)
{
    EXPECT_EQ(
        Rules::timeLabels(Rules::timeMinutes("30,90")), (std::vector<std::string> { "30分钟后", "1小时后" }));
    EXPECT_EQ(Rules::timeLabels(Rules::timeMinutes("10,59,60,120")),
        (std::vector<std::string> { "10分钟后", "59分钟后", "1小时后", "2小时后" }));
    EXPECT_TRUE(Rules::timeMinutes("").empty());
    EXPECT_EQ(Rules::fenText("19.99"), "1999");
    EXPECT_EQ(Rules::fenText("1.15"), "115");
    EXPECT_EQ(Rules::fenText("20"), "2000");
    // From the decimal text: one decimal, a bare point, small fen, and an amount single precision
    // cannot hold to the fen.
    const std::pair<const char*, const char*> more[] = { { "12.5", "1250" }, { "5.", "500" }, { "0.07", "7" },
        { "0.29", "29" }, { "167772.17", "16777217" }, { "1.005", "101" }, { "", "0" } };
    for (const auto& [yuan, fen] : more)
        EXPECT_EQ(Rules::fenText(yuan), fen) << yuan;
}

TEST(RedPaperLaunchRules, TheSecretCodeEntryTakesOnlyDigitsUpToTen)
{
    EXPECT_TRUE(KVRedPaperLaunchViewController::acceptsSecretCodeChange("123456789", { 9, 0 }, "0"));
    EXPECT_FALSE(KVRedPaperLaunchViewController::acceptsSecretCodeChange("1234567890", { 10, 0 }, "1"));
    EXPECT_FALSE(KVRedPaperLaunchViewController::acceptsSecretCodeChange("", { 0, 0 }, "12a"));
    EXPECT_TRUE(KVRedPaperLaunchViewController::acceptsSecretCodeChange("1", { 0, 1 }, ""));
    EXPECT_TRUE(KVRedPaperLaunchViewController::acceptsSecretCodeChange("1234567890", { 0, 1 }, "9"));
}

} // namespace

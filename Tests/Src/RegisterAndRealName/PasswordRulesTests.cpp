/*
 * Checks the password rules as plain functions, without the app or the server. A table puts each
 * password through both the login rule and the detailed rule, and two smaller tests cover the
 * typing filter and the helpers that find runs and repeated characters. The detailed rule reports
 * a single message, so a password that breaks several rules shows which check comes first.
 */
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// One password with both verdicts, because the rules differ: "abc 123" is good enough for login,
// but the detailed rule calls it illegal.
struct RuleCase {
    const char* password;
    bool login;
    const char* detailed; // nullptr: passes
};

TEST(PasswordRulesTest, LoginAndDetailedRulesDecideInTheirOrder)
{
    const RuleCase cases[] = {
        { "123456", false, PasswordVerifyUtil::kRunMessage }, // the run step comes before all-digits
        { "654321", false, PasswordVerifyUtil::kRunMessage },
        { "aaaaaa", false, PasswordVerifyUtil::kSameCharsMessage },
        { "!!!!!!", false, PasswordVerifyUtil::kSameCharsMessage },
        { "%&+,^(", false, PasswordVerifyUtil::kOneKindMessage }, // permitted symbols only
        { "abc123", true, nullptr }, { "abc 123", true, PasswordVerifyUtil::kIllegalMessage },
        { "abc<23", true, PasswordVerifyUtil::kIllegalMessage },
        { "abcd5", false, PasswordVerifyUtil::kLengthMessage },
        { "abcdefghij0123456789x", false, PasswordVerifyUtil::kLengthMessage },
        { "abcdefghij012345678x", true, nullptr }, // 20 units
        { "fedcba", false, PasswordVerifyUtil::kRunMessage },
        { "abcdeF", false, PasswordVerifyUtil::kOneKindMessage }, // no run across the case change
        { "135790", false, PasswordVerifyUtil::kOneKindMessage },
        { "中文密码ab", true, nullptr }, // non-ASCII counts as a symbol; 6 units
        { "xyz{|}", true, PasswordVerifyUtil::kRunMessage }, // runs count code units past z
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PasswordVerifyUtil::verifyLoginPassword(std::string(c.password)), c.login) << c.password;
        // The marker shows that a pass leaves the caller's string alone.
        std::string message = "untouched";
        const bool passed = PasswordVerifyUtil::verifyRegistePassword(std::string(c.password), &message);
        EXPECT_EQ(passed, c.detailed == nullptr) << c.password;
        EXPECT_EQ(message, c.detailed ? c.detailed : "untouched") << c.password;
    }
    // No password at all fails both rules, and the detailed one reports it as a wrong length.
    EXPECT_FALSE(PasswordVerifyUtil::verifyLoginPassword(std::nullopt));
    std::string message;
    EXPECT_FALSE(PasswordVerifyUtil::verifyRegistePassword(std::nullopt, &message));
    EXPECT_EQ(message, PasswordVerifyUtil::kLengthMessage);
}

TEST(PasswordRulesTest, TypingFilterTakesPasswordCharactersOnly)
{
    for (const char* ok : { "a", "Z", "7", "#", " ", "~", "-", "_", "abc!@" })
        EXPECT_TRUE(PasswordVerifyUtil::isPasswordEdit(ok)) << ok;
    // An empty edit is refused like a forbidden character, so a deletion, whose new text is empty,
    // does not pass this check.
    for (const char* refused : { "'", "\\", "/", "中", "", "\"" })
        EXPECT_FALSE(PasswordVerifyUtil::isPasswordEdit(refused)) << refused;
}

TEST(PasswordRulesTest, RunsCoverTheWholeTextInUtf16Units)
{
    // A single unit has no neighbour that could break the run, so it counts as one. "123456a" does
    // not: the step from 6 to a is not one, and a run at the start alone is not enough.
    EXPECT_TRUE(PasswordVerifyUtil::hasAllIncreaseChars("a"));
    EXPECT_FALSE(PasswordVerifyUtil::hasAllIncreaseChars("123456a"));
    EXPECT_TRUE(PasswordVerifyUtil::hasAllDecreaseChars("cba"));
    EXPECT_TRUE(PasswordVerifyUtil::isAllSameChars("中中中"));
    EXPECT_FALSE(PasswordVerifyUtil::isAllSameChars("中中文"));
    EXPECT_TRUE(PasswordVerifyUtil::hasAllIncreaseChars("一丁")); // U+4E00, U+4E01
}

} // namespace

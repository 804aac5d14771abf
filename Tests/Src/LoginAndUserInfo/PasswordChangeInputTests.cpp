#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kTwentyUnits(20, 'a');

TEST(PasswordChangeInputTest, EditsStayWithinTwentyUnitsAndAnExistingPasswordTakesOnlyPasswordCharacters)
{
    struct Case {
        std::string text;
        platform::Range range;
        std::string replacement;
        bool existing;
        bool accepted;
    };
    const std::vector<Case> cases = {
        { "abcde", { 5, 0 }, "f", true, true },
        { kTwentyUnits, { 20, 0 }, "b", false, false },
        { kTwentyUnits, { 0, 1 }, "b", false, true },
        // Units, not bytes: nineteen letters and one Chinese character make twenty.
        { std::string(19, 'a'), { 19, 0 }, "中", false, true },
        // A character outside the basic plane counts two units.
        { std::string(19, 'a'), { 19, 0 }, "😀", false, false },
        { "abc", { 3, 0 }, "中", false, true },
        { "abc", { 3, 0 }, "中", true, false },
        { "abc", { 3, 0 }, "a中", true, false },
        { "abc", { 3, 0 }, "Ab9", true, true },
        // A deletion and a lone blank pass the filter.
        { "abc", { 2, 1 }, "", true, true },
        { "abc", { 3, 0 }, " ", true, true },
        // The length comes first.
        { kTwentyUnits, { 20, 0 }, " ", true, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordChangeInput::acceptsEdit(c.text, c.range, c.replacement, c.existing), c.accepted)
            << "\"" << c.text << "\" + \"" << c.replacement << "\" existing " << c.existing;
}

TEST(PasswordChangeInputTest, TheChangeGoesOutOnlyWhenBothPasswordsHoldSixUnits)
{
    struct Case {
        std::string oldPassword;
        std::string newPassword;
        bool ready;
    };
    const std::vector<Case> cases = {
        { "abcdef", "abcdef", true },
        { "abcde", "abcdef", false },
        { "abcdef", "abcde", false },
        { "", "", false },
        // Six Chinese characters are eighteen bytes but six units.
        { "中文中文中文", "abcdef", true },
        { "中文中文中", "abcdef", false },
        { "😀😀😀", "abcdef", true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordChangeInput::canSubmit(c.oldPassword, c.newPassword), c.ready)
            << "\"" << c.oldPassword << "\" / \"" << c.newPassword << "\"";
}

} // namespace

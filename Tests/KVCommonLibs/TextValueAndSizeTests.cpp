/*
 * Exercises two text helpers: isValueOf, which searches a list for a text that differs from the
 * subject, and heightWithFont, which measures a text for a font, a width limit and a line break
 * mode. The size tests first measure one character or word without a limit and state what they
 * expect as multiples of it, so no font metrics are written into them. A width of 0 means no
 * limit.
 */
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::Value;
using platform::gfx::Font;
using platform::gfx::LineBreakMode;

TEST(TextValueOfTest, AnswersYesAsSoonAsOneTextElementDiffers)
{
    // caseSensitive is the answer expected both by default and with the flag false;
    // caseInsensitive is the one expected with the flag true.
    struct Case {
        const char* subject;
        Value list;
        bool caseSensitive;
        bool caseInsensitive;
    };
    // One differing text is enough: "a" against { "a", "b" } is true because of "b", although "a"
    // is there too. An empty list has nothing that differs, so it gives false.
    const Case cases[] = {
        { "a", Value::array({}), false, false },
        { "a", Value::array({ "a" }), false, false },
        { "a", Value::array({ "A" }), true, false },
        { "a", Value::array({ "a", "b" }), true, true },
        { "a", Value::array({ "b", "a" }), true, true },
        { "a", Value::array({ 1, Value(), Value::array({ "b" }), "a" }), false, false }, // only texts compare
        { "a", Value::array({ 1, 2 }), false, false },
        { "", Value::array({ "" }), false, false },
        { "中文", Value::array({ "中文", "中文" }), false, false },
        { "a", Value("b"), false, false }, // not a list
        { "a", Value(), false, false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isValueOf(c.subject, c.list), c.caseSensitive)
            << c.subject << " in " << c.list.description();
        EXPECT_EQ(isValueOf(c.subject, c.list, false), c.caseSensitive)
            << c.subject << " in " << c.list.description();
        EXPECT_EQ(isValueOf(c.subject, c.list, true), c.caseInsensitive)
            << c.subject << " in " << c.list.description();
    }
}

TEST(TextSizeTest, WrapsAtTheWidthWithoutAHeightLimit)
{
    const Font font = Font::systemFontOfSize(15);
    const auto one = heightWithFont("中", font, 0, LineBreakMode::WordWrap);
    ASSERT_GT(one.width, 0);
    ASSERT_GT(one.height, 0);
    EXPECT_EQ(one.height, std::ceil(one.height)) << "whole points";

    // Ten Chinese characters at room for three a line take four lines.
    const std::string ten = "中文中文中文中文中文";
    // The extra point keeps rounding from pushing the third character down, so the ten split as 3
    // + 3 + 3 + 1.
    const double width = 3 * one.width + 1;
    const auto wrapped = heightWithFont(ten, font, width, LineBreakMode::WordWrap);
    EXPECT_LE(wrapped.width, width);
    // A range, because heights are rounded up: if a line took 17.2 points, one would give 18 and
    // four 69, which is above 54 and below 72.
    EXPECT_GT(wrapped.height, 3 * one.height);
    EXPECT_LE(wrapped.height, 4 * one.height);

    // Without a width limit the text keeps to one line.
    const auto unlimited = heightWithFont(ten, font, 0, LineBreakMode::WordWrap);
    EXPECT_EQ(unlimited.height, one.height);
    // Nine widths instead of ten leave slack for a rounded single width.
    EXPECT_GT(unlimited.width, 9 * one.width);

    // A larger font needs more room for the same text.
    const auto larger = heightWithFont(ten, Font::systemFontOfSize(30), width, LineBreakMode::WordWrap);
    EXPECT_GT(larger.height, wrapped.height);
}

TEST(TextSizeTest, WordWrapKeepsWordsWholeWhereCharacterWrapCuts)
{
    const Font font = Font::systemFontOfSize(15);
    const auto word = heightWithFont("abcdefgh", font, 0, LineBreakMode::WordWrap);
    // Room for the first word and part of the second: word wrap moves the second word down whole.
    const double width = word.width * 1.5;
    const auto byWords = heightWithFont("abcdefgh abcdefgh", font, width, LineBreakMode::WordWrap);
    const auto byCharacters = heightWithFont("abcdefgh abcdefgh", font, width, LineBreakMode::CharWrap);
    EXPECT_GT(byWords.height, word.height);
    EXPECT_LE(byWords.width, word.width + 1) << "the second word is not cut";
    EXPECT_GT(byCharacters.width, word.width + 1) << "character wrap fills the line";
}

TEST(TextSizeTest, TheEmptyTextNeedsNoRoom)
{
    const auto size = heightWithFont("", Font::systemFontOfSize(15), 100, LineBreakMode::WordWrap);
    EXPECT_EQ(size.width, 0);
    EXPECT_EQ(size.height, 0);
}

} // namespace

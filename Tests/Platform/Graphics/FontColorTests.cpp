/*
 * Checks how fonts are found by name, size and registered file, and how colours are built, parsed,
 * packed and compared. The font tests look names up and compare the family, weight and slant that
 * come back, so their outcome depends on the fonts installed on the machine. The registration test
 * skips itself when its font file is absent, and it writes a junk file into the shared output
 * folder. The colour tests need no files and work on values alone.
 */
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"

#include "GraphicsTestSupport.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform::gfx;

TEST(FontTests, PlatformNamesMapToInstalledFamilies)
{
    struct Case {
        const char* name;
        const char* family;
        FontWeight weight;
        bool italic;
    };
    // The part after the hyphen carries weight and slant, while the part before it picks the
    // family: "Helvetica-BoldOblique" must give the system family, Bold and italic. "Courier" has
    // to land on a fixed-width family instead, and the last row is a family name that must come
    // back unchanged.
    const Case cases[] = {
        { "HelveticaNeue", Font::systemFamily, FontWeight::Regular, false },
        { "HelveticaNeue-Bold", Font::systemFamily, FontWeight::Bold, false },
        { "Helvetica-Light", Font::systemFamily, FontWeight::Light, false },
        { "ArialMT", Font::systemFamily, FontWeight::Regular, false },
        { "Arial-BoldMT", Font::systemFamily, FontWeight::Bold, false },
        { "PingFangSC-Medium", Font::systemFamily, FontWeight::Medium, false },
        { "STHeitiSC-Light", Font::systemFamily, FontWeight::Light, false },
        { "Helvetica-BoldOblique", Font::systemFamily, FontWeight::Bold, true },
        { "Courier", "DejaVu Sans Mono", FontWeight::Regular, false },
        { "DejaVu Sans", "DejaVu Sans", FontWeight::Regular, false },
    };
    for (const Case& c : cases) {
        auto font = Font::fontWithName(c.name, 15);
        // The result is dereferenced below, so an empty one has to end the test here; later rows
        // then do not run.
        ASSERT_TRUE(font) << c.name;
        EXPECT_EQ(font->family(), c.family) << c.name;
        EXPECT_EQ(font->weight(), c.weight) << c.name;
        EXPECT_EQ(font->isItalic(), c.italic) << c.name;
        EXPECT_EQ(font->pointSize(), 15);
    }
    // An unknown or empty name must give an empty result, not a substitute font, so callers have
    // to check before use.
    EXPECT_FALSE(Font::fontWithName("NoSuchFamilyAnywhere", 12));
    EXPECT_FALSE(Font::fontWithName("", 12));
}

TEST(FontTests, SystemFontsAndMetrics)
{
    Font font = Font::systemFontOfSize(20);
    // The literal pins the family itself; the table in the test above only compares against the
    // constant.
    EXPECT_EQ(font.family(), "Noto Sans CJK SC");
    EXPECT_TRUE(Font::boldSystemFontOfSize(20).isBold());
    EXPECT_FALSE(font.isBold());
    EXPECT_EQ(font.fontWithSize(10).pointSize(), 10);
    EXPECT_GT(font.ascender(), 14);
    // The descender is negative, below the baseline, so subtracting it from the ascender gives the
    // full extent of the glyphs.
    EXPECT_LT(font.descender(), -2);
    EXPECT_GE(font.lineHeight(), font.ascender() - font.descender() - 0.5);
    EXPECT_NEAR(Font::systemFontOfSize(40).lineHeight(), 2 * font.lineHeight(), 0.5);
}

TEST(FontTests, RegisteringAFontFileMakesItsNamesKnown)
{
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::ifstream(path))
        GTEST_SKIP() << "font file not installed";
    std::vector<std::string> families = Font::registerFontFile(path);
    ASSERT_EQ(families, std::vector<std::string> { "DejaVu Sans Mono" });
    // The lookup uses the spelling without spaces, and the font found must still report the family
    // name with them.
    auto byPostScript = Font::fontWithName("DejaVuSansMono", 14);
    ASSERT_TRUE(byPostScript);
    EXPECT_EQ(byPostScript->family(), "DejaVu Sans Mono");
    // Monospaced: every glyph the same advance.
    EXPECT_EQ(TextLayout::sizeOfLine("iiii", *byPostScript).width,
        TextLayout::sizeOfLine("WWWW", *byPostScript).width);

    std::string junk = graphics_test::outputDir() + "/not-a-font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is registered.
    std::ofstream(junk) << "this is no font";
    EXPECT_TRUE(Font::registerFontFile(junk).empty());
    EXPECT_TRUE(Font::registerFontFile(graphics_test::outputDir() + "/missing.ttf").empty());
}

TEST(ColorTests, HexAndComponents)
{
    Color c = Color::fromHex(0x3E6193);
    EXPECT_DOUBLE_EQ(c.red(), 62 / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), 97 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 147 / 255.0);
    EXPECT_EQ(c.alpha(), 1);
    // Bits above the lowest 24 are dropped: 0x1FF0000 leaves FF0000, and the alpha stays 1.
    EXPECT_EQ(Color::fromHex(0x1FF0000), Color::redColor());
    EXPECT_EQ(c.argb(), 0xFF3E6193u);

    struct Case {
        const char* text;
        std::optional<std::uint32_t> argb;
    };
    // Eight digits put alpha last, while the packed value has it first, so "#3E619380" becomes
    // 0x803E6193. Three digits are each doubled, surrounding spaces are ignored, and four digits
    // are refused.
    const Case cases[] = {
        { "#3E6193", 0xFF3E6193 },
        { "3e6193", 0xFF3E6193 },
        { "0x3E6193", 0xFF3E6193 },
        { " #fff ", 0xFFFFFFFF },
        { "#f00", 0xFFFF0000 },
        { "#3E619380", 0x803E6193 },
        { "#3E61", std::nullopt },
        { "", std::nullopt },
        { "#zzzzzz", std::nullopt },
    };
    for (const Case& k : cases) {
        auto parsed = Color::fromHexString(k.text);
        EXPECT_EQ(parsed.has_value(), k.argb.has_value()) << k.text;
        // Comparing only when both hold a value keeps a mismatch, already reported above, from
        // reading an empty optional.
        if (parsed && k.argb) {
            EXPECT_EQ(parsed->argb(), *k.argb) << k.text;
        }
    }

    Color white = Color::colorWithWhite(0.5, 0.25);
    EXPECT_EQ(white.red(), 0.5);
    EXPECT_EQ(white.blue(), 0.5);
    EXPECT_EQ(white.alpha(), 0.25);
    EXPECT_EQ(Color::redColor().colorWithAlphaComponent(0.5).alpha(), 0.5);
    EXPECT_EQ(Color::redColor().colorWithAlphaComponent(0.5).red(), 1);
    EXPECT_TRUE(Color::clearColor().isClear());
    EXPECT_TRUE(Color().isClear());

    auto tile = Image::imageWithColor(Color::redColor(), Size(2, 2));
    Color pattern = Color::colorWithPatternImage(tile);
    EXPECT_TRUE(pattern.isPattern());
    EXPECT_FALSE(pattern.isClear());
    // This compares pointers, so the pattern must hand back the very image it was given, not an
    // equal copy.
    EXPECT_EQ(pattern.patternImage(), tile);
    EXPECT_NE(pattern, Color::blackColor());
}

#include "Platform/Graphics/TextLayout.h"

#include "GraphicsTestSupport.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <utility>
#include <vector>

using namespace platform::gfx;
using platform::Data;

namespace {

const Font kFont = Font::systemFontOfSize(17);

// The context's pixels, row after row without the rows' padding, to compare two drawings.
std::vector<std::uint8_t> pixelsOf(const DrawingContext& context)
{
    const auto image = context.makeImage();
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < image->pixelHeight(); ++y) {
        const std::uint8_t* row = image->pixelBytes() + static_cast<std::ptrdiff_t>(y) * image->bytesPerRow();
        pixels.insert(pixels.end(), row, row + image->pixelWidth() * 4);
    }
    return pixels;
}

Size measure(const std::string& text, double width = 0, LineBreakMode mode = LineBreakMode::WordWrap,
    long lines = 0, double height = 0)
{
    return TextLayout::boundingSize(
        AttributedString(text, TextAttributes { .font = kFont }), Size(width, height), mode, lines);
}

long linesOf(
    const std::string& text, double width, LineBreakMode mode = LineBreakMode::WordWrap, long lines = 0)
{
    TextLayout layout(text, kFont);
    layout.setMaxWidth(width);
    layout.setLineBreakMode(mode);
    layout.setNumberOfLines(lines);
    return layout.lineCount();
}

} // namespace

TEST(TextLayoutTests, ChineseGlyphsAreWiderThanLatinAndLinesHaveTheFontsHeight)
{
    Size latin = TextLayout::sizeOfLine("a", kFont);
    Size chinese = TextLayout::sizeOfLine("中", kFont);
    EXPECT_GT(chinese.width, latin.width);
    EXPECT_NEAR(chinese.width, 17, 1.5); // a CJK glyph is one em wide
    EXPECT_EQ(latin.height, chinese.height); // one font for both scripts
    EXPECT_GE(latin.height, 17);
    EXPECT_LE(latin.height, 30);
    Size ten = TextLayout::sizeOfLine("中文中文中文中文中文", kFont);
    EXPECT_NEAR(ten.width, 10 * 17, 10);
    Size big = TextLayout::sizeOfLine("中文", Font::systemFontOfSize(34));
    EXPECT_NEAR(big.width, 2 * TextLayout::sizeOfLine("中文", kFont).width, 2);
    EXPECT_EQ(TextLayout::sizeOfLine("", kFont), Size(0, 0));
    EXPECT_GT(TextLayout::sizeOfLine("Wallet", Font::boldSystemFontOfSize(17)).width,
        TextLayout::sizeOfLine("Wallet", kFont).width);
}

TEST(TextLayoutTests, WrapsAtTheWidthAndCountsLines)
{
    std::string sentence = "The quick brown fox jumps over the lazy dog";
    Size one = measure(sentence);
    Size wrapped = measure(sentence, 120);
    EXPECT_LE(wrapped.width, 120);
    EXPECT_GT(wrapped.height, one.height * 2.5);
    EXPECT_EQ(linesOf(sentence, 0), 1);
    EXPECT_GE(linesOf(sentence, 120), 3);
    EXPECT_EQ(linesOf("第一行\n第二行\n第三行", 0), 3);
    // Chinese wraps between any two characters: 20 glyphs of ~17 points in 100 points.
    long chinese = linesOf("支付成功请在账单中查看详细的交易记录信息", 100);
    EXPECT_EQ(chinese, 4);
    // One long word breaks inside itself rather than running past the width.
    Size word = measure("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 100);
    EXPECT_LE(word.width, 100);
    EXPECT_GE(
        linesOf("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz", 100, LineBreakMode::CharWrap), 3);
}

TEST(TextLayoutTests, LineLimitsAndHeightLimitsCutTheText)
{
    std::string text = "支付成功请在账单中查看详细的交易记录信息";
    Size full = measure(text, 100);
    Size two = measure(text, 100, LineBreakMode::WordWrap, 2);
    EXPECT_NEAR(two.height, full.height / 2, 2);
    EXPECT_EQ(linesOf(text, 100, LineBreakMode::WordWrap, 2), 2);
    EXPECT_EQ(linesOf(text, 100, LineBreakMode::TruncateTail, 2), 2);
    EXPECT_EQ(linesOf(text, 100, LineBreakMode::TruncateTail, 0), 4);
    Size lineHigh = measure(text, 100, LineBreakMode::Clip, 0, full.height / 4 + 1);
    EXPECT_NEAR(lineHigh.height, full.height / 4, 1.5);
    // A height too small for one line still shows one line.
    EXPECT_EQ(measure(text, 100, LineBreakMode::Clip, 0, 3).height, lineHigh.height);
}

TEST(TextLayoutTests, TruncationAddsAnEllipsisWhereTheModeSays)
{
    std::string text = "Payment completed for order 12345678";
    double width = std::floor(TextLayout::sizeOfLine(text, kFont).width / 2);
    // The left 40 pixels of the whole line, drawn without limits.
    auto leftColumns = [](const TextLayout& layout) {
        DrawingContext context(Size(400, 30));
        layout.draw(context, Point(0, 0));
        return context.makeImage()->croppedToPixelRect(Rect(0, 0, 40, 30))->pngData();
    };
    TextLayout whole(text, kFont);
    EXPECT_FALSE(whole.isTruncated());
    Data wholeStart = leftColumns(whole);
    struct Case {
        LineBreakMode mode;
        bool keepsTheStart;
    };
    const Case cases[] = {
        { LineBreakMode::TruncateTail, true },
        { LineBreakMode::TruncateMiddle, true },
        { LineBreakMode::TruncateHead, false },
    };
    for (const Case& c : cases) {
        TextLayout layout(text, kFont);
        layout.setMaxWidth(width);
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(c.mode);
        EXPECT_TRUE(layout.isTruncated());
        EXPECT_EQ(layout.lineCount(), 1);
        EXPECT_LE(layout.size().width, width);
        EXPECT_GT(layout.size().width, width * 0.7);
        EXPECT_EQ(layout.size().height, whole.size().height);
        EXPECT_EQ(leftColumns(layout) == wholeStart, c.keepsTheStart) << static_cast<int>(c.mode);
    }
    // Word wrap with one line cuts the later lines off without an ellipsis: the first line is the
    // same as the whole text's start.
    TextLayout cut(text, kFont);
    cut.setMaxWidth(width);
    cut.setNumberOfLines(1);
    EXPECT_TRUE(cut.isTruncated());
    EXPECT_EQ(cut.lineCount(), 1);
    EXPECT_EQ(leftColumns(cut), wholeStart);
}

TEST(TextLayoutTests, EllipsisAppearsInTheDrawnTailOnly)
{
    std::string text = "中文和English混排的一段很长很长的文字";
    TextLayout tail(text, kFont);
    tail.setMaxWidth(120);
    tail.setNumberOfLines(1);
    tail.setLineBreakMode(LineBreakMode::TruncateTail);
    TextLayout clip(text, kFont);
    clip.setMaxWidth(120);
    clip.setNumberOfLines(1);
    clip.setLineBreakMode(LineBreakMode::Clip);
    // The truncated line ends at or before the width and holds fewer characters than the text.
    long lastShown = tail.characterIndexAtPoint(Point(119, 10));
    EXPECT_LT(lastShown, static_cast<long>(AttributedString(text).length()));
    DrawingContext a(Size(130, 30), false, 2);
    tail.draw(a, Point(0, 0));
    DrawingContext b(Size(130, 30), false, 2);
    clip.draw(b, Point(0, 0));
    EXPECT_NE(a.makeImage()->pngData(), b.makeImage()->pngData());
}

// A text of one run and one colour is shown with the colour as the source, not as an attribute;
// the same text split into two runs of that colour still carries the attribute. Both look the same.
TEST(TextLayoutTests, OneColouredRunShowsAsTheSameTextInTwoRuns)
{
    struct Case {
        Color colour;
        std::optional<UnderlineStyle> underline;
    };
    const Case cases[] = {
        { Color(0.8, 0.1, 0.3, 1), std::nullopt },
        { Color(0.2, 0.6, 0.9, 0.55), std::nullopt },
        { Color(0.1, 0.5, 0.2, 1), UnderlineStyle::Single },
    };
    const std::string text = "账单 Bill ¥ 128.00";
    for (const Case& c : cases) {
        const TextAttributes attributes {
            .font = kFont, .foregroundColor = c.colour, .underlineStyle = c.underline
        };
        AttributedString one(text, attributes);
        AttributedString two = one;
        TextAttributes kerned = attributes;
        kerned.kern = 0; // a run of its own that changes no glyph
        two.setAttributes(kerned, TextRange { 0, 3 });
        ASSERT_EQ(one.runs().size(), 1u);
        ASSERT_EQ(two.runs().size(), 2u);
        auto shown = [](const AttributedString& string) {
            TextLayout layout(string);
            DrawingContext context(Size(160, 30), false, 2);
            layout.draw(context, Point(1.5, 2));
            return context.makeImage()->pngData();
        };
        const Data blank = DrawingContext(Size(160, 30), false, 2).makeImage()->pngData();
        const Data ofOne = shown(one);
        EXPECT_NE(ofOne, blank);
        EXPECT_EQ(ofOne, shown(two));
    }
}

// A text of one font and nothing else is laid out with that font as the layout's own; the same text
// split into two runs goes through attributes. Both must measure and show alike, line breaks at the
// end, ellipses and wrapping included.
TEST(TextLayoutTests, ATextOfOneFontLaysOutAsTheSameTextInTwoRuns)
{
    struct Case {
        std::string text;
        double width;
        LineBreakMode mode;
        long lines;
    };
    const Font big = Font::systemFontOfSize(30);
    const Case cases[] = {
        { "账单 Bill ¥ 128.00", 0, LineBreakMode::WordWrap, 0 },
        { "两行\n", 0, LineBreakMode::WordWrap, 0 },
        { "ends in a break\r\n", 0, LineBreakMode::WordWrap, 0 },
        { "a\n\nb", 0, LineBreakMode::WordWrap, 0 },
        { "a long line cut with an ellipsis at its end", 120, LineBreakMode::TruncateTail, 1 },
        { "a long line wrapped onto the lines below it", 120, LineBreakMode::WordWrap, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextAttributes attributes { .font = big, .foregroundColor = Color(0.1, 0.2, 0.7, 1) };
        AttributedString one(c.text, attributes);
        AttributedString two = one;
        TextAttributes kerned = attributes;
        kerned.kern = 0; // a run of its own that changes no glyph
        two.setAttributes(kerned, TextRange { 0, 1 });
        ASSERT_EQ(one.runs().size(), 1u);
        ASSERT_EQ(two.runs().size(), 2u);
        auto laidOut = [&c](const AttributedString& string) {
            TextLayout layout(string);
            layout.setMaxWidth(c.width);
            layout.setLineBreakMode(c.mode);
            layout.setNumberOfLines(c.lines);
            return layout;
        };
        const TextLayout a = laidOut(one), b = laidOut(two);
        EXPECT_EQ(a.size(), b.size());
        EXPECT_EQ(a.lineCount(), b.lineCount());
        EXPECT_EQ(a.firstBaseline(), b.firstBaseline());
        auto shown = [](const TextLayout& layout) {
            DrawingContext context(Size(200, 140), false, 2);
            layout.draw(context, Point(1.5, 2));
            return context.makeImage()->pngData();
        };
        EXPECT_EQ(shown(a), shown(b));
    }
}

TEST(TextLayoutTests, HitTestingGivesUtf16Indexes)
{
    // "中" is one unit, the emoji two, Latin one each.
    std::string text = "中😀ab";
    TextLayout layout(text, kFont);
    double chinese = TextLayout::sizeOfLine("中", kFont).width;
    double withEmoji = TextLayout::sizeOfLine("中😀", kFont).width;
    double withA = TextLayout::sizeOfLine("中😀a", kFont).width;
    EXPECT_EQ(layout.characterIndexAtPoint(Point(1, 5)), 0);
    EXPECT_EQ(layout.characterIndexAtPoint(Point(chinese - 1, 5)), 1); // trailing half: after it
    EXPECT_EQ(layout.characterIndexAtPoint(Point(chinese + 1, 5)), 1);
    EXPECT_EQ(layout.characterIndexAtPoint(Point(withEmoji + 1, 5)), 3);
    EXPECT_EQ(layout.characterIndexAtPoint(Point(withA + 1, 5)), 4);
    EXPECT_EQ(layout.characterIndexAtPoint(Point(500, 5)), 5);
    EXPECT_EQ(layout.characterIndexAtPoint(Point(-10, 5)), 0);

    TextLayout lines("第一行\n第二行", kFont);
    double lineHeight = TextLayout::sizeOfLine("第一行", kFont).height;
    EXPECT_EQ(lines.characterIndexAtPoint(Point(1, lineHeight + 2)), 4);
    EXPECT_EQ(lines.characterIndexAtPoint(Point(1, lineHeight * 5)), 4); // below: last line
    Rect caret = lines.caretRectForIndex(5);
    EXPECT_NEAR(caret.origin.x, chinese, 1);
    EXPECT_NEAR(caret.origin.y, lineHeight, 1);
}

TEST(TextLayoutTests, AttributedRangesCountUtf16Units)
{
    AttributedString text("😀 支付 link", TextAttributes { .font = kFont });
    EXPECT_EQ(text.length(), 10);
    // "link" starts after the emoji (2), space, two Chinese and a space: index 6.
    text.addAttributes(
        TextAttributes { .foregroundColor = Color::blueColor(), .link = "https://example.com/pay" },
        TextRange { 6, 4 });
    text.addAttributes(TextAttributes { .font = Font::boldSystemFontOfSize(20) }, TextRange { 3, 2 });
    TextRange range;
    auto linked = text.attributesAtIndex(7, &range);
    EXPECT_EQ(range, (TextRange { 6, 4 }));
    ASSERT_TRUE(linked.link);
    EXPECT_EQ(*linked.link, "https://example.com/pay");
    EXPECT_EQ(linked.font, kFont);
    EXPECT_EQ(text.attributesAtIndex(3).font->pointSize(), 20);
    EXPECT_FALSE(text.attributesAtIndex(0).link);
    EXPECT_EQ(text.runs().size(), 4u);

    TextLayout layout(text);
    double beforeLink = TextLayout::sizeOfLine("😀 ", kFont).width
        + TextLayout::sizeOfLine("支付", Font::boldSystemFontOfSize(20)).width
        + TextLayout::sizeOfLine(" ", kFont).width;
    EXPECT_EQ(layout.linkAtPoint(Point(beforeLink + 5, 10)), "https://example.com/pay");
    EXPECT_FALSE(layout.linkAtPoint(Point(2, 10)));
    EXPECT_FALSE(layout.linkAtPoint(Point(900, 10)));

    // The bold, bigger run makes the line taller than the plain one.
    EXPECT_GT(layout.size().height, TextLayout::sizeOfLine("😀 支付 link", kFont).height);
}

TEST(TextLayoutTests, AttributedStringEditing)
{
    AttributedString text("abcdef", TextAttributes { .font = kFont });
    text.setAttributes(TextAttributes { .underlineStyle = UnderlineStyle::Single }, TextRange { 2, 2 });
    EXPECT_FALSE(text.attributesAtIndex(2).font); // set replaces
    EXPECT_EQ(text.attributesAtIndex(2).underlineStyle, UnderlineStyle::Single);
    text.addAttributes(TextAttributes { .font = kFont }, TextRange { 0, 6 });
    EXPECT_EQ(text.attributesAtIndex(2).underlineStyle, UnderlineStyle::Single); // add merges
    EXPECT_EQ(text.runs().size(), 3u);
    text.addAttributes(TextAttributes { .underlineStyle = UnderlineStyle::Single }, TextRange { 0, 100 });
    EXPECT_EQ(text.runs().size(), 1u); // equal neighbours join; range clipped to the text

    text.replaceCharacters(TextRange { 1, 2 }, "中文字");
    EXPECT_EQ(text.string(), "a中文字def");
    EXPECT_EQ(text.length(), 7);
    AttributedString sub = text.attributedSubstring(TextRange { 1, 3 });
    EXPECT_EQ(sub.string(), "中文字");
    EXPECT_EQ(sub.runs().size(), 1u);
    EXPECT_EQ(sub.runs()[0].range, (TextRange { 0, 3 }));

    // The whole string replaced takes the first character's attributes, as replacing all of it does.
    AttributedString twoRuns("ab", TextAttributes { .font = kFont });
    twoRuns.addAttributes(TextAttributes { .underlineStyle = UnderlineStyle::Single }, TextRange { 1, 1 });
    for (const std::string& next : { std::string("新的文字 and more"), std::string("z"), std::string() }) {
        for (AttributedString start : { text, twoRuns, AttributedString(), AttributedString("x") }) {
            AttributedString replaced = start;
            replaced.replaceCharacters({ 0, start.length() }, next);
            start.setString(next);
            EXPECT_EQ(start, replaced) << next;
        }
    }

    AttributedString joined("x");
    joined.append("😀", TextAttributes { .strikethroughStyle = UnderlineStyle::Single });
    EXPECT_EQ(joined.length(), 3);
    EXPECT_EQ(joined.attributesAtIndex(2).strikethroughStyle, UnderlineStyle::Single);
    EXPECT_FALSE(joined.attributesAtIndex(0).strikethroughStyle);
}

TEST(TextLayoutTests, AlignmentPlacesLinesInTheWidth)
{
    auto inkStart = [](TextAlignment alignment) {
        DrawingContext context(Size(200, 30));
        TextLayout layout("中文", kFont);
        layout.setMaxWidth(200);
        layout.setAlignment(alignment);
        layout.draw(context, Point(0, 0));
        auto image = context.makeImage();
        for (int x = 0; x < image->pixelWidth(); ++x)
            for (int y = 0; y < image->pixelHeight(); ++y)
                if (image->colorAtPixel(x, y).alpha() > 0.3)
                    return x;
        return -1;
    };
    int left = inkStart(TextAlignment::Left);
    int center = inkStart(TextAlignment::Center);
    int right = inkStart(TextAlignment::Right);
    EXPECT_LT(left, 5);
    EXPECT_NEAR(center, 100 - 17, 4);
    EXPECT_NEAR(right, 200 - 34, 4);
}

TEST(TextLayoutTests, RendersChineseAndLatinText)
{
    DrawingContext context(Size(320, 200), true, 2);
    context.setFillColor(Color::whiteColor());
    context.fillRect(Rect(0, 0, 320, 200));

    AttributedString text("钱包余额 ¥1,280.50\n", TextAttributes { .font = Font::boldSystemFontOfSize(20) });
    text.append("Payment to 星巴克咖啡 succeeded. ",
        TextAttributes { .font = kFont, .foregroundColor = Color::darkGrayColor() });
    text.append("查看账单",
        TextAttributes { .font = kFont,
            .foregroundColor = Color::fromHex(0x2B83FE),
            .underlineStyle = UnderlineStyle::Single,
            .link = "wallet://bill" });
    text.append(" 原价¥99",
        TextAttributes { .font = Font::systemFontOfSize(13),
            .foregroundColor = Color::redColor(),
            .strikethroughStyle = UnderlineStyle::Single });
    Size used = context.drawText(text, Rect(10, 10, 300, 120));
    EXPECT_LE(used.width, 300);
    EXPECT_GT(used.height, 40);

    TextLayout tail("一段很长的中文说明文字会在这一行的末尾被截断显示省略号", Font::systemFontOfSize(15),
        Color::blackColor());
    tail.setMaxWidth(300);
    tail.setNumberOfLines(1);
    tail.setLineBreakMode(LineBreakMode::TruncateTail);
    tail.draw(context, Point(10, 150));
    auto image = context.makeImage();
    EXPECT_EQ(image->pixelWidth(), 640);
    // Ink in the text area, none in the empty bottom-right corner.
    bool inked = false;
    for (int x = 20; x < 200 && !inked; ++x)
        for (int y = 20; y < 60 && !inked; ++y)
            inked = image->colorAtPixel(x, y).red() < 0.3;
    EXPECT_TRUE(inked);
    graphics_test::expectColor(image->colorAtPixel(630, 395), 1, 1, 1, 1);
    graphics_test::save(*image, "text-chinese-latin.png");
}

// Layouts of the same text are shared on a thread; each thing that decides a layout keeps its own.
TEST(TextLayoutTests, ASharedLayoutIsOnlyOneOfTheSameTextAttributesAndLimits)
{
    struct Variant {
        const char* what;
        AttributedString text;
        double width = 120;
        long lines = 0;
        LineBreakMode mode = LineBreakMode::WordWrap;
    };
    const std::string words = "共享的排版 shared layouts of one text wrap here";
    const TextAttributes base { .font = kFont };
    AttributedString bolder(words, base);
    bolder.addAttributes(TextAttributes { .font = Font::boldSystemFontOfSize(17) }, { 0, 5 });
    const std::vector<Variant> variants = {
        { "the text itself", AttributedString(words, base) },
        { "another text", AttributedString(words + " and more", base) },
        { "another font size", AttributedString(words, TextAttributes { .font = kFont.fontWithSize(12) }) },
        { "another font over part of it", bolder },
        { "another colour",
            AttributedString(words, TextAttributes { .font = kFont, .foregroundColor = Color::redColor() }) },
        { "another width", AttributedString(words, base), 200 },
        { "a line limit", AttributedString(words, base), 120, 1 },
        { "another break mode", AttributedString(words, base), 120, 1, LineBreakMode::TruncateTail },
    };
    auto lay = [](const Variant& v) {
        TextLayout layout(v.text);
        layout.setMaxWidth(v.width);
        layout.setNumberOfLines(v.lines);
        layout.setLineBreakMode(v.mode);
        return std::make_pair(layout.size(), layout.lineCount());
    };
    // What each lays out to on a thread that has laid nothing out before.
    std::vector<std::pair<Size, long>> alone;
    std::thread([&] {
        for (const auto& v : variants) {
            const long before = TextLayout::layoutsMadeOnThisThread();
            alone.push_back(lay(v));
            EXPECT_EQ(TextLayout::layoutsMadeOnThisThread(), before + 1) << v.what;
        }
    }).join();
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < variants.size(); ++i) {
            SCOPED_TRACE(variants[i].what);
            const long before = TextLayout::layoutsMadeOnThisThread();
            EXPECT_EQ(lay(variants[i]), alone[i]);
            // The first round lays each out anew (none is taken for a neighbour); the second shares.
            EXPECT_EQ(TextLayout::layoutsMadeOnThisThread(), before + (round == 0 ? 1 : 0));
        }
    }
    EXPECT_NE(alone[0], alone[2]);
    EXPECT_NE(alone[0], alone[5]);

    // A shared layout draws in its own colour: red after black of the same text.
    for (bool red : { false, true }) {
        DrawingContext context(Size(200, 60));
        TextLayout layout(red ? variants[4].text : variants[0].text);
        layout.setMaxWidth(120);
        layout.draw(context, Point(0, 0));
        auto image = context.makeImage();
        bool reddish = false;
        for (int x = 0; x < image->pixelWidth() && !reddish; ++x) {
            for (int y = 0; y < image->pixelHeight() && !reddish; ++y) {
                const Color c = image->colorAtPixel(x, y);
                reddish = c.alpha() > 0.5 && c.red() > 0.6 && c.green() < 0.3;
            }
        }
        EXPECT_EQ(reddish, red);
    }
}

// A text measured without a width and then laid out within one it fits is shown from the measured
// layout: the same pixels, lines, carets and hits as its own layout within the width, and no text
// laid out again. A text that does not fit, or is not one left-to-right line, is laid out anew.
TEST(TextLayoutTests, ATextMeasuredWithoutAWidthIsShownFromThatLayoutWithinAWidthItFits)
{
    struct Case {
        const char* what;
        std::string text;
        double width;
        TextAlignment alignment;
        bool reused;
        bool alignedByParagraph = false; // the text's own paragraph style aligns it, measured too
    };
    const std::vector<Case> cases = {
        { "left", "交易记录 12 ¥ 128.00", 200, TextAlignment::Left, true },
        { "centred", "账单 Bill", 200, TextAlignment::Center, true },
        { "centred, odd width", "账单 Bill", 173.3, TextAlignment::Center, true },
        { "right", "2016-05-04 09:05", 230, TextAlignment::Right, true },
        { "justified is left on one line", "one line only", 200, TextAlignment::Justified, true },
        { "trailing spaces", "spaces after   ", 200, TextAlignment::Right, true },
        { "wider than the width", "交易记录 2016-05-04 09:05 ¥ 128.00 and more words", 120,
            TextAlignment::Center, false },
        { "two lines", "first\nsecond", 200, TextAlignment::Center, false },
        { "right to left", "שלום עולם", 200, TextAlignment::Left, false },
        { "centred by its paragraph", "账单 Bill", 200, TextAlignment::Center, true, true },
        { "right by its paragraph", "2016-05-04 09:05", 230, TextAlignment::Right, true, true },
    };
    struct Seen {
        std::vector<std::uint8_t> pixels;
        Size size;
        long lines = 0;
        double firstLineX = 0;
        Rect caret;
        long hit = 0;
        long made = 0;
    };
    auto show = [](const Case& c, bool measureFirst) {
        Seen seen;
        TextAttributes attributes { .font = kFont };
        if (c.alignedByParagraph)
            attributes.paragraphStyle = ParagraphStyle { .alignment = c.alignment };
        const AttributedString text(c.text, attributes);
        if (measureFirst)
            (void)TextLayout::boundingSize(text, Size(0, 0), LineBreakMode::Clip, 1);
        const long before = TextLayout::layoutsMadeOnThisThread();
        TextLayout layout(text);
        layout.setMaxWidth(c.width);
        if (!c.alignedByParagraph)
            layout.setAlignment(c.alignment);
        layout.setLineBreakMode(LineBreakMode::TruncateTail);
        seen.size = layout.size();
        seen.lines = layout.lineCount();
        seen.firstLineX = layout.lines().at(0).origin.x;
        seen.caret = layout.caretRectForIndex(2);
        seen.hit = layout.characterIndexAtPoint(Point(seen.firstLineX + 30, 5));
        DrawingContext context(Size(240, 50), false, 2);
        layout.draw(context, Point(3.25, 4.5));
        seen.made = TextLayout::layoutsMadeOnThisThread() - before;
        seen.pixels = pixelsOf(context);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each on threads of their own, so neither finds the other's layouts.
        Seen alone, measured;
        std::thread([&] { alone = show(c, false); }).join();
        std::thread([&] { measured = show(c, true); }).join();
        EXPECT_EQ(alone.made, 1);
        EXPECT_EQ(measured.made, c.reused ? 0 : 1);
        EXPECT_EQ(measured.size, alone.size);
        EXPECT_EQ(measured.lines, alone.lines);
        EXPECT_DOUBLE_EQ(measured.firstLineX, alone.firstLineX);
        EXPECT_EQ(measured.caret, alone.caret);
        EXPECT_EQ(measured.hit, alone.hit);
        EXPECT_TRUE(measured.pixels == alone.pixels);
        bool inked = false;
        for (std::size_t i = 3; i < alone.pixels.size() && !inked; i += 4)
            inked = alone.pixels[i] > 0;
        EXPECT_TRUE(inked);
    }
}

// A text truncated to one line shows what cutting its wrapped lines to the first and truncating
// that one shows (a height limit that cuts nothing takes that road): the same pixels, size and
// truncation, for texts that fit and texts that do not, at each end; text of several paragraphs is
// still cut to one line.
TEST(TextLayoutTests, OneTruncatedLineShowsWhatCuttingTheWrappedLinesShows)
{
    struct Case {
        const char* what;
        std::string text;
        LineBreakMode mode;
        TextAlignment alignment;
        bool truncated;
    };
    const std::vector<Case> cases = {
        { "fits", "交易记录 ¥ 128.00", LineBreakMode::TruncateTail, TextAlignment::Left, false },
        { "fits, centred", "账单 Bill", LineBreakMode::TruncateTail, TextAlignment::Center, false },
        { "too long, tail", "一段很长的中文说明文字会在这一行的末尾被截断显示省略号 and more words here",
            LineBreakMode::TruncateTail, TextAlignment::Left, true },
        { "too long, head", "an account number 6222 0212 3456 7890 123 that runs on and on",
            LineBreakMode::TruncateHead, TextAlignment::Right, true },
        { "too long, middle", "一段很长的中文说明文字 in the middle 会在中间被截断显示省略号",
            LineBreakMode::TruncateMiddle, TextAlignment::Center, true },
        { "two paragraphs", "first\nsecond", LineBreakMode::TruncateTail, TextAlignment::Left, false },
    };
    struct Seen {
        std::vector<std::uint8_t> pixels;
        Size size;
        long lines = 0;
        bool truncated = false;
    };
    auto show = [](const Case& c, double height) {
        Seen seen;
        TextLayout layout(c.text, kFont);
        layout.setMaxWidth(180);
        layout.setMaxHeight(height);
        layout.setNumberOfLines(1);
        layout.setLineBreakMode(c.mode);
        layout.setAlignment(c.alignment);
        seen.size = layout.size();
        seen.lines = layout.lineCount();
        seen.truncated = layout.isTruncated();
        DrawingContext context(Size(200, 40), false, 2);
        layout.draw(context, Point(4, 4));
        seen.pixels = pixelsOf(context);
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Seen one = show(c, 0);
        const Seen cut = show(c, 1000);
        EXPECT_EQ(one.lines, 1);
        // (Two paragraphs cut to the first show it whole, with no ellipsis.)
        EXPECT_EQ(one.truncated, c.truncated);
        EXPECT_EQ(cut.truncated, c.truncated);
        EXPECT_EQ(one.size, cut.size);
        EXPECT_LE(one.size.width, 180);
        EXPECT_TRUE(one.pixels == cut.pixels);
    }
}

// A recorded text says where its pixels may land: every pixel it paints lies within, and for a
// text laid out at its own width that is its ink, not the whole box it is drawn in.
TEST(TextLayoutTests, ARecordedTextsInkHoldsEveryPixelItPaintsAndLittleMore)
{
    struct Case {
        const char* what;
        std::string text;
        Font font;
        TextAlignment alignment;
    };
    const std::vector<Case> cases = {
        { "Chinese, left", "交易记录 ¥ 128.00", kFont, TextAlignment::Left },
        { "descenders, centred", "gjpqy Typography", kFont, TextAlignment::Center },
        { "accents, right", "ÁÉÍÓÚ Ångström", Font::boldSystemFontOfSize(20), TextAlignment::Right },
        { "small", "2016-05-04 09:05", Font::systemFontOfSize(11), TextAlignment::Left },
    };
    const Rect box(12.25, 10.5, 200, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayout layout(c.text, c.font);
        layout.setMaxWidth(box.width());
        layout.setAlignment(c.alignment);
        DrawingRecord record;
        DrawingContext probe(Size(240, 90), false, 2);
        probe.startRecording(record, AffineTransform(), Rect(0, 0, 480, 180));
        layout.drawInRect(probe, box);
        probe.stopRecording();

        DrawingContext context(Size(240, 90), false, 2);
        layout.drawInRect(context, box);
        auto image = context.makeImage();
        Rect painted = Rect::null();
        for (int y = 0; y < image->pixelHeight(); ++y) {
            for (int x = 0; x < image->pixelWidth(); ++x) {
                if (image->colorAtPixel(x, y).alpha() > 0)
                    painted = painted.unionWith(Rect(x, y, 1, 1));
            }
        }
        ASSERT_FALSE(painted.isNull());
        EXPECT_TRUE(record.ink.contains(painted)) << record.ink.minY() << "+" << record.ink.height() << " "
                                                  << painted.minY() << "+" << painted.height();
        // The box is 120 pixels high; a line of text is well under half of that.
        EXPECT_LT(record.ink.height(), 60);
        EXPECT_LT(record.ink.width(), painted.width() + 12);
    }
}

// A new text set on a layout shows, measures and cuts exactly as a layout made for that text: when
// the kept pango layout takes it in place (one font, same paragraph) and when it cannot (another
// font, runs, a paragraph break, a layout cut to a height found by measuring). A layout another one
// shares keeps what it shows.
TEST(TextLayoutTests, ANewTextOnAKeptLayoutShowsWhatALayoutOfThatTextShows)
{
    struct Limits {
        long lines;
        LineBreakMode mode;
        TextAlignment alignment;
    };
    struct Case {
        const char* what;
        AttributedString from;
        AttributedString to;
        Limits limits { 1, LineBreakMode::TruncateTail, TextAlignment::Left };
    };
    const TextAttributes plain { .font = kFont.fontWithSize(13), .foregroundColor = Color(0.5, 0.5, 0.5) };
    const auto text = [&](const std::string& s) { return AttributedString(s, plain); };
    AttributedString twoRuns = text("2016-05-04 09:05  ¥ 3");
    twoRuns.addAttributes(TextAttributes { .font = Font::boldSystemFontOfSize(13) }, { 0, 4 });
    const std::string longer = "一段很长的中文说明文字会在这一行的末尾被截断 and more words that wrap on";
    const std::vector<Case> cases = {
        { "a ticking text", text("2016-05-04 09:05  ¥ 1"), text("2016-05-04 09:05  ¥ 22") },
        { "to a text cut by an ellipsis", text("¥ 1"), text(longer) },
        { "from a text cut by an ellipsis", text(longer), text("¥ 1") },
        { "centred", text("账单 1"), text("账单 22"),
            { 1, LineBreakMode::TruncateTail, TextAlignment::Center } },
        { "to two paragraphs", text("first"), text("first\nsecond") },
        { "from two paragraphs", text("first\nsecond"), text("first") },
        { "to a text ending in a line break", text("first"), text("first\n"),
            { 0, LineBreakMode::WordWrap, TextAlignment::Left } },
        { "to two paragraphs, wrapped", text("first"), text("first\nsecond"),
            { 0, LineBreakMode::WordWrap, TextAlignment::Left } },
        { "to another font", text("¥ 1"),
            AttributedString("¥ 22", TextAttributes { .font = Font::boldSystemFontOfSize(15) }) },
        { "to two runs", text("2016-05-04 09:05  ¥ 1"), twoRuns },
        { "to another colour", text("¥ 1"),
            AttributedString(
                "¥ 22", TextAttributes { .font = plain.font, .foregroundColor = Color::redColor() }) },
        { "wrapped and cut to two lines", text(longer), text(longer + " 更多的字"),
            { 2, LineBreakMode::TruncateTail, TextAlignment::Left } },
        { "wrapped, cut, to a short text", text(longer), text("¥ 1"),
            { 2, LineBreakMode::TruncateTail, TextAlignment::Left } },
    };
    struct Seen {
        Size size;
        long lines = 0;
        bool truncated = false;
        std::vector<std::uint8_t> pixels;
        bool operator==(const Seen&) const = default;
    };
    const auto limit = [](TextLayout& layout, const Limits& l) {
        layout.setMaxWidth(150);
        layout.setNumberOfLines(l.lines);
        layout.setLineBreakMode(l.mode);
        layout.setAlignment(l.alignment);
    };
    const auto see = [](const TextLayout& layout) {
        Seen seen { layout.size(), layout.lineCount(), layout.isTruncated(), {} };
        DrawingContext context(Size(160, 60), false, 2);
        layout.drawInRect(context, Rect(4, 4, 150, 50));
        seen.pixels = pixelsOf(context);
        return seen;
    };
    const auto fresh = [&](const AttributedString& s, const Limits& l) {
        TextLayout layout(s);
        limit(layout, l);
        return see(layout);
    };
    const Limits line { 1, LineBreakMode::TruncateTail, TextAlignment::Left };
    const std::vector<AttributedString> shared
        = { text("共享的 ¥ 1"), text("共享的 ¥ 22"), text("共享的 ¥ 333") };
    // What each text shows in a layout of its own, laid out on a thread of its own; the layouts below
    // are made on another, so none of theirs is one of these.
    std::vector<std::pair<Seen, Seen>> expected;
    std::vector<Seen> expectedShared;
    // A new text and then other limits, before it is measured: it is laid out within those.
    const AttributedString narrowed = text("2016-05-04 09:05  ¥ 4444 and on");
    Seen expectedNarrowed;
    std::thread([&] {
        for (const Case& c : cases)
            expected.emplace_back(fresh(c.from, c.limits), fresh(c.to, c.limits));
        for (const AttributedString& s : shared)
            expectedShared.push_back(fresh(s, line));
        TextLayout layout(narrowed);
        limit(layout, line);
        layout.setMaxWidth(90);
        expectedNarrowed = see(layout);
    }).join();
    std::thread([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            TextLayout kept(c.from);
            limit(kept, c.limits);
            EXPECT_EQ(see(kept), expected[i].first);
            kept.setText(c.to);
            EXPECT_EQ(see(kept), expected[i].second);
            // And back to where it began.
            kept.setText(c.from);
            EXPECT_EQ(see(kept), expected[i].first);
        }

        {
            TextLayout kept(text("窄 ¥ 1")); // laid out on its own, not taken from another
            limit(kept, line);
            (void)see(kept);
            kept.setText(narrowed);
            kept.setMaxWidth(90);
            EXPECT_EQ(see(kept), expectedNarrowed);
        }

        // Two layouts of one text share one laid-out text: a new text on one leaves the other as it was.
        ASSERT_NE(expectedShared[0], expectedShared[1]);
        TextLayout one(shared[0]);
        limit(one, line);
        EXPECT_EQ(see(one), expectedShared[0]);
        TextLayout other(shared[0]);
        limit(other, line);
        const long before = TextLayout::layoutsMadeOnThisThread();
        EXPECT_EQ(see(other), expectedShared[0]);
        EXPECT_EQ(TextLayout::layoutsMadeOnThisThread(), before); // shared, not laid out again
        one.setText(shared[1]);
        EXPECT_EQ(see(one), expectedShared[1]);
        EXPECT_EQ(see(other), expectedShared[0]);
        other.setText(shared[2]);
        EXPECT_EQ(see(one), expectedShared[1]);
        EXPECT_EQ(see(other), expectedShared[2]);
    }).join();
    // A new string alone, where the new text is the old one's attributes over it: on a thread of its
    // own, so no layout of the new text is kept there yet.
    std::thread([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(c.what);
            const auto onlyRun = [](const AttributedString& s) { return s.runs().size() == 1; };
            if (!onlyRun(c.from) || !onlyRun(c.to)
                || !(c.from.runs()[0].attributes == c.to.runs()[0].attributes))
                continue;
            TextLayout kept(c.from);
            limit(kept, c.limits);
            EXPECT_EQ(see(kept), expected[i].first);
            kept.setString(c.to.string());
            EXPECT_EQ(kept.text(), c.to);
            EXPECT_EQ(see(kept), expected[i].second);
            kept.setString(c.from.string());
            EXPECT_EQ(see(kept), expected[i].first);
        }
    }).join();
}

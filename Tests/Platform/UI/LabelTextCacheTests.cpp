// A label keeps its laid-out text between frames; every change of what it shows must still show.
#include "Platform/UI/Label.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

class LabelTextCacheTest : public testing::PlatformTest { };

constexpr const char* longText = "转账到银行卡 Transfer to a bank card today";

std::shared_ptr<Label> makeLabel()
{
    auto label = Label::create({ 0, 0, 120, 60 });
    label->setBackgroundColor(gfx::Color::whiteColor());
    label->setText(longText);
    return label;
}

struct Shown {
    gfx::Size fits;
    Data pixels;
};

Shown show(Label& label)
{
    return { label.sizeThatFits({ label.bounds().size.width, 0 }), Renderer::snapshot(label, 2)->pngData() };
}

TEST_F(LabelTextCacheTest, EveryChangeOfWhatTheLabelShowsIsDrawnAndMeasured)
{
    struct Change {
        const char* name;
        std::function<void(Label&)> apply;
        std::function<void(Label&)> setup = {};
    };
    const Change changes[] = {
        { "text", [](Label& l) { l.setText("已付款 Paid"); } },
        { "attributed text",
            [](Label& l) {
                gfx::TextAttributes underline;
                underline.underlineStyle = gfx::UnderlineStyle::Single;
                l.setAttributedText(gfx::AttributedString(longText, underline));
            } },
        { "font", [](Label& l) { l.setFont(gfx::Font::boldSystemFontOfSize(17)); } },
        { "font size", [](Label& l) { l.setFont(gfx::Font::systemFontOfSize(11)); } },
        { "colour", [](Label& l) { l.setTextColor(gfx::Color::redColor()); } },
        { "alignment", [](Label& l) { l.setTextAlignment(gfx::TextAlignment::Right); },
            [](Label& l) { l.setText("付款"); } },
        { "line limit of wrapped text", [](Label& l) { l.setNumberOfLines(1); },
            [](Label& l) { l.setNumberOfLines(0); } },
        { "width",
            [](Label& l) {
                l.setFrame({ 0, 0, 60, 60 });
            } },
        { "height",
            [](Label& l) {
                l.setFrame({ 0, 0, 120, 24 });
            } },
        { "line limit", [](Label& l) { l.setNumberOfLines(2); } },
        { "break mode", [](Label& l) { l.setLineBreakMode(gfx::LineBreakMode::TruncateHead); } },
        { "highlight",
            [](Label& l) {
                l.setHighlightedTextColor(gfx::Color::blueColor());
                l.setHighlighted(true);
            } },
        { "enabled", [](Label& l) { l.setEnabled(false); } },
        { "shadow", [](Label& l) { l.setShadowColor(gfx::Color::greenColor()); } },
        { "shrinking",
            [](Label& l) {
                l.setMinimumScaleFactor(0.5);
                l.setAdjustsFontSizeToFitWidth(true);
            } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto label = makeLabel();
        if (change.setup)
            change.setup(*label);
        Shown before = show(*label);
        // Shown twice unchanged, it looks the same.
        Shown same = show(*label);
        EXPECT_EQ(same.fits, before.fits);
        EXPECT_EQ(same.pixels, before.pixels);
        change.apply(*label);
        Shown after = show(*label);
        EXPECT_NE(after.pixels, before.pixels);
        // A fresh label with the same settings draws the same as the changed one.
        auto fresh = makeLabel();
        if (change.setup)
            change.setup(*fresh);
        change.apply(*fresh);
        EXPECT_EQ(show(*fresh).pixels, after.pixels);
    }
}

// A ticking label sets each new text on the layout of an older one: every text it is given, and
// each it goes back to (soon, while an older layout of it could still be kept), draws as a new label
// given that text draws it.
TEST_F(LabelTextCacheTest, ATickingLabelDrawsEachTextAsANewLabelOfThatText)
{
    auto ticking = Label::create({ 0, 0, 160, 24 });
    ticking->setBackgroundColor(gfx::Color::whiteColor());
    ticking->setFont(gfx::Font::systemFontOfSize(13));
    const std::vector<std::string> texts
        = { "2016-05-04 09:05  ¥ 1", "2016-05-04 09:05  ¥ 22", "2016-05-04 09:05  ¥ 333",
              "2016-05-04 09:05  ¥ 1", "2016-05-04 09:05  ¥ 4444", "2016-05-04 09:05  ¥ 55555",
              "2016-05-04 09:05  ¥ 666666 and a tail too long to fit", "2016-05-04 09:05  ¥ 1", "¥ 7" };
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            ticking->setText(text);
            const Shown shown = show(*ticking);
            auto fresh = Label::create({ 0, 0, 160, 24 });
            fresh->setBackgroundColor(gfx::Color::whiteColor());
            fresh->setFont(gfx::Font::systemFontOfSize(13));
            fresh->setText(text);
            const Shown expected = show(*fresh);
            EXPECT_EQ(shown.fits, expected.fits);
            EXPECT_EQ(shown.pixels, expected.pixels);
        }
    }
}

TEST_F(LabelTextCacheTest, MeasuresEachWidthOnItsOwn)
{
    auto label = Label::create();
    label->setNumberOfLines(0);
    label->setText(longText);
    gfx::Size narrow = label->sizeThatFits({ 100, 0 });
    gfx::Size wide = label->sizeThatFits({ 400, 0 });
    EXPECT_GT(narrow.height, wide.height);
    EXPECT_LE(narrow.width, 100);
    EXPECT_EQ(label->sizeThatFits({ 100, 0 }), narrow);
    label->setFont(gfx::Font::systemFontOfSize(24));
    EXPECT_GT(label->sizeThatFits({ 100, 0 }).height, narrow.height);
    label->setNumberOfLines(1);
    gfx::Size oneLine = label->sizeThatFits({ 100, 0 });
    EXPECT_GT(oneLine.width, 100); // one line is measured unlimited
    label->setText("");
    EXPECT_EQ(label->sizeThatFits({ 100, 0 }), gfx::Size(0, 0));
}

// The renderer keeps a bitmap per view and size; images from earlier frames must not change.
TEST_F(LabelTextCacheTest, RendererFramesDoNotChangeEarlierImages)
{
    auto root = View::create({ 0, 0, 50, 50 });
    root->setBackgroundColor(gfx::Color::redColor());
    auto first = Renderer::snapshot(*root, 2);
    root->setBackgroundColor(gfx::Color::blueColor());
    auto second = Renderer::snapshot(*root, 2);
    EXPECT_EQ(first->colorAtPixel(10, 10).argb(), 0xFFFF0000u);
    EXPECT_EQ(second->colorAtPixel(10, 10).argb(), 0xFF0000FFu);
    // A frame drawn after the images are gone starts clear, in the same bitmap.
    const std::uint8_t* bitmap = second->pixelBytes();
    first.reset();
    second.reset();
    root->setBackgroundColor(gfx::Color(0, 1, 0, 0.5));
    auto third = Renderer::snapshot(*root, 2);
    EXPECT_EQ(third->pixelBytes(), bitmap);
    EXPECT_NEAR(third->colorAtPixel(10, 10).alpha(), 0.5, 0.01);
    EXPECT_NEAR(third->colorAtPixel(10, 10).green(), 1, 0.01);
    // Another size or scale gets a bitmap of its own size.
    root->setFrame({ 0, 0, 30, 20 });
    auto smaller = Renderer::snapshot(*root, 3);
    EXPECT_EQ(smaller->pixelWidth(), 90);
    EXPECT_EQ(smaller->pixelHeight(), 60);
    EXPECT_NEAR(third->colorAtPixel(99, 99).alpha(), 0.5, 0.01);
}

} // namespace
} // namespace platform::ui

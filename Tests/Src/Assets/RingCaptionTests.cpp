// The caption in the hole of the two ring charts, built by one helper for both.

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Src/Assets/View/AssetsCellParts.h"
#include "Src/Assets/View/KVPieView.h"
#include "Src/Assets/View/LLPieView.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Color;
using platform::gfx::Rect;

void expectRingLabel(
    const platform::ui::Label& label, const Rect& frame, double size, Color colour, const std::string& what)
{
    EXPECT_NEAR(label.frame().origin.x, frame.origin.x, 1e-9) << what;
    EXPECT_NEAR(label.frame().origin.y, frame.origin.y, 1e-9) << what;
    EXPECT_NEAR(label.frame().size.width, frame.size.width, 1e-9) << what;
    EXPECT_NEAR(label.frame().size.height, frame.size.height, 1e-9) << what;
    EXPECT_DOUBLE_EQ(label.font().pointSize(), size) << what;
    EXPECT_EQ(label.textColor(), colour) << what;
    EXPECT_EQ(label.textAlignment(), platform::gfx::TextAlignment::Center) << what;
}

TEST(RingCaptionTest, TheCaptionSitsAboveTheFigureInTheMiddleOfTheRing)
{
    struct Case {
        double width, height;
        Rect title, subTitle;
    };
    const Case cases[] = {
        { 200, 200, { { 60, 76.5 }, { 80, 15 } }, { { 50, 107 }, { 100, 18 } } },
        { 320, 180, { { 120, 66.5 }, { 80, 15 } }, { { 110, 97 }, { 100, 18 } } },
    };
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        auto ring = platform::ui::View::create({ { 5, 5 }, { c.width, c.height } });
        const auto caption = AssetsCellParts::ringCaption(*ring);
        ASSERT_TRUE(caption.title && caption.subTitle) << what;
        ASSERT_EQ(ring->subviews().size(), 2u) << what;
        EXPECT_EQ(ring->subviews()[0], caption.title) << what;
        EXPECT_EQ(ring->subviews()[1], caption.subTitle) << what;
        expectRingLabel(*caption.title, c.title, 14, Color::fromHex(0xBEBEBE), what + " caption");
        expectRingLabel(*caption.subTitle, c.subTitle, 18, Color::fromHex(0x222222), what + " figure");
        EXPECT_FALSE(caption.subTitle->adjustsFontSizeToFitWidth()) << what;
    }
}

TEST(RingCaptionTest, BothRingsShowTheirTitlesInItAndOnlyTheAnimatedOneShrinksALongFigure)
{
    auto animated = KVPieView::initWithFrame({ { 0, 0 }, { 200, 200 } }, 80, 20);
    ASSERT_TRUE(animated->titleLabel() && animated->subTitleLabel());
    animated->setTitle("总资产", "13388.50");
    expectRingLabel(
        *animated->titleLabel(), { { 60, 76.5 }, { 80, 15 } }, 14, Color::fromHex(0xBEBEBE), "caption");
    expectRingLabel(
        *animated->subTitleLabel(), { { 50, 107 }, { 100, 18 } }, 18, Color::fromHex(0x222222), "figure");
    EXPECT_EQ(animated->titleLabel()->text(), "总资产");
    EXPECT_EQ(animated->subTitleLabel()->text(), "13388.50");
    EXPECT_TRUE(animated->subTitleLabel()->adjustsFontSizeToFitWidth());
    EXPECT_DOUBLE_EQ(animated->subTitleLabel()->minimumScaleFactor(), 0.5);

    auto drawn = LLPieView::create({ { 0, 0 }, { 200, 200 } });
    EXPECT_TRUE(drawn->subviews().empty()) << "no caption before a title";
    drawn->setTitle("昨日收益", "4.20");
    drawn->setTitle("昨日收益", "5.20");
    ASSERT_EQ(drawn->subviews().size(), 2u) << "one caption however often the title is set";
    auto title = std::dynamic_pointer_cast<platform::ui::Label>(drawn->subviews()[0]);
    auto figure = std::dynamic_pointer_cast<platform::ui::Label>(drawn->subviews()[1]);
    ASSERT_TRUE(title && figure);
    expectRingLabel(*title, { { 60, 76.5 }, { 80, 15 } }, 14, Color::fromHex(0xBEBEBE), "drawn caption");
    expectRingLabel(*figure, { { 50, 107 }, { 100, 18 } }, 18, Color::fromHex(0x222222), "drawn figure");
    EXPECT_EQ(title->text(), "昨日收益");
    EXPECT_EQ(figure->text(), "5.20");
    EXPECT_FALSE(figure->adjustsFontSizeToFitWidth());
}

} // namespace

// The bars a scroll view draws while its content moves: where they are, how they fade once it stops,
// their styles, and the views that switch them off.

#include "Platform/UI/ScrollView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ScrollIndicatorTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        scroll = ScrollView::create({ 0, 0, 100, 200 });
        scroll->setBackgroundColor(gfx::Color::whiteColor());
        scroll->setContentSize({ 100, 800 });
        // White content over the whole area, as cells would be: the bar must draw over it.
        auto content = View::create({ 0, 0, 100, 800 });
        content->setBackgroundColor(gfx::Color::whiteColor());
        scroll->addSubview(content);
    }
    // A finger drag that does not fling, so the content stops when it lifts.
    void dragUp(double distance)
    {
        scroll->beginDrag();
        scroll->dragBy(0, -distance);
        scroll->endDrag();
    }
    // The darkest pixel of the column a vertical bar would take, at scale 1.
    double darkestInBarColumn()
    {
        auto shot = Renderer::snapshot(*scroll, 1);
        double darkest = 1;
        for (int y = 0; y < 200; ++y)
            darkest = std::min(darkest, shot->colorAtPixel(97, y).red());
        return darkest;
    }
    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ScrollIndicatorTest, ABarShowsWhileScrollingAndFadesAfterItStops)
{
    EXPECT_EQ(scroll->scrollIndicatorOpacity(), 0) << "never scrolled";
    EXPECT_GT(darkestInBarColumn(), 0.99);

    scroll->beginDrag();
    scroll->dragBy(0, -300);
    EXPECT_EQ(scroll->scrollIndicatorOpacity(), 1);
    advance(5);
    EXPECT_EQ(scroll->scrollIndicatorOpacity(), 1) << "a finger holding still keeps it";
    scroll->endDrag();
    EXPECT_LT(darkestInBarColumn(), 0.8) << "drawn over the content";

    struct Step {
        double after; // seconds since the content stopped
        double opacity;
    };
    const double hold = ScrollView::kIndicatorHold;
    const double fade = ScrollView::kIndicatorFade;
    const std::vector<Step> steps = {
        { hold - 0.01, 1 },
        { hold + fade / 2, 0.5 },
        { hold + fade, 0 },
        { hold + fade + 10, 0 },
    };
    double at = 0;
    for (const auto& step : steps) {
        advance(step.after - at);
        at = step.after;
        EXPECT_NEAR(scroll->scrollIndicatorOpacity(), step.opacity, 0.02) << step.after;
    }
    EXPECT_GT(darkestInBarColumn(), 0.99) << "faded out";
    EXPECT_TRUE(scroll->verticalScrollIndicatorFrame().isEmpty());
}

TEST_F(ScrollIndicatorTest, TheBarsLengthAndPlaceFollowTheContent)
{
    struct Case {
        const char* name;
        double offset;
        double expectedY; // in the view's own (visible) coordinates
    };
    // Visible 200 of 800: a bar of a quarter of the 196-point track (49), moving over 147 points.
    const std::vector<Case> cases = {
        { "top", 0, 2 },
        { "middle", 300, 2 + 147 / 2.0 },
        { "bottom", 600, 2 + 147 },
    };
    for (const auto& c : cases) {
        scroll->setContentOffset({ 0, c.offset });
        scroll->flashScrollIndicators();
        const gfx::Rect bar = scroll->verticalScrollIndicatorFrame();
        EXPECT_NEAR(bar.size.height, 49, 1e-6) << c.name;
        EXPECT_NEAR(bar.origin.y - c.offset, c.expectedY, 1e-6) << c.name;
        EXPECT_NEAR(bar.maxX(), 99, 1e-6) << c.name << ": at the right edge";
        EXPECT_TRUE(scroll->horizontalScrollIndicatorFrame().isEmpty())
            << c.name << ": nothing to scroll across";
    }
    // Very long content keeps the bar at 36 points at least.
    scroll->setContentSize({ 100, 100000 });
    scroll->flashScrollIndicators();
    EXPECT_NEAR(scroll->verticalScrollIndicatorFrame().size.height, 36, 1e-6);
}

TEST_F(ScrollIndicatorTest, SwitchedOffOrSetByCodeNothingShows)
{
    scroll->setContentOffset({ 0, 300 });
    EXPECT_EQ(scroll->scrollIndicatorOpacity(), 0) << "an offset set by code is no scroll";
    scroll->setContentOffset({ 0, 0 }, true);
    advance(0.05);
    EXPECT_EQ(scroll->scrollIndicatorOpacity(), 1) << "an animated scroll shows it";
    advance(2);

    scroll->setShowsVerticalScrollIndicator(false);
    dragUp(100);
    EXPECT_TRUE(scroll->verticalScrollIndicatorFrame().isEmpty());
    EXPECT_GT(darkestInBarColumn(), 0.99);
}

TEST_F(ScrollIndicatorTest, TheStylesDrawDarkOrLightBars)
{
    struct Case {
        const char* name;
        ScrollView::IndicatorStyle style;
        gfx::Color background;
        bool darker; // than the background
    };
    const std::vector<Case> cases = {
        { "default on white", ScrollView::IndicatorStyle::Default, gfx::Color::whiteColor(), true },
        { "black on white", ScrollView::IndicatorStyle::Black, gfx::Color::whiteColor(), true },
        { "white on black", ScrollView::IndicatorStyle::White, gfx::Color::blackColor(), false },
    };
    for (const auto& c : cases) {
        scroll->subviews().front()->setBackgroundColor(c.background);
        scroll->setIndicatorStyle(c.style);
        scroll->setContentOffset({ 0, 0 });
        dragUp(50);
        auto shot = Renderer::snapshot(*scroll, 1);
        const gfx::Rect bar = scroll->verticalScrollIndicatorFrame();
        const double red = shot->colorAtPixel(int(bar.midX()), int(bar.midY() - 50)).red();
        if (c.darker)
            EXPECT_LT(red, 0.8) << c.name;
        else
            EXPECT_GT(red, 0.3) << c.name;
        advance(2);
    }
}

} // namespace
} // namespace platform::ui

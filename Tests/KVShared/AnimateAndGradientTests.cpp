/*
 * Checks three helpers for views: a tap action on a button, a short shake of an image view, and a
 * gradient given as a layer or as an image. The shake is looked at from two sides, first as the
 * stored positions and key times, then as the position shown while the manual clock moves. The
 * gradient is likewise read first from its layer's properties and then from rendered pixels. The
 * tests share only the fixture's driver and clock; each makes its own views.
 */
#include "KVCommonLibs/KVBase/Category/KVGradientLayer.h"
#include "KVCommonLibs/KVBase/Category/KVGraphics.h"
#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"
#include "KVCommonLibs/KVBase/Category/UIImageView+Animate.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

#include "KVSharedTest.h"

namespace {

using platform::gfx::Color;
using platform::gfx::Point;

class AnimateAndGradientTest : public KVSharedTest { };

TEST_F(AnimateAndGradientTest, OneTapRunsTheLatestBlockOnce)
{
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    auto button = platform::ui::Button::create({ 20, 100, 120, 44 });
    window->addSubview(button);
    window->makeKeyAndVisible();
    std::vector<std::string> runs;
    addAction(button, [&](platform::ui::Button&) { runs.push_back("old"); });
    // A second action on the same button replaces the first. If the two were added up, one tap
    // would record "old" as well as "new". The second tap shows that the block stays in place
    // after it has run.
    addAction(button, [&](platform::ui::Button&) { runs.push_back("new"); });

    ASSERT_TRUE(driver().tap(button));
    EXPECT_EQ(runs, std::vector<std::string>({ "new" }));
    ASSERT_TRUE(driver().tap(button));
    EXPECT_EQ(runs, std::vector<std::string>({ "new", "new" }));
}

TEST_F(AnimateAndGradientTest, ShakeIsSevenPositionsOverThreeTenthsOfHalfASecond)
{
    auto view = platform::ui::ImageView::create(platform::gfx::Rect { 80, 180, 40, 40 }); // centre (100, 200)
    startAnimate(view, true);
    auto shake = animationForKey(*view, kImageViewAnimKey);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->keyPath, "position");
    EXPECT_DOUBLE_EQ(shake->duration, 0.5);
    // The swings around x = 100 halve and change sides: +8, -4, +2, with a return to the centre
    // after each and one more rest at the end. The y stays at 200.
    const std::vector<Point> right
        = { { 108, 200 }, { 100, 200 }, { 96, 200 }, { 100, 200 }, { 102, 200 }, { 100, 200 }, { 100, 200 } };
    EXPECT_EQ(shake->values, right);
    ASSERT_EQ(shake->keyTimes.size(), 7u);
    // The seven key times are evenly spread over the first 0.3 of the duration, from about 0.043
    // to 0.3. With a duration of 0.5 s the movement therefore ends at 0.15 s, while the animation
    // itself lasts on.
    for (int i = 0; i < 7; ++i)
        EXPECT_DOUBLE_EQ(shake->keyTimes[i], 0.3 / 7 * (i + 1)) << i;
    EXPECT_EQ(view->center(), Point(100, 200)) << "the model position never moves";

    startAnimate(view, false); // replaces the running one under the same key
    shake = animationForKey(*view, kImageViewAnimKey);
    ASSERT_TRUE(shake);
    // The same swings mirrored: the first goes to 92 rather than 108.
    const std::vector<Point> left
        = { { 92, 200 }, { 100, 200 }, { 104, 200 }, { 100, 200 }, { 98, 200 }, { 100, 200 }, { 100, 200 } };
    EXPECT_EQ(shake->values, left);
}

TEST_F(AnimateAndGradientTest, ShownPositionFollowsTheKeyTimesOnTheClockAndTheShakeEnds)
{
    auto view = platform::ui::ImageView::create(platform::gfx::Rect { 80, 180, 40, 40 });
    startAnimate(view, true);
    const double step = 0.5 * 0.3 / 7; // seconds between key times
    EXPECT_EQ(presentationPosition(*view), Point(108, 200))
        << "the first position holds until the first key time";
    // At the first key time the position is still 108. Half a step later it is midway between 108
    // and 100, so 104; the next half step reaches 100, and a whole one after that 96.
    advance(step);
    EXPECT_EQ(presentationPosition(*view), Point(108, 200));
    advance(step / 2);
    EXPECT_NEAR(presentationPosition(*view).x, 104, 1e-6) << "half-way to the centre";
    advance(step / 2);
    EXPECT_NEAR(presentationPosition(*view).x, 100, 1e-6);
    advance(step);
    EXPECT_NEAR(presentationPosition(*view).x, 96, 1e-6);
    // Three steps are about 0.064 s, so this brings the clock to about 0.214 s: past the end of
    // the movement at 0.15 s but before 0.5 s, which is why the animation can still be found under
    // its key.
    advance(0.15); // past 0.3 of the duration: the shake is over, the view rests at its centre
    EXPECT_EQ(presentationPosition(*view), Point(100, 200));
    EXPECT_TRUE(animationForKey(*view, kImageViewAnimKey));
    advance(0.5); // past the whole duration: the animation is gone
    EXPECT_FALSE(animationForKey(*view, kImageViewAnimKey));
    EXPECT_EQ(presentationPosition(*view), Point(100, 200));

    startAnimate(nullptr, true); // no view: nothing
}

TEST_F(AnimateAndGradientTest, GradientLayerRunsTopToBottomAndRendersAtScaleOne)
{
    auto layer = KVGraphics::gradientLayerWithTop(Color(1, 0, 0, 1), Color(0, 0, 1, 1), { 5, 7, 20, 100 });
    ASSERT_TRUE(layer);
    // The layer keeps the origin of the rectangle it was given, while the image made from the same
    // rectangle below keeps only its size.
    EXPECT_EQ(layer->frame(), platform::gfx::Rect(5, 7, 20, 100));
    EXPECT_EQ(layer->colors(), std::vector<Color>({ Color(1, 0, 0, 1), Color(0, 0, 1, 1) }));
    // The points are in units of the layer's own size, so (0.5, 0) to (0.5, 1) runs down the
    // middle from the top edge to the bottom edge whatever the frame.
    EXPECT_EQ(layer->startPoint(), Point(0.5, 0));
    EXPECT_EQ(layer->endPoint(), Point(0.5, 1));

    auto image = KVGraphics::gradientImageWithTop(Color(1, 0, 0, 1), Color(0, 0, 1, 1), { 5, 7, 20, 100 });
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), platform::gfx::Size(20, 100));
    // At scale 1 a pixel is a point, so the 100 rows are numbered 0 to 99 and row 50 is about
    // half-way between red and blue.
    EXPECT_EQ(image->scale(), 1);
    const Color top = image->colorAtPixel(10, 0);
    const Color middle = image->colorAtPixel(10, 50);
    const Color bottom = image->colorAtPixel(10, 99);
    EXPECT_GT(top.red(), 0.95);
    EXPECT_LT(top.blue(), 0.05);
    EXPECT_NEAR(middle.red(), 0.5, 0.05);
    EXPECT_NEAR(middle.blue(), 0.5, 0.05);
    EXPECT_GT(bottom.blue(), 0.95);
    // Across a row the colour does not change: the gradient is vertical.
    EXPECT_EQ(image->colorAtPixel(0, 50), image->colorAtPixel(19, 50));

    // A rectangle without width yields no image, so callers have to be ready for null.
    EXPECT_FALSE(KVGraphics::gradientImageWithTop(Color(1, 0, 0, 1), Color(0, 0, 1, 1), { 0, 0, 0, 10 }));
}

TEST_F(AnimateAndGradientTest, GradientLayerPaintsOnlyItsBoundsAndHonoursItsPoints)
{
    // A horizontal layer drawn into a larger context leaves the rest clear.
    KVGradientLayer layer;
    layer.setFrame({ 0, 0, 10, 10 });
    layer.setColors({ Color(0, 1, 0, 1), Color(0, 0, 0, 1) });
    layer.setStartPoint({ 0, 0.5 });
    layer.setEndPoint({ 1, 0.5 });
    platform::gfx::DrawingContext context({ 20, 20 }, false, 1.0);
    layer.renderInContext(context);
    auto image = context.makeImage();
    // The middle of pixel 0 is 0.05 of the way across, leaving about 0.95 of the green; that of
    // pixel 9 is at 0.95, leaving about 0.05. The limits of 0.9 and 0.15 leave room for rounding.
    EXPECT_GT(image->colorAtPixel(0, 5).green(), 0.9);
    EXPECT_LT(image->colorAtPixel(9, 5).green(), 0.15);
    // The point (15, 15) is outside the layer's 10 by 10 but inside the context, so any colour
    // there would mean the layer painted beyond its bounds.
    EXPECT_EQ(image->colorAtPixel(15, 15).alpha(), 0);

    // One colour fills; no colours paint nothing.
    layer.setColors({ Color(1, 1, 0, 1) });
    auto filled = layer.image();
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->colorAtPixel(3, 3), Color(1, 1, 0, 1));
    // Without colours there is still an image, but a fully clear one; this differs from the empty
    // rectangle above, which gives none.
    layer.setColors({});
    EXPECT_EQ(layer.image()->colorAtPixel(3, 3).alpha(), 0);
}

} // namespace

/*
 * Checks the spinner's size per style, its hiding when stopped and the spoke it shows, which
 * follows the fixture's manual clock and not real time.
 */
#include "Platform/UI/ActivityIndicatorView.h"

#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ActivityIndicatorViewTest : public testing::PlatformTest { };

TEST_F(ActivityIndicatorViewTest, StylesSizeAndHidingWhenStopped)
{
    auto large = ActivityIndicatorView::create(ActivityIndicatorViewStyle::WhiteLarge);
    EXPECT_EQ(large->bounds().size, gfx::Size(37, 37));
    large->setCenter({ 100, 100 });
    large->setActivityIndicatorViewStyle(ActivityIndicatorViewStyle::Gray);
    // The style change resizes about the centre: 100 - 20 / 2 = 90 on both axes.
    EXPECT_EQ(large->frame(), gfx::Rect(90, 90, 20, 20));

    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::Gray);
    EXPECT_TRUE(spinner->isHidden());
    EXPECT_FALSE(spinner->isAnimating());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());

    // Takes effect at once on a spinner that is already stopped, without another start and stop.
    spinner->setHidesWhenStopped(false);
    EXPECT_FALSE(spinner->isHidden());
    spinner->startAnimating();
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isHidden());
}

TEST_F(ActivityIndicatorViewTest, TurnsWithTheClock)
{
    auto spinner = ActivityIndicatorView::create(ActivityIndicatorViewStyle::White);
    spinner->startAnimating();
    EXPECT_EQ(spinner->currentSpoke(), 0);
    // Twelve spokes a second: 0.25 * 12 = 3. After the next step 13 spokes have passed, and 13 mod
    // 12 = 1.
    advance(0.25);
    EXPECT_EQ(spinner->currentSpoke(), 3);
    advance(0.75 + 1.0 / 12); // a whole turn and one spoke later
    EXPECT_EQ(spinner->currentSpoke(), 1);
    spinner->stopAnimating();
    EXPECT_EQ(spinner->currentSpoke(), 0);
}

} // namespace
} // namespace platform::ui

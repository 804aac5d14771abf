// The web pages' progress bar on the manual clock: its width follows the progress in 0.27 s, and a
// complete page fades it out after 0.1 s, when it goes back to no width.
#include "Src/UIWebView/KVWebViewProgressView.h"

#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class KVWebViewProgressViewTest : public platform::testing::PlatformTest { };

TEST_F(KVWebViewProgressViewTest, MadeToStretchWithoutTouchesWithTheSpecDurations)
{
    auto view = KVWebViewProgressView::create({ { 0, 64 }, { 320, 2 } });
    EXPECT_FALSE(view->isUserInteractionEnabled());
    EXPECT_EQ(view->autoresizingMask(), platform::ui::AutoresizingFlexibleWidth);
    ASSERT_TRUE(view->progressBarView());
    EXPECT_EQ(view->progressBarView()->superview().get(), view.get());
    EXPECT_EQ(view->progressBarView()->frame(), view->bounds());
    EXPECT_DOUBLE_EQ(view->barAnimationDuration(), 0.27);
    EXPECT_DOUBLE_EQ(view->fadeAnimationDuration(), 0.27);
    EXPECT_DOUBLE_EQ(view->fadeOutDelay(), 0.1);
    // Without an app window the bar is green.
    EXPECT_EQ(view->progressBarView()->backgroundColor(), platform::gfx::Color::colorWithRed(0, 1, 0));
}

TEST_F(KVWebViewProgressViewTest, TheBarFollowsTheProgressAndACompletePageFadesItOut)
{
    auto view = KVWebViewProgressView::create({ { 0, 64 }, { 320, 2 } });
    const auto& bar = view->progressBarView();
    view->setProgress(0.5f, true);
    EXPECT_FLOAT_EQ(view->progress(), 0.5f);
    EXPECT_DOUBLE_EQ(bar->frame().size.width, 160);
    EXPECT_DOUBLE_EQ(bar->frame().size.height, 2);
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);

    view->setProgress(1.0f, true);
    EXPECT_DOUBLE_EQ(bar->frame().size.width, 320);
    EXPECT_DOUBLE_EQ(bar->alpha(), 0);
    // The width goes back to none only when the fade has run: 0.1 s delay and 0.27 s.
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->frame().size.width, 320);
    advance(0.1);
    EXPECT_DOUBLE_EQ(bar->frame().size.width, 0);

    // A new load shows the bar again.
    view->setProgress(0.1f, true);
    EXPECT_DOUBLE_EQ(bar->alpha(), 1);
    EXPECT_NEAR(bar->frame().size.width, 32, 1e-4);
}

TEST_F(KVWebViewProgressViewTest, WithoutAnimationACompletePageHidesTheBarAndEmptiesIt)
{
    auto view = KVWebViewProgressView::create({ { 0, 0 }, { 200, 3 } });
    view->setProgress(0.25f);
    EXPECT_DOUBLE_EQ(view->progressBarView()->frame().size.width, 50);
    EXPECT_DOUBLE_EQ(view->progressBarView()->alpha(), 1);
    view->setProgress(1.0f);
    EXPECT_DOUBLE_EQ(view->progressBarView()->alpha(), 0);
    advance(0.11);
    EXPECT_DOUBLE_EQ(view->progressBarView()->frame().size.width, 0);
}

} // namespace

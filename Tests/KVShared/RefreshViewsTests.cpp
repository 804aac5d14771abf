/*
 * Checks the small views that show refresh progress: a mask that uncovers a circle clockwise as
 * its percent grows, a spinner that drives such a mask, and a header image that plays frames
 * depending on a numeric state. The mask is judged by the pixels it draws, the others by their
 * properties.
 */
#include "KVCommonLibs/KVBase/View/KVActivityMaskView.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableCustomView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Renderer.h"

#include "KVSharedTest.h"

namespace {

class RefreshViewsTest : public KVSharedTest { };

TEST_F(RefreshViewsTest, MaskCoversWhatIsNotYetRevealed)
{
    auto mask = KVActivityMaskView::initWithFrame({ 0, 0, 40, 40 });
    mask->setMaskColor(platform::gfx::Color(1, 0, 0, 1));
    struct Case {
        double percent;
        bool topRightCovered; // the quarter from twelve to three o'clock
        bool bottomCovered;
        bool topLeftCovered; // the quarter from nine to twelve o'clock
    };
    // Uncovering starts at twelve o'clock: 0.25 clears the first quarter, and 0.75 leaves only the
    // one from nine to twelve.
    for (const Case& c : { Case { 0, true, true, true }, Case { 0.25, false, true, true },
             Case { 0.75, false, false, true }, Case { 1, false, false, false } }) {
        mask->setPercent(c.percent);
        auto picture = platform::ui::Renderer::snapshot(*mask, 1);
        ASSERT_TRUE(picture);
        // The centre is (20, 20) and the scale is 1, so the samples lie to the upper right,
        // straight below and to the upper left.
        EXPECT_EQ(picture->colorAtPixel(28, 12).alpha() > 0.5, c.topRightCovered) << c.percent;
        EXPECT_EQ(picture->colorAtPixel(20, 32).alpha() > 0.5, c.bottomCovered) << c.percent;
        EXPECT_EQ(picture->colorAtPixel(12, 12).alpha() > 0.5, c.topLeftCovered) << c.percent;
    }
}

TEST_F(RefreshViewsTest, IndicatorHidesItsMaskWhenFullyRevealed)
{
    auto spinner = KVActivityIndicatorView::initWithActivityIndicatorStyle(
        platform::ui::ActivityIndicatorViewStyle::White);
    EXPECT_FALSE(spinner->hidesWhenStopped());
    spinner->displayWithPercent(0.4);
    EXPECT_FALSE(spinner->maskView()->isHidden());
    EXPECT_EQ(spinner->maskView()->percent(), 0.4);
    spinner->displayWithPercent(1);
    EXPECT_TRUE(spinner->maskView()->isHidden());
}

TEST_F(RefreshViewsTest, CustomViewPlaysTheTwentyFramesWhilePullingOrLoading)
{
    auto view = KVRefreshTableCustomView::initWithFrame({ 0, 0, 320, 60 }, 7);
    // The 75 by 30 image is centred: (320 - 75) / 2 is 122.5 and (60 - 30) / 2 is 15.
    EXPECT_EQ(view->myImageView()->frame(), platform::gfx::Rect(122.5, 15, 75, 30));
    EXPECT_EQ(view->myImageView()->animationImages().size(), 20u);
    EXPECT_EQ(view->myImageView()->animationDuration(), 1.5);
    EXPECT_EQ(view->state(), 1);
    view->setState(0);
    EXPECT_TRUE(view->myImageView()->isAnimating());
    view->setState(1);
    EXPECT_FALSE(view->myImageView()->isAnimating());
    view->setState(2);
    EXPECT_TRUE(view->myImageView()->isAnimating());
    // A number outside 0 to 2 is still stored, and the animation that state 2 started goes on.
    view->setState(9);
    EXPECT_TRUE(view->myImageView()->isAnimating());
    EXPECT_EQ(view->state(), 9);
}

} // namespace

/*
 * Checks a refresh header whose spinner is uncovered bit by bit while the scroll view is pulled,
 * then spins freely once the pull passes the header's height. The fixture attaches a header to a
 * 400-point-high scroll view and counts its refreshes. Tests drag the scroll view or set the state
 * by hand, then read the state, the cover over the spinner and the spinner's place.
 */
#include "KVCommonLibs/KVBase/View/KVDIYRefreshHeader.h"

#include "KVCommonLibs/KVBase/View/KVActivityMaskView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

#include "KVSharedTest.h"

namespace {

using platform::gfx::Rect;

class KVDIYRefreshHeaderTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        scroll = platform::ui::ScrollView::create({ 0, 0, 320, 400 });
        scroll->setContentSize({ 320, 1000 });
        scroll->setBackgroundColor(platform::gfx::Color::whiteColor());
        header = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshHeader>([this] { refreshes++; });
        // Attached before the layout pass, because bgView takes its height from the scroll view.
        header->attachToScrollView(scroll);
        header->layoutIfNeeded();
    }
    // The spinner's upper edge in bgView's coordinates, worked out from its centre. bgView is 400
    // high, so larger values are nearer the header.
    double spinnerTop() const
    {
        auto& spinner = header->loading();
        return spinner->center().y - spinner->frame().size.height / 2;
    }
    std::shared_ptr<platform::ui::ScrollView> scroll;
    std::shared_ptr<KVDIYRefreshHeader> header;
    int refreshes = 0;
};

TEST_F(KVDIYRefreshHeaderTest, PreparedAsABlueFiftyPointHeaderFillingThePulledArea)
{
    const platform::gfx::Color blue(32 / 255.0, 140 / 255.0, 231 / 255.0, 1);
    EXPECT_EQ(header->height(), 50);
    EXPECT_FALSE(header->automaticallyChangeAlpha());
    EXPECT_EQ(header->bgView()->backgroundColor(), blue);
    EXPECT_EQ(header->maskView()->backgroundColor(), blue);
    EXPECT_EQ(header->loading()->maskView()->maskColor(), blue);
    EXPECT_EQ(header->loading()->superview(), header->bgView());
    EXPECT_EQ(
        header->loading()->activityIndicatorViewStyle(), platform::ui::ActivityIndicatorViewStyle::White);
    // Starts at -350 and ends at 50, the header's lower edge; the 3-point maskView follows
    // directly below.
    EXPECT_EQ(header->bgView()->frame(), Rect(0, 50 - 400, 320, 400));
    EXPECT_EQ(header->maskView()->frame(), Rect(0, 50, 320, 3));
    EXPECT_EQ(header->loading()->center(), header->bgView()->bounds().center());
}

TEST_F(KVDIYRefreshHeaderTest, SpinnerIsRevealedWithThePullWhileIdleAndWholeOncePulling)
{
    scroll->beginDrag();
    scroll->dragBy(0, 10);
    scroll->dragBy(0, 20);
    // The two drags end at -10 and -30, and the header keeps the last two offsets.
    EXPECT_EQ(header->newPoint(), platform::gfx::Point(0, -30));
    EXPECT_EQ(header->oldPoint(), platform::gfx::Point(0, -10));
    EXPECT_EQ(header->state(), KVRefreshHeader::Idle);
    auto& mask = header->loading()->maskView();
    // 30 of 50 points pulled uncovers 0.6 of the spinner. It does not turn yet.
    EXPECT_DOUBLE_EQ(mask->percent(), 30.0 / 50);
    EXPECT_FALSE(mask->isHidden());
    EXPECT_FALSE(header->loading()->isAnimating());
    // 15 points below the top of the opened area: bgView's bottom is the header's bottom, 30 pulled.
    EXPECT_DOUBLE_EQ(spinnerTop(), 400 - 30 + 15);

    scroll->dragBy(0, 30); // 60 pulled: beyond the header's height
    EXPECT_EQ(header->state(), KVRefreshHeader::Pulling);
    EXPECT_TRUE(mask->isHidden());
    EXPECT_TRUE(header->loading()->isAnimating());
    header->layoutIfNeeded(); // the state change lays out again: the spinner stays put
    EXPECT_DOUBLE_EQ(spinnerTop(), 400 - 60 + 15);
    // Now 55 points, still more than 50.
    scroll->dragBy(0, -5); // still pulling past the threshold: no partial reveal
    EXPECT_TRUE(mask->isHidden());

    scroll->endDrag();
    EXPECT_EQ(header->state(), KVRefreshHeader::Refreshing);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(header->loading()->isAnimating());
    advance(1);
    header->endRefreshing();
    EXPECT_EQ(header->state(), KVRefreshHeader::Idle);
    EXPECT_FALSE(header->loading()->isAnimating());
    advance(1);
    // Once the header has closed, the spinner is back in the middle of bgView, where the first
    // layout put it.
    EXPECT_EQ(header->loading()->center(), header->bgView()->bounds().center());
}

TEST_F(KVDIYRefreshHeaderTest, SettingTheSameStateAgainChangesNothing)
{
    header->setState(KVRefreshHeader::Pulling);
    // Stopped by hand as a probe: if setting Pulling again did the work of a state change, the
    // spinner would be turning afterwards.
    header->loading()->stopAnimating();
    header->setState(KVRefreshHeader::Pulling);
    EXPECT_FALSE(header->loading()->isAnimating());
    header->setState(KVRefreshHeader::NoMoreData);
    EXPECT_FALSE(header->loading()->isAnimating());
}

TEST_F(KVDIYRefreshHeaderTest, RenderPulledHeader)
{
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    scroll->setFrame(window->bounds());
    window->addSubview(scroll);
    window->makeKeyAndVisible();
    // The scroll view has taken the window's size since SetUp(), so the header needs a new layout.
    header->layoutIfNeeded();
    scroll->beginDrag();
    // 35 points is short of the 50-point height and shows the partly covered spinner; 40 more make
    // 75 and show it whole. The test checks that the pictures are saved, not what they show.
    scroll->dragBy(0, 35);
    runMainUntilIdle();
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_diy_header_revealing.png")));
    scroll->dragBy(0, 40);
    runMainUntilIdle();
    advance(0.2);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("kvshared_diy_header_pulling.png")));
    scroll->endDrag();
}

} // namespace

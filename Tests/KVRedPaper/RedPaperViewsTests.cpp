// The module's shared views: the sort bar's arrows and its delegate, the badge, the retry view, the
// opening animation on the manual clock, the progress bar, and the refresh header and footer.

#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "KVRedPaper/View/KVDIYRefreshGifHeader.h"
#include "KVRedPaper/View/KVRedPaperCustomNaviView.h"
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"
#include "KVRedPaper/View/KVRedPaperOpenGif.h"
#include "KVRedPaper/View/KVRedPaperSegmentView.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using platform::gfx::Rect;

// Each test runs between two UI resets, with a fresh 320 by 568 key window of its own, so views or
// touches left by one test cannot reach the next.
class RedPaperViewsTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        window_ = platform::ui::ApplicationWindow::create(Rect(0, 0, 320, 568));
        window_->makeKeyAndVisible();
    }
    // Undoes the setup in reverse: the window goes first, so the reset finds no window still held
    // by the fixture, and the base class tears down last.
    void TearDown() override
    {
        window_.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

// Hears the taps of a segment bar, with the bar's own selection at the time of each.
class RedPaperSegmentListener : public KVRedPaperSegmentViewDelegate {
public:
    void segmentedControlSelectAtIndex(long index) override
    {
        // Reads the bar's selection during the call, which is what lets the test tell whether the
        // delegate is told before or after the selection moves. With no bar set, or one already
        // gone, it records -1.
        calls.push_back({ index, view.lock() ? view.lock()->segindex() : -1 });
    }
    std::vector<std::pair<long, long>> calls;
    // Weak, so the listener does not keep the bar alive. It can only be set after the bar exists,
    // because creating the bar already takes the listener.
    std::weak_ptr<KVRedPaperSegmentView> view;
};

TEST_F(RedPaperViewsTest, TheSortBarFlipsTheSelectedArrowOnARetapAndKeepsTheOthers)
{
    auto listener = std::make_shared<RedPaperSegmentListener>();
    auto bar = KVRedPaperSegmentView::initWithOriginY(64, { "时间", "人数", "金额" }, listener);
    listener->view = bar;
    EXPECT_EQ(bar->frame(), Rect(0, 64, 320, 35));
    // The picture name carries both states of a segment: the direction of the arrow and whether
    // the segment is selected. At the start the first is selected and all three point down. The
    // spellings differ between the pictures ("ddown" when lit, "down" when dim) and are compared
    // as they stand.
    EXPECT_EQ(bar->arrowImageNames(),
        (std::vector<std::string> { "repaper_assignmentddownyes.png", "repaper_assignmentdownno.png",
            "repaper_assignmentdownno.png" }));
    EXPECT_TRUE(bar->array4Btn()[0]->isSelected());
    EXPECT_TRUE(bar->arrayImage()[0]->superview());

    // A tap on the segment already selected turns its flag: "YES" goes with the arrow down, "NO"
    // with it up. The second tap brings it back.
    bar->segmentedControlChange(0);
    EXPECT_EQ(bar->arrayImageBool()[0], "NO");
    EXPECT_EQ(bar->arrowImageNames()[0], "repaper_assignmentdupyes.png");
    bar->segmentedControlChange(0);
    EXPECT_EQ(bar->arrayImageBool()[0], "YES");
    // Another segment: the old one dims in the direction it had, the new one lights.
    bar->segmentedControlChange(0);
    // The tap just before left segment 0 pointing up, so its dimmed name must be the "up" one. Had
    // it been left down, a bar that reset the direction on leaving would pass unnoticed.
    bar->segmentedControlChange(2);
    EXPECT_EQ(bar->arrowImageNames()[0], "repaper_assignmentdupno.png");
    EXPECT_EQ(bar->arrowImageNames()[2], "repaper_assignmentddownyes.png");
    EXPECT_EQ(bar->arrayImageBool()[0], "NO");
    EXPECT_EQ(bar->segindex(), 2);
    // The delegate saw each tap before the selection moved.
    EXPECT_EQ(
        listener->calls, (std::vector<std::pair<long, long>> { { 0, 0 }, { 0, 0 }, { 0, 0 }, { 2, 0 } }));
    // Moves the manual clock on before the line under the buttons is compared with the third
    // button's x.
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->bottomLineView()->frame().origin.x, bar->array4Btn()[2]->frame().origin.x);

    auto status
        = KVRedPaperSegmentView::initWithOriginY(0, { "全部", "进行中", "已完成", "退款中", "已退款" }, {});
    // With five segments the arrow views still exist but are in no view tree, unlike the
    // three-segment bar above. This bar also has no delegate, and its taps must work without one.
    for (const auto& arrow : status->arrayImage())
        EXPECT_FALSE(arrow->superview());
    // The first tap only selects segment 3 and keeps its "YES"; the second is a retap and turns it
    // to "NO".
    status->segmentedControlChange(3);
    status->segmentedControlChange(3);
    EXPECT_EQ(status->arrayImageBool()[3], "NO");
}

TEST_F(RedPaperViewsTest, TheBadgeHidesZeroAndShortensFromAHundred)
{
    auto bar = KVRedPaperCustomNaviView::initWithFrame(Rect(0, 20, 320, 44));
    struct Case {
        long count;
        bool hidden;
        const char* text;
    };
    // The order of the cases matters, as one bar runs through them. Zero hides the label without
    // touching its text, so the second case still expects the "5" of the first. The pair 99 and
    // 100 marks the limit where digits give way to dots.
    const Case cases[] = { { 5, false, "5" }, { 0, true, "5" }, { 99, false, "99" }, { 100, false, "•••" },
        { 12345, false, "•••" } };
    for (const auto& c : cases) {
        bar->setOpenNumLabelWithNum(c.count);
        EXPECT_EQ(bar->openNumLabel()->isHidden(), c.hidden) << c.count;
        EXPECT_EQ(bar->openNumLabel()->text(), c.text) << c.count;
    }
    EXPECT_EQ(bar->rightBarBtn()->currentTitle(), "我的红包");
}

TEST_F(RedPaperViewsTest, TheRetryButtonCallsItsBlock)
{
    int retries = 0;
    auto error = KVRedPaperNetworkErrorView::initWithFrame(Rect(0, 64, 320, 504), [&] { ++retries; });
    // The driver searches what is on screen, so the view has to be in the key window before its
    // text can be found or tapped.
    window_->addSubview(error);
    platform::testing::UIDriver driver(environment());
    EXPECT_TRUE(driver.findByText("网络好像不太给力，请稍后再试"));
    ASSERT_TRUE(driver.tapText("点击重试"));
    EXPECT_EQ(retries, 1);
}

TEST_F(RedPaperViewsTest, TheOpeningShowsNineFramesAtATenthOfASecondAndGrowsTheAmount)
{
    // Only a weak reference is kept outside the inner scope, so the test itself does not keep the
    // view alive and can see who does.
    std::weak_ptr<KVRedPaperOpenGif> weak;
    {
        auto gif = KVRedPaperOpenGif::initWithFrame(Rect(0, 0, 320, 668), "8.88元");
        weak = gif;
        EXPECT_EQ(gif->lab()->text(), "8.88元");
        EXPECT_EQ(gif->i(), 0);
        EXPECT_EQ(gif->frameName(), "");
    }
    // The running timer holds the view until its owner takes it.
    ASSERT_TRUE(weak.lock());
    window_->addSubview(weak.lock());
    // The font grows by 8 points a tick and stops at 40: tick 3 gives 24, tick 5 gives 40, and
    // ticks 6 to 9 stay there.
    const double sizes[] = { 8, 16, 24, 32, 40, 40, 40, 40, 40 };
    for (int tick = 1; tick <= 9; ++tick) {
        advance(0.1);
        auto gif = weak.lock();
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->i(), tick);
        EXPECT_DOUBLE_EQ(gif->lab()->font().pointSize(), sizes[tick - 1]) << tick;
        char name[20];
        std::snprintf(name, sizeof name, "repaper_open%02d", tick);
        EXPECT_EQ(gif->frameName(), name);
    }
    // Stopped on the ninth frame, which stays.
    EXPECT_FALSE(weak.lock()->isAnimating());
    // One second would be ten more ticks. The counter staying at 9 shows that the timer has really
    // ended.
    advance(1);
    EXPECT_EQ(weak.lock()->i(), 9);
    EXPECT_EQ(weak.lock()->frameName(), "repaper_open09");
    // Removed by its owner, nothing else holds it.
    weak.lock()->removeFromSuperview();
    EXPECT_FALSE(weak.lock());
}

TEST_F(RedPaperViewsTest, TheProgressFillsItsShareOfTheCurrentWidth)
{
    auto bar = ZDProgressView::initWithFrame(Rect(0, 0, 110, 14));
    bar->setProgress(0.5);
    EXPECT_EQ(bar->oneView()->frame(), Rect(0, 0, 55, 14));
    bar->setFrame(Rect(0, 0, 200, 14));
    // The fill is worked out from the width the bar has at this call: 0.25 of 200 is 50, not 0.25
    // of the 110 it was created with.
    bar->setProgress(0.25);
    EXPECT_DOUBLE_EQ(bar->oneView()->frame().size.width, 50);
    // Out of range or not a number: the ends.
    bar->setProgress(1.7);
    EXPECT_DOUBLE_EQ(bar->oneView()->frame().size.width, 200);
    bar->setProgress(-0.2);
    EXPECT_DOUBLE_EQ(bar->oneView()->frame().size.width, 0);
    // NaN compares false with both ends, so a plain range check could let it through into the
    // frame. It must end up as an empty bar.
    bar->setProgress(std::nan(""));
    EXPECT_DOUBLE_EQ(bar->oneView()->frame().size.width, 0);
    // Done out of total: 2 of 5 is 0.4. A total of zero or below gives 0 instead of dividing, and
    // 7 of 5, which would be 1.4, is held at 1.
    EXPECT_DOUBLE_EQ(ZDProgressView::progressOf(2, 5), 0.4);
    EXPECT_DOUBLE_EQ(ZDProgressView::progressOf(3, 0), 0);
    EXPECT_DOUBLE_EQ(ZDProgressView::progressOf(3, -2), 0);
    EXPECT_DOUBLE_EQ(ZDProgressView::progressOf(7, 5), 1);
    bar->setText("已抢2/5");
    // One text goes to both labels, so they must agree after each change.
    EXPECT_EQ(bar->oneLabel()->text(), "已抢2/5");
    EXPECT_EQ(bar->twoLabel()->text(), "已抢2/5");
    // Half of the height of 14, which makes the ends round.
    EXPECT_DOUBLE_EQ(bar->layer().cornerRadius(), 7);
}

TEST_F(RedPaperViewsTest, TheHeaderTitlesItsStatesAndFollowsThePullWithinItsFrames)
{
    auto header = KVRefreshHeader::headerWithRefreshingBlock<KVDIYRefreshGifHeader>([] {});
    EXPECT_EQ(header->titleForState(KVRefreshHeader::Idle), "下拉刷新数据");
    EXPECT_EQ(header->titleForState(KVRefreshHeader::Pulling), "松开立即刷新");
    EXPECT_EQ(header->titleForState(KVRefreshHeader::Refreshing), "正在刷新数据...");
    EXPECT_EQ(header->stateLabel()->text(), "下拉刷新数据");
    // Two frames: past the full pull the last one, a negative pull the first.
    auto first = platform::gfx::Image::imageWithColor(platform::gfx::Color::whiteColor(), { 20, 20 });
    auto second = platform::gfx::Image::imageWithColor(platform::gfx::Color::blackColor(), { 20, 20 });
    header->setImages(KVDIYRefreshGifHeader::Images { first, second }, KVRefreshHeader::Idle);
    EXPECT_DOUBLE_EQ(header->frame().size.height, 44);
    // With two frames the index agrees with the percent times two, cut to a whole number and held
    // between 0 and 1: 0.2 gives 0.4 and so frame 0, 0.6 gives 1.2 and so frame 1, and 3.0 would
    // give 6 but stays at 1.
    const std::pair<double, long> pulls[] = { { 0.2, 0 }, { 0.6, 1 }, { 1.0, 1 }, { 3.0, 1 }, { -0.5, 0 } };
    for (const auto& [percent, index] : pulls) {
        header->setPullingPercent(percent);
        EXPECT_EQ(header->shownIdleIndex(), index) << percent;
    }
    // A missing title leaves the one already set for that state in place; it does not blank it.
    header->setTitle(std::nullopt, KVRefreshHeader::Idle);
    EXPECT_EQ(header->titleForState(KVRefreshHeader::Idle), "下拉刷新数据");
    header->setState(KVRefreshHeader::Refreshing);
    EXPECT_EQ(header->stateLabel()->text(), "正在刷新数据...");
}

TEST_F(RedPaperViewsTest, TheFooterLoadsOnATapAndStaysQuietWithNoMoreData)
{
    int loads = 0;
    auto footer
        = KVRefreshAutoStateFooter::footerWithRefreshingBlock<KVDIYRefreshAutoNormalFooter>([&] { ++loads; });
    auto scroll = platform::ui::ScrollView::create(Rect(0, 0, 320, 400));
    scroll->setContentSize({ 320, 800 });
    window_->addSubview(scroll);
    footer->attachToScrollView(scroll);
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
    footer->beginRefreshing();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(footer->stateLabel()->text(), "正在加载...");
    footer->endRefreshingWithNoMoreData();
    EXPECT_EQ(footer->stateLabel()->text(), "没有更多了...");
    // After the end of the data has been reported, a request to load is ignored: the count stays
    // at 1 until the reset puts the footer back to idle.
    footer->beginRefreshing();
    EXPECT_EQ(loads, 1);
    footer->resetNoMoreData();
    EXPECT_EQ(footer->state(), KVRefreshAutoStateFooter::Idle);
    // A drag to the end of the content loads the next page by itself.
    scroll->beginDrag();
    // Content of 800 in a view of 400 can scroll by 400, so a drag of 460 goes 60 past the end.
    // The load is counted before the finger lifts, so it starts during the drag and not on
    // release.
    scroll->dragBy(0, -460);
    EXPECT_EQ(loads, 2);
    scroll->endDrag();
}

} // namespace

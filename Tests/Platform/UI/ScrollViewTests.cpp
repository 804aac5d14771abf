/*
 * Drives a scroll view through drags made by code, animated offsets, paging and a finger on a
 * window, and checks where the content comes to rest. Apart from the paging test, the fixture's
 * Recorder is the delegate, and its list of calls shows the order of the callbacks. Springs, page
 * settling and animations need time to pass, so advance comes before their final offset is read.
 */
#include "Platform/UI/ScrollView.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Logs each callback by name and also acts on one: the inset it sets when a drag ends is in place
// before deceleration begins, so the spring has a new resting point.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    std::vector<double> offsetsAtEndDrag;
    // Pull-to-refresh as the pages do it: pulled past -65 and let go, keep a 65-point header open.
    bool refreshing = false;

    void scrollViewDidScroll(ScrollView&) override { note("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { calls.push_back("willBeginDragging"); }
    void scrollViewWillEndDragging(ScrollView&, gfx::Point, gfx::Point&) override
    {
        calls.push_back("willEndDragging");
    }
    void scrollViewDidEndDragging(ScrollView& s, bool decelerate) override
    {
        calls.push_back(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
        offsetsAtEndDrag.push_back(s.contentOffset().y);
        // Strictly past: a release at -80 refreshes, one at -50 or exactly -65 does not.
        if (s.contentOffset().y < -65) {
            refreshing = true;
            s.setContentInset({ 65, 0, 0, 0 });
        }
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { calls.push_back("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { calls.push_back("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override
    {
        calls.push_back("didEndScrollingAnimation");
    }

private:
    // Runs of did-scroll are folded into one entry so orders read plainly.
    void note(const char* name)
    {
        // Only neighbouring repeats are folded; a scroll after some other callback gets its own
        // entry. The empty check must come first, as back() on an empty vector is undefined.
        if (calls.empty() || calls.back() != name)
            calls.push_back(name);
    }
};

class ScrollViewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        scroll = ScrollView::create({ 0, 0, 320, 400 });
        scroll->setContentSize({ 320, 1000 });
        recorder = std::make_shared<Recorder>();
        scroll->setDelegate(recorder);
    }
    std::shared_ptr<ScrollView> scroll;
    std::shared_ptr<Recorder> recorder;
};

TEST_F(ScrollViewTest, ProgrammaticPullToRefreshCallsTheDelegateInFingerOrder)
{
    scroll->beginDrag();
    scroll->dragBy(0, 40);
    scroll->dragBy(0, 40); // pulled down 80 points
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -80);
    scroll->endDrag();
    EXPECT_TRUE(recorder->refreshing);
    EXPECT_EQ(recorder->offsetsAtEndDrag, std::vector<double> { -80 });
    advance(1);
    // Springs back to the refresh header's inset, not to zero.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, -65);
    EXPECT_FALSE(scroll->isDecelerating());
    // The first scroll entry folds both 40-point moves, the second the whole spring back from -80
    // to -65.
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string> { "willBeginDragging", "scroll", "willEndDragging",
            "didEndDragging(decelerate)", "willBeginDecelerating", "scroll", "didEndDecelerating" }));
}

TEST_F(ScrollViewTest, AShortPullDoesNotRefreshAndSpringsBack)
{
    scroll->dragBy(0, 50); // begins the drag by itself
    scroll->endDrag();
    EXPECT_FALSE(recorder->refreshing);
    advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);

    // A drag inside the content that stops still ends without deceleration.
    recorder->calls.clear();
    scroll->beginDrag();
    scroll->dragBy(0, -100);
    scroll->endDrag();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 100);
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string> { "willBeginDragging", "scroll", "willEndDragging", "didEndDragging" }));

    // Without bounces the content stays within its edges.
    scroll->setBounces(false);
    // From 100 this would reach -400. No time passes before the check, so the edge must hold
    // during the drag itself and not by a spring afterwards.
    scroll->dragBy(0, 500);
    scroll->endDrag();
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, AnimatedOffsetEndsWithTheScrollingAnimationCallback)
{
    scroll->setContentOffset({ 0, 300 }, true);
    // The animated call itself moves nothing; the offset changes as time passes.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 0);
    advance(0.1);
    double midway = scroll->contentOffset().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 300);
    advance(1);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 300);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "scroll", "didEndScrollingAnimation" }));
    // 320 - 320 = 0 across, and 1000 - 400 = 600 down.
    EXPECT_EQ(scroll->maximumContentOffset(), gfx::Point(0, 600));
}

TEST_F(ScrollViewTest, PagingSettlesOnAPage)
{
    auto pager = ScrollView::create({ 0, 0, 100, 100 });
    pager->setContentSize({ 500, 100 });
    pager->setPagingEnabled(true);
    pager->dragBy(-30, 0);
    // Offset 30 is nearer to page 0 than to the one at 100, so it takes the flick's speed to carry
    // it on.
    pager->endDrag({ -200, 0 }); // flick leftwards: the next page
    advance(1);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 100);
    // 100 + 20 = 120 lies nearer to 100 than to 200.
    pager->dragBy(-20, 0);
    pager->endDrag(); // let go without speed: the nearest page
    advance(1);
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, 100);
}

TEST_F(ScrollViewTest, FingerDragGoesThroughThePanRecognizer)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    window->addSubview(scroll);
    EventDispatcher::drag(window, { 100, 300 }, { 100, 100 }, 10);
    // The finger climbs from 300 to 100, so the offset grows by 200.
    EXPECT_NEAR(scroll->contentOffset().y, 200, 1e-9);
    ASSERT_GE(recorder->calls.size(), 3u);
    EXPECT_EQ(recorder->calls[0], "willBeginDragging");
    EXPECT_EQ(recorder->calls[1], "scroll");
    EXPECT_EQ(recorder->calls[2], "willEndDragging");
    advance(2);
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating"); // the flick carried on
    EXPECT_GT(scroll->contentOffset().y, 200);
    // However fast the flick, it may not rest beyond the largest offset, 1000 - 400 = 600.
    EXPECT_LE(scroll->contentOffset().y, 600);
}

} // namespace
} // namespace platform::ui

/*
 * Exercises text tips and activity overlays in a real window, with the page's view as their host.
 * The fixture builds window, page and host anew for each test, and the tests that need all three
 * share them as members. A typical test shows something through a free function, lets queued main
 * work run with runMainUntilIdle, passes time with advance, and then looks the tip or overlay up
 * again through the host. Countdowns are checked by looking shortly before and shortly after the
 * moment they should end.
 */
#include "KVCommonLibs/KVShared/Tip/KVProgressHUD.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"

#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include "KVSharedTest.h"

using platform::ui::View;

namespace {

// Counts the callbacks instead of setting a flag, so that a tip reporting its end twice would show
// up as 2.
struct HiddenRecorder : ToolTipViewDelegate {
    int hidden = 0;
    void tipViewWasHidden(ToolTipView&) override { hidden++; }
};

class TipAndOverlayTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        page_ = platform::ui::ViewController::create();
        window_->setRootViewController(page_);
        window_->makeKeyAndVisible();
        host_ = page_->view();
        // Lets the work queued by showing the window finish, so that a test starts with a settled
        // host.
        runMainUntilIdle();
    }
    void TearDown() override
    {
        // The fixture drops its own references before the base class tears down what lies beneath
        // them.
        window_.reset();
        page_.reset();
        host_.reset();
        KVSharedTest::TearDown();
    }
    // Seconds until the tip of the host has left it.
    double secondsUntilTipGone(const std::string& text)
    {
        presentSheet(host_, text);
        runMainUntilIdle();
        double waited = 0;
        // Looks every half second, so the result is the tip's life rounded up to the next 0.5. The
        // limit of 60 ends the loop for a tip that stays; the 60 returned then fails the upper
        // bound of the calling test.
        while (getTipView(*host_) && waited < 60) {
            advance(0.5);
            waited += 0.5;
        }
        return waited;
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::ViewController> page_;
    std::shared_ptr<View> host_;
};

TEST_F(TipAndOverlayTest, TipsHideAfterTheirLinesTime)
{
    struct Case {
        std::string text;
        double atLeast;
    };
    // Three seconds for each line of text: one line gives 3, two give 6, four give 12 and five
    // give 15.
    for (const Case& c : { Case { "余额不足", 3 }, Case { "第一行\n第二行", 6 },
             Case { "一\n二\n三\n四", 12 }, Case { "一\n二\n三\n四\n五", 15 } }) {
        // The helper returns after the tip has left, so each text gets a new tip. Shown earlier,
        // it would go into the tip still on screen and the times would mix.
        double gone = secondsUntilTipGone(c.text);
        EXPECT_GE(gone, c.atLeast) << c.text.size();
        // The slack is one polling step: a tip that leaves just after 3 seconds is first seen gone
        // at 3.5.
        EXPECT_LE(gone, c.atLeast + 0.5) << c.text.size();
    }
}

TEST_F(TipAndOverlayTest, ATextShownWhileThePreviousTipFadesOutGetsItsOwnTip)
{
    presentSheet(host_, "设置成功");
    runMainUntilIdle();
    auto first = getTipView(*host_);
    ASSERT_TRUE(first);
    // From here the first tip is fading but still in the host. A text put into it now would vanish
    // with the fade, so the next call has to make a new tip.
    first->Dismiss();
    ASSERT_TRUE(first->isDismissing());
    presentSheet(host_, "保存失败");
    runMainUntilIdle();
    auto second = getTipView(*host_);
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->labelText(), "保存失败");
    // Long enough for the fade of the first tip, yet shorter than the 3 seconds that the second
    // one has for its single line.
    advance(1);
    // The first has faded and left; the second stays for its line's time.
    EXPECT_FALSE(first->superview());
    EXPECT_EQ(getTipView(*host_), second);
    EXPECT_EQ(second->label()->text(), "保存失败");
}

TEST_F(TipAndOverlayTest, TipLayoutPlacesTheBoxByOffsetAndCountsLines)
{
    presentSheet(host_, "请输入金额", 80);
    // Frames are only meaningful after layout. The box starts at the given offset of 80 and the
    // label 25 below it, at 105.
    host_->layoutIfNeeded();
    auto tip = getTipView(*host_);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->autoHideInterval(), 3);
    EXPECT_EQ(tip->bkView()->frame().origin.y, 80);
    EXPECT_EQ(tip->label()->frame().origin.y, 105);
    double S = platform::ui::Screen::mainScreen().bounds().size.width;
    // A short text leaves the box narrower than its limit of the screen width less 20. On a screen
    // 320 wide the limit is 300, and the long text below fills it exactly.
    EXPECT_LT(tip->bkView()->frame().size.width, S - 20);

    // This text holds no newline, so its interval of 15 cannot come from counting newlines; the
    // wrapping of the text has to count too.
    showTipViewAtCenter(host_, std::string(300, 'w'), 0);
    host_->layoutIfNeeded();
    EXPECT_EQ(getTipView(*host_), tip); // the same tip takes the new text
    EXPECT_EQ(tip->bkView()->frame().size.width, S - 20);
    EXPECT_EQ(tip->autoHideInterval(), 15);
}

TEST_F(TipAndOverlayTest, TipCoversTheHostAndTheFirstTouchDismissesIt)
{
    bool pressed = false;
    auto button = platform::ui::Button::create({ 20, 400, 100, 40 });
    button->addAction(
        [&](platform::ui::Control&) { pressed = true; }, platform::ui::ControlEventTouchUpInside);
    host_->addSubview(button);
    auto recorder = std::make_shared<HiddenRecorder>();
    presentSheet(host_, "提示");
    getTipView(*host_)->setDelegate(recorder);
    runMainUntilIdle();
    // The point is the middle of the button: 20 + 50 across and 400 + 20 down. Only the tip lying
    // over the button can keep its action from running.
    platform::ui::EventDispatcher::tap(window_, { 70, 420 });
    EXPECT_FALSE(pressed);
    // Enough for the fade, but far less than the tip's own 3 seconds, so it is the touch that
    // removed it.
    advance(0.5);
    EXPECT_FALSE(getTipView(*host_));
    EXPECT_EQ(recorder->hidden, 1);
}

TEST_F(TipAndOverlayTest, CoverPreviousNoStacksAnUntaggedTip)
{
    presentSheet(host_, "一");
    // With false the text does not go into the tip already shown; a second one is added. The tips
    // are counted by type because getTipView answers just one of them.
    showTipViewAtCenter(host_, "二", 0, false);
    long tips = 0;
    for (auto& view : host_->subviews())
        tips += std::dynamic_pointer_cast<ToolTipView>(view) ? 1 : 0;
    EXPECT_EQ(tips, 2);
    dismisSheet(host_);
    advance(0.5);
    tips = 0;
    for (auto& view : host_->subviews())
        tips += std::dynamic_pointer_cast<ToolTipView>(view) ? 1 : 0;
    // A single dismissal takes one of the two away. After half a second neither has used up its
    // own 3 seconds, so the drop comes from the call.
    EXPECT_EQ(tips, 1);
}

TEST_F(TipAndOverlayTest, TipWithoutHostShowsNothing)
{
    EXPECT_EQ(ToolTipView::initWithView(nullptr), nullptr);
    presentSheet(std::shared_ptr<View>(), "无处显示");
    displayImageGifOverFlowView(std::shared_ptr<View>());
    // The page on screen must not serve as a substitute when the host is empty.
    EXPECT_TRUE(host_->subviews().empty());
}

TEST_F(TipAndOverlayTest, GifOverlayShownTwiceIsRemovedThirtySecondsAfterTheSecondCall)
{
    displayImageGifOverFlowView(host_);
    auto overlay = getImageGIFIndicatorViewAtCenter(*host_);
    ASSERT_TRUE(overlay);
    auto frames = std::dynamic_pointer_cast<platform::ui::ImageView>(overlay->customView());
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->tag(), ImageGIFImageViewTag);
    EXPECT_EQ(frames->frame(), platform::gfx::Rect(35, 15, 80, 30));
    EXPECT_EQ(frames->animationImages().size(), 20u);
    EXPECT_TRUE(frames->isAnimating());
    advance(20);
    displayImageGifOverFlowView(host_);
    EXPECT_EQ(getImageGIFIndicatorViewAtCenter(*host_), overlay);
    // Now 49 seconds after the first call but 29 after the second. The overlay is still there only
    // if the second call restarted the countdown; at 50.5 it has to be gone.
    advance(29);
    EXPECT_TRUE(getImageGIFIndicatorViewAtCenter(*host_));
    advance(1.5);
    EXPECT_FALSE(getImageGIFIndicatorViewAtCenter(*host_));
    // The test still holds the image view, so it can see that the animation was stopped and not
    // just taken off the screen.
    EXPECT_FALSE(frames->isAnimating());
}

TEST_F(TipAndOverlayTest, RemoveHidesTheOverlayAndCancelsItsCountdown)
{
    displayOverFlowActivityView(host_);
    auto hud = getHUDIndicatorViewAtCenter(*host_);
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->labelText(), "加载中...");
    displayOverFlowActivityView(host_, "提交中");
    EXPECT_EQ(hud->labelText(), "提交中");
    // The countdown is found by the host's address and the function's name. Removal has to cancel
    // it, or it would fire later and take down an overlay shown in the meantime.
    EXPECT_TRUE(KVTimerQueue::sharedInstance().hasTimer(host_.get(), "removeOverFlowActivityView"));
    removeOverFlowActivityView(host_);
    EXPECT_FALSE(KVTimerQueue::sharedInstance().hasTimer(host_.get(), "removeOverFlowActivityView"));
    advance(1);
    EXPECT_FALSE(getHUDIndicatorViewAtCenter(*host_));
}

TEST_F(TipAndOverlayTest, PageOverlaysTimeOutThroughThePage)
{
    displayOverFlowActivityView(page_, "查询中", 5);
    // Here the countdown belongs to the page, while the overlay itself sits in the page's view.
    // That is why the timer is looked up with page_ and the overlay with host_.
    EXPECT_TRUE(KVTimerQueue::sharedInstance().hasTimer(page_.get(), "removeOverFlowActivityView"));
    advance(4);
    EXPECT_TRUE(getHUDIndicatorViewAtCenter(*host_));
    advance(1.5);
    EXPECT_FALSE(getHUDIndicatorViewAtCenter(*host_));

    // This call names no host; its tip is expected in the view of the window's root page.
    presentWindowSheet("来自窗口", 0);
    EXPECT_TRUE(getTipView(*host_));
}

} // namespace

/*
 * Checks how popup pages are laid over a caller's page and taken away again, together with the
 * screen measurements, bundled images and turning rules of the same kit. A popup test presents a
 * page on caller_, reads the frames and alphas that are set at once, then moves the driver's clock
 * to just before and exactly onto the end of the animation, which pins when callbacks run and
 * views leave. A recording view and a counting page supply what the final state no longer shows.
 * Tests that expect the 142-point offset first store a cashier model in the shared WQDataCenter,
 * which the fixture empties between tests.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "Platform/Device/DeviceStatus.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/NSBundle+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIView+WQAccessibility.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQCouponSuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextField.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A view that keeps every frame it was given (the animations set the final frame at once, so the
// start frame is only seen here).
class WQKitFrameRecorder : public ui::View {
public:
    static std::shared_ptr<WQKitFrameRecorder> create(const gfx::Rect& frame)
    {
        return std::shared_ptr<WQKitFrameRecorder>(new WQKitFrameRecorder(frame));
    }
    // Records before passing the frame on, so the list also holds a frame that the next call
    // overwrites at once. The frame given to create is not in the list, because a constructor of
    // the base class cannot reach this override.
    void setFrame(const gfx::Rect& frame) override
    {
        frames.push_back(frame);
        View::setFrame(frame);
    }
    std::vector<gfx::Rect> frames;

private:
    using View::View;
};

// A half-screen page 375 x 440 that counts what it hears.
class WQKitSheetPage : public ui::ViewController {
public:
    static std::shared_ptr<WQKitSheetPage> create()
    {
        return std::shared_ptr<WQKitSheetPage>(new WQKitSheetPage());
    }
    // The cast is unchecked and holds only because loadView installs a WQKitFrameRecorder; a page
    // with another kind of view would make it invalid.
    std::shared_ptr<WQKitFrameRecorder> recorder()
    {
        return std::static_pointer_cast<WQKitFrameRecorder>(view());
    }
    int willAppear = 0, didAppear = 0, willDisappear = 0, didDisappear = 0;

protected:
    // Many expected numbers come from this size. On a 667-point screen a height of 440 leaves 227
    // above a popup at the bottom and 113.5 above a centred one, and y -440 hides it just above
    // the screen.
    void loadView() override { setView(WQKitFrameRecorder::create({ 0, 0, 375, 440 })); }
    // Counters rather than flags, so that an event delivered twice shows up as 2.
    void viewWillAppear(bool) override { ++willAppear; }
    void viewDidAppear(bool) override { ++didAppear; }
    void viewWillDisappear(bool) override { ++willDisappear; }
    void viewDidDisappear(bool) override { ++didDisappear; }
};

class ScreenAndPopupTest : public WQKitTest { };

TEST_F(ScreenAndPopupTest, ScreenValuesFollowTheScreenTheIdiomAndTheStatusBar)
{
    // The first five fields are set on the screen and the application; the rest is what the
    // manager must answer. The supported value is a mask with one bit per orientation number: 2 is
    // 1 << 1 (upright), 24 is (1 << 3) | (1 << 4) (both landscape sides). The preferred value is a
    // plain orientation number, so the upright iPad row pairs mask 24 with 1.
    struct Case {
        double width, height, scale;
        ui::UserInterfaceIdiom idiom;
        ui::InterfaceOrientation orientation;
        double deviceWidth, deviceHeight, presentHeight;
        unsigned long supported;
        long preferred;
    };
    using Idiom = ui::UserInterfaceIdiom;
    using Orientation = ui::InterfaceOrientation;
    // The expected presentHeight is 400 on a 480-point phone, 440 on the taller phones and the
    // upright iPad, and 540 on an iPad in landscape.
    const Case cases[] = {
        { 320, 480, 1, Idiom::Phone, Orientation::Portrait, 320, 480, 400, 2, 1 },
        // A 640 x 960 pixel display mode.
        { 320, 480, 2, Idiom::Phone, Orientation::Portrait, 320, 480, 400, 2, 1 },
        { 320, 568, 2, Idiom::Phone, Orientation::Portrait, 320, 568, 440, 2, 1 },
        { 375, 667, 2, Idiom::Phone, Orientation::Portrait, 375, 667, 440, 2, 1 },
        // Phones return the bounds unchanged, even with a landscape status bar.
        { 375, 667, 2, Idiom::Phone, Orientation::LandscapeLeft, 375, 667, 440, 2, 1 },
        // On an iPad in landscape the width is the longer side however the bounds are reported.
        { 768, 1024, 2, Idiom::Pad, Orientation::LandscapeLeft, 1024, 768, 540, 24, 4 },
        { 1024, 768, 2, Idiom::Pad, Orientation::LandscapeRight, 1024, 768, 540, 24, 3 },
        { 768, 1024, 2, Idiom::Pad, Orientation::Portrait, 768, 1024, 440, 24, 1 },
    };
    // Fetched once, before any screen is set. The same manager has to follow every row, so a size
    // remembered from the first use would fail as soon as the screen changes.
    auto& screen = WQMainScreenManager::sharedInstance();
    for (const auto& c : cases) {
        setScreen(c.width, c.height, c.scale, c.idiom);
        // The orientation is set by hand because no device turn takes place here, and no window is
        // rebuilt: the manager's answers must come from the screen and the status bar.
        ui::Application::shared().setStatusBarOrientation(c.orientation);
        SCOPED_TRACE(
            std::to_string(c.width) + "x" + std::to_string(c.height) + "@" + std::to_string(c.scale));
        EXPECT_EQ(screen.deviceWidth(), c.deviceWidth);
        EXPECT_EQ(screen.deviceHeight(), c.deviceHeight);
        EXPECT_EQ(screen.presentHeight(), c.presentHeight);
        EXPECT_EQ(screen.wqSupportedInterfaceOrientations(), c.supported);
        EXPECT_EQ(screen.wqPreferredInterfaceOrForPresentation(), c.preferred);
        EXPECT_EQ(screen.isLandScapeOrientation(),
            c.orientation == Orientation::LandscapeLeft || c.orientation == Orientation::LandscapeRight);
    }
}

TEST_F(ScreenAndPopupTest, TheContainerHostsABarlessNavigationAtTheBottomThatCannotSwipeBack)
{
    auto sheet = WQKitSheetPage::create();
    auto container = WQContaintViewController::create();
    container->setRootViewController(sheet);
    auto nav = container->nav();
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->topViewController(), sheet);
    // Setting no page keeps the navigation controller.
    auto other = WQContaintViewController::create();
    other->setRootViewController(WQKitSheetPage::create());
    // Clearing the page must leave this very object in place, so a pointer taken from nav()
    // earlier is still the one in use.
    auto kept = other->nav();
    other->setRootViewController(nullptr);
    EXPECT_EQ(other->nav(), kept);
    EXPECT_FALSE(other->rootViewController());

    presentPopupViewController(*caller_, container, WQPopupViewAnimationSlideBottomBottom);
    // One second is well past the 0.35 s entry, so the layout and the appearance calls have
    // settled before they are read.
    driver().advance(1);
    EXPECT_TRUE(container->view()->backgroundColor()->isClear());
    EXPECT_TRUE(nav->view()->backgroundColor()->isClear());
    EXPECT_EQ(nav->view()->frame(), gfx::Rect(0, 667 - 440, 375, 440));
    EXPECT_FALSE(nav->view()->autoresizesSubviews());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_EQ(nav->parentViewController(), container);
    // The container covers the caller's whole view and hands its appearance to the sheet.
    EXPECT_EQ(container->view()->frame().origin.y, 0);
    EXPECT_EQ(sheet->didAppear, 1);
    // The container agrees to autorotate, so it is the mask that limits it to the upright
    // position.
    EXPECT_EQ(container->supportedInterfaceOrientations(), ui::InterfaceOrientationMaskPortrait);
    EXPECT_TRUE(container->shouldAutorotate());

    // Leaving closes the keyboard of a field in the sheet first.
    auto field = ui::TextField::create({ 20, 20, 200, 40 });
    sheet->view()->addSubview(field);
    // The field's middle is at (120, 40) in the sheet, and the sheet starts at y 227, so the tap
    // lands near (120, 267) on the screen. Focus gained through a real tap is what the dismissal
    // then has to take away.
    ASSERT_TRUE(driver().tap(field));
    EXPECT_TRUE(field->isFirstResponder());
    dismissPopupViewControllerWithanimationType(*caller_, WQPopupViewAnimationSlideBottomBottom);
    // Read before the clock moves: the keyboard has to go with the call itself, not at the end of
    // the exit animation.
    EXPECT_FALSE(field->isFirstResponder());
    driver().advance(1);
    EXPECT_EQ(sheet->willDisappear, 1);
    EXPECT_EQ(sheet->didDisappear, 1);
}

TEST_F(ScreenAndPopupTest, EachTypeSlidesInFromItsEdgeAndOutByItsEdge)
{
    // S = 375 x 667, P = 375 x 440; the popup ends at the cashier's offset (142 with scheme 0).
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(1));
    // Origins of the popup before it enters and after it is told to leave; between them it rests
    // at (0, 142). Type 4, for example, starts at y -440 just above the screen, rests at 142 and
    // leaves to 667 just below it. Sideways entries start at the vertical centre, (667 - 440) / 2
    // = 113.5, and reach 142 while crossing, whereas sideways exits keep 142.
    struct Case {
        long type;
        gfx::Point start;
        gfx::Point exit;
    };
    const Case cases[] = {
        { 1, { 0, 667 }, { 0, -440 } },
        { 2, { 0, 667 }, { 0, 667 } },
        { 3, { 0, -440 }, { 0, -440 } },
        { 4, { 0, -440 }, { 0, 667 } },
        { 5, { -375, 113.5 }, { -375, 142 } },
        { 6, { -375, 113.5 }, { 375, 142 } },
        { 7, { 375, 113.5 }, { -375, 142 } },
        { 8, { 375, 113.5 }, { 375, 142 } },
    };
    // topView goes from the caller up to the navigation controller's view, so the overlay also
    // covers what lies outside the caller's own view.
    auto source = topView(*caller_);
    EXPECT_EQ(source, navigation_->view());
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        auto page = WQKitSheetPage::create();
        int dismissed = 0;
        // The block refers to a local of this loop round, so the popup has to be dismissed before
        // the round ends, as the steps below do.
        presentPopupViewController(*caller_, page, c.type, [&dismissed] { ++dismissed; });
        auto popupView = page->recorder();
        ASSERT_GE(popupView->frames.size(), 2u);
        // The last recorded frame is the resting place and the one before it the start. If
        // presenting ever set one more frame afterwards, this index would miss the start.
        EXPECT_EQ(popupView->frames[popupView->frames.size() - 2].origin, c.start);
        EXPECT_EQ(popupView->tag(), WQPopupViewTag);
        EXPECT_EQ(source->tag(), WQPopupSourceViewTag);
        auto overlay = popupView->superview();
        ASSERT_TRUE(overlay);
        EXPECT_EQ(overlay->tag(), WQPopupOverlayViewTag);
        EXPECT_EQ(overlay->superview(), source);
        EXPECT_EQ(popupView->frame(), gfx::Rect(0, 142, 375, 440));
        EXPECT_EQ(popupView->alpha(), 1);
        EXPECT_EQ(wq_popupBackgroundView(*caller_)->alpha(), 0.5);
        EXPECT_EQ(page->willAppear, 1);
        EXPECT_EQ(page->didAppear, 0);
        // Steps of 0.34 s and 0.01 s enclose the 0.35 s entry: the page may not hear that it
        // appeared any earlier, and has to hear it at that moment.
        driver().advance(0.34);
        EXPECT_EQ(page->didAppear, 0);
        driver().advance(0.01);
        EXPECT_EQ(page->didAppear, 1);
        EXPECT_EQ(wq_popupViewController(*caller_), page);

        dismissPopupViewControllerWithanimationType(*caller_, c.type);
        // The exit frame is set by the call, while the popup stays in the view tree until the
        // animation time is over.
        EXPECT_EQ(popupView->frame().origin, c.exit);
        EXPECT_EQ(page->willDisappear, 1);
        // Encloses the 0.2 s exit in the same way: at 0.19 s the popup is still attached and its
        // block has not run, at 0.2 s both are done.
        driver().advance(0.19);
        EXPECT_EQ(dismissed, 0);
        EXPECT_TRUE(popupView->superview());
        driver().advance(0.01);
        EXPECT_EQ(dismissed, 1);
        EXPECT_EQ(page->didDisappear, 1);
        EXPECT_FALSE(popupView->superview());
        EXPECT_FALSE(overlay->superview());
        EXPECT_FALSE(wq_popupViewController(*caller_));
        EXPECT_FALSE(wq_hasDismissedCallback(*caller_));
        // An extra second shows that no leftover timer runs the block a second time.
        driver().advance(1);
        EXPECT_EQ(dismissed, 1);
    }
}

TEST_F(ScreenAndPopupTest, ThePopupEndsAtTheTopItsClassAsksFor)
{
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(1));
    auto plainNav = WQBaseNavgationController::create(WQKitSheetPage::create());
    // Both navigations are of the same class, so the different tops expected below (0 and 142)
    // must come from the page inside.
    auto amlNav = WQBaseNavgationController::create(WQAMLWebViewController::create());
    struct Case {
        const char* name;
        std::shared_ptr<ui::ViewController> page;
        double top;
    };
    // On 667 points the ordinary top is 333.5 - 191.5 = 142, and the pay-method list lies 20
    // points lower at 162. A top of 0 is for pages that start at the upper edge.
    const Case cases[] = {
        { "pay-method list", WQSelectPayMethodController::create(), 162 },
        { "container", WQContaintViewController::create(), 0 },
        { "coupon won", WQCouponSuccessViewController::create(), 0 },
        { "web page", WQWebViewController::create(), 0 },
        { "advanced real-name web page in its navigation", amlNav, 0 },
        { "other component navigation", plainNav, 142 },
        { "any other page", WQKitSheetPage::create(), 142 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        presentPopupViewController(*caller_, c.page, WQPopupViewAnimationSlideBottomBottom);
        auto popupView = c.page->view();
        EXPECT_EQ(popupView->frame().origin.y, c.top);
        // Popups are centred across the screen: a width of 375 gives x 0, a narrower one half of
        // what is left.
        EXPECT_EQ(popupView->frame().origin.x, (375 - popupView->frame().size.width) / 2);
        // Entry and exit are both completed in each round, so the next page does not have to push
        // out one that is still shown.
        driver().advance(0.35);
        dismissPopupViewControllerWithanimationType(*caller_, WQPopupViewAnimationSlideBottomBottom);
        driver().advance(0.2);
        EXPECT_FALSE(popupView->superview());
    }

    // The pay-method list on a 568-point screen: the whole part of 284 - 191.5 + 20.
    setScreen(320, 568);
    // The window made by SetUp was cut to 667 points and setScreen does not touch it. A new window
    // and caller are needed for the popup to be placed against 568.
    showCaller();
    auto list = WQSelectPayMethodController::create();
    presentPopupViewController(*caller_, list, WQPopupViewAnimationSlideBottomBottom);
    EXPECT_EQ(list->view()->frame().origin.y, 112);
}

TEST_F(ScreenAndPopupTest, FadeTypesAppearAtTheCashierOffsetAndDimMore)
{
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(1));
    // Numbers on either side of the slide range 1 to 8 must all be treated as a fade, including a
    // negative one.
    for (long type : { 0L, 9L, -1L }) {
        SCOPED_TRACE("type " + std::to_string(type));
        auto page = WQKitSheetPage::create();
        int dismissed = 0;
        presentPopupViewController(*caller_, page, type, [&dismissed] { ++dismissed; });
        auto popupView = page->recorder();
        EXPECT_EQ(popupView->frame(), gfx::Rect(0, 142, 375, 440));
        EXPECT_EQ(popupView->alpha(), 1);
        // A fade dims the page behind to 0.7, where a slide dims it to 0.5.
        EXPECT_EQ(wq_popupBackgroundView(*caller_)->alpha(), 0.7);
        driver().advance(0.35);
        EXPECT_EQ(page->didAppear, 1);
        dismissPopupViewControllerWithanimationType(*caller_, type);
        // The alpha drops to 0 with the call, but the view is only removed after 0.35 s, longer
        // than the 0.2 s of a slide.
        EXPECT_EQ(popupView->alpha(), 0);
        EXPECT_EQ(wq_popupBackgroundView(*caller_)->alpha(), 0);
        driver().advance(0.34);
        EXPECT_EQ(dismissed, 0);
        driver().advance(0.01);
        EXPECT_EQ(dismissed, 1);
        EXPECT_FALSE(popupView->superview());
    }
}

TEST_F(ScreenAndPopupTest, BlocksRunOnceAndOnlyTheLastOneGiven)
{
    auto first = WQKitSheetPage::create();
    auto second = WQKitSheetPage::create();
    int firstGone = 0, secondGone = 0, replacement = 0;

    // A new popup takes the shown one away at once; its block runs then.
    presentPopupViewController(*caller_, first, 2, [&firstGone] { ++firstGone; });
    driver().advance(0.35);
    auto background = wq_popupBackgroundView(*caller_);
    presentPopupViewController(*caller_, second, 2, [&secondGone] { ++secondGone; });
    // The clock has not moved since the second popup was presented, so the first one is removed
    // without an exit animation and its block runs inside that call.
    EXPECT_EQ(firstGone, 1);
    EXPECT_EQ(first->didDisappear, 1);
    EXPECT_FALSE(first->view()->superview());
    EXPECT_EQ(wq_popupViewController(*caller_), second);
    // The dimming view is made once and reused.
    EXPECT_EQ(wq_popupBackgroundView(*caller_), background);
    driver().advance(0.35);

    // A view already shown changes nothing and its new block is not kept.
    int ignored = 0;
    // The check on this block comes at the end of the test, once the popup is gone, because only a
    // dismissal could have run it.
    presentPopupView(*caller_, second->view(), 2, [&ignored] { ++ignored; });
    // Two steps up from the popup, over its overlay, must still lead to the caller's top view; a
    // second overlay wrapped around it would break this.
    EXPECT_EQ(second->view()->superview()->superview(), topView(*caller_));

    // Dismissing with a block replaces the presenting block; it runs once, after the 0.2 s exit.
    dismissPopupViewControllerWithanimationType(*caller_, 2, [&replacement] { ++replacement; });
    driver().advance(0.19);
    EXPECT_EQ(replacement, 0);
    driver().advance(0.01);
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(secondGone, 0);
    EXPECT_EQ(ignored, 0);
    // Nothing is left for an immediate removal.
    wq_dismissPopupViewController(*caller_);
    driver().advance(1);
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(secondGone, 0);
    EXPECT_EQ(firstGone, 1);
}

TEST_F(ScreenAndPopupTest, AButtonTaggedOneToEightChoosesTheExit)
{
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(1));
    auto page = WQKitSheetPage::create();
    presentPopupViewController(*caller_, page, 2);
    driver().advance(0.35);
    auto close = ui::Button::create();
    close->setTag(4);
    // The sender's tag is taken as the exit type. Tag 4 leaves downwards, so y becomes 667, where
    // a fade would have left it at 142.
    dismissPopupViewControllerWithanimation(*caller_, close.get());
    EXPECT_EQ(page->view()->frame().origin.y, 667);
    driver().advance(0.2);
    EXPECT_FALSE(page->view()->superview());

    // Any other sender fades out.
    presentPopupViewController(*caller_, page, 2);
    driver().advance(0.35);
    auto other = ui::Button::create();
    // 12 lies outside 1 to 8, so the exit is a fade: the alpha goes to 0, y stays at 142 and the
    // removal takes 0.35 s instead of 0.2 s.
    other->setTag(12);
    dismissPopupViewControllerWithanimation(*caller_, other.get());
    EXPECT_EQ(page->view()->alpha(), 0);
    EXPECT_EQ(page->view()->frame().origin.y, 142);
    driver().advance(0.35);
    EXPECT_FALSE(page->view()->superview());
}

TEST_F(ScreenAndPopupTest, ImagesComeFromTheComponentBundle)
{
    auto bundle = wq_ResourcesBundle();
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundlePath(), Bundle::main().pathForResource("KVMPay", "bundle"));
    // Asking again must give the same bundle as the first call.
    EXPECT_EQ(wq_ResourcesBundle(), bundle);
    auto places = kvmpImageForName("sample_passcode_bg");
    ASSERT_TRUE(places);
    EXPECT_EQ(places->size(), gfx::Size(270, 44));
    for (const char* name : { "navigationbar_bg_new", "order_backbtn_icon", "bg_down", "button",
             "button_disable", "button_pressed", "wq_keyboardgray", "wq_keyboardwhite",
             "wq_keyboardwhitedelete", "wq_keyboardblackdelete", "qav_logo_activity" })
        EXPECT_TRUE(kvmpImageForName(name)) << name;
    // An unknown name gives an empty result from both functions, so callers have to check before
    // using the image.
    EXPECT_FALSE(kvmpImageForName("no_such_image"));
    EXPECT_FALSE(wqresizeImage("no_such_image"));

    auto plain = wqImageWithSize({ 25, 15 }, gfx::Color::blackColor());
    EXPECT_EQ(plain->size(), gfx::Size(25, 15));
    EXPECT_EQ(plain->scale(), 2);
    // The caps are half of each side with the fraction cut off: 25 / 2 gives 12 and 15 / 2 gives
    // 7.
    auto stretchable = wqresizeImage(*plain);
    EXPECT_EQ(stretchable->leftCapWidth(), 12);
    EXPECT_EQ(stretchable->topCapHeight(), 7);
    EXPECT_EQ(wqresizeImage("bg_down")->leftCapWidth(), 10);

    auto view = ui::View::create();
    wq_setAccessibilityId(*view, "");
    EXPECT_FALSE(view->isAccessibilityElement());
    EXPECT_EQ(view->accessibilityIdentifier(), "");
    // Setting an identifier also turns the plain view into an accessibility element, which it was
    // not before.
    wq_setAccessibilityId(*view, "WQPasscodeField_passcodeTextField");
    EXPECT_TRUE(view->isAccessibilityElement());
    EXPECT_EQ(view->accessibilityIdentifier(), "WQPasscodeField_passcodeTextField");
    auto control = ui::Switch::create();
    wq_loadDefaultStyle(*control);
    EXPECT_EQ(*control->onTintColor(), gfx::Color(0.294, 0.839, 0.388));
}

} // namespace

namespace {

// Turning the phone: the caller's page turns with it, the component's pages keep a phone upright
// (an iPad in landscape), and the screen settings follow the interface, not the device.
TEST_F(ScreenAndPopupTest, ThePhoneTurnsTheCallerButTheComponentsPagesStayUpright)
{
    auto& screen = WQMainScreenManager::sharedInstance();
    auto& application = ui::Application::shared();
    // rotateDevice answers whether the interface followed the turn. The caller's page does, which
    // proves that the refusals below come from the component's pages and not from the test setup.
    EXPECT_TRUE(application.rotateDevice(ui::InterfaceOrientation::LandscapeLeft))
        << "the caller's page turns";
    EXPECT_TRUE(screen.isLandScapeOrientation());
    EXPECT_TRUE(application.rotateDevice(ui::InterfaceOrientation::Portrait));
    EXPECT_FALSE(screen.isLandScapeOrientation());

    auto page = WQBaseViewController::create();
    auto navigation = WQBaseNavgationController::create(page);
    caller_->presentViewController(navigation, false);
    runMainUntilIdle();
    EXPECT_EQ(application.frontViewController(), page);
    struct Turn {
        const char* name;
        ui::InterfaceOrientation to;
    };
    for (const Turn& turn : { Turn { "left", ui::InterfaceOrientation::LandscapeLeft },
             Turn { "right", ui::InterfaceOrientation::LandscapeRight } }) {
        // The turn is refused, and the status bar and the manager must then both stay upright. A
        // manager that read the device's own orientation would report landscape here.
        EXPECT_FALSE(application.rotateDevice(turn.to)) << turn.name;
        EXPECT_EQ(application.statusBarOrientation(), ui::InterfaceOrientation::Portrait) << turn.name;
        EXPECT_FALSE(screen.isLandScapeOrientation()) << turn.name;
        // The two orientations are different enum types, so they are compared by number, which
        // relies on both using the same values.
        EXPECT_EQ(static_cast<int>(device::DeviceStatus::orientation()), static_cast<int>(turn.to))
            << turn.name << ": the device itself did turn";
    }

    // On an iPad the component's pages take the landscape turns and refuse upright.
    setScreen(768, 1024, 2, ui::UserInterfaceIdiom::Pad);
    EXPECT_TRUE(application.rotateDevice(ui::InterfaceOrientation::LandscapeRight));
    EXPECT_TRUE(screen.isLandScapeOrientation());
    EXPECT_EQ(screen.wqPreferredInterfaceOrForPresentation(), 3);
    EXPECT_FALSE(application.rotateDevice(ui::InterfaceOrientation::Portrait));
    EXPECT_TRUE(screen.isLandScapeOrientation());
    navigation->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    // The turns changed the device state as well as the interface, so it is put back here; the
    // fixture's own TearDown only names the status bar.
    device::DeviceStatus::reset();
}

} // namespace

/*
 * Drives the kit's shared page controllers on a simulated screen and checks what the user sees and
 * what the paying app's caller hears. Most tests make a page the root of a navigation controller
 * that caller_ presents, act on it by taps or direct calls, then move the driver's time forward by
 * hand so that sheets, fades and transitions finish before the next check. How a page lets itself
 * be left depends on state in WQDataCenter, so those tests store a cashier model or a container
 * there before they present the page. A second fixture sends page logs to the monitoring managers
 * and waits for them to be filed before it reads the result.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQActivityView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Loading/WQProgressingV2View.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"

#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "WQKitTest.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

// Caller_ does the presenting, but the tests look for the presented flow on navigation_, the
// controller that caller_ lives in. A null presentedViewController() there is how they tell that a
// whole flow has gone.
class PageBasesTest : public WQKitTest {
protected:
    // The page as the root of the component's navigation controller, presented over the caller.
    std::shared_ptr<WQBaseNavgationController> presentFlow(std::shared_ptr<ui::ViewController> page)
    {
        // The page ends up at the bottom of the new stack, so it has nothing to pop back to. The
        // second of driver time afterwards lets the animated presentation finish before a test
        // taps or counts anything.
        auto nav = WQBaseNavgationController::create(std::move(page));
        caller_->presentViewController(nav, true);
        driver().advance(1);
        return nav;
    }
    // Looks on the navigation controller's own view, which is where the pages hang their overlays.
    // A hidden overlay leaves this list after its fade, so tests advance by FadeDuration before
    // they expect it to be empty.
    std::vector<std::shared_ptr<ui::ProgressHUD>> overlays(
        const std::shared_ptr<ui::NavigationController>& nav)
    {
        return ui::ProgressHUD::allHUDsForView(*nav->view());
    }
    // Gives null both when the page has no left item and when the item's custom view is missing or
    // is not a button, so the tests can use the result as a yes or no as well as a tap target.
    static std::shared_ptr<ui::Button> backButton(ui::ViewController& page)
    {
        auto item = page.navigationItem()->leftBarButtonItem();
        return item ? std::dynamic_pointer_cast<ui::Button>(item->customView()) : nullptr;
    }
};

// Each case runs its sheet through to the end of the fade, so the next one starts with no overlay
// and the count of exactly one stays meaningful.
TEST_F(PageBasesTest, SheetsStayTwoOrSixSecondsByLengthAndBlankTextsShowNothing)
{
    auto page = WQBaseTableViewController::create();
    auto nav = presentFlow(page);
    // Ten numerals written twice: 20 characters but 60 bytes in UTF-8. The case below expects the
    // short stay for it, so a limit that counted bytes would fail here.
    std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    struct Case {
        const char* name;
        std::function<void()> show;
        double stays;
        double offset;
    };
    // The short stay depends on the call: 2 seconds without a position, 3 with one. One more
    // character, 21 in all, makes it 6 seconds in both forms. The offset is -50 unless a position
    // is given. 80.3 is expected as a float because the fraction has no exact binary form, and the
    // double 80.3 would not compare equal to a value that went through a float.
    const Case cases[] = {
        { "20 units", [&] { page->presentSheet(Value(twenty)); }, 2, -50 },
        { "21 units", [&] { page->presentSheet(Value(twenty + "!")); }, 6, -50 },
        { "posY, 20 units", [&] { page->presentSheet(Value(twenty), 80.3); }, 3, static_cast<float>(80.3) },
        { "posY, 21 units", [&] { page->presentSheet(Value(twenty + "!"), -10); }, 6, -10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        auto shown = overlays(nav);
        ASSERT_EQ(shown.size(), 1u);
        auto sheet = shown.front();
        EXPECT_EQ(sheet->mode(), ui::ProgressHUD::Mode::Text);
        EXPECT_EQ(sheet->margin(), 10);
        EXPECT_EQ(sheet->yOffset(), c.offset);
        EXPECT_FALSE(sheet->detailsLabelText().empty());
        // Stops a hundredth short of the end and then steps onto it, which pins the time from both
        // sides: the first sheet is still up at 1.99 seconds and gone at 2.
        driver().advance(c.stays - 0.01);
        EXPECT_TRUE(sheet->isShowing());
        driver().advance(0.01);
        EXPECT_FALSE(sheet->isShowing());
        driver().advance(ui::ProgressHUD::FadeDuration);
        EXPECT_TRUE(overlays(nav).empty());
    }

    // Null, empty, spaces and a number instead of a text all count as blank, in both forms of the
    // call. No time passes before the check below, so a sheet that did appear could not have left
    // again unnoticed.
    for (const Value& blank : { Value(), Value(""), Value("   "), Value(5) }) {
        page->presentSheet(blank);
        page->presentSheet(blank, 30);
    }
    EXPECT_TRUE(overlays(nav).empty());
}

TEST_F(PageBasesTest, LoadingOverlaysSitOnTheNavigationViewUntilDismissed)
{
    auto page = WQBaseTableViewController::create();
    auto nav = presentFlow(page);
    page->showLoading();
    // The second loading does not replace the first. Both are on the view, in the order of the
    // calls, which is what the indexes 0 and 1 below rely on.
    page->showSafetyCheckLoading();
    auto shown = overlays(nav);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->mode(), ui::ProgressHUD::Mode::Indeterminate);
    EXPECT_EQ(shown[0]->margin(), 10);
    EXPECT_EQ(shown[0]->yOffset(), 20);
    EXPECT_TRUE(shown[0]->labelText().empty());
    EXPECT_EQ(shown[1]->mode(), ui::ProgressHUD::Mode::CustomView);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQActivityView>(shown[1]->customView()));
    // They stay until dismissed, both at once.
    driver().advance(60);
    EXPECT_EQ(overlays(nav).size(), 2u);
    // One call takes down both overlays, whatever their number or kind, so a page need not pair
    // each show with a dismissal of its own.
    page->dismissHuD();
    driver().advance(ui::ProgressHUD::FadeDuration);
    EXPECT_TRUE(overlays(nav).empty());

    // The 2.0 loading of a half-screen page: only the spinner and the text show.
    auto half = WQBaseViewController::create();
    auto halfNav = presentFlow(half);
    half->showWQV2LoadingWithText("正在校验");
    half->showWQLoading();
    shown = overlays(halfNav);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]->color().isClear());
    auto loading = std::dynamic_pointer_cast<WQProgressingV2View>(shown[0]->customView());
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->messageTitle()->text(), "正在校验");
    EXPECT_TRUE(shown[0]->removeFromSuperViewOnHide());
    // A sheet joins the two loadings instead of taking their place, hence three. The single
    // dismissal that follows is expected to clear the sheet along with them.
    half->presentBaseSheet(Value("卡号有误"));
    EXPECT_EQ(overlays(halfNav).size(), 3u);
    half->dismissWQHuD();
    driver().advance(ui::ProgressHUD::FadeDuration);
    EXPECT_TRUE(overlays(halfNav).empty());
}

TEST_F(PageBasesTest, TheNextStepButtonFollowsThePageRules)
{
    struct Case {
        const char* page;
        // A factory and not a finished page, so each case gets a fresh one and no button state
        // carries over from the case before.
        std::function<std::shared_ptr<WQBaseTableViewController>()> make;
        const char* text;
        bool enabled;
    };
    auto addCard
        = [] { return std::shared_ptr<WQBaseTableViewController>(WQAddBankCardController::create()); };
    auto transCard
        = [] { return std::shared_ptr<WQBaseTableViewController>(WQTransAddBankCardController::create()); };
    auto sms = [] {
        return std::shared_ptr<WQBaseTableViewController>(WQPaySMSValidationViewController::create());
    };
    auto transSms
        = [] { return std::shared_ptr<WQBaseTableViewController>(WQTransSMSValidationController::create()); };
    auto phone = [] {
        return std::shared_ptr<WQBaseTableViewController>(WQPayBindingPhoneViewController::create());
    };
    auto plain = [] { return WQBaseTableViewController::create(); };
    // The pairs sit close to each page's limit. Adding a card is refused at 12 digits and allowed
    // at 13; the transfer form still refuses 13 and allows 16. An SMS code passes with a single
    // letter or digit, but a lone "#" or "中" does not, while the two signs "#$" do. A phone number
    // needs 11 digits and a leading 1: "138 1234 567" has 10, and "238 1234 5678" has 11 but
    // starts with 2.
    const Case cases[] = {
        { "plain", plain, "", false },
        { "plain", plain, "x", true },
        { "add card", addCard, "6222 0212 3456", false },
        { "add card", addCard, "6222 0212 3456 7", true },
        { "transfer add card", transCard, "6222021234567", false },
        { "transfer add card", transCard, "6222021234567890", true },
        { "sms", sms, "", false },
        { "sms", sms, "#", false },
        { "sms", sms, "中", false },
        { "sms", sms, "a", true },
        { "sms", sms, "ab", true },
        { "sms", sms, "#$", true },
        { "transfer sms", transSms, "#", false },
        { "transfer sms", transSms, "7", true },
        { "binding phone", phone, "138 1234 567", false },
        { "binding phone", phone, "138 1234 5678", true },
        { "binding phone", phone, "238 1234 5678", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " \"" + c.text + "\"");
        auto page = c.make();
        page->loadViewIfNeeded();
        auto panel = page->contentBgView();
        // The panel has no superview until someone adds it, as the look test below shows for the
        // plain page. Adding it here puts the button into the page's view for the pages that build
        // no form.
        page->view()->addSubview(panel);
        // A page that builds its form has its own next-step button; the others get one here.
        auto button = std::dynamic_pointer_cast<ui::Button>(
            panel->viewWithTag(WQBaseTableViewController::kNextStepButtonTag));
        if (!button) {
            button = page->createNextStepBtnWithTitle("下一步", {});
            panel->addSubview(button);
        }
        EXPECT_EQ(button->tag(), WQBaseTableViewController::kNextStepButtonTag);
        // The phone binding opens with its button enabled (the signing's phone is filled in).
        EXPECT_EQ(button->isEnabled(), std::string(c.page) == "binding phone");
        auto field = ui::TextField::create();
        field->setText(c.text);
        page->setNextButtonStaus(field.get());
        EXPECT_EQ(button->isEnabled(), c.enabled);
        // Without a field the button must go off, even right after a case such as "a" on the SMS
        // page that had just switched it on.
        page->setNextButtonStaus(nullptr);
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(PageBasesTest, PanelButtonsAndTitleHaveTheComponentLook)
{
    auto page = WQBaseTableViewController::create();
    page->loadViewIfNeeded();
    auto panel = page->contentBgView();
    // The panel is made once and then handed out again. A new one for each call would lose
    // whatever a page had already put on it.
    EXPECT_EQ(page->contentBgView(), panel);
    EXPECT_FALSE(panel->superview());
    // The numbers assume a screen of 375 by 667 points. The panel is centred across it: 5.859375
    // on each side of a width of 363.28125 makes 375. Its height comes to 573.
    EXPECT_EQ(panel->frame(), gfx::Rect(375 * 0.015625, 15, 375 * 0.96875, 667 - 64 - 30));
    EXPECT_TRUE(panel->isUserInteractionEnabled());
    EXPECT_TRUE(panel->image());
    EXPECT_EQ(*page->view()->backgroundColor(), gfx::Color(0.897, 0.897, 0.897));
    EXPECT_EQ(page->tableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::None);
    auto next = page->createNextStepBtnWithTitle("下一步", {});
    EXPECT_EQ(next->frame(), gfx::Rect(0, 0, 375 * 0.90625, 40));
    EXPECT_TRUE(next->backgroundImageForState(ui::ControlStateDisabled));

    page->setTitle("添加银行卡");
    auto title = std::dynamic_pointer_cast<ui::Label>(page->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "添加银行卡");
    EXPECT_EQ(title->textColor(), gfx::Color::whiteColor());
    EXPECT_EQ(title->font().pointSize(), 18);
    // The text given to setTitle goes into the label of the navigation item and the page's own
    // title stays empty, so code that needs the text has to read the label.
    EXPECT_EQ(page->title(), "");
    EXPECT_EQ(page->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);

    auto refactor = WQRefactorBaseTableViewController::create();
    refactor->loadViewIfNeeded();
    EXPECT_EQ(refactor->createNextStepBtnWithTitle("登录", {})->tag(), 1000);
    EXPECT_FALSE(refactor->contentBgView()->isHidden());
    EXPECT_EQ(refactor->edgesForExtendedLayout(), ui::RectEdgeNone);
    // Loading the view gives this base no back button. A page built on it has to call
    // createBackButton itself.
    EXPECT_FALSE(backButton(*refactor));
    refactor->createBackButton();
    EXPECT_TRUE(backButton(*refactor));

    auto half = WQBaseViewController::create();
    half->loadViewIfNeeded();
    EXPECT_EQ(half->createWQBaseNextStepBtnWithTitle("确认付款", {})->frame(),
        gfx::Rect(375 * 0.03125, 0, 375 * 0.9375, 40));
    EXPECT_EQ(half->leftBtnWithImageName("order_backbtn_icon", {})->frame(), gfx::Rect(0, 5, 40, 40));
    auto right = half->rightBtnWithTitle("支付设置", {});
    // The right edge is what is fixed, at 375 - 14 = 361. The width is left unchecked, so the
    // button may grow to the left with a longer title.
    EXPECT_EQ(right->frame().origin.x + right->frame().size.width, 375 - 14);
    EXPECT_EQ(right->frame().origin.y, 1);
    EXPECT_EQ(right->frame().size.height, 48);
    // The line fills the last half point of a bar 50 high: 49.5 + 0.5 = 50. The title label's
    // centre at 25 is half of the same height.
    EXPECT_EQ(half->navLineView()->frame(), gfx::Rect(0, 49.5, 375, 0.5));
    auto label = half->navigationLabelWithTitle("付款详情");
    EXPECT_DOUBLE_EQ(label->frame().midX(), 187.5);
    EXPECT_DOUBLE_EQ(label->frame().midY(), 25);
    EXPECT_EQ(half->supportedInterfaceOrientations(), ui::InterfaceOrientationMaskPortrait);

    auto nav = presentFlow(WQBaseTableViewController::create());
    EXPECT_TRUE(nav->navigationBar()->backgroundImageForBarMetrics());
    EXPECT_EQ(nav->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    for (auto& subview : nav->view()->subviews()) {
        // Exclusive touch keeps a second finger from pressing another control while one is held,
        // so two actions cannot start together.
        EXPECT_TRUE(subview->isExclusiveTouch());
        EXPECT_FALSE(subview->isMultipleTouchEnabled());
    }
}

TEST_F(PageBasesTest, BackArrowsFollowTheStackAndTheFourFormsAlwaysHaveOne)
{
    auto root = WQBaseTableViewController::create();
    auto nav = presentFlow(root);
    // A page at the root has nothing beneath it to return to, so it gets no arrow; the same kind
    // of page gets one once it is pushed.
    EXPECT_FALSE(backButton(*root));
    auto pushed = WQBaseTableViewController::create();
    nav->pushViewController(pushed, true);
    driver().advance(1);
    EXPECT_TRUE(backButton(*pushed));
    auto bare = WQBaseTableViewController::create();
    // True goes with no arrow here. The page is pushed on the stack like the one before it, so the
    // flag, set ahead of the push, is what keeps the arrow away.
    bare->setIsBackBarButtonItemShow(true);
    nav->pushViewController(bare, false);
    driver().advance(1);
    EXPECT_FALSE(backButton(*bare));
    // Back on a plain pushed page pops it.
    nav->popViewControllerAnimated(false);
    // With bare popped, pushed is on top again and root lies beneath it, so one tap must lead to
    // root.
    ASSERT_TRUE(driver().tap(backButton(*pushed)));
    driver().advance(1);
    EXPECT_EQ(nav->topViewController(), root);

    for (auto form : std::vector<std::shared_ptr<ui::ViewController>> { WQAddBankCardController::create(),
             WQTransAddBankCardController::create(), WQPaySMSValidationViewController::create(),
             WQTransSMSValidationController::create() }) {
        // No navigation controller is involved, just the loaded view. The arrow therefore comes
        // from the form itself and not from its place in a stack.
        form->loadViewIfNeeded();
        EXPECT_TRUE(backButton(*form));
    }
    // The success page, loaded the same way, shows no arrow. The pointer returned by the lambda
    // lives to the end of the full expression, so the reference passed to backButton stays valid.
    EXPECT_FALSE(backButton(*([] {
        auto page = WQPaySuccessfulViewController::create();
        page->loadViewIfNeeded();
        return page;
    }())));
}

TEST_F(PageBasesTest, LeavingTheAddCardPageWithoutPayModesAsksWhetherToGiveUp)
{
    // With no pay modes there is no cashier to fall back to, so leaving the form means giving up
    // the payment, and back has to ask first.
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(0));
    auto page = WQAddBankCardController::create();
    auto nav = presentFlow(page);
    ASSERT_TRUE(driver().tap(backButton(*page)));
    auto alerts = ui::AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->tag(), 1110);
    EXPECT_EQ(alerts[0]->title(), " ");
    EXPECT_EQ(alerts[0]->message(), "付款未完成，是否放弃支付?\n\n");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "否");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "是");
    // "No" closes the question and nothing else: the flow is still presented and the caller has
    // heard nothing.
    ASSERT_TRUE(driver().tapAlertButton("否"));
    driver().advance(1);
    EXPECT_EQ(navigation_->presentedViewController(), nav);
    EXPECT_EQ(caller_->cancels, 0);

    // Asking must work again after a refusal. "Yes" then takes the whole flow away and reports one
    // cancel, with no finished order beside it.
    ASSERT_TRUE(driver().tap(backButton(*page)));
    ASSERT_TRUE(driver().tapAlertButton("是"));
    driver().advance(1);
    EXPECT_FALSE(navigation_->presentedViewController());
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_TRUE(caller_->finished.empty());
}

TEST_F(PageBasesTest, LeavingTheAddCardPageFromTheCashierGoesBackIntoTheCashier)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setCashierInitModel(cashierModel(2));
    auto container = WQContaintViewController::create();
    container->setRootViewController(ui::ViewController::create());
    // The stored container is what the form returns to. It has to be in the data centre before
    // back is tapped, and its blank root page is enough for the test.
    dataCenter.setGlobalContainerController(container);
    auto page = WQAddBankCardController::create();
    presentFlow(page);
    ASSERT_TRUE(driver().tap(backButton(*page)));
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    driver().runUntilIdle();
    EXPECT_FALSE(navigation_->presentedViewController());
    // The container slides in again from the bottom over the caller.
    EXPECT_EQ(wq_popupViewController(*caller_), container);
    EXPECT_EQ(container->view()->frame().origin.y, 0);
    // The frame alone would also fit a view that was never attached; being under the navigation
    // controller's view shows that the container is really on the screen.
    EXPECT_TRUE(container->view()->isDescendantOfView(navigation_->view().get()));
    driver().advance(0.35);
    // Going back to the cashier is not the end of the payment, so the caller must not hear of a
    // cancel.
    EXPECT_EQ(caller_->cancels, 0);

    // Without a stored container the page just goes.
    wq_dismissPopupViewController(*caller_);
    // The popup is dismissed and the stored container cleared, so that the second half cannot find
    // either one left over from the first.
    dataCenter.setGlobalContainerController(nullptr);
    auto again = WQTransAddBankCardController::create();
    presentFlow(again);
    ASSERT_TRUE(driver().tap(backButton(*again)));
    driver().advance(1);
    EXPECT_FALSE(navigation_->presentedViewController());
    EXPECT_FALSE(wq_popupViewController(*caller_));
}

TEST_F(PageBasesTest, TheSMSPageAsksOnlyForAPaymentsCode)
{
    auto binding = WQPaySMSValidationViewController::create();
    // The type decides whether back asks. With 2 the page leaves without a question, with 1 the
    // same page asks as a payment does. It is set before the page is presented.
    binding->setValidationType(2);
    presentFlow(binding);
    ASSERT_TRUE(driver().tap(backButton(*binding)));
    driver().advance(1);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(navigation_->presentedViewController());

    auto payment = WQPaySMSValidationViewController::create();
    payment->setValidationType(1);
    presentFlow(payment);
    ASSERT_TRUE(driver().tap(backButton(*payment)));
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->tag(), 1110);
    ASSERT_TRUE(driver().tapAlertButton("是")) << driver().describeScreen();
    driver().advance(1);
    // The count runs on through the test. One here means that leaving the binding page reported
    // nothing, and the transfer below raises it to two.
    EXPECT_EQ(caller_->cancels, 1);

    // The transfer cashier's SMS page always asks.
    auto transfer = WQTransSMSValidationController::create();
    presentFlow(transfer);
    ASSERT_TRUE(driver().tap(backButton(*transfer)));
    ASSERT_EQ(ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(ui::AlertView::visibleAlerts()[0]->tag(), 1110);
    ASSERT_TRUE(driver().tapAlertButton("是")) << driver().describeScreen();
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 2);
    EXPECT_FALSE(WQDataCenter::sharedInstance().delegate()) << "a transfer's end clears its order";
}

TEST_F(PageBasesTest, GivingUpAFollowUpPageReportsThePaidOrderAndNeverACancel)
{
    // The follow-up contract's cancellation goes to a closed loopback port and only logs its failure.
    auto saved = VAZUdoVADSettings::shared().environment(3);
    // A separate copy is edited, so saved keeps the original values for the end of the test.
    // Settings are shared by the process, and a changed environment 3 would reach later tests.
    auto closed = saved;
    closed.sdkServiceBase = "http://127.0.0.1:9/sdkservice";
    VAZUdoVADSettings::shared().setEnvironment(3, closed);
    WQEnvironment::select(3);
    WQDataCenter::sharedInstance().setCashierInitModel(cashierModel(1));

    struct Case {
        std::shared_ptr<WQBaseTableViewController> page;
        std::string message;
    };
    const Case cases[] = {
        { WQPaySuccessfulViewController::create(), "是否放弃账户安全设置?\n\n" },
        { WQNoActivationPaySuccessViewController::create(), "是否放弃完善资料?\n\n" },
    };
    int expectedFinished = 0;
    for (const auto& c : cases) {
        auto root = WQBaseTableViewController::create();
        auto nav = presentFlow(root);
        // Pushed over a plain page, so there is somewhere to swipe back to and the refusal below
        // comes from the page itself.
        nav->pushViewController(c.page, false);
        driver().advance(1);
        // Swipe-back is refused here; back asks.
        EXPECT_FALSE(c.page->gestureRecognizerShouldBegin(*nav->interactivePopGestureRecognizer()));
        ASSERT_TRUE(driver().tap(backButton(*c.page)));
        auto alerts = ui::AlertView::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0]->message(), c.message);
        // This question carries tag 0, unlike the 1110 of the one about giving up a payment, so
        // the two can be told apart.
        EXPECT_EQ(alerts[0]->tag(), 0);
        ASSERT_TRUE(driver().tapAlertButton("是"));
        driver().advance(1);
        runMainUntilIdle();
        ++expectedFinished;
        // The list grows by one for each page. Reaching 1 and then 2 shows that each page reported
        // once, and the checks below that it passed on the paid order with its success status.
        ASSERT_EQ(caller_->finished.size(), static_cast<std::size_t>(expectedFinished));
        EXPECT_EQ(caller_->finished.back()->statusCode(), "0000");
        EXPECT_EQ(caller_->finished.back()->payOrderID(), "P20261217001");
        EXPECT_EQ(caller_->cancels, 0);
        EXPECT_FALSE(navigation_->presentedViewController());
    }

    // Phone binding after a payment is left without a question but cannot be swiped back.
    auto root = WQBaseTableViewController::create();
    auto nav = presentFlow(root);
    // At the root there is no page to uncover, so the gesture must not begin. The plain page
    // pushed next allows it, which makes the phone page's refusal a rule of its own.
    EXPECT_FALSE(root->gestureRecognizerShouldBegin(*nav->interactivePopGestureRecognizer()));
    auto plain = WQBaseTableViewController::create();
    nav->pushViewController(plain, false);
    driver().advance(1);
    EXPECT_TRUE(plain->gestureRecognizerShouldBegin(*nav->interactivePopGestureRecognizer()));
    auto phone = WQPayBindingPhoneViewController::create();
    nav->pushViewController(phone, false);
    driver().advance(1);
    EXPECT_FALSE(phone->gestureRecognizerShouldBegin(*nav->interactivePopGestureRecognizer()));
    ASSERT_TRUE(driver().tap(backButton(*phone)));
    driver().advance(1);
    EXPECT_TRUE(ui::AlertView::visibleAlerts().empty());
    // Back removes just the phone page and uncovers the one below; the flow as a whole stays
    // presented.
    EXPECT_EQ(nav->topViewController(), plain);

    VAZUdoVADSettings::shared().setEnvironment(3, saved);
    WQEnvironment::reset();
}

TEST_F(PageBasesTest, AmountsInFenReadAsYuanBetweenSpacesSignFirst)
{
    // An amount under 100 is padded, so "5" becomes 0.05. "-5" is the delicate one: -5 / 100 is 0
    // in whole numbers and would lose the minus, so the sign has to be kept apart from the digits.
    // Empty text counts as zero, and "12a" is read up to the letter, as 12.
    const std::pair<const char*, const char*> cases[] = {
        { "5", " 0.05 " },
        { "100", " 1.00 " },
        { "12345", " 123.45 " },
        { "-5", " -0.05 " },
        { "-12345", " -123.45 " },
        { "", " 0.00 " },
        { "12a", " 0.12 " },
    };
    for (const auto& [fen, yuan] : cases)
        EXPECT_EQ(WQBaseTableViewController::formatMoneyWithAmount(fen), yuan) << fen;
}

class PageStatisticsTest : public WQKitTest {
protected:
    void SetUp() override
    {
        WQKitTest::SetUp();
        VQXIOSKVDataCollection::SetSwitchOfModule(1);
        VQXIOSKVDataCollection::sharedInstance();
    }
    void TearDown() override
    {
        // Filing goes on after the log calls return. Both managers are waited for before the base
        // fixture is taken down, so that no log of this test is still under way by then.
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        qxPfWatchManager::shareInstance().waitUntilFiled();
        WQKitTest::TearDown();
    }
};

TEST_F(PageStatisticsTest, PageLogsReachTheMonitoringFacade)
{
    // Anything logged earlier is filed first. Otherwise it could raise the page ID after before
    // was read and spoil the count of one.
    QxInfoWatchManager::shareInstance().waitUntilFiled();
    std::int32_t before = QxInfoWatchManager::getPageID();
    WQStaticalTool::beginLogPage("sdk2.0-支付-主页");
    qxPfWatchManager::shareInstance().waitUntilFiled();
    std::string current = qxPfWatchManager::shareInstance().currentPageName();
    // Searches for the name instead of comparing the whole text, so the manager may keep more than
    // the bare name.
    EXPECT_NE(current.find("sdk2.0-支付-主页"), std::string::npos) << current;
    WQStaticalTool::endLogPage("sdk2.0-支付-主页");
    QxInfoWatchManager::shareInstance().waitUntilFiled();
    // A begin and its matching end together move the page ID on by one, not by two.
    EXPECT_EQ(QxInfoWatchManager::getPageID(), before + 1);
}

} // namespace

/*
 * Runs a payment form on a table view and decides what its back arrow, swipe, alerts and next-step
 * button do. Most rules branch on the page's own class through wqPageIs(), so one base serves
 * several pages. Leaving starts in backAction(), which leaves at once, returns to the cashier or
 * shows an alert; the alert's answer arrives in clickedButtonAtIndex(), which closes the flow and
 * reports to the caller's delegate. The order id, cashier model and delegate are read from the
 * shared WQDataCenter when they are needed, not kept in the page.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPayBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/Foundation/Text.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TapGestureRecognizer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// Subclasses of T match as well. The cast needs the complete class, which is why the headers of
// the tested pages are included above.
template <class T> bool wqPageIs(const WQBaseTableViewController* page)
{
    return dynamic_cast<const T*>(page) != nullptr;
}

// A verification code's one character is a letter or a digit of the ASCII range.
bool wqIsSingleCodeCharacter(const std::string& text)
{
    // The size is in bytes, so a character that takes several bytes in UTF-8 fails at once. The
    // cast matters because std::isalnum is undefined for negative char values.
    return text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0]));
}

// The follow-up contract of a paid order is cancelled when its settings are given up; the outcome is
// only logged (its length or its code, never the reply itself).
void wqCancelFollowUpContract(const std::string& payOrderId)
{
    // The handlers capture nothing of the page, so the reply may arrive after the page has gone.
    WQHTTPClient::cancelSign(
        Value::dictionary({ { "payOrderId", payOrderId } }),
        [](const std::optional<std::string>& reply) {
            WQDebugLog("user/cancelContract.do reply length " + std::to_string(reply ? reply->size() : 0));
        },
        [](const WQError& error) { WQDebugLog("user/cancelContract.do failed: " + error.errorCode()); });
}

} // namespace

std::shared_ptr<WQBaseTableViewController> WQBaseTableViewController::create()
{
    return std::shared_ptr<WQBaseTableViewController>(new WQBaseTableViewController());
}

void WQBaseTableViewController::loadView()
{
    auto table = ui::TableView::create(ui::Screen::mainScreen().bounds(), ui::TableViewStyle::Plain);
    auto self = std::static_pointer_cast<WQBaseTableViewController>(sharedController());
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    // A table page keeps the field being edited above the keyboard, the rest of its form a scroll away.
    ui::KeyboardAvoidance::attach(table);
    // Kept with its own type beside the page's view, because tableView() hands out this member
    // after loading.
    tableView_ = table;
    setView(table);
}

const std::shared_ptr<ui::TableView>& WQBaseTableViewController::tableView()
{
    // The first call may load the view, and with it run a page's own set-up code; calling it early
    // is therefore not free of side effects.
    loadViewIfNeeded();
    return tableView_;
}

const std::shared_ptr<ui::ImageView>& WQBaseTableViewController::contentBgView()
{
    // The panel is made once and the same one is returned from then on, so a page may read it
    // repeatedly while adding its fields.
    if (!contentBgView_) {
        contentBgView_ = wqMakeContentBgView(*this);
        tableView()->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    }
    return contentBgView_;
}

void WQBaseTableViewController::setTitle(std::string title)
{
    // The text lives in a label used as the title view. That is why viewDidLoad() can empty the
    // navigation item's plain title without removing it.
    navigationItem()->setTitleView(wqWhiteTitleLabel(title));
}

unsigned WQBaseTableViewController::supportedInterfaceOrientations() const
{
    return static_cast<unsigned>(WQMainScreenManager::sharedInstance().wqSupportedInterfaceOrientations());
}

long WQBaseTableViewController::preferredInterfaceOrientationForPresentation() const
{
    return WQMainScreenManager::sharedInstance().wqPreferredInterfaceOrForPresentation();
}

void WQBaseTableViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto nav = navigationController();
    // The root page counts too: a stack of one is not pushed, a stack of two or more means there
    // is a page to go back to.
    bool pushed = nav && nav->viewControllers().size() >= 2;
    // The four forms the flow presents as the root of their own stack get the arrow there too.
    bool alwaysBack = wqPageIs<WQPaySMSValidationViewController>(this)
        || wqPageIs<WQTransSMSValidationController>(this) || wqPageIs<WQTransAddBankCardController>(this)
        || wqPageIs<WQAddBankCardController>(this) || showsBackButtonAsRootPage();
    // The flag holds back the arrow only on pushed pages; pages in the alwaysBack group get it
    // whatever the flag says.
    if ((pushed && !isBackBarButtonItemShow_) || alwaysBack)
        addBackButton();
    navigationItem()->setTitle("");
    // The page owns the table and the table its recognizers, so a strong reference in the handler
    // would close a cycle and keep the page alive.
    std::weak_ptr<ViewController> weakSelf = sharedController();
    tableView()->addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<WQBaseTableViewController>(weakSelf.lock()))
            self->hideKeyboard();
    }));
}

void WQBaseTableViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) {
        auto self = std::static_pointer_cast<WQBaseTableViewController>(sharedController());
        // One pop recognizer serves the whole stack. Each page takes over as its delegate when it
        // appears, so that gestureRecognizerShouldBegin() answers for the page on screen.
        nav->interactivePopGestureRecognizer()->setDelegate(
            std::static_pointer_cast<ui::GestureRecognizerDelegate>(self));
    }
}

void WQBaseTableViewController::addBackButton()
{
    std::weak_ptr<ViewController> weakSelf = sharedController();
    wqAddBackButton(*this, [weakSelf] {
        // backAction() is virtual, so a page that overrides it gets the tap on the arrow without
        // making its own button.
        if (auto self = std::static_pointer_cast<WQBaseTableViewController>(weakSelf.lock()))
            self->backAction();
    });
}

std::shared_ptr<ui::Button> WQBaseTableViewController::createNextStepBtnWithTitle(
    const std::string& title, WQPageAction action)
{
    double w = WQMainScreenManager::sharedInstance().deviceWidth();
    // The button starts at 0, 0 and the page has to place it. A device width of 320 gives a width
    // of 290. The tag is what setNextButtonStaus() later searches for.
    return wqNextStepButton(*this, title, std::move(action), { 0, 0, w * 0.90625, 40 }, kNextStepButtonTag);
}

void WQBaseTableViewController::presentSheet(const Value& text)
{
    wqPresentSheet(*this, text, -50, 2);
}

void WQBaseTableViewController::presentSheet(const Value& text, double posY)
{
    wqPresentSheet(*this, text, static_cast<float>(posY), 3);
}

void WQBaseTableViewController::showLoading()
{
    wqShowLoading(*this);
}

void WQBaseTableViewController::showSafetyCheckLoading()
{
    wqShowSafetyCheckLoading(*this);
}

void WQBaseTableViewController::dismissHuD()
{
    wqDismissOverlays(*this);
}

void WQBaseTableViewController::hideKeyboard()
{
    tableView()->endEditing(true);
}

void WQBaseTableViewController::leavePage()
{
    wqLeavePage(*this);
}

bool WQBaseTableViewController::isFollowUpPage() const
{
    // Pages shown once the order is paid. Here giving up must not report a cancelled payment, and
    // swipe-back is refused.
    return wqPageIs<WQPaySuccessfulViewController>(this)
        || wqPageIs<WQNoActivationPaySuccessViewController>(this)
        || wqPageIs<WQPayBindingPhoneViewController>(this);
}

// The first matching class decides, and a page that matches none of the tests leaves at once.
// Where a question is asked, nothing is closed here: the page stays until clickedButtonAtIndex()
// gets the answer.
void WQBaseTableViewController::backAction()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    if (wqPageIs<WQAddBankCardController>(this) || wqPageIs<WQTransAddBankCardController>(this)) {
        auto model = dataCenter.cashierInitModel();
        // Without a cashier model, or with one that lists no pay modes, there is no cashier to
        // return to, so going back means giving up the payment.
        if (!model || model->payModeStamp().empty()) {
            askAbandonPayment();
            return;
        }
        // The user came from the cashier to add a card: back into the cashier.
        dismissViewControllerAnimated(false, [] {
            // Runs once the dismissal is over, so the cashier is not presented while this page is
            // still on screen. Everything is fetched anew instead of captured. The delegate must
            // also be a view controller to present on; if it is not, or the container is missing,
            // nothing is shown.
            auto& center = WQDataCenter::sharedInstance();
            auto container = center.globalContainerController();
            auto caller = std::dynamic_pointer_cast<ui::ViewController>(center.delegate());
            if (container && caller)
                presentPopupViewController(*caller, container, WQPopupViewAnimationSlideBottomBottom);
        });
        return;
    }
    if (auto sms = dynamic_cast<WQPaySMSValidationViewController*>(this)) {
        // Type 2 is the one kind of SMS check that can be left without the abandon question.
        if (sms->validationType() == 2)
            leavePage();
        else
            askAbandonPayment();
        return;
    }
    if (wqPageIs<WQTransSMSValidationController>(this)) {
        askAbandonPayment();
        return;
    }
    if (wqPageIs<WQPaySuccessfulViewController>(this)) {
        askGiveUp("是否放弃账户安全设置");
        return;
    }
    if (wqPageIs<WQNoActivationPaySuccessViewController>(this)) {
        askGiveUp("是否放弃完善资料");
        return;
    }
    leavePage();
}

void WQBaseTableViewController::askAbandonPayment()
{
    auto self = std::static_pointer_cast<WQBaseTableViewController>(sharedController());
    auto alert = ui::AlertView::create(
        " ", kAbandonPaymentMessage, std::static_pointer_cast<ui::AlertViewDelegate>(self), "否", { "是" });
    alert->setTag(kAbandonPaymentAlertTag);
    alert->show();
}

// Takes the question without its mark, which is added here. Unlike the abandon alert this one gets
// no tag; the answer is handled by the class of the page.
void WQBaseTableViewController::askGiveUp(const std::string& text)
{
    auto self = std::static_pointer_cast<WQBaseTableViewController>(sharedController());
    auto alert = ui::AlertView::create(
        " ", text + "?\n\n", std::static_pointer_cast<ui::AlertViewDelegate>(self), "否", { "是" });
    alert->show();
}

void WQBaseTableViewController::clickedButtonAtIndex(ui::AlertView&, long buttonIndex)
{
    // Index 0 is the "否" button, which keeps the page open; what follows is the "是" answer of both
    // kinds of alert.
    if (buttonIndex == 0)
        return;
    // The full-screen flow the component presented over the caller closes.
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
    if (isFollowUpPage()) {
        // The order is paid; only the follow-up settings are given up.
        didPaymentOrderSuccess();
        // The success report above does not wait for this request, so the caller hears of the paid
        // order even when the cancellation fails.
        wqCancelFollowUpContract(WQDataCenter::sharedInstance().orderInfo_payOrderId());
        return;
    }
    auto delegate = WQDataCenter::sharedInstance().delegate();
    // The callback is optional for the caller, hence the respondsTo() test before the call.
    if (delegate && delegate->respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
        delegate->didCanceSDKPayment();
}

void WQBaseTableViewController::didPaymentOrderSuccess()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto delegate = dataCenter.delegate();
    // A caller that does not implement the callback gets no report, and no result object is built
    // for it.
    if (!delegate || !delegate->respondsTo(VAZUdoVADDelegate::Method::didFinishSDKPayment))
        return;
    auto result = std::make_shared<KVMPayResult>();
    result->setStatusCode(KVMPayResult::kSuccessStatusCode);
    result->setPayOrderID(dataCenter.orderInfo_payOrderId());
    delegate->didFinishSDKPayment(result);
}

void WQBaseTableViewController::setNextButtonStaus(ui::TextField* sender)
{
    auto button = std::dynamic_pointer_cast<ui::Button>(contentBgView()->viewWithTag(kNextStepButtonTag));
    // A page that has not put a next-step button into its panel is left alone.
    if (!button)
        return;
    // A null field or an empty text disables the button on every page; the class rules below can
    // only narrow this further.
    bool enabled = sender && !sender->text().empty();
    if (enabled) {
        const std::string& text = sender->text();
        long length = Text::length(text);
        // Spaces typed as separators count towards the lengths. On the phone page "100 0000 0000"
        // has 13 characters and enables the button, while the same 11 digits without spaces do
        // not. On the SMS pages a lone "-" disables it, "5" enables it, and two or more characters
        // are accepted unchecked.
        if (wqPageIs<WQAddBankCardController>(this) || wqPageIs<WQTransAddBankCardController>(this))
            enabled = length >= 16;
        else if (wqPageIs<WQPaySMSValidationViewController>(this)
            || wqPageIs<WQTransSMSValidationController>(this))
            enabled = !(length == 1 && !wqIsSingleCodeCharacter(text));
        else if (wqPageIs<WQPayBindingPhoneViewController>(this))
            enabled = length >= 13 && text[0] == '1';
    }
    button->setEnabled(enabled);
}

std::string WQBaseTableViewController::formatMoneyWithAmount(const std::string& fen)
{
    long long amount = wq_longLongValue(fen);
    // The sign goes first: the remainder of a negative amount is negative too.
    unsigned long long magnitude = amount < 0 ? 0ULL - static_cast<unsigned long long>(amount)
                                              : static_cast<unsigned long long>(amount);
    char text[48];
    // For "-5" the magnitude is 5, which splits into 0 and 05 with the sign written separately.
    // The longest result has 23 characters, so the buffer cannot be overrun.
    std::snprintf(
        text, sizeof text, " %s%llu.%02llu ", amount < 0 ? "-" : "", magnitude / 100, magnitude % 100);
    return text;
}

long WQBaseTableViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 0;
}

long WQBaseTableViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return 0;
}

std::shared_ptr<ui::TableViewCell> WQBaseTableViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // A plain placeholder, so that a page without rows need not supply cells.
    return ui::TableViewCell::create(ui::TableViewCellStyle::Default, "WQBaseCell");
}

bool WQBaseTableViewController::gestureRecognizerShouldBegin(ui::GestureRecognizer&)
{
    auto nav = navigationController();
    if (!nav || nav->viewControllers().size() == 1)
        return false;
    // A swipe pops the page without passing through backAction(), so pages that must not be left
    // that way refuse it here.
    return !isFollowUpPage();
}

/*
 * Hosts the payment-code page and the scanner above a two-icon footer, and keeps the code behind a
 * check of its on/off switch. viewDidLoad builds the views and ends in checkOpenState, which goes
 * through sign-in, network and server query to either displayPaymentCode or a password entry. The
 * entry's password goes to switchPaymentCode, whose success stores the open state and shows the
 * code. payControllerType_ picks the tab, isPayCodeDiap_ governs the menu button, and the last
 * known switch state is kept per account in the user defaults for when the server can't be asked.
 * Asynchronous callbacks hold the container weakly and do nothing once it is gone.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/PayScanQRCodeViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeShortcutViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeSuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cctype>
#include <mutex>

using namespace platform;

namespace {

// What the placeholder card's codes carry while the code is off: the app's name, no payment.
constexpr const char* kPlaceholderText = "PLUMORAWALLET";

void pccReportClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

// The icons' names under them: white, yellow when selected, grey while disabled.
void pccIconTitle(ui::Button& button, const char* title)
{
    button.setTitle(std::string(title));
    button.titleLabel()->setFont(gfx::Font::systemFontOfSize(11));
    button.setTitleColor(gfx::Color::whiteColor());
    button.setTitleColor(gfx::Color::fromHex(0xFED353), ui::ControlStateSelected);
    button.setTitleColor(gfx::Color::colorWithWhite(1, 0.5), ui::ControlStateDisabled);
    // The icon pictures hold the mark in their upper square and leave the rest clear for this name.
    const double mark = button.bounds().size.width;
    // The button needs its final size before this call, since the inset is read from its bounds
    // now. For a 36 by 56 button the top inset of 36 leaves the lowest 20 for the name, and the
    // negative sides widen the title area from 36 to 56.
    button.setTitleEdgeInsets({ mark, -10, 0, -10 });
}

std::string pccLowerHex(std::string text)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

std::shared_ptr<PayCodeContainerCommonViewController> PayCodeContainerCommonViewController::create()
{
    return std::shared_ptr<PayCodeContainerCommonViewController>(new PayCodeContainerCommonViewController());
}

PayCodeContainerCommonViewController::PayCodeContainerCommonViewController()
{
    setTitle("付款码");
    setHidesBottomBarWhenPushed(true);
}

// May be called repeatedly. The class registrations run once per process; the route is guarded
// apart from them by a look at the route table, so a second call adds no duplicate but does put
// the route back if the table has lost it.
void PayCodeContainerCommonViewController::load()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PayCodeContainerCommonViewController>(
            kClassName, "", [] { return PayCodeContainerCommonViewController::create(); });
        // The payment code's own result and shortcut pages, opened by their class names.
        PaymentCodeSuccessViewController::registerClass();
        PaymentCodeShortcutViewController::registerClass();
    });
    const auto patterns = ZtRoutes::globalRoutes()->routePatterns();
    if (std::find(patterns.begin(), patterns.end(), kRoutePattern) == patterns.end())
        ZtRoutes::kv_addRoute(kRoutePattern, [](const ZtRouteParameters& parameters) {
            auto page = PayCodeContainerCommonViewController::create();
            page->setPayControllerType(typeOfRouteParameter(parameters.text("payControllerType")));
            return std::shared_ptr<ui::ViewController>(page);
        });
}

// Turns the route's text into the tab number: 1 for the code, 2 for the scanner. The match is
// exact, so an empty, misspelt or differently cased text gives 0, with which showTab puts up no
// page and checkOpenState asks no signed-out user to log in.
long PayCodeContainerCommonViewController::typeOfRouteParameter(const std::string& text)
{
    if (text == "PayControllerTypePaymentCodeView")
        return 1;
    if (text == "PayControllerTypeScanQRCodeView")
        return 2;
    return 0;
}

// The account number is part of the key, so accounts on one device keep separate states: account
// "123" uses "123isOpen".
std::string PayCodeContainerCommonViewController::openStateKey(const std::string& accountNo)
{
    return accountNo + "isOpen";
}

std::shared_ptr<PayCodeContainerCommonViewController> PayCodeContainerCommonViewController::sharedContainer()
{
    return std::static_pointer_cast<PayCodeContainerCommonViewController>(sharedController());
}

// Callers read the result in three ways: empty means nothing is known, kCloseValue means off, and
// any other text counts as on.
std::string PayCodeContainerCommonViewController::storedOpenState() const
{
    return UserDefaults::standard().stringForKey(openStateKey(Config::currentConfig().accountNo()));
}

void PayCodeContainerCommonViewController::storeOpenState(const std::string& value) const
{
    auto& defaults = UserDefaults::standard();
    defaults.setObject(Value(value), openStateKey(Config::currentConfig().accountNo()));
    (void)defaults.synchronize();
}

PayCodeContainerCommonViewController::~PayCodeContainerCommonViewController()
{
    // The block holds the page weakly, so it doesn't keep the page alive; removing it here keeps
    // the notification centre from collecting an entry for every page ever opened.
    NotificationCenter::defaultCenter().removeObserver(reachabilityObserver_);
}

// The order matters. showTab needs both child pages, the middle view and the footer's icons;
// buildPlaceholder inserts its card relative to the middle view; checkOpenState comes last because
// it may show that card at once.
void PayCodeContainerCommonViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    reachabilityObserver_
        = NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(sharedContainer()),
            net::Reachability::kReachabilityChangedNotification, nullptr, [weak](const Notification&) {
                if (auto self = weak.lock())
                    self->updateMenuButton();
            });
    view()->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    paymentCodecontroller_ = PaymentCodeViewController::create();
    scanQRCodecontroller_ = PayScanQRCodeViewController::create();
    middleView_ = ui::View::create(view()->bounds());
    middleView_->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(middleView_);
    buildFooter();
    showTab();
    // With the code tab chosen, showTab has just set this flag and may have put up the menu
    // button. Both are taken back until displayPaymentCode finds that the code may be shown.
    isPayCodeDiap_ = false;
    navigationItem()->setRightBarButtonItem(nullptr);
    buildPlaceholder();
    checkOpenState();
}

void PayCodeContainerCommonViewController::buildFooter()
{
    const auto bounds = view()->bounds().size;
    footView_ = ui::View::create({ { 0, bounds.height - kFooterHeight }, { bounds.width, kFooterHeight } });
    footView_->setBackgroundColor(gfx::Color::clearColor());
    payCodeButn_ = ui::Button::create({ { 60, 10 }, { 36, 56 } });
    payCodeButn_->setBackgroundImage(gfx::Image::imageNamed("payCodeNorIcon"));
    payCodeButn_->setBackgroundImage(gfx::Image::imageNamed("payCodeIconSelect"), ui::ControlStateSelected);
    payCodeButn_->setAccessibilityIdentifier("paycontainer.code");
    pccIconTitle(*payCodeButn_, "付款码");
    // Mirrors the left icon: on a width of 375 this one starts at 279 and ends at 315, again 60
    // from the edge.
    scanQRCodeBtn_ = ui::Button::create({ { bounds.width - 96, 10 }, { 36, 56 } });
    scanQRCodeBtn_->setBackgroundImage(gfx::Image::imageNamed("scanCodeIcon"));
    scanQRCodeBtn_->setBackgroundImage(
        gfx::Image::imageNamed("scanCodeIconSelect"), ui::ControlStateSelected);
    scanQRCodeBtn_->setAccessibilityIdentifier("paycontainer.scan");
    pccIconTitle(*scanQRCodeBtn_, "扫一扫");
    payCodeButn_->setSelected(payControllerType_ == 1);
    // A page opened without a tab (type 0) marks the scan icon as selected too, although no page
    // is up yet.
    scanQRCodeBtn_->setSelected(payControllerType_ != 1);
    // Both icons wait until the code may be shown.
    payCodeButn_->setEnabled(false);
    scanQRCodeBtn_->setEnabled(false);
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    payCodeButn_->addAction(
        [weak](ui::Control&) {
            auto self = weak.lock();
            // A tap on the tab already shown is dropped, so it sends no click report and doesn't
            // put the page in again.
            if (!self || self->payControllerType_ == 1)
                return;
            self->payControllerType_ = 1;
            self->showTab();
        },
        ui::ControlEventTouchUpInside);
    scanQRCodeBtn_->addAction(
        [weak](ui::Control&) {
            auto self = weak.lock();
            if (!self || self->payControllerType_ == 2)
                return;
            self->payControllerType_ = 2;
            self->showTab();
        },
        ui::ControlEventTouchUpInside);
    footView_->addSubview(payCodeButn_);
    footView_->addSubview(scanQRCodeBtn_);
    view()->addSubview(footView_);
}

// Brings report, footer colour, icons, menu button and child page in line with payControllerType_.
// Callers change the type first and then call this. Type 0 matches neither branch and leaves
// everything as it is.
void PayCodeContainerCommonViewController::showTab()
{
    if (payControllerType_ == 2) {
        pccReportClick("310004");
        footView_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
        isPayCodeDiap_ = false;
        payCodeButn_->setSelected(false);
        scanQRCodeBtn_->setSelected(true);
        // Reads isPayCodeDiap_, so it has to follow the assignment above; on the scan tab it takes
        // the menu button away.
        updateMenuButton();
        putPage(scanQRCodecontroller_, paymentCodecontroller_);
    } else if (payControllerType_ == 1) {
        pccReportClick("310003");
        footView_->setBackgroundColor(gfx::Color::clearColor());
        isPayCodeDiap_ = true;
        payCodeButn_->setSelected(true);
        scanQRCodeBtn_->setSelected(false);
        updateMenuButton();
        putPage(paymentCodecontroller_, scanQRCodecontroller_);
    }
}

// Swaps the child views in middleView_. Both pages stay child controllers once added and just
// their views come and go, so a page keeps its state across tab switches.
void PayCodeContainerCommonViewController::putPage(
    const std::shared_ptr<ui::ViewController>& page, const std::shared_ptr<ui::ViewController>& other)
{
    // Appearance calls are made by hand for a swap on a visible container, bracketing the view
    // change so that each child gets its "will" before and its "did" after. During viewDidLoad the
    // container isn't visible yet and they are left out.
    const bool appeared = isVisible();
    // isViewLoaded is asked first because view() would load the other page's view just to learn
    // that it isn't shown.
    if (other->isViewLoaded() && other->view()->superview()) {
        if (appeared)
            other->beginAppearanceTransition(false, false);
        other->view()->removeFromSuperview();
        if (appeared)
            other->endAppearanceTransition();
    }
    // On a later switch the page already has its parent and must not be added a second time.
    if (!page->parentViewController())
        addChildViewController(page);
    const auto size = view()->bounds().size;
    page->view()->setFrame({ { 0, 0 }, { size.width, size.height - kFooterHeight } });
    if (appeared)
        page->beginAppearanceTransition(true, false);
    middleView_->addSubview(page->view());
    if (appeared)
        page->endAppearanceTransition();
    page->didMoveToParentViewController(sharedController());
}

// Makes the card that stands in for the code while it is off. On a width of 375 the card is 355
// wide, the bar code 335 and the QR code starts at x 100.5 and ends at y 260, inside the card's
// 350.
void PayCodeContainerCommonViewController::buildPlaceholder()
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const double cardWidth = width - 20;
    const double qrSide = 154;
    payCodeNoLoadView_ = ui::View::create({ { 10, 77 }, { cardWidth, 350 } });
    payCodeNoLoadView_->setBackgroundColor(gfx::Color::whiteColor());
    auto bar = ui::ImageView::create({ { 10, 20 }, { cardWidth - 20, 61 } });
    // The bar image is requested in pixels across: 335 points at scale 3 ask for a width of 1005.
    bar->setImage(BarCodeCreate::createBarCodeImageWithString(
        std::string(kPlaceholderText), { (cardWidth - 20) * ui::Screen::mainScreen().scale(), 61 }));
    payCodeNoLoadView_->addSubview(bar);
    auto qr = ui::ImageView::create({ { (cardWidth - qrSide) / 2, 20 + 61 + 25 }, { qrSide, qrSide } });
    qr->setImage(
        BarCodeCreate::createQRCodeImageWithString(std::string(kPlaceholderText), { qrSide, qrSide }));
    payCodeNoLoadView_->addSubview(qr);
    // Built hidden; showCodeOff reveals it and displayPaymentCode hides it again.
    payCodeNoLoadView_->setHidden(true);
    // Placed directly above the middle view, the card covers the code page but stays below the
    // footer, which was added later.
    view()->insertSubviewAbove(payCodeNoLoadView_, middleView_);
}

// Decides what the page shows, in the order sign-in, network, stored state. A successful login
// runs it again from the top, so the network is looked at afresh after the time spent on the login
// page.
void PayCodeContainerCommonViewController::checkOpenState()
{
    // The code belongs to a signed-in user: signed out, the code side asks for the login first (and
    // leaving it leaves); the other sides wait with the placeholder card, asking nothing.
    if (!UserCenter::defaultCenter().isLogined()) {
        showCodeOff();
        if (payControllerType_ != 1)
            return;
        std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
        loginWithFinishBlock(
            sharedController(),
            [weak](bool success) {
                auto self = weak.lock();
                if (!self)
                    return;
                if (success)
                    self->checkOpenState();
                else
                    self->leave();
            },
            [weak] {
                if (auto self = weak.lock())
                    self->leave();
            });
        return;
    }
    if (KVNetworkStatusManager::sharedInstance().isReachable()) {
        queryOpenState();
        return;
    }
    // Offline, the last stored answer decides. A known "on" shows the code without asking the
    // server; an unknown or closed state shows the placeholder and offers a retry.
    const std::string stored = storedOpenState();
    if (!stored.empty() && stored != kCloseValue) {
        displayPaymentCode();
        return;
    }
    showCodeOff();
    showNetworkAlert();
}

void PayCodeContainerCommonViewController::showCodeOff()
{
    // An unloaded code page has nothing to hide, and asking for its view would load it. The footer
    // icons aren't touched here: they are disabled from buildFooter until displayPaymentCode
    // enables them.
    if (paymentCodecontroller_->isViewLoaded())
        paymentCodecontroller_->view()->setHidden(true);
    payCodeNoLoadView_->setHidden(false);
    setTitle("开启付款码");
}

// Asks the server for the switch state. Its answer overrides the stored one and is saved; if the
// request fails, the state stored beforehand decides as it does offline.
void PayCodeContainerCommonViewController::queryOpenState()
{
    displayImageGifOverFlowView(sharedController());
    const std::string stored = storedOpenState();
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    PaymentCodeService::getPaymentCodeSwitchStateService(
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            const Value& state = reply["state"];
            // The state may come as text or as a number: "1" and 1 both end as 1. Any other value
            // is taken as off.
            const long on = state.isString() ? Value(state.string()).integerValue() : state.integerValue();
            if (on == 1) {
                self->storeOpenState(kOpenValue);
                self->displayPaymentCode();
                return;
            }
            self->showCodeOff();
            self->storeOpenState(kCloseValue);
            // With the switch off, the next step is to turn it on, which needs the pay password;
            // this finds out which kind of entry to show.
            self->querySimplePasswordStatus();
        },
        [weak, stored](long, const std::string&) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            if (!stored.empty() && stored != kCloseValue) {
                self->displayPaymentCode();
                return;
            }
            self->showCodeOff();
            self->showNetworkAlert();
        });
}

// Picks the password entry: status 1 brings the six-digit sheet, another status the text prompt.
// The choice is kept in isSimplePassword_, which switchPaymentCode reads later to know which entry
// to close or clear.
void PayCodeContainerCommonViewController::querySimplePasswordStatus()
{
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Value& code = reply["responseCode"];
            // The code has to be the text "0000"; a missing or numeric one counts as a failure and
            // leads to the retry alert.
            if (!code.isString() || code.string() != "0000") {
                self->showNetworkAlert();
                return;
            }
            const Value& status = reply["respMsg"]["status"];
            const long kind
                = status.isString() ? Value(status.string()).integerValue() : status.integerValue();
            if (kind == 1) {
                self->isSimplePassword_ = true;
                // The sheet is made once and reused, because viewDidAppear shows the same one
                // again after password recovery.
                if (!self->payCodePopView_) {
                    self->payCodePopView_ = KVPasscodeView::simplePasscodeView();
                    self->payCodePopView_->setPasscodeDelegate(
                        std::static_pointer_cast<KVPasscodeDelegate>(self));
                }
                self->payCodePopView_->show();
                return;
            }
            self->isSimplePassword_ = false;
            self->showComplexPrompt();
        },
        [weak](long, const std::string&) {
            if (auto self = weak.lock())
                self->showNetworkAlert();
        });
}

// Builds the prompt and its text field anew on each call, so coming back from password recovery
// starts with an empty field. Confirm passes the text to switchPaymentCode, cancel leaves the
// page, and the forget button starts the recovery.
void PayCodeContainerCommonViewController::showComplexPrompt()
{
    auto content = ui::View::create({ { 0, 0 }, { 300, 55 } });
    auto frame = ui::ImageView::create({ { 14, 0 }, { 272, 35 } });
    frame->setImage(gfx::Image::imageNamed("textField_frame"));
    frame->setUserInteractionEnabled(true);
    passwordTextField_ = ui::TextField::create({ { 14, 2.5 }, { 244, 30 } });
    passwordTextField_->setPlaceholder("请输入普路摩支付密码");
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setFont(gfx::Font::systemFontOfSize(15));
    frame->addSubview(passwordTextField_);
    content->addSubview(frame);
    auto forget = ui::Button::create({ { 226, 35 + 10 }, { 60, 12 } });
    forget->setTitle(std::string(kForgetTitle));
    forget->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    forget->setTitleColor(gfx::Color::fromHex(0x666666));
    content->addSubview(forget);
    alertview_ = BBAlertView::initWithStyle(
        1, std::nullopt, std::string(kComplexPrompt), content, {}, std::string("取消"), std::string("确定"));
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    alertview_->setConfirmBlock([weak] {
        auto self = weak.lock();
        if (!self || !self->passwordTextField_)
            return;
        std::string typed = self->passwordTextField_->text();
        // An empty field sends nothing; the hint is shown over the prompt itself.
        if (typed.empty()) {
            presentSheet(self->alertview_, "请输入支付密码!", 90);
            return;
        }
        self->switchPaymentCode("1", typed);
        std::fill(typed.begin(), typed.end(), '\0');
    });
    alertview_->setCancelBlock([weak] {
        if (auto self = weak.lock())
            self->leave();
    });
    forget->addAction(
        [weak](ui::Control&) {
            auto self = weak.lock();
            if (!self)
                return;
            // Tells viewDidAppear to bring the prompt back when the recovery flow is closed. The
            // prompt is dismissed first so that it doesn't lie over that flow.
            self->isComplexPayPassword_ = true;
            if (self->alertview_)
                self->alertview_->dismiss();
            self->findPayPassword(2);
        },
        ui::ControlEventTouchUpInside);
    alertview_->show();
}

void PayCodeContainerCommonViewController::findPwdBtnClicked(ui::Button&)
{
    // Set before the sheet goes, for viewDidAppear to show it again. The recovery starts from the
    // dismissal's completion, so the flow isn't presented while the sheet is still sliding away.
    isSimplePayPassword_ = true;
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    payCodePopView_->dismissAnimated(true, 0.2, [weak](bool) {
        if (auto self = weak.lock())
            self->findPayPassword(1);
    });
}

// Fetches the first page of the password recovery and presents it in a navigation flow of its own.
// The callers pass 1 from the six-digit sheet and 2 from the text prompt.
void PayCodeContainerCommonViewController::findPayPassword(long kind)
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    auto say = [](const std::shared_ptr<PayCodeContainerCommonViewController>& self,
                   const std::optional<std::string>& message) {
        // An absent message can arrive as the text "null" or "(null)"; these, like an empty or
        // missing one, are replaced by the general error text.
        const bool usable = message && !message->empty() && *message != "null" && *message != "(null)";
        presentSheet(self->sharedController(), usable ? *message : std::string("未知错误"));
    };
    FindPayPasswordService::beginGetFindMode(
        kind,
        [weak, say](bool ok, std::shared_ptr<ui::ViewController> first,
            std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            // Success without a first page is handled as a failure, since there would be nothing
            // to present.
            if (!ok || !first) {
                say(self, message);
                return;
            }
            // The record, when there is one, is stored in the flow before the flow goes on screen.
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            if (record)
                (void)record->storeInFlow(flow.get());
            self->presentViewController(flow, true);
        },
        [weak, say](long, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            say(self, message);
        });
}

void PayCodeContainerCommonViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    // Back from the recovery flow, the entry the user left comes back.
    if (isSimplePayPassword_) {
        // Each flag is cleared before its entry is shown, so a later appearance for another reason
        // doesn't open the entry again.
        isSimplePayPassword_ = false;
        if (payCodePopView_) {
            payCodePopView_->clearPasscodeTextFeild();
            payCodePopView_->show();
        }
    } else if (isComplexPayPassword_) {
        isComplexPayPassword_ = false;
        showComplexPrompt();
    }
}

void PayCodeContainerCommonViewController::simplePasscodeDidEndInput(const std::string& passcode)
{
    if (passcode.empty())
        return;
    // The six digits are passed on as the lower-case hex MD5 digest, 32 characters long, whereas
    // the text prompt passes its text as typed. switchPaymentCode converts nothing, so each caller
    // has to bring the form its entry uses.
    std::string wire = pccLowerHex(md5HexDigest(passcode));
    switchPaymentCode("1", wire);
    std::fill(wire.begin(), wire.end(), '\0');
}

void PayCodeContainerCommonViewController::closeBtnClicked(ui::Button&)
{
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    // The page is left when the sheet has finished closing, not while it still slides.
    payCodePopView_->dismissAnimated(true, 0.2, [weak](bool) {
        if (auto self = weak.lock())
            self->leave();
    });
}

void PayCodeContainerCommonViewController::dismissPayCodeSheet()
{
    // Also ends the repeated calls below: once the sheet is off the screen there is nothing left
    // to dismiss.
    if (!payCodePopView_ || !payCodePopView_->superview())
        return;
    // The sheet takes no dismissal while it still slides up, and a quick typist's six digits can be
    // answered within the slide: it is asked again once the slide is over, so the sheet and its
    // keyboard never stay over the code (and over the cashier that follows).
    if (payCodePopView_->isAnimatiing()) {
        std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
        // Asks again every 0.1 second; a slide with 0.25 second left takes about three rounds. The
        // weak pointer ends this if the page goes first.
        DispatchQueue::main().after(0.1, [weak] {
            if (auto self = weak.lock())
                self->dismissPayCodeSheet();
        });
        return;
    }
    payCodePopView_->dismissAnimated(true, 0.2, nullptr);
}

// Turns the code on ("1", with the pay password) or off ("0", with an empty one). The stored state
// changes after the server has agreed, so a failed request leaves it as it was.
void PayCodeContainerCommonViewController::switchPaymentCode(
    const std::string& state, const std::string& password)
{
    std::shared_ptr<ui::View> host;
    // The flag is tested along with the sheet, because a sheet made earlier still exists when a
    // later status answer has chosen the text prompt. With neither entry made, the page's own view
    // carries the loading picture.
    if (isSimplePassword_ && payCodePopView_)
        host = payCodePopView_;
    else if (alertview_)
        host = alertview_;
    else
        host = view();
    displayImageGifOverFlowView(host);
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    // The reply takes the loading picture off the same view that got it, provided that view still
    // exists.
    std::weak_ptr<ui::View> weakHost = host;
    PaymentCodeService::setPaymentCodeSwitchStateService(
        state, password,
        [weak, weakHost, state](const Value&) {
            auto self = weak.lock();
            if (!self)
                return;
            if (auto shown = weakHost.lock())
                removeImageGifOverFlowView(shown);
            if (state == "1") {
                self->payCodeNoLoadView_->setHidden(true);
                self->storeOpenState(kOpenValue);
                if (self->isSimplePassword_ && self->payCodePopView_)
                    self->dismissPayCodeSheet();
                else if (self->alertview_)
                    self->alertview_->dismiss();
                self->displayPaymentCode();
                return;
            }
            // Switched off, the page has nothing more to show and closes; the next visit asks the
            // server again when there is a network.
            self->storeOpenState(kCloseValue);
            self->leave();
        },
        [weak, weakHost](long, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            auto shown = weakHost.lock();
            if (shown)
                removeImageGifOverFlowView(shown);
            // After a refusal the entry stays open for another try: the six digits are cleared,
            // the text prompt keeps what was typed.
            if (self->isSimplePassword_ && self->payCodePopView_)
                self->payCodePopView_->clearPasscodeTextFeild();
            // With no entry open (the code was on at entry) the container itself shows the failure.
            presentSheet(shown ? shown : self->view(), message);
        });
}

// The one place that enables the footer icons. It also runs when the scan tab is in front: the
// code page is then made ready and started, but isPayCodeDiap_ stays false and no menu button
// appears.
void PayCodeContainerCommonViewController::displayPaymentCode()
{
    setTitle("付款");
    isPayCodeDiap_ = payControllerType_ == 1;
    payCodeNoLoadView_->setHidden(true);
    paymentCodecontroller_->view()->setHidden(false);
    payCodeButn_->setEnabled(true);
    scanQRCodeBtn_->setEnabled(true);
    updateMenuButton();
    // Comes last, after the code page's view has been loaded and unhidden above.
    paymentCodecontroller_->startShowingCode();
}

bool PayCodeContainerCommonViewController::hasMenuButton()
{
    return !navigationItem()->rightBarButtonItems().empty();
}

// Called on a tab switch, on a network change and when the code is shown. The button needs both
// the code in front and a network: if the network drops on the code tab it goes, and the
// notification of its return builds a new one.
void PayCodeContainerCommonViewController::updateMenuButton()
{
    if (!isPayCodeDiap_ || !KVNetworkStatusManager::sharedInstance().isReachable()) {
        navigationItem()->setRightBarButtonItem(nullptr);
        return;
    }
    // A button already in place is kept, so repeated calls don't rebuild it.
    if (hasMenuButton())
        return;
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    auto menu = ui::Button::create({ { 0, 0 }, { 49, 44 } });
    menu->setImage(gfx::Image::imageNamed("more_bank"));
    menu->setAccessibilityIdentifier("paycontainer.menu");
    menu->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->menuAction();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(menu));
}

void PayCodeContainerCommonViewController::menuAction()
{
    pccReportClick("310005");
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    std::vector<std::string> buttons { kHelpTitle };
    // Pausing is offered to an active user; without user data or for an inactive one the menu
    // holds just the help entry.
    if (user && user->isActive())
        buttons.push_back(kPauseTitle);
    auto sheet
        = ui::ActionSheet::create("", std::static_pointer_cast<ui::ActionSheetDelegate>(sharedContainer()),
            std::string("取消"), std::nullopt, buttons);
    sheet->showInView(view());
}

void PayCodeContainerCommonViewController::clickedButtonAtIndex(ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex()) {
        pccReportClick("310104");
        return;
    }
    // Entries are recognised by title rather than by position, since the pause entry isn't there
    // for every user.
    if (sheet.buttonTitleAtIndex(buttonIndex) == kHelpTitle) {
        pccReportClick("310101");
        if (navigationController())
            navigationController()->pushViewController(KVWebViewController::initWithUrl(helpURL()), true);
        return;
    }
    if (sheet.buttonTitleAtIndex(buttonIndex) == kPauseTitle) {
        pccReportClick("310103");
        confirmPause();
    }
}

std::string PayCodeContainerCommonViewController::helpURL()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    // Trailing slashes are dropped because the path brings its own: a base ending in "//" still
    // gives a single slash at the join. An empty base yields the path alone.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/html/help/index.html?helpType=11#0";
}

void PayCodeContainerCommonViewController::confirmPause()
{
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kPauseConfirm), nullptr, {}, std::string("取消"), std::string("确定"));
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    alert->setConfirmBlock([weak] {
        pccReportClick("310201");
        // Switching off needs no password, hence the empty text. Cancelling just reports the
        // click.
        if (auto self = weak.lock())
            self->switchPaymentCode("0", "");
    });
    alert->setCancelBlock([] { pccReportClick("310202"); });
    alert->show();
}

// Serves failures of both the state query and the password-status query. Retry goes straight to
// queryOpenState, without the sign-in and network checks, so after a failed password-status query
// the switch state is asked for again first. Cancel leaves the page.
void PayCodeContainerCommonViewController::showNetworkAlert()
{
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kNetworkAlert), nullptr, {}, std::string("取消"), std::string("重试"));
    std::weak_ptr<PayCodeContainerCommonViewController> weak = sharedContainer();
    alert->setConfirmBlock([weak] {
        if (auto self = weak.lock())
            self->queryOpenState();
    });
    alert->setCancelBlock([weak] {
        if (auto self = weak.lock())
            self->leave();
    });
    alert->show();
}

// When another page merely covers this one, neither test below holds and the sheet is left alone.
void PayCodeContainerCommonViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // The six-digit sheet lies on the tab bar's view, not on this page: when the page goes for good it
    // takes the sheet and its keyboard along, or they would cover whatever tab the user returns to.
    if ((isMovingFromParentViewController() || isBeingDismissed()) && payCodePopView_
        && payCodePopView_->superview())
        payCodePopView_->dismissAnimated(false, 0, nullptr);
}

void PayCodeContainerCommonViewController::leave()
{
    // Outside a navigation controller there is nothing to pop and the page stays.
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

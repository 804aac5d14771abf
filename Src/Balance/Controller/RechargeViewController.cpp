/*
 * Takes a recharge amount from typing to payment. Each edit of the field is filtered, and the
 * button is enabled once there is text. Pressing it validates the amount, turns it into integer
 * fen, builds the signed order text and submits that to the payment component with the page as
 * delegate. The amount and order text are kept in members between these steps, so nextAction has
 * to set them before presentCashierDesk reads them. When payment finishes, the same stored amount
 * is added to the held balance and shown on the success page.
 */
#include "Src/Balance/Controller/RechargeViewController.h"

#include "KVCommonLibs/KVBase/View/KVRegisteScrollView.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Model/KVBalanceSettings.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdio>
#include <mutex>

using namespace platform;

std::shared_ptr<KVRechargeview> KVRechargeview::initWithFrame(const gfx::Rect& frame)
{
    auto view = std::make_shared<KVRechargeview>();
    view->setFrame(frame);
    view->setBackgroundColor(gfx::Color::colorWithRed(0.96, 0.96, 0.96));
    // Widths come from the screen, not from the frame passed in. On a 320-point screen the field
    // runs from 10 to 300, inside the 310-point form that viewDidLoad asks for.
    const double width = ui::Screen::mainScreen().bounds().size.width;
    view->tipLabel = ui::Label::create({ { 13, 20 }, { 200, 15 } });
    view->tipLabel->setText("请输入充值金额");
    view->tipLabel->setFont(gfx::Font::systemFontOfSize(16));
    view->addSubview(view->tipLabel);
    // The top is the tip's top 20, its height 15 and a gap of 10, so 45. Moving the tip means
    // changing this sum and the button's.
    view->rechargeMoneyTextField = ui::TextField::create({ { 10, 20 + 15 + 10 }, { width - 30, 40 } });
    view->rechargeMoneyTextField->setBackground(gfx::Image::imageNamed("KVInputbox.png"));
    view->rechargeMoneyTextField->setFont(gfx::Font::systemFontOfSize(14));
    view->rechargeMoneyTextField->setKeyboardType(ui::KeyboardType::DecimalPad);
    view->rechargeMoneyTextField->setReturnKeyType(ui::ReturnKeyType::Done);
    view->rechargeMoneyTextField->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    // An empty 10-point view that keeps the text off the left edge; it takes effect while typing
    // too because its mode is Always.
    view->rechargeMoneyTextField->setLeftView(ui::View::create({ { 0, 0 }, { 10, 40 } }));
    view->rechargeMoneyTextField->setLeftViewMode(ui::TextFieldViewMode::Always);
    view->rechargeMoneyTextField->setAccessibilityIdentifier("recharge.amount");
    view->addSubview(view->rechargeMoneyTextField);
    // Continues the same sum: 45 plus the field's 40 and a gap of 48.5 puts the button at 133.5.
    view->rechargeBtn = ui::Button::create({ { 10, 20 + 15 + 10 + 40 + 48.5 }, { width - 30, 40 } });
    view->rechargeBtn->setTitle(std::string("下一步"));
    view->rechargeBtn->setTitleColor(gfx::Color::whiteColor());
    view->rechargeBtn->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    view->rechargeBtn->setBackgroundImage(gfx::Image::imageNamed("makesure_button_disable.png"));
    view->rechargeBtn->setBackgroundImage(
        gfx::Image::imageNamed("KVnext_button_pressed"), ui::ControlStateHighlighted);
    view->rechargeBtn->setBackgroundColor(gfx::Color::fromHex(0xCCCCCC));
    // Starts disabled to match the empty field; shouldChangeCharactersInRange enables it with the
    // first accepted character.
    view->rechargeBtn->setEnabled(false);
    view->rechargeBtn->setAccessibilityIdentifier("recharge.next");
    view->addSubview(view->rechargeBtn);
    return view;
}

std::shared_ptr<RechargeViewController> RechargeViewController::create()
{
    registerClass();
    // The constructor is protected, so std::make_shared cannot reach it and new is used here.
    return std::shared_ptr<RechargeViewController>(new RechargeViewController());
}

void RechargeViewController::registerClass()
{
    static std::once_flag once;
    // Every create call passes through here, and the flag keeps the registration to one. The
    // factory calls create and so returns to this flag; it must not be run from inside this
    // callable, since re-entering the same call_once deadlocks.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RechargeViewController>(
            kClassName, "", [] { return RechargeViewController::create(); });
    });
}

RechargeViewController::RechargeViewController()
{
    setTitle("充值");
    // The form's scroll view runs under the bars and the system insets it below them.
    setExtendedLayoutIncludesOpaqueBars(true);
    setAutomaticallyAdjustsScrollViewInsets(true);
}

void RechargeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto self = std::static_pointer_cast<RechargeViewController>(sharedController());
    // The page owns the form, the form owns the button, and the button owns its action. Capturing
    // the page strongly would close that loop and the page would never be freed, so the actions
    // lock a weak pointer and do nothing once the page is gone.
    std::weak_ptr<RechargeViewController> weak = self;
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The form's scroll view with its side margins, at rest at the top of its inset.
    rootScrollView_ = KVRegisteScrollView::create();
    rootView_
        = KVRechargeview::initWithFrame({ { 0, 0 }, { screen.width - 10, screen.height - 20 - 44 - 30 } });
    rootView_->rechargeMoneyTextField->setDelegate(self);
    displayDoneItem(*rootView_->rechargeMoneyTextField, "完成", self, [weak](ui::BarButtonItem&) {
        if (auto page = weak.lock())
            page->numberPadDoneClick();
    });
    rootView_->rechargeBtn->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextAction();
        },
        ui::ControlEventTouchUpInside);
    rootScrollView_->addSubview(rootView_);
    view()->addSubview(rootScrollView_);
}

void RechargeViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户余额-充值-充值（输入金额）");
    CommonViewController::viewDidAppear(animated);
}

// Image, colour and enabled state change together so the look cannot disagree with what a tap
// does. The highlighted image set in initWithFrame stays as it is.
void RechargeViewController::setButtonEnabled(bool enabled)
{
    rootView_->rechargeBtn->setBackgroundImage(
        gfx::Image::imageNamed(enabled ? "KVnext_button" : "makesure_button_disable.png"));
    rootView_->rechargeBtn->setBackgroundColor(
        enabled ? gfx::Color::fromHex(0x228FFF) : gfx::Color::fromHex(0xCCCCCC));
    rootView_->rechargeBtn->setEnabled(enabled);
}

// Judges one edit from the text before it, the replaced range and the new text. A deletion has an
// empty replacement and passes every rule, so the user can always shorten the amount.
bool RechargeViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement)
{
    const std::string after = Text::replacingCharacters(current, range, replacement);
    // Refuses a point as the only character, whether typed into an empty field or put in place of
    // the whole text.
    if (Text::length(after) == 1 && replacement == ".")
        return false;
    const std::size_t point = current.find('.');
    if (point == std::string::npos) {
        // Without a point the text stops at 8 characters, but a point may still follow: "12345678"
        // refuses "9" and accepts ".".
        if (!replacement.empty() && Text::length(current) == 8 && replacement != ".")
            return false;
    } else {
        // A difference of 3 means two decimals are present: in "12.34" the length is 5 and the
        // point is at 2. Insertions are then refused anywhere, even before the point.
        if (Text::length(current) - static_cast<long>(point) == 3 && !replacement.empty())
            return false;
        if (!replacement.empty() && replacement[0] == '.')
            return false;
        // Eleven is the longest amount: 8 digits, the point and 2 decimals.
        if (Text::length(current) == 11 && !replacement.empty())
            return false;
    }
    return true;
}

bool RechargeViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (&field != rootView_->rechargeMoneyTextField.get())
        return true;
    const std::string current = field.text();
    if (!amountEditAllowed(current, range, replacement))
        return false;
    // The text here is still the one before the edit, so typing "5" into an empty field enables
    // the button and deleting that "5" disables it. This has to follow the refusal above, or a
    // refused "." would enable the button on an empty field.
    if (current.empty() && !replacement.empty())
        setButtonEnabled(true);
    else if (Text::length(current) == 1 && replacement.empty())
        setButtonEnabled(false);
    return true;
}

bool RechargeViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void RechargeViewController::numberPadDoneClick()
{
    rootView_->rechargeMoneyTextField->resignFirstResponder();
}

// The floating-point value serves only to detect zero after rounding to two places, so "0.001"
// fails like "0". The other tests work on the text: "5." fails for its trailing point, "12.34"
// passes with two decimals and "12.345" fails with three.
bool RechargeViewController::isValidAmount(const std::string& text)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(Text::floatValue(text)));
    if (std::string(buffer) == "0.00")
        return false;
    if (!text.empty() && text.back() == '.')
        return false;
    const std::size_t point = text.find('.');
    return point == std::string::npos || text.size() - point - 1 < 3;
}

bool RechargeViewController::validateRechargeAmount() const
{
    return isValidAmount(rootView_->rechargeMoneyTextField->text());
}

// Splits at the point and never multiplies a fraction, so no rounding creeps in. The text may have
// at most two decimals, because the second part is added as it stands; nextAction validates first
// for that reason.
long RechargeViewController::fenOfAmount(const std::string& text)
{
    const auto parts = Text::components(Text::trimmed(text), ".");
    if (parts.empty())
        return 0;
    long fen = Text::integerValue(parts[0]) * 100;
    if (parts.size() > 1) {
        const long decimals = Text::integerValue(parts[1]);
        // A single decimal counts tenths: "12.5" gives 1200 + 50 = 1250, while "12.05" has two
        // digits and gives 1200 + 5 = 1205.
        fen += Text::length(parts[1]) == 1 ? decimals * 10 : decimals;
    }
    return fen;
}

// The signature covers the three fields in exactly this order and spelling, with the key directly
// behind them. A change to a field must therefore be made before signing; sign and sign_type are
// appended afterwards and are not covered. With no user record the account number is empty.
std::string RechargeViewController::generateQavRechargeOrderInfo(long fen)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string accountNo = user ? user->qavAccoutNO() : std::string();
    const std::string fields
        = "account_no=" + accountNo + "&title=" + kTitle + "&total_fee=" + std::to_string(fen);
    // The key joins the signed text only inside this call; neither the key nor that text is kept.
    std::string signedText = fields + KVBalanceSettings::rechargeSignKey();
    const std::string sign = md5HexDigest(signedText);
    std::fill(signedText.begin(), signedText.end(), '\0');
    return fields + "&sign=" + sign + "&sign_type=md5";
}

void RechargeViewController::nextAction()
{
    rootView_->rechargeMoneyTextField->resignFirstResponder();
    if (!validateRechargeAmount()) {
        presentSheet(sharedController(), kInvalidAmount);
        return;
    }
    // Conversion comes after validation, and both members are set before the cashier opens, since
    // didFinishSDKPayment later reads the amount.
    rechargeAmount_ = fenOfAmount(rootView_->rechargeMoneyTextField->text());
    orderInfo_ = generateQavRechargeOrderInfo(rechargeAmount_);
    presentCashierDesk();
}

void RechargeViewController::presentCashierDesk()
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    // Only an explicit "close" stops the payment and shows the configured text. Missing switches
    // or a missing payment entry count as open.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(1);
    request.setOrderString(orderInfo_);
    // The page passes itself as delegate, so the outcome returns through the three SDK callbacks
    // below.
    VAZUdoVAD::submitOrderRequest(
        request, std::static_pointer_cast<RechargeViewController>(sharedController()));
}

void RechargeViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A missing result still counts as a finished payment; only the order id is left empty.
    const std::string payOrderId = result ? result->payOrderID() : std::string();
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(payOrderId), Value("091034") }));
    if (const auto& user = UserCenter::defaultCenter().userInfoDTO()) {
        // Integer fen, so 100.00 + 20 is exactly 120.00.
        const long held = fenOfAmount(user->plumoraBalance()) + rechargeAmount_;
        char buffer[64];
        // The remainder is padded to two digits: 12005 fen becomes "120.05", where an unpadded 5
        // would read as "120.5".
        std::snprintf(buffer, sizeof buffer, "%ld.%02ld", held / 100, held % 100);
        user->setPlumoraBalance(buffer);
    }
    auto success = KVRechargeSuccessViewController::create();
    success->setRechargeAmount(rechargeAmount_);
    success->setPayorderID(payOrderId);
    // Without a navigation controller the success page is dropped, but the balance has already
    // been raised.
    if (navigationController())
        navigationController()->pushViewController(success, true);
}

void RechargeViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    presentSheet(sharedController(), message.value_or(""));
}

// Cancelling leaves the form and the stored order alone; the next press of the button rebuilds
// amount and order text.
void RechargeViewController::didCanceSDKPayment() { }

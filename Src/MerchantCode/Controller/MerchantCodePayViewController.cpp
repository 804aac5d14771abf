/*
 * Takes a typed amount through order creation, the cashier and the page that follows payment. Each
 * edit is filtered before it reaches the field, and the confirm button follows the resulting text.
 * Confirming stores the amount in fen in the scanned record, has the order created and passes its
 * number to the payment SDK, which reports back through the delegate methods. A finished payment
 * leads to a query for a result link, whose answer picks one of two handlers shared by all
 * instances. The order number kept from the creation reply ties these steps together.
 */
#include "Src/MerchantCode/Controller/MerchantCodePayViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MerchantCode/Model/MerchantCodePayService.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdlib>

using namespace platform;

namespace {

// What to do once an order is paid; either handler may be empty, so each is tested before it is
// called.
struct AfterPayment {
    MerchantCodePayViewController::ResultPage resultPage;
    MerchantCodePayViewController::HomeReturn homeReturn;
};

// A function-local static is built on first use, so the handlers can be set at start before any
// page exists, and every page sees the same pair.
AfterPayment& afterPayment()
{
    static AfterPayment handlers;
    return handlers;
}

// Drops only the space character; other white space stays and is left to the caller's character
// check.
std::string mcvWithoutBlanks(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != ' ')
            out.push_back(c);
    return out;
}

} // namespace

void MerchantCodePayViewController::registerClass()
{
    KVPageClassRegistry::registerType<MerchantCodePayViewController>(
        kClassName, "", [] { return MerchantCodePayViewController::create(); });
}

void MerchantCodePayViewController::setAfterPayment(ResultPage resultPage, HomeReturn homeReturn)
{
    afterPayment() = { std::move(resultPage), std::move(homeReturn) };
}

std::shared_ptr<MerchantCodePayViewController> MerchantCodePayViewController::create()
{
    return std::shared_ptr<MerchantCodePayViewController>(new MerchantCodePayViewController());
}

MerchantCodePayViewController::MerchantCodePayViewController()
{
    setTitle(kTitle);
}

// The delegate setters and weak captures need this class's own type, while sharedController() is
// typed as the base; the object is this class, so the static cast holds.
std::shared_ptr<MerchantCodePayViewController> MerchantCodePayViewController::sharedCheckout()
{
    return std::static_pointer_cast<MerchantCodePayViewController>(sharedController());
}

// Builds the text the edit would give and judges that, not the typed piece alone, so pasting,
// deleting and inserting in the middle obey the same limits. Adding "5" to "12." gives "12.5" and
// passes; adding "7" to "123456" gives seven digits and is refused.
bool MerchantCodePayViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement, std::string* accepted)
{
    const std::string inserted = mcvWithoutBlanks(replacement);
    // A deletion has an empty replacement, which passes this test.
    if (inserted.find_first_not_of("0123456789.\n") != std::string::npos)
        return false;
    // The range counts positions in the current text as it stands, so blanks are stripped from the
    // result only after the replacement.
    const std::string next = mcvWithoutBlanks(Text::replacingCharacters(current, range, inserted));
    // An amount below one yuan has to start with a zero: "0.5", not ".5".
    if (!next.empty() && next[0] == '.')
        return false;
    const auto point = next.find('.');
    if (point == std::string::npos) {
        // A single "0" is accepted because "0.5" begins with it, but "05" is not.
        if (next.size() > 6 || (next.size() >= 2 && next[0] == '0'))
            return false;
    } else {
        // One point at most, however it came in.
        if (next.find('.', point + 1) != std::string::npos)
            return false;
        // Nine characters are six integer digits, the point and two decimals.
        if (inserted != "." && (next.size() > 9 || point > 6))
            return false;
        // This also stops a point put too far left: "1234" with a point after the 1 would have
        // three decimals.
        if (next.size() - point - 1 > 2)
            return false;
    }
    // Written only when the edit is accepted; after a refusal the caller's string is unchanged.
    if (accepted)
        *accepted = next;
    return true;
}

// Pads the decimals to two and then removes the point, so the amount never passes through floating
// point and cannot be rounded. "12.5" has one decimal, becomes "12.50" and then "1250". It relies
// on at most two decimals, which the edit filter keeps, and leading zeros stay in the result.
std::string MerchantCodePayViewController::convertYuanToFen(const std::string& yuan)
{
    std::string text = yuan;
    const auto point = text.find('.');
    if (point == std::string::npos)
        text += "00";
    else if (text.size() - point - 1 == 1)
        text += "0";
    else if (text.size() - point - 1 == 0)
        text += "00";
    std::string fen;
    for (char c : text)
        if (c != '.')
            fen.push_back(c);
    return fen;
}

// The whole text has to parse as a number: strtod must stop at the terminating zero, so "12a"
// fails while "12." counts as 12. "0" and "0.00" parse but are not above zero.
bool MerchantCodePayViewController::isPayableAmount(const std::string& text)
{
    const std::string plain = ValueStringUnit::amountRemoveDouhao(text);
    if (plain.empty())
        return false;
    char* end = nullptr;
    const double value = std::strtod(plain.c_str(), &end);
    return end && *end == '\0' && value > 0;
}

void MerchantCodePayViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    view()->setBackgroundColor(gfx::Color::colorWithWhite(237 / 255.0));
    const double width = view()->bounds().size.width;
    // The vertical positions stack up from 64: the header ends at 234, the field spans 249 to 299
    // and the button 334 to 374.
    auto header = ui::ImageView::create({ { 0, 64 }, { width, 170 } });
    header->setImage(gfx::Image::imageNamed("merchant_title"));
    header->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    shopLabel_ = ui::Label::create({ { 50, 135 }, { width - 100, 20 } });
    const auto shop = qrCodeDTO_.merchantShopName;
    // A missing name can also come as the text "null" or "(null)"; these get the placeholder as
    // well.
    shopLabel_->setText(
        shop && !shop->empty() && *shop != "null" && *shop != "(null)" ? *shop : kPlaceholderShop);
    shopLabel_->setFont(gfx::Font::boldSystemFontOfSize(17));
    shopLabel_->setTextColor(gfx::Color::whiteColor());
    shopLabel_->setTextAlignment(gfx::TextAlignment::Center);
    header->addSubview(shopLabel_);
    view()->addSubview(header);

    textField_ = ui::TextField::create({ { 0, 64 + 170 + 15 }, { width, 50 } });
    textField_->setBackgroundColor(gfx::Color::whiteColor());
    textField_->setPlaceholder("请输入与商户确认后的金额");
    textField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    textField_->setKeyboardType(ui::KeyboardType::DecimalPad);
    textField_->layer().setBorderColor(gfx::Color::colorWithWhite(213 / 255.0));
    textField_->layer().setBorderWidth(1);
    auto caption = ui::Label::create({ { 0, 0 }, { 100, 50 } });
    caption->setText("消费金额(元):");
    caption->setFont(gfx::Font::boldSystemFontOfSize(15));
    caption->setTextAlignment(gfx::TextAlignment::Center);
    textField_->setLeftView(caption);
    textField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    textField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(sharedCheckout()));
    textField_->setAccessibilityIdentifier("merchant.amount");
    // The page owns the field and the button, and they own these actions. A strong capture would
    // close a cycle and the page would never be freed.
    std::weak_ptr<MerchantCodePayViewController> weak = sharedCheckout();
    textField_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->validDownButtonEnable();
        },
        ui::ControlEventEditingChanged);
    view()->addSubview(textField_);

    downButton_ = ui::Button::create({ { 25, 64 + 170 + 65 + 35 }, { width - 50, 40 } });
    downButton_->setTitle(std::string("确认付款"));
    downButton_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(17));
    downButton_->setTitleColor(gfx::Color::whiteColor());
    downButton_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    downButton_->setBackgroundImage(
        gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    downButton_->setBackgroundImage(
        gfx::Image::imageNamed("bank_button_disable.png"), ui::ControlStateDisabled);
    // The field starts empty, so there is nothing to pay yet; validDownButtonEnable() turns the
    // button on.
    downButton_->setEnabled(false);
    downButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->doneButtonPressed();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(downButton_);
}

// An accepted edit without blanks is left to the field. One with blanks is refused, and the
// cleaned text is put in from here instead.
bool MerchantCodePayViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    std::string accepted;
    if (!amountEditAllowed(field.text(), range, replacement, &accepted))
        return false;
    if (replacement.find(' ') == std::string::npos) {
        // The field still holds the old text while it asks, so the button check is posted to run
        // after the edit has been applied.
        RunLoop::main().post([weak = std::weak_ptr<MerchantCodePayViewController>(sharedCheckout())] {
            if (auto self = weak.lock())
                self->validDownButtonEnable();
        });
        return true;
    }
    // Blanks never enter the amount.
    field.setText(accepted);
    // The new text is already in place here, so the check can run at once.
    validDownButtonEnable();
    return false;
}

bool MerchantCodePayViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Reads the field and sets the button, both made in viewDidLoad(), so it must not run before the
// view is loaded.
void MerchantCodePayViewController::validDownButtonEnable()
{
    downButton_->setEnabled(isPayableAmount(textField_->text()));
}

void MerchantCodePayViewController::showAlert(
    const std::optional<std::string>& title, const std::string& message)
{
    BBAlertView::initWithStyle(2, title, message, nullptr, {}, std::nullopt, std::string("确定"))->show();
}

// Checks the amount again, so a direct call with a bad text ends in an alert and not in an order.
void MerchantCodePayViewController::doneButtonPressed()
{
    const std::string text = textField_->text();
    if (!isPayableAmount(text)) {
        showAlert(std::nullopt, kWrongAmount);
        return;
    }
    textField_->resignFirstResponder();
    // Must come before the request, because the service reads the amount from this record: "12.5"
    // is stored as "1250". An unset amount would make the service return without calling back, and
    // the overlay shown next would stay.
    qrCodeDTO_.goodsAmount = convertYuanToFen(ValueStringUnit::amountRemoveDouhao(text));
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<MerchantCodePayViewController> weak = sharedCheckout();
    MerchantCodePayService::merchantCodeCreateOrderRequestWithSuccess(
        qrCodeDTO_,
        [weak](const Value& reply) {
            // If the page has gone by the time the reply comes, the reply is dropped and no
            // cashier opens.
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            const Value& data = reply["responseData"];
            // Kept in the page because the result query and the handlers after payment need it
            // long after this reply.
            self->pasOrderNo_ = platform::stringOnly(data, "pasOrderNo");
            self->omOrderNo_ = platform::stringOnly(data, "omOrderNo");
            self->presentCashierDesk(self->pasOrderNo_);
        },
        [weak](const std::optional<std::string>& code, const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            self->showAlert(code, message);
        });
}

// Runs when the order already exists. Only the status "close" stops the payment and shows the
// module's own text; when the switch data is absent, the cashier opens.
void MerchantCodePayViewController::presentCashierDesk(const std::string& payOrderNo)
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KvpaySDK::payMerchantOrderWith(payOrderNo, std::string(kMerchantAppId),
        std::static_pointer_cast<VAZUdoVADDelegate>(sharedCheckout()));
}

// Tolerates a null result by using an empty payment id. The link query goes by the order number
// from the creation reply, not by the id the SDK returns.
void MerchantCodePayViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(result ? result->payOrderID() : std::string()), Value("010001") }));
    removeImageGifOverFlowView(sharedController());
    outOrderId_ = result ? result->payOrderID() : std::string();
    // Made on the first finished payment and reused afterwards, so the delegate is set just once.
    if (!qrCodeService_) {
        qrCodeService_ = QRCodeService::create();
        qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedCheckout()));
    }
    qrCodeService_->queryPaySucessLotteryUrl(pasOrderNo_);
}

void MerchantCodePayViewController::queryPaySuccessUrlResponse(
    bool success, const std::string&, const std::string& returnUrl)
{
    const auto& handlers = afterPayment();
    if (success && !returnUrl.empty() && navigationController()) {
        // Held in a local variable because popping to the root takes this page off the stack, and
        // the push still needs the controller.
        auto navigation = navigationController();
        navigation->popToRootViewControllerAnimated(false);
        // Without a handler, or when it returns null, the user is left on the root page.
        if (auto result = handlers.resultPage ? handlers.resultPage(returnUrl, pasOrderNo_) : nullptr)
            navigation->pushViewController(result, true);
        return;
    }
    // Reached when the query failed, the link is empty or the page is in no navigation controller.
    if (handlers.homeReturn)
        handlers.homeReturn(2, Value(pasOrderNo_));
}

void MerchantCodePayViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    // An absent message is shown as an empty text.
    presentSheet(sharedController(), message.value_or(""));
}

// Cancelling leaves the page and the typed amount as they are; confirming again requests another
// order.
void MerchantCodePayViewController::didCanceSDKPayment() { }

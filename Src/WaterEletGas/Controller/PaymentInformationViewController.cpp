/*
 * Shows a queried bill as table rows, takes an amount where the bill's mode is "5", and carries
 * the payment through to the payment SDK. When editing ends, the amount is stored in fen in
 * payDataSource_ and rewritten in yuan in the field. The pay button checks that rewritten text,
 * asks the service for an order, keeps the answer in orderInfo_ and opens the cashier desk, whose
 * outcome returns through the SDK callbacks. payDataSource_ must be set before rows are drawn or
 * payment starts, because those paths dereference it unchecked.
 */
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/WaterEletGas/Controller/LifePayPages.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>

using platform::Value;
using platform::gfx::Color;

std::shared_ptr<PaymentInformationViewController> PaymentInformationViewController::create()
{
    // The page has to be owned by a shared_ptr: its callbacks take weak references from
    // sharedController() and do nothing once the last owner is gone.
    return std::shared_ptr<PaymentInformationViewController>(new PaymentInformationViewController());
}

// Hides the first character: "ABC" becomes "*BC" and "A" becomes "*". A name that already contains
// an asterisk is returned unchanged, so a masked name does not lose another character.
std::string PaymentInformationViewController::maskedName(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('*') != std::string::npos)
        return name;
    return "*" + platform::Text::substringFrom(name, 1);
}

// Moves the decimal point within the text instead of calculating, so there is no rounding and no
// limit on size: "5" gives "0.05", "45" gives "0.45" and "12345" gives "123.45".
std::string PaymentInformationViewController::convertedIntoYuan(const std::string& fen)
{
    std::string digits = fen;
    std::string sign;
    // The sign is set aside so that the lengths below count digits only: "-5" becomes "-0.05".
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    if (digits.size() == 1)
        return sign + "0.0" + digits;
    if (digits.size() == 2)
        return sign + "0." + digits;
    // Must come before the last return, where size() - 2 would wrap around for an empty string and
    // substr would throw.
    if (digits.empty())
        return sign;
    return sign + digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
}

// The reverse of convertedIntoYuan, again on text: "12" gives "1200", "12.5" gives "1250" and
// "12.34" gives "1234". It relies on at most two decimals, which acceptsAmountChange enforces
// while typing.
std::string PaymentInformationViewController::yuanChangeFen(const std::string& t)
{
    if (t.empty())
        return {};
    const auto point = t.find('.');
    if (point == std::string::npos)
        return t + "00";
    const std::string integer = t.substr(0, point);
    const std::string fraction = t.substr(point + 1);
    if (fraction.empty())
        return integer + "00";
    // A lone zero before the point is dropped, so "0.5" gives "50" and "0.05" gives "5" rather
    // than "005". A whole "0" has already left above as "000", so results can still carry leading
    // zeros.
    if (integer == "0") {
        if (fraction.size() == 1)
            return fraction + "0";
        if (fraction.size() == 2)
            return fraction[0] == '0' ? fraction.substr(1) : fraction;
        return {};
    }
    if (integer.empty())
        return {};
    return fraction.size() == 1 ? integer + fraction + "0" : integer + fraction;
}

// Brings an amount to two decimals plus the unit: "12" and "12." give "12.00元", "12.5" gives
// "12.50元". Zero becomes "0.00元", the exact text payNowButtonClick compares with.
std::string PaymentInformationViewController::normalisedAmount(const std::string& text)
{
    const auto point = text.find('.');
    if (point == std::string::npos)
        return text + ".00元";
    const std::size_t decimals = text.size() - point - 1;
    if (decimals >= 2)
        return text + "元";
    return text + (decimals == 1 ? "0元" : "00元");
}

bool PaymentInformationViewController::acceptsAmountChange(
    const std::string& text, platform::Range range, const std::string& replacement)
{
    if (replacement == " ")
        return false;
    if (replacement == "." && text.empty())
        return false;
    const long length = platform::Text::length(text);
    // The range counts characters and must lie within the current text; anything else is refused
    // before the replacement is built from it.
    if (range.location < 0 || range.end() > length)
        return false;
    const std::string next = platform::Text::replacingCharacters(text, range, replacement);
    if (text.find('.') != std::string::npos) {
        if (replacement == ".")
            return false;
    }
    // Pasted or typed, a result with a second point or more than two decimals is refused.
    const auto point = next.find('.');
    // The text after the point is what counts: "12.34" leaves 2 and passes, "12.345" leaves 3 and
    // is refused.
    if (point != std::string::npos) {
        if (next.find('.', point + 1) != std::string::npos || next.size() - point - 1 > 2)
            return false;
    }
    // After a single "0" only a point may follow, so "05" cannot be typed. Replacing or deleting
    // the zero starts at location 0 and is still allowed.
    if (text == "0" && range.location != 0 && replacement != ".")
        return false;
    // An empty replacement, which is a deletion, passes this loop. The newline is in the list so
    // that the Return key is not taken for a wrong character.
    for (char c : replacement)
        if (std::string("0123456789.\n").find(c) == std::string::npos)
            return false;
    return true;
}

// Tells whether a is at least b, both read as unsigned digits, without converting them to a number
// that could overflow. With leading zeros gone the longer text is the larger, so "1000" beats
// "999"; at equal length the text order is the numeric order.
bool PaymentInformationViewController::fenNotBelow(const std::string& a, const std::string& b)
{
    auto trimmed = [](std::string s) {
        // For a text of zeros only, the search returns npos; the limit to size() then erases the
        // whole text. "000" and an empty string therefore compare as equal.
        s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
        return s;
    };
    const std::string x = trimmed(a);
    const std::string y = trimmed(b);
    if (x.size() != y.size())
        return x.size() > y.size();
    return x >= y;
}

PaymentInformationViewController::~PaymentInformationViewController()
{
    // The notification centre lives longer than the page, so the registration has to be given back
    // here.
    platform::NotificationCenter::defaultCenter().removeObserver(textChangeToken_);
}

void PaymentInformationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(kTitle);
    auto table = tableView();
    auto visible = visibleBoundsShowNav(true, false);
    // The table's resting place. The slides for the keyboard start from and return to this same
    // constant.
    visible.origin.y = kRestTop;
    table->setFrame(visible);
    table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    auto footer = platform::ui::View::create({ 0, 0, visible.size.width, 137 });
    footer->setBackgroundColor(Color::clearColor());
    // The 40 points above the button and its height of 44 are repeated in editingTop; change them
    // in both places or the keyboard may cover the button.
    payNowButton_ = platform::ui::Button::create({ 15, 40, visible.size.width - 30, 44 });
    payNowButton_->setTitle(std::string("立即缴费"));
    payNowButton_->setTitleColor(Color::whiteColor());
    payNowButton_->setTitleColor(Color::whiteColor(), platform::ui::ControlStateDisabled);
    // Grey while it waits for an amount, so it does not look like a button that does nothing.
    payNowButton_->setBackgroundImage(imageWithColor(Color::fromHex(0xff5a00), { 4, 4 }));
    payNowButton_->setBackgroundImage(
        imageWithColor(Color::fromHex(0xcccccc), { 4, 4 }), platform::ui::ControlStateDisabled);
    payNowButton_->layer().setCornerRadius(5);
    payNowButton_->setClipsToBounds(true);
    // The button belongs to the page, so a strong pointer in its action would form a cycle and
    // keep the page alive.
    std::weak_ptr<PaymentInformationViewController> weak
        = std::static_pointer_cast<PaymentInformationViewController>(sharedController());
    payNowButton_->addAction(
        [weak](platform::ui::Control&) {
            if (auto self = weak.lock())
                self->payNowButtonClick();
        },
        platform::ui::ControlEventTouchUpInside);
    footer->addSubview(payNowButton_);
    table->setTableFooterView(footer);
    // In mode "5" there is nothing to pay until an amount is entered. Other modes pay the arrears
    // shown, so their button stays enabled.
    if (payDataSource_ && payDataSource_->modeCode == "5")
        payNowButton_->setEnabled(false);
    // The amount field does not exist yet, as it is made along with its row. The observer is
    // therefore registered without a sender and compares the sender itself, ignoring other text
    // fields.
    textChangeToken_ = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::TextFieldTextDidChangeNotification, nullptr, [weak](const platform::Notification& n) {
            auto self = weak.lock();
            if (self && self->chargeInputPayTextFld_ && n.sender == self->chargeInputPayTextFld_.get())
                self->payButtonFollowsAmount();
        });
    // A touch anywhere but the field ends the amount's editing; the rows and the button still get it.
    auto tap
        = platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer& recognizer) {
              auto self = weak.lock();
              if (!self || !self->chargeInputPayTextFld_ || !self->chargeInputPayTextFld_->isFirstResponder())
                  return;
              const auto& field = self->chargeInputPayTextFld_;
              // A tap inside the field is left alone; otherwise placing the cursor would close the
              // keyboard.
              if (field->bounds().contains(recognizer.locationInView(field.get())))
                  return;
              self->endAmountEditing();
          });
    tap->setCancelsTouchesInView(false);
    view()->addGestureRecognizer(tap);
}

// Gives the table's top while the amount is edited. Suppose kRestTop were 64, with six rows, no
// extra rows and the keyboard at 250: the button would end at 64 + 264 + 88 = 416, so 166 points
// are needed. That exceeds the basic 110 and stays under the limit of 220, and the result is 64 -
// 166 = -102.
double PaymentInformationViewController::editingTop(double keyboardTop) const
{
    // The rows' own lift, then as much more as the button needs, but never the entry row (the last
    // row of the bill) under the navigation bar.
    const double lift = payDataSource_ && !payDataSource_->contractNo.empty() ? 150 : 110;
    // The extra rows lie between the bill and the footer, so they push the button down and have to
    // be counted, though the entry row does not move with them.
    const double rows
        = 44.0 * static_cast<double>(rowCount() + (ext1Infor_.isArray() ? ext1Infor_.size() : 0));
    const double buttonBottom = kRestTop + rows + 40 + 44 + 4;
    const double needed = std::max(lift, buttonBottom - keyboardTop);
    // Limits the lift to 44 * 5 = 220 points, or 264 with a contract row. At that limit the entry
    // row sits exactly at kRestTop.
    const double entryTop = kRestTop + 44.0 * static_cast<double>(rowCount() - 1);
    return kRestTop - std::min(needed, entryTop - kRestTop);
}

void PaymentInformationViewController::slideTableTo(double top)
{
    auto table = tableView();
    auto frame = table->frame();
    // Several paths may ask for the same position when editing ends; a table already there starts
    // no further animation.
    if (frame.origin.y == top)
        return;
    frame.origin.y = top;
    // The table and the frame are captured by value, so the animation does not depend on the page
    // still existing.
    platform::ui::View::animateWithDuration(0.5, [table, frame] { table->setFrame(frame); });
}

void PaymentInformationViewController::endAmountEditing()
{
    if (!chargeInputPayTextFld_)
        return;
    chargeInputPayTextFld_->resignFirstResponder();
    slideTableTo(kRestTop);
}

// Called for each text change and after "完成". Bills in other modes are left out, so their button
// is never disabled here.
void PaymentInformationViewController::payButtonFollowsAmount()
{
    if (payNowButton_ && payDataSource_ && payDataSource_->modeCode == "5")
        payNowButton_->setEnabled(chargeInputPayTextFld_ && !chargeInputPayTextFld_->text().empty());
}

void PaymentInformationViewController::chargeInputPayButtonPressed()
{
    // Editing ends first because that rewrites the text; the button is then set from the final
    // text.
    endAmountEditing();
    payButtonFollowsAmount();
}

void PaymentInformationViewController::didSelectRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath&)
{
    endAmountEditing();
}

long PaymentInformationViewController::rowCount() const
{
    // The contract number adds a seventh row. The cell drawing uses the same condition, and the
    // two must agree or rows would shift.
    return payDataSource_ && !payDataSource_->contractNo.empty() ? 7 : 6;
}

long PaymentInformationViewController::numberOfSectionsInTableView(platform::ui::TableView&)
{
    return ext1Infor_.isArray() && ext1Infor_.size() > 0 ? 2 : 1;
}

long PaymentInformationViewController::numberOfRowsInSection(platform::ui::TableView&, long section)
{
    // The second section exists only for a non-empty array, so the size is taken without testing
    // the type again.
    return section == 0 ? rowCount() : static_cast<long>(ext1Infor_.size());
}

std::shared_ptr<platform::ui::TableViewCell> PaymentInformationViewController::cellForRowAtIndexPath(
    platform::ui::TableView&, const platform::ui::IndexPath& indexPath)
{
    using namespace platform;
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "PaymentInformationCell");
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    const double width = view()->bounds().size.width;
    auto caption = ui::Label::create({ 15, 0, 90, 44 });
    caption->setFont(gfx::Font::systemFontOfSize(15));
    caption->setTextColor(Color::fromHex(0x666666));
    auto value = ui::Label::create({ 105, 0, width - 120, 44 });
    value->setFont(gfx::Font::systemFontOfSize(15));
    cell->contentView()->addSubview(caption);
    const auto& r = *payDataSource_;
    auto orDash = [](const std::string& text) { return text.empty() ? std::string("--") : text; };
    // "12345" is shown as "123.45元"; an empty amount becomes "--" without a unit, so it cannot be
    // read as zero.
    const std::string arrears = r.payAmount.empty() ? "--" : convertedIntoYuan(r.payAmount) + "元";
    if (indexPath.section == 1) {
        const Value& entry = ext1Infor_[static_cast<std::size_t>(indexPath.row)];
        caption->setText((platform::stringOnly(entry, "lable")) + ":");
        const std::string text = platform::stringOnly(entry, "value");
        // A year and month without a separator is split after its fourth character. Text shorter
        // than that is shown as received, since substr(4) would throw.
        if (entry["elementType"].isString() && entry["elementType"].string() == "date:yyyyMM"
            && text.size() >= 4)
            value->setText(text.substr(0, 4) + "年" + text.substr(4) + "月");
        else
            value->setText(text);
        cell->contentView()->addSubview(value);
        return cell;
    }
    const bool contract = !r.contractNo.empty();
    long row = indexPath.row;
    if (contract && row == 3) {
        caption->setText("合同号:");
        value->setText(r.contractNo);
    } else {
        // Rows after the contract row move back by one to share the cases below: 4 becomes 3, the
        // user name, and 6 becomes 5, the amount.
        if (contract && row > 3)
            --row;
        switch (row) {
        case 0:
            caption->setText("缴费地区:");
            value->setText(orDash(r.cityName));
            break;
        case 1:
            caption->setText("缴费单位:");
            value->setText(orDash(r.companyName));
            break;
        case 2:
            caption->setText("缴费号:");
            value->setText(orDash(r.chargeAccount));
            break;
        case 3:
            caption->setText("用户名:");
            value->setText(maskedName(r.customerName));
            break;
        case 4:
            caption->setText("欠费金额:");
            value->setText(arrears);
            break;
        default:
            caption->setText("缴费金额:");
            if (r.modeCode == "5") {
                // The field is made once and moved into each new cell. A new field per cell would
                // lose what was typed, and the text observer compares against this one object.
                if (!chargeInputPayTextFld_) {
                    chargeInputPayTextFld_ = ui::TextField::create({ 105, 2, width - 120, 40 });
                    chargeInputPayTextFld_->setKeyboardType(ui::KeyboardType::DecimalPad);
                    chargeInputPayTextFld_->setPlaceholder("请输入缴费金额");
                    chargeInputPayTextFld_->setAccessibilityIdentifier("PaymentInformation_amount");
                    auto self
                        = std::static_pointer_cast<PaymentInformationViewController>(sharedController());
                    chargeInputPayTextFld_->setDelegate(self);
                    // The page owns the field, so its "完成" action holds the page weakly.
                    std::weak_ptr<PaymentInformationViewController> weak = self;
                    displayDoneItem(*chargeInputPayTextFld_, "完成", self, [weak](ui::BarButtonItem&) {
                        if (auto page = weak.lock())
                            page->chargeInputPayButtonPressed();
                    });
                }
                cell->contentView()->addSubview(chargeInputPayTextFld_);
                // Returns before the value label is added, as the label would cover the same area
                // as the field.
                return cell;
            }
            // Outside mode "5" the amount cannot be chosen: what is paid is the arrears, repeated
            // here in orange.
            value->setText(arrears);
            value->setTextColor(Color::fromHex(0xff5a00));
            break;
        }
    }
    cell->contentView()->addSubview(value);
    return cell;
}

bool PaymentInformationViewController::shouldChangeCharactersInRange(
    platform::ui::TextField& field, platform::Range range, const std::string& replacement)
{
    const std::string stripped = [&] {
        std::string kept;
        for (char c : replacement)
            if (std::string("0123456789.\n").find(c) != std::string::npos)
                kept.push_back(c);
        return kept;
    }();
    // Input with a wrong character is refused whole, not filtered: pasting "12a" inserts nothing
    // and shows the hint. A single space skips the hint and is refused silently by
    // acceptsAmountChange.
    if (stripped != replacement && replacement != " ") {
        presentSheet(sharedController(), "请输入数字", 50);
        return false;
    }
    return acceptsAmountChange(field.text(), range, replacement);
}

void PaymentInformationViewController::textFieldDidBeginEditing(platform::ui::TextField&)
{
    const auto screen = platform::ui::Screen::mainScreen().bounds();
    auto& keyboard = platform::ui::Keyboard::shared();
    // The pad and its "完成" bar, whether or not the keyboard has come up yet.
    const double keyboardTop = keyboard.isVisible()
        ? keyboard.frame().minY()
        : screen.size.height - platform::ui::Keyboard::systemKeyboardHeight - 44;
    // The position is calculated from where the keyboard is or will be, so the table can move
    // before the keyboard has finished appearing.
    slideTableTo(editingTop(keyboardTop));
}

void PaymentInformationViewController::textFieldDidEndEditing(platform::ui::TextField& field)
{
    slideTableTo(kRestTop);
    std::string text = field.text();
    if (text.empty())
        return;
    // The field may already hold formatted text from an earlier edit. Taking the unit off first
    // keeps "12.50元" from gaining a second one and gives yuanChangeFen plain digits.
    if (platform::Text::hasSuffix(text, "元"))
        text = platform::Text::substringTo(text, platform::Text::length(text) - 1);
    customerPayAmout_ = text;
    // An entry of "12.5" is stored as "1250" in the record later passed to order creation, while
    // the field shows "12.50元".
    payDataSource_->customerPayAmout = yuanChangeFen(text);
    field.setText(normalisedAmount(text));
}

bool PaymentInformationViewController::textFieldShouldReturn(platform::ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Checks the amount against the rule that came with the bill; without a rule any amount passes.
// Call it only after editing has ended, because it relies on the formatted text.
bool PaymentInformationViewController::freeToPayArrears()
{
    const auto& r = *payDataSource_;
    if (r.payAmountRule.empty())
        return true;
    std::string text = chargeInputPayTextFld_ ? chargeInputPayTextFld_->text() : std::string();
    // Cuts the last character, which is the unit added when editing ended. On unformatted text
    // this would cut a digit instead.
    const std::string yuan
        = text.empty() ? text : platform::Text::substringTo(text, platform::Text::length(text) - 1);
    const std::string fen = yuanChangeFen(yuan);
    // With arrears of "1250", "12.50元" passes as equal and "12.49元" fails as "1249". Any rule
    // other than ">=" is used as a pattern on the yuan text without its unit.
    if (r.payAmountRule == ">=") {
        // Fen compared by value, not as text.
        if (fen == r.payAmount || fenNotBelow(fen, r.payAmount))
            return true;
        presentSheet(sharedController(), r.payAmountRuleMsg);
        return false;
    }
    // A server rule: matched whole, within a bound of the engine's work (a runaway pattern fails).
    if (platform::Regex::matchesWithinLimit(yuan, r.payAmountRule, 50))
        return true;
    presentSheet(sharedController(), r.payAmountRuleMsg);
    return false;
}

void PaymentInformationViewController::payNowButtonClick()
{
    if (payDataSource_->modeCode == "5") {
        // Ending the edit formats the text and stores the amount in fen. The checks below and the
        // order depend on both, so this has to come first.
        if (chargeInputPayTextFld_)
            chargeInputPayTextFld_->resignFirstResponder();
        const std::string text = chargeInputPayTextFld_ ? chargeInputPayTextFld_->text() : std::string();
        if (text.empty()) {
            presentSheet(sharedController(), "请输入缴费金额！", 100);
            return;
        }
        // One comparison is enough for a typed "0", "0." or "0.0", since formatting turns them all
        // into this text.
        if (text == "0.00元") {
            presentSheet(sharedController(), "支付金额不能为0元！", 100);
            return;
        }
        if (!freeToPayArrears())
            return;
    }
    // Shown before the request starts and taken away in its answer, ahead of the split between
    // success and failure, so neither outcome leaves it on screen.
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<PaymentInformationViewController> weak
        = std::static_pointer_cast<PaymentInformationViewController>(sharedController());
    WaterElectricityGasService::lifePayCreateOrder(
        payDataSource_, [weak](bool result, const std::string& text) {
            // The answer may arrive after the page is gone; then there is nothing to update and no
            // payment is opened.
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self);
            if (!result) {
                presentSheet(self, text);
                return;
            }
            // On success the text is the order itself, on failure the message shown above. It must
            // be stored first, because presentCashierDesk reads it from orderInfo_.
            self->orderInfo_ = text;
            self->presentCashierDesk();
        });
}

void PaymentInformationViewController::presentCashierDesk()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    auto pay = switches ? switches->paySDKDto() : nullptr;
    // Only an explicit "close" stops the payment, with the text supplied by the switch. If the
    // switch data is absent, payment goes ahead.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo_);
    request.setMerchantAppId(std::string(kMerchantAppId));
    // The page passes itself along to receive the outcome in the SDK callbacks below.
    VAZUdoVAD::submitOrderRequest(
        request, std::static_pointer_cast<PaymentInformationViewController>(sharedController()));
}

// The result may be null, which skips the report only; the page is left in either case.
void PaymentInformationViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // The paid order is reported only when it has a pay order id.
    if (result && !result->payOrderID().empty())
        VQXIOSKVDataCollection::CustomEventCollection("order", Value::array({ "orderId", "productId" }),
            Value::array({ result->payOrderID(), kProductCode }));
    // Back to the home tab, which opens the life-payment bills (order mode 7).
    if (!LifePayPages::backToHome(true, 1, Value(7LL)) && navigationController())
        navigationController()->popToRootViewControllerAnimated(true);
}

void PaymentInformationViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    // A missing message is passed on as an empty text, and the page stays open for another
    // attempt.
    presentSheet(sharedController(), message.value_or(""));
}

// Cancelling leaves the page and the entered amount as they were. Pressing the pay button again
// goes through the checks and requests a new order.
void PaymentInformationViewController::didCanceSDKPayment() { }

void PaymentInformationViewController::getPaySdkInfoCompleteWithRequest(
    bool result, const std::optional<std::string>& errorMsg, const std::optional<std::string>& orderInfoStr)
{
    // The overlay goes first, so it is removed on failure as well as on success.
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        presentSheet(sharedController(), errorMsg.value_or(""));
        return;
    }
    // A missing order string becomes empty and is still passed on to the cashier desk.
    orderInfo_ = orderInfoStr.value_or("");
    presentCashierDesk();
}

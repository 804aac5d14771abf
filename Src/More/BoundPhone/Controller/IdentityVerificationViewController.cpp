/*
 * Runs the form on which the user types the full number and the bank-reserved phone of a chosen
 * quick-pay card. The header names the card stored in bankCardDic_, and myCardArr_ holds the cards
 * searched when the typed number is a different one. Each edit decides anew whether the button is
 * enabled; a tap reduces both texts to digits, hands them to decide and turns the returned step
 * into a pushed page, a sheet or an alert. Picking another card replaces the stored one, so the
 * next tap is judged against it.
 */
#include "Src/More/BoundPhone/Controller/IdentityVerificationViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/CardManagement/Module/KVCardDetailPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/CurrentBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

using namespace platform;

namespace {

constexpr long kPhoneFieldTag = 1000;

// Gives the last four characters, or the whole text when it has four or fewer: "12345" is cut from
// offset 1 and gives "2345", while "1234" comes back as it is. The length test also keeps the
// offset from going below zero.
std::string tailOf(const std::string& cardNo)
{
    const long length = Text::length(cardNo);
    return length >= 5 ? Text::substringFrom(cardNo, length - 4) : cardNo;
}

} // namespace

std::shared_ptr<IdentityVerificationViewController> IdentityVerificationViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<IdentityVerificationViewController>(new IdentityVerificationViewController());
}

IdentityVerificationViewController::IdentityVerificationViewController()
{
    setTitle("身份验证");
}

std::shared_ptr<IdentityVerificationViewController> IdentityVerificationViewController::self()
{
    return std::static_pointer_cast<IdentityVerificationViewController>(sharedController());
}

// The chosen card is tried first, and the typed phone matters only when the card number matches.
// The list is searched just to tell another listed card from an unknown number. With a chosen card
// "6001" whose mobileNo is "138", typing "6001" and "139" gives PhoneMismatch, "6001" and "138"
// gives CheckReservedPhone, and "6002" gives OtherCard if the list has it and NotQuickPay if not.
IdentityVerificationViewController::Step IdentityVerificationViewController::decide(
    const Value& card, const Value& cards, const std::string& typedCard, const std::string& typedPhone)
{
    if (typedCard == platform::withoutNullWord(platform::textOrNumber(card, "cardNo"))) {
        const std::string reserved = platform::withoutNullWord(platform::textOrNumber(card, "mobileNo"));
        // Tested before the comparison, so that a card with no phone on record is reported as such
        // and not as a mismatch.
        if (reserved.empty())
            return Step::NoReservedPhone;
        return reserved == typedPhone ? Step::CheckReservedPhone : Step::PhoneMismatch;
    }
    // An empty list skips the loop and ends in NotQuickPay. Texts are compared exactly, so the
    // typed number must already be free of blanks.
    for (const auto& other : cards.arrayItems())
        if (platform::withoutNullWord(platform::textOrNumber(other, "cardNo")) == typedCard)
            return Step::OtherCard;
    return Step::NotQuickPay;
}

std::string IdentityVerificationViewController::headerText(const Value& card)
{
    // The type is turned into an integer before the test; 1 gives 储蓄卡 and every other value gives
    // 信用卡.
    const std::string kind
        = Value(platform::withoutNullWord(platform::textOrNumber(card, "cardType"))).integerValue() == 1
        ? "储蓄卡"
        : "信用卡";
    return "请输入您" + platform::withoutNullWord(platform::textOrNumber(card, "bankName")) + kind + "(尾号"
        + tailOf(platform::withoutNullWord(platform::textOrNumber(card, "cardNo"))) + ")的卡号";
}

// The card length is that of the text passed in, blanks included: 13 characters pass and 12 do
// not. Empty texts fail before the phone check runs.
bool IdentityVerificationViewController::canGoOn(const std::string& cardField, const std::string& phoneField)
{
    return !phoneField.empty() && !cardField.empty() && BoundPhonePages::isPhoneNumber(phoneField)
        && Text::length(cardField) > 12;
}

// Builds the cell on first use and returns the same one afterwards, so the typed text survives
// table reloads and other methods can read the field through this accessor.
const std::shared_ptr<KVTransferCustomCell>& IdentityVerificationViewController::inputBankCardCell()
{
    if (!inputBankCardCell_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        inputBankCardCell_ = KVTransferCustomCell::initWithStyle(
            ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
        inputBankCardCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        inputBankCardCell_->titleLabel()->setText("银行卡号:");
        inputBankCardCell_->titleLabel()->setFrame({ { 14, 9 }, { 70, 21 } });
        auto field = inputBankCardCell_->detailTextField();
        field->setFrame({ { 98, 5 }, { width - 112, 30 } });
        field->setPlaceholder("请输入上述银行卡卡号");
        // Four groups of four digits, each followed by a blank, then three digits: 19 digits in 23
        // characters.
        field->setPattern("^(\\d{4}(?: )){4}\\d{3}$");
        field->setKeyboardType(ui::KeyboardType::DecimalPad);
        field->setAccessibilityIdentifier("identity.cardNo");
        field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    }
    return inputBankCardCell_;
}

const std::shared_ptr<KVTransferCustomCell>& IdentityVerificationViewController::inputPhoneNumCell()
{
    if (!inputPhoneNumCell_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        inputPhoneNumCell_ = KVTransferCustomCell::initWithStyle(
            ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
        inputPhoneNumCell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        inputPhoneNumCell_->titleLabel()->setText("手机号:");
        inputPhoneNumCell_->titleLabel()->setFrame({ { 14, 9.5 }, { 70, 21 } });
        auto field = inputPhoneNumCell_->detailTextField();
        field->setFrame({ { 98, 5 }, { width - 112, 30 } });
        field->setPlaceholder("请输入银行预留手机号");
        field->setTag(kPhoneFieldTag);
        // Groups of 3, 4 and 4 digits parted by blanks: a full number is 11 digits in 13
        // characters, which is the limit shouldChangeCharactersInRange enforces.
        field->setPattern("^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$");
        field->setKeyboardType(ui::KeyboardType::NumberPad);
        field->setAccessibilityIdentifier("identity.phone");
        field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    }
    return inputPhoneNumCell_;
}

void IdentityVerificationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    // Made before the table first asks for its header.
    headerLabel_ = ui::Label::create({ { 14, 10 }, { screen.size.width - 28, 20 } });
    headerLabel_->setFont(gfx::Font::systemFontOfSize(14));
    headerLabel_->setTextColor(gfx::Color::lightGrayColor());
    // Reads the card as it stands now. A later setBankCardDic does not reach the label, whereas a
    // pick through bankNoSelectPressed updates both.
    headerLabel_->setText(headerText(bankCardDic_));
    auto table = groupTableView();
    table->setFrame(screen);
    // The inset lowers the content by 64 points, and the matching offset of -64 makes the table
    // start scrolled to that position.
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    table->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    auto footer = ui::View::create({ { 0, 0 }, { screen.size.width, 120 } });
    nextBtn_ = ui::Button::create({ { 10, 31 }, { screen.size.width - 20, 40 } });
    BoundPhonePages::styleWideButton(*nextBtn_, "下一步");
    nextBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    nextBtn_->setEnabled(false);
    // The page owns the button and the button holds its action, so a strong capture would form a
    // cycle and keep the page alive.
    std::weak_ptr<IdentityVerificationViewController> weak = self();
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    footer->addSubview(nextBtn_);
    table->setTableFooterView(footer);
    // Asking for both cells here builds them before the first reload. An edit in either field
    // leads to the same check, because the button depends on both texts; nextBtn_ must exist by
    // then.
    for (const auto& field :
        { inputBankCardCell()->detailTextField(), inputPhoneNumCell()->detailTextField() })
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->updateNextButton();
            },
            ui::ControlEventEditingChanged);
    view()->addSubview(table);
    table->reloadData();
}

void IdentityVerificationViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-修改绑定手机-身份验证");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::View> IdentityVerificationViewController::viewForHeaderInSection(
    ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    auto header = ui::View::create({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 38 } });
    // The one label is moved into each new header view rather than made again, so
    // bankNoSelectPressed can change its text without a reload.
    headerLabel_->removeFromSuperview();
    header->addSubview(headerLabel_);
    return header;
}

std::shared_ptr<ui::View> IdentityVerificationViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    if (section == 0) {
        auto footer = ui::View::create({ { 0, 0 }, { width, 30 } });
        auto other = ui::Button::create({ { width - 120, 0 }, { 110, 30 } });
        other->setTitle(std::string("使用其他银行卡验证"));
        other->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
        other->setTitleColor(gfx::Color::colorWithRed(0.2, 0.6, 1), ui::ControlStateNormal);
        std::weak_ptr<IdentityVerificationViewController> weak = self();
        other->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->bankNoSelectPressed();
            },
            ui::ControlEventTouchUpInside);
        footer->addSubview(other);
        return footer;
    }
    auto footer = ui::View::create({ { 0, 0 }, { width, 40 } });
    auto note = ui::Label::create({ { 14, 8 }, { width - 28, 40 } });
    note->setFont(gfx::Font::systemFontOfSize(12));
    note->setTextColor(gfx::Color::colorWithWhite(0.5647058823529412));
    note->setNumberOfLines(0);
    note->setText("请确保您银行预留手机能收到短信验证码，否则请先到银行修改预留手机号");
    footer->addSubview(note);
    return footer;
}

std::shared_ptr<ui::TableViewCell> IdentityVerificationViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0)
        return inputBankCardCell();
    return inputPhoneNumCell();
}

void IdentityVerificationViewController::updateNextButton()
{
    nextBtn_->setEnabled(canGoOn(
        inputBankCardCell()->detailTextField()->text(), inputPhoneNumCell()->detailTextField()->text()));
}

bool IdentityVerificationViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // Works out the length after the edit. At 13 characters, inserting one gives 14 and is
    // refused, while replacing one stays at 13 and passes. The card field has no such limit.
    if (field.tag() == kPhoneFieldTag)
        return Text::length(field.text()) - range.length + Text::length(replacement) < 14;
    return true;
}

bool IdentityVerificationViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void IdentityVerificationViewController::bankNoSelectPressed()
{
    auto list = QuickConfirmBankListViewController::create();
    std::weak_ptr<IdentityVerificationViewController> weak = self();
    if (auto navigation = navigationController())
        navigation->pushViewController(list, true);
    // The picked card replaces the stored one, which decide reads on the next tap; the texts typed
    // so far stay in their fields. The callback writes to headerLabel_, which viewDidLoad creates,
    // so the view must have loaded before this runs.
    list->receiveObject([weak](const Value& card) {
        if (auto page = weak.lock()) {
            page->bankCardDic_ = card;
            page->headerLabel_->setText(headerText(card));
        }
    });
}

void IdentityVerificationViewController::nextBtnPressed()
{
    BoundPhonePages::reportClick("170101");
    view()->endEditing(true);
    // The field patterns contain blanks and decide compares exactly, so both texts are reduced to
    // digits first.
    const std::string typedCard = BoundPhonePages::digits(inputBankCardCell()->detailTextField()->text());
    const std::string typedPhone = BoundPhonePages::digits(inputPhoneNumCell()->detailTextField()->text());
    auto navigation = navigationController();
    std::weak_ptr<IdentityVerificationViewController> weak = self();
    switch (decide(bankCardDic_, myCardArr_, typedCard, typedPhone)) {
    case Step::NoReservedPhone:
        presentSheet(self(), kNoReservedPhoneText);
        return;
    case Step::CheckReservedPhone: {
        auto check = CurrentBoundPhoneViewController::create();
        check->setTitle(BoundPhonePages::kBankCardTitle);
        check->setMobileNo(typedPhone);
        if (navigation)
            navigation->pushViewController(check, true);
        return;
    }
    case Step::PhoneMismatch: {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kPhoneMismatchText), nullptr, {},
            std::string("算了"), std::string("重新绑定"));
        // Runs when the user confirms, not at the tap, so the page's current card and navigation
        // controller are looked up then instead of being captured.
        alert->setConfirmBlock([weak] {
            auto page = weak.lock();
            if (!page)
                return;
            const Value& card = page->bankCardDic_;
            auto detail = KVPageClassRegistry::makePage(KVCardDetailPage::kClassName);
            // The registry is asked by class name. A null result or a page of another class makes
            // this cast null, and the confirmation then does nothing.
            auto cardPage = std::dynamic_pointer_cast<KVCardDetailPage>(detail);
            if (!cardPage)
                return;
            cardPage->setCardType(1);
            // Rebuilds the record under the keys handed to the detail page: id becomes
            // quickCardId, cardHolderName becomes userName and eBankNameAbbr becomes bankNameAbbr.
            // The two open flags are fixed texts and are not read from the card.
            cardPage->setCardDict(Value::dictionary({ { "isQuickpayOpen", "1" }, { "isWithdrawOpen", "0" },
                { "cardNo", platform::withoutNullWord(platform::textOrNumber(card, "cardNo")) },
                { "bankNameAbbr", platform::withoutNullWord(platform::textOrNumber(card, "eBankNameAbbr")) },
                { "bankName", platform::withoutNullWord(platform::textOrNumber(card, "bankName")) },
                { "cardType", platform::withoutNullWord(platform::textOrNumber(card, "cardType")) },
                { "userName", platform::withoutNullWord(platform::textOrNumber(card, "cardHolderName")) },
                { "quickCardId", platform::withoutNullWord(platform::textOrNumber(card, "id")) },
                { "cardId", platform::withoutNullWord(platform::textOrNumber(card, "cardId")) } }));
            if (auto stack = page->navigationController())
                stack->pushViewController(detail, true);
        });
        alert->show();
        return;
    }
    case Step::OtherCard:
        presentSheet(self(), kOtherCardText);
        return;
    case Step::NotQuickPay: {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt, std::string(kNoQuickPayText), nullptr, {},
            std::string("算了"), std::string("立即开通"));
        alert->setConfirmBlock([weak] {
            auto page = weak.lock();
            if (!page)
                return;
            auto add = BoundPhonePages::addQuickPayCardPage();
            // Either pointer may be null, and the push needs both.
            if (auto stack = page->navigationController(); stack && add)
                stack->pushViewController(add, true);
        });
        alert->show();
        return;
    }
    }
}

void IdentityVerificationViewController::backNavItemTapped()
{
    BoundPhonePages::reportClick("170100");
    CommonViewController::backNavItemTapped();
}

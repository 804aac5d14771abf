/*
 * Runs the form for a transfer to a bank card: payee card, bank, name and amount. The fields, the
 * pickers and three query services meet in the shared KVTransferWriteInfoDTO. A complete card
 * number starts the bank lookup, its answer starts the configuration query for the product, and
 * that answer starts the fee query if an amount is present. Flags record which queries were
 * already asked, and editing a field takes back what depended on it. The next button validates the
 * form, asks for the fee if that has not been done and then opens the confirmation page.
 */
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/KVTransferBankListViewController.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

using namespace platform;

namespace {

// Takes out the thousands commas the amount field shows while it is not being edited: "1,234.50"
// becomes "1234.50".
std::string writeInfoWithoutCommas(const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != ',')
            plain.push_back(c);
    return plain;
}

// The space goes in front of digits 5, 9, 13 and so on, so none is left at the end: "12345678"
// gives "1234 5678". cardDigits() strips these spaces again.
std::string writeInfoGrouped(const std::string& digits)
{
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && i % 4 == 0)
            grouped.push_back(' ');
        grouped.push_back(digits[i]);
    }
    return grouped;
}

std::string writeInfoYuan(double value)
{
    // fenOfAmount accepts at most 100000000000 whole yuan, so an amount with two decimals is far
    // shorter than this buffer; snprintf would cut a longer text and not write past the end.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

std::shared_ptr<KVTransferWriteInfoViewController> KVTransferWriteInfoViewController::create()
{
    registerClass();
    auto page = std::shared_ptr<KVTransferWriteInfoViewController>(new KVTransferWriteInfoViewController());
    page->setTitle("转账到银行卡");
    return page;
}

void KVTransferWriteInfoViewController::registerClass()
{
    static std::once_flag once;
    // The factory calls create(), which comes back to this method; after the first run the flag
    // turns that into a no-op.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferWriteInfoViewController>(
            kClassName, "", [] { return KVTransferWriteInfoViewController::create(); });
    });
}

std::shared_ptr<KVTransferWriteInfoViewController> KVTransferWriteInfoViewController::self()
{
    return std::static_pointer_cast<KVTransferWriteInfoViewController>(sharedController());
}

// Measures a name in Chinese-character widths. A character whose first byte is 0x80 or above
// counts two halves, an ASCII one counts one, and the sum is halved, rounding up: "张三A" gives 2 +
// 2 + 1 = 5, and (5 + 1) / 2 = 3.
long KVTransferWriteInfoViewController::unicodeLengthOfString(const std::string& text)
{
    long sum = 0;
    const long length = Text::length(text);
    for (long i = 0; i < length; ++i) {
        const std::string unit = Text::substring(text, { i, 1 });
        sum += static_cast<unsigned char>(unit.empty() ? 0 : unit[0]) >= 0x80 ? 2 : 1;
    }
    return (sum + 1) / 2;
}

// Parses the typed amount into fen with integers only, so nothing is lost to rounding. "1,234.5"
// gives whole 1234 and cents 5 with one decimal; cents then becomes 50 and the result 123450.
// "12." and ".5" are accepted as 1200 and 50. Empty text, a second point, a third decimal or a
// sign gives no value. Zero is a valid result, so callers test for more than 0 themselves.
std::optional<long long> KVTransferWriteInfoViewController::fenOfAmount(const std::string& amount)
{
    const std::string plain = writeInfoWithoutCommas(Text::trimmed(amount));
    if (plain.empty())
        return std::nullopt;
    long long whole = 0;
    long long cents = 0;
    // Stays at -1 until a point is seen, then counts the digits after it.
    int decimals = -1;
    for (char c : plain) {
        if (c == '.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        if (decimals < 0) {
            whole = whole * 10 + (c - '0');
            // Tested after each digit, so whole is at most 100000000000 before the next
            // multiplication and neither that step nor the final whole * 100 can overflow.
            if (whole > 100000000000LL)
                return std::nullopt;
        } else if (decimals < 2) {
            cents = cents * 10 + (c - '0');
            ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (decimals == 1)
        cents *= 10;
    return whole * 100 + cents;
}

// Returns the message for the first rule the form breaks, or no value when it passes. The checks
// follow the form from top to bottom, so the user hears of the uppermost mistake first.
std::optional<std::string> KVTransferWriteInfoViewController::formRefusal(
    const std::string& cardDigits, const std::string& name, const std::string& amount)
{
    if (cardDigits.empty())
        return std::string("请输入银行卡号");
    // A number needs at least 14 digits. textFieldDidEndEditing and bankRowTapped use the same
    // bound, so the three have to change together.
    if (cardDigits.size() <= 13)
        return std::string("请核对银行卡号");
    // The literal texts "null" and "(null)" count as a missing name. Trimming serves this test
    // only; the length and character checks below see the name as typed.
    if (name == "null" || name == "(null)" || Text::trimmed(name).empty())
        return std::string("请输入收款人姓名");
    if (unicodeLengthOfString(name) > 16)
        return std::string("姓名最多支持16个汉字");
    if (ValueStringUnit::validateChinese(name) != ValueStringUnit::kSuccess)
        return std::string("姓名只能是2—16个汉字或”·“");
    const auto fen = fenOfAmount(amount);
    if (!fen || *fen <= 0)
        return std::string("请输入正确转帐金额");
    return std::nullopt;
}

// Judges one edit of the amount from the text before it, the inserted text and the text after it.
// A deletion has an empty replacement and passes the character test, but still has to meet the
// length limits: taking the point out of "12345.67" would leave the seven digits "1234567" and is
// refused.
bool KVTransferWriteInfoViewController::amountChangeAllowed(
    const std::string& current, const std::string& replacement, const std::string& after)
{
    std::string typed;
    for (char c : replacement)
        if (c != ' ')
            typed.push_back(c);
    for (char c : typed)
        if (std::string("0123456789.\n").find(c) == std::string::npos)
            return false;
    const auto point = after.find('.');
    // Without a point 6 digits fit. With one, the text may have 9 characters and the point may
    // follow at most 6 digits, as in "123456.78". Typing the point itself skips this test.
    if (point == std::string::npos) {
        if (after.size() > 6)
            return false;
    } else if (typed != ".") {
        if (after.size() > 9 || point > 6)
            return false;
    }
    // Once the field holds a point, a second one is refused, and so is a third decimal: "12.34"
    // plus "5" would have 3 digits behind the point.
    if (current.find('.') != std::string::npos) {
        if (typed.find('.') != std::string::npos)
            return false;
        if (point != std::string::npos && after.size() - point - 1 > 2)
            return false;
    }
    return true;
}

std::string KVTransferWriteInfoViewController::cardDigits() const
{
    std::string digits;
    // The field is null until viewDidLoad has built it, and the number is then empty. The spaces
    // only group the digits on screen, so lookups and comparisons go without them.
    for (char c : cardField_ ? cardField_->text() : std::string())
        if (c != ' ')
            digits.push_back(c);
    return digits;
}

void KVTransferWriteInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    // The delegates are set first, because a payee card that cannot be edited sends a query at the
    // end of this method.
    transferCardbinQueryService_.delegate = page;
    transferConfigQueryService_.delegate = page;
    transferFeeQueryService_.delegate = page;
    view()->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    const double W = ui::Screen::mainScreen().bounds().size.width;
    // The page owns the views and they own the buttons, so an action that held the page strongly
    // would close a circle and keep it alive.
    std::weak_ptr<KVTransferWriteInfoViewController> weak = page;
    auto row = [&](const std::string& title) {
        auto strip = ui::View::create({ { 0, 0 }, { W, 40 } });
        strip->setBackgroundColor(gfx::Color::whiteColor());
        auto label = ui::Label::create({ { 14, 9.5 }, { 70, 21 } });
        label->setText(title);
        label->setFont(gfx::Font::systemFontOfSize(16));
        label->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
        strip->addSubview(label);
        return strip;
    };
    auto done = [weak](ui::BarButtonItem&) {
        if (auto s = weak.lock())
            s->keyBoardDoneButtonPressed();
    };
    content_ = ui::View::create({ { 0, 64 }, { W, 400 } });
    view()->addSubview(content_);

    auto cardRow = row("卡   号:");
    cardField_ = KVPatternTextField::create({ { 98, 5 }, { W - 117, 30 } });
    cardField_->setPattern(kCardPattern);
    cardField_->setPlaceholder("收款人储蓄卡卡号");
    cardField_->setKeyboardType(ui::KeyboardType::NumberPad);
    cardField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    cardField_->setAccessibilityIdentifier("transfer.card.number");
    if (!form.cardNumberStr.empty())
        cardField_->setText(writeInfoGrouped(form.cardNumberStr));
    if (form.editable) {
        cardField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        cardField_->setDelegate(page);
        displayDoneItem(*cardField_, "完成", page, done);
    } else {
        cardField_->setEnabled(false);
    }
    cardRow->addSubview(cardField_);
    cardPickButton_ = ui::Button::create({ { W - 40, 5 }, { 30, 30 } }, ui::ButtonType::Custom);
    cardPickButton_->setImage(gfx::Image::imageNamed("transfer_select_bank_card"));
    cardPickButton_->setImage(
        gfx::Image::imageNamed("select_bank_card_pressed"), ui::ControlStateHighlighted);
    if (!gfx::Image::imageNamed("transfer_select_bank_card")) {
        // Without the artwork, a small outlined card shape keeps the button visible.
        cardPickButton_->setFrame({ { W - 34, 11 }, { 24, 18 } });
        cardPickButton_->layer().setBorderWidth(1.5);
        cardPickButton_->layer().setBorderColor(gfx::Color::fromHex(0x228FFF));
        cardPickButton_->layer().setCornerRadius(3);
    }
    cardPickButton_->setAccessibilityIdentifier("transfer.card.pick");
    cardPickButton_->setHidden(!form.editable);
    // The number ends short of the card button beside it.
    if (form.editable) {
        auto field = cardField_->frame();
        // On a screen 320 wide the field would reach from 98 to 301, over the button that starts
        // at 280. It is cut to 280 - 4 - 98 = 178, or to 286 - 4 - 98 = 184 beside the smaller
        // outlined button.
        field.size.width = std::min(field.size.width, cardPickButton_->frame().minX() - 4 - field.minX());
        cardField_->setFrame(field);
    }
    cardPickButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->rightButtonClick();
        },
        ui::ControlEventTouchUpInside);
    cardRow->addSubview(cardPickButton_);
    // This must be the first view added to content_: the card row has no member of its own, and
    // layoutRows takes it from the front of the subviews.
    content_->addSubview(cardRow);

    bankRow_ = row("");
    // This title and the bank name share the row, and reloadBankRow shows exactly one of them.
    bankTitleLabel_ = ui::Label::create({ { 14, 9.5 }, { 120, 21 } });
    bankTitleLabel_->setText(std::string("收款银行"));
    bankTitleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    bankTitleLabel_->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    bankRow_->addSubview(bankTitleLabel_);
    bankNameLabel_ = ui::Label::create({ { 50, 9.5 }, { W - 70, 21 } });
    bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
    bankRow_->addSubview(bankNameLabel_);
    bankRowButton_ = ui::Button::create({ { 0, 0 }, { W, 40 } }, ui::ButtonType::Custom);
    bankRowButton_->setAccessibilityIdentifier("transfer.card.bank");
    bankRowButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->bankRowTapped();
        },
        ui::ControlEventTouchUpInside);
    // Added last, so it lies over both labels and takes taps across the whole row.
    bankRow_->addSubview(bankRowButton_);
    content_->addSubview(bankRow_);

    noticeRow_ = ui::View::create({ { 0, 0 }, { W, 21 } });
    noticeTimeLabel_ = ui::Label::create({ { 20, 8 }, { W - 30, 12 } });
    noticeTimeLabel_->setFont(gfx::Font::systemFontOfSize(12));
    noticeTimeLabel_->setTextColor(gfx::Color::colorWithRed(1.0, 90 / 255.0, 0));
    noticeRow_->addSubview(noticeTimeLabel_);
    content_->addSubview(noticeRow_);

    nameRow_ = row("姓   名:");
    nameField_ = ui::TextField::create({ { 98, 5 }, { W - 117, 30 } });
    nameField_->setPlaceholder("收款人姓名");
    nameField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    nameField_->setReturnKeyType(ui::ReturnKeyType::Done);
    nameField_->setAccessibilityIdentifier("transfer.card.name");
    nameField_->setText(form.userName);
    if (form.editable) {
        nameField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        nameField_->setDelegate(page);
    } else {
        nameField_->setEnabled(false);
    }
    nameRow_->addSubview(nameField_);
    content_->addSubview(nameRow_);

    amountRow_ = row("转账金额:");
    amountField_ = ui::TextField::create({ { 98, 5 }, { W - 125, 30 } });
    amountField_->setKeyboardType(ui::KeyboardType::DecimalPad);
    amountField_->setFont(gfx::Font::boldSystemFontOfSize(15));
    amountField_->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    amountField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    amountField_->setAccessibilityIdentifier("transfer.card.amount");
    amountField_->setDelegate(page);
    displayDoneItem(*amountField_, "完成", page, done);
    amountRow_->addSubview(amountField_);
    content_->addSubview(amountRow_);

    payRow_ = row("支付金额:");
    payAmountLabel_ = ui::Label::create({ { 98, 9.5 }, { 120, 21 } });
    payAmountLabel_->setFont(gfx::Font::systemFontOfSize(16));
    payAmountLabel_->setTextColor(gfx::Color::colorWithRed(1.0, 90 / 255.0, 0));
    payRow_->addSubview(payAmountLabel_);
    serviceChargesLabel_ = ui::Label::create({ { W - 140, 9.5 }, { 126, 21 } });
    serviceChargesLabel_->setFont(gfx::Font::systemFontOfSize(13));
    serviceChargesLabel_->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    payRow_->addSubview(serviceChargesLabel_);
    content_->addSubview(payRow_);

    nextBtn_ = ui::Button::create({ { 10, 0 }, { W - 20, 41 } }, ui::ButtonType::Custom);
    nextBtn_->setTitle(std::string("下一步"));
    nextBtn_->setTitleColor(gfx::Color::whiteColor());
    nextBtn_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    nextBtn_->setBackgroundImage(gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    nextBtn_->setBackgroundImage(gfx::Image::imageNamed("bank_button_disable.png"), ui::ControlStateDisabled);
    nextBtn_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->nextBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    content_->addSubview(nextBtn_);

    // These three read the rows, labels and fields built above, so they have to stay behind the
    // last of them.
    reloadBankRow();
    layoutRows();
    validNextButtonEnable();
    if (!form.editable) {
        // A known payee card: its records are a tap away, and the bank is settled.
        initRightBarButton("转账记录");
        if (auto item = navigationItem()->rightBarButtonItem())
            if (auto button = std::dynamic_pointer_cast<ui::Button>(item->customView())) {
                button->setFrame({ 0, 0, 70, 24 });
                button->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
                button->setAccessibilityIdentifier("transfer.card.records");
            }
        // The number needs no lookup here, so only the configuration of the stored product is
        // asked for; the fee waits for an amount.
        isCardbinQuery_ = true;
        getTransferConfig();
    }
}

void KVTransferWriteInfoViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    // The form is shared and outlives this page, so the phone number and remarks of an earlier
    // pass are emptied each time the page is about to show.
    form.phoneNum.clear();
    form.remarks.clear();
    // With the flag down, a fee answer that comes late updates the payment row but does not push
    // the confirmation.
    isClickNext_ = false;
}

void KVTransferWriteInfoViewController::viewDidAppear(bool animated)
{
    setPageTitle("转账-转账到银行卡-转账到银行卡（卡号姓名金额）");
    CommonViewController::viewDidAppear(animated);
}

// Stacks the rows from the top and gives a hidden one neither height nor gap. With everything
// shown the tops are 15, 55, 95, 131, 186 and 226, the last row ends at 266 and the button starts
// at 316. Without the notice and payment rows the button moves up to 255.
void KVTransferWriteInfoViewController::layoutRows()
{
    double y = 15;
    for (const auto& [rowView, shown, gap] :
        { std::tuple { std::shared_ptr<ui::View>(content_->subviews().front()), true, 0.0 },
            std::tuple { bankRow_, true, 0.0 }, std::tuple { noticeRow_, noticeRowShown(), 0.0 },
            std::tuple { nameRow_, true, 15.0 }, std::tuple { amountRow_, true, 15.0 },
            std::tuple { payRow_, payAmountRowShown(), 0.0 } }) {
        rowView->setHidden(!shown);
        if (!shown)
            continue;
        y += gap;
        rowView->setFrame({ { 0, y }, rowView->frame().size });
        y += rowView->frame().size.height;
    }
    nextBtn_->setFrame({ { 10, y + 50 }, nextBtn_->frame().size });
}

void KVTransferWriteInfoViewController::reloadBankRow()
{
    const auto& form = KVTransferWriteInfoDTO::shareInstance();
    // An empty bankName is this page's sign for an unknown bank, and validNextButtonEnable keeps
    // the button off in that state.
    const bool known = !form.bankName.empty();
    bankTitleLabel_->setHidden(known);
    bankNameLabel_->setHidden(!known);
    bankNameLabel_->setText(known ? ValueStringUnit::formatString(form.bankName, 15) : std::string());
}

void KVTransferWriteInfoViewController::updateNoticeTimeCell(bool show)
{
    // The layout runs last, so the rows below close the gap or make room within the same call.
    sectionOneRowCount_ = show ? 3 : 2;
    noticeTimeLabel_->setText(KVTransferWriteInfoDTO::shareInstance().noticeTime);
    layoutRows();
}

void KVTransferWriteInfoViewController::updatePayAmountCell(bool show)
{
    rowCount_ = show ? 2 : 1;
    if (show) {
        const auto& form = KVTransferWriteInfoDTO::shareInstance();
        // The sum is in yuan: "1,000" parses to 100000 fen and becomes 1000.00, and with a charge
        // of 2.50 the text to be grouped is "1002.50". The charge is -1 while no fee is known, so
        // show may be true only for a charge above 0.
        const double amount = static_cast<double>(fenOfAmount(amountField_->text()).value_or(0)) / 100.0;
        payAmountLabel_->setText(
            ValueStringUnit::amountAddDouhao(writeInfoYuan(amount + form.servicecharges)));
        serviceChargesLabel_->setText("含手续费" + writeInfoYuan(form.servicecharges) + "元");
    }
    layoutRows();
}

void KVTransferWriteInfoViewController::validNextButtonEnable()
{
    // Asks only whether the form looks complete. Card length and the characters of the name are
    // left to formRefusal on the tap, which has a message for each.
    const auto fen = fenOfAmount(amountField_->text());
    const bool enabled = !cardDigits().empty() && !nameField_->text().empty() && fen && *fen > 0
        && !KVTransferWriteInfoDTO::shareInstance().bankName.empty();
    nextBtn_->setEnabled(enabled);
    // Without the artwork this colour is what tells the enabled button from the disabled one.
    if (!gfx::Image::imageNamed("button_normal.png"))
        nextBtn_->setBackgroundColor(gfx::Color::fromHex(enabled ? 0x228FFF : 0xB8C7D6));
}

void KVTransferWriteInfoViewController::getBankInfoByCardNum()
{
    // The flag says that the number has been asked about, not that an answer came. It goes up
    // before the request and keeps textFieldDidEndEditing from asking twice.
    isCardbinQuery_ = true;
    transferCardbinQueryService_.transferCardbinQueryRequest(cardDigits());
}

void KVTransferWriteInfoViewController::getTransferConfig()
{
    isConfigQuery_ = true;
    transferConfigQueryService_.transferConfigQueryRequest(KVTransferWriteInfoDTO::shareInstance().prdId);
}

void KVTransferWriteInfoViewController::getTransferFee()
{
    // From here nextBtnClicked does not ask for the fee again until the flag is cleared, as an
    // edit of the amount does. The amount is sent as fen, so "12.5" goes out as "1250".
    isFeeQuery_ = true;
    transferFeeQueryService_.transferFeeQueryRequest(KVTransferWriteInfoDTO::shareInstance().prdId,
        std::to_string(fenOfAmount(amountField_->text()).value_or(0)));
}

void KVTransferWriteInfoViewController::forgetBank()
{
    // The typed name and amount stay in their fields. When the next configuration arrives, the fee
    // for that amount is asked for again.
    isCardbinQuery_ = false;
    isConfigQuery_ = false;
    amountField_->setPlaceholder("");
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.initData();
    transferConfigDTO_.reset();
    reloadBankRow();
    updateNoticeTimeCell(false);
    updatePayAmountCell(false);
}

bool KVTransferWriteInfoViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The field still holds the old text here, so the result of the edit is built first and judged
    // before it is let in.
    const std::string after = Text::replacingCharacters(field.text(), range, replacement);
    if (&field == amountField_.get()) {
        if (!amountChangeAllowed(field.text(), replacement, after))
            return false;
        // The fee belonged to the old amount, so it has to be asked for anew, and the payment row
        // goes because its total is out of date.
        isFeeQuery_ = false;
        auto& form = KVTransferWriteInfoDTO::shareInstance();
        if (form.servicecharges > 0) {
            form.servicecharges = -1;
            updatePayAmountCell(false);
        }
    } else if (&field == cardField_.get() && isCardbinQuery_) {
        // A new number: the bank, product, notice and fee of the old one no longer hold.
        forgetBank();
    }
    // Calling validNextButtonEnable directly would judge the old text, as the edit is applied only
    // after true is returned.
    std::weak_ptr<KVTransferWriteInfoViewController> weak = self();
    // The state of "下一步" follows the text once the change is in.
    RunLoop::main().post([weak] {
        if (auto page = weak.lock())
            page->validNextButtonEnable();
    });
    return true;
}

bool KVTransferWriteInfoViewController::textFieldShouldClear(ui::TextField& field)
{
    // An empty card, name or amount makes the form incomplete, so the button goes off without
    // waiting for the text to change.
    nextBtn_->setEnabled(false);
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    if (&field == cardField_.get() && !form.bankName.empty()) {
        form.bankName.clear();
        form.cardNumberStr.clear();
        form.bankIconUrl.clear();
        // A successful lookup had lowered this; raising it lets the bank row react to taps again.
        form.canSelectBank = true;
        amountField_->setPlaceholder("");
        reloadBankRow();
        isCardbinQuery_ = isConfigQuery_ = isFeeQuery_ = false;
        updateNoticeTimeCell(false);
    } else if (&field == amountField_.get() && payAmountRowShown()) {
        isFeeQuery_ = false;
        form.servicecharges = -1;
        updatePayAmountCell(false);
    }
    return true;
}

void KVTransferWriteInfoViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    if (&field == amountField_.get())
        field.setText(writeInfoWithoutCommas(field.text()));
}

void KVTransferWriteInfoViewController::textFieldDidEndEditing(ui::TextField& field)
{
    // While nextBtnClicked closes the keyboard, the check and the queries in this method are
    // skipped, since it does its own.
    if (!isClickNext_)
        validNextButtonEnable();
    if (&field == amountField_.get()) {
        // "1234.5" parses to 123450 fen and is shown again with two decimals and commas. Text that
        // does not parse stays as typed, so the user can correct it.
        const auto fen = fenOfAmount(field.text());
        if (!field.text().empty() && fen)
            field.setText(ValueStringUnit::amountAddDouhao(writeInfoYuan(static_cast<double>(*fen) / 100.0)));
        if (!isClickNext_ && fen && *fen > 0 && !KVTransferWriteInfoDTO::shareInstance().prdId.empty())
            getTransferFee();
    } else if (&field == cardField_.get()) {
        // A number of 14 digits or more is looked up once; an edit or a refusal lowers
        // isCardbinQuery_ and allows another try.
        if (!isClickNext_ && cardDigits().size() > 13 && !isCardbinQuery_)
            getBankInfoByCardNum();
    }
}

bool KVTransferWriteInfoViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void KVTransferWriteInfoViewController::keyBoardDoneButtonPressed()
{
    // Number pads have no return key, so the toolbar button ends editing for these two fields,
    // while the name field uses textFieldShouldReturn. Giving up focus is also what starts the
    // lookup or the fee query, through textFieldDidEndEditing.
    if (cardField_->isFirstResponder())
        cardField_->resignFirstResponder();
    else if (amountField_->isFirstResponder())
        amountField_->resignFirstResponder();
}

bool KVTransferWriteInfoViewController::transferCardbinQueryIsCurrent(const std::string& cardNo) const
{
    // An answer for a number that was edited in the meantime no longer matches and counts as
    // outdated.
    return cardNo == cardDigits();
}

void KVTransferWriteInfoViewController::transferCardbinQueryWithResult(
    bool result, const std::optional<std::string>& errorCode)
{
    isClickNext_ = false;
    if (result) {
        // The number has settled the bank, so the bank row stops reacting to taps. reloadBankRow
        // reads the name from the shared form, which must hold it before this method is called.
        KVTransferWriteInfoDTO::shareInstance().canSelectBank = false;
        reloadBankRow();
        getTransferConfig();
        validNextButtonEnable();
        return;
    }
    // The bank stays unknown; a later edit may look it up again.
    isCardbinQuery_ = false;
    // Stored before the field may be emptied below, so that bankRowTapped can recognise the
    // number.
    cardbinRefusedNumber_ = cardDigits();
    const std::string message = errorCode.value_or("");
    // errorCode carries the text shown to the user. This one text also empties the field and puts
    // the cursor back in it; the match is literal, so a reworded message would only be displayed.
    if (message == "请输入储蓄卡卡号") {
        cardField_->setText(std::string());
        cardField_->becomeFirstResponder();
    }
    presentSheet(sharedController(), message);
}

bool KVTransferWriteInfoViewController::transferConfigQueryIsCurrent(const std::string& prdId) const
{
    // Once the form has taken on another product, an answer for the earlier one does not match.
    return prdId == KVTransferWriteInfoDTO::shareInstance().prdId;
}

void KVTransferWriteInfoViewController::transferConfigQueryWithResult(bool result,
    const std::shared_ptr<KVTransferConfigDTO>& transferConfigDTO,
    const std::optional<std::string>& errorCode)
{
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    if (!result || !transferConfigDTO) {
        // A failure takes away the notice but leaves the bank in the form, so the row still names
        // it.
        form.noticeTime.clear();
        transferConfigDTO_.reset();
        presentSheet(sharedController(), errorCode.value_or(""), 160);
        updateNoticeTimeCell(false);
        return;
    }
    transferConfigDTO_ = transferConfigDTO;
    form.noticeTime = transferConfigDTO->noticeTime.value_or("");
    amountField_->setPlaceholder(transferConfigDTO->everyAmountNotice.value_or(""));
    // An amount typed before the bank was known has had no fee query, because
    // textFieldDidEndEditing needs a product for it. It is made up for here.
    const auto fen = fenOfAmount(amountField_->text());
    if (fen && *fen > 0)
        getTransferFee();
    validNextButtonEnable();
    updateNoticeTimeCell(true);
}

void KVTransferWriteInfoViewController::transferFeeQueryWithResult(
    bool result, const std::optional<std::string>& transferFee, const std::optional<std::string>&)
{
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    if (result) {
        char* end = nullptr;
        const std::string fee = transferFee.value_or("");
        // The fee comes as text in fen: "250" gives 2.50 yuan. strtod leaves end at the first
        // character it cannot read, so "25x" gives -1, as does empty text. "0" gives 0, which also
        // keeps the payment row hidden.
        const double fen = std::strtod(fee.c_str(), &end);
        form.servicecharges = fee.empty() || (end && *end) ? -1 : fen / 100.0;
        updatePayAmountCell(form.servicecharges > 0);
    } else {
        form.servicecharges = -1;
        updatePayAmountCell(false);
    }
    // Only a tap that was waiting for the fee leads on from here; an answer to a query from
    // textFieldDidEndEditing just updates the row. A failed query opens the confirmation too, with
    // the charge at -1.
    if (isClickNext_) {
        isClickNext_ = false;
        removeImageGifOverFlowView(sharedController());
        pushConfirmation();
    }
}

void KVTransferWriteInfoViewController::nextBtnClicked()
{
    // Has to be set before a field loses focus, or textFieldDidEndEditing would send a fee query
    // of its own beside the one below.
    isClickNext_ = true;
    if (cardField_->isFirstResponder())
        cardField_->resignFirstResponder();
    else if (amountField_->isFirstResponder())
        amountField_->resignFirstResponder();
    else if (nameField_->isFirstResponder())
        nameField_->resignFirstResponder();
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.amount = writeInfoWithoutCommas(amountField_->text());
    // For a payee card that cannot be edited, the number and name in the form are the source and
    // stay untouched.
    if (form.editable) {
        form.cardNumberStr = cardDigits();
        form.userName = nameField_->text();
    }
    if (auto refusal = formRefusal(cardDigits(), nameField_->text(), amountField_->text())) {
        presentSheet(sharedController(), *refusal);
        isClickNext_ = false;
        return;
    }
    // The fee was already asked for, so the page moves on at once, even if the answer is still on
    // its way. Otherwise the overlay stays up until transferFeeQueryWithResult removes it and
    // pushes the page.
    if (isFeeQuery_) {
        isClickNext_ = false;
        pushConfirmation();
        return;
    }
    displayImageGifOverFlowView(sharedController());
    getTransferFee();
}

void KVTransferWriteInfoViewController::pushConfirmation()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Nothing is handed over, as the number, name and amount are in the shared form by now.
    navigation->pushViewController(KVTransferConfirmViewController::create(), true);
}

void KVTransferWriteInfoViewController::rightButtonClick()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto picker = KVTransferReceiveBankCardViewController::create();
    std::weak_ptr<KVTransferWriteInfoViewController> weak = self();
    // The picker calls back without data, and cardPicked reads the choice from the shared form, so
    // the picker has to fill that first.
    picker->receiveObject([weak] {
        if (auto page = weak.lock())
            page->cardPicked();
    });
    navigation->pushViewController(picker, true);
}

void KVTransferWriteInfoViewController::cardPicked()
{
    isFeeQuery_ = false;
    isConfigQuery_ = false;
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    transferConfigDTO_.reset();
    updateNoticeTimeCell(false);
    // The fields are filled before any query, because getBankInfoByCardNum takes the number from
    // the card field and validNextButtonEnable reads both.
    cardField_->setText(writeInfoGrouped(form.cardNumberStr));
    nameField_->setText(form.userName);
    // A product id that is the literal text "null" or "(null)" counts as none.
    if (!form.prdId.empty() && form.prdId != "null" && form.prdId != "(null)") {
        // The card names its bank product: no lookup by number is needed.
        isCardbinQuery_ = true;
        reloadBankRow();
        getTransferConfig();
    } else {
        // Without a product the bank is unknown until the lookup answers, and the empty name keeps
        // the next button off meanwhile.
        form.bankName.clear();
        form.bankIconUrl.clear();
        reloadBankRow();
        isCardbinQuery_ = false;
        getBankInfoByCardNum();
    }
    validNextButtonEnable();
}

void KVTransferWriteInfoViewController::bankRowTapped()
{
    const auto& form = KVTransferWriteInfoDTO::shareInstance();
    // The bank of a fixed payee, or one found by the number lookup, cannot be changed by a tap.
    if (!form.editable || !form.canSelectBank)
        return;
    // A number the lookup already refused would only be refused again: the list lets the user choose.
    const std::string digits = cardDigits();
    // The list opens when a lookup was already asked, when there are fewer than 14 digits, or for
    // the refused number. A 16-digit number that has not been tried goes to the lookup instead.
    if (isCardbinQuery_ || digits.size() < 14 || digits == cardbinRefusedNumber_)
        gotoBankListView();
    else
        getBankInfoByCardNum();
}

void KVTransferWriteInfoViewController::gotoBankListView()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    auto picker = KVTransferBankListViewController::create();
    std::weak_ptr<KVTransferWriteInfoViewController> weak = self();
    picker->receiveObject([weak] {
        auto page = weak.lock();
        if (!page)
            return;
        // The placeholder came from the previous bank's configuration, so it is emptied until
        // getTransferConfig brings the one for the product now in the form.
        page->amountField_->setPlaceholder("");
        page->reloadBankRow();
        page->getTransferConfig();
        page->validNextButtonEnable();
    });
    navigation->pushViewController(picker, true);
}

void KVTransferWriteInfoViewController::backNavItemTapped()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    // Returning to the transfer home may skip several pages in between, which a plain pop would
    // show one by one.
    if (isFromTransferAccount_)
        for (const auto& page : navigation->viewControllers())
            if (KVPageClassRegistry::isKindOfClass(*page, "TransferAccountsHomepageViewController")) {
                navigation->popToViewController(page, true);
                return;
            }
    // Without a transfer home in the stack the page leaves by itself.
    navigation->popViewControllerAnimated(true);
}

void KVTransferWriteInfoViewController::submitEvent(ui::Button&)
{
    transferRecordClick();
}

void KVTransferWriteInfoViewController::transferRecordClick()
{
    const auto& form = KVTransferWriteInfoDTO::shareInstance();
    auto& list = KVTransferHistoryOrderListDTO::shareInstance();
    // The reset comes first, as it would otherwise wipe the card set below. That card is an object
    // of its own, so later edits of the form do not reach the records list.
    list.resetAllData();
    auto card = std::make_shared<KVTransferHistoryDTO>();
    card->bankName = form.bankName;
    card->cardNumberStr = form.cardNumberStr;
    card->bankIconUrl = form.bankIconUrl;
    card->cardHoldName = form.userName;
    list.setHistoryDTO(card);
    // The records page lives above the bills, which it opens; it is found by its class name.
    auto records = KVPageClassRegistry::makePage("KVTransferToBankCardHistoryListViewController");
    // Nothing opens when the registry yields no page or this page is in no navigation stack.
    if (records && navigationController())
        navigationController()->pushViewController(records, true);
}

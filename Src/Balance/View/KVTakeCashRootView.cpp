/*
 * Builds the withdrawal form and later fills it with card and limit data. initWithFrame lays out a
 * header chosen by mode, then the amount field, the limit line and the submit button, and wires
 * the three callbacks into the controls. The form starts with submit disabled and without card or
 * limit texts, which come with refreshdata. Amounts are compared as integer fen: the balance
 * arrives as yuan text, the limit as fen text, and both meet in placeholderText. The mode is fixed
 * at creation and decides which card labels exist.
 */
#include "Src/Balance/View/KVTakeCashRootView.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/Balance/Model/WithdrawCashService.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdio>

using namespace platform;

namespace {

// Yuan text ("80.00", "1288.5") to whole fen, exactly; a text that is not a number gives 0.
long long takeCashFen(const std::string& yuan)
{
    // Works on the digits with no floating point, so no fen is lost. "1288.5" splits into "1288"
    // and "5": 1288 * 100 = 128800, then 5 * 10 makes 128850.
    const auto parts = Text::components(Text::trimmed(yuan), ".");
    if (parts.empty())
        return 0;
    long long fen = Text::longLongValue(parts[0]) * 100;
    if (parts.size() > 1 && !parts[1].empty()) {
        // The first decimal counts tens of fen: "5" alone adds 50, while "05" adds 0 and then 5.
        fen += (parts[1][0] - '0') * 10;
        // Decimals past the second are dropped, not rounded: "1.239" gives 123.
        if (parts[1].size() > 1)
            fen += parts[1][1] - '0';
    }
    return fen;
}

// Writes fen as yuan, either with two decimals or rounded to whole yuan with halves going up.
// 128850 gives "1288.50" in the first form and (128850 + 50) / 100 = 1289 in the second.
std::string takeCashYuan(long long fen, bool decimals)
{
    char buffer[64];
    // The zero-padded remainder keeps an inner zero: 8005 gives "80.05", not "80.5".
    if (decimals)
        std::snprintf(buffer, sizeof buffer, "%lld.%02lld", fen / 100, fen % 100);
    else
        std::snprintf(buffer, sizeof buffer, "%lld", (fen + 50) / 100);
    return buffer;
}

} // namespace

// The two arguments come in different units and are compared in fen. With a balance of "1288.50"
// and a limit of "100000", 128850 >= 100000, so the text offers 1000.00. With a balance of "80.00"
// the 8000 fen stay and it offers 80.00.
std::string KVTakeCashRootView::placeholderText(
    const std::string& balanceYuan, const std::string& transactionLimitFen)
{
    const long long balance = takeCashFen(balanceYuan);
    long long most = balance;
    // An empty limit means no cap and has to be caught before parsing, because a limit of 0 would
    // bring the offer down to 0.00.
    if (!transactionLimitFen.empty()) {
        const long long limit = Text::longLongValue(transactionLimitFen);
        if (balance >= limit)
            most = limit;
    }
    return "本次最多可提现" + takeCashYuan(most, true) + "元";
}

// The limit is already in fen, so it is parsed directly; takeCashFen would multiply it by 100
// again. "500000" shows as 5000, and "9950" shows as 100 because this form rounds to whole yuan.
std::string KVTakeCashRootView::limitText(const std::string& transactionLimitFen)
{
    if (transactionLimitFen.empty())
        return "每笔限额无限制";
    return "每笔限额" + takeCashYuan(Text::longLongValue(transactionLimitFen), false) + "元";
}

// Mode 1 builds the card row and any other value the add-card button. The closures copy single
// callbacks out of actions and hold no pointer to the view, so the buttons do not keep their own
// parent alive.
std::shared_ptr<KVTakeCashRootView> KVTakeCashRootView::initWithFrame(
    const gfx::Rect& frame, long mode, Actions actions, const std::shared_ptr<void>& owner)
{
    auto view = std::shared_ptr<KVTakeCashRootView>(new KVTakeCashRootView());
    view->setFrame(frame);
    view->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    view->mode_ = mode;
    const double w = frame.size.width;
    // The field, the limit line and the submit button take the screen width, while the header
    // takes the frame width, so their edges line up only when the frame is as wide as the screen.
    const double s = ui::Screen::mainScreen().bounds().size.width;
    view->headerView_ = ui::View::create({ { 0, 0 }, { w, 97 } });
    // The bank labels, the icon and the arrival line are created only in this branch. In other
    // modes their pointers stay null, and refreshdata relies on the same test.
    if (mode == 1) {
        auto card = ui::View::create({ { 0, 0 }, { w, 63 } });
        card->setBackgroundColor(gfx::Color::whiteColor());
        view->bankIconImage_ = EGOImageViewEx::create({ { 14, 18 }, { 24, 24 } });
        view->bankIconImage_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
        card->addSubview(view->bankIconImage_);
        view->bankNameLabel_ = ui::Label::create({ { 48, 10 }, { 200, 16 } });
        view->bankNameLabel_->setFont(gfx::Font::systemFontOfSize(16));
        view->bankNameLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
        card->addSubview(view->bankNameLabel_);
        view->bankAccountLabel_ = ui::Label::create({ { 48, 34 }, { 200, 16 } });
        view->bankAccountLabel_->setFont(gfx::Font::systemFontOfSize(13));
        view->bankAccountLabel_->setTextColor(
            gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
        card->addSubview(view->bankAccountLabel_);
        auto arrow = ui::ImageView::create({ { w - 30, 25 }, { 16, 16 } });
        arrow->setImage(gfx::Image::imageNamed("right_arrow_press.png"));
        card->addSubview(arrow);
        view->headerView_->addSubview(card);
        view->toAccountTimeLabel_ = ui::Label::create({ { 10, 63 + 12 }, { s - 30, 15 } });
        view->toAccountTimeLabel_->setTextColor(gfx::Color::colorWithRed(0.4, 0.4, 0.4));
        view->toAccountTimeLabel_->setFont(gfx::Font::systemFontOfSize(12));
        view->headerView_->addSubview(view->toAccountTimeLabel_);
        // Spans the whole 97-point header, so a tap on the card or on the arrival line runs
        // addCardAction.
        view->addCardBtn_ = ui::Button::create({ { 0, 0 }, { w, 97 } });
        view->addCardBtn_->setAccessibilityIdentifier("takecash.card");
    } else {
        view->addCardBtn_ = ui::Button::create({ { 14, 14 }, { w - 28, 72 } });
        view->addCardBtn_->setBackgroundImage(gfx::Image::imageNamed("addcard_bg"));
        view->addCardBtn_->setBackgroundColor(gfx::Color::whiteColor());
        auto title = ui::Label::create({ { (s - 100) / 2 + 7, 18 }, { 100, 22 } });
        title->setText("添加银行卡");
        title->setTextColor(gfx::Color::fromHex(0x288FFF));
        title->setFont(gfx::Font::systemFontOfSize(17));
        view->addCardBtn_->addSubview(title);
        auto hint = ui::Label::create({ { (s - 200) / 2 - 10, 41 }, { 200, 22 } });
        hint->setText("即日起需开通快捷才能进行提现");
        hint->setTextColor(gfx::Color::fromHex(0x909090));
        hint->setFont(gfx::Font::systemFontOfSize(12));
        view->addCardBtn_->addSubview(hint);
        view->addCardBtn_->setAccessibilityIdentifier("takecash.addCard");
    }
    auto addCard = actions.addCardAction;
    // Calling an empty std::function throws, so each handler tests its callback first and a caller
    // may leave any of them unset.
    view->addCardBtn_->addAction(
        [addCard](ui::Control&) {
            if (addCard)
                addCard();
        },
        ui::ControlEventTouchUpInside);
    // Added after the card and the arrival line so that it lies above them and receives the taps.
    view->headerView_->addSubview(view->addCardBtn_);
    view->addSubview(view->headerView_);

    // The vertical positions are running sums: header 97 plus a gap of 5 puts the field at 102,
    // its height of 43 ends at 145, the limit line starts at 151 and submit at 198. A new header
    // height has to be carried into each sum.
    view->moneyTextField_ = ui::TextField::create({ { 0, 97 + 5 }, { s, 43 } });
    view->moneyTextField_->setBackground(gfx::Image::imageNamed("KVInputbox.png"));
    view->moneyTextField_->setBackgroundColor(gfx::Color::whiteColor());
    view->moneyTextField_->setFont(gfx::Font::systemFontOfSize(15));
    view->moneyTextField_->setKeyboardType(ui::KeyboardType::DecimalPad);
    view->moneyTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    auto left = ui::View::create({ { 0, 0 }, { 90, 43 } });
    auto caption = ui::Label::create({ { 14, 0 }, { 90, 43 } });
    caption->setText("提现金额：");
    caption->setFont(gfx::Font::systemFontOfSize(16));
    caption->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    left->addSubview(caption);
    view->moneyTextField_->setLeftView(left);
    view->moneyTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    view->moneyTextField_->setAccessibilityIdentifier("takecash.amount");
    auto done = actions.numberPadDoneClick;
    displayDoneItem(*view->moneyTextField_, "完成", owner, [done](ui::BarButtonItem&) {
        if (done)
            done();
    });
    view->addSubview(view->moneyTextField_);

    view->takeCashTimesLabel_ = ui::Label::create({ { 14, 97 + 5 + 43 + 6 }, { s - 30, 13 } });
    view->takeCashTimesLabel_->setFont(gfx::Font::systemFontOfSize(12));
    view->takeCashTimesLabel_->setTextColor(gfx::Color::colorWithRed(0.6, 0.6, 0.6));
    view->addSubview(view->takeCashTimesLabel_);

    view->takeCashBtn_ = ui::Button::create({ { 14, 97 + 5 + 43 + 53 }, { s - 28, 40 } });
    view->takeCashBtn_->setTitle(std::string("提现"));
    view->takeCashBtn_->setTitleColor(gfx::Color::whiteColor());
    view->takeCashBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    view->takeCashBtn_->setAccessibilityIdentifier("takecash.submit");
    auto takeCash = actions.takeCashAction;
    view->takeCashBtn_->addAction(
        [takeCash](ui::Control&) {
            if (takeCash)
                takeCash();
        },
        ui::ControlEventTouchUpInside);
    // Must follow the assignment of takeCashBtn_, which it dereferences. Enabling is left to the
    // caller through SetTakeCashBtnEnable.
    view->SetTakeCashBtnNotEnable();
    view->addSubview(view->takeCashBtn_);
    return view;
}

// Image, colour and enabled flag change together, so the look matches whether a tap works;
// SetTakeCashBtnNotEnable sets the same three.
void KVTakeCashRootView::SetTakeCashBtnEnable()
{
    takeCashBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button"));
    takeCashBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    takeCashBtn_->setEnabled(true);
}

void KVTakeCashRootView::SetTakeCashBtnNotEnable()
{
    takeCashBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_disable.png"));
    takeCashBtn_->setBackgroundColor(gfx::Color::fromHex(0xCCCCCC));
    takeCashBtn_->setEnabled(false);
}

// The texts are computed once per call, so a changed balance, card or limit shows only after
// another call. The balance is read from the current user; without one the empty text counts as 0
// and the offer is 0.00.
void KVTakeCashRootView::refreshdata(const WithdrawCashDTO& card, const WithdrawLimitDTO& limits)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    moneyTextField_->setPlaceholder(
        placeholderText(user ? user->plumoraBalance() : std::string(), limits.transactionLimit));
    takeCashTimesLabel_->setText(limitText(limits.transactionLimit));
    // Everything below touches views that exist only in mode 1. The placeholder and the limit line
    // are set before this exit because both modes show them.
    if (mode_ != 1)
        return;
    toAccountTimeLabel_->setText(WithdrawCashDTO::text(card.withdrawDesc) + " (免手续费)");
    const std::string icon = WithdrawCashDTO::text(card.iconUrl);
    // An empty address is passed on as no address at all, not as an empty string.
    bankIconImage_->setImageURL(icon.empty() ? std::nullopt : std::optional<std::string>(icon));
    bankNameLabel_->setText(WithdrawCashDTO::text(card.bankName));
    // Only type "2" reads as a credit card; a missing or different type is shown as a debit card.
    bankAccountLabel_->setText(
        "尾号 " + card.cardTail() + (WithdrawCashDTO::text(card.cardType) == "2" ? "  信用卡" : "  储蓄卡"));
}

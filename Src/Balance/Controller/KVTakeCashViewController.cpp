/*
 * Lets the user withdraw balance to a bank card. Loading runs in a chain: the card list arrives,
 * chooseCard picks one, the limits are fetched, and only then is the form built. Submitting checks
 * the card and amount locally, asks the back end for a pre-check, finds out whether the simple
 * passcode is available, and collects either that passcode or the pay password. withdrawDto_
 * carries the chosen card, amount, fees and password through these steps, and withdrawing_ admits
 * one withdrawal request at a time. The final reply updates the local balance and leaves the page,
 * or shows why the withdrawal was refused.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Balance/View/KVTakeCashRootView.h"
#include "Src/CardManagement/Module/CardManagementEntries.h"
#include "Src/Global/PageClass/KVFunctionNotice.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include <cstdio>
#include <mutex>

using namespace platform;
namespace support = KVTransferRequestSupport;

namespace {

// Fallback for replies that bring no usable message of their own.
constexpr const char* kTakeCashServerBusy = "抱歉，服务器忙，请稍后重试。";
// The real-name feature's certificate page, its title "高级实名" by default.
constexpr const char* kSeniorRealNamePageClass = "SeniorRealNameViewController";

// Whole and fraction digits of a decimal text; false when it is no plain decimal number.
bool takeCashDecimal(const std::string& text, std::string& whole, std::string& fraction)
{
    // Splits at the first point, so "1.2.3" leaves "2.3" as the fraction and fails the digit check
    // below. A sign or an exponent fails there too.
    const std::string t = Text::trimmed(text);
    const std::size_t point = t.find('.');
    whole = t.substr(0, point);
    fraction = point == std::string::npos ? std::string() : t.substr(point + 1);
    // Rejects an empty text and a lone "."; "5." and ".5" still count as numbers.
    if (whole.empty() && fraction.empty())
        return false;
    for (const std::string* part : { &whole, &fraction })
        for (char c : *part)
            if (c < '0' || c > '9')
                return false;
    // Both parts are brought to one form so they can be compared as text: "007.50" becomes "7" and
    // "5", and ".5" becomes "0" and "5".
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    if (whole.empty())
        whole = "0";
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    return true;
}

// Yuan text to whole fen, exactly.
long long takeCashFenOf(const std::string& yuan)
{
    return Text::longLongValue(convertedYuanToFen(Text::trimmed(yuan)));
}

} // namespace

std::shared_ptr<KVTakeCashViewController> KVTakeCashViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTakeCashViewController>(new KVTakeCashViewController());
}

// Kept apart from create() so the class can be registered without building a page; call_once lets
// both be called repeatedly.
void KVTakeCashViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTakeCashViewController>(
            kClassName, "", [] { return KVTakeCashViewController::create(); });
    });
}

KVTakeCashViewController::KVTakeCashViewController()
{
    setTitle("余额提现");
}

KVTakeCashViewController::~KVTakeCashViewController()
{
    // Ends the add-card observation that viewDidLoad started for this object.
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Gives the page as a shared pointer of its own type. Blocks stored in views or services turn it
// into a weak pointer before capturing it, so they do not keep the page alive.
std::shared_ptr<KVTakeCashViewController> KVTakeCashViewController::self()
{
    return std::static_pointer_cast<KVTakeCashViewController>(sharedController());
}

// Compares two decimal texts digit by digit, giving -1, 0 or 1, without going through floating
// point. A text that is no plain decimal number counts as zero.
int KVTakeCashViewController::compareDecimals(const std::string& a, const std::string& b)
{
    std::string aw, af, bw, bf;
    if (!takeCashDecimal(a, aw, af))
        aw = "0", af.clear();
    if (!takeCashDecimal(b, bw, bf))
        bw = "0", bf.clear();
    // With leading zeros gone, the longer whole part is the larger number: "100" beats "99.5" on
    // length alone. At equal length, text order is also numeric order.
    if (aw.size() != bw.size())
        return aw.size() < bw.size() ? -1 : 1;
    if (aw != bw)
        return aw < bw ? -1 : 1;
    // Pads the shorter fraction with zeros so that both have the same length: "10.5" against
    // "10.25" compares "50" with "25".
    const std::size_t n = std::max(af.size(), bf.size());
    af.resize(n, '0');
    bf.resize(n, '0');
    return af == bf ? 0 : af < bf ? -1 : 1;
}

// Returns the text to show for the first rule the amount breaks, or nullopt when it may be
// submitted. The order decides the message: balance first, then the card's single-transaction
// limit, then the form of the number.
std::optional<std::string> KVTakeCashViewController::amountRefusal(
    const std::string& amount, const std::string& balanceYuan, const std::string& cardTransactionLimit)
{
    // The balance in integer fen against the amount in integer fen.
    if (takeCashFenOf(amount) > takeCashFenOf(balanceYuan))
        return std::string("您输入的提现金额大于普路摩余额，请重新输入！");
    // An empty limit means the card has none to check. An amount equal to the limit passes; with a
    // limit of "5000", "5000.01" is refused.
    if (!cardTransactionLimit.empty() && compareDecimals(amount, cardTransactionLimit) > 0)
        return std::string("您输入的提现金额大于单笔限额，请重新输入！");
    char formatted[64];
    std::snprintf(formatted, sizeof formatted, "%.2f", Text::doubleValue(amount));
    const std::size_t point = amount.find('.');
    // Refuses what rounds to nothing ("0", "0.004"), a text that ends in a point ("12.") and three
    // or more decimals: in "1.234" the point is at 1, so 5 - 1 - 1 = 3. "1.20" passes.
    if (std::string(formatted) == "0.00" || (!amount.empty() && amount.back() == '.')
        || (point != std::string::npos && amount.size() - point - 1 >= 3))
        return std::string("请输入正确的充值金额！");
    return std::nullopt;
}

// Picks the card the form starts with: the first with a quickAuthId, else the first whose
// supportQuickCard is "1", else simply the first. Returns null just for an empty list, which the
// caller turns into the no-card mode.
std::shared_ptr<WithdrawCashDTO> KVTakeCashViewController::chooseCard(
    const WithdrawCardList& cards, const std::optional<std::string>& targetCardID)
{
    if (cards.empty())
        return nullptr;
    std::shared_ptr<WithdrawCashDTO> chosen;
    for (const auto& card : cards)
        if (!WithdrawCashDTO::text(card->quickAuthId).empty()) {
            chosen = card;
            break;
        }
    // These cards cannot be used yet, but takeCashAction can offer to open quick pay on them, so
    // they rank above the rest.
    if (!chosen)
        for (const auto& card : cards)
            if (WithdrawCashDTO::text(card->quickAuthId).empty()
                && WithdrawCashDTO::text(card->supportQuickCard) == "1") {
                chosen = card;
                break;
            }
    if (!chosen)
        chosen = cards.front();
    // A requested card overrides the ranking, even if it is not ready for withdrawals. An id that
    // matches no card leaves the choice as it was; if several match, the last one wins.
    if (targetCardID && !support::isMissing(*targetCardID))
        for (const auto& card : cards)
            if (WithdrawCashDTO::text(card->cardId) == *targetCardID)
                chosen = card;
    return chosen;
}

// Decides whether an edit of the amount field may go through, judging by the text before the edit
// and the inserted text; the range is not looked at. Deletions always pass.
bool KVTakeCashViewController::amountEditAllowed(
    const std::string& current, Range, const std::string& replacement)
{
    const bool insertion = !replacement.empty();
    const std::size_t point = current.find('.');
    if (point == std::string::npos) {
        // Five whole digits are the most that can be typed: after "12345" another digit is
        // refused, but "." is let through to start the decimals.
        if (Text::length(current) == 5 && insertion && replacement != ".")
            return false;
        return true;
    }
    if (!insertion)
        return true;
    // Once two decimals are there, any insertion is refused, also one in front of the point:
    // "12.34" takes no further digit until something is deleted.
    if (current.size() - point - 1 >= 2)
        return false;
    // The text already has a point here, so a second one is turned away.
    if (replacement[0] == '.')
        return false;
    if (Text::length(current) == 8)
        return false;
    return true;
}

// Works from whole fen so that two decimals are always shown: "12.5" becomes 1250 and prints as
// "12.50".
std::string KVTakeCashViewController::successMessage(const std::string& amount, const WithdrawCashDTO& card)
{
    const long long fen = takeCashFenOf(amount);
    char yuan[64];
    std::snprintf(yuan, sizeof yuan, "%lld.%02lld", fen / 100, fen % 100);
    return "您已申请转出" + std::string(yuan) + "元到" + WithdrawCashDTO::text(card.bankName) + "（尾号"
        + card.cardTail() + "）储蓄卡。\n到账时间为:" + WithdrawCashDTO::text(card.withdrawDesc);
}

void KVTakeCashViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    std::weak_ptr<KVTakeCashViewController> weak = page;
    // A card added elsewhere reloads the list, so the page moves out of the no-card mode without
    // being reopened. The block holds the page weakly, since the notification center may outlive
    // it.
    NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<void>(page), kAddCardSucceeded, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock())
                self->getBindCard();
        });
    view()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    const auto screen = ui::Screen::mainScreen().bounds().size;
    rootScrollView_ = ui::ScrollView::create({ { 0, 64 }, { screen.width, screen.height - 64 } });
    view()->addSubview(rootScrollView_);
    // The footer is added to the page's view and not to the scroll view, so it stays at the bottom
    // while the form scrolls; being added later, it lies on top.
    auto footer = ui::View::create({ { 0, screen.height - 44 }, { screen.width, 44 } });
    footer->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    auto safe = ui::Label::create({ { 0, 14 }, { screen.width, 16 } });
    safe->setText("信息已加密，保障你的账户安全");
    safe->setFont(gfx::Font::systemFontOfSize(12));
    safe->setTextColor(gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0));
    safe->setTextAlignment(gfx::TextAlignment::Center);
    footer->addSubview(safe);
    view()->addSubview(footer);
    getBindCard();
}

void KVTakeCashViewController::viewDidAppear(bool animated)
{
    // Set ahead of the base call, so the title is already in place when the base class handles the
    // appearance.
    setPageTitle("账户余额-提现-提现（卡号金额密码）");
    CommonViewController::viewDidAppear(animated);
    // The function's notice bar, when the back end has one for withdrawals.
    KVFunctionNotice::showFunctionNotice(sharedController(), "withdraw");
}

void KVTakeCashViewController::showTip(const std::optional<std::string>& message)
{
    presentSheet(
        sharedController(), message && !support::isMissing(*message) ? *message : kTakeCashServerBusy, 0);
}

// Starts the loading chain, both when the view loads and after a card has been added. The overlay
// it raises is taken down by the card list reply.
void KVTakeCashViewController::getBindCard()
{
    displayImageGifOverFlowView(sharedController());
    getMyCardInfoService_.delegate = self();
    getMyCardInfoService_.beginGetQueryBindCardListInfoRequest();
}

void KVTakeCashViewController::getQueryBindCardListInfoWithRequest(
    bool ok, const std::optional<std::string>& message, const std::optional<WithdrawCardList>& list)
{
    removeImageGifOverFlowView(sharedController());
    // Done before the result check, so an absent list becomes an empty one and
    // shouldChangeCharactersInRange then keeps the withdraw button off.
    bankCardList_ = list.value_or(WithdrawCardList());
    if (!ok) {
        showTip(message);
        return;
    }
    IsFirstNotify_ = false;
    // takecashMode_ is 1 with a card to withdraw to and 0 without one. It decides how the form is
    // built, whether the button may be enabled and where addCardAction leads.
    if (auto chosen = chooseCard(bankCardList_, targetCardID_)) {
        takecashMode_ = 1;
        withdrawDto_ = chosen;
    } else {
        takecashMode_ = 0;
    }
    // Asked for in both modes, because the form is only created when the limits arrive.
    getMyCardInfoService_.beginGetCardLimitInfoRequest();
}

// Finishes loading. The form is made anew each time, because the mode is passed to it on creation
// and may have changed since the last load.
void KVTakeCashViewController::getMobileLimitInfoWithRequest(
    bool ok, const std::optional<std::string>& message, const std::shared_ptr<WithdrawLimitDTO>& limits)
{
    removeImageGifOverFlowView(sharedController());
    if (!ok || !limits) {
        showTip(message);
        return;
    }
    // Stored before rootView_ is created, so wherever rootView_ is set, limitDto_ is set as well.
    limitDto_ = limits;
    if (rootView_)
        rootView_->removeFromSuperview();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // The page owns the form and the form keeps these actions, so they capture the page weakly to
    // avoid an ownership cycle.
    std::weak_ptr<KVTakeCashViewController> weak = self();
    KVTakeCashRootView::Actions actions;
    actions.addCardAction = [weak] {
        if (auto s = weak.lock())
            s->addCardAction();
    };
    actions.takeCashAction = [weak] {
        if (auto s = weak.lock())
            s->takeCashAction();
    };
    actions.numberPadDoneClick = [weak] {
        if (auto s = weak.lock())
            s->numberPadDoneClick();
    };
    rootView_ = KVTakeCashRootView::initWithFrame(
        { { 0, 0 }, { screen.width, screen.height - 94 } }, takecashMode_, actions, sharedController());
    // Routes edits of the amount through this page's text field methods, which set the button
    // state and limit the digits.
    rootView_->moneyTextField()->setDelegate(self());
    rootScrollView_->addSubview(rootView_);
    rootView_->refreshdata(*withdrawDto_, *limitDto_);
}

bool KVTakeCashViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The pay password field has this page as its delegate too; its edits pass without the amount
    // rules.
    if (!rootView_ || &field != rootView_->moneyTextField().get())
        return true;
    // The button follows the text as it would be after the edit, though the edit may still be
    // refused below. The two agree: refusals only concern insertions, after which the text is not
    // empty either way.
    const std::string after = Text::replacingCharacters(field.text(), range, replacement);
    if (!Text::length(after) || bankCardList_.empty())
        rootView_->SetTakeCashBtnNotEnable();
    else
        rootView_->SetTakeCashBtnEnable();
    return amountEditAllowed(field.text(), range, replacement);
}

void KVTakeCashViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (rootView_ && &field == rootView_->moneyTextField().get())
        hideKeyBoard();
}

bool KVTakeCashViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void KVTakeCashViewController::numberPadDoneClick()
{
    hideKeyBoard();
}

// Ends editing and sets the button again from the text and the mode. Without a card the button
// stays off even if an amount has been typed.
void KVTakeCashViewController::hideKeyBoard()
{
    if (!rootView_)
        return;
    if (rootView_->moneyTextField()->isFirstResponder())
        rootView_->moneyTextField()->resignFirstResponder();
    if (!rootView_->moneyTextField()->text().empty() && takecashMode_ != 0)
        rootView_->SetTakeCashBtnEnable();
    else
        rootView_->SetTakeCashBtnNotEnable();
}

// Runs the local checks in the order the user can act on them: a card, an amount, a card able to
// withdraw, then balance and limit. Only after these is the back end asked, and its reply goes on
// in getCheckBeforeDrawWithdrawInfoRequest.
void KVTakeCashViewController::takeCashAction()
{
    hideKeyBoard();
    if (takecashMode_ == 0) {
        presentSheet(sharedController(), "请添加提现卡！");
        return;
    }
    const std::string amount = rootView_ ? rootView_->moneyTextField()->text() : std::string();
    if (support::isMissing(amount)) {
        presentSheet(sharedController(), "请输入的提现金额！");
        return;
    }
    const std::string quick = WithdrawCashDTO::text(withdrawDto_->quickAuthId);
    const std::string support_ = WithdrawCashDTO::text(withdrawDto_->supportQuickCard);
    // The card could have quick pay but it is not open yet, so the alert offers to open it; the
    // tag tells clickedButtonAtIndex which page to push.
    if (quick.empty() && support_ == "1") {
        auto alert = ui::AlertView::create(
            "提示", "此卡暂没开通快捷支付，不支持提现", self(), std::string("取消"), { "去开通" });
        alert->setTag(kTagOpenQuickPay);
        alert->show();
        return;
    }
    // This card cannot be given quick pay at all, so the only way on is to add another card.
    if (quick.empty() && support_ == "0") {
        auto alert = ui::AlertView::create(
            "提示", "此卡暂不支持提现，请添加新的银行卡", self(), std::string("取消"), { "添加" });
        alert->setTag(kTagAddCard);
        alert->show();
        return;
    }
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    if (auto refusal = amountRefusal(amount, user ? user->plumoraBalance() : std::string(),
            WithdrawCashDTO::text(withdrawDto_->transactionLimit))) {
        presentSheet(sharedController(), *refusal);
        return;
    }
    displayImageGifOverFlowView(sharedController());
    // Remembers the submitted amount apart from the text field, because the success message and
    // the new balance are worked out from it after the reply.
    submittedAmount_ = Text::trimmed(amount);
    // The record carries fen while the field holds yuan.
    withdrawDto_->withdrawAmount = convertedYuanToFen(submittedAmount_);
    getMyCardInfoService_.beginCheckBeforeDrawRequest(*withdrawDto_);
}

// Answers both card alerts of takeCashAction. Cancel leaves the form as it is, and a page that
// could not be made is not pushed.
void KVTakeCashViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (buttonIndex == alertView.cancelButtonIndex() || !navigationController())
        return;
    KVNeighbourPages::registerAll();
    std::shared_ptr<ui::ViewController> page;
    if (alertView.tag() == kTagOpenQuickPay) {
        // Quick pay on a card the user already has.
        page = CardManagementEntries::quickPayOnWithdrawCardPage(withdrawDto_, "银行卡-添加快捷卡");
    } else if (alertView.tag() == kTagAddCard) {
        page = CardManagementEntries::addCardPage(
            std::string("withdraw"), CardManagementEntries::kAddWithdrawCardPageTitle);
    }
    if (page)
        navigationController()->pushViewController(page, true);
}

// One control with two uses: without a card it opens the add-card page, with a card it opens the
// list to choose another.
void KVTakeCashViewController::addCardAction()
{
    hideKeyBoard();
    if (!navigationController())
        return;
    if (takecashMode_ == 0) {
        if (auto page = CardManagementEntries::addCardPage(
                std::string("withdraw"), CardManagementEntries::kAddWithdrawCardPageTitle))
            navigationController()->pushViewController(page, true);
        return;
    }
    auto list = MyWithdrawCashCardViewController::create();
    std::weak_ptr<KVTakeCashViewController> weak = self();
    // The chosen card replaces withdrawDto_, so later checks and requests work on it, and the form
    // is redrawn if it exists. A null card is ignored.
    list->receiveObject([weak](const std::shared_ptr<WithdrawCashDTO>& card) {
        auto s = weak.lock();
        if (!s || !card)
            return;
        s->withdrawDto_ = card;
        if (s->rootView_)
            s->rootView_->refreshdata(*card, *s->limitDto_);
    });
    navigationController()->pushViewController(list, true);
}

void KVTakeCashViewController::getCheckBeforeDrawWithdrawInfoRequest(bool ok,
    const std::shared_ptr<WithCheckBeforeDrawCashDTO>& check, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    if (!ok || !check) {
        showTip(message);
        return;
    }
    // Copied into withdrawDto_ because the withdrawal request is built from that same record.
    withdrawDto_->payAmount = check->payAmount;
    withdrawDto_->poundageAmount = check->poundageAmount;
    std::weak_ptr<KVTakeCashViewController> weak = self();
    // Asks whether the simple passcode can be used before any password is collected. Both outcomes
    // continue in deleteCardOfQuickpay.
    SimplePasswordService::querySimplePasswordStatusSuccess(
        [weak](const Value& reply) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            // All parts must hold: a dictionary reply, response code "0000", a dictionary under
            // respMsg and a status of "1". Anything else means the pay password is used.
            s->isSimplePwdReachable_ = reply.isDictionary()
                && support::replyText(reply, "responseCode") == "0000" && reply["respMsg"].isDictionary()
                && support::replyText(reply["respMsg"], "status") == "1";
            s->deleteCardOfQuickpay();
        },
        [weak](long, const std::string&) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            // A failed query does not stop the withdrawal; it falls back to the pay password.
            s->isSimplePwdReachable_ = false;
            s->deleteCardOfQuickpay();
        });
}

// Chooses how the user confirms: the passcode sheet if isSimplePwdReachable_ is set, else the pay
// password alert. The sheet is created once and reused by later attempts.
void KVTakeCashViewController::deleteCardOfQuickpay()
{
    if (!isSimplePwdReachable_) {
        payPasswordCheck();
        return;
    }
    if (!simplepwdView_) {
        simplepwdView_ = KVPasscodeView::simplePasscodeView();
        simplepwdView_->setPasscodeDelegate(self());
    }
    simplepwdView_->show();
}

// Tells the reply handler whether the attempt went through the passcode sheet, so that messages
// are laid on the sheet and not on the page behind it.
bool KVTakeCashViewController::sheetIsUp() const
{
    return simplepwdView_ && isSimplePwdReachable_;
}

void KVTakeCashViewController::simplePasscodeDidEndInput(const std::string& passcode)
{
    if (support::isMissing(passcode))
        return;
    // A withdrawal carries no order number the back end could tell a repeat by: one in flight at a
    // time, however often the passcode completes.
    if (withdrawing_)
        return;
    // Raised before the request goes out and lowered at the top of getMobileWithdrawInfoRequest,
    // whatever the reply says.
    withdrawing_ = true;
    displayImageGifOverFlowView(sharedController());
    withdrawDto_->password = passcode;
    // "00" goes with the simple passcode; the pay password alert sends "01".
    getMyCardInfoService_.beginCashMobileWithdrawInfoRequest(*withdrawDto_, "00");
}

void KVTakeCashViewController::closeBtnClicked(ui::Button&)
{
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(true, 0.2, nullptr);
}

// The sheet is taken away at once, without animation, before the recovery request puts up its
// overlay and later presents its own page.
void KVTakeCashViewController::findPwdBtnClicked(ui::Button&)
{
    if (simplepwdView_)
        simplepwdView_->dismissAnimated(false, 0, nullptr);
    resetSimplePassword();
}

void KVTakeCashViewController::resetSimplePassword()
{
    presentRecovery(1, kTakeCashServerBusy);
}

// The "forgot password" link of the pay password alert comes here with kind 2; resetSimplePassword
// uses kind 1.
void KVTakeCashViewController::resetPayPassword(long kind)
{
    presentRecovery(kind, "未知错误");
}

// Asks how the password of this kind can be recovered and presents the flow that comes back. The
// fallback text is used when a failure brings no message.
void KVTakeCashViewController::presentRecovery(long kind, const std::string& fallback)
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVTakeCashViewController> weak = self();
    FindPayPasswordService::beginGetFindMode(
        kind,
        [weak, fallback](bool ok, std::shared_ptr<ui::ViewController> first,
            std::optional<FindPayPasswordDTO> record, const std::optional<std::string>& message) {
            auto s = weak.lock();
            if (!s)
                return;
            removeImageGifOverFlowView(s->sharedController());
            // Success needs all three: the flag, a first page and a record. If one is absent, the
            // user gets a message and nothing is presented.
            if (!ok || !first || !record) {
                presentSheet(
                    s->sharedController(), message && !support::isMissing(*message) ? *message : fallback);
                return;
            }
            // The record is stored in the flow before it is presented, so the first page can find
            // it there.
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            (void)record->storeInFlow(flow.get());
            s->presentViewController(flow, true);
        },
        [weak, fallback](long, const std::string& message) {
            if (auto s = weak.lock()) {
                removeImageGifOverFlowView(s->sharedController());
                presentSheet(s->sharedController(), support::isMissing(message) ? fallback : message);
            }
        });
}

// Builds the alert that asks for the pay password, with its own field and recovery link. The alert
// is made anew on each call, so no earlier input is carried over.
void KVTakeCashViewController::payPasswordCheck()
{
    auto custom = ui::View::create({ { 0, 0 }, { 300, 55 } });
    auto frame = ui::ImageView::create({ { 14, 0 }, { 272, 35 } });
    frame->setImage(gfx::Image::imageNamed("textField_frame"));
    frame->setUserInteractionEnabled(true);
    // Inside the 272 wide frame this leaves 14 on each side: 14 + 244 + 14 = 272.
    passwordTextField_ = ui::TextField::create({ { 14, 2.5 }, { 244, 30 } });
    passwordTextField_->setPlaceholder("请输入普路摩支付密码");
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setFont(gfx::Font::systemFontOfSize(15));
    passwordTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
    passwordTextField_->setDelegate(self());
    passwordTextField_->setAccessibilityIdentifier("takecash.complexPassword");
    frame->addSubview(passwordTextField_);
    custom->addSubview(frame);
    auto forget = ui::Button::create({ { 226, 35 + 10 }, { 60, 12 } });
    forget->setTitle(std::string("忘记密码?"));
    forget->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    forget->setTitleColor(gfx::Color::fromHex(0x666666));
    std::weak_ptr<KVTakeCashViewController> weak = self();
    forget->addAction(
        [weak](ui::Control&) {
            auto s = weak.lock();
            if (!s)
                return;
            // The alert goes first, so that the recovery flow is not presented underneath it.
            if (s->alertview_)
                s->alertview_->dismiss();
            s->resetPayPassword(2);
        },
        ui::ControlEventTouchUpInside);
    custom->addSubview(forget);
    alertview_ = BBAlertView::initWithStyle(1, std::nullopt, std::string("请输入支付密码确认身份"), custom,
        {}, std::string("取消"), std::string("确定"));
    // Confirm must not close the alert by itself: with an empty password it stays up and shows a
    // tip. The confirm block dismisses it once the request has been sent.
    alertview_->setShouldDismissAfterConfirm(false);
    alertview_->setConfirmBlock([weak] {
        auto s = weak.lock();
        if (!s || !s->alertview_)
            return;
        std::string typed = s->passwordTextField_ ? s->passwordTextField_->text() : std::string();
        if (typed.empty()) {
            presentSheet(std::static_pointer_cast<ui::View>(s->alertview_), "请输入支付密码!", 90);
            return;
        }
        // Keeps a second tap on confirm from sending the withdrawal twice while one is in flight.
        if (s->withdrawing_)
            return;
        s->withdrawing_ = true;
        s->withdrawDto_->password = typed;
        // Overwrites the local copy. This has to follow the assignment above, since withdrawDto_
        // takes its own copy of the text.
        std::fill(typed.begin(), typed.end(), '\0');
        s->getMyCardInfoService_.beginCashMobileWithdrawInfoRequest(*s->withdrawDto_, "01");
        // The typed password goes with the request only.
        s->passwordTextField_->setText("");
        s->alertview_->dismiss();
    });
    // Cancelling empties the field, so the typed password does not linger in it.
    alertview_->setCancelBlock([weak] {
        if (auto s = weak.lock(); s && s->passwordTextField_)
            s->passwordTextField_->setText("");
    });
    alertview_->show();
}

// Handles the reply to both kinds of withdrawal request. Success closes the page; error code
// "3608" leads to the identity steps; other failures show a message and leave the page open for
// another try.
void KVTakeCashViewController::getMobileWithdrawInfoRequest(bool ok,
    const std::optional<std::string>& message, const std::string& errorCode,
    const std::string& isExistsUncheckRemainApply)
{
    // Comes first so that a refused withdrawal can be tried again.
    withdrawing_ = false;
    removeImageGifOverFlowView(sharedController());
    if (ok) {
        if (simplepwdView_)
            simplepwdView_->dismissAnimated(true, 0.2, nullptr);
        const std::string text = successMessage(submittedAmount_, *withdrawDto_);
        if (const auto& user = UserCenter::defaultCenter().userInfoDTO()) {
            // Takes the withdrawn amount off the stored balance in whole fen: "100.00" less
            // "30.50" is 10000 - 3050 = 6950, stored as "69.50".
            const long long left = takeCashFenOf(user->plumoraBalance()) - takeCashFenOf(submittedAmount_);
            char buffer[64];
            // The sign is written separately because integer division loses it for small sums: -5
            // fen has -5 / 100 = 0, yet must read "-0.05".
            std::snprintf(buffer, sizeof buffer, "%s%lld.%02lld", left < 0 ? "-" : "",
                (left < 0 ? -left : left) / 100, (left < 0 ? -left : left) % 100);
            user->setPlumoraBalance(buffer);
        }
        // Held in a local because it is still needed after this page has been popped.
        auto navigation = navigationController();
        if (navigation)
            navigation->popViewControllerAnimated(true);
        // Read after the pop, so this is the page the user returns to. It becomes the alert's
        // delegate if it implements that interface; otherwise the alert has none.
        std::shared_ptr<BBAlertViewDelegate> top;
        if (navigation && navigation->topViewController())
            top = std::dynamic_pointer_cast<BBAlertViewDelegate>(navigation->topViewController());
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, text, nullptr, top, std::string("确定"), std::nullopt);
        alert->setTag(1);
        alert->show();
        return;
    }
    if (errorCode == "3608") {
        // "1" means identity details are already under review, as the message says, so the user is
        // told to wait and is not sent to the real-name flow.
        if (isExistsUncheckRemainApply == "1") {
            if (sheetIsUp()) {
                // Empties the sheet so the passcode can be entered again, and puts the tip on the
                // sheet, which covers the page.
                simplepwdView_->clearPasscodeTextFeild();
                presentSheet(std::static_pointer_cast<ui::View>(simplepwdView_),
                    "提现金额已超额，完善的身份信息正在审核中");
            } else {
                presentSheet(sharedController(), "提现金额已超额，完善的身份信息正在审核中");
            }
            return;
        }
        // Here the sheet is closed altogether, because an alert follows that may lead away to
        // another flow.
        if (sheetIsUp()) {
            simplepwdView_->clearPasscodeTextFeild();
            simplepwdView_->dismissAnimated(true, 0.2, nullptr);
        }
        std::weak_ptr<KVTakeCashViewController> weak = self();
        auto alert = BBAlertView::initWithStyle(2, std::string("提示"), message.value_or(""), nullptr, {},
            std::string("取消"), std::string("去高级实名"));
        alert->setConfirmBlock([weak] {
            auto s = weak.lock();
            // The page is made by its registered name, which spares this code a dependency on the
            // real-name feature. If the registry gives none, the confirm button opens nothing.
            auto senior = KVPageClassRegistry::makePage(kSeniorRealNamePageClass);
            if (!s || !senior)
                return;
            auto flow = KVProtocolNavigationController::initWithRootViewController(senior);
            // Marks the flow as the senior real-name kind before it is presented, so its pages can
            // read that from userInfo.
            flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
                Value(KVProtocolNavigationController::kSeniorRealNameType));
            s->presentViewController(flow, true);
        });
        alert->show();
        return;
    }
    // After a passcode attempt the message goes on the emptied sheet, ready for another entry. The
    // pay password alert was already dismissed on sending, so its failures are shown on the page.
    if (sheetIsUp()) {
        simplepwdView_->clearPasscodeTextFeild();
        presentSheet(std::static_pointer_cast<ui::View>(simplepwdView_),
            message && !support::isMissing(*message) ? *message : kTakeCashServerBusy);
    } else {
        showTip(message);
    }
}

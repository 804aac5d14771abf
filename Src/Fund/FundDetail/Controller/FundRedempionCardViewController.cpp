/*
 * Takes an amount and a password and moves fund money to a bank card. Loading has two steps: the
 * bound cards are asked for first, then the transfer limits, and the form stays hidden until both
 * have succeeded once. withdrawDto_ is the chosen card and is shared by the card area, the request
 * and the success page. The amount rules are separate functions of their arguments, used while
 * typing and again on confirming. pocketMoney, the balance they check against, has to be set
 * before the form is used.
 */
#include "Src/Fund/FundDetail/Controller/FundRedempionCardViewController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Balance/Model/BalanceEntries.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cstdio>
#include <mutex>

using namespace platform;

namespace {

constexpr const char* kAddCardSucceeded = "Add_WithdrawBankSuccess";

// Rounds to two decimals, which amountRefusal relies on to recognise amounts that come to zero.
std::string cardYuan(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

} // namespace

std::shared_ptr<FundRedempionCardViewController> FundRedempionCardViewController::create()
{
    static std::once_flag once;
    // Registration happens once, when the first page is made. The factory calls create() itself,
    // so it must not run during registration: entering the same call_once again from inside would
    // deadlock.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<FundRedempionCardViewController>(
            kClassName, "", [] { return create(); });
    });
    auto page = std::shared_ptr<FundRedempionCardViewController>(new FundRedempionCardViewController());
    // An empty card, so that withdrawDto_ can be dereferenced before any card has been loaded or
    // chosen.
    page->withdrawDto_ = std::make_shared<WithdrawCashDTO>();
    // The notification centre keeps the closure. With a strong pointer the page would never be
    // destroyed, and its destructor is what removes the observer.
    std::weak_ptr<FundRedempionCardViewController> weak = page;
    page->observer_ = NotificationCenter::defaultCenter().addObserver(
        kAddCardSucceeded, nullptr, [weak](const Notification&) {
            if (auto strong = weak.lock())
                strong->beginGetQueryBindCardList();
        });
    return page;
}

FundRedempionCardViewController::~FundRedempionCardViewController()
{
    NotificationCenter::defaultCenter().removeObserver(observer_);
}

std::shared_ptr<FundRedempionCardViewController> FundRedempionCardViewController::self()
{
    return std::static_pointer_cast<FundRedempionCardViewController>(sharedController());
}

// Rules

std::optional<std::string> FundRedempionCardViewController::amountRefusal(
    const std::string& amount, const std::string& pocketMoney)
{
    const double value = Text::doubleValue(amount);
    if (value > Text::doubleValue(pocketMoney))
        return std::string("您输入的转出金额大于澄苑余额，请重新输入！");
    if (value > 49999)
        return std::string("单笔最高转出49999元！");
    // "5." has a numeric value of 5 and passes the checks above, so the unfinished form is caught
    // in the text.
    if (!amount.empty() && amount.back() == '.')
        return std::string("请输入完整的转出金额！");
    // Compared after rounding: "0.004" prints as "0.00" and is refused as zero, not for its three
    // decimals.
    if (cardYuan(value) == "0.00")
        return std::string("转出金额不能为0！");
    const std::size_t point = amount.find('.');
    // For "1.234" the length is 5 and the point is at 1, which leaves 5 - 1 - 1 = 3 decimals, one
    // too many.
    if (point != std::string::npos && amount.size() - point - 1 > 2)
        return std::string("输入金额只能为小数点后两位！");
    return std::nullopt;
}

// Judges one edit against the text before it is applied. It keeps most malformed input out while
// typing; what still gets through, such as a digit put in front of the point, is left to
// amountRefusal.
bool FundRedempionCardViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement, bool* refusedDigit)
{
    // An empty replacement is a deletion and is always let through.
    if (replacement.empty())
        return true;
    if (replacement == " ")
        return false;
    if (replacement == "." && current.empty())
        return false;
    const std::size_t point = current.find('.');
    if (point != std::string::npos) {
        if (replacement.find('.') != std::string::npos)
            return false;
        const long length = Text::length(current);
        // Concerns typing at the end. In "12.34" the length is 5 and the point is at 2, so two
        // decimals exist and another digit at position 5 is refused, while one at position 1 is
        // not stopped here.
        if (range.location >= length && length - static_cast<long>(point) - 1 >= 2)
            return false;
    }
    // After a lone "0" just a point may follow, so "05" cannot be typed; an edit at position 0 can
    // still replace the zero.
    if (current == "0")
        return range.location == 0 || replacement == ".";
    if (replacement.find_first_not_of("0123456789.\n") != std::string::npos) {
        // Set for this refusal alone, so the caller shows its digits message here and stays quiet
        // for the others. The pointer may be null.
        if (refusedDigit)
            *refusedDigit = true;
        return false;
    }
    return true;
}

std::string FundRedempionCardViewController::limitText(const std::string& canWithdrawCount)
{
    // The count is compared as text; touchEvent uses the same test to stop a transfer.
    if (canWithdrawCount == "0")
        return "今日转出次数已经用完";
    return "单笔最高49999元,今天还可转出" + canWithdrawCount + "次";
}

std::string FundRedempionCardViewController::cardTailText(const std::string& cardNo)
{
    const long length = Text::length(cardNo);
    // Numbers shorter than four characters show whole.
    return "尾号:" + (length > 4 ? Text::substringFrom(cardNo, length - 4) : cardNo) + " (储蓄卡)";
}

std::string FundRedempionCardViewController::fenOfAmount(const std::string& amount)
{
    char buffer[64];
    // Turns yuan into fen and rounds. 19.99 * 100 is slightly below 1999 in floating point, so
    // cutting off the fraction would give 1998, while "%.0f" gives "1999".
    std::snprintf(buffer, sizeof buffer, "%.0f", Text::doubleValue(amount) * 100);
    return buffer;
}

// Page

void FundRedempionCardViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xf2f2f2));
    const double width = view()->bounds().size.width - 10;
    content_ = ui::View::create({ { 5, 10 }, { width, 400 } });
    // Shown by the limit reply, when both the card and the remaining count are known.
    content_->setHidden(true);
    std::weak_ptr<FundRedempionCardViewController> weak = self();
    cardArea_ = ui::Button::create({ { 0, 0 }, { width, 120 } });
    cardArea_->setBackgroundColor(gfx::Color::whiteColor());
    cardArea_->setAccessibilityIdentifier("fundCard.card");
    std::static_pointer_cast<ui::Button>(cardArea_)->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->tapCardRow();
        },
        ui::ControlEventTouchUpInside);
    content_->addSubview(cardArea_);
    // The tags tell the two fields apart in the shared text field handlers, so they must match the
    // constants tested there.
    fundCashField_ = makeAmountField({ { 10, 130 }, { width - 20, 40 } }, kAmountTag, "fundCard.amount");
    content_->addSubview(fundCashField_);
    withdrawTimes_ = ui::Label::create({ { 10, 174 }, { width - 20, 20 } });
    withdrawTimes_->setFont(gfx::Font::systemFontOfSize(13.5));
    withdrawTimes_->setTextColor(gfx::Color::fromHex(0x999999));
    withdrawTimes_->setAccessibilityIdentifier("fundCard.times");
    content_->addSubview(withdrawTimes_);
    passwordField_
        = makePasswordField({ { 10, 205 }, { width - 20, 40 } }, kPasswordTag, "fundCard.password");
    content_->addSubview(passwordField_);
    addEditingActions({ fundCashField_, passwordField_ });
    makeSureBtn_ = ui::Button::create({ { 10, 265 }, { width - 20, 40 } });
    makeSureBtn_->setTitle(std::string("确认转出"));
    makeSureBtn_->setTitleColor(gfx::Color::whiteColor());
    makeSureBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    makeSureBtn_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_pressed.png"), ui::ControlStateHighlighted);
    makeSureBtn_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    makeSureBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    makeSureBtn_->setTag(kConfirmTag);
    // Stays disabled until isButtonCanPressed finds text in both fields.
    makeSureBtn_->setEnabled(false);
    makeSureBtn_->setAccessibilityIdentifier("fundCard.confirm");
    makeSureBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->touchEvent(kConfirmTag);
        },
        ui::ControlEventTouchUpInside);
    content_->addSubview(makeSureBtn_);
    view()->addSubview(content_);
}

void FundRedempionCardViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The flag is set before a card page is opened. Loading again on return would make the first
    // card the chosen one and undo the user's choice.
    if (!isFirstIn_)
        beginGetQueryBindCardList();
}

void FundRedempionCardViewController::beginGetQueryBindCardList()
{
    displayImageGifOverFlowView(sharedController());
    // The service and its delegate are set up once and used again for reloads and for the limit
    // request.
    if (!withdrawService_) {
        withdrawService_ = std::make_shared<WithdrawCashService>();
        withdrawService_->delegate = self();
    }
    withdrawService_->beginGetQueryBindCardListInfoRequest();
}

void FundRedempionCardViewController::showFailureTip(const std::optional<std::string>& message)
{
    const std::string text = message.value_or("");
    // A missing, empty or null-like message is replaced by the general busy text, so no blank tip
    // appears.
    if (text.empty() || FundRequest::isNullLike(text))
        presentSheet(sharedController(), FundRequest::kServerBusy);
    else
        presentSheet(sharedController(), text, 50);
}

// First step of loading. On success the waiting overlay stays up, because the limit request
// follows at once and its reply takes it down; a failure ends the chain here and has to remove it
// itself.
void FundRedempionCardViewController::getQueryBindCardListInfoWithRequest(
    bool result, const std::optional<std::string>& errorMsg, const std::optional<WithdrawCardList>& list)
{
    if (!result) {
        removeImageGifOverFlowView(sharedController());
        isRequestSuccess_ = false;
        showFailureTip(errorMsg);
        return;
    }
    isRequestSuccess_ = true;
    // A successful reply without a list counts as having no cards.
    bindCardInfoList_ = list.value_or(WithdrawCardList());
    isBingCard_ = !bindCardInfoList_.empty();
    // The first card becomes the chosen one on every load, replacing an earlier choice.
    if (isBingCard_)
        withdrawDto_ = bindCardInfoList_.front();
    withdrawService_->beginGetMobileLimitInfoRequest();
}

void FundRedempionCardViewController::getMobileLimitInfoWithRequest(
    bool result, const std::optional<std::string>& errorMsg, const std::shared_ptr<WithdrawLimitDTO>& limit)
{
    removeImageGifOverFlowView(sharedController());
    // A success without limit data is handled as a failure. On a first load the form then stays
    // hidden; after a reload it keeps showing the earlier state.
    if (!result || !limit) {
        showFailureTip(errorMsg);
        return;
    }
    limitDto_ = limit;
    withdrawTimes_->setText(limitText(limit->canWithdrawCount));
    content_->setHidden(false);
    reloadCardArea();
}

void FundRedempionCardViewController::reloadCardArea()
{
    // The area is rebuilt on each call; without this the new labels would lie on top of the old
    // ones.
    removeAllSubviews(*cardArea_);
    const double width = cardArea_->frame().size.width;
    char placeholder[96];
    std::snprintf(placeholder, sizeof placeholder, "可转出金额%.2f元", Text::doubleValue(pocketMoney));
    fundCashField_->setPlaceholder(placeholder);
    if (!isBingCard_) {
        // Shorter than the 120 used with a card. The fields below have fixed positions and do not
        // move.
        cardArea_->setFrame({ { 0, 0 }, { width, 80 } });
        auto icon = ui::ImageView::create({ { 20, 25 }, { 30, 30 } });
        icon->setImage(gfx::Image::imageNamed("addFundRedempionCard_icon.png"));
        cardArea_->addSubview(icon);
        auto text = ui::Label::create({ { 60, 20 }, { width - 80, 40 } });
        text->setText("请先添加一张银行卡");
        text->setFont(gfx::Font::systemFontOfSize(20));
        text->setTextColor(gfx::Color::fromHex(0x999999));
        cardArea_->addSubview(text);
        return;
    }
    cardArea_->setFrame({ { 0, 0 }, { width, 120 } });
    // Written into the shared card object, from which the placeholder below takes its amount.
    withdrawDto_->withdrawMoney = pocketMoney;
    auto logo = ui::ImageView::create({ { 15, 20 }, { 40, 40 } });
    auto image = gfx::Image::imageNamed("BANK_" + WithdrawCashDTO::text(withdrawDto_->bankCode) + ".png");
    // A bank code without its own picture gets the default logo.
    logo->setImage(image ? image : gfx::Image::imageNamed("BANK_default.png"));
    cardArea_->addSubview(logo);
    auto name = ui::Label::create({ { 65, 15 }, { width - 100, 20 } });
    name->setText(WithdrawCashDTO::text(withdrawDto_->bankName));
    name->setFont(gfx::Font::systemFontOfSize(15));
    name->setTextColor(gfx::Color::fromHex(0x111111));
    cardArea_->addSubview(name);
    auto tail = ui::Label::create({ { 65, 38 }, { width - 100, 20 } });
    tail->setText(cardTailText(WithdrawCashDTO::text(withdrawDto_->cardNo)));
    tail->setFont(gfx::Font::systemFontOfSize(15));
    tail->setTextColor(gfx::Color::fromHex(0x666666));
    tail->setAccessibilityIdentifier("fundCard.tail");
    cardArea_->addSubview(tail);
    auto desc = ui::Label::create({ { 65, 62 }, { width - 100, 40 } });
    desc->setText(WithdrawCashDTO::text(withdrawDto_->withdrawDesc));
    desc->setFont(gfx::Font::systemFontOfSize(12));
    desc->setTextColor(gfx::Color::fromHex(0x999999));
    desc->setNumberOfLines(0);
    cardArea_->addSubview(desc);
    auto arrow = ui::ImageView::create({ { width - 30, 50 }, { 10, 16 } });
    arrow->setImage(gfx::Image::imageNamed("arrow_icon.png"));
    cardArea_->addSubview(arrow);
    std::snprintf(placeholder, sizeof placeholder, "可转出金额%.2f元",
        Text::doubleValue(withdrawDto_->withdrawMoney.value_or("")));
    fundCashField_->setPlaceholder(placeholder);
}

// What a tap does depends on the loading state: after a failed card query it asks again, without a
// card it opens the page for adding one, and otherwise it opens the list to choose from.
void FundRedempionCardViewController::tapCardRow()
{
    if (!isRequestSuccess_) {
        beginGetQueryBindCardList();
        return;
    }
    if (!isBingCard_) {
        // Suppresses the reload on return; a card added meanwhile is announced by the notification
        // that create() listens for.
        isFirstIn_ = true;
        pushOnOwner(KVPageClassRegistry::makePage("OpenWithdrawCardViewController"));
        return;
    }
    std::weak_ptr<FundRedempionCardViewController> weak = self();
    // The list may outlive this page, so the callback holds it weakly. A null card keeps the
    // current choice.
    auto list = BalanceEntries::withdrawCardList(1, [weak](const std::shared_ptr<WithdrawCashDTO>& card) {
        auto page = weak.lock();
        if (!page || !card)
            return;
        page->withdrawDto_ = card;
        page->withdrawDto_->withdrawMoney = page->pocketMoney;
        page->reloadCardArea();
    });
    if (!list)
        return;
    // Set after the null check, so that a list that could not be made does not switch off later
    // reloads.
    isFirstIn_ = true;
    pushOnOwner(list);
}

void FundRedempionCardViewController::isButtonCanPressed()
{
    // Tests just for text in both fields; whether the amount is acceptable is checked on
    // confirming.
    const bool ready = !fundCashField_->text().empty() && !passwordField_->text().empty();
    makeSureBtn_->setEnabled(ready);
    makeSureBtn_->setSelected(ready);
}

bool FundRedempionCardViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The amount rules must not touch the password, which may contain letters.
    if (field.tag() != kAmountTag)
        return true;
    bool refusedDigit = false;
    const bool allowed = amountEditAllowed(field.text(), range, replacement, &refusedDigit);
    if (refusedDigit)
        presentSheet(sharedController(), "请输入数字", 50);
    return allowed;
}

void FundRedempionCardViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (field.tag() == kPasswordTag) {
        redemption_->password = field.text();
        return;
    }
    if (field.tag() != kAmountTag || field.text().empty())
        return;
    // Stored even when it exceeds the balance: this step warns but does not block. touchEvent
    // checks again and overwrites the value before sending.
    redemption_->redemptionAmount = fenOfAmount(field.text());
    if (Text::doubleValue(field.text()) > Text::doubleValue(pocketMoney))
        presentSheet(sharedController(), "您输入的转出金额大于澄苑余额，请重新输入！", 50);
}

void FundRedempionCardViewController::endEditing()
{
    fundCashField_->resignFirstResponder();
    passwordField_->resignFirstResponder();
}

// Any tag but the confirm button's means a field changed and just updates the button. Confirming
// goes through the checks in order and stops at the first that fails, so nothing is sent before
// all of them pass.
void FundRedempionCardViewController::touchEvent(long tag)
{
    if (tag != kConfirmTag) {
        isButtonCanPressed();
        return;
    }
    endEditing();
    const std::string amount = fundCashField_->text();
    if (amount.empty()) {
        fundCashField_->becomeFirstResponder();
        return;
    }
    if (auto refusal = amountRefusal(amount, pocketMoney)) {
        presentSheet(sharedController(), *refusal, 50);
        return;
    }
    if (passwordField_->text().empty()) {
        passwordField_->becomeFirstResponder();
        return;
    }
    // The limit is null until its reply arrives, and an unknown limit does not block here.
    if (limitDto_ && limitDto_->canWithdrawCount == "0") {
        presentSheet(sharedController(), "今日转出次数已经用完，请隔日再试！", 50);
        return;
    }
    // After a failed card query the chosen card may be out of date, so the cards are loaded again
    // and the user has to confirm once more.
    if (!isRequestSuccess_) {
        beginGetQueryBindCardList();
        return;
    }
    if (!isBingCard_) {
        pushOnOwner(KVPageClassRegistry::makePage("OpenWithdrawCardViewController"));
        return;
    }
    redemption_->transWay = "02";
    redemption_->cardId = WithdrawCashDTO::text(withdrawDto_->cardId);
    // Amount and password are read from the fields again, so the request does not depend on the
    // end-of-editing handler having run.
    redemption_->redemptionAmount = fenOfAmount(amount);
    redemption_->password = passwordField_->text();
    redemption_->productId = productId;
    sendRedemption();
}

void FundRedempionCardViewController::getFundRedempionCompletionWithRequest(
    bool result, const std::optional<std::string>& errorMsg, const std::string& returnCode)
{
    // A success is the reply's own flag here.
    answerRedemption(result, returnCode, errorMsg);
}

void FundRedempionCardViewController::gotoSuccessController()
{
    auto page = FundRedempionOverViewController::initWithFundRedempionType(0);
    // The success page gets the amount as typed, in yuan, not the fen value that was sent.
    page->redemptionMount = fundCashField_->text();
    page->cardNo = WithdrawCashDTO::text(withdrawDto_->cardNo);
    page->bankName = WithdrawCashDTO::text(withdrawDto_->bankName);
    page->withdrawDes = WithdrawCashDTO::text(withdrawDto_->withdrawDesc);
    pushOnOwner(page);
}

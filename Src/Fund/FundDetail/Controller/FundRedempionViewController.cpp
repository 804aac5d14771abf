/*
 * Carries a transfer to the balance from typing to outcome. Each edit of the amount is filtered as
 * it is typed, and the button is enabled once both fields hold text. A press checks the whole
 * amount again, because the filter judges an insertion by its first character and position, then
 * fills the shared request in fen and sends it. The answer returns through
 * getFundRedempionCompletionWithRequest, and gotoSuccessController shows the success page on the
 * owner.
 */
#include "Src/Fund/FundDetail/Controller/FundRedempionViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"

#include <cstdio>

using namespace platform;

std::shared_ptr<FundRedempionViewController> FundRedempionViewController::initWithOwner(
    const std::shared_ptr<ui::ViewController>& owner)
{
    auto page = std::shared_ptr<FundRedempionViewController>(new FundRedempionViewController());
    page->owner = owner;
    return page;
}

// The first failed test decides the message, so an amount that is both too large and badly formed
// is reported as too large. A posY of 0 stands for the sheet's default position.
std::optional<FundRedempionViewController::Refusal> FundRedempionViewController::checkRedempionMoneyRule(
    const std::string& amount, const std::string& pocketMoney)
{
    const std::string format = "转出金额数值必须为整数或小数，小数点后不超过2位";
    // Strictly greater, so the whole balance can go: with "100.00" available, "100" passes and
    // "100.01" is refused.
    if (Text::doubleValue(amount) > Text::doubleValue(pocketMoney))
        return Refusal { "您输入的赎回大于澄苑余额，请重新输入！", 0 };
    if (!InsureValidate::validateNumber(amount))
        return Refusal { format, 0 };
    char printed[64];
    // Rounding to two decimals first catches "0" and "0.0" but also "0.004", which is reported as
    // zero and not as a format error.
    std::snprintf(printed, sizeof printed, "%.2f", Text::doubleValue(amount));
    if (std::string(printed) == "0.00")
        return Refusal { "转出金额不能为0！", 50 };
    const std::size_t point = amount.find('.');
    // Counts the characters after the point: "12.345" has size 6 and the point at 2, so 3 remain
    // and it is refused.
    if (point != std::string::npos && amount.size() - point - 1 > 2)
        return Refusal { format, 0 };
    return std::nullopt;
}

std::string FundRedempionViewController::changeYuanToFen(const std::string& yuan)
{
    char printed[64];
    // "%f" rounds to six decimals before the fraction is cut off, which absorbs binary error: 0.29
    // * 100 is slightly under 29, prints as "29.000000" and gives "29", where a plain cast would
    // give 28. A real third decimal is dropped: "1.239" gives "123".
    std::snprintf(printed, sizeof printed, "%f", Text::doubleValue(yuan) * 100);
    const std::string text(printed);
    return std::to_string(Text::longLongValue(text.substr(0, text.find('.'))));
}

bool FundRedempionViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement, bool* refusedDigit)
{
    if (replacement.find_first_not_of("0123456789.\n") != std::string::npos) {
        if (refusedDigit)
            *refusedDigit = true;
        return false;
    }
    // An empty replacement is a deletion and is let through.
    if (replacement.empty())
        return true;
    const char first = replacement.front();
    // A leading newline passes the character test above and is refused here, without setting
    // refusedDigit, so the user sees no prompt.
    if (first != '.' && !(first >= '0' && first <= '9'))
        return false;
    const long length = Text::length(current);
    const long position = range.location;
    const std::size_t found = current.find('.');
    // A point may go in only if there is none yet and at most two characters would follow it: in
    // "1234" position 2 is fine and gives "12.34", position 1 would leave three.
    if (first == '.')
        return found == std::string::npos && length - position <= 2;
    if (found == std::string::npos)
        return true;
    const long dot = static_cast<long>(found);
    // Digits before the point are not limited in number.
    if (position <= dot)
        return true;
    // With "12.3" the point is at 2 and one decimal exists, so a digit at position 4 is accepted
    // and gives "12.34"; the next one finds two decimals and is refused.
    return length - dot - 1 <= 1 && position - dot <= 2;
}

void FundRedempionViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xf2f2f2));
    const double width = view()->bounds().size.width - 10;
    // Weak, as the page keeps the button that stores the action; a strong capture would stop the
    // page from being released.
    std::weak_ptr<FundRedempionViewController> weak
        = std::static_pointer_cast<FundRedempionViewController>(sharedController());
    auto row0 = ui::View::create({ { 5, 10 }, { width, 80 } });
    row0->setBackgroundColor(gfx::Color::whiteColor());
    redempionTextField_
        = makeAmountField({ { 10, 10 }, { width - 20, 40 } }, kAmountTag, "fundRedemption.amount");
    redempionTextField_->setPlaceholder("请输入转出金额");
    row0->addSubview(redempionTextField_);
    alertLabel_ = ui::Label::create({ { 10, 54 }, { width - 20, 20 } });
    alertLabel_->setText("当前可用转出余额为" + pocketMoney + "元");
    alertLabel_->setFont(gfx::Font::systemFontOfSize(14));
    alertLabel_->setTextColor(gfx::Color(115 / 255.0, 115 / 255.0, 115 / 255.0));
    row0->addSubview(alertLabel_);
    view()->addSubview(row0);
    auto row1 = ui::View::create({ { 5, 90 }, { width, 50 } });
    row1->setBackgroundColor(gfx::Color::whiteColor());
    passwordField_
        = makePasswordField({ { 10, 5 }, { width - 20, 40 } }, kPasswordTag, "fundRedemption.password");
    row1->addSubview(passwordField_);
    view()->addSubview(row1);
    addEditingActions({ redempionTextField_, passwordField_ });
    comfirmBtn_ = ui::Button::create({ { 15, 160 }, { width - 20, 40 } });
    comfirmBtn_->setTitle(std::string("确认转出"));
    comfirmBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(18));
    comfirmBtn_->setTitleColor(gfx::Color::whiteColor());
    comfirmBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    comfirmBtn_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    comfirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    comfirmBtn_->setTag(0);
    // Both fields start empty, so the button waits for isbuttonCanPressed.
    comfirmBtn_->setEnabled(false);
    comfirmBtn_->setAccessibilityIdentifier("fundRedemption.confirm");
    comfirmBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->buttonPressed(0);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(comfirmBtn_);
}

void FundRedempionViewController::isbuttonCanPressed()
{
    comfirmBtn_->setEnabled(!redempionTextField_->text().empty() && !passwordField_->text().empty());
}

bool FundRedempionViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (field.tag() != kAmountTag)
        return true;
    bool refusedDigit = false;
    const bool allowed = amountEditAllowed(field.text(), range, replacement, &refusedDigit);
    // Only a foreign character brings the prompt; a second point or a third decimal is dropped
    // silently.
    if (refusedDigit)
        presentSheet(sharedController(), "请输入数字", 100);
    return allowed;
}

void FundRedempionViewController::endEditing()
{
    redempionTextField_->resignFirstResponder();
    passwordField_->resignFirstResponder();
}

bool FundRedempionViewController::checkRedempionMoney(const std::string& amount)
{
    auto refusal = checkRedempionMoneyRule(amount, pocketMoney);
    if (!refusal)
        return true;
    if (refusal->posY > 0)
        presentSheet(sharedController(), refusal->message, refusal->posY);
    else
        presentSheet(sharedController(), refusal->message);
    return false;
}

void FundRedempionViewController::buttonPressed(long tag)
{
    // 0 is the confirm button and any other tag an edit, so a field given tag 0 would send the
    // request while typing.
    if (tag != 0) {
        isbuttonCanPressed();
        return;
    }
    // Comes before the checks so that the focus given to an empty field below is not taken away
    // again.
    endEditing();
    const std::string amount = redempionTextField_->text();
    if (amount.empty()) {
        redempionTextField_->becomeFirstResponder();
        return;
    }
    if (passwordField_->text().empty()) {
        passwordField_->becomeFirstResponder();
        return;
    }
    if (!checkRedempionMoney(amount))
        return;
    // From here the amount is in fen, which gotoSuccessController relies on when it divides by
    // 100. The request object outlives a single press, so every field is set again, cardId
    // included, before sendRedemption().
    redemption_->redemptionAmount = changeYuanToFen(amount);
    redemption_->password = passwordField_->text();
    redemption_->transWay = "01";
    redemption_->cardId.clear();
    redemption_->productId = productId;
    sendRedemption();
}

void FundRedempionViewController::getFundRedempionCompletionWithRequest(
    bool, const std::optional<std::string>& errorMsg, const std::string& returnCode)
{
    // This tab reads a success from the return code alone.
    answerRedemption(returnCode == "0", returnCode, errorMsg);
}

void FundRedempionViewController::gotoSuccessController()
{
    auto page = FundRedempionOverViewController::initWithFundRedempionType(1);
    char yuan[64];
    // Taken from the request and not from the text field, so the page shows what was sent: "1234"
    // fen becomes "12.34". The result page prints a type 1 amount as it stands, hence the two
    // decimals here, and it must be set before the push.
    std::snprintf(yuan, sizeof yuan, "%.2f", Text::doubleValue(redemption_->redemptionAmount) / 100);
    page->redemptionMount = yuan;
    pushOnOwner(page);
}

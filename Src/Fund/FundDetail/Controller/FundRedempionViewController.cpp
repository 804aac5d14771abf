#include "Src/Fund/FundDetail/Controller/FundRedempionViewController.h"

#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"
#include "Src/Fund/Model/FundRequest.h"

#include <cstdio>

using namespace platform;

std::string fundRedemptionMessage(const std::optional<std::string>& message)
{
    const std::string text = message.value_or("");
    return text.empty() || FundRequest::isNullLike(text) ? std::string(FundRequest::kServerBusy) : text;
}

void fundRedemptionPasswordAlert(const std::string& message)
{
    BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {}, std::string("知道了"), std::nullopt)
        ->show();
}

std::shared_ptr<FundRedempionViewController> FundRedempionViewController::initWithOwner(
    const std::shared_ptr<ui::ViewController>& owner)
{
    auto page = std::shared_ptr<FundRedempionViewController>(new FundRedempionViewController());
    page->owner_ = owner;
    page->fundRedemptionDto_ = std::make_shared<FundRedemptionDTO>();
    return page;
}

std::shared_ptr<FundRedempionViewController> FundRedempionViewController::self()
{
    return std::static_pointer_cast<FundRedempionViewController>(sharedController());
}

std::optional<FundRedempionViewController::Refusal> FundRedempionViewController::checkRedempionMoneyRule(
    const std::string& amount, const std::string& pocketMoney)
{
    const std::string format = "转出金额数值必须为整数或小数，小数点后不超过2位";
    if (Text::doubleValue(amount) > Text::doubleValue(pocketMoney))
        return Refusal { "您输入的赎回大于澄苑余额，请重新输入！", 0 };
    if (!InsureValidate::validateNumber(amount))
        return Refusal { format, 0 };
    char printed[64];
    std::snprintf(printed, sizeof printed, "%.2f", Text::doubleValue(amount));
    if (std::string(printed) == "0.00")
        return Refusal { "转出金额不能为0！", 50 };
    const std::size_t point = amount.find('.');
    if (point != std::string::npos && amount.size() - point - 1 > 2)
        return Refusal { format, 0 };
    return std::nullopt;
}

std::string FundRedempionViewController::changeYuanToFen(const std::string& yuan)
{
    char printed[64];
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
    if (replacement.empty())
        return true;
    const char first = replacement.front();
    if (first != '.' && !(first >= '0' && first <= '9'))
        return false;
    const long length = Text::length(current);
    const long position = range.location;
    const std::size_t found = current.find('.');
    if (first == '.')
        return found == std::string::npos && length - position <= 2;
    if (found == std::string::npos)
        return true;
    const long dot = static_cast<long>(found);
    if (position <= dot)
        return true;
    return length - dot - 1 <= 1 && position - dot <= 2;
}

void FundRedempionViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xf2f2f2));
    const double width = view()->bounds().size.width - 10;
    std::weak_ptr<FundRedempionViewController> weak = self();
    auto background = gfx::Image::imageNamed("alert_textfeild_bg.png");
    auto row0 = ui::View::create({ { 5, 10 }, { width, 80 } });
    row0->setBackgroundColor(gfx::Color::whiteColor());
    redempionTextField_ = ui::TextField::create({ { 10, 10 }, { width - 20, 40 } });
    redempionTextField_->setTag(kAmountTag);
    redempionTextField_->setPlaceholder("请输入转出金额");
    redempionTextField_->setBackground(background);
    redempionTextField_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    redempionTextField_->setFont(gfx::Font::systemFontOfSize(15));
    redempionTextField_->setKeyboardType(ui::KeyboardType::DecimalPad);
    redempionTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    redempionTextField_->setDelegate(self());
    redempionTextField_->setAccessibilityIdentifier("fundRedemption.amount");
    row0->addSubview(redempionTextField_);
    alertLabel_ = ui::Label::create({ { 10, 54 }, { width - 20, 20 } });
    alertLabel_->setText("当前可用转出余额为" + pocketMoney + "元");
    alertLabel_->setFont(gfx::Font::systemFontOfSize(14));
    alertLabel_->setTextColor(gfx::Color(115 / 255.0, 115 / 255.0, 115 / 255.0));
    row0->addSubview(alertLabel_);
    view()->addSubview(row0);
    auto row1 = ui::View::create({ { 5, 90 }, { width, 50 } });
    row1->setBackgroundColor(gfx::Color::whiteColor());
    passWordTextFeild_ = ui::TextField::create({ { 10, 5 }, { width - 20, 40 } });
    passWordTextFeild_->setTag(kPasswordTag);
    passWordTextFeild_->setPlaceholder("请输入普路摩支付密码");
    passWordTextFeild_->setBackground(background);
    passWordTextFeild_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    passWordTextFeild_->setFont(gfx::Font::systemFontOfSize(15));
    passWordTextFeild_->setSecureTextEntry(true);
    passWordTextFeild_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    passWordTextFeild_->setDelegate(self());
    passWordTextFeild_->setAccessibilityIdentifier("fundRedemption.password");
    row1->addSubview(passWordTextFeild_);
    view()->addSubview(row1);
    for (const auto& field : { redempionTextField_, passWordTextFeild_ }) {
        displayDoneItem(*field, "完成", self(), [weak](ui::BarButtonItem&) {
            if (auto page = weak.lock())
                page->endEditing();
        });
        field->addAction(
            [weak](ui::Control& control) {
                if (auto page = weak.lock())
                    page->buttonPressed(control.tag());
            },
            ui::ControlEventEditingChanged);
    }
    comfirmBtn_ = ui::Button::create({ { 15, 160 }, { width - 20, 40 } });
    comfirmBtn_->setTitle(std::string("确认转出"));
    comfirmBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(18));
    comfirmBtn_->setTitleColor(gfx::Color::whiteColor());
    comfirmBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    comfirmBtn_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    comfirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    comfirmBtn_->setTag(0);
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
    comfirmBtn_->setEnabled(!redempionTextField_->text().empty() && !passWordTextFeild_->text().empty());
}

bool FundRedempionViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (field.tag() != kAmountTag)
        return true;
    bool refusedDigit = false;
    const bool allowed = amountEditAllowed(field.text(), range, replacement, &refusedDigit);
    if (refusedDigit)
        presentSheet(sharedController(), "请输入数字", 100);
    return allowed;
}

void FundRedempionViewController::endEditing()
{
    redempionTextField_->resignFirstResponder();
    passWordTextFeild_->resignFirstResponder();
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
    if (tag != 0) {
        isbuttonCanPressed();
        return;
    }
    endEditing();
    const std::string amount = redempionTextField_->text();
    if (amount.empty()) {
        redempionTextField_->becomeFirstResponder();
        return;
    }
    if (passWordTextFeild_->text().empty()) {
        passWordTextFeild_->becomeFirstResponder();
        return;
    }
    if (!checkRedempionMoney(amount))
        return;
    fundRedemptionDto_->redemptionAmount = changeYuanToFen(amount);
    fundRedemptionDto_->password = passWordTextFeild_->text();
    fundRedemptionDto_->transWay = "01";
    fundRedemptionDto_->cardId.clear();
    fundRedemptionDto_->productId = productId;
    displayImageGifOverFlowView(sharedController());
    if (!fundRedempionService_) {
        fundRedempionService_ = FundRedempionService::create();
        fundRedempionService_->setDelegate(self());
    }
    fundRedempionService_->beginGetFundRedempionRequest(*fundRedemptionDto_);
}

void FundRedempionViewController::getFundRedempionCompletionWithRequest(
    bool, const std::optional<std::string>& errorMsg, const std::string& returnCode)
{
    removeImageGifOverFlowView(sharedController());
    // The typed password is not kept past an outcome.
    passWordTextFeild_->setText("");
    fundRedemptionDto_->password.clear();
    isbuttonCanPressed();
    const std::string message = fundRedemptionMessage(errorMsg);
    if (returnCode == "0") {
        gotoSuccessController();
    } else if (returnCode == "1") {
        presentSheet(sharedController(), message);
    } else if (returnCode == "error.user.payment.passwordvalidetimes") {
        fundRedemptionPasswordAlert(message);
    } else if (returnCode == "2" || returnCode == "3" || returnCode == "4" || returnCode == "RS") {
        gotoFailController(message);
    } else if (returnCode == "00" || returnCode == "01" || returnCode == "02" || returnCode == "03"
        || returnCode == "04") {
        presentSheet(sharedController(), message, 100);
    } else {
        presentSheet(sharedController(), FundRequest::kServerBusy);
    }
}

void FundRedempionViewController::gotoSuccessController()
{
    auto page = FundRedempionOverViewController::initWithFundRedempionType(1);
    char yuan[64];
    std::snprintf(yuan, sizeof yuan, "%.2f", Text::doubleValue(fundRedemptionDto_->redemptionAmount) / 100);
    page->redemptionMount = yuan;
    auto owner = owner_.lock();
    if (owner && owner->navigationController())
        owner->navigationController()->pushViewController(page, true);
}

void FundRedempionViewController::gotoFailController(const std::string& message)
{
    auto page = FundRedempionOverViewController::initWithFundRedempionType(2);
    page->errorMessage = message;
    auto owner = owner_.lock();
    if (owner && owner->navigationController())
        owner->navigationController()->pushViewController(page, true);
}

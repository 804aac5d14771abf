#include "Src/Fund/FundDetail/Controller/FundRedemptionTabViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"
#include "Src/Fund/Model/FundRequest.h"

using namespace platform;

FundRedemptionTabViewController::FundRedemptionTabViewController()
    : redemption_(std::make_shared<FundRedemptionDTO>())
{
}

std::shared_ptr<FundRedemptionTabViewController> FundRedemptionTabViewController::self()
{
    return std::static_pointer_cast<FundRedemptionTabViewController>(sharedController());
}

FundRedemptionTabViewController::Outcome FundRedemptionTabViewController::outcome(
    bool succeeded, const std::string& returnCode)
{
    if (succeeded)
        return Outcome::Succeeded;
    if (returnCode == "1")
        return Outcome::Tip;
    if (returnCode == "error.user.payment.passwordvalidetimes")
        return Outcome::PasswordLocked;
    if (returnCode == "2" || returnCode == "3" || returnCode == "4" || returnCode == "RS")
        return Outcome::Failed;
    if (returnCode == "00" || returnCode == "01" || returnCode == "02" || returnCode == "03"
        || returnCode == "04")
        return Outcome::RaisedTip;
    return Outcome::ServerBusy;
}

std::shared_ptr<ui::TextField> FundRedemptionTabViewController::makeAmountField(
    const gfx::Rect& frame, long tag, const char* identifier)
{
    auto field = ui::TextField::create(frame);
    field->setTag(tag);
    field->setBackground(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setFont(gfx::Font::systemFontOfSize(15));
    field->setKeyboardType(ui::KeyboardType::DecimalPad);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setDelegate(self());
    field->setAccessibilityIdentifier(identifier);
    return field;
}

std::shared_ptr<ui::TextField> FundRedemptionTabViewController::makePasswordField(
    const gfx::Rect& frame, long tag, const char* identifier)
{
    auto field = ui::TextField::create(frame);
    field->setTag(tag);
    field->setPlaceholder("请输入普路摩支付密码");
    field->setBackground(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setFont(gfx::Font::systemFontOfSize(15));
    field->setSecureTextEntry(true);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setDelegate(self());
    field->setAccessibilityIdentifier(identifier);
    return field;
}

void FundRedemptionTabViewController::addEditingActions(
    std::initializer_list<std::shared_ptr<ui::TextField>> fields)
{
    std::weak_ptr<FundRedemptionTabViewController> weak = self();
    for (const auto& field : fields) {
        displayDoneItem(*field, "完成", self(), [weak](ui::BarButtonItem&) {
            if (auto page = weak.lock())
                page->endEditing();
        });
        field->addAction(
            [weak](ui::Control& control) {
                if (auto page = weak.lock())
                    page->fieldEdited(control.tag());
            },
            ui::ControlEventEditingChanged);
    }
}

void FundRedemptionTabViewController::pushOnOwner(const std::shared_ptr<ui::ViewController>& page)
{
    auto holder = owner.lock();
    if (page && holder && holder->navigationController())
        holder->navigationController()->pushViewController(page, true);
}

void FundRedemptionTabViewController::gotoFailController(const std::string& message)
{
    auto page = FundRedempionOverViewController::initWithFundRedempionType(2);
    page->errorMessage = message;
    pushOnOwner(page);
}

void FundRedemptionTabViewController::sendRedemption()
{
    displayImageGifOverFlowView(sharedController());
    if (!service_) {
        service_ = FundRedempionService::create();
        service_->setDelegate(self());
    }
    service_->beginGetFundRedempionRequest(*redemption_);
}

void FundRedemptionTabViewController::answerRedemption(
    bool succeeded, const std::string& returnCode, const std::optional<std::string>& errorMsg)
{
    removeImageGifOverFlowView(sharedController());
    // The typed password is not kept past an outcome.
    passwordField_->setText("");
    redemption_->password.clear();
    refreshConfirmButton();
    const std::string message = FundRequest::messageOrBusy(errorMsg);
    switch (outcome(succeeded, returnCode)) {
    case Outcome::Succeeded:
        gotoSuccessController();
        break;
    case Outcome::Tip:
        presentSheet(sharedController(), message);
        break;
    case Outcome::PasswordLocked:
        BBAlertView::initWithStyle(2, std::nullopt, message, nullptr, {}, std::string("知道了"), std::nullopt)
            ->show();
        break;
    case Outcome::Failed:
        gotoFailController(message);
        break;
    case Outcome::RaisedTip:
        presentSheet(sharedController(), message, 100);
        break;
    case Outcome::ServerBusy:
        presentSheet(sharedController(), FundRequest::kServerBusy);
        break;
    }
}

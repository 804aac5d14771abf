#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"

using namespace platform;

namespace {

// Overwrites a text in place before it is dropped.
void wqPasswordWipe(std::string& text)
{
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

} // namespace

std::shared_ptr<WQPayEnterPayPasswordViewController> WQPayEnterPayPasswordViewController::create()
{
    return std::shared_ptr<WQPayEnterPayPasswordViewController>(new WQPayEnterPayPasswordViewController());
}

WQPayEnterPayPasswordViewController::~WQPayEnterPayPasswordViewController()
{
    if (passcodeTextField_)
        passcodeTextField_->clearTextfieldText();
}

std::shared_ptr<WQPayEnterPayPasswordViewController> WQPayEnterPayPasswordViewController::self()
{
    return std::static_pointer_cast<WQPayEnterPayPasswordViewController>(sharedController());
}

std::shared_ptr<WQPasscodeField> WQPayEnterPayPasswordViewController::passcodeTextField()
{
    if (!passcodeTextField_) {
        const double w = view()->bounds().size.width;
        if (currentViewScheme_ == 0) {
            passcodeTextField_ = WQPasscodeField::samplePasscodeField();
            passcodeTextField_->setFrame(gfx::Rect((w - 270) / 2, 80, 270, 44));
        } else {
            passcodeTextField_ = WQPasscodeField::complexPasscodeField();
            std::weak_ptr<WQPayEnterPayPasswordViewController> weak = self();
            auto field = passcodeTextField_->passcodeTextField();
            field->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->complexPasscodeDidCompleteInput();
                },
                ui::ControlEventEditingChanged);
            field->setPlaceholder("请输入支付密码");
            field->setFont(gfx::Font::systemFontOfSize(15));
            passcodeTextField_->setFrame(gfx::Rect(14, 80, w - 28 - 80, 44));
        }
        passcodeTextField_->setAccessibilityIdentifier(
            "WQPayEnterPayPasswordViewController_passcodeTextField");
        passcodeTextField_->setDelegate(self());
    }
    return passcodeTextField_;
}

std::shared_ptr<ui::Button> WQPayEnterPayPasswordViewController::confirmPaymentButton()
{
    if (!confirmPaymentButton_) {
        const double w = view()->bounds().size.width;
        const auto field = passcodeTextField()->frame();
        const double width = w - 28 - field.size.width;
        confirmPaymentButton_ = ui::Button::create(gfx::Rect(w - 14 - width, 80, width, field.size.height));
        confirmPaymentButton_->setTitle("付款", ui::ControlStateNormal);
        confirmPaymentButton_->setTitle("付款", ui::ControlStateDisabled);
        confirmPaymentButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        for (auto state : { ui::ControlStateNormal, ui::ControlStateHighlighted, ui::ControlStateDisabled })
            confirmPaymentButton_->setTitleColor(gfx::Color::whiteColor(), state);
        const gfx::Size size(width, field.size.height);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(51 / 255.0, 153 / 255.0, 1, 1)), ui::ControlStateNormal);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(221 / 255.0, 221 / 255.0, 221 / 255.0, 1)),
            ui::ControlStateDisabled);
        confirmPaymentButton_->setAccessibilityIdentifier(
            "WQPayEnterPayPasswordViewController_confirmPaymentButton");
        std::weak_ptr<WQPayEnterPayPasswordViewController> weak = self();
        confirmPaymentButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->submitToPayAction();
            },
            ui::ControlEventTouchUpInside);
        confirmPaymentButton_->setEnabled(false);
    }
    return confirmPaymentButton_;
}

void WQPayEnterPayPasswordViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<WQPayEnterPayPasswordViewController> weak = self();
    view()->addSubview(leftBtnWithImageName("wq2_navback", [weak] {
        if (auto page = weak.lock())
            page->backAction();
    }));
    view()->addSubview(navigationLabelWithTitle("输入支付密码"));
    view()->addSubview(rightBtnWithTitle("忘记密码", [weak] {
        if (auto page = weak.lock())
            page->forgetPassWord();
    }));
    view()->addSubview(navLineView());
    view()->addSubview(passcodeTextField());
    if (currentViewScheme_ == 1)
        view()->addSubview(confirmPaymentButton());
}

void WQPayEnterPayPasswordViewController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    WQStaticalTool::beginLogPage(WQPayCommon::kPasswordPageName);
    clearPassWordFieldText();
    focusField();
}

void WQPayEnterPayPasswordViewController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(WQPayCommon::kPasswordPageName);
    hideWQKeyboard();
}

void WQPayEnterPayPasswordViewController::focusField()
{
    auto field = passcodeTextField()->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

void WQPayEnterPayPasswordViewController::samplePasscodeDidCompleteInput(const std::string&)
{
    submitToPayAction();
}

void WQPayEnterPayPasswordViewController::complexPasscodeDidCompleteInput()
{
    if (!confirmPaymentButton_)
        return;
    const auto& text = passcodeTextField()->passcodeTextField()->text();
    confirmPaymentButton_->setEnabled(Text::length(text) > 5);
}

void WQPayEnterPayPasswordViewController::clearPassWordFieldText()
{
    passcodeTextField()->clearTextfieldText();
    if (currentViewScheme_ == 1)
        confirmPaymentButton()->setEnabled(false);
}

void WQPayEnterPayPasswordViewController::forgetPassWord()
{
    auto field = passcodeTextField()->passcodeTextField();
    if (field && field->isFirstResponder())
        field->resignFirstResponder();
    clearPassWordFieldText();
    WQPayCommon::forgetPasscodeHandel(*this);
}

void WQPayEnterPayPasswordViewController::submitToPayAction()
{
    if (submitting_)
        return;
    hideWQKeyboard();
    Value request = parameters_;
    std::string passcode = currentViewScheme_ == 0 ? passcodeTextField()->passcode()
                                                   : passcodeTextField()->passcodeTextField()->text();
    std::string wire;
    if (!passcode.empty())
        wire = currentViewScheme_ == 0 ? wqMD5Hash(passcode) : passcode;
    wqPasswordWipe(passcode);
    request.set("payPwd", wire);
    wqPasswordWipe(wire);
    request.set("simplePass", WQDataCenter::sharedInstance().simPassMode().value_or(""));
    showWQV2LoadingWithText("正在校验");
    submitting_ = true;
    const Value payModes = request["payMode"];
    auto page = self();
    WQNetWorkClient::doSubmitPaysWithParameters(
        request, [page, payModes](const Value& reply) { page->onSubmitSuccess(payModes, reply); },
        [page](const std::string& code, const std::optional<std::string>& message) {
            page->onSubmitFailure(code, message);
        });
    // The request left encrypted; nothing here keeps the password.
    request.set("payPwd", "");
    passcodeTextField()->clearTextfieldText();
}

void WQPayEnterPayPasswordViewController::onSubmitSuccess(const Value& payModes, const Value& reply)
{
    submitting_ = false;
    dismissWQHuD();
    auto paysModel = std::make_shared<WQSubmitPaysMode>(reply);
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.updatePayOrderIdWith(reply["payOrderId"]);
    dataCenter.setPayOrderUUID(paysModel->uuid());
    if (paysModel->needSms()) {
        closeCashierDesk();
        auto sms = WQPaySMSValidationViewController::create();
        sms->setSmsPaymodeList(payModes.isArray() ? payModes.arrayItems() : std::vector<Value> {});
        sms->setValidationType(1);
        sms->setPaysModel(paysModel);
        sms->setInstallments(currentSelectinstallments_);
        if (auto caller = dataCenter.delegateController())
            caller->presentViewController(WQBaseNavgationController::create(sms), true);
        WQStaticalTool::endLogPage(WQPayCommon::kPasswordPageName);
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(WQPayHalfScreenSuccessfulViewController::create(), false);
}

void WQPayEnterPayPasswordViewController::onSubmitFailure(
    const std::string& code, const std::optional<std::string>& message)
{
    submitting_ = false;
    dismissWQHuD();
    if (code == "404500") {
        presentBaseSheet(message ? Value(*message) : Value());
        clearPassWordFieldText();
        focusField();
        return;
    }
    WQPayCommon::showErrorAlertViewWith(WQError(code, message), self());
}

void WQPayEnterPayPasswordViewController::closeCashierDesk()
{
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        dismissPopupViewControllerWithanimationType(*caller, WQPopupViewAnimationSlideBottomBottom);
}

void WQPayEnterPayPasswordViewController::canclePayment()
{
    closeCashierDesk();
    WQPayCommon::didCanceSDKPayment();
}

void WQPayEnterPayPasswordViewController::changePayMethod()
{
    auto navigation = navigationController();
    if (!navigation || navigation->viewControllers().empty())
        return;
    auto cashier
        = std::dynamic_pointer_cast<WQSampleCashierController>(navigation->viewControllers().front());
    if (!cashier)
        return;
    auto list = cashier->selectPayMethodController();
    list->setIsFirstIn(false);
    navigation->pushViewController(list, true);
}

void WQPayEnterPayPasswordViewController::backAction()
{
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void WQPayEnterPayPasswordViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    switch (alertView.tag()) {
    case WQPayCommon::kTagRetryOrForget:
    case WQPayCommon::kTagCancelOrRecover:
        if (buttonIndex == 1) {
            forgetPassWord();
        } else if (alertView.buttonTitleAtIndex(buttonIndex) == "取消") {
            canclePayment();
        } else {
            clearPassWordFieldText();
            focusField();
        }
        break;
    case WQPayCommon::kTagOtherPayMethod:
        if (buttonIndex == 1)
            changePayMethod();
        else
            canclePayment();
        break;
    case WQPayCommon::kTagCancelPay:
    case WQPayCommon::kTagCancelRisk:
        canclePayment();
        break;
    case WQPayCommon::kTagPaidAnyway:
        closeCashierDesk();
        WQPayCommon::didPaymentOrderSuccess();
        break;
    case WQPayCommon::kTagFailed:
    case WQPayCommon::kTagFailedToo:
        closeCashierDesk();
        WQPayCommon::didPaymentOrderFailWithError(std::nullopt);
        break;
    default:
        break;
    }
}

#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransEnterPayPasswordViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"

using namespace platform;

namespace {

void wqTransWipe(std::string& text)
{
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

} // namespace

std::shared_ptr<WQTransEnterPayPasswordViewController> WQTransEnterPayPasswordViewController::create()
{
    return std::shared_ptr<WQTransEnterPayPasswordViewController>(
        new WQTransEnterPayPasswordViewController());
}

WQTransEnterPayPasswordViewController::~WQTransEnterPayPasswordViewController()
{
    if (passcodeTextField_)
        passcodeTextField_->clearTextfieldText();
}

std::shared_ptr<WQTransEnterPayPasswordViewController> WQTransEnterPayPasswordViewController::self()
{
    return std::static_pointer_cast<WQTransEnterPayPasswordViewController>(sharedController());
}

std::shared_ptr<WQPasscodeField> WQTransEnterPayPasswordViewController::passcodeTextField()
{
    if (!passcodeTextField_) {
        const double w = view()->bounds().size.width;
        if (usesSixDigits()) {
            passcodeTextField_ = WQPasscodeField::samplePasscodeField();
            const auto size = passcodeTextField_->frame().size;
            passcodeTextField_->setFrame(gfx::Rect((w - size.width) / 2, 80, size.width, size.height));
        } else {
            passcodeTextField_ = WQPasscodeField::complexPasscodeField();
            std::weak_ptr<WQTransEnterPayPasswordViewController> weak = self();
            auto field = passcodeTextField_->passcodeTextField();
            field->addAction(
                [weak](ui::Control&) {
                    if (auto page = weak.lock())
                        page->complexPasscodeDidCompleteInput();
                },
                ui::ControlEventEditingChanged);
            field->setPlaceholder("请输入支付密码");
            field->setFont(gfx::Font::systemFontOfSize(15));
            const auto size = passcodeTextField_->frame().size;
            passcodeTextField_->setFrame(gfx::Rect(14, 80, w - 28 - 80, size.height > 0 ? size.height : 44));
        }
        passcodeTextField_->setAccessibilityIdentifier("WQTransEnterPayPassword_passcodeTextField");
        passcodeTextField_->setDelegate(self());
    }
    return passcodeTextField_;
}

std::shared_ptr<ui::Button> WQTransEnterPayPasswordViewController::confirmPaymentButton()
{
    if (!confirmPaymentButton_) {
        const double w = view()->bounds().size.width;
        const auto field = passcodeTextField()->frame();
        const double width = w - 28 - field.size.width;
        confirmPaymentButton_ = ui::Button::create(gfx::Rect(w - 14 - width, 80, width, field.size.height));
        confirmPaymentButton_->setTitle(std::string("付款"), ui::ControlStateNormal);
        confirmPaymentButton_->setTitle(std::string("付款"), ui::ControlStateDisabled);
        confirmPaymentButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
        for (auto state : { ui::ControlStateNormal, ui::ControlStateHighlighted, ui::ControlStateDisabled })
            confirmPaymentButton_->setTitleColor(gfx::Color::whiteColor(), state);
        const gfx::Size size(width, field.size.height);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(51 / 255.0, 153 / 255.0, 1, 1)), ui::ControlStateNormal);
        confirmPaymentButton_->setBackgroundImage(
            wqImageWithSize(size, gfx::Color(221 / 255.0, 221 / 255.0, 221 / 255.0, 1)),
            ui::ControlStateDisabled);
        confirmPaymentButton_->setAccessibilityIdentifier("WQTransEnterPayPassword_confirmPaymentButton");
        std::weak_ptr<WQTransEnterPayPasswordViewController> weak = self();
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

void WQTransEnterPayPasswordViewController::viewDidLoad()
{
    WQBaseViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::whiteColor());
    std::weak_ptr<WQTransEnterPayPasswordViewController> weak = self();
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
    // The face-free scheme is paid as the complex one: without "付款" the page could not submit.
    if (!usesSixDigits())
        view()->addSubview(confirmPaymentButton());
}

void WQTransEnterPayPasswordViewController::viewDidAppear(bool animated)
{
    WQBaseViewController::viewDidAppear(animated);
    WQStaticalTool::beginLogPage(WQTransCommon::kPasswordPageName);
    clearPassWordFieldText();
    focusField();
}

void WQTransEnterPayPasswordViewController::viewWillDisappear(bool animated)
{
    WQBaseViewController::viewWillDisappear(animated);
    WQStaticalTool::endLogPage(WQTransCommon::kPasswordPageName);
    hideWQKeyboard();
}

void WQTransEnterPayPasswordViewController::focusField()
{
    auto field = passcodeTextField()->passcodeTextField();
    if (field && field->canBecomeFirstResponder())
        field->becomeFirstResponder();
}

void WQTransEnterPayPasswordViewController::samplePasscodeDidCompleteInput(const std::string&)
{
    submitToPayAction();
}

void WQTransEnterPayPasswordViewController::complexPasscodeDidCompleteInput()
{
    if (!confirmPaymentButton_)
        return;
    confirmPaymentButton_->setEnabled(Text::length(passcodeTextField()->passcodeTextField()->text()) > 5);
}

void WQTransEnterPayPasswordViewController::clearPassWordFieldText()
{
    passcodeTextField()->clearTextfieldText();
    if (!usesSixDigits())
        confirmPaymentButton()->setEnabled(false);
}

void WQTransEnterPayPasswordViewController::forgetPassWord()
{
    WQTransCommon::forgetPasscodeHandel(*this);
    canclePayment();
}

void WQTransEnterPayPasswordViewController::submitToPayAction()
{
    if (submitting_)
        return;
    hideWQKeyboard();
    std::string passcode = usesSixDigits() ? passcodeTextField()->passcode()
                                           : passcodeTextField()->passcodeTextField()->text();
    std::string wire = passcode.empty() ? std::string() : (usesSixDigits() ? wqMD5Hash(passcode) : passcode);
    wqTransWipe(passcode);
    Value request = payRequestDictionary_;
    request.set("payPwd", wire);
    wqTransWipe(wire);
    showWQV2LoadingWithText("正在校验");
    submitting_ = true;
    const Value payModes = request["payMode"];
    auto page = self();
    WQTransNetWorkClient::doTransSubmitPaysWithParameters(
        request, [page, payModes](const Value& reply) { page->onSubmitSuccess(payModes, reply); },
        [page](const std::string& code, const std::optional<std::string>& message) {
            page->onSubmitFailure(code, message);
        });
    // The request left encrypted; nothing here keeps the password.
    request.set("payPwd", "");
    passcodeTextField()->clearTextfieldText();
}

void WQTransEnterPayPasswordViewController::onSubmitSuccess(const Value& payModes, const Value& reply)
{
    submitting_ = false;
    dismissWQHuD();
    auto paysModel = std::make_shared<WQSubmitPaysMode>(reply);
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.updatePayOrderIdWith(paysModel->payOrderId() ? Value(*paysModel->payOrderId()) : Value());
    if (paysModel->needSms()) {
        closeCashierDesk();
        auto sms = WQTransSMSValidationController::create();
        sms->setSmsPaymodeList(payModes.isArray() ? payModes.arrayItems() : std::vector<Value> {});
        sms->setValidationType(1);
        sms->setPaysModel(paysModel);
        if (auto caller = dataCenter.delegateController())
            caller->presentViewController(WQBaseNavgationController::create(sms), true);
        WQStaticalTool::endLogPage(WQTransCommon::kPasswordPageName);
        return;
    }
    if (auto nav = navigationController())
        nav->pushViewController(WQTransHalfScreenSuccessfulViewController::create(), false);
}

void WQTransEnterPayPasswordViewController::onSubmitFailure(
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
    WQTransCommon::showErrorAlertViewWith(WQError(code, message), self());
}

void WQTransEnterPayPasswordViewController::closeCashierDesk()
{
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        dismissPopupViewControllerWithanimationType(*caller, WQTransCommon::kPopupAnimation);
}

void WQTransEnterPayPasswordViewController::canclePayment()
{
    closeCashierDesk();
    WQTransCommon::didCanceSDKPayment();
}

void WQTransEnterPayPasswordViewController::changePayMethod()
{
    auto nav = navigationController();
    if (!nav || nav->viewControllers().empty())
        return;
    auto cashier = std::dynamic_pointer_cast<WQTransCashierController>(nav->viewControllers().front());
    if (!cashier)
        return;
    auto list = cashier->selectPayMethodController();
    list->setIsFirstIn(false);
    nav->pushViewController(list, true);
}

void WQTransEnterPayPasswordViewController::backAction()
{
    if (auto nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void WQTransEnterPayPasswordViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    const long tag = alertView.tag();
    switch (tag) {
    case WQTransCommon::kTagPaidAnyway:
        closeCashierDesk();
        WQTransCommon::didPaymentOrderSuccess();
        return;
    case WQTransCommon::kTagFailed:
    case WQTransCommon::kTagFailedToo:
        closeCashierDesk();
        WQTransCommon::didPaymentOrderFailWithError(std::nullopt);
        return;
    case WQTransCommon::kTagCancelPay:
    case WQTransCommon::kTagCancelRisk:
        canclePayment();
        return;
    default:
        break;
    }
    if (buttonIndex == 1) {
        if (tag == WQTransCommon::kTagOtherPayMethod) {
            changePayMethod();
            return;
        }
        std::weak_ptr<WQTransEnterPayPasswordViewController> weak = self();
        DispatchQueue::main().after(0.5, [weak] {
            if (auto page = weak.lock())
                page->forgetPassWord();
        });
        return;
    }
    if (tag == WQTransCommon::kTagCancelOrRecover || tag == WQTransCommon::kTagOtherPayMethod) {
        canclePayment();
        return;
    }
    clearPassWordFieldText();
    focusField();
}

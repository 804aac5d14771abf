/*
 * Adapts the shared password page to the payment flow: it supplies the prepared request, adds the
 * password mode just before sending, and answers the alerts raised along the way. The cashier has
 * to hand over parameters_ and the instalment count before pushing the page.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/UI/TextField.h"

using namespace platform;

std::shared_ptr<WQPayEnterPayPasswordViewController> WQPayEnterPayPasswordViewController::create()
{
    return std::shared_ptr<WQPayEnterPayPasswordViewController>(new WQPayEnterPayPasswordViewController());
}

WQPayEnterPayPasswordViewController::WQPayEnterPayPasswordViewController()
    : WQPayPasswordPage(WQCashierFlow::payment(), "WQPayEnterPayPasswordViewController")
{
}

WQPayEnterPayPasswordViewController::~WQPayEnterPayPasswordViewController() = default;

void WQPayEnterPayPasswordViewController::completeSubmission(Value& request) const
{
    // Works on the copy that submissionRequest returned, so parameters_ stays as the cashier made
    // it. The key is set even when no mode is stored.
    request.set("simplePass", WQDataCenter::sharedInstance().simPassMode().value_or(""));
}

std::shared_ptr<ui::ViewController> WQPayEnterPayPasswordViewController::payMethodListOf(
    const std::shared_ptr<ui::ViewController>& root)
{
    // Yields null when the root is some other page. Otherwise the cashier's own list is reused,
    // together with the handlers it already carries.
    auto cashier = std::dynamic_pointer_cast<WQSampleCashierController>(root);
    if (!cashier)
        return nullptr;
    auto list = cashier->selectPayMethodController();
    list->setIsFirstIn(false);
    return list;
}

void WQPayEnterPayPasswordViewController::forgetPassWord()
{
    auto field = passcodeTextField()->passcodeTextField();
    if (field && field->isFirstResponder())
        field->resignFirstResponder();
    clearPassWordFieldText();
    WQPayCommon::forgetPasscodeHandel(*this);
}

void WQPayEnterPayPasswordViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    // Alerts that end the order are taken first; once one is handled, the tags below are not
    // looked at.
    if (answerOrderEndingAlert(alertView.tag()))
        return;
    switch (alertView.tag()) {
    case WQPayCommon::kTagRetryOrForget:
    case WQPayCommon::kTagCancelOrRecover:
        if (buttonIndex == 1) {
            forgetPassWord();
        } else if (alertView.buttonTitleAtIndex(buttonIndex) == "取消") {
            // The cancel button is told by its title, so this literal has to match the alert's
            // text. Any other button means another try with an emptied, focused field.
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
    default:
        break;
    }
}

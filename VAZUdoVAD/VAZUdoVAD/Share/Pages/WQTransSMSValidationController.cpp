/*
 * Puts the transfer cashier's operations behind the hooks of the SMS page it derives from. The
 * base page drives the form and calls the overrides here: requests go on to WQTransNetWorkClient
 * with their two callbacks moved along, and endings go to WQTransCommon. The two code checks widen
 * the base's lists instead of replacing them.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"

#include "Platform/UI/NavigationController.h"

std::shared_ptr<WQTransSMSValidationController> WQTransSMSValidationController::create()
{
    return std::shared_ptr<WQTransSMSValidationController>(new WQTransSMSValidationController());
}

WQTransSMSValidationController::WQTransSMSValidationController()
{
    // Set in the constructor, so a page from create() has its type before a caller can touch it.
    setValidationType(1);
}

void WQTransSMSValidationController::clickedButtonAtIndex(
    platform::ui::AlertView& alertView, long buttonIndex)
{
    // Alerts with another tag belong to the base page and must reach it, or its own questions
    // would go unanswered.
    if (alertView.tag() != kAbandonPaymentAlertTag) {
        WQPaySMSValidationViewController::clickedButtonAtIndex(alertView, buttonIndex);
        return;
    }
    // Button 1 is the "是"; with another index the page and the order stay as they are.
    if (buttonIndex != 1)
        return;
    // Runs as the dismissal's completion, so the transfer is ended only once the page has closed.
    auto cancel = [] { WQTransCommon::didCanceSDKPayment(); };
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true, cancel);
    else
        dismissViewControllerAnimated(true, cancel);
}

void WQTransSMSValidationController::sendResend(
    const platform::Value& parameters, Reply success, Refusal failure)
{
    WQTransNetWorkClient::doTransSendSmsWithParameters(parameters, std::move(success), std::move(failure));
}

void WQTransSMSValidationController::sendValidate(
    const platform::Value& parameters, Reply success, Refusal failure)
{
    WQTransNetWorkClient::doTransValidateSmsAndPaysWithParameters(
        parameters, std::move(success), std::move(failure));
}

void WQTransSMSValidationController::sendSign(
    const platform::Value& parameters, Reply success, Refusal failure)
{
    WQTransNetWorkClient::doTransSignQuickPaysWithParameters(
        parameters, std::move(success), std::move(failure));
}

void WQTransSMSValidationController::endWithSuccess()
{
    WQTransCommon::didPaymentOrderSuccess();
}

void WQTransSMSValidationController::endWithCancel()
{
    WQTransCommon::didCanceSDKPayment();
}

void WQTransSMSValidationController::reopenPayModes()
{
    WQTransCommon::showPayModeSelectedView();
}

bool WQTransSMSValidationController::isSheetCode(const std::string& code) const
{
    return code == "8001" || WQPaySMSValidationViewController::isSheetCode(code);
}

bool WQTransSMSValidationController::isCancelCode(const std::string& code) const
{
    return code == "6216" || WQPaySMSValidationViewController::isCancelCode(code);
}

bool WQTransSMSValidationController::resendsCardRecord() const
{
    // An empty optional never equals a filled one, so without a pay model the answer is false.
    return payModel() == std::optional<std::string>(kSignQuickPay);
}

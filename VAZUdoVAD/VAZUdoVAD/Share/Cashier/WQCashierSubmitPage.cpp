/*
 * Runs one submission from request to outcome. sendSubmission marks the page busy and hands the
 * flow two callbacks; whichever comes back clears the flag and calls submissionEnded before
 * anything else. A success then records the order and goes on to the SMS page or the success page,
 * while a failure ends in the page's own refusal or the flow's error alert. answerOrderEndingAlert
 * turns an alert's tag into a closed cashier followed by a report to the coordinator.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierSubmitPage.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQStaticalTool.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "Platform/UI/NavigationController.h"

using namespace platform;

// Both coordinators tag their error alerts alike, so one answer serves both cashiers.
static_assert(WQPayCommon::kTagCancelPay == WQTransCommon::kTagCancelPay
    && WQPayCommon::kTagCancelRisk == WQTransCommon::kTagCancelRisk
    && WQPayCommon::kTagPaidAnyway == WQTransCommon::kTagPaidAnyway
    && WQPayCommon::kTagFailed == WQTransCommon::kTagFailed
    && WQPayCommon::kTagFailedToo == WQTransCommon::kTagFailedToo);

void WQCashierSubmitPage::canclePayment()
{
    closeCashierDesk();
    flow_.didCanceSDKPayment();
}

void WQCashierSubmitPage::sendSubmission(const Value& request)
{
    submitting_ = true;
    // Kept apart from the request because the reply handler needs the modes for the SMS page, and
    // the request is only a reference to the caller's value.
    const Value payModes = request["payMode"];
    auto page = std::static_pointer_cast<WQCashierSubmitPage>(sharedController());
    flow_.submitPays(
        request, [page, payModes](const Value& reply) { page->onSubmitSuccess(payModes, reply); },
        [page](const std::string& code, const std::optional<std::string>& message) {
            page->onSubmitFailure(code, message);
        });
}

void WQCashierSubmitPage::onSubmitSuccess(const Value& payModes, const Value& reply)
{
    submitting_ = false;
    // The flag is already false here, so an override that asks isSubmitting() sees the page as
    // idle.
    submissionEnded();
    auto paysModel = std::make_shared<WQSubmitPaysMode>(reply);
    flow_.recordSubmitReply(reply, *paysModel);
    if (paysModel->needSms()) {
        // The popup is closed first, because the SMS page is presented by the caller's page and
        // not by this one.
        closeCashierDesk();
        auto sms = flow_.makeSmsPage(smsInstallments());
        sms->setSmsPaymodeList(payModes.isArray() ? payModes.arrayItems() : std::vector<Value> {});
        sms->setValidationType(1);
        sms->setPaysModel(paysModel);
        if (auto caller = WQDataCenter::sharedInstance().delegateController())
            caller->presentViewController(WQBaseNavgationController::create(sms), true);
        WQStaticalTool::endLogPage(statisticsPageName());
        return;
    }
    if (auto navigation = navigationController())
        navigation->pushViewController(flow_.makeSuccessPage(), false);
}

void WQCashierSubmitPage::onSubmitFailure(const std::string& code, const std::optional<std::string>& message)
{
    submitting_ = false;
    submissionEnded();
    // This code stays on the page as a refusal; other codes become an alert with this page as its
    // delegate.
    if (code == "404500") {
        showSubmitRefusal(message);
        return;
    }
    flow_.showErrorAlertViewWith(
        WQError(code, message), std::static_pointer_cast<WQCashierSubmitPage>(sharedController()));
}

bool WQCashierSubmitPage::answerOrderEndingAlert(long tag)
{
    switch (tag) {
    case WQPayCommon::kTagCancelPay:
    case WQPayCommon::kTagCancelRisk:
        canclePayment();
        return true;
    case WQPayCommon::kTagPaidAnyway:
        closeCashierDesk();
        flow_.didPaymentOrderSuccess();
        return true;
    case WQPayCommon::kTagFailed:
    case WQPayCommon::kTagFailedToo:
        closeCashierDesk();
        flow_.didPaymentOrderFailWithError(std::nullopt);
        return true;
    default:
        return false;
    }
}

/*
 * Joins the shared cashier pages to one of two sets of clients, coordinators and pages, one for
 * payments and one for transfers. A page keeps a reference to one flow and calls it through the
 * base class, so its submission, the pages that follow and the final report go to the same
 * cashier. After a successful submission WQCashierSubmitPage calls recordSubmitReply first, then
 * makeSmsPage or makeSuccessPage, so the order id is recorded before the next page exists. The
 * flows have no fields; what they record goes into the shared WQDataCenter.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"

#include "Platform/UI/AlertView.h"

using namespace platform;

namespace {

class WQPaymentCashierFlow final : public WQCashierFlow {
public:
    const char* cashierPageName() const override { return WQPayCommon::kCashierPageName; }
    const char* passwordPageName() const override { return WQPayCommon::kPasswordPageName; }
    void submitPays(const Value& request, Success success, Failure failure) const override
    {
        // The callbacks are handed over by move, so nothing after this call may use them.
        WQNetWorkClient::doSubmitPaysWithParameters(request, std::move(success), std::move(failure));
    }
    void recordSubmitReply(const Value& reply, const WQSubmitPaysMode& paysModel) const override
    {
        auto& dataCenter = WQDataCenter::sharedInstance();
        // The order id is passed on as the reply's raw value, while the UUID comes from the parsed
        // model.
        dataCenter.updatePayOrderIdWith(reply["payOrderId"]);
        dataCenter.setPayOrderUUID(paysModel.uuid());
    }
    std::shared_ptr<WQPaySMSValidationViewController> makeSmsPage(long installments) const override
    {
        auto sms = WQPaySMSValidationViewController::create();
        sms->setInstallments(installments);
        return sms;
    }
    std::shared_ptr<ui::ViewController> makeSuccessPage() const override
    {
        return WQPayHalfScreenSuccessfulViewController::create();
    }
    void didPaymentOrderSuccess() const override { WQPayCommon::didPaymentOrderSuccess(); }
    void didCanceSDKPayment() const override { WQPayCommon::didCanceSDKPayment(); }
    // The message is std::nullopt when an alert button ends the order, as in
    // answerOrderEndingAlert.
    void didPaymentOrderFailWithError(const std::optional<std::string>& message) const override
    {
        WQPayCommon::didPaymentOrderFailWithError(message);
    }
    void showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<ui::AlertViewDelegate>& target) const override
    {
        WQPayCommon::showErrorAlertViewWith(error, target);
    }
};

// The transfer reply's pay order is read through the reply record; the transfer keeps no order UUID,
// and its SMS page takes no instalments.
class WQTransferCashierFlow final : public WQCashierFlow {
public:
    const char* cashierPageName() const override { return WQTransCommon::kCashierPageName; }
    const char* passwordPageName() const override { return WQTransCommon::kPasswordPageName; }
    void submitPays(const Value& request, Success success, Failure failure) const override
    {
        WQTransNetWorkClient::doTransSubmitPaysWithParameters(
            request, std::move(success), std::move(failure));
    }
    void recordSubmitReply(const Value&, const WQSubmitPaysMode& paysModel) const override
    {
        // An absent id is passed on as a default-constructed Value instead of skipping the call,
        // so updatePayOrderIdWith runs for each recorded reply.
        WQDataCenter::sharedInstance().updatePayOrderIdWith(
            paysModel.payOrderId() ? Value(*paysModel.payOrderId()) : Value());
    }
    std::shared_ptr<WQPaySMSValidationViewController> makeSmsPage(long) const override
    {
        // The transfer page is handed back as its base type, through which the submit page then
        // sets the pay modes, validation type and reply model.
        return WQTransSMSValidationController::create();
    }
    std::shared_ptr<ui::ViewController> makeSuccessPage() const override
    {
        return WQTransHalfScreenSuccessfulViewController::create();
    }
    void didPaymentOrderSuccess() const override { WQTransCommon::didPaymentOrderSuccess(); }
    void didCanceSDKPayment() const override { WQTransCommon::didCanceSDKPayment(); }
    void didPaymentOrderFailWithError(const std::optional<std::string>& message) const override
    {
        WQTransCommon::didPaymentOrderFailWithError(message);
    }
    void showErrorAlertViewWith(
        const WQError& error, const std::shared_ptr<ui::AlertViewDelegate>& target) const override
    {
        WQTransCommon::showErrorAlertViewWith(error, target);
    }
};

} // namespace

const WQCashierFlow& WQCashierFlow::payment()
{
    // Built on the first call and kept until the program ends, so pages can hold the flow by
    // reference and callbacks by plain pointer.
    static const WQPaymentCashierFlow flow;
    return flow;
}

const WQCashierFlow& WQCashierFlow::transfer()
{
    static const WQTransferCashierFlow flow;
    return flow;
}

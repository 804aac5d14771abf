/*
 * Opens the legacy cashier's pages over the data centre's delegate controller and reports success
 * or cancellation to the SDK's delegate. Each opener first records its call as text, then looks up
 * the presenter and shows nothing when there is none. The pay-method panel leads on to the cashier
 * or to a cancel report, depending on the code its handler receives. Loading, sheet and store
 * calls go straight to WQPayCommon, while error alerts follow a rule table kept here. The record
 * is one process-wide list without a lock, so the calls belong on one thread.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQErrorAlert.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPasscodeAppJump.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"

namespace {

// Animation type of the pay-method panel and of both dismissals here, also for a cashier that was
// opened with another type, such as 0.
constexpr long kQAVPopupType = 2;

// Created on first use and kept for the life of the process; it grows by one entry per opening
// until it is cleared.
std::vector<std::string>& wqLegacyOpenings()
{
    static std::vector<std::string> openings;
    return openings;
}

} // namespace

void QAVPayCommon::showCashierWithoutPayMode()
{
    // Recorded before the presenter is looked up, so an entry says that the page was asked for,
    // not that it appeared.
    wqLegacyOpenings().push_back("showCashierWithoutPayMode");
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(
            QAVBaseNavgationController::create(QAVAddBankCardController::create()), true);
}

void QAVPayCommon::showCashierDeskViewByAnimationType(int animationType)
{
    wqLegacyOpenings().push_back("showCashierDeskViewByAnimationType:" + std::to_string(animationType));
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto caller = dataCenter.delegateController();
    if (!caller)
        return;
    auto cashier = QAVCashierController::create();
    // The presenter is looked up again when the cashier closes. Nothing is captured, so the
    // handler neither keeps the caller alive nor depends on it still being the current controller.
    cashier->setCloseCashierDeskHandle([] {
        if (auto presenter = WQDataCenter::sharedInstance().delegateController())
            dismissPopupViewControllerWithanimationType(*presenter, kQAVPopupType);
    });
    // The model goes into the frame and the frame into the cashier before presentation, so the
    // page does not come up without its data.
    auto frame = std::make_shared<QAVCashierContentFrame>();
    frame->setCashierViewModel(dataCenter.cashierInitModel());
    cashier->setContentFrame(frame);
    presentPopupViewController(*caller, cashier, animationType);
}

void QAVPayCommon::showPayModeSelectedView()
{
    wqLegacyOpenings().push_back("showPayModeSelectedView");
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto panel = QAVSelectPayMethodController::create();
    panel->setIsFirstIn(true);
    // Three outcomes: the new-card code only closes the panel, the chosen code continues to the
    // cashier, and any other value counts as cancelling the payment.
    panel->setSelectionHandler([](long value) {
        auto presenter = WQDataCenter::sharedInstance().delegateController();
        // Handed to the dismissal as its follow-up, so that the cashier does not open on a
        // presenter still closing the panel. The value is copied because this may run after the
        // handler has returned.
        auto then = [value] {
            // Leaving here keeps the new-card choice out of the else branch below, which would
            // report a cancelled payment.
            if (value == QAVSelectPayMethodController::kNewCardCode)
                return;
            if (value == QAVSelectPayMethodController::kChosenCode)
                showCashierDeskViewByAnimationType(0);
            else
                didCanceSDKPayment();
        };
        // With no presenter there is nothing to dismiss, but the choice still has to take effect;
        // otherwise a cancel would never reach the delegate.
        if (presenter)
            dismissPopupViewControllerWithanimationType(*presenter, kQAVPopupType, then);
        else
            then();
    });
    presentPopupViewController(*caller, panel, kQAVPopupType);
}

void QAVPayCommon::showSmsValidation(const std::shared_ptr<WQMPayResultModel>& result,
    const std::shared_ptr<WQMPayModeStamp>& payMode, long installments)
{
    // The pay mode and its stamp may each be missing. The page then still opens, with "0" as
    // bankRescId and no authPk.
    auto qpay = payMode ? payMode->qpayStamp() : nullptr;
    const std::string bankRescId = std::to_string(qpay ? qpay->bankRescId() : 0);
    // Id 12 with 3 installments and a sent code is recorded as "showSmsValidation:12:3:sent"; a
    // null result counts as unsent.
    wqLegacyOpenings().push_back("showSmsValidation:" + bankRescId + ":" + std::to_string(installments)
        + (result && result->sendSmsCodeSucces() ? ":sent" : ":unsent"));
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto page = QAVPaySMSValidationViewController::create();
    page->setValidationType(1);
    page->setPayResultModel(result);
    page->setPayModel(payMode ? payMode->payMode() : std::nullopt);
    page->setAuthPk(qpay ? qpay->authPK() : std::nullopt);
    page->setBankRescId(bankRescId);
    page->setInstallments(installments);
    caller->presentViewController(QAVBaseNavgationController::create(page), true);
}

void QAVPayCommon::didPaymentOrderSuccess()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto delegate = dataCenter.delegate();
    // The callback is optional for the delegate, so it is asked first; without it no result is
    // built.
    if (!delegate || !delegate->respondsTo(VAZUdoVADDelegate::Method::didFinishSDKPayment))
        return;
    auto result = std::make_shared<KVMPayResult>();
    result->setStatusCode(KVMPayResult::kSuccessStatusCode);
    // The order id is read at this moment, so the data centre must still hold the paid order when
    // success is reported.
    result->setPayOrderID(dataCenter.orderInfo_payOrderId());
    delegate->didFinishSDKPayment(result);
}

void QAVPayCommon::didCanceSDKPayment()
{
    // Only informs the delegate and closes no page; without a delegate, or one that lacks the
    // method, the call has no effect.
    auto delegate = WQDataCenter::sharedInstance().delegate();
    if (delegate && delegate->respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
        delegate->didCanceSDKPayment();
}

// This and the next four helpers forward unchanged, so a view shown through either class is
// dismissed by the same code, and a change in WQPayCommon reaches the legacy pages too.
void QAVPayCommon::showLoadingViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showLoadingViewOn(view);
}

void QAVPayCommon::presentSheet(const std::string& message, const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::presentSheet(message, view);
}

void QAVPayCommon::showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showProgressingViewOn(view);
}

void QAVPayCommon::showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showPaySuccessViewOn(view);
}

void QAVPayCommon::dismissHuDForView(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::dismissHuDForView(view);
}

std::shared_ptr<platform::ui::AlertView> QAVPayCommon::showErrorAlertViewWith(
    const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target)
{
    // Built on the first call and shared by later ones, so no rule may depend on `error` or
    // `target`. Each rule joins error codes to the alert's button titles and the tag by which the
    // target can tell which alert was answered. The last one names no code and stands for the
    // remaining errors, so new codes belong above it.
    static const std::vector<WQErrorAlertRule> rules = {
        { { "PAY006", "PAY004" }, "重试", { "忘记密码" }, kTagRetryOrForget },
        { { "PAY005", "PAY003", "QAVMBR_ERR0050" }, "取消", { "找回密码" }, kTagCancelOrRecover },
        { { "PAY008" }, std::nullopt, { "确定" }, kTagCancelPay },
        // The session is gone: nothing the page could do next would be accepted, so the alert only
        // tells; the user closes the page.
        { { WQHTTPClient::kSessionTimeOutErrorCode }, std::nullopt, { "确定" }, 0, false },
        { {}, "取消", { "其他付款方式" }, kTagOtherPayMethod },
    };
    return wqShowErrorAlert(error, target, rules);
}

void QAVPayCommon::forgetPasscodeHandel()
{
    wqOpenPasscodeAppOrAskToInstall();
}

void QAVPayCommon::openURLToAppStore()
{
    WQPayCommon::openURLToAppStore();
}

// Gives the live list, not a snapshot: later openings and a clear show through the reference, and
// iterators into it may not survive them. Copy it to compare states.
const std::vector<std::string>& QAVPayCommon::recordedOpenings()
{
    return wqLegacyOpenings();
}

void QAVPayCommon::clearRecordedOpenings()
{
    wqLegacyOpenings().clear();
}

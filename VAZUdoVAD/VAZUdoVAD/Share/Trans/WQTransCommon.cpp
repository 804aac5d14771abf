/*
 * Carries a transfer payment from its first page to its end, reading the order, the caller page
 * and the delegate from WQDataCenter at each step. showCashier chooses the page: adding a card
 * when there are no pay modes, otherwise the cashier popup, opened on the desk or on the pay mode
 * choice. Both popup forms are built by wqTransOpenPopup. The three order ends go through
 * wqTransEndWith, which reports first and clears the order afterwards. Overlays, sheets and the
 * App Store jump are passed on to WQPayCommon, while the error alert is driven by a table of codes
 * kept here.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQErrorAlert.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPasscodeAppJump.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ViewController.h"

#include <functional>

namespace {

// Shared tail of the three order ends. The report runs synchronously and only when a delegate is
// set, so the lambdas may capture the caller's arguments by reference.
void wqTransEndWith(const std::function<void(VAZUdoVADDelegate&)>& report)
{
    if (auto delegate = WQDataCenter::sharedInstance().delegate())
        report(*delegate);
    // Clearing has to follow the report, because the success report still reads the pay order id
    // from the data centre. It also happens when no delegate is set, so a finished order leaves no
    // state behind.
    WQTransCommon::releaseWQDataCenterData();
}

// Builds the popup from the outside in: a container, the cashier controller as its root, then a
// content frame fed with the data centre's current cashier model. The two public entries differ
// only in the animation and in payModeFirst.
void wqTransOpenPopup(long animationType, bool payModeFirst)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto container = WQContaintViewController::create();
    auto cashier = WQTransCashierController::create();
    container->setRootViewController(cashier);
    auto frame = std::make_shared<WQTransCashierContentFrame>();
    frame->setCashierViewModel(dataCenter.cashierInitModel());
    cashier->setContentFrame(frame);
    // The handler captures nothing and looks up the presenter when it is called, so it keeps
    // neither the caller page nor the popup alive. If the presenter is gone by then, closing does
    // nothing.
    cashier->setCloseCashierDeskHandle([] {
        if (auto presenter = WQDataCenter::sharedInstance().delegateController())
            dismissPopupViewControllerWithanimationType(*presenter, WQTransCommon::kPopupAnimation);
    });
    // Asked for after the content frame is attached and before the popup is presented, so the pay
    // mode choice is requested before the user sees the desk.
    if (payModeFirst)
        cashier->changePayMethodWhenFirstIn();
    dataCenter.setGlobalContainerController(container);
    if (auto caller = dataCenter.delegateController())
        presentPopupViewController(*caller, container, animationType);
}

} // namespace

// Settles which pay mode is checked before it picks the page, so the popup opens on a model that
// already has its selection whenever some mode is usable.
void WQTransCommon::showCashier()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    // Grouping runs before the model is fetched, so anything it changes in the data centre is seen
    // by the choices below.
    dataCenter.groupPaymodeByAvailable();
    auto model = dataCenter.cashierInitModel();
    // A missing model and an empty mode list are treated alike: the user has nothing to pay with
    // and is sent to add a card.
    if (!model || model->payModeStamp().empty()) {
        showCashierWithoutPayMode();
        return;
    }
    const auto& modes = model->payModeStamp();
    const bool anyChecked
        = std::any_of(modes.begin(), modes.end(), [](auto& m) { return m && m->isChecked(); });
    // A mode that is already checked stays as it is, even if it is not usable. Otherwise the first
    // usable one is checked: with modes unusable, usable, usable, the second gets the check and
    // the break leaves the third alone. If none is usable, nothing is checked.
    if (!anyChecked) {
        for (const auto& mode : modes) {
            if (mode && mode->isUsable()) {
                mode->setIsChecked(mode->isUsable());
                break;
            }
        }
    }
    // Either condition is enough for the desk; the pay mode choice comes first only when both are
    // false.
    if (dataCenter.isShowCashierDesk() || dataCenter.hasUsefulPayMethod())
        showCashierDeskViewByAnimationType(kPopupAnimation);
    else
        showPayModeSelectedView();
}

void WQTransCommon::showCashierDeskViewByAnimationType(long animationType)
{
    wqTransOpenPopup(animationType, false);
}

void WQTransCommon::showPayModeSelectedView()
{
    wqTransOpenPopup(kPopupAnimation, true);
}

// Unlike the cashier, this page is presented modally inside its own navigation controller, so the
// data centre's global container is not touched here.
void WQTransCommon::showCashierWithoutPayMode()
{
    if (auto caller = WQDataCenter::sharedInstance().delegateController())
        caller->presentViewController(
            WQBaseNavgationController::create(WQTransAddBankCardController::create()), true);
}

// Shows the dialog over the caller page with the refusal's code and message. Without a caller page
// nothing is created, and the order is neither reported nor cleared here.
void WQTransCommon::showAMLWebVigewWithError(
    const std::string& code, const std::optional<std::string>& message)
{
    auto caller = WQDataCenter::sharedInstance().delegateController();
    if (!caller)
        return;
    auto dialog = WQAMLDialogController::create();
    dialog->setType(2);
    dialog->setCode(code);
    dialog->setMsg(message);
    presentPopupViewController(*caller, dialog, kPopupAnimation);
}

void WQTransCommon::didPaymentOrderSuccess()
{
    wqTransEndWith([](VAZUdoVADDelegate& delegate) {
        // The method is optional for the delegate, so it is asked before the result object is
        // built.
        if (!delegate.respondsTo(VAZUdoVADDelegate::Method::didFinishSDKPayment))
            return;
        auto result = std::make_shared<KVMPayResult>();
        result->setStatusCode(KVMPayResult::kSuccessStatusCode);
        // Read while the order is still in the data centre; wqTransEndWith clears it right after
        // this lambda returns.
        result->setPayOrderID(WQDataCenter::sharedInstance().orderInfo_payOrderId());
        delegate.didFinishSDKPayment(result);
    });
}

void WQTransCommon::didCanceSDKPayment()
{
    wqTransEndWith([](VAZUdoVADDelegate& delegate) {
        if (delegate.respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
            delegate.didCanceSDKPayment();
    });
}

void WQTransCommon::didPaymentOrderFailWithError(const std::optional<std::string>& message)
{
    wqTransEndWith([&message](VAZUdoVADDelegate& delegate) {
        if (delegate.respondsTo(VAZUdoVADDelegate::Method::didFailLoadSDKWithError))
            delegate.didFailLoadSDKWithError(message);
    });
}

void WQTransCommon::releaseWQDataCenterData()
{
    // The same order fields, image cache and log line as the 2.0 cashier's end.
    WQPayCommon::releaseWQDataCenterData();
}

void WQTransCommon::showSafeMountWithDelegate(platform::ui::ViewController& controller)
{
    WQPayCommon::showSafeMountWithDelegate(controller);
}

void WQTransCommon::dismissHuDWithDelegate(platform::ui::ViewController& controller)
{
    WQPayCommon::dismissHuDWithDelegate(controller);
}

void WQTransCommon::dismissHuDForView(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::dismissHuDForView(view);
}

// Same overlay as showLoadingAddedTo: both names lead to one WQPayCommon call.
void WQTransCommon::showLoadingViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showLoadingAddedTo(view);
}

void WQTransCommon::showLoadingAddedTo(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showLoadingAddedTo(view);
}

void WQTransCommon::presentSheet(
    const std::optional<std::string>& message, const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::presentSheet(message, view);
}

void WQTransCommon::showProgressingViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showProgressingViewOn(view);
}

void WQTransCommon::showPaySuccessViewOn(const std::shared_ptr<platform::ui::View>& view)
{
    WQPayCommon::showPaySuccessViewOn(view);
}

std::shared_ptr<platform::ui::AlertView> WQTransCommon::showErrorAlertViewWith(
    const WQError& error, const std::shared_ptr<platform::ui::AlertViewDelegate>& target)
{
    // Built once, on the first call. Each rule gives its codes, an optional first button, the
    // other buttons and the alert's tag. Code "0214" stands in the first rule, with 重试, 忘记密码 and
    // tag 1111. Button titles do not identify a rule, since "0235" and "0236" both show a lone 确定;
    // their tags 1119 and 1120 tell them apart.
    static const std::vector<WQErrorAlertRule> rules = {
        { { "0214", "0216", "PAY006", "PAY004" }, "重试", { "忘记密码" }, kTagRetryOrForget },
        { { "404501" }, std::nullopt, { "确定" }, 0, false },
        { { "404500", "0215", "0217", "PAY005", "PAY003", "QAVMBR_ERR0050" }, "取消", { "找回密码" },
            kTagCancelOrRecover },
        { { "PAY008", "0206" }, std::nullopt, { "确定" }, kTagCancelPay },
        { { "A9001", "A9009", "A9002" }, std::nullopt, { "确定" }, kTagCancelRisk },
        { { "0027", "0028", "0029" }, "取消", { "确定" }, kTagOverseas },
        { { "0234" }, std::nullopt, { "确定" }, kTagPaidAnyway },
        { { "0235" }, std::nullopt, { "确定" }, kTagFailed },
        { { "0236" }, std::nullopt, { "确定" }, kTagFailedToo },
        { {}, "取消", { "其他付款方式" }, kTagOtherPayMethod },
    };
    return wqShowErrorAlert(error, target, rules);
}

void WQTransCommon::forgetPasscodeHandel(platform::ui::ViewController&)
{
    wqOpenPasscodeAppOrAskToInstall();
}

void WQTransCommon::openURLToAppStore()
{
    WQPayCommon::openURLToAppStore();
}

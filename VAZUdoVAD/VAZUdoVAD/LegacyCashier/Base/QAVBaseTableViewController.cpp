#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQPageFeedback.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"

using namespace platform;

namespace {

constexpr double kQAVSheetOffset = 20;

// The quick-pay contract of the paid order goes when its security setting is given up; the outcome is
// only logged, by its code or length.
void qavCancelContract(const std::string& payOrderId)
{
    WQHTTPClient::cancelSign(
        Value::dictionary({ { "payOrderId", payOrderId } }),
        [](const std::optional<std::string>& reply) {
            WQDebugLog("user/cancelContract.do reply length " + std::to_string(reply ? reply->size() : 0));
        },
        [](const WQError& error) { WQDebugLog("user/cancelContract.do failed: " + error.errorCode()); });
}

} // namespace

void QAVBaseTableViewController::presentSheet(const Value& text)
{
    wqPresentSheet(*this, text, kQAVSheetOffset, 2);
}

void QAVBaseTableViewController::presentSheet(const Value& text, double posY)
{
    wqPresentSheet(*this, text, posY, 3);
}

void QAVBaseTableViewController::setNextButtonStaus(ui::TextField* sender)
{
    auto button = std::dynamic_pointer_cast<ui::Button>(contentBgView()->viewWithTag(kNextStepButtonTag));
    if (!button)
        return;
    button->setEnabled(sender && !sender->text().empty() && acceptsNextStepText(sender->text()));
}

std::shared_ptr<ui::AlertView> QAVBaseTableViewController::askLeaveQuestion(LeaveQuestion question)
{
    auto self = std::static_pointer_cast<QAVBaseTableViewController>(sharedController());
    const bool payment = question == LeaveQuestion::AbandonPayment;
    auto alert = ui::AlertView::create(" ", payment ? kAbandonPaymentMessage : kAbandonSecuritySettingMessage,
        std::static_pointer_cast<ui::AlertViewDelegate>(self), "否", { "是" });
    alert->setTag(payment                                       ? kAbandonPaymentAlertTag
            : question == LeaveQuestion::AbandonSecuritySetting ? kAbandonSecuritySettingAlertTag
                                                                : 0);
    alert->show();
    return alert;
}

void QAVBaseTableViewController::backAction()
{
    const LeaveQuestion question = leaveQuestion();
    if (question == LeaveQuestion::None) {
        wqLeavePage(*this);
        return;
    }
    askLeaveQuestion(question);
}

void QAVBaseTableViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    if (buttonIndex != 1)
        return;
    if (auto nav = navigationController())
        nav->dismissViewControllerAnimated(true);
    else
        dismissViewControllerAnimated(true);
    const LeaveQuestion question = leaveQuestion();
    if (alertView.tag() == kAbandonSecuritySettingAlertTag
        || question == LeaveQuestion::AbandonSecuritySettingUntagged) {
        // The payment went through; only the setting after it is given up.
        didPaymentOrderSuccess();
        qavCancelContract(WQDataCenter::sharedInstance().orderInfo_payOrderId());
        return;
    }
    auto delegate = WQDataCenter::sharedInstance().delegate();
    if (delegate && delegate->respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
        delegate->didCanceSDKPayment();
}

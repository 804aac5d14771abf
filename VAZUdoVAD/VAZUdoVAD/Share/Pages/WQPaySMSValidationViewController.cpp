#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/NavigationController.h"

using platform::Value;

std::shared_ptr<WQPaySMSValidationViewController> WQPaySMSValidationViewController::create()
{
    return std::shared_ptr<WQPaySMSValidationViewController>(new WQPaySMSValidationViewController());
}

void WQPaySMSValidationViewController::doValidateSmsAndPays(const std::string& smsCode)
{
    auto text = [](const std::optional<std::string>& v) { return Value(v.value_or("")); };
    Value smsInfo = Value::dictionary({ { "smsCode", smsCode } });
    Value request = Value::dictionary();
    if (paysModel_) {
        const auto& info = paysModel_->smsInfo();
        smsInfo.set("smsSessionId", info ? text(info->smsSessionId()) : Value(""));
        smsInfo.set("paySerialNum", info ? text(info->paySerialNum()) : Value(""));
        request.set("uuidStr", text(paysModel_->uuidStr()));
        request.set("signature", text(paysModel_->signature()));
        request.set("signTime", text(paysModel_->signTime()));
        request.set("smsType", text(paysModel_->smsType()));
    }
    request.set("smsInfo", smsInfo);
    request.set("payOrderId", WQDataCenter::sharedInstance().orderInfo_payOrderId());
    request.set("payMode", Value(Value::Array(smsPaymodeList_)));
    request.set("installment", std::to_string(installments_ == 0 ? 1 : installments_));
    showLoading();
    std::weak_ptr<WQPaySMSValidationViewController> weak
        = std::static_pointer_cast<WQPaySMSValidationViewController>(sharedController());
    WQNetWorkClient::doValidateSmsAndPaysWithParameters(
        request,
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            WQPayCommon::showPaySuccessViewOn(page->view());
            const auto& uuid = reply["uuid"];
            if (uuid.isString())
                WQDataCenter::sharedInstance().setPayOrderUUID(uuid.string());
            // The page stays until the report is made, so a finished payment is always reported.
            auto hold = page;
            platform::RunLoop::main().addTimer(2, false, [hold] {
                platform::NotificationCenter::defaultCenter().post(
                    WQPayCommon::kDestoryCashierDeskNotification);
                auto navigation = hold->navigationController();
                if (navigation)
                    navigation->dismissViewControllerAnimated(true);
                else
                    hold->dismissViewControllerAnimated(true);
                WQPayCommon::didPaymentOrderSuccess();
            });
        },
        [weak](const std::string&, const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            page->dismissHuD();
            page->presentSheet(message ? Value(*message) : Value());
        });
}

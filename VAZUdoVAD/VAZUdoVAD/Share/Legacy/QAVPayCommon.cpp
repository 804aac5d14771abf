#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"

#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

namespace {

std::vector<std::string>& wqLegacyOpenings()
{
    static std::vector<std::string> openings;
    return openings;
}

} // namespace

void QAVPayCommon::showCashierWithoutPayMode()
{
    wqLegacyOpenings().push_back("showCashierWithoutPayMode");
}

void QAVPayCommon::showCashierDeskViewByAnimationType(int animationType)
{
    wqLegacyOpenings().push_back("showCashierDeskViewByAnimationType:" + std::to_string(animationType));
}

void QAVPayCommon::showPayModeSelectedView()
{
    wqLegacyOpenings().push_back("showPayModeSelectedView");
}

void QAVPayCommon::didPaymentOrderSuccess()
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    auto delegate = dataCenter.delegate();
    if (!delegate || !delegate->respondsTo(VAZUdoVADDelegate::Method::didFinishSDKPayment))
        return;
    auto result = std::make_shared<KVMPayResult>();
    result->setStatusCode(KVMPayResult::kSuccessStatusCode);
    result->setPayOrderID(dataCenter.orderInfo_payOrderId());
    delegate->didFinishSDKPayment(result);
}

void QAVPayCommon::didCanceSDKPayment()
{
    auto delegate = WQDataCenter::sharedInstance().delegate();
    if (delegate && delegate->respondsTo(VAZUdoVADDelegate::Method::didCanceSDKPayment))
        delegate->didCanceSDKPayment();
}

const std::vector<std::string>& QAVPayCommon::recordedOpenings()
{
    return wqLegacyOpenings();
}

void QAVPayCommon::clearRecordedOpenings()
{
    wqLegacyOpenings().clear();
}

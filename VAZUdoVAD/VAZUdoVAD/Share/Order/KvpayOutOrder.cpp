#include "VAZUdoVAD/VAZUdoVAD/Share/Order/KvpayOutOrder.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

using platform::Value;

KvpayOutOrder KvpayOutOrder::initWithOrderInfo(
    const std::optional<std::string>& orderInfo, const std::optional<std::string>& appId)
{
    KvpayOutOrder order;
    order.orderString_ = orderInfo.value_or("");
    order.merchantAppId_ = appId.value_or("");
    order.loadDefaultValue();
    return order;
}

KvpayOutOrder KvpayOutOrder::initWithMerchantOrderId(
    const std::optional<std::string>& merchantOrderId, const std::optional<std::string>& appId)
{
    KvpayOutOrder order;
    order.payOrderId_ = merchantOrderId.value_or("");
    order.merchantAppId_ = appId.value_or("");
    order.loadDefaultValue();
    return order;
}

void KvpayOutOrder::loadDefaultValue()
{
    deviceModel_ = WQDeviceInfo::platformString();
    deviceSysVersion_ = WQDeviceInfo::iosVersion();
    deviceIdentifier_ = WQDeviceInfo::deviceID();
    platformType_ = WQOutOrder::kPlatformType;
    clientKey_ = wqRandomKey(WQOutOrder::kClientKeyLength).value_or("");
    WQDataCenter::sharedInstance().setClientKey(clientKey_);
}

std::string KvpayOutOrder::assemble(Value authInfo) const
{
    Value platformInfo = Value::dictionary({ { "appId", merchantAppId_ },
        { "sdkVersoin", WQOutOrder::kSDKVersion20 }, { "builderVersion", WQOutOrder::kBuilderVersion } });
    Value deviceInfo = Value::dictionary({ { "deviceName", deviceModel_ },
        { "deviceSysVersion", deviceSysVersion_ }, { "deviceId", deviceIdentifier_ } });
    return wqJsonFromDictionary(Value::dictionary(
        { { "deviceInfo", deviceInfo }, { "clientKey", clientKey_ }, { "platformType", platformType_ },
            { "authInfo", std::move(authInfo) }, { "platformInfo", std::move(platformInfo) } }));
}

std::string KvpayOutOrder::description() const
{
    Value authInfo = Value::dictionary();
    if (!payOrderId_.empty())
        authInfo.set("merchantOrderIds", Value::array({ payOrderId_ }));
    else if (orderString_)
        authInfo.set("orderInfo", *orderString_);
    else
        WQDebugLog("orderString不能为空");
    return assemble(std::move(authInfo));
}

std::string KvpayOutOrder::descriptionForQrRepayment() const
{
    Value authInfo = Value::dictionary();
    if (!payOrderId_.empty())
        authInfo.set("payOrderId", payOrderId_);
    return assemble(std::move(authInfo));
}

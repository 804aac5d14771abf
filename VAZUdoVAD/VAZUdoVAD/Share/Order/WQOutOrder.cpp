#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

using platform::Value;

WQOutOrder::WQOutOrder(const KVMPayRequest& request)
    : orderType_(request.orderType() == 1 ? "01" : "00")
    , orderString_(request.orderString())
    , payOrderId_(request.payOrderId())
    , merchantAppId_(request.merchantAppId())
    , deviceModel_(WQDeviceInfo::platformString())
    , deviceSysVersion_(WQDeviceInfo::iosVersion())
    , deviceIdentifier_(WQDeviceInfo::deviceID())
    , clientKey_(wqRandomKey(kClientKeyLength).value_or(""))
{
    WQDataCenter::sharedInstance().setClientKey(clientKey_);
}

bool WQOutOrder::hasPayOrderId() const
{
    // The payType rule: a text that is not a null marker and not empty.
    return payOrderId_.isString() && !wq_isNullMarker(payOrderId_) && !payOrderId_.string().empty();
}

Value WQOutOrder::deviceInfo() const
{
    return Value::dictionary({ { "deviceName", deviceModel_ }, { "deviceSysVersion", deviceSysVersion_ },
        { "deviceId", deviceIdentifier_ } });
}

std::string WQOutOrder::assemble(Value authInfo, Value platformInfo) const
{
    Value description = Value::dictionary(
        { { "deviceInfo", deviceInfo() }, { "clientKey", clientKey_ }, { "platformType", platformType_ },
            { "authInfo", std::move(authInfo) }, { "platformInfo", std::move(platformInfo) } });
    return wqJsonFromDictionary(description);
}

std::string WQOutOrder::description() const
{
    if (!hasMerchantAppId())
        return legacyDescription();
    Value platformInfo = Value::dictionary({ { "appId", *merchantAppId_ }, { "sdkVersoin", kSDKVersion20 },
        { "builderVersion", kBuilderVersion } });
    Value authInfo = Value::dictionary();
    if (hasPayOrderId())
        authInfo.set("merchantOrderIds", Value::array({ payOrderId_ }));
    else if (!orderString_.empty())
        authInfo.set("orderInfo", orderString_);
    else
        WQDebugLog("orderString不能为空");
    return assemble(std::move(authInfo), std::move(platformInfo));
}

std::string WQOutOrder::descriptionForSDKV1() const
{
    return legacyDescription();
}

std::string WQOutOrder::legacyDescription() const
{
    // An empty app id stays empty; a request that never had one reads as the wallet's own.
    Value platformInfo = Value::dictionary(
        { { "appId", merchantAppId_.value_or(kDefaultAppId) }, { "sdkVersoin", kSDKVersion1x } });
    auto& dataCenter = WQDataCenter::sharedInstance();
    Value parsed = wqDictionaryFromJson(orderString_);
    Value authInfo;
    if (parsed.size() > 0) {
        authInfo = parsed;
        dataCenter.setIsAccountThrough(true);
    } else {
        dataCenter.setIsAccountThrough(false);
        authInfo = Value::dictionary();
        if (hasPayOrderId())
            authInfo.set("payOrderId", payOrderId_);
        else
            authInfo.set("orderInfo", orderString_);
        authInfo.set("orderType", orderType_);
    }
    return assemble(std::move(authInfo), std::move(platformInfo));
}

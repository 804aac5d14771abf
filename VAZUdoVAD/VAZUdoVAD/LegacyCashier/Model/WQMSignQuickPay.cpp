#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSignQuickPay.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

namespace {

long long wqSignIntegerOf(const platform::Value& value)
{
    if (value.isNumber())
        return value.integerValue();
    if (value.isString())
        return platform::Value(value.string()).integerValue();
    return 0;
}

std::optional<std::string> wqSignTextOf(const platform::Value& value)
{
    if (value.isString())
        return value.string();
    return std::nullopt;
}

} // namespace

WQMSignQuickPay::WQMSignQuickPay(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    authPK_ = wqSignIntegerOf(dictionary["authPK"]);
    payOrderId_ = wqSignIntegerOf(dictionary["payOrderId"]);
    // Taken as they come: the SMS page tells the null markers apart itself.
    maskPhone_ = wqSignTextOf(dictionary["maskPhone"]);
    smsSessionId_ = wqSignTextOf(dictionary["smsSessionId"]);
    // Only a number the server sent replaces the order's id; a missing or non-numeric one is no id.
    if (payOrderId_ != 0)
        WQDataCenter::sharedInstance().updatePayOrderIdWith(platform::Value(std::to_string(payOrderId_)));
}

platform::Value WQMSignQuickPay::toDictionary() const
{
    auto out = platform::Value::dictionary({ { "authPK", authPK_ }, { "payOrderId", payOrderId_ } });
    if (maskPhone_)
        out.set("maskPhone", *maskPhone_);
    if (smsSessionId_)
        out.set("smsSessionId", *smsSessionId_);
    return out;
}

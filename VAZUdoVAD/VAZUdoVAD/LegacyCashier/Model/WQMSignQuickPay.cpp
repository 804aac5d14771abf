#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSignQuickPay.h"

#include "Platform/Foundation/ValueText.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

namespace {

// An identifier as the server wrote it: a text kept whole, a number as its decimal text.
std::optional<std::string> wqSignIdOf(const platform::Value& value)
{
    auto text = platform::presentWithoutNullWord(platform::presentTextOrWholeNumber(value));
    if (text && text->empty())
        return std::nullopt;
    return text;
}

} // namespace

WQMSignQuickPay::WQMSignQuickPay(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    authPK_ = wqSignIdOf(dictionary["authPK"]);
    payOrderId_ = wqSignIdOf(dictionary["payOrderId"]);
    // Taken as they come: the SMS page tells the null markers apart itself.
    maskPhone_ = platform::presentString(dictionary["maskPhone"]);
    smsSessionId_ = platform::presentString(dictionary["smsSessionId"]);
    // Only an id the server sent replaces the order's; without one the order keeps its own.
    if (payOrderId_)
        WQDataCenter::sharedInstance().updatePayOrderIdWith(platform::Value(*payOrderId_));
}

platform::Value WQMSignQuickPay::toDictionary() const
{
    auto out = platform::Value::dictionary();
    if (authPK_)
        out.set("authPK", *authPK_);
    if (payOrderId_)
        out.set("payOrderId", *payOrderId_);
    if (maskPhone_)
        out.set("maskPhone", *maskPhone_);
    if (smsSessionId_)
        out.set("smsSessionId", *smsSessionId_);
    return out;
}

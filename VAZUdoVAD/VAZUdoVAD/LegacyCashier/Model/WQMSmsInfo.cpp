/*
 * Copies the SMS session fields out of a dictionary and forwards a pay order id to the shared
 * WQDataCenter, so constructing a record changes state beyond the object.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSmsInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

WQMSmsInfo::WQMSmsInfo(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    maskPhone_ = wqReadText(dictionary["maskPhone"]);
    smsType_ = wqReadText(dictionary["smsType"]);
    smsSessionId_ = wqReadText(dictionary["smsSessionId"]);
    payOrderId_ = wqReadText(dictionary["payOrderId"]);
    // The data centre ignores the null markers and the empty text.
    if (dictionary.contains("payOrderId"))
        WQDataCenter::sharedInstance().updatePayOrderIdWith(dictionary["payOrderId"]);
}

// The session id and the pay order id are left out, so the result cannot rebuild the full record.
platform::Value WQMSmsInfo::toDictionary() const
{
    auto out = platform::Value::dictionary();
    if (maskPhone_)
        out.set("maskPhone", *maskPhone_);
    if (smsType_)
        out.set("smsType", *smsType_);
    return out;
}

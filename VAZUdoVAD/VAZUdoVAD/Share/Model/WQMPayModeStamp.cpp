/*
 * Reads a pay method through the shared reading rules and writes part of it back as a dictionary
 * under the same keys.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMPayModeStamp.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMPayModeStamp::WQMPayModeStamp(const Value& dictionary)
{
    channelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    name_ = wqReadText(dictionary["name"]);
    payMode_ = wqReadText(dictionary["payMode"]);
    isChecked_ = wqReadFlag(dictionary["isChecked"]);
    isUsable_ = wqReadFlag(dictionary["isUsable"]);
    // A missing entry keeps the member's default of false.
    if (!dictionary["supportInstallments"].isNull())
        supportInstallments_ = wqReadFlag(dictionary["supportInstallments"]);
    finalPayAmount_ = wqReadText(dictionary["finalPayAmount"]);
}

// Both flags are written in every case, while an absent text is left out rather than written as
// null. The instalment support and the final amount are not written, so a copy made from this
// dictionary has them at false and absent.
Value WQMPayModeStamp::toDictionary() const
{
    Value out = Value::dictionary();
    out.set("isChecked", isChecked_);
    out.set("isUsable", isUsable_);
    if (name_)
        out.set("name", *name_);
    if (payMode_)
        out.set("payMode", *payMode_);
    if (channelCode_)
        out.set("payChannelCode", *channelCode_);
    if (payTypeCode_)
        out.set("payTypeCode", *payTypeCode_);
    return out;
}

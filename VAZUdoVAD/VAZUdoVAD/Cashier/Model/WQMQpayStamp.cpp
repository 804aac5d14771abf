/*
 * Reads the bound card of a quick-pay method and writes it back as JSON. The bank id is normalised
 * to a number on the way in, so its original form, number or text, is not kept.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQpayStamp.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMQpayStamp::WQMQpayStamp(const Value& dictionary)
{
    authPK_ = wqReadText(dictionary["authPK"]);
    bankName_ = wqReadText(dictionary["bankName"]);
    const Value& rescId = dictionary["bankRescId"];
    // 12 and "12" both give 12; any other kind of value, or an absent key, leaves the default 0.
    if (rescId.isNumber())
        bankRescId_ = rescId.integerValue();
    else if (rescId.isString())
        bankRescId_ = wq_longLongValue(rescId.string());
    endNum_ = wqReadText(dictionary["endNum"]);
    isReqSmsCheck_ = wqReadFlag(dictionary["isReqSmsCheck"]);
    isSameQavAndBank_ = wqReadFlag(dictionary["isSameQavAndBank"]);
    type_ = wqReadText(dictionary["type"]);
    typecn_ = wqReadText(dictionary["typecn"]);
    quikAuthId_ = wqReadText(dictionary["quikAuthId"]);
}

Value WQMQpayStamp::toDictionary() const
{
    Value out = Value::dictionary();
    if (authPK_)
        out.set("authPK", *authPK_);
    if (bankName_)
        out.set("bankName", *bankName_);
    // Has no unset state, so it is written even when nothing was read, then as 0.
    out.set("bankRescId", bankRescId_);
    if (endNum_)
        out.set("endNum", *endNum_);
    out.set("isReqSmsCheck", isReqSmsCheck_);
    out.set("isSameQavAndBank", isSameQavAndBank_);
    if (type_)
        out.set("type", *type_);
    if (typecn_)
        out.set("typecn", *typecn_);
    return out;
}

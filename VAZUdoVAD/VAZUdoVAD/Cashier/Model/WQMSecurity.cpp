/*
 * Reads the order's password switches and the jotAmount text, and writes a part of them back.
 * isFirstSimplePwd and isFaceFreePwd are read but not written, so they do not survive a round trip
 * through toDictionary.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMSecurity::WQMSecurity(const Value& dictionary)
{
    isOpenPhonePwd_ = wqReadFlag(dictionary["isOpenPhonePwd"]);
    isReqPaymentPwd_ = wqReadFlag(dictionary["isReqPaymentPwd"]);
    isOpenJotPay_ = wqReadFlag(dictionary["isOpenJotPay"]);
    jotAmount_ = wqReadText(dictionary["jotAmount"]);
    isFirstSimplePwd_ = wqReadFlag(dictionary["isFirstSimplePwd"]);
    isFaceFreePwd_ = wqReadFlag(dictionary["isFaceFreePwd"]);
}

Value WQMSecurity::toDictionary() const
{
    Value out = Value::dictionary();
    out.set("isOpenPhonePwd", isOpenPhonePwd_);
    out.set("isReqPaymentPwd", isReqPaymentPwd_);
    out.set("isOpenJotPay", isOpenJotPay_);
    // Left out when unset, so a reader can tell no amount from an empty one.
    if (jotAmount_)
        out.set("jotAmount", *jotAmount_);
    return out;
}

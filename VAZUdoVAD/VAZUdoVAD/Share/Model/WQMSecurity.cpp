#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMSecurity.h"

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

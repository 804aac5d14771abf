#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponsInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQCouponsInfo::WQCouponsInfo(const Value& dictionary)
{
    isChannelCoupon_ = wqReadFlag(dictionary["IsChannelCoupon"]);
    activityDescription_ = wqReadText(dictionary["activityDescription"]);
    amount_ = wqReadText(dictionary["amount"]);
    balance_ = wqReadText(dictionary["balance"]);
    bonusRulesDesc_ = wqReadText(dictionary["bonusRulesDesc"]);
    couponName_ = wqReadText(dictionary["couponName"]);
    couponNum_ = wqReadText(dictionary["couponNum"]);
    payChannelCode_ = wqReadText(dictionary["payChannelCode"]);
    payTypeCode_ = wqReadText(dictionary["payTypeCode"]);
    providerCode_ = wqReadText(dictionary["providerCode"]);
    rcsCode_ = wqReadText(dictionary["rcsCode"]);
    repeatedUse_ = wqReadText(dictionary["repeatedUse"]);
    validityBeginning_ = wqReadText(dictionary["validityBeginning"]);
    validityEnding_ = wqReadText(dictionary["validityEnding"]);
    showAmount_ = wqReadText(dictionary["showAmount"]);
}

Value WQCouponsInfo::toDictionary() const
{
    Value out = Value::dictionary();
    out.set("IsChannelCoupon", isChannelCoupon_);
    if (activityDescription_)
        out.set("activityDescription", *activityDescription_);
    if (amount_)
        out.set("amount", *amount_);
    if (balance_)
        out.set("balance", *balance_);
    if (bonusRulesDesc_)
        out.set("bonusRulesDesc", *bonusRulesDesc_);
    if (couponName_)
        out.set("couponName", *couponName_);
    if (couponNum_)
        out.set("couponNum", *couponNum_);
    if (payChannelCode_)
        out.set("payChannelCode", *payChannelCode_);
    if (payTypeCode_)
        out.set("payTypeCode", *payTypeCode_);
    if (providerCode_)
        out.set("providerCode", *providerCode_);
    if (rcsCode_)
        out.set("rcsCode", *rcsCode_);
    if (repeatedUse_)
        out.set("repeatedUse", *repeatedUse_);
    if (validityBeginning_)
        out.set("validityBeginning", *validityBeginning_);
    if (validityEnding_)
        out.set("validityEnding", *validityEnding_);
    if (showAmount_)
        out.set("showAmount", *showAmount_);
    return out;
}

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQCouponInfoV2.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQCouponInfoV2::WQCouponInfoV2(const Value& dictionary)
{
    activityName_ = wqReadText(dictionary["activityName"]);
    couponCode_ = wqReadText(dictionary["couponCode"]);
    couponName_ = wqReadText(dictionary["couponName"]);
    discountAmount_ = wqReadText(dictionary["discountAmount"]);
    discountDes_ = wqReadText(dictionary["discountDes"]);
    installmentPeriods_ = wqReadText(dictionary["installmentPeriods"]);
    couponTypeName_ = wqReadText(dictionary["couponTypeName"]);
}

Value WQCouponInfoV2::toDictionary() const
{
    Value out = Value::dictionary();
    if (couponCode_)
        out.set("couponCode", *couponCode_);
    if (discountAmount_)
        out.set("discountAmount", *discountAmount_);
    return out;
}

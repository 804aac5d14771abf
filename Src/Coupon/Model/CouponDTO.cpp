#include "Src/Coupon/Model/CouponDTO.h"

#include "Src/Coupon/Model/CouponRequestSupport.h"

void CouponDTO::encodeFromDictionary(const platform::Value& data)
{
    using CouponRequestSupport::text;
    idNo = text(data, "couponNo");
    name = text(data, "couponName");
    ruleName = text(data, "couponRuleName");
    value = text(data, "couponAmount");
    remainValue = text(data, "couponBalance");
    startTime = text(data, "useBeginTime");
    endTime = text(data, "useEndTime");
    promotionLabel = text(data, "promotionLabel");
    category = text(data, "category");
    activityUrl = text(data, "activityUrl");
    terminalType = text(data, "terminalType");
    couponChannel = text(data, "couponChannel");
    couponType = text(data, "couponType");
    useBeginDate = text(data, "useBeginDate");
    useEndDate = text(data, "useEndDate");
    couponDiscount = text(data, "couponDiscount");
    discountDesc = text(data, "discountDesc");
}

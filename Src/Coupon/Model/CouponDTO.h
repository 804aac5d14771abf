#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// One electronic coupon as the coupon back end sends it. Every field is text and never absent: a
// missing, null, "null" or "(null)" value holds the empty text. Amounts and dates are the server's
// texts, shown as they come.
class CouponDTO {
public:
    CouponDTO() = default;
    explicit CouponDTO(const platform::Value& data) { encodeFromDictionary(data); }
    static CouponDTO initWithData(const platform::Value& data) { return CouponDTO(data); }
    void encodeFromDictionary(const platform::Value& data);

    std::string idNo; // "couponNo"
    std::string name; // "couponName"
    std::string ruleName; // "couponRuleName"
    std::string value; // "couponAmount", yuan
    std::string remainValue; // "couponBalance", yuan
    std::string startTime; // "useBeginTime"
    std::string endTime; // "useEndTime"
    std::string promotionLabel;
    std::string category; // "0": a wealth-product coupon; anything else a wallet coupon
    std::string activityUrl;
    std::string terminalType;
    std::string couponChannel;
    std::string couponType;
    std::string useBeginDate;
    std::string useEndDate;
    std::string couponDiscount;
    std::string discountDesc;

    bool isWealth() const { return category == "0"; }
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// An instalment coupon of the consumer-credit method: tied to one period count. Money in fen as text.
class WQCouponInfoV2 {
public:
    WQCouponInfoV2() = default;
    explicit WQCouponInfoV2(const platform::Value& dictionary);

    const std::optional<std::string>& activityName() const { return activityName_; }
    void setActivityName(std::optional<std::string> v) { activityName_ = std::move(v); }
    const std::optional<std::string>& couponCode() const { return couponCode_; }
    void setCouponCode(std::optional<std::string> v) { couponCode_ = std::move(v); }
    const std::optional<std::string>& couponName() const { return couponName_; }
    void setCouponName(std::optional<std::string> v) { couponName_ = std::move(v); }
    const std::optional<std::string>& discountAmount() const { return discountAmount_; }
    void setDiscountAmount(std::optional<std::string> v) { discountAmount_ = std::move(v); }
    const std::optional<std::string>& discountDes() const { return discountDes_; }
    void setDiscountDes(std::optional<std::string> v) { discountDes_ = std::move(v); }
    // Decimal text; compared by its integer reading ("06" is 6).
    const std::optional<std::string>& installmentPeriods() const { return installmentPeriods_; }
    void setInstallmentPeriods(std::optional<std::string> v) { installmentPeriods_ = std::move(v); }
    const std::optional<std::string>& couponTypeName() const { return couponTypeName_; }
    void setCouponTypeName(std::optional<std::string> v) { couponTypeName_ = std::move(v); }

    // "couponCode" and "discountAmount", each when set: what the submission sends under "couponInfos".
    platform::Value toDictionary() const;

private:
    std::optional<std::string> activityName_;
    std::optional<std::string> couponCode_;
    std::optional<std::string> couponName_;
    std::optional<std::string> discountAmount_;
    std::optional<std::string> discountDes_;
    std::optional<std::string> installmentPeriods_;
    std::optional<std::string> couponTypeName_;
};

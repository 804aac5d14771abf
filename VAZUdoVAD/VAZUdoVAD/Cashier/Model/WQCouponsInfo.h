#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// An ordinary coupon of a pay method's promotion. Money in fen as text.
class WQCouponsInfo {
public:
    WQCouponsInfo() = default;
    explicit WQCouponsInfo(const platform::Value& dictionary);

    // Read from "IsChannelCoupon" (capital I).
    bool isChannelCoupon() const { return isChannelCoupon_; }
    void setIsChannelCoupon(bool v) { isChannelCoupon_ = v; }
    const std::optional<std::string>& activityDescription() const { return activityDescription_; }
    void setActivityDescription(std::optional<std::string> v) { activityDescription_ = std::move(v); }
    const std::optional<std::string>& amount() const { return amount_; }
    void setAmount(std::optional<std::string> v) { amount_ = std::move(v); }
    const std::optional<std::string>& balance() const { return balance_; }
    void setBalance(std::optional<std::string> v) { balance_ = std::move(v); }
    const std::optional<std::string>& bonusRulesDesc() const { return bonusRulesDesc_; }
    void setBonusRulesDesc(std::optional<std::string> v) { bonusRulesDesc_ = std::move(v); }
    const std::optional<std::string>& couponName() const { return couponName_; }
    void setCouponName(std::optional<std::string> v) { couponName_ = std::move(v); }
    const std::optional<std::string>& couponNum() const { return couponNum_; }
    void setCouponNum(std::optional<std::string> v) { couponNum_ = std::move(v); }
    const std::optional<std::string>& payChannelCode() const { return payChannelCode_; }
    void setPayChannelCode(std::optional<std::string> v) { payChannelCode_ = std::move(v); }
    const std::optional<std::string>& payTypeCode() const { return payTypeCode_; }
    void setPayTypeCode(std::optional<std::string> v) { payTypeCode_ = std::move(v); }
    const std::optional<std::string>& providerCode() const { return providerCode_; }
    void setProviderCode(std::optional<std::string> v) { providerCode_ = std::move(v); }
    const std::optional<std::string>& rcsCode() const { return rcsCode_; }
    void setRcsCode(std::optional<std::string> v) { rcsCode_ = std::move(v); }
    const std::optional<std::string>& repeatedUse() const { return repeatedUse_; }
    void setRepeatedUse(std::optional<std::string> v) { repeatedUse_ = std::move(v); }
    const std::optional<std::string>& validityBeginning() const { return validityBeginning_; }
    void setValidityBeginning(std::optional<std::string> v) { validityBeginning_ = std::move(v); }
    const std::optional<std::string>& validityEnding() const { return validityEnding_; }
    void setValidityEnding(std::optional<std::string> v) { validityEnding_ = std::move(v); }
    const std::optional<std::string>& showAmount() const { return showAmount_; }
    void setShowAmount(std::optional<std::string> v) { showAmount_ = std::move(v); }

    // "IsChannelCoupon" always, then each text when set.
    platform::Value toDictionary() const;

private:
    bool isChannelCoupon_ = false;
    std::optional<std::string> activityDescription_;
    std::optional<std::string> amount_;
    std::optional<std::string> balance_;
    std::optional<std::string> bonusRulesDesc_;
    std::optional<std::string> couponName_;
    std::optional<std::string> couponNum_;
    std::optional<std::string> payChannelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> providerCode_;
    std::optional<std::string> rcsCode_;
    std::optional<std::string> repeatedUse_;
    std::optional<std::string> validityBeginning_;
    std::optional<std::string> validityEnding_;
    std::optional<std::string> showAmount_;
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQCouponsInfo;

// The coupons chosen for an order with one pay method, and their total in fen.
class WQQavCouponsInfo {
public:
    WQQavCouponsInfo();
    explicit WQQavCouponsInfo(const platform::Value& dictionary);
    ~WQQavCouponsInfo();

    // Unset unless the reply held a list.
    const std::optional<std::vector<std::shared_ptr<WQCouponsInfo>>>& couponsInfo() const
    {
        return couponsInfo_;
    }
    void setCouponsInfo(std::optional<std::vector<std::shared_ptr<WQCouponsInfo>>> v)
    {
        couponsInfo_ = std::move(v);
    }
    // "totalAmount", overridden by "couponTotalAmount" when that is sent too.
    const std::optional<std::string>& totalAmount() const { return totalAmount_; }
    void setTotalAmount(std::optional<std::string> v) { totalAmount_ = std::move(v); }

    // "couponsInfo" (when set) and "totalAmount" (when set); never "couponTotalAmount".
    platform::Value toDictionary() const;
    // The coupons as pay parts of a payment, in order: "couponNumber", "payMoney" (the balance),
    // "payChannelCode", "payTypeCode", "providerCode", "rcsCode", each when set.
    platform::Value couponDictionaryList() const;

private:
    std::optional<std::vector<std::shared_ptr<WQCouponsInfo>>> couponsInfo_;
    std::optional<std::string> totalAmount_;
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <vector>

class WQChannelRandomSaleV2;
class WQCouponInfoV2;
class WQQavCouponsInfo;
class WQQavSalesInfo;

// The discounts of one pay method: instant reductions, the channel's random reduction, the instalment
// coupons of the consumer-credit method and the ordinary coupons. A block the reply leaves out is an
// empty record; one it sends as null is none.
class WQPromotion {
public:
    WQPromotion();
    explicit WQPromotion(const platform::Value& dictionary);
    ~WQPromotion();

    const std::shared_ptr<WQQavSalesInfo>& qavSalesInfo() const { return qavSalesInfo_; }
    void setQavSalesInfo(std::shared_ptr<WQQavSalesInfo> v) { qavSalesInfo_ = std::move(v); }
    const std::shared_ptr<WQChannelRandomSaleV2>& channelRandomSales() const { return channelRandomSales_; }
    void setChannelRandomSales(std::shared_ptr<WQChannelRandomSaleV2> v)
    {
        channelRandomSales_ = std::move(v);
    }
    // Unset unless the reply held a list.
    const std::optional<std::vector<std::shared_ptr<WQCouponInfoV2>>>& couponInfos() const
    {
        return couponInfos_;
    }
    void setCouponInfos(std::optional<std::vector<std::shared_ptr<WQCouponInfoV2>>> v)
    {
        couponInfos_ = std::move(v);
    }
    const std::shared_ptr<WQQavCouponsInfo>& qavCouponsInfo() const { return qavCouponsInfo_; }
    void setQavCouponsInfo(std::shared_ptr<WQQavCouponsInfo> v) { qavCouponsInfo_ = std::move(v); }

    // Each present block by its own toDictionary under its key.
    platform::Value toDictionary() const;

private:
    std::shared_ptr<WQQavSalesInfo> qavSalesInfo_;
    std::shared_ptr<WQChannelRandomSaleV2> channelRandomSales_;
    std::optional<std::vector<std::shared_ptr<WQCouponInfoV2>>> couponInfos_;
    std::shared_ptr<WQQavCouponsInfo> qavCouponsInfo_;
};

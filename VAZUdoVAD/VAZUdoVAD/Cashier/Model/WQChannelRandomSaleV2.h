#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The pay channel's random reduction for an order.
class WQChannelRandomSaleV2 {
public:
    WQChannelRandomSaleV2() = default;
    explicit WQChannelRandomSaleV2(const platform::Value& dictionary);

    const std::optional<std::string>& activityName() const { return activityName_; }
    void setActivityName(std::optional<std::string> v) { activityName_ = std::move(v); }
    bool isChannelRandomSales() const { return isChannelRandomSales_; }
    void setIsChannelRandomSales(bool v) { isChannelRandomSales_ = v; }

    // "activityName" when set, "isChannelRandomSales" always (a boolean).
    platform::Value toDictionary() const;

private:
    std::optional<std::string> activityName_;
    bool isChannelRandomSales_ = false;
};

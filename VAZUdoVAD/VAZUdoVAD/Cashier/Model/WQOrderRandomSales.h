/*
 * Pairs the flag for an order-wide random reduction with the activity's name. It is read from the
 * reply or set by hand, and has no conversion back to JSON.
 */
#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// An order-wide random reduction.
class WQOrderRandomSales {
public:
    WQOrderRandomSales() = default;
    explicit WQOrderRandomSales(const platform::Value& dictionary);

    bool isOrderRandomSales() const { return isOrderRandomSales_; }
    void setIsOrderRandomSales(bool v) { isOrderRandomSales_ = v; }
    // Only a text is taken.
    const std::optional<std::string>& activityName() const { return activityName_; }
    // std::nullopt removes the name; the flag is not affected.
    void setActivityName(std::optional<std::string> v) { activityName_ = std::move(v); }

private:
    bool isOrderRandomSales_ = false;
    std::optional<std::string> activityName_;
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The order of the cashier data.
class WQMOrderInfo {
public:
    WQMOrderInfo() = default;
    explicit WQMOrderInfo(const platform::Value& dictionary);

    // Values as the server sent them (a pay order id may come as a number).
    const platform::Value& payOrderId() const { return payOrderId_; }
    void setPayOrderId(platform::Value id) { payOrderId_ = std::move(id); }
    const platform::Value& totalFee() const { return totalFee_; }
    const platform::Value& tradeOrderId() const { return tradeOrderId_; }
    const platform::Value& orderType() const { return orderType_; }
    // Absent when the reply held no list.
    const std::optional<std::vector<platform::Value>>& merchantOrderIds() const { return merchantOrderIds_; }

private:
    platform::Value payOrderId_;
    platform::Value totalFee_;
    platform::Value tradeOrderId_;
    platform::Value orderType_;
    std::optional<std::vector<platform::Value>> merchantOrderIds_;
};

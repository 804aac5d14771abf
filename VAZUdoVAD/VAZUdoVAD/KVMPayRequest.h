#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The order a page hands to the payment component. `payOrderId` is a Value so that a web page's null
// (or a missing value) can reach the entry as it came; texts are the usual case.
class KVMPayRequest {
public:
    // 1: order type "01"; anything else: "00".
    long orderType() const { return orderType_; }
    void setOrderType(long type) { orderType_ = type; }
    // The merchant's signed order text, or on the legacy path the text of a JSON object that becomes
    // the order's authorisation info unchanged.
    const std::string& orderString() const { return orderString_; }
    void setOrderString(std::string text) { orderString_ = std::move(text); }
    // Absent (null) by default.
    const platform::Value& payOrderId() const { return payOrderId_; }
    void setPayOrderId(platform::Value id) { payOrderId_ = std::move(id); }
    void setPayOrderId(std::string id) { payOrderId_ = platform::Value(std::move(id)); }
    // A non-empty app id selects the 2.0 cashier; absent until set.
    const std::optional<std::string>& merchantAppId() const { return merchantAppId_; }
    void setMerchantAppId(std::optional<std::string> id) { merchantAppId_ = std::move(id); }
    // Kind of 2.0 cashier initialisation, 0 to 5.
    long showCashierType() const { return showCashierType_; }
    void setShowCashierType(long type) { showCashierType_ = type; }

private:
    long orderType_ = 0;
    std::string orderString_;
    platform::Value payOrderId_;
    std::optional<std::string> merchantAppId_;
    long showCashierType_ = 0;
};

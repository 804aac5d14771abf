#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQSalesInfo;

// The instant reductions of an order with one pay method, and their total in fen.
class WQQavSalesInfo {
public:
    WQQavSalesInfo();
    explicit WQQavSalesInfo(const platform::Value& dictionary);
    ~WQQavSalesInfo();

    // Unset unless the reply held a list.
    const std::optional<std::vector<std::shared_ptr<WQSalesInfo>>>& salesInfo() const { return salesInfo_; }
    void setSalesInfo(std::optional<std::vector<std::shared_ptr<WQSalesInfo>>> v)
    {
        salesInfo_ = std::move(v);
    }
    const std::optional<std::string>& totalAmount() const { return totalAmount_; }
    void setTotalAmount(std::optional<std::string> v) { totalAmount_ = std::move(v); }

    // The first sale, or none.
    std::shared_ptr<WQSalesInfo> firstSale() const;

    // "salesInfo" (when set) and "totalAmount" (when set).
    platform::Value toDictionary() const;

private:
    std::optional<std::vector<std::shared_ptr<WQSalesInfo>>> salesInfo_;
    std::optional<std::string> totalAmount_;
};

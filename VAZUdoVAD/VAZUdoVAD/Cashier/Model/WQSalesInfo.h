#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSaleTexts.h"

// One instant reduction of a pay method's promotion: an order-level one (isChannelSale NO), always sent first
// with a payment, or the pay channel's (YES), sent only when it applies to the chosen instalments. Its
// instalmentPeriods are kept as sent (any kind of value).
class WQSalesInfo : public WQSaleTexts {
public:
    WQSalesInfo() = default;
    explicit WQSalesInfo(const platform::Value& dictionary);

    bool isChannelSale() const { return isChannelSale_; }
    void setIsChannelSale(bool v) { isChannelSale_ = v; }

    // Every non-empty text, "instalmentPeriods" when present and "isChannelSale" always.
    platform::Value toDictionary() const;

private:
    bool isChannelSale_ = false;
};

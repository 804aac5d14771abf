#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSaleTexts.h"

// The twin of WQSalesInfo without isChannelSale; no cashier reply is read into it. Its instalmentPeriods
// are kept as sent only when they are a list.
class WQSalesStamp : public WQSaleTexts {
public:
    WQSalesStamp() = default;
    explicit WQSalesStamp(const platform::Value& dictionary);

    // Every non-empty text.
    platform::Value toDictionary() const;
};

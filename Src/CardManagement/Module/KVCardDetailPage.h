#pragma once

#include "Platform/Foundation/Value.h"

// The card detail as the pages of other features see it: they make it by its class name (registered
// with the bank-card pages at launch) and hand it the card's kind and record before it loads.
class KVCardDetailPage {
public:
    static constexpr const char* kClassName = "CardDetailViewController";

    virtual ~KVCardDetailPage() = default;
    virtual void setCardType(long type) = 0;
    virtual void setCardDict(platform::Value record) = 0;
};

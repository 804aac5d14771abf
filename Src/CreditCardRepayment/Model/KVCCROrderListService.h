#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class KVCCROrderListServiceDelegate {
public:
    virtual ~KVCCROrderListServiceDelegate() = default;
    // (YES, the orders, the total, none); (YES, none, 0, none) without orders; (NO, none, 0, the message).
    virtual void repaymentOrderListWithResult(bool result, const std::optional<platform::Value>& data,
        long totalCount, const std::optional<std::string>& errorCode)
        = 0;
};

// One page (ten orders) of the signed-in user's repayment orders of a card over the last 90 days.
class KVCCROrderListService {
public:
    std::weak_ptr<KVCCROrderListServiceDelegate> delegate;
    void repaymentOrderListRequest(const std::optional<std::string>& cardNo, long currentPage);
    long pageNumber() const { return pageNumber_; }

private:
    long pageNumber_ = 0;
};

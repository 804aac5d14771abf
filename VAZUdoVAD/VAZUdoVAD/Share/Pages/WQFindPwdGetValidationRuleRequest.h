#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <vector>

// The parameters of the pay-password recovery rule query: the order's pay order id and merchant order ids.
class WQFindPwdGetValidationRuleRequest {
public:
    const std::string& payOrderId() const { return payOrderId_; }
    void setPayOrderId(std::string id) { payOrderId_ = std::move(id); }
    const std::vector<platform::Value>& merchantOrderIds() const { return merchantOrderIds_; }
    void setMerchantOrderIds(std::vector<platform::Value> ids) { merchantOrderIds_ = std::move(ids); }

    platform::Value toDictonary() const;

private:
    std::string payOrderId_;
    std::vector<platform::Value> merchantOrderIds_;
};

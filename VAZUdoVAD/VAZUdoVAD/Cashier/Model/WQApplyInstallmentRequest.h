#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The parameters of the 2.0 client's apply-instalment operation.
class WQApplyInstallmentRequest {
public:
    std::optional<std::string> amount;
    std::optional<std::string> installmentNum;
    std::optional<std::string> payOrderId;
    std::vector<std::string> merchantOrderIds;

    // "amount", "installmentNum" and "payOrderId" only when set; "merchantOrderIds" always, empty
    // when there is none.
    platform::Value toDictionary() const;
};

#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One utility payment order as a query reply describes it. A key that is missing or holds null, "null"
// or "(null)" leaves its field unset.
class PayServiceQueryDTO : public CommonDTO {
public:
    std::optional<std::string> companyName;
    std::optional<std::string> orderId;
    std::optional<std::string> orderName;
    std::optional<std::string> orderNo;
    std::optional<std::string> payAmount;
    std::optional<std::string> payTime;
    std::optional<std::string> status;
    std::optional<std::string> statusName;

    void encodeFromDictionary(const platform::Value& dictionary) override;
};

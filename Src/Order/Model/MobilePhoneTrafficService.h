#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;
class OrderBaseDTO;

// The detail of a mobile top-up order ("mobile_query_order" by the row's order number and the session's
// account); the row supplies the amounts. Once, on the main thread.
class MobilePhoneTrafficService {
public:
    static constexpr const char* kPath = "finance/mobileCharge.do";
    static void beginMobilePhoneTrafficDetailHttpRequest(const std::shared_ptr<OrderBaseDTO>& row,
        std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
        std::function<void(const std::optional<std::string>& code, const std::string& message)> failure);
};

// The top-up detail builder, pure: the order record and the bill row in.
class MobilePhoneTrafficDTO {
public:
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromMobilePhoneTrafficDTO(
        const platform::Value& record, const OrderBaseDTO& row);
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;

// The detail of a red-packet bill: "query_hb_order_bill_details" by the business order number and type;
// once, on the main thread.
class KVRedPacketService {
public:
    static constexpr const char* kPath = "hbTaskSaloon/queryHbOrderBillDetails.do";
    static void beginRedPacketDetailHttpRequest(const std::string& businessOrderNo,
        const std::string& businessType, std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
        std::function<void(const std::optional<std::string>& code, const std::string& message)> failure);
};

// The red-packet detail builder, pure: the whole reply in.
class KVRedPacketDetailDTO {
public:
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromDictionary(const platform::Value& reply);
    // "退款中" for "12", "退款完成" for "14", the empty text otherwise.
    static std::string getStatusStr(const std::string& code);
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;

// The detail of a life-payment order ("chargeOrderDetailQuery", `data` the encrypted JSON {orderNo});
// once, on the main thread.
class LifePaymentDetailService {
public:
    static constexpr const char* kDetailPath = "lifeRecharge/chargeOrderDetailQuery.do";
    static constexpr const char* kRepayPath = "lifeRecharge/chargeOrderRepay.do";
    static void beginLifeOrderDetailHttpRequest(const std::string& orderNo,
        std::function<void(const std::shared_ptr<KVBillDetailDTO>&)> success,
        std::function<void(const std::optional<std::string>& code, const std::string& message)> failure);
    // An unpaid order issued again ("chargeOrderRepay", JSON {orderNo, partner}): success gets a
    // dictionary with the one key "orderInfo".
    static void beginRepayLifeOrderHttpRequest(const std::string& orderNo,
        std::function<void(const platform::Value&)> success,
        std::function<void(const std::optional<std::string>& code, const std::string& message)> failure);
};

// The life-payment detail builder, pure: the order record in.
class LifePaymentDetailsDTO {
public:
    static std::shared_ptr<KVBillDetailDTO> encodeDataFromDictionary(const platform::Value& record);
    // Fen as yuan text: "5" → "0.05", "12" → "0.12", "-150" → "-1.50".
    static std::string convertedIntoYuan(const std::string& fen);
};

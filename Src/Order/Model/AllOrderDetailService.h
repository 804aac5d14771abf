#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;

class AllOrderDetailServiceDelegate {
public:
    virtual ~AllOrderDetailServiceDelegate() = default;
    virtual void allOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO)
        = 0;
};

// The detail of an order of the order centre (shopping and the kinds without a service of their own),
// by the version 2 operation. Answers its weak delegate once on the main thread.
class AllOrderDetailService {
public:
    static constexpr const char* kVersion2Path = "paymentOrder/queryOrderDetailInfo.do";
    static constexpr const char* kBusyMessage = "服务器忙，请稍后再试";

    std::weak_ptr<AllOrderDetailServiceDelegate> delegate;
    void beginSendRequestWithOrderIdVersion2(
        const std::string& orderId, const std::string& inExFlag, std::int64_t billMode);
};

// The builders of an order-centre detail, pure.
class AllOrderDetailDTO {
public:
    // The whole version 2 reply in; bill mode 0 is shopping, any other mode another kind.
    static std::shared_ptr<KVBillDetailDTO> encodeVersionTwoDataFromDictionary(
        const platform::Value& reply, const std::string& inExFlag, std::int64_t billMode);
    // "yyyyMMddHHmmss" as "yyyy-MM-dd HH:mm:ss"; nothing when it does not parse.
    static std::optional<std::string> convertTimeFormat(const std::string& text);
};

#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <functional>
#include <optional>
#include <string>

// One refund of an order; every field the empty text when the reply lacks it.
class RefundDetailListDTO : public CommonDTO {
public:
    std::string refundOrderNo;
    std::string refundOrderTime;
    std::string refundReason;
    std::string refundAmount; // fen, as text
    std::string status;
    std::string statusCN;
    std::string operators;
    std::string remark;
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The remark when there is one, else the reason.
    std::string notes() const { return remark.empty() ? refundReason : remark; }
    // "%@元" of the amount in yuan: 5 → "0.05元", 12345 → "123.45元", -150 → "-1.50元", "" → "元".
    static std::string amountText(const std::string& fen);
};

// Every refund of one order: POST "queryAllRefundOrderDetailList" with the order's outer number, time
// and merchant; success gets the reply's `responseData`, failure a code and a message; once, on the main
// thread.
class RefundDetailsService {
public:
    static constexpr const char* kPath = "paymentOrder/queryAllRefundOrderDetailList.do";
    static void queryAllRefundOrderDetailList(const std::string& origOutOrderNo,
        const std::string& origOrderTime, const std::string& merchantNo,
        std::function<void(const platform::Value&)> success,
        std::function<void(const std::string& code, const std::string& message)> failure);
    // True with `responseData` for "0000"; false with `responseMsg` and the code for any other code;
    // false with neither for a reply that is no dictionary.
    static bool parseData(const platform::Value& reply, platform::Value& result, std::string& errorCode);
};

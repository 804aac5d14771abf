#include "Src/Order/Model/RefundDetailsService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"

using platform::Value;

namespace {

std::string rdText(const Value& record, const char* key)
{
    const Value& value = record[key];
    std::string text = value.isString() ? value.string()
        : value.isNumber()              ? value.description()
                                        : std::string();
    return text == "null" || text == "(null)" ? std::string() : text;
}

} // namespace

void RefundDetailListDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    refundOrderNo = rdText(dictionary, "refundOrderNo");
    refundOrderTime = rdText(dictionary, "refundOrderTime");
    refundReason = rdText(dictionary, "refundReason");
    refundAmount = rdText(dictionary, "refundAmount");
    status = rdText(dictionary, "status");
    statusCN = rdText(dictionary, "statusCh");
    operators = rdText(dictionary, "operator");
    remark = rdText(dictionary, "remark");
}

std::string RefundDetailListDTO::amountText(const std::string& fen)
{
    std::string digits = fen;
    std::string sign;
    if (!digits.empty() && digits.front() == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    if (digits.empty())
        return "元";
    while (digits.size() < 3)
        digits.insert(0, "0");
    return sign + digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2) + "元";
}

bool RefundDetailsService::parseData(const Value& reply, Value& result, std::string& errorCode)
{
    if (!reply.isDictionary())
        return false;
    if (rdText(reply, "responseCode") == "0000") {
        result = reply["responseData"];
        return true;
    }
    result = Value(rdText(reply, "responseMsg"));
    errorCode = rdText(reply, "responseCode");
    return false;
}

void RefundDetailsService::queryAllRefundOrderDetailList(const std::string& origOutOrderNo,
    const std::string& origOrderTime, const std::string& merchantNo,
    std::function<void(const Value&)> success,
    std::function<void(const std::string&, const std::string&)> failure)
{
    const auto data
        = KVOrderRequestSupport::sealedPairs(Value::dictionary({ { "origOutOrderNo", origOutOrderNo },
            { "origOrderTime", origOrderTime }, { "merchantNo", merchantNo } }));
    if (!data) {
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure("", "");
        });
        return;
    }
    KVHttpClient::sendRequest(
        KVOrderRequestSupport::operationURL(kPath), "POST",
        Value::dictionary({ { "service", "queryAllRefundOrderDetailList" }, { "data", *data } }),
        [success, failure](const Value& reply) {
            Value result;
            std::string code;
            if (parseData(reply, result, code)) {
                if (success)
                    success(result);
            } else if (failure) {
                failure(code, result.isString() ? result.string() : std::string());
            }
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

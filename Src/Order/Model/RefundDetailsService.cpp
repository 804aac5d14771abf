/*
 * Requests the refunds of one order and maps refund dictionaries to texts. The three values that
 * identify the order are sealed into one text and posted; `parseData` then sorts the reply, with
 * its single `result` carrying either the data or the message. Success receives `responseData` as
 * it came, so making RefundDetailListDTO objects of it is left to the receiver.
 */
#include "Src/Order/Model/RefundDetailsService.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Order/Model/LifePaymentDetailService.h"
#include "Src/Order/Model/KVOrderRequestSupport.h"

using platform::Value;

void RefundDetailListDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    // Reading text or number alike means an amount delivered as 5 or as "5" ends up as the same
    // text; a null word is dropped.
    refundOrderNo = platform::withoutNullWord(platform::textOrNumber(dictionary, "refundOrderNo"));
    refundOrderTime = platform::withoutNullWord(platform::textOrNumber(dictionary, "refundOrderTime"));
    refundReason = platform::withoutNullWord(platform::textOrNumber(dictionary, "refundReason"));
    refundAmount = platform::withoutNullWord(platform::textOrNumber(dictionary, "refundAmount"));
    status = platform::withoutNullWord(platform::textOrNumber(dictionary, "status"));
    statusCN = platform::withoutNullWord(platform::textOrNumber(dictionary, "statusCh"));
    // `operator` is a C++ keyword, so the field cannot have the name of its key.
    operators = platform::withoutNullWord(platform::textOrNumber(dictionary, "operator"));
    remark = platform::withoutNullWord(platform::textOrNumber(dictionary, "remark"));
}

std::string RefundDetailListDTO::amountText(const std::string& fen)
{
    // The bills' one fen-to-yuan reading, with the unit after it (alone for an empty amount).
    return LifePaymentDetailsDTO::convertedIntoYuan(fen) + "元";
}

bool RefundDetailsService::parseData(const Value& reply, Value& result, std::string& errorCode)
{
    // Both outputs stay untouched here, so the caller's failure block gets an empty code and an
    // empty message.
    if (!reply.isDictionary())
        return false;
    if (platform::withoutNullWord(platform::textOrNumber(reply, "responseCode")) == "0000") {
        result = reply["responseData"];
        return true;
    }
    // On this path `result` holds the message as a string, which is why the caller tests
    // `isString()` before it reads the text.
    result = Value(platform::withoutNullWord(platform::textOrNumber(reply, "responseMsg")));
    errorCode = platform::withoutNullWord(platform::textOrNumber(reply, "responseCode"));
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
        // Nothing is sent without sealed data. The failure is posted to the main run loop, not
        // called directly, so it arrives on the main thread whichever thread asked.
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
            // The code here is the client's own number as text, 500 as "500", whereas a refused
            // reply reports the back end's `responseCode`.
            if (failure)
                failure(std::to_string(code), message);
        });
}

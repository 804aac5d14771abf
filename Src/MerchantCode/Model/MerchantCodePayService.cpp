/*
 * Turns a scanned record and the signed-in user into one encrypted text and sends it as a GET to
 * create an order. The fields are gathered and checked first, and a record that fails the check is
 * reported without any request. Server refusals and transport errors both reach the failure
 * callback, but only the latter carry a code.
 */
#include "Src/MerchantCode/Model/MerchantCodePayService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

// The texts "null" and "(null)" count as unset, so they are never sent as real values.
bool mcpIsSet(const std::optional<std::string>& text)
{
    return text && !text->empty() && *text != "null" && *text != "(null)";
}

// The payer fields are sent even when unknown, so such a text becomes an empty value here and the
// field is kept.
std::string mcpUserText(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

} // namespace

std::optional<Value> MerchantCodePayService::orderFields(const QRCodeUserDTO& record)
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    Value fields
        = Value::dictionary({ { "payerUserNo", user ? mcpUserText(user->qavAccoutNO()) : std::string() },
            { "payerUserName", user ? mcpUserText(user->logonId()) : std::string() },
            { "salerMerchantNo", record.merchantNo.value_or("") } });
    // The table points into the record rather than copying it, and it sets the order in which the
    // fields are added. The record's goodsAmount goes out under the name "orderAmount".
    const std::pair<const char*, const std::optional<std::string>*> optional[]
        = { { "merchantShopName", &record.merchantShopName }, { "goodsName", &record.goodsName },
              { "goodsCode", &record.goodsCode }, { "orderAmount", &record.goodsAmount },
              { "remark", &record.note }, { "receivablesCode", &record.receivablesCode } };
    for (const auto& [key, value] : optional)
        if (mcpIsSet(*value))
            fields.set(key, **value);
    // Covers the payer and merchant values too. A shop named "A&B" would split into two fields, so
    // the result is nothing.
    for (const auto& entry : fields.dictionaryItems())
        if (entry.second.string().find_first_of("&=") != std::string::npos)
            return std::nullopt;
    return fields;
}

void MerchantCodePayService::merchantCodeCreateOrderRequestWithSuccess(
    const QRCodeUserDTO& record, Success success, Failure failure)
{
    // Neither callback runs on this path, so a caller that waits for one must set the amount
    // first.
    if (!mcpIsSet(record.goodsAmount)) {
        PLATFORM_LOG_VERBOSE(
            "merchant code pay error with amount %s", record.goodsAmount.value_or("(null)").c_str());
        return;
    }
    const auto fields = orderFields(record);
    if (!fields) {
        if (failure)
            failure(std::nullopt, kUnsafeValue);
        return;
    }
    auto sealed = KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(*fields));
    const std::string data = sealed && *sealed != "null" && *sealed != "(null)" ? *sealed : std::string();
    KVHttpClient::sendRequest(
        PaymentCodeService::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "mcCode" }, { "data", data } }),
        [success, failure](const Value& reply) {
            // Only the text "0000" is success; the same code as a number goes to the failure
            // callback with the server's message.
            const Value& code = reply["responseCode"];
            if (code.isString() && code.string() == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (failure)
                failure(std::nullopt, platform::stringOnly(reply, "responseMsg"));
        },
        [failure](long code, const std::string& message) {
            // The checkout page shows this code as the alert's title, while a refusal by the
            // server has none.
            if (failure)
                failure(std::to_string(static_cast<unsigned long>(code)), message);
        });
}

/*
 * Builds the wallet's top-up requests and turns the replies into a success flag with a payload.
 * Most operations gather their fields in a dictionary, flatten it to query text, seal it, and pass
 * it to mobileRechargeSend, which reads the reply's flag. Repayment and history removal send their
 * requests themselves because they read the reply differently. User identity comes from UserCenter
 * at the moment of the call, so an operation belongs to whoever is signed in then.
 */
#include "Src/MobileRecharge/Model/PLMMobileRechargeService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::Value;

namespace {

// Drops the space character and nothing else: "138 12" becomes "13812", while a hyphen or a plus
// sign stays.
std::string mobileRechargeDigits(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits.push_back(c);
    return digits;
}

// The signed-in user's wallet account and customer number come from the session only.
std::string mobileRechargeMemberId()
{
    // With no user the text is empty, and the request is still sent with an empty member_id.
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->qavAccoutNO() : std::string();
}

std::string mobileRechargeCustNum()
{
    // Both the user and the customer number may be absent; each is checked before the dereference,
    // and either gap gives an empty text.
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && user->custNum() ? *user->custNum() : std::string();
}

std::string mobileRechargeSealed(const std::string& pairs)
{
    // When encryption yields nothing the result is empty, so the caller sends an empty "data" and
    // never the plain pairs.
    const auto cipher = KVPBEUtil::pbeEncodeString(pairs);
    return cipher ? *cipher : std::string();
}

// "is_success" "T" gives the "response", anything else the "error".
void mobileRechargeSend(const std::string& path, const std::string& service, const std::string& data,
    PLMMobileRechargeService::Result result)
{
    // The reply arrives after this function may have returned, so both handlers hold their own
    // copy of the callback.
    KVHttpClient::sendRequest(
        PLMMobileRechargeService::operationURL(path), "GET",
        Value::dictionary({ { "service", service }, { "data", data } }),
        [result](const Value& reply) {
            // Callers may pass no callback; calling an empty std::function would throw.
            if (!result)
                return;
            if (platform::textOrNumber(reply, "is_success") == "T")
                result(true, reply["response"]);
            else
                result(false, reply["error"]);
        },
        [result](long, const std::string& message) {
            // A transport failure arrives as a text value, so a receiver of a failed result has to
            // cope with both this and the reply's "error" value.
            if (result)
                result(false, Value(message));
        });
}

} // namespace

std::string PLMMobileRechargeService::operationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

void PLMMobileRechargeService::mobilQueryNumPriceInfo(
    const std::string& mobileNum, const std::string& businessType, Result result)
{
    // The number is stripped of spaces here, so callers can pass it as displayed.
    const Value fields
        = Value::dictionary({ { "partner", kPartner }, { "member_id", mobileRechargeMemberId() },
            { "mobileNum", mobileRechargeDigits(mobileNum) }, { "businessType", businessType } });
    mobileRechargeSend("finance/mobileCharge.do", "mobile_query_num_price_info",
        mobileRechargeSealed(queryStringFromDictionary(fields)), std::move(result));
}

void PLMMobileRechargeService::mobileRechargeCreateOrder(
    const PLMMobilQueryNumPriceInfoDTO& info, const std::string& businessType, Result result)
{
    // The amount charged for is the record's facePrice, not its salePrice, so the caller has to
    // set facePrice to the chosen offer's value before ordering.
    const Value fields = Value::dictionary({ { "partner", kPartner },
        { "member_id", mobileRechargeMemberId() }, { "mobileNum", mobileRechargeDigits(info.mobileNum()) },
        { "businessType", businessType }, { "version", "1002" }, { "amount", info.facePrice },
        { "ispType", info.ispType }, { "provinceId", info.provinceId }, { "provinceName", info.provinceName },
        { "terminal_id", InsureValidate::keychainDevice() } });
    mobileRechargeSend("finance/createOrder.do", "mobile_newcreate_order_and_pay",
        mobileRechargeSealed(queryStringFromDictionary(fields)), std::move(result));
}

void PLMMobileRechargeService::mobileHistoryListWithResult(Result result)
{
    // No number is sent: the history is requested by the wallet account alone.
    const Value fields
        = Value::dictionary({ { "partner", kPartner }, { "member_id", mobileRechargeMemberId() } });
    mobileRechargeSend("finance/mobileCharge.do", "query_mobile_history_info",
        mobileRechargeSealed(queryStringFromDictionary(fields)), std::move(result));
}

void PLMMobileRechargeService::mobileRechareRepay(const std::string& orderNo, Result result)
{
    // A null-like order number is sent as an empty text. These pairs are flattened by the variant
    // that does not encode, unlike the other sealed requests, so the two helpers are not
    // interchangeable here.
    const Value fields
        = Value::dictionary({ { "partner", kPartner }, { "member_id", mobileRechargeMemberId() },
            { "cust_no", mobileRechargeCustNum() }, { "pay_type", "virtual_sdk2" },
            { "order_no", isNullLikeValue(Value(orderNo)) ? std::string() : orderNo } });
    KVHttpClient::sendRequest(
        operationURL("finance/createOrder.do"), "GET",
        Value::dictionary({ { "service", "mobile_order_repay" },
            { "data", mobileRechargeSealed(queryStringNoEncodeFromDictionary(fields)) } }),
        [result](const Value& reply) {
            if (!result)
                return;
            // Three outcomes are told apart: "T" succeeds, "F" passes on the reply's error, and
            // anything else, a missing flag included, gives the fixed busy message.
            const std::string flag = platform::textOrNumber(reply, "is_success");
            if (flag == "T") {
                const Value& response = reply["response"];
                const std::string orderInfo = platform::textOrNumber(response, "order_info");
                // Reporting depends only on the order number; the caller gets its success with or
                // without one.
                if (!isNullLikeValue(response["order_no"]))
                    VQXIOSKVDataCollection::OrderNumCollection(
                        platform::textOrNumber(response, "order_no"), kRechargeProductCode);
                // The payload is the order text itself, not the whole response that the other
                // operations return.
                result(true, Value(orderInfo));
            } else if (flag == "F") {
                result(false, reply["error"]);
            } else {
                result(false, Value(std::string(kBusyMessage)));
            }
        },
        [result](long, const std::string& message) {
            if (result)
                result(false, Value(message));
        });
}

void PLMMobileRechargeService::begindeletePhoneHistoryAccountRequest(const std::string& historyId,
    std::function<void(bool)> sucess, std::function<void(bool, const std::string&)> failure)
{
    // This request carries its data as plain JSON and no member_id, so it does not pass through
    // the sealing helper.
    KVHttpClient::sendRequest(
        operationURL("phoneRecharge/removeHistory.do"), "GET",
        Value::dictionary({ { "service", "removeHistory" },
            { "data", Value::dictionary({ { "historyId", historyId } }).toJSON() } }),
        [sucess, failure](const Value& reply) {
            // This reply has its own format: success is responseCode "0000" instead of an
            // is_success flag, and the error text is in responseMsg.
            if (platform::textOrNumber(reply, "responseCode") == "0000") {
                if (sucess)
                    sucess(true);
            } else if (failure) {
                failure(false, platform::textOrNumber(reply, "responseMsg"));
            }
        },
        [failure](long, const std::string& message) {
            // Either callback may be empty; the outcome is then dropped silently.
            if (failure)
                failure(false, message);
        });
}

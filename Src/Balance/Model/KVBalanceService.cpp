/*
 * Sends four balance requests through KVHttpClient and turns each reply into callbacks. They share
 * one test for a successful reply, but a refusal travels differently: the detail and frozen-record
 * requests call failure, while the freeze-fund and auth-level requests call success with false and
 * keep failure for errors the client reports. Callers of those two must check the flag before
 * using the value.
 */
#include "Src/Balance/Model/KVBalanceService.h"

#include "Platform/Foundation/ValueText.h"
#include "Src/Balance/Model/UserAuthAndLevelDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

// Compares text, so the leading zeros count; a missing code is a refusal as well.
bool balanceSucceeded(const Value& reply)
{
    return support::replyText(reply, "responseCode") == "0000";
}

} // namespace

void KVBalanceService::beginGetPayDetail(
    long page, const std::string& trantype, DetailSuccess success, DetailFailure failure)
{
    // The values are joined into "&"-separated pairs, so the caller's text goes through pairSafe
    // first; the two numbers cannot contain a separator.
    const std::string data = "pageSize=" + std::to_string(kDetailPageSize)
        + "&currentPage=" + std::to_string(page) + "&trantype=" + support::pairSafe(trantype);
    KVHttpClient::sendRequest(
        support::operationURL(kDetailPath), "GET",
        Value::dictionary({ { "storeId", kStoreId }, { "data", support::sealed(data) },
            { "service", "queryPayDetailListByJH" } }),
        [success, failure](const Value& reply) {
            // The failure code is text because reply codes are; a numeric client error is
            // converted to match.
            if (balanceSucceeded(reply))
                success(reply);
            else
                failure(support::replyText(reply, "responseCode"),
                    platform::presentTextOrNumber(reply, "responseMsg").value_or(""));
        },
        [failure](long code, const std::string& message) { failure(std::to_string(code), message); });
}

void KVBalanceService::requestFreezeFundSuccess(FreezeFundSuccess success, CodeFailure failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(kUnavailablePath), "POST",
        Value::dictionary({ { "service", "query_Account_Balance" } }),
        [success](const Value& reply) {
            const Value& amount = reply["responseData"]["ctrlAmt"];
            // The amount may arrive as text or as a number and is passed on as text either way.
            // Another type gives an empty string, which is reported below as unsuccessful even if
            // the reply code is "0000".
            const std::string fen = amount.isString() ? amount.string()
                : amount.isNumber()                   ? amount.description()
                                                      : "";
            if (balanceSucceeded(reply) && !fen.empty())
                success(true, std::nullopt, fen);
            else
                success(false, platform::presentTextOrNumber(reply, "responseMsg"), std::nullopt);
        },
        [failure](long code, const std::string& message) { failure(code, message); });
}

void KVBalanceService::requestUserAuthAndLevelSuccess(AuthLevelSuccess success, CodeFailure failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(kAuthLevelPath), "GET",
        Value::dictionary({ { "service", "queryUserAuthAndLevel" }, { "data", support::sealed("{}") } }),
        [success](const Value& reply) {
            if (!balanceSucceeded(reply)) {
                success(false, platform::presentTextOrNumber(reply, "responseMsg"), nullptr);
                return;
            }
            // A new record for each reply, so results handed out earlier do not change.
            auto record = std::make_shared<UserAuthAndLevelDTO>();
            record->encodeFromDictionary(reply);
            success(true, std::nullopt, record);
        },
        [failure](long code, const std::string& message) { failure(code, message); });
}

void KVBalanceService::requestFrozenRecordSucess(FrozenSuccess success, FrozenFailure failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(kFreezePath), "GET",
        Value::dictionary({ { "service", "queryAccountFreezeBalance" } }),
        [success, failure](const Value& reply) {
            if (!balanceSucceeded(reply)) {
                failure(false, platform::presentTextOrNumber(reply, "responseMsg"));
                return;
            }
            const Value& data = reply["responseData"];
            // Absent data can come as a real null or as the words "null" or "(null)". All three
            // end in failure without a message, so success never receives them.
            const bool unusable = data.isNull()
                || (data.isString() && (data.string() == "null" || data.string() == "(null)"));
            if (unusable)
                failure(false, std::nullopt);
            else
                success(data);
        },
        [failure](long, const std::string& message) { failure(false, message); });
}

#include "Src/Transfer/Model/KVTransferToBankCardHistoryListService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include <algorithm>

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

std::string hlPresent(const std::string& text)
{
    return support::isMissing(text) ? std::string() : text;
}

bool hlAllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::string> KVTransferToBankCardHistoryListService::listData(
    const std::string& cardNo, const std::string& timeType, long currentPage, const std::string& status)
{
    const std::string card = hlPresent(cardNo);
    if (!hlAllDigits(card) || !support::isPairSafeCode(hlPresent(timeType))
        || !support::isPairSafeCode(hlPresent(status)))
        return std::nullopt;
    const Value pairs = Value::dictionary(
        { { "partner", "KV_IPHONE" }, { "accountNo", support::payerAccountNo() }, { "cardNo", card },
            { "pageSize", std::to_string(kPageSize) }, { "timeType", hlPresent(timeType) },
            { "currentPage", std::to_string(currentPage) }, { "status", hlPresent(status) } });
    return queryStringNoEncodeFromDictionary(pairs);
}

void KVTransferToBankCardHistoryListService::queryBankCardOrderList(const std::string& cardNo,
    const std::string& timeType, long currentPage, const std::string& status, Success success,
    Failure failure)
{
    const auto data = listData(cardNo, timeType, currentPage, status);
    if (!data) {
        // Nothing that could change the request leaves the page; it hears the refusal as from the back end.
        failure("", kListRefusal);
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kListPath), "GET",
        Value::dictionary({ { "service", "transfer_query_order" }, { "data", support::sealed(*data) } }),
        [success, failure](const Value& reply) {
            if (support::replyText(reply, "is_success") == "T")
                success(reply);
            else
                failure(support::replyText(reply, "is_success"), kListRefusal);
        },
        [failure](long code, const std::string& message) { failure(std::to_string(code), message); });
}

void KVTransferToBankCardHistoryListService::transferOrderDetailInfoRequest(
    const std::string& orderNo, Success success, Failure failure)
{
    if (!support::isPairSafeCode(orderNo)) {
        failure("", "抱歉，服务器忙，请稍后重试。");
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kDetailPath), "GET",
        Value::dictionary({ { "service", "transferToCardDetail" }, { "payVersion", "2" },
            { "data", support::sealed("orderNo=" + orderNo) } }),
        [success, failure](const Value& reply) {
            // Only the capital "ResponseCode" of this operation counts.
            if (support::replyText(reply, "ResponseCode") == "0000")
                success(reply);
            else
                failure(support::replyText(reply, "ResponseCode"), support::replyText(reply, "ResponseMsg"));
        },
        [failure](long code, const std::string& message) { failure(std::to_string(code), message); });
}

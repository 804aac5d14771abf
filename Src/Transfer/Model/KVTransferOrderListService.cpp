#include "Src/Transfer/Model/KVTransferOrderListService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

std::string olPresent(const std::string& text)
{
    return support::isMissing(text) ? std::string() : text;
}

// Account numbers go into a "k=v" list: one holding "&" or "=" would add a pair, and is sent empty.
std::string olCode(const std::string& text)
{
    const std::string value = olPresent(text);
    return support::isPairSafeCode(value) ? value : std::string();
}

} // namespace

void KVTransferHistoryOrderCountQueryService::transferHistoryOrderCountQueryRequest(
    const std::string& contactUserNo)
{
    std::weak_ptr<KVTransferHistoryOrderCountDelegate> weak = delegate;
    const Value pairs = Value::dictionary({ { "userNo", support::payerAccountNo() },
        { "contactUserNo", olCode(contactUserNo) }, { "month", "-12" } });
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "historyOrderCountQuery" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "ResponseCode") != "0000") {
                target->transferQueryOrderCountCompletionWithRequest(
                    false, support::replyText(reply, "ResponseMsg"));
                return;
            }
            KVTransferAccountListManagerDTO::shareInstance().readMonths(reply["responseData"]);
            target->transferQueryOrderCountCompletionWithRequest(true, std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->transferQueryOrderCountCompletionWithRequest(false, message);
        });
}

void KVTransferOrderListService::transferQueryAccountOrderRequest(
    const std::string& contactUserNo, long long currentPage)
{
    currentPage_ = currentPage;
    std::weak_ptr<KVTransferOrderListServiceDelegate> weak = delegate;
    const Value pairs = Value::dictionary({ { "userNo", support::payerAccountNo() }, { "pageNum", "20" },
        { "contactUserNo", olCode(contactUserNo) }, { "currentPage", std::to_string(currentPage) },
        { "month", "-12" } });
    KVHttpClient::sendRequest(
        support::operationURL(kAccountPath), "GET",
        Value::dictionary({ { "service", "historyOrderDetailQuery" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [weak, currentPage](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "ResponseCode") != "0000") {
                target->transferQueryOrderCompletionWithRequest(
                    false, support::replyText(reply, "ResponseMsg"));
                return;
            }
            KVTransferAccountListManagerDTO::shareInstance().readOrders(
                reply["responseData"], static_cast<long>(currentPage), support::payerAccountNo());
            target->transferQueryOrderCompletionWithRequest(true, std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->transferQueryOrderCompletionWithRequest(false, message);
        });
}

void KVTransferOrderListService::transferQueryOrderRequest(
    const std::string& cardNo, const std::string& timeType, long long currentPage, const std::string& status)
{
    currentPage_ = currentPage;
    std::weak_ptr<KVTransferOrderListServiceDelegate> weak = delegate;
    const Value pairs
        = Value::dictionary({ { "partner", "KV_IPHONE" }, { "accountNo", support::payerAccountNo() },
            { "cardNo", olCode(cardNo) }, { "timeType", olCode(timeType) }, { "status", olCode(status) },
            { "pageSize", "20" }, { "currentPage", std::to_string(currentPage) } });
    KVHttpClient::sendRequest(
        support::operationURL(kCardPath), "GET",
        Value::dictionary({ { "service", "transfer_query_order" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [weak, currentPage](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "is_success") != "T") {
                target->transferQueryOrderCompletionWithRequest(
                    false, std::string("服务器偷懒，账单没刷出来"));
                return;
            }
            auto& list = KVTransferHistoryOrderListDTO::shareInstance();
            if (currentPage == 1)
                list.resetInfoArr();
            const Value& response = reply["response"];
            list.totalCount = static_cast<int>(Value(support::replyText(response, "count")).integerValue());
            const Value& orders = response["orders"];
            for (std::size_t i = 0; orders.isArray() && i < orders.size(); ++i) {
                auto order = std::make_shared<KVTransferHistoryOrderInfoDTO>();
                order->encodeFromDictionary(orders[i]);
                order->createTime = support::replyText(orders[i], "createDateAlias");
                order->payStatusName
                    = KVTransferHistoryOrderListDTO::returnStatusName(order->payStatusCode).value_or("");
                list.addOneData(order);
            }
            target->transferQueryOrderCompletionWithRequest(true, std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->transferQueryOrderCompletionWithRequest(false, message);
        });
}

/*
 * Holds one card's transfer orders in a process-wide list that can be filled in two layouts.
 * encodeFromDictionary merges orders into month groups, so a further page extends the groups
 * already there, while addDataArr and addOneData give every order a group of its own. Both write
 * to the same array, so call resetInfoArr before loading another card or changing layout.
 */
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"

#include "Platform/Foundation/Text.h"
#include "Src/Global/Model/KVCardTransferStatus.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Text;
using platform::Value;

// payStatusName is not touched here; the list derives it from payStatusCode after this call.
void KVTransferHistoryOrderInfoDTO::encodeFromDictionary(const Value& order)
{
    namespace support = KVTransferRequestSupport;
    createTime = support::replyText(order, "createTime");
    orderId = support::replyText(order, "orderId");
    orderNo = support::replyText(order, "orderNo");
    outOrderNo = support::replyText(order, "outOrderNo");
    payAmount = support::replyText(order, "payAmount");
    transferAmout = support::replyText(order, "transferAmout");
    payStatusCode = support::replyText(order, "payStatus");
}

std::string KVTransferHistoryOrderInfoDTO::monthKey() const
{
    // Cut by characters, never past the end of a short text.
    return Text::length(createTime) > 7 ? Text::substring(createTime, { 0, 7 }) : createTime;
}

KVTransferHistoryOrderListDTO::KVTransferHistoryOrderListDTO()
    : historyDTO(std::make_shared<KVTransferHistoryDTO>())
{
}

KVTransferHistoryOrderListDTO& KVTransferHistoryOrderListDTO::shareInstance()
{
    // Created on first use and never deleted, so the reference stays valid even while other static
    // objects are destroyed at exit.
    static KVTransferHistoryOrderListDTO* const list = new KVTransferHistoryOrderListDTO();
    return *list;
}

std::optional<std::string> KVTransferHistoryOrderListDTO::returnStatusName(const std::string& code)
{
    return KVCardTransferStatus::name(code);
}

void KVTransferHistoryOrderListDTO::resetInfoArr()
{
    historyOrderInfoArr.clear();
    totalCount = 0;
}

// Drops the card too: historyDTO is null from here until setHistoryDTO is called, although a new
// list starts with an empty record.
void KVTransferHistoryOrderListDTO::resetAllData()
{
    resetInfoArr();
    historyDTO.reset();
}

void KVTransferHistoryOrderListDTO::addOneData(const std::shared_ptr<KVTransferHistoryOrderInfoDTO>& order)
{
    // No existing group is looked up, so two orders of one month give two groups with the same
    // key.
    historyOrderInfoArr.push_back({ order->monthKey(), { order } });
}

void KVTransferHistoryOrderListDTO::addDataArr(const KVTransferHistoryOrders& orders)
{
    for (const auto& order : orders)
        addOneData(order);
}

// Gives null for a negative or too large index. The pointer leads into the array, so it must not
// be kept across a call that adds or clears orders.
const KVTransferHistoryOrderListDTO::MonthGroup* KVTransferHistoryOrderListDTO::getDataWithIndex(
    long index) const
{
    if (index < 0 || index >= static_cast<long>(historyOrderInfoArr.size()))
        return nullptr;
    return &historyOrderInfoArr[static_cast<std::size_t>(index)];
}

// Counts the orders held now, which can differ from totalCount, the figure reported by the back
// end.
std::size_t KVTransferHistoryOrderListDTO::orderCount() const
{
    std::size_t count = 0;
    for (const auto& group : historyOrderInfoArr)
        count += group.second.size();
    return count;
}

void KVTransferHistoryOrderListDTO::encodeFromDictionary(const Value& reply)
{
    const Value& response = reply["response"];
    // Each reply overwrites the total, while its orders are added to those already held.
    totalCount
        = static_cast<int>(Value(KVTransferRequestSupport::replyText(response, "count")).integerValue());
    const Value& orders = response["orders"];
    // A count of 0 ends the reading even if the reply has an orders list.
    if (totalCount == 0 || !orders.isArray())
        return;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (!orders[i].isDictionary())
            continue;
        auto order = std::make_shared<KVTransferHistoryOrderInfoDTO>();
        order->encodeFromDictionary(orders[i]);
        order->payStatusName = returnStatusName(order->payStatusCode).value_or("");
        const std::string key = order->monthKey();
        // Searching from the front keeps the months in order of first appearance: orders from May,
        // April and May give two groups, May with two orders and then April with one.
        auto group = std::find_if(historyOrderInfoArr.begin(), historyOrderInfoArr.end(),
            [&](const MonthGroup& g) { return g.first == key; });
        if (group == historyOrderInfoArr.end())
            historyOrderInfoArr.push_back({ key, { order } });
        else
            group->second.push_back(order);
    }
}

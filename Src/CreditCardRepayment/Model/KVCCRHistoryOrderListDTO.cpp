/*
 * Collects history orders page by page into month groups and makes the title of each group. Each
 * order's monthKey decides its group, and headerTitle later turns the same key into display text.
 * The total count is not touched by the grouping and is left to the caller.
 */
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderListDTO.h"

#include "Platform/Foundation/Text.h"
#include "Src/Global/Model/KVCardTransferStatus.h"

void KVCCRHistoryOrderListDTO::resetInfoArr()
{
    if (historyOrderInfoArr.empty())
        return;
    historyOrderInfoArr.clear();
    totalCount = 0;
}

void KVCCRHistoryOrderListDTO::resetAllData()
{
    resetInfoArr();
    // Leaves historyDTO null, so it must be set or checked before its next use.
    historyDTO.reset();
}

void KVCCRHistoryOrderListDTO::analyteDataFrom(const platform::Value& orders)
{
    // A value that is not an array adds nothing.
    for (std::size_t i = 0; orders.isArray() && i < orders.size(); ++i) {
        auto order = CommonDTO::dtoFromDic<KVCCRHistoryOrderInfoDTO>(orders[i]);
        const std::string key = order->monthKey();
        bool placed = false;
        // Searches from the first group, so orders of 2016-03, 2016-02 and 2016-03 again make two
        // groups, the first holding two orders.
        for (auto& group : historyOrderInfoArr)
            if (group.first == key) {
                group.second.push_back(order);
                placed = true;
                break;
            }
        if (!placed) {
            historyOrderInfoArr.push_back({ key, {} });
            historyOrderInfoArr.back().second.reserve(5);
            historyOrderInfoArr.back().second.push_back(order);
        }
    }
}

std::string KVCCRHistoryOrderListDTO::headerTitle(const std::string& monthKey)
{
    if (platform::Text::length(monthKey) != 7)
        return {};
    // Parsing the month as a number drops its leading zero. The length check above ensures that
    // both cuts lie inside the key, and an empty key gets an empty title.
    const long month = platform::Text::integerValue(platform::Text::substringFrom(monthKey, 5));
    return platform::Text::substringTo(monthKey, 4) + "年" + std::to_string(month) + "月";
}

std::optional<std::string> KVCCRHistoryOrderListDTO::returnStatusName(const std::string& code)
{
    return KVCardTransferStatus::name(code);
}

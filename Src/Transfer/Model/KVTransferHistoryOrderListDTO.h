#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class KVTransferHistoryDTO;

// One transfer-to-card order; every field text, empty at start.
class KVTransferHistoryOrderInfoDTO : public CommonDTO {
public:
    std::string createTime, orderId, orderNo, outOrderNo, payAmount, transferAmout, payStatusCode,
        payStatusName;
    // The seven keyed fields of one order as the reply holds them (`createTime` from "createTime").
    void encodeFromDictionary(const platform::Value& order);
    // The month the order is grouped under: the first 7 characters of `createTime` ("yyyy-MM"), the whole
    // text when shorter.
    std::string monthKey() const;
};

using KVTransferHistoryOrders = std::vector<std::shared_ptr<KVTransferHistoryOrderInfoDTO>>;

// The process-wide orders of one card, grouped by month in order of first appearance, with the card
// and the total the back end reports. The flat reading keeps one group per order instead.
class KVTransferHistoryOrderListDTO : public CommonDTO {
public:
    using MonthGroup = std::pair<std::string, KVTransferHistoryOrders>;

    static KVTransferHistoryOrderListDTO& shareInstance();
    // The name of a card transfer's status code; nothing for a code outside the table.
    static std::optional<std::string> returnStatusName(const std::string& code);

    std::vector<MonthGroup> historyOrderInfoArr;
    std::shared_ptr<KVTransferHistoryDTO> historyDTO;
    int totalCount = 0;

    void resetInfoArr();
    void resetAllData();
    void setHistoryDTO(std::shared_ptr<KVTransferHistoryDTO> card) { historyDTO = std::move(card); }
    // A record of its own (the flat reading): a group keyed by its month holding only it.
    void addOneData(const std::shared_ptr<KVTransferHistoryOrderInfoDTO>& order);
    void addDataArr(const KVTransferHistoryOrders& orders);
    const MonthGroup* getDataWithIndex(long index) const;
    // The grouped reading of a whole "transfer_query_order" reply; nothing is emptied here.
    void encodeFromDictionary(const platform::Value& reply);
    std::size_t orderCount() const;

    KVTransferHistoryOrderListDTO();
};

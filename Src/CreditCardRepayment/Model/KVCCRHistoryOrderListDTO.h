#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderInfoDTO.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The history page's orders in month groups, in the order their months first arrived: an order joins
// the first group of its month, also one made from an earlier page.
class KVCCRHistoryOrderListDTO : public CommonDTO {
public:
    using Group = std::pair<std::string, std::vector<std::shared_ptr<KVCCRHistoryOrderInfoDTO>>>;

    std::vector<Group> historyOrderInfoArr;
    long totalCount = 0;
    // A card summary that no reply fills; an empty record at creation.
    std::shared_ptr<KVCCRHistoryDTO> historyDTO = std::make_shared<KVCCRHistoryDTO>();

    void resetInfoArr();
    // resetInfoArr, and the summary dropped.
    void resetAllData();
    // One page of order dictionaries, grouped.
    void analyteDataFrom(const platform::Value& orders);
    // "%@年%d月" of a month key ("2016-03" gives "2016年3月"); empty unless it has seven characters.
    static std::string headerTitle(const std::string& monthKey);
    // The name of an order status code, none for an unknown one.
    static std::optional<std::string> returnStatusName(const std::string& code);
};

#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include <memory>
#include <vector>

// The signed-in user's quick-pay card contracts ("quickpay_bankCard_query" on
// "quickpayService/quickpayBankCardContractQuery.do"); the savings cards among them come back as payee
// cards, the user's own cards of a transfer to a bank card.
class KVQuickPayBankCardQueryService {
public:
    static constexpr const char* kPath = "quickpayService/quickpayBankCardContractQuery.do";
    std::weak_ptr<KVQuickPayBankCardQueryDelegate> delegate;
    void quickPayBankCardQueryRequest();
    // The savings cards of a reply, in its order.
    static std::vector<std::shared_ptr<KVTransferHistoryDTO>> parseTransferHistoryRecord(
        const platform::Value& reply);
};

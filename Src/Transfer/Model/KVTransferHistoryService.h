#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One earlier payee card; every field text, empty at start.
class KVTransferHistoryDTO : public CommonDTO {
public:
    std::string cardNumberStr, cardHoldName, bankCode, bankName, prdId, finishTime, bankIconUrl;
};

// A recent payee: a wallet account or a card.
class KVTransferCardAndAccountDTO : public CommonDTO {
public:
    bool isToCard = false;
    std::shared_ptr<KVTansferAccountDTO> accountHistoryDTO;
    std::shared_ptr<KVTransferHistoryDTO> cardHistoryDTO;
};

using KVTransferRecentList = std::vector<std::shared_ptr<KVTransferCardAndAccountDTO>>;

class TransferHistoryDelegate {
public:
    virtual ~TransferHistoryDelegate() = default;
    virtual void fetchTransferHistoryWithResult(bool result, const std::optional<KVTransferRecentList>& list,
        const std::optional<std::string>& message)
        = 0;
};

// The recent payees of both kinds, in the back end's order.
class KVTransferHistoryService {
public:
    static constexpr const char* kPath = "transferService/transferToCardAndAccountContant.do";
    std::weak_ptr<TransferHistoryDelegate> delegate;
    void fetchTransferHistoryRequest();
    // The records of an "is_success" "T" reply.
    static KVTransferRecentList parse(const platform::Value& reply);
};

class KVTransferCardHistoryDelegate {
public:
    virtual ~KVTransferCardHistoryDelegate() = default;
    virtual void fetchTransferHistoryWithResult(bool result, int totalCount,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode)
        = 0;
};

// The user's own quick-pay savings cards as payee cards: the card feature's contract query answers the
// transfer's card picker through it.
class KVQuickPayBankCardQueryDelegate {
public:
    virtual ~KVQuickPayBankCardQueryDelegate() = default;
    virtual void quickPayBankCardQueryWithResult(bool result,
        const std::optional<std::vector<std::shared_ptr<KVTransferHistoryDTO>>>& dataArr,
        const std::optional<std::string>& errorCode)
        = 0;
};

// The payee cards of earlier transfers, 10 a page ("transfer_history_query").
class KVTransferCardHistoryService {
public:
    static constexpr const char* kPath = "transferService/transfer.do";
    static constexpr const char* kRefusal = "银行列表没刷出来，等下再试试呢";
    std::weak_ptr<KVTransferCardHistoryDelegate> delegate;
    void fetchTransferHistoryRequest(long long currentPage);
    // The cards of an "is_success" "T" reply and its total.
    static std::vector<std::shared_ptr<KVTransferHistoryDTO>> parse(
        const platform::Value& reply, int& totalCount);
};

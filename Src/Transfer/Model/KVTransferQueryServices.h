#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

// The per-product configuration of transfers to bank cards. A member the reply lacks stays unset.
class KVTransferConfigDTO {
public:
    std::optional<std::string> noticeTime;
    std::optional<std::string> everyAmountNotice;
    std::optional<std::string> everyAmountLimit;
};

class KVTransferCardbinQueryDelegate {
public:
    virtual ~KVTransferCardbinQueryDelegate() = default;
    // Whether a reply for this number still matches the form; a stale one is dropped unanswered and
    // leaves the shared form alone.
    virtual bool transferCardbinQueryIsCurrent(const std::string& cardNo) const
    {
        (void)cardNo;
        return true;
    }
    virtual void transferCardbinQueryWithResult(bool result, const std::optional<std::string>& errorCode) = 0;
};

class KVTransferConfigQueryDelegate {
public:
    virtual ~KVTransferConfigQueryDelegate() = default;
    virtual bool transferConfigQueryIsCurrent(const std::string& prdId) const
    {
        (void)prdId;
        return true;
    }
    virtual void transferConfigQueryWithResult(bool result,
        const std::shared_ptr<KVTransferConfigDTO>& transferConfigDTO,
        const std::optional<std::string>& errorCode)
        = 0;
};

class KVTransferFeeQueryDelegate {
public:
    virtual ~KVTransferFeeQueryDelegate() = default;
    virtual void transferFeeQueryWithResult(bool result, const std::optional<std::string>& transferFee,
        const std::optional<std::string>& errorCode)
        = 0;
};

// The card-BIN lookup of a transfer to a bank card ("transfer_cardbin_query" on "transferService/
// transfer.do"): a debit card's bank and transfer product go into the shared card form.
class KVTransferCardbinQueryService {
public:
    std::weak_ptr<KVTransferCardbinQueryDelegate> delegate;
    void transferCardbinQueryRequest(const std::string& cardNo);
};

// The arrival-time and amount notices of a transfer product ("transfer_config_query").
class KVTransferConfigQueryService {
public:
    std::weak_ptr<KVTransferConfigQueryDelegate> delegate;
    void transferConfigQueryRequest(const std::string& prdId);
};

// The fee of an amount in whole fen for a product ("transfer_fee_query").
class KVTransferFeeQueryService {
public:
    std::weak_ptr<KVTransferFeeQueryDelegate> delegate;
    void transferFeeQueryRequest(const std::string& prdId, const std::string& amountFen);
};

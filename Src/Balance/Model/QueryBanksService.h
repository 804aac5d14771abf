#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BankInfoListDTO;

using BankGroupList = std::vector<std::shared_ptr<BankInfoListDTO>>;

class QueryBanksServiceDelegate {
public:
    virtual ~QueryBanksServiceDelegate() = default;
    virtual void getBankInfoCompletionWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<BankGroupList>& bankListArr)
    {
        (void)result, (void)errorMsg, (void)bankListArr;
    }
    virtual void getCheckBankBinWithRequest(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)errorMsg;
    }
    virtual void getBindCardInfoWithRequest(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)errorMsg;
    }
};

// The purse interface's withdrawal banks (grouped by first letter, the popular ones first as
// "热门银行"), the check of a card number against a bank and the binding of a withdrawal card. Plain
// parameters, no encrypted data; the account is the session's. The groups are made on a background
// queue and handed over (and stored) on the main queue.
class QueryBanksService : public std::enable_shared_from_this<QueryBanksService> {
public:
    static constexpr const char* kPath = "purse/purseAppdataHandleCommon.do";
    static constexpr const char* kPartner = "QAV_FTIS";
    static constexpr const char* kHotLetter = "HOT";
    static constexpr const char* kHotTitle = "热门银行";
    static std::shared_ptr<QueryBanksService> create();

    std::weak_ptr<QueryBanksServiceDelegate> delegate;
    const std::optional<BankGroupList>& bankListArr() const { return bankListArr_; }

    void beginQueryBindCardListInfoRequest();
    void beginCheckCardBinInfoRequest(
        const std::optional<std::string>& cardNo, const std::optional<std::string>& bankCode);
    void beginBindCardInfoRequest(
        const std::optional<std::string>& cardNo, const std::optional<std::string>& bankCode);

    // The groups of a list reply in the order shown: each "HOT" group goes to the front as "热门银行".
    static BankGroupList parseQueryBindCardInfoList(const platform::Value& reply);

private:
    QueryBanksService() = default;
    std::optional<BankGroupList> bankListArr_;
};

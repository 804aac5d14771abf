#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One bank that accepts transfers to its cards.
class KVTransferBankInfoDTO : public CommonDTO {
public:
    std::string bankName, bankCode, prdId, bankIconUrl;
    // `iconUrl` is kept as `bankIconUrl`; absent and null-like values give empty texts.
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

// One letter group of those banks: the group's `bank` object, its letter and the banks of the first
// element of its `letterBanks`.
class KVTransferBankInfoListDTO : public CommonDTO {
public:
    std::string firstLetter;
    std::vector<std::shared_ptr<KVTransferBankInfoDTO>> bankArr;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

using KVTransferBankGroups = std::vector<std::shared_ptr<KVTransferBankInfoListDTO>>;

class KVTransferBankListServiceDelegate {
public:
    virtual ~KVTransferBankListServiceDelegate() = default;
    virtual void getBankListCompletionWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<KVTransferBankGroups>& bankListArr)
    {
        (void)result, (void)errorMsg, (void)bankListArr;
    }
};

// The banks of transfers to bank cards ("transfer_bank_query"), by letter, the popular ones ("HOT",
// shown as "热门银行") first. Stateless: every call asks again.
class KVTransferBankListService {
public:
    static constexpr const char* kHotTitle = "热门银行";
    std::weak_ptr<KVTransferBankListServiceDelegate> delegate;
    void beginQueryBankListInfoRequest();
    // The groups of a successful reply's `response`.
    static KVTransferBankGroups parseGroups(const platform::Value& response);
};

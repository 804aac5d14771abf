#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One saved bill account: type, city, company, account number and holder.
class LifePayHistoryDTO : public CommonDTO {
public:
    std::string chargeAccount;
    std::string companyName;
    std::string areaCode;
    std::string chargeType;
    std::string companyId;
    std::string modeCode;
    std::string invoice_code;
    std::string isChargeTime;
    std::string charge_time_msg;
    std::string areaName;
    std::string account_name;
    std::string companyCode;
    std::string remindId;
    // A missing or null-like value is the empty text; a missing holder "******".
    void encodeFromDictionary(const platform::Value& dictionary) override;
};

class LifePayHistoryDelegate {
public:
    virtual ~LifePayHistoryDelegate() = default;
    virtual void getLifePayHistoryRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>& historyAccountList)
        = 0;
    virtual void deleteLifePayHistoryRequest(
        bool answered, bool isDeleteSucess, const std::optional<std::string>& errorMsg)
        = 0;
    // The same outcome with the entry it is about, so that several deletes under way each settle their
    // own entry; by default the outcome alone.
    virtual void deleteLifePayHistoryEntryRequest(const std::string& remindId, bool answered,
        bool isDeleteSucess, const std::optional<std::string>& errorMsg)
    {
        (void)remindId;
        deleteLifePayHistoryRequest(answered, isDeleteSucess, errorMsg);
    }
};

// The signed-in user's saved bill accounts: the list (sorted by bill type, built off the main thread
// and handed over on the main queue) and the delete of one entry (plain JSON over HTTPS).
class LifePayHistoryService : public std::enable_shared_from_this<LifePayHistoryService> {
public:
    static constexpr const char* kNoHistoryText = "历史户号为空";
    static std::shared_ptr<LifePayHistoryService> create();

    std::weak_ptr<LifePayHistoryDelegate> delegate;
    const std::vector<std::shared_ptr<LifePayHistoryDTO>>& accountList() const { return accountList_; }

    void beginGetHistoryAccountRequest();
    void begindeleteHistoryAccountRequest(const std::string& remindId);
    // The entries sorted by the integer value of their "chargeType", as records.
    static std::vector<std::shared_ptr<LifePayHistoryDTO>> recordsOf(const platform::Value& historys);

private:
    LifePayHistoryService() = default;
    std::vector<std::shared_ptr<LifePayHistoryDTO>> accountList_;
};

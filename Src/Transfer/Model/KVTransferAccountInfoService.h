#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// One wallet account that owns a looked-up account name.
class KVTransferContacInfoDTO : public CommonDTO {
public:
    std::string userAlias;
    std::string userNo;
    std::string userName;
    bool isAuth = true; // NO only for "authFlag" "4"
    bool isfreeze = true; // NO only for "freezeStatus" "0"
};

// A recent payee of a transfer to an account.
class KVTansferAccountDTO : public CommonDTO {
public:
    std::string contactUserNo;
    std::string contactUserName;
    std::string contactName;
    std::string finishTime;
};

using KVTransferContacList = std::vector<std::shared_ptr<KVTransferContacInfoDTO>>;

class KVTransferAccountInfoDelegate {
public:
    virtual ~KVTransferAccountInfoDelegate() = default;
    // records: nothing for "no such user" (7401) and for failures.
    virtual void transferAccountInfoWithResult(bool result,
        const std::optional<KVTransferContacList>& records, const std::optional<std::string>& message)
        = 0;
};

// The payee lookup by e-mail address or bound mobile, and the enterprise check of an unverified
// payee. Only the answer to the latest lookup reaches the delegate: an older answer that arrives later
// is dropped, so a slow reply cannot confirm a name the user has since changed.
class KVTransferAccountInfoService {
public:
    static constexpr const char* kLookupPath = "transferService/queryUserInfoByEmailOrBindMobile.do";
    static constexpr const char* kCompanyPath = "transferService/queryRealAuthInfoByQavCustNo.do";

    std::weak_ptr<KVTransferAccountInfoDelegate> delegate;

    void transferAccountInfoRequest(const std::string& accountName);
    // The name the answer being delivered was asked for (valid inside the delegate call).
    const std::string& answeredName() const { return answeredName_; }
    // The records of a "0000" reply, in reply order.
    static KVTransferContacList parseTransferConfig(const platform::Value& reply);

    using CompanySuccess = std::function<void(bool isCompany)>;
    using CompanyFailure = std::function<void(const std::string& message)>;
    static void transferAccountIsCompanyRequestWithAccountStr(
        const std::string& userNo, CompanySuccess success, CompanyFailure failure);

private:
    std::shared_ptr<long> latest_ = std::make_shared<long>(0);
    std::string answeredName_;
};

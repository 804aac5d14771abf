#pragma once

#include <memory>
#include <optional>
#include <string>

class KVFundLoanDTO;

class KVFundLoanServiceDelegate {
public:
    virtual ~KVFundLoanServiceDelegate() = default;
    virtual void getOpenFundLoanInfoResult(bool result, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)errorMsg;
    }
    virtual void getCheckFundLoanAccountInfoResult(bool result,
        const std::shared_ptr<KVFundLoanDTO>& fundLoanDto, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)fundLoanDto, (void)errorMsg;
    }
};

// The loan account of the signed-in user under "ridozaze/changeCredit/": its reading
// ("accountQuery.do", "change_credit_query" with "userID=<account>") and its opening ("accountApply.do",
// "change_credit_apply" with "memberID=<account>"), GET with only `service` and the PBE `data`. Success is
// "responseCode" "0000"; the reading's record is filled from every reply so the caller sees "9440".
class KVFundLoanService : public std::enable_shared_from_this<KVFundLoanService> {
public:
    static std::shared_ptr<KVFundLoanService> create() { return std::make_shared<KVFundLoanService>(); }
    void setDelegate(std::weak_ptr<KVFundLoanServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    void beginCheckFundLoanAccountRequest();
    void beginOpenFundLoanRequest();

private:
    std::weak_ptr<KVFundLoanServiceDelegate> delegate_;
};

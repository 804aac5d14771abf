#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class OpenAccoutDTO;
class QueryFundCompanyService;
class QueryOpenAccountService;
class OpenAccountService;

class QueryFundCompanyServiceDelegate {
public:
    virtual ~QueryFundCompanyServiceDelegate() = default;
    virtual void getQueryFundCompanyCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, QueryFundCompanyService& service)
        = 0;
};

// The fund companies offered for account opening ("zoz_mobile_query_company", plain request). Each
// successful answer replaces `FundItemList`; every company carries the reply's one "cynProtocolUrl".
class QueryFundCompanyService : public std::enable_shared_from_this<QueryFundCompanyService> {
public:
    static std::shared_ptr<QueryFundCompanyService> create()
    {
        return std::make_shared<QueryFundCompanyService>();
    }
    void setDelegate(std::weak_ptr<QueryFundCompanyServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendQueryFundCompanyRequestWithId(const std::string& companyId);
    const std::vector<std::shared_ptr<OpenAccoutDTO>>& FundItemList() const { return FundItemList_; }
    std::shared_ptr<OpenAccoutDTO> openAccoutDto;
    void QueryCompletionWithResult(bool result, const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<QueryFundCompanyServiceDelegate> delegate_;
    std::vector<std::shared_ptr<OpenAccoutDTO>> FundItemList_;
};

class FundAccountQueryDelegate {
public:
    virtual ~FundAccountQueryDelegate() = default;
    virtual void requestFundTotalAccountCompleted(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& totalAccount, const std::optional<std::string>& incomeAmount)
        = 0;
};

// The user's total fund assets ("fsp_fund_account", plain request). A successful reply without an
// amount is reported as a failure rather than left without an answer.
class FundAccountQueryService : public std::enable_shared_from_this<FundAccountQueryService> {
public:
    static std::shared_ptr<FundAccountQueryService> create()
    {
        return std::make_shared<FundAccountQueryService>();
    }
    void setDelegate(std::weak_ptr<FundAccountQueryDelegate> delegate) { delegate_ = std::move(delegate); }
    void beginQueryFundTotalAccount();

private:
    std::weak_ptr<FundAccountQueryDelegate> delegate_;
};

class QueryOpenAccountServiceDelegate {
public:
    virtual ~QueryOpenAccountServiceDelegate() = default;
    virtual void getQueryOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, QueryOpenAccountService& service)
        = 0;
};

// Whether the user holds an account at a company ("zoz_mobile_query_account"): open on "isSuccess"
// "T" or "isAccountExit" "0"; sets the user's `isOpenAccount`. A reply with "Status" "FAIL" or "Code"
// "E0000001" is one failure (NO, the busy text) and leaves `isOpenAccount` as it was.
class QueryOpenAccountService : public std::enable_shared_from_this<QueryOpenAccountService> {
public:
    static std::shared_ptr<QueryOpenAccountService> create()
    {
        return std::make_shared<QueryOpenAccountService>();
    }
    void setDelegate(std::weak_ptr<QueryOpenAccountServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginQueryOpenAccountWithCompanyId(const std::string& companyId);
    const std::shared_ptr<OpenAccoutDTO>& openAccoutDto() const { return openAccoutDto_; }
    void QueryCompletionWithResult(bool result, const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<QueryOpenAccountServiceDelegate> delegate_;
    std::shared_ptr<OpenAccoutDTO> openAccoutDto_;
};

class OpenAccountServiceDelegate {
public:
    virtual ~OpenAccountServiceDelegate() = default;
    virtual void getOpenAccoutCompletionWithResult(
        bool result, const std::optional<std::string>& errorMsg, OpenAccountService& service)
        = 0;
};

// Opens the account at a company ("zoz_mobile_open_account", POST). `returnCode` is cleared when an
// opening starts, so only this reply's code counts.
class OpenAccountService : public std::enable_shared_from_this<OpenAccountService> {
public:
    static std::shared_ptr<OpenAccountService> create() { return std::make_shared<OpenAccountService>(); }
    void setDelegate(std::weak_ptr<OpenAccountServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    void beginOpenAccountRequestWithCode(const std::string& companyId);
    const std::string& returnCode() const { return returnCode_; }
    void OpenAccountCompletionWithResult(bool result, const std::optional<std::string>& errorMsg);

private:
    std::weak_ptr<OpenAccountServiceDelegate> delegate_;
    std::string returnCode_;
};

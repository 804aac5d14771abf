#include "Src/Fund/Model/FundAccountServices.h"

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

void fundSetUserOpen(bool open)
{
    if (auto user = UserCenter::defaultCenter().userInfoDTO())
        user->setIsOpenAccount(open);
}

std::string fundMessageOrBusy(const Value& reply, const char* key)
{
    const std::string message = FundRequest::replyText(reply, key);
    return message.empty() ? std::string(FundRequest::kServerBusy) : message;
}

} // namespace

// Companies

void QueryFundCompanyService::QueryCompletionWithResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getQueryFundCompanyCompletionWithResult(result, errorMsg, *this);
}

void QueryFundCompanyService::beginSendQueryFundCompanyRequestWithId(const std::string& companyId)
{
    std::weak_ptr<QueryFundCompanyService> weak = shared_from_this();
    FundRequest::send(
        FundRequest::purseURL("purseAppdataHandleCommon.do"), "GET",
        Value::dictionary({ { "service", "zoz_mobile_query_company" }, { "partner", FundRequest::kPartner },
            { "companyId", companyId } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            if (FundRequest::replyText(reply, "isSuccess") != "T") {
                self->QueryCompletionWithResult(false, FundRequest::replyOptionalText(reply, "returnMsg"));
                return;
            }
            self->FundItemList_.clear();
            const std::string cyn = FundRequest::replyText(reply, "cynProtocolUrl");
            if (reply["companyList"].isArray())
                for (const auto& item : reply["companyList"].arrayItems()) {
                    auto record = std::make_shared<OpenAccoutDTO>();
                    record->encodeFromDictionary(item);
                    record->setChengyuanProtocolUrl(cyn);
                    self->FundItemList_.push_back(std::move(record));
                }
            self->QueryCompletionWithResult(true, std::nullopt);
        },
        [weak](const std::string&) {
            if (auto self = weak.lock())
                self->QueryCompletionWithResult(false, std::nullopt);
        });
}

// Total assets

void FundAccountQueryService::beginQueryFundTotalAccount()
{
    std::weak_ptr<FundAccountQueryService> weak = shared_from_this();
    FundRequest::send(
        FundRequest::purseURL("purseAppdataHandleCommon.do"), "GET",
        Value::dictionary({ { "service", "fsp_fund_account" }, { "partner", FundRequest::kPartner },
            { "userAccountNo", FundRequest::accountNo() } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            auto delegate = self ? self->delegate_.lock() : nullptr;
            if (!delegate)
                return;
            if (FundRequest::replyText(reply, "isSuccess") == "T") {
                const std::string total = FundRequest::replyText(reply, "balanceFundAmount");
                // A success without an amount would otherwise leave the caller waiting for ever.
                if (total.empty()) {
                    delegate->requestFundTotalAccountCompleted(
                        false, std::string(FundRequest::kServerBusy), std::nullopt, std::nullopt);
                    return;
                }
                delegate->requestFundTotalAccountCompleted(
                    true, std::nullopt, total, FundRequest::replyOptionalText(reply, "incomeAmount"));
                return;
            }
            delegate->requestFundTotalAccountCompleted(
                false, fundMessageOrBusy(reply, "returnMsg"), std::nullopt, std::nullopt);
        },
        [weak](const std::string& message) {
            auto self = weak.lock();
            if (auto delegate = self ? self->delegate_.lock() : nullptr)
                delegate->requestFundTotalAccountCompleted(false, message, std::nullopt, std::nullopt);
        });
}

// Account query

void QueryOpenAccountService::QueryCompletionWithResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getQueryOpenAccoutCompletionWithResult(result, errorMsg, *this);
}

void QueryOpenAccountService::beginQueryOpenAccountWithCompanyId(const std::string& companyId)
{
    std::weak_ptr<QueryOpenAccountService> weak = shared_from_this();
    FundRequest::send(
        FundRequest::purseURL("purseAppdataHandleCommon.do"), "GET",
        Value::dictionary({ { "service", "zoz_mobile_query_account" }, { "partner", FundRequest::kPartner },
            { "accountNo", FundRequest::accountNo() }, { "companyId", companyId } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            auto record = std::make_shared<OpenAccoutDTO>();
            record->encodeFromDictionary(reply);
            self->openAccoutDto_ = record;
            // A failed back end is one answer, and does not say the user has no account.
            if (FundRequest::replyText(reply, "Status") == "FAIL"
                || FundRequest::replyText(reply, "Code") == "E0000001") {
                self->QueryCompletionWithResult(false, std::string(FundRequest::kServerBusy));
                return;
            }
            const bool open = FundRequest::replyText(reply, "isSuccess") == "T"
                || FundRequest::replyText(reply, "isAccountExit") == "0";
            fundSetUserOpen(open);
            if (open) {
                self->QueryCompletionWithResult(true, std::nullopt);
                return;
            }
            const std::string code = FundRequest::replyText(reply, "returnCode");
            std::string message;
            if (code == "03")
                message = "您已经在这家基金开户成功，无需再次开户";
            else if (code == "04")
                message = "此次开户失败了，您可以换一家基金试试";
            else if (code == "05")
                message = "此次开户失败了，您可以再次尝试一下";
            else if (code == "06")
                message = "请您先进行实名认证，然后进行开户购买澄苑";
            else
                message = fundMessageOrBusy(reply, "returnMsg");
            self->QueryCompletionWithResult(false, message);
        },
        [weak](const std::string&) {
            if (auto self = weak.lock())
                self->QueryCompletionWithResult(false, std::nullopt);
        });
}

// Opening

void OpenAccountService::OpenAccountCompletionWithResult(
    bool result, const std::optional<std::string>& errorMsg)
{
    if (auto delegate = delegate_.lock())
        delegate->getOpenAccoutCompletionWithResult(result, errorMsg, *this);
}

void OpenAccountService::beginOpenAccountRequestWithCode(const std::string& companyId)
{
    returnCode_.clear();
    std::weak_ptr<OpenAccountService> weak = shared_from_this();
    FundRequest::send(
        FundRequest::purseURL("purseAppdataHandleCommon.do"), "POST",
        Value::dictionary({ { "service", "zoz_mobile_open_account" }, { "partner", FundRequest::kPartner },
            { "accountNo", FundRequest::accountNo() }, { "accountName", FundRequest::logonId() },
            { "companyId", companyId } }),
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const std::string code = FundRequest::replyText(reply, "returnCode");
            if (!code.empty())
                self->returnCode_ = code;
            if (FundRequest::replyText(reply, "isSuccess") == "T")
                self->OpenAccountCompletionWithResult(true, std::nullopt);
            else
                self->OpenAccountCompletionWithResult(
                    false, FundRequest::replyOptionalText(reply, "returnMsg"));
        },
        [weak](const std::string&) {
            if (auto self = weak.lock())
                self->OpenAccountCompletionWithResult(false, std::nullopt);
        });
}

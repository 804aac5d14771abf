#include "Src/FundLoan/Model/KVFundLoanService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/FundLoan/Model/KVFundLoanDTO.h"

using platform::Value;

namespace {

// The one business field, sealed; nothing when the account number would change the pairs.
std::optional<Value> loanParameters(const char* service, const char* key)
{
    return FundRequest::encryptedParameters(
        service, Value::dictionary({ { key, FundRequest::accountNo() } }));
}

} // namespace

void KVFundLoanService::beginCheckFundLoanAccountRequest()
{
    std::weak_ptr<KVFundLoanService> weak = shared_from_this();
    auto report = [weak](bool ok, std::shared_ptr<KVFundLoanDTO> record, std::optional<std::string> message) {
        auto self = weak.lock();
        if (auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->getCheckFundLoanAccountInfoResult(ok, record, message);
    };
    auto parameters = loanParameters("change_credit_query", "userID");
    if (!parameters) {
        platform::DispatchQueue::main().async(
            [report] { report(false, nullptr, std::string(FundRequest::kServerBusy)); });
        return;
    }
    FundRequest::send(
        FundRequest::changeCreditURL("accountQuery.do"), "GET", *parameters,
        [report](const Value& reply) {
            auto record = std::make_shared<KVFundLoanDTO>();
            record->encodeFundLoanDTOFromDictionary(reply);
            if (FundRequest::replyText(reply, "responseCode") == "0000")
                report(true, record, std::nullopt);
            else
                report(false, record, FundRequest::replyOptionalText(reply, "responseMsg"));
        },
        [report](const std::string& message) { report(false, nullptr, message); });
}

void KVFundLoanService::beginOpenFundLoanRequest()
{
    std::weak_ptr<KVFundLoanService> weak = shared_from_this();
    auto report = [weak](bool ok, std::optional<std::string> message) {
        auto self = weak.lock();
        if (auto delegate = self ? self->delegate_.lock() : nullptr)
            delegate->getOpenFundLoanInfoResult(ok, message);
    };
    auto parameters = loanParameters("change_credit_apply", "memberID");
    if (!parameters) {
        platform::DispatchQueue::main().async(
            [report] { report(false, std::string(FundRequest::kServerBusy)); });
        return;
    }
    FundRequest::send(
        FundRequest::changeCreditURL("accountApply.do"), "GET", *parameters,
        [report](const Value& reply) {
            if (FundRequest::replyText(reply, "responseCode") == "0000")
                report(true, std::nullopt);
            else
                report(false, FundRequest::replyOptionalText(reply, "responseMsg"));
        },
        [report](const std::string& message) { report(false, message); });
}

#include "Src/CardManagement/Module/OpenFastCheckCardNumService.h"

#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>

using platform::Value;

Value OpenFastCheckCardNumService::checkRequestFields(
    const std::string& accountNo, const std::string& cardNo, const std::optional<std::string>& businessType)
{
    Value fields = Value::dictionary({ { "accountNo", accountNo }, { "cardNo", cardNo } });
    if (businessType && *businessType == "withdraw")
        fields.set("bussinessType", "withdraw");
    return fields;
}

void OpenFastCheckCardNumService::beginCheckCardSignRequireInfoWithCardNO(
    const std::string& cardNo, const std::optional<std::string>& businessType)
{
    const Value fields = checkRequestFields(PayPasswordRequest::accountNo(), cardNo, businessType);
    // The blocks keep the service until the answer, so a copy of it answers through the same delegate.
    auto service = std::make_shared<OpenFastCheckCardNumService>(*this);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(fields.toJSON()) },
            { "service", "quickpayCheckCardBin" } }),
        [service](const Value& reply) { service->parseCardSignRequireInfo(reply); },
        [service](long, const std::string& message) {
            service->cardSignRequireInfoServiceBackResult(false, nullptr, message);
        });
}

void OpenFastCheckCardNumService::parseCardSignRequireInfo(const Value& reply)
{
    if (CardManagementText::replyText(reply, "responseCode") == "0000") {
        auto record = std::make_shared<CardSignRequireInfoBackDTO>();
        record->encodeFromDictionary(reply);
        cardSignRequireInfoServiceBackResult(true, record, std::nullopt);
        return;
    }
    const std::string message = CardManagementText::replyText(reply, "responseMsg");
    cardSignRequireInfoServiceBackResult(
        false, nullptr, message.empty() ? CardManagementText::kServerBusy : message);
}

void OpenFastCheckCardNumService::cardSignRequireInfoServiceBackResult(bool result,
    const std::shared_ptr<CardSignRequireInfoBackDTO>& backDTO, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->checkCardRequireInfoCompleteResult(result, backDTO, errorCode);
}

void OpenFastCheckCardNumService::queryOpenFastBankCardList(
    bool debitOnly, BankListSuccess success, BankListFailure failure)
{
    const Value fields = Value::dictionary({ { "payTypeCode", debitOnly ? "DEBIT_QUICKPAYMENT" : "ALL" } });
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(fields.toJSON()) },
            { "service", "querySignableRcsInfoList" } }),
        [success, failure](const Value& reply) {
            const std::string code = CardManagementText::replyText(reply, "responseCode");
            if (code == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (!failure)
                return;
            // A code that is not a number counts as 0.
            char* end = nullptr;
            const long number = std::strtol(code.c_str(), &end, 10);
            const bool numeric = !code.empty() && end && *end == '\0';
            const auto& message = reply["responseMsg"];
            failure(numeric ? number : 0,
                message.isString() ? std::optional<std::string>(message.string()) : std::nullopt);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

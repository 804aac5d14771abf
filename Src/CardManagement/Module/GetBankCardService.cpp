#include "Src/CardManagement/Module/GetBankCardService.h"

#include "Platform/Foundation/Value.h"
#include "Src/CardManagement/Module/CardListDTO.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

void GetBankCardService::beginGetBankCardService()
{
    // The blocks keep a copy of the service until the answer, which reports to the same delegate.
    auto service = std::make_shared<GetBankCardService>(*this);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPath), "GET",
        Value::dictionary(
            { { "service", "bankCardListQuery" }, { "data", PayPasswordRequest::pbeData("{}") } }),
        [service](const Value& reply) { service->parseReply(reply); },
        [service](long, const std::string& message) {
            service->getBankCardServiceBackResult(false, nullptr, message);
        });
}

void GetBankCardService::parseReply(const Value& reply)
{
    if (CardManagementText::replyText(reply, "responseCode") == "0000"
        && reply["bankCardInfoList"].isArray()) {
        auto list = std::make_shared<CardListDTO>();
        list->encodeFromDictionary(reply);
        getBankCardServiceBackResult(true, list, std::nullopt);
        return;
    }
    const std::string message = CardManagementText::replyText(reply, "responseMsg");
    getBankCardServiceBackResult(false, nullptr, message.empty() ? CardManagementText::kServerBusy : message);
}

void GetBankCardService::getBankCardServiceBackResult(
    bool result, const std::shared_ptr<CardListDTO>& backDTO, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->getBankCardServiceCompleteResult(result, backDTO, errorCode);
}

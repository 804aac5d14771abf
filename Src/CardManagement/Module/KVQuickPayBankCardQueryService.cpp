#include "Src/CardManagement/Module/KVQuickPayBankCardQueryService.h"

#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

std::vector<std::shared_ptr<KVTransferHistoryDTO>> KVQuickPayBankCardQueryService::parseTransferHistoryRecord(
    const Value& reply)
{
    using CardManagementText::replyText;
    std::vector<std::shared_ptr<KVTransferHistoryDTO>> records;
    if (!reply["bankCardList"].isArray())
        return records;
    for (const auto& contract : reply["bankCardList"].arrayItems()) {
        if (replyText(contract, "cardType") != "1")
            continue;
        auto record = std::make_shared<KVTransferHistoryDTO>();
        record->cardNumberStr = replyText(contract, "cardNo");
        record->cardHoldName = replyText(contract, "userName");
        record->bankCode = replyText(contract, "bankCode");
        record->bankName = replyText(contract, "bankName");
        record->prdId = replyText(contract, "prdId");
        record->bankIconUrl = replyText(contract, "bankNameAbbr");
        records.push_back(record);
    }
    return records;
}

void KVQuickPayBankCardQueryService::quickPayBankCardQueryRequest()
{
    std::weak_ptr<KVQuickPayBankCardQueryDelegate> target = delegate;
    const std::string accountNo = PayPasswordRequest::accountNo();
    const std::string text = "accountNo="
        + (CardManagementText::containsPairSeparator(accountNo) ? std::string() : accountNo) + "&isHide=0";
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPath), "GET",
        Value::dictionary(
            { { "service", "quickpay_bankCard_query" }, { "data", PayPasswordRequest::pbeData(text) } }),
        [target](const Value& reply) {
            auto page = target.lock();
            if (!page)
                return;
            // The key's presence is the success; an explicit false is none.
            const auto& success = reply["success"];
            const bool refused = !reply.contains("success") || (success.isBool() && !success.boolValue())
                || (success.isString() && success.string() == "false");
            if (refused) {
                const std::string desc = CardManagementText::replyText(reply, "desc");
                page->quickPayBankCardQueryWithResult(
                    false, std::nullopt, desc.empty() ? std::string(CardManagementText::kServerBusy) : desc);
                return;
            }
            page->quickPayBankCardQueryWithResult(true, parseTransferHistoryRecord(reply), std::nullopt);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->quickPayBankCardQueryWithResult(false, std::nullopt, message);
        });
}

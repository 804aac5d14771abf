#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

KVTransferRecentList KVTransferHistoryService::parse(const Value& reply)
{
    KVTransferRecentList list;
    const Value& entries = reply["response"]["historyContact"];
    if (!entries.isArray())
        return list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Value& entry = entries[i];
        if (entry["transferToAccount"].isDictionary()) {
            const Value& item = entry["transferToAccount"];
            auto account = std::make_shared<KVTansferAccountDTO>();
            account->contactUserName = support::replyText(item, "contactUserName");
            account->contactUserNo = support::replyText(item, "contactUserNo");
            account->contactName = support::replyText(item, "contactName");
            account->finishTime = support::replyText(item, "updateTime");
            auto record = std::make_shared<KVTransferCardAndAccountDTO>();
            record->accountHistoryDTO = account;
            list.push_back(record);
        } else if (entry["transferToCard"].isDictionary()) {
            const Value& item = entry["transferToCard"];
            auto card = std::make_shared<KVTransferHistoryDTO>();
            card->cardNumberStr = support::replyText(item, "cardNo");
            card->cardHoldName = support::replyText(item, "cardHoldName");
            card->bankCode = support::replyText(item, "bankCode");
            card->bankName = support::replyText(item, "bankName");
            card->prdId = support::replyText(item, "prdId");
            card->finishTime = support::replyText(item, "createTime");
            card->bankIconUrl = support::replyText(item, "iconUrl");
            auto record = std::make_shared<KVTransferCardAndAccountDTO>();
            record->isToCard = true;
            record->cardHistoryDTO = card;
            list.push_back(record);
        }
    }
    return list;
}

void KVTransferHistoryService::fetchTransferHistoryRequest()
{
    std::weak_ptr<TransferHistoryDelegate> weak = delegate;
    const Value pairs
        = Value::dictionary({ { "partner", "KV_IPHONE" }, { "userNo", support::payerAccountNo() } });
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "transferToCardAndAccountContant" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "is_success") == "T") {
                target->fetchTransferHistoryWithResult(true, parse(reply), std::nullopt);
                return;
            }
            const std::string desc = support::replyText(reply, "desc");
            target->fetchTransferHistoryWithResult(false, std::nullopt,
                support::isMissing(desc) ? std::string("银行列表没刷出来，等下再试试呢") : desc);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->fetchTransferHistoryWithResult(false, std::nullopt, message);
        });
}

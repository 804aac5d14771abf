/*
 * Fetches the user's earlier transfers for two lists: recent payees, with wallet accounts and
 * cards mixed, and a paged history of cards alone. Both services seal their pairs, send them and
 * pass a successful reply to their own parse. They share historyCardOf, so a change to it shows in
 * both lists. Neither keeps results between calls, so the caller tracks the current page and joins
 * the pages. Each delegate is captured when its request starts and has to be set before.
 */
#include "Src/Transfer/Model/KVTransferHistoryService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

// Copies the fields as replyText gives them, without replacing missing values, so a record may
// hold fields with nothing to show.
std::shared_ptr<KVTransferHistoryDTO> historyCardOf(const Value& item)
{
    auto card = std::make_shared<KVTransferHistoryDTO>();
    card->cardNumberStr = support::replyText(item, "cardNo");
    card->cardHoldName = support::replyText(item, "cardHoldName");
    card->bankCode = support::replyText(item, "bankCode");
    card->bankName = support::replyText(item, "bankName");
    card->prdId = support::replyText(item, "prdId");
    // A card's finishTime comes from "createTime", while an account's comes from "updateTime".
    card->finishTime = support::replyText(item, "createTime");
    card->bankIconUrl = support::replyText(item, "iconUrl");
    return card;
}

} // namespace

// Keeps the reply's order and wraps each payee in a record that holds either an account or a card.
KVTransferRecentList KVTransferHistoryService::parse(const Value& reply)
{
    KVTransferRecentList list;
    const Value& entries = reply["response"]["historyContact"];
    if (!entries.isArray())
        return list;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Value& entry = entries[i];
        // The account is tested first, so an entry with both dictionaries counts as an account. An
        // entry with neither is skipped, and the list can be shorter than the reply's.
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
            auto card = historyCardOf(item);
            auto record = std::make_shared<KVTransferCardAndAccountDTO>();
            // The flag is set together with cardHistoryDTO, so a reader can tell from it which of
            // the two pointers to follow; the account branch leaves it at its starting value.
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
    // The payer's number comes from the session and not from the caller, so the request needs no
    // argument.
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
            // The back end's own description is passed on when there is one; the fixed text only
            // fills in for a missing one.
            const std::string desc = support::replyText(reply, "desc");
            target->fetchTransferHistoryWithResult(false, std::nullopt,
                support::isMissing(desc) ? std::string("银行列表没刷出来，等下再试试呢") : desc);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->fetchTransferHistoryWithResult(false, std::nullopt, message);
        });
}

// totalCount receives the count the back end reports, not the number of cards returned: a count of
// 23 with ten usable entries gives 23 and ten cards. It is written before any return, so it is set
// even when the result is empty.
std::vector<std::shared_ptr<KVTransferHistoryDTO>> KVTransferCardHistoryService::parse(
    const Value& reply, int& totalCount)
{
    std::vector<std::shared_ptr<KVTransferHistoryDTO>> cards;
    const Value& response = reply["response"];
    totalCount = static_cast<int>(Value(support::replyText(response, "count")).integerValue());
    const Value& entries = response["historyCard"];
    // A count of 0 gives no cards, even if the reply lists some.
    if (totalCount == 0 || !entries.isArray())
        return cards;
    // Each entry wraps its fields in a "card" dictionary; entries without one are skipped.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i]["card"].isDictionary())
            cards.push_back(historyCardOf(entries[i]["card"]));
    return cards;
}

void KVTransferCardHistoryService::fetchTransferHistoryRequest(long long currentPage)
{
    std::weak_ptr<KVTransferCardHistoryDelegate> weak = delegate;
    // pageNum is fixed at 10, and the page wanted travels in currentPage exactly as the caller
    // gave it.
    const Value pairs
        = Value::dictionary({ { "partner", "KV_IPHONE" }, { "userNo", support::payerAccountNo() },
            { "pageNum", "10" }, { "currentPage", std::to_string(currentPage) } });
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "transfer_history_query" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "is_success") != "T") {
                // Any refusal gives the same fixed text here, unlike the recent payees, where the
                // reply's description is preferred.
                target->fetchTransferHistoryWithResult(false, 0, std::nullopt, std::string(kRefusal));
                return;
            }
            int total = 0;
            auto cards = parse(reply, total);
            // An empty history is a success without a list, so the delegate must tell it from a
            // failure by the result flag and not by the absent list. With any other total a list
            // is passed, though it may be empty if no entry was usable.
            if (total == 0)
                target->fetchTransferHistoryWithResult(true, 0, std::nullopt, std::nullopt);
            else
                target->fetchTransferHistoryWithResult(true, total, cards, std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->fetchTransferHistoryWithResult(false, 0, std::nullopt, message);
        });
}

/*
 * Asks the back end for the signed-in user's earlier payees and turns the reply into contact
 * records. transferBalanceInfoRequest builds and seals the query and sends it; its reply handler
 * gives a success to parse and reports a refusal or a transport failure without contacts. Nothing
 * is kept in the service between calls: the outcome goes only to the delegate, which must be set
 * before the request because it is captured when the request starts.
 */
#include "Src/Transfer/Model/KVTransferBalanceInfoService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

std::vector<std::shared_ptr<KVTansferAccountDTO>> KVTransferBalanceInfoService::parse(const Value& reply)
{
    std::vector<std::shared_ptr<KVTansferAccountDTO>> contacts;
    const Value& list = reply["responseData"];
    // A successful reply without a list gives an empty vector, which the caller reports as a
    // success with no contacts.
    if (!list.isArray())
        return contacts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Value& item = list[i];
        // Entries that are not dictionaries are dropped, so the result can be shorter than the
        // list: three entries with a plain text among them give two contacts.
        if (!item.isDictionary())
            continue;
        auto contact = std::make_shared<KVTansferAccountDTO>();
        const std::string name = support::replyText(item, "contactName");
        // Only the display name gets a placeholder; a missing user name or number is not marked
        // here.
        contact->contactName = support::isMissing(name) ? std::string("--") : name;
        contact->contactUserName = support::replyText(item, "contactUserName");
        contact->contactUserNo = support::replyText(item, "contactUserNo");
        contacts.push_back(contact);
    }
    return contacts;
}

void KVTransferBalanceInfoService::transferBalanceInfoRequest()
{
    // The handlers capture this copy and not the service, so the service may be destroyed before
    // the reply arrives.
    std::weak_ptr<KVTransferBalanceInfoServiceDelegate> weak = delegate;
    // The payer is the session's own account, never a number from elsewhere; one that could add a pair
    // goes empty.
    const std::string account = support::payerAccountNo();
    const std::string text = "userNo=" + (support::isPairSafeCode(account) ? account : std::string());
    KVHttpClient::sendRequest(
        support::operationURL(kPath), "GET",
        Value::dictionary({ { "service", "contantQuery" }, { "data", support::sealed(text) } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (support::replyText(reply, "ResponseCode") != "0000") {
                const std::string message = support::replyText(reply, "ResponseMsg");
                target->transferBalanceInfoWithResult(false, std::nullopt,
                    support::isMissing(message) ? std::string(KVTransferCreateOrderService::kServerBusy)
                                                : message);
                return;
            }
            target->transferBalanceInfoWithResult(true, parse(reply), std::nullopt);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->transferBalanceInfoWithResult(false, std::nullopt, message);
        });
}

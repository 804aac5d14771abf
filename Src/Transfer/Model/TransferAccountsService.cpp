#include "Src/Transfer/Model/TransferAccountsService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Value.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

void sendDeletion(const char* path, const char* service, const Value& object,
    TransferAccountsService::Success success, TransferAccountsService::Failure failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(path), "GET",
        Value::dictionary(
            { { "service", service }, { "data", TransferAccountsService::sealedJSON(object) } }),
        [success, failure](const Value& reply) {
            if (support::replyText(reply, "responseCode") == "0000")
                success();
            else
                failure("", support::replyText(reply, "responseMsg"));
        },
        [failure](long, const std::string& message) { failure("", message); });
}

std::string taPresent(const std::string& text)
{
    return support::isMissing(text) ? std::string() : text;
}

} // namespace

std::string TransferAccountsService::sealedJSON(const Value& object)
{
    // A writer makes the JSON, so no number or name can break out of its string.
    return URLEncoding(support::sealed(object.toJSON()));
}

void TransferAccountsService::requestTransferAccountsDeletePayerMemberID(
    const std::string& payerMemberID, const std::string& payeeMemberID, Success success, Failure failure)
{
    sendDeletion(kDeleteContactPath, "deleteMemtransContact",
        Value::dictionary(
            { { "payerMemberId", taPresent(payerMemberID) }, { "payeeMemberId", taPresent(payeeMemberID) } }),
        std::move(success), std::move(failure));
}

void TransferAccountsService::requestTransferBankCardDeleteCardNo(
    const std::string& cardNo, Success success, Failure failure)
{
    sendDeletion(kDeleteCardPath, "deleteUserTransferCard",
        Value::dictionary({ { "cardNo", taPresent(cardNo) } }), std::move(success), std::move(failure));
}

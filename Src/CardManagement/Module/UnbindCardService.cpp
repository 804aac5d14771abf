/*
 * Sends the two requests of card removal and turns each answer into a result and a message for the
 * delegate. A begin method builds its text, seals it through PayPasswordRequest and gives
 * KVHttpClient two callbacks: a reply goes through a parse method, a failure goes straight to a
 * back-result method with its own message. Both paths end at the weak delegate, if it still lives.
 * Nothing is shared between the two requests, so running the unbind after a passed password check
 * is up to the caller.
 */
#include "Src/CardManagement/Module/UnbindCardService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Value.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <algorithm>

using platform::Value;

namespace {

// Overwrites a secret before its memory is given back.
void unbindWipe(std::string& secret)
{
    // Writing through a volatile pointer keeps the compiler from dropping these stores as dead.
    // The clear has to come last, since it sets the size that bounds the loop to 0.
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

std::string unbindOrEmpty(const std::string& text)
{
    return CardManagementText::isNullLike(text) ? std::string() : text;
}

} // namespace

// A null-like value becomes empty text: account "12" with no password gives
// "accountNo=12&password=&flag=bzo". The returned text still holds the encoded password, so the
// caller has to wipe it.
std::string UnbindCardService::passwordText(const std::string& accountNo, const std::string& password)
{
    std::string encoded = URLEncoding(unbindOrEmpty(password));
    std::string text = "accountNo=" + unbindOrEmpty(accountNo) + "&password=" + encoded + "&flag=bzo";
    unbindWipe(encoded);
    return text;
}

std::string UnbindCardService::unbindText(const std::string& cardId, const std::string& quickAuthId)
{
    return Value::dictionary({ { "cardId", cardId }, { "quickAuthId", quickAuthId } }).toJSON();
}

void UnbindCardService::beginCheckUserPaymentPasswordWithAccountNO(
    const std::string& accountNo, std::string password)
{
    std::string plain = passwordText(accountNo, password);
    unbindWipe(password);
    const std::string data = PayPasswordRequest::rsaData(plain);
    unbindWipe(plain);
    PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "pay password check sent");
    // The callbacks own this copy, so the caller may release its service while the request runs.
    // The copy keeps the delegate set at this moment; a later change on the original doesn't reach
    // it.
    auto service = std::make_shared<UnbindCardService>(*this);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kPasswordPath), "GET",
        Value::dictionary({ { "service", "pay_password_validate" }, { "data", data } }),
        [service](const Value& reply) { service->parsePasswordReply(reply); },
        [service](
            long, const std::string& message) { service->verifyPasswordServiceBackResult(false, message); });
}

void UnbindCardService::beginUnbindCardWithCardID(const std::string& cardId, const std::string& quickAuthId)
{
    auto service = std::make_shared<UnbindCardService>(*this);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kUnbindPath), "GET",
        Value::dictionary({ { "service", "bankCardCancelBind" },
            { "data", PayPasswordRequest::pbeData(unbindText(cardId, quickAuthId)) } }),
        [service](const Value& reply) { service->parseUnbindReply(reply); },
        [service](long, const std::string& message) { service->unbindServiceBackResult(false, message); });
}

void UnbindCardService::parsePasswordReply(const Value& reply)
{
    // Only the string "true" passes; a JSON boolean true counts as a refusal.
    if (reply.isDictionary() && reply["success"].isString() && reply["success"].string() == "true") {
        verifyPasswordServiceBackResult(true, std::nullopt);
        return;
    }
    std::string message = CardManagementText::replyText(reply, "message");
    if (message.empty())
        message = CardManagementText::kServerBusy;
    // Checked last so that the locked text replaces both the server's own message and the busy
    // text.
    if (CardManagementText::replyText(reply, "errorCode") == kLockedCode)
        message = kLockedMessage;
    verifyPasswordServiceBackResult(false, message);
}

void UnbindCardService::parseUnbindReply(const Value& reply)
{
    // Success is the code "0000" alone; a reply without it is a failure.
    if (CardManagementText::replyText(reply, "responseCode") == "0000") {
        unbindServiceBackResult(true, std::nullopt);
        return;
    }
    const std::string message = CardManagementText::replyText(reply, "responseMsg");
    unbindServiceBackResult(false, message.empty() ? CardManagementText::kServerBusy : message);
}

void UnbindCardService::verifyPasswordServiceBackResult(
    bool result, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->verifyPasswordServiceCompleteResult(result, errorCode);
}

void UnbindCardService::unbindServiceBackResult(bool result, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->unbindServiceCompleteResult(result, errorCode);
}

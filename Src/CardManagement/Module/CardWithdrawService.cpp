/*
 * Runs the two requests of a withdrawal card, the card check and the binding, and reports each
 * result to a weakly held delegate. A begin method builds its "k=v" text, sends it through
 * KVHttpClient and leaves the reply to a parse method, which calls the matching result method.
 * Text that can't be built is reported as a failure with the busy message, and no request is sent.
 * Each request works on its own copy of the service, taken when it begins.
 */
#include "Src/CardManagement/Module/CardWithdrawService.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Value.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

namespace {

// The code goes into the bind text unchanged, so a wrong character refuses the whole text instead
// of being dropped; a shortened code could name another bank. An empty code is refused too.
bool withdrawCodeIsSafe(const std::string& code)
{
    if (code.empty())
        return false;
    for (char c : code)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'
                || c == '-'))
            return false;
    return true;
}

std::string withdrawHolderName()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const std::string name = user ? user->userName() : std::string();
    // A missing user and a null-like name both end as the empty text, so the word "null" is not
    // sent as a holder's name.
    return CardManagementText::isNullLike(name) ? std::string() : name;
}

std::string withdrawMessage(const Value& reply, const char* key)
{
    const std::string message = CardManagementText::replyText(reply, key);
    // A refusal without a usable text still gives the page something to show.
    return message.empty() ? std::string(CardManagementText::kServerBusy) : message;
}

} // namespace

std::optional<std::string> CardWithdrawService::binText(
    const std::string& accountNo, const std::string& cardNo)
{
    // Grouping is dropped before the test: "1234 5678" becomes "12345678", and input without a
    // digit gives no text at all.
    const std::string digits = CardManagementText::digitsOnly(cardNo);
    // A "&" or "=" inside the account number would change the pairs. It is refused rather than
    // stripped, since the stripped text would be a different account number.
    if (digits.empty() || CardManagementText::containsPairSeparator(accountNo))
        return std::nullopt;
    return "accountNo=" + accountNo + "&cardNo=" + digits;
}

std::optional<std::string> CardWithdrawService::bindText(const std::string& cardNo,
    const std::string& bankCode, const std::string& userName, const std::string& accountNo)
{
    const std::string digits = CardManagementText::digitsOnly(cardNo);
    // The name and account number follow the same rule as in binText(): a name such as "A&B"
    // yields nullopt, not "AB".
    if (digits.empty() || !withdrawCodeIsSafe(bankCode) || CardManagementText::containsPairSeparator(userName)
        || CardManagementText::containsPairSeparator(accountNo))
        return std::nullopt;
    return "cardNo=" + digits + "&bankCode=" + bankCode + "&userName=" + userName + "&accountNo=" + accountNo;
}

void CardWithdrawService::beginCheckCardBin(const std::string& cardNo)
{
    // The callbacks hold this copy, so the request can finish after the original service is gone.
    // A delegate set on the original later does not reach a request already begun.
    auto service = std::make_shared<CardWithdrawService>(*this);
    const auto text = binText(PayPasswordRequest::accountNo(), cardNo);
    if (!text) {
        // Posted to the main run loop instead of called in place, so the delegate isn't entered
        // from inside its own call to this method.
        platform::RunLoop::main().post([service] {
            service->checkCardBinServiceBackResult(false, nullptr, CardManagementText::kServerBusy);
        });
        return;
    }
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kBinPath), "GET",
        Value::dictionary(
            { { "service", "withdraw_cardBin_query" }, { "data", PayPasswordRequest::pbeData(*text) } }),
        [service](const Value& reply) { service->parseBinReply(reply); },
        [service](long, const std::string& message) {
            // The client's message is passed on as it came, without the busy text as a fallback.
            service->checkCardBinServiceBackResult(false, nullptr, message);
        });
}

void CardWithdrawService::beginCommitWithdrawBindCardNO(
    const std::string& cardNo, const std::string& bankCode)
{
    auto service = std::make_shared<CardWithdrawService>(*this);
    // The name and account number are read when the binding begins, not when the card was checked.
    const auto text = bindText(cardNo, bankCode, withdrawHolderName(), PayPasswordRequest::accountNo());
    if (!text) {
        platform::RunLoop::main().post(
            [service] { service->withdrawBindServiceBackResult(false, CardManagementText::kServerBusy); });
        return;
    }
    // The log line is fixed text because the text to be sent holds the card number and the
    // holder's name.
    PLATFORM_LOG_TEXT(
        platform::LogFlag::Debug, "sendString:withdraw card bind (card number and name withheld)");
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kBindPath), "GET",
        Value::dictionary(
            { { "service", "withdraw_bankCard_bind" }, { "data", PayPasswordRequest::pbeData(*text) } }),
        [service](const Value& reply) { service->parseBindReply(reply); },
        [service](
            long, const std::string& message) { service->withdrawBindServiceBackResult(false, message); });
}

void CardWithdrawService::parseBinReply(const Value& reply)
{
    // replyText() gives "1" for the number 1, for true and for the string "1", so all three count
    // as success.
    if (CardManagementText::replyText(reply, "success") != "1") {
        checkCardBinServiceBackResult(false, nullptr, withdrawMessage(reply, "message"));
        return;
    }
    // A reply can report success and still carry no card; its reason is then read from
    // "failureReason" instead of "message".
    if (!reply["userBankCardDto"].isDictionary()) {
        checkCardBinServiceBackResult(false, nullptr, withdrawMessage(reply, "failureReason"));
        return;
    }
    auto record = std::make_shared<WithdrawDTO>();
    // The record is given the whole reply, not just its "userBankCardDto" part.
    record->encodeFromDictionary(reply);
    checkCardBinServiceBackResult(true, record, std::nullopt);
}

void CardWithdrawService::parseBindReply(const Value& reply)
{
    // Success rests on this flag alone; nothing else is read from the reply, and the error stays
    // unset.
    if (CardManagementText::replyText(reply, "success") == "1") {
        withdrawBindServiceBackResult(true, std::nullopt);
        return;
    }
    withdrawBindServiceBackResult(false, withdrawMessage(reply, "message"));
}

void CardWithdrawService::checkCardBinServiceBackResult(
    bool result, const std::shared_ptr<WithdrawDTO>& backDTO, const std::optional<std::string>& errorCode)
{
    // The lock keeps the delegate alive during the call. If it is already gone, the result is
    // dropped silently.
    if (auto target = delegate.lock())
        target->checkCardBinServiceCompleteResult(result, backDTO, errorCode);
}

void CardWithdrawService::withdrawBindServiceBackResult(
    bool result, const std::optional<std::string>& errorCode)
{
    // As with the card check, a delegate that has gone away gets no call, though the binding
    // itself may have succeeded.
    if (auto target = delegate.lock())
        target->withdrawBindServiceCompleteResult(result, errorCode);
}

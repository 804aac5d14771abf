#include "Src/QuickConfirm/BankInformation/Controller/QuickPaySigningServices.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationBackDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"

#include <functional>

using platform::Value;

namespace {

// Sends one operation; `done` gets the "0000" reply or the message of a refusal or a failure.
void quickPaySend(const std::string& service, const Value& body,
    std::function<void(bool ok, const Value& reply, const std::optional<std::string>& message)> done)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(QuickPayBankCard::kPath), "GET",
        Value::dictionary({ { "service", service }, { "data", PayPasswordRequest::pbeData(body.toJSON()) } }),
        [done](const Value& reply) {
            if (PayPasswordRequest::replyText(reply, "responseCode") == "0000") {
                done(true, reply, std::nullopt);
                return;
            }
            done(false, Value(),
                PayPasswordRequest::messageOr(PayPasswordRequest::replyOptionalText(reply, "responseMsg"),
                    QuickPayBankCard::kServerBusy));
        },
        [done](long, const std::string& message) { done(false, Value(), message); });
}

} // namespace

Value QuickPayBankCard::cardBinJSON(const std::string& cardNo)
{
    return Value::dictionary({ { "accountNo", PayPasswordRequest::accountNo() }, { "cardNo", cardNo } });
}

Value QuickPayBankCard::signSendJSON(const BankInformationDTO& card)
{
    return Value::dictionary({ { "cardNo", card.bankCardNo }, { "payChannelCode", card.payChannelCode },
        { "rcsCode", card.rcsCode }, { "payTypeCode", card.payTypeCode },
        { "providerCode", card.providerCode }, { "cardType", card.cardType },
        { "cardHolderName", card.userName }, { "certType", "01" }, { "certNo", card.idNo },
        { "cvv", card.cvv2 }, { "mobileNo", card.cellPhone }, { "expYear", card.expirationYear },
        { "expMonth", card.expirationMonth }, { "currency", "CNY" } });
}

Value QuickPayBankCard::signSubmitJSON(const BankInformationBackDTO& reply)
{
    std::string device = InsureValidate::keychainDevice();
    if (device == "null" || device == "(null)")
        device.clear();
    return Value::dictionary({ { "smsSessionId", reply.smsSessionId },
        { "phoneCode", reply.phoneValidateCode }, { "quickAuthId", reply.authPK }, { "isRealAuth", "False" },
        { "deviceId", device }, { "platFormCode", "00" }, { "terminal ", "12" } });
}

void CardBinService::beginSendBankCardBinRequestWithBankCardNum(const std::string& cardNo)
{
    std::weak_ptr<CardBinServiceDelegate> target = delegate;
    quickPaySend("quickpayCheckCardBin", QuickPayBankCard::cardBinJSON(cardNo),
        [target](bool ok, const Value& reply, const std::optional<std::string>& message) {
            auto page = target.lock();
            if (!page)
                return;
            page->CardBinQueryCompleteWithResult(
                ok, ok ? BankInformationDTO::dtoFromDic(reply) : nullptr, message);
        });
}

void BankInformationService::beginSendBankInformationDTORequestWithDto(const BankInformationDTO& card)
{
    std::weak_ptr<BankInformationServideDelegate> target = delegate;
    quickPaySend("quickpaySignSendMsg", QuickPayBankCard::signSendJSON(card),
        [target](bool ok, const Value& reply, const std::optional<std::string>& message) {
            auto page = target.lock();
            if (!page)
                return;
            page->BankInformationWithResult(
                ok, ok ? BankInformationBackDTO::dtoFromDic(reply) : nullptr, message);
        });
}

void PhoneConfirmServide::beginSendPhoneConfirmRequestWithDto(const BankInformationBackDTO& reply)
{
    std::weak_ptr<PhoneConfirmServideDelegate> target = delegate;
    quickPaySend("quickpaySignSubmit", QuickPayBankCard::signSubmitJSON(reply),
        [target](bool ok, const Value&, const std::optional<std::string>& message) {
            if (auto page = target.lock())
                page->PhoneConfirmWithResult(ok, message);
        });
}

#include "Src/CardManagement/Module/OpenFastSendMessageService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

void OpenFastSendMessageBackDTO::encodeFromDictionary(const Value& reply)
{
    using CardManagementText::replyText;
    authPK = replyText(reply, "quickAuthId");
    smsSessioinID = replyText(reply, "smsSessionId");
    bankAuthNO = replyText(reply, "bankAuthNo");
    bankCheckFlag = replyText(reply, "bankCheckFlag");
    phoneCodeCheckFlag = replyText(reply, "phoneCodeCheckFlag");
    bankNameAbbr = replyText(reply, "bankNameAbbr");
    hiddenPhone = replyText(reply, "hiddenPhone");
    cardNo = replyText(reply, "cardNo");
    warning = replyText(reply, "warning");
}

std::optional<std::string> OpenFastSendMessageService::relativeVerifyText(
    const std::string& accountNo, const std::string& name, const std::string& idNO)
{
    auto clean
        = [](const std::string& text) { return CardManagementText::isNullLike(text) ? std::string() : text; };
    if (CardManagementText::containsPairSeparator(accountNo)
        || CardManagementText::containsPairSeparator(idNO))
        return std::nullopt;
    return "accountNo=" + clean(accountNo) + "&name=" + CardManagementText::pairSafeText(clean(name))
        + "&idType=131000000010&idNo=" + clean(idNO);
}

Value OpenFastSendMessageService::sendMessageFields(const OpenFastSendMessageDTO& dto)
{
    return Value::dictionary({ { "cardNo", dto.cardNO }, { "payChannelCode", dto.payChannelCode },
        { "rcsCode", dto.rcsCode }, { "payTypeCode", dto.payTypeCode }, { "providerCode", dto.providerCode },
        { "cardType", dto.cardType }, { "cardHolderName", dto.cardName }, { "certType", "01" },
        { "certNo", dto.certNO }, { "cvv", dto.cvv2.value_or("") }, { "mobileNo", dto.mobileNO },
        { "expYear", dto.validYear }, { "expMonth", dto.validMonth }, { "currency", "CNY" } });
}

std::optional<std::string> OpenFastSendMessageService::relativeVerifyRefusal(const Value& reply)
{
    using CardManagementText::replyText;
    if (replyText(reply, "idNoAuthStatus") == "0")
        return std::nullopt;
    const auto& info = reply["errorInfo"];
    if (info.isString() && info.string() != "null" && info.string() != "(null)")
        return info.string();
    if (replyText(reply, "relatedRealAuthAble") == "0")
        return std::string(kThreeAccounts);
    std::string alias = replyText(reply, "mainAuthUserAlias");
    if (InsureValidate::isValidatePhoneNum(alias))
        alias = InsureValidate::phonenum(alias);
    else if (InsureValidate::isValidateEmail(alias))
        alias = InsureValidate::email(alias);
    if (alias.empty())
        return std::string(CardManagementText::kServerBusy);
    return "您的身份信息已被" + alias
        + "账户使用，暂时无法开通快捷支付卡并实名，您可进入账户的个人信息界面先进行实名认证，然后再开通快捷";
}

void OpenFastSendMessageService::beginRelativeVerifyWithName(const std::string& name, const std::string& idNO)
{
    auto service = std::make_shared<OpenFastSendMessageService>(*this);
    auto text = relativeVerifyText(PayPasswordRequest::accountNo(), name, idNO);
    if (!text) {
        // Answered on the main queue all the same, never inside the call; nothing goes out.
        platform::RunLoop::main().post(
            [service] { service->relativeAuthServiceBackResult(false, "身份证号只能是18位的数字或字母"); });
        return;
    }
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kRealAuthPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(*text) }, { "service", "realAuth" } }),
        [service](const Value& reply) {
            auto refusal = relativeVerifyRefusal(reply);
            service->relativeAuthServiceBackResult(!refusal, refusal);
        },
        [service](
            long, const std::string& message) { service->relativeAuthServiceBackResult(false, message); });
}

void OpenFastSendMessageService::beginSendMessageWithDTO(const OpenFastSendMessageDTO& dto)
{
    auto service = std::make_shared<OpenFastSendMessageService>(*this);
    const std::string bankCardName = dto.bankCardName;
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(kQuickPayPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(sendMessageFields(dto).toJSON()) },
            { "service", "quickpaySignSendMsg" } }),
        [service, bankCardName](const Value& reply) {
            using CardManagementText::replyText;
            if (replyText(reply, "responseCode") == "0000") {
                auto record = std::make_shared<OpenFastSendMessageBackDTO>();
                record->encodeFromDictionary(reply);
                record->bankNameAbbr = bankCardName;
                service->sendMessageServiceBackResult(true, record, std::nullopt);
                return;
            }
            std::string message = platform::stringOnly(reply, "message");
            if (message.empty())
                message = replyText(reply, "responseMsg");
            if (CardManagementText::isNullLike(message))
                message = CardManagementText::kServerBusy;
            service->sendMessageServiceBackResult(false, nullptr, message);
        },
        [service](long, const std::string& message) {
            service->sendMessageServiceBackResult(false, nullptr, message);
        });
}

void OpenFastSendMessageService::relativeAuthServiceBackResult(
    bool result, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->relativeAuthServiceCompleteResult(result, result ? std::nullopt : errorCode);
}

void OpenFastSendMessageService::sendMessageServiceBackResult(bool result,
    const std::shared_ptr<OpenFastSendMessageBackDTO>& backDTO, const std::optional<std::string>& errorCode)
{
    if (auto target = delegate.lock())
        target->sendMessageServiceCompleteResult(result, backDTO, result ? std::nullopt : errorCode);
}

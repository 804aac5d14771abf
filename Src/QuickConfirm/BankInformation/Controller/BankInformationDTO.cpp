#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"

#include "Src/PhonePassword/Model/PayPasswordRequest.h"

std::shared_ptr<BankInformationDTO> BankInformationDTO::dtoFromDic(const platform::Value& reply)
{
    auto record = std::make_shared<BankInformationDTO>();
    record->encodeFromDictionary(reply);
    return record;
}

void BankInformationDTO::encodeFromDictionary(const platform::Value& reply)
{
    auto text = [&reply](const char* key) { return PayPasswordRequest::replyText(reply, key); };
    userNo = text("userNo");
    userName = text("userName");
    idCardType = text("idCardType");
    idNo = text("idNo");
    cellPhone = text("cellPhone");
    phoneValidateCode = text("phoneValidateCode");
    bankTitle = text("bankNameAbbr");
    bankName = text("bankName");
    bankCardNo = text("bankCardNo");
    expirationYear = text("expirationYear");
    expirationMonth = text("expirationMonth");
    bankRescId = text("bankRescId");
    bankIconURL = text("bankIconPath");
    payChannelCode = text("payChannelCode");
    rcsCode = text("rcsCode");
    payTypeCode = text("payTypeCode");
    providerCode = text("providerCode");
    cardType = text("cardType");
    templateArray.clear();
    const auto& viewInfo = reply["viewInfo"];
    const bool hasInfo = viewInfo.isDictionary();
    if (hasInfo && viewInfo.contains("expirationYear"))
        templateArray.emplace_back(kExpiryRow);
    if (hasInfo && viewInfo.contains("CVV2"))
        templateArray.emplace_back(kCvv2Row);
    if (hasInfo && viewInfo.contains("cellPhone")) {
        isNOPhone = "1";
        templateArray.emplace_back(kPhoneRow);
    } else {
        isNOPhone = "0";
    }
    templateArray.emplace_back(kCodeRow);
}

void BankInformationDTO::clearSecrets()
{
    cvv2.clear();
    expirationMonth.clear();
    expirationYear.clear();
}

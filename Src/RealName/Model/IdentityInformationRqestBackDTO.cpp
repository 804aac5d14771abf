#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"

#include "Platform/Foundation/Regex.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

std::shared_ptr<IdentityInformationRqestBackDTO> IdentityInformationRqestBackDTO::dtoFromDic(
    const platform::Value& reply)
{
    auto record = std::make_shared<IdentityInformationRqestBackDTO>();
    record->encodeFromDictionary(reply);
    return record;
}

std::string IdentityInformationRqestBackDTO::bankIconName(const std::string& bankAbbr)
{
    const auto quick = bankAbbr.find("Quick");
    const std::string code = quick == std::string::npos ? bankAbbr : bankAbbr.substr(0, quick);
    // The code becomes part of an address: anything beyond a plain code gives the default icon.
    if (!platform::Regex::matches(code, "^[A-Za-z0-9_-]+$"))
        return {};
    return code;
}

void IdentityInformationRqestBackDTO::encodeFromDictionary(const platform::Value& reply)
{
    using PayPasswordRequest::replyText;
    bankIconURL = replyText(reply, "bankIcon");
    if (bankIconURL.empty())
        bankIconURL = "schoolPicture.png";
    idNoAuthStatus = replyText(reply, "idNoAuthStatus");
    isStockAuth = replyText(reply, "isStockAuth");
    if (idNoAuthStatus == "1") {
        nameisIdentical = replyText(reply, "nameIsIdentical");
        mainAuthAccountNo = replyText(reply, "mainAuthAccountNo");
        mainAuthUserAlias = replyText(reply, "mainAuthUserAlias");
        mainAuthName = replyText(reply, "mainAuthName");
        mainAuthIdType = replyText(reply, "mainAuthIdType");
        mainAuthIdNo = replyText(reply, "mainAuthIdNo");
        realAuthAble = replyText(reply, "relatedRealAuthAble");
        businessStatus = "1";
    } else if (isStockAuth == "1") {
        bankName = replyText(reply, "bankName");
        bankAbbr = replyText(reply, "bankAbbr");
        bankcardType = replyText(reply, "bankcardType");
        bankcardNo = replyText(reply, "bankcardNo");
        businessStatus = "2";
        const std::string icon = bankIconName(bankAbbr);
        if (icon.empty())
            bankIconURL = "schoolPicture.png";
        else
            bankIconURL = RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/80px/" + icon
                + ".png";
    } else {
        businessStatus = "3";
    }
}

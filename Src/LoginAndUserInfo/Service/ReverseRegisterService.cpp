#include "Src/LoginAndUserInfo/Service/ReverseRegisterService.h"

#include "Platform/Net/URL.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

std::string ReverseRegisterService::reverseRegisterURL()
{
    return KVLoginSettings::plainBackEndURL("register/reverseRegister.do");
}

void ReverseRegisterService::beginRequestReverseRegister(const std::string& alias, Result block)
{
    std::string accountNo;
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        accountNo = record->qavAccoutNO() == "null" ? std::string() : record->qavAccoutNO();
    using platform::net::URL;
    const std::string text = "userNo=" + URL::percentEncode(accountNo)
        + "&userAlias=" + URL::percentEncode(alias) + "&isValidate=ture";
    Value parameters = Value::dictionary(
        { { "service", "reverse_register" }, { "data", ResetPasswordService::encryptedData(text) } });
    KVHttpClient::sendRequest(
        reverseRegisterURL(), "GET", parameters,
        [block](const Value& reply) {
            if (!block)
                return;
            const Value& code = reply["errorCode"];
            if (code.isString() && code.string() == "0000") {
                block(true, {});
                return;
            }
            const Value& message = reply["errorMessage"];
            const bool has = message.isString() && !message.string().empty() && message.string() != "null";
            block(false, has ? message.string() : std::string(kBusy));
        },
        [block](long, const std::string& message) {
            if (block)
                block(false, message);
        });
}

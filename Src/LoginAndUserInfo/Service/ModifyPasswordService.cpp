#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

bool modifyNullLike(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)";
}

std::string modifyEmptySafe(const std::string& text)
{
    return modifyNullLike(text) ? std::string() : text;
}

} // namespace

std::string ModifyPasswordService::payPasswordChangeText(
    const std::string& oldPassword, const std::string& newPassword)
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    const auto& uuid = UserCenter::defaultCenter().uuid();
    const std::string key = uuid && !modifyNullLike(*uuid) ? *uuid : std::string("null");
    return queryStringNoEncodeFromDictionary(Value::dictionary({
        { "userAlias", user ? modifyEmptySafe(user->logonId()) : std::string() },
        { "typeCode", "" },
        { "uuid", key },
        { "idNo", user ? modifyEmptySafe(user->qavAccoutIdNo()) : std::string() },
        // Escaped first: the pairs are joined unescaped, and "&" or "=" must not split a field.
        { "paymentPwd", modifyEmptySafe(URLEncoding(newPassword)) },
        { "paymentPwdOld", modifyEmptySafe(URLEncoding(oldPassword)) },
        { "channelId", "03" },
        { "deviceCode", modifyEmptySafe(InsureValidate::keychainDevice()) },
    }));
}

void ModifyPasswordService::judgePayPasswordChange(
    const Value& reply, const PaySuccess& success, const Failure& failure)
{
    const std::string code = platform::stringOnly(reply, "responseCode");
    if (code == "0000") {
        // The SMS step's one-time key is spent.
        UserCenter::defaultCenter().setUuid(std::nullopt);
        if (success)
            success(true, std::nullopt);
        return;
    }
    if (!failure)
        return;
    failure(code,
        code == "3003" ? std::string(kSameAsLoginPasswordText) : platform::stringOnly(reply, "errorMessage"));
}

void ModifyPasswordService::beginModefyPayPasswordRequest(
    const std::string& oldPassword, const std::string& newPassword, PaySuccess success, Failure failure)
{
    auto sealed = KVPBEUtil::pbeEncodeString(payPasswordChangeText(oldPassword, newPassword));
    const std::string data = sealed && !modifyNullLike(*sealed) ? *sealed : std::string();
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL("paymentPwd/resetPaymentPwd.do"), "GET",
        Value::dictionary({ { "service", "reset_paymentpwd" }, { "data", data } }),
        [success, failure](const Value& reply) { judgePayPasswordChange(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

std::string ModifyPasswordService::modifyPasswordURL()
{
    return KVLoginSettings::backEndURL("userWithoutLogin/modifyLoginPassword.do");
}

void ModifyPasswordService::beginModifyPassword(
    const std::string& oldPassword, const std::string& newPassword, Success success, Failure failure)
{
    const std::string text = "oldPwd=" + URLEncoding(oldPassword) + "&newPwd=" + URLEncoding(newPassword);
    Value parameters = Value::dictionary(
        { { "service", "modify_login_password" }, { "data", ResetPasswordService::encryptedData(text) } });
    KVHttpClient::sendRequest(
        modifyPasswordURL(), "POST", parameters,
        [success, failure](const Value& reply) {
            if (platform::stringOnly(reply, "responseCode") == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (failure)
                failure(
                    platform::stringOnly(reply, "responseCode"), platform::stringOnly(reply, "responseMsg"));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

void ModifyPasswordService::beginLogoutOtherWithSuccess(Success success, Failure failure)
{
    KVPassportLoginService::beginLogoutOtherWithSuccess(
        std::move(success), [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

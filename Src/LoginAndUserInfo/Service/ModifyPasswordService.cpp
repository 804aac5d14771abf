#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"

using platform::Value;

namespace {

std::string modifyReplyText(const Value& reply, const char* key)
{
    const Value& value = reply[key];
    return value.isString() ? value.string() : std::string();
}

} // namespace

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
            if (modifyReplyText(reply, "responseCode") == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (failure)
                failure(modifyReplyText(reply, "responseCode"), modifyReplyText(reply, "responseMsg"));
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

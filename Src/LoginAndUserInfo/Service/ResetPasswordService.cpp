#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {

// Rule B of the reset fields: the null-like texts go as empty text.
std::string resetRuleB(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

bool resetTruth(const Value& value)
{
    if (value.isBool())
        return value.boolValue();
    if (value.isNumber())
        return value.integerValue() != 0;
    if (value.isString()) {
        const std::string& text = value.string();
        return text == "true" || text == "TRUE" || text == "YES" || text == "yes" || text == "Y"
            || text == "y" || (!text.empty() && text[0] >= '1' && text[0] <= '9');
    }
    return false;
}

void resetSend(const std::string& folder, const std::string& file, const std::string& service,
    const Value& fields, KVHttpClient::Success success, ResetPasswordService::Failure failure)
{
    Value parameters = Value::dictionary({ { "service", service },
        { "data", ResetPasswordService::encryptedData(queryStringNoEncodeFromDictionary(fields)) } });
    KVHttpClient::sendRequest(ResetPasswordService::addressOf(folder, file), "GET", parameters,
        std::move(success), [failure](long code, const std::string& message) {
            if (failure)
                failure(Value(std::to_string(code)), message);
        });
}

} // namespace

std::string ResetPasswordService::encryptedData(const std::string& plainText)
{
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData(plainText);
    return cipher ? URLEncoding(*cipher) : std::string();
}

std::string ResetPasswordService::addressOf(const std::string& folder, const std::string& file)
{
    return KVLoginSettings::backEndURL(folder + "/" + file);
}

void ResetPasswordService::beginCheckUsernameRequestWith(
    const std::string& name, FlagSuccess success, Failure failure)
{
    resetSend(
        "findLoginPasswordService", "checkUserAlias.do", "checkUserAlias",
        Value::dictionary({ { "partner", kPartner }, { "alias", name } }),
        [success, failure](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "success") == "true") {
                if (platform::textOrWholeNumber(reply, "isExist") == "1")
                    success(true, {});
                else
                    failure(Value(), kNoSuchUser);
                return;
            }
            failure(Value(), platform::textOrWholeNumber(reply, "errorCode"));
        },
        failure);
}

void ResetPasswordService::beginGetBindMobileRequestWith(
    const std::string& name, ReplySuccess success, Failure failure)
{
    resetSend(
        "findLoginPasswordService", "queryBindMobileByUserAlias.do", "queryBindMobileByUserAlias",
        Value::dictionary({ { "partner", kPartner }, { "userAlias", name } }),
        [success, failure](const Value& reply) {
            const std::string code = platform::textOrWholeNumber(reply, "responseCode");
            if (code == "0000") {
                success(reply);
                return;
            }
            failure(reply["responseCode"], code == "7401" ? kNoBoundMobile : kBusy);
        },
        failure);
}

void ResetPasswordService::beginGetIsActiveRequestWith(
    const std::string& name, ReplySuccess success, Failure failure)
{
    resetSend(
        "findLoginPasswordService", "isQavAccountActive.do", "isQavAccountActive",
        Value::dictionary({ { "partner", kPartner }, { "userAlias", name } }),
        [success, failure](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "responseCode") == "0000") {
                success(reply);
                return;
            }
            failure(reply["responseCode"], platform::textOrWholeNumber(reply, "responseMsg"));
        },
        failure);
}

void ResetPasswordService::beginSendValidateCodeRequestWith(
    const std::string& mobile, FlagSuccess success, Failure failure)
{
    resetSend(
        "smsCode", "sendSmsCode.do", "send_sms_code",
        Value::dictionary({ { "sceneid", kResetScene }, { "mobileNo", mobile } }),
        [success, failure](const Value& reply) {
            if (platform::textOrWholeNumber(reply, "is_success") == "T") {
                success(true, {});
                return;
            }
            const std::string code = platform::textOrWholeNumber(reply, "errorCode");
            failure(reply["errorCode"],
                code == "01001" ? std::string(kDailyLimit) : platform::textOrWholeNumber(reply, "errorMsg"));
        },
        failure);
}

void ResetPasswordService::beginCheckValidateCodeRequestWith(
    const std::string& code, const std::string& mobile, FlagSuccess success, Failure failure)
{
    resetSend(
        "smsCode", "validateSmsCode.do", "validate_sms_code",
        Value::dictionary({ { "sceneid", kResetScene }, { "smsCode", code }, { "mobileNo", mobile } }),
        [success, failure](const Value& reply) {
            const std::string flag = platform::textOrWholeNumber(reply, "is_success");
            if (flag == "T") {
                success(true, platform::textOrWholeNumber(reply, "randomKey"));
                return;
            }
            if (flag == "F") {
                failure(reply["errorCode"],
                    platform::textOrWholeNumber(reply, "errorCode") == "1103" ? kTooManyWrong : kWrongCode);
                return;
            }
            failure(reply["errorCode"], platform::textOrWholeNumber(reply, "errorMsg"));
        },
        failure);
}

void ResetPasswordService::beginCheckIDCardNumberWithUsername(
    const std::string& name, const std::string& idNo, FlagSuccess success, Failure failure)
{
    resetSend(
        "userWithoutLogin", "validateUserIndetity.do", "validate_user_identity",
        Value::dictionary({ { "userAlias", resetRuleB(name) }, { "idNo", resetRuleB(idNo) } }),
        [success, failure](const Value& reply) {
            if (resetTruth(reply["success"])) {
                success(true, {});
                return;
            }
            failure(reply["responseCode"], platform::textOrWholeNumber(reply, "errorMessage"));
        },
        failure);
}

void ResetPasswordService::beginResetLoginPasswordRequestWith(const std::string& name,
    const std::string& idNo, const std::string& newPassword, const std::string& randomKey,
    FlagSuccess success, Failure failure)
{
    // The code of the last refused password login, so the back end knows what led to the reset.
    const std::string loginErrorCode = resetRuleB(UserCenter::defaultCenter().loginErrorCode());
    resetSend(
        "userWithoutLogin", "resetUserPassword.do", "reset_user_password",
        Value::dictionary({ { "userAlias", resetRuleB(name) }, { "idNo", resetRuleB(idNo) },
            { "deviceCode", resetRuleB(InsureValidate::keychainDevice()) },
            { "password", URLEncoding(resetRuleB(newPassword)) }, { "randomKey", resetRuleB(randomKey) },
            { "loginErrorCode", loginErrorCode } }),
        [success](const Value& reply) {
            if (resetTruth(reply["success"]))
                success(true, {});
            else
                success(false, platform::textOrWholeNumber(reply, "errorMessage"));
        },
        failure);
}

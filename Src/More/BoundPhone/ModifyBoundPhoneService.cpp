#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cstdlib>

using platform::Value;

namespace {

std::string boundPhoneURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string boundPhoneSealed(const std::string& plain)
{
    auto sealed = PlumoraRSAWrapper::shareInstance().encryptForData(plain);
    return sealed ? URLEncoding(*sealed) : std::string();
}

std::string boundPhoneClean(const std::string& text)
{
    return text == "null" || text == "(null)" ? std::string() : text;
}

long boundPhoneCode(const std::string& text)
{
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

void ModifyBoundPhoneService::judgeLimit(const Value& reply, const Success& success, const Failure& failure)
{
    const std::string code
        = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseCode"));
    const bool exceeded = reply["isExceedLimit"].boolValue()
        || platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "isExceedLimit")) == "true";
    if (code == "0000" && !exceeded) {
        if (success)
            success(reply);
        return;
    }
    if (failure)
        failure(boundPhoneCode(code),
            platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseMsg")));
}

void ModifyBoundPhoneService::queryBoundPhoneNumber(
    const std::string& phone, Success success, Failure failure)
{
    auto sealed = KVPBEUtil::pbeEncodeString(Value::dictionary({ { "bindMobile", phone } }).toJSON());
    KVHttpClient::sendRequest(
        boundPhoneURL("queryUserInfo/isQavAccountExceedLimit.do"), "GET",
        Value::dictionary({ { "data", sealed.value_or("") }, { "service", "isQavAccountExceedLimit" } }),
        [success, failure](const Value& reply) { judgeLimit(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void ModifyBoundPhoneService::judgeAlias(const Value& reply, const Success& success, const Failure& failure)
{
    const bool ok = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "success")) == "true";
    const std::string exists = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "isExist"));
    if (ok && exists == "0") {
        if (success)
            success(reply);
        return;
    }
    if (failure)
        failure(0, ok && exists == "1" ? kPhoneTakenText : kServerErrorText);
}

void ModifyBoundPhoneService::beginModifyPhoneVerifyUserAlias(
    const std::string& phone, Success success, Failure failure)
{
    const std::string plain = queryStringNoEncodeFromDictionary(
        Value::dictionary({ { "partner", "KVMT" }, { "alias", boundPhoneClean(phone) } }));
    KVHttpClient::sendRequest(
        boundPhoneURL("findLoginPasswordService/checkUserAlias.do"), "GET",
        Value::dictionary({ { "data", boundPhoneSealed(plain) }, { "service", "checkUserAlias" } }),
        [success, failure](const Value& reply) { judgeAlias(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void ModifyBoundPhoneService::judgeUpdate(
    const Value& reply, const Success& success, const TextFailure& failure)
{
    const std::string code
        = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseCode"));
    if (code == "0000") {
        if (success)
            success(reply);
        return;
    }
    if (failure)
        failure(code, platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseMsg")));
}

void ModifyBoundPhoneService::beginModifyBoundPhone(const std::string& newMobile,
    const std::string& oldMobile, const std::string& randomKey, const std::string& smsCode, bool isPhone,
    Success success, TextFailure failure)
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    const std::string plain
        = queryStringNoEncodeFromDictionary(Value::dictionary({ { "oldMobile", oldMobile },
            { "newMobile", newMobile }, { "smsCode", smsCode }, { "randomKey", randomKey },
            { "userAlias", user ? boundPhoneClean(user->logonId()) : std::string() },
            { "deviceId", InsureValidate::keychainDevice() } }));
    KVHttpClient::sendRequest(
        boundPhoneURL(isPhone ? "userWithoutLogin/updateMobileOfQAVWithMobile.do"
                              : "userWithoutLogin/updatePhoneOfQAVWithEmail.do"),
        "POST",
        Value::dictionary({ { "data", boundPhoneSealed(plain) },
            { "service", isPhone ? "update_bindmobile_with_mobile" : "update_bindmobile_with_email" } }),
        [success, failure](const Value& reply) { judgeUpdate(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

void ModifyBoundPhoneService::judgeCardList(
    const Value& reply, const Success& success, const Failure& failure)
{
    const std::string code
        = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseCode"));
    if (code == "0000") {
        if (success)
            success(reply);
        return;
    }
    if (failure)
        failure(boundPhoneCode(code),
            platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "responseMsg")));
}

void ModifyBoundPhoneService::queryQuickVerifyBankCard(Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        boundPhoneURL("quickpayService/queryAuthInfoByUserNo.do"), "GET",
        Value::dictionary({ { "service", "queryAuthInfoByUserNo" } }),
        [success, failure](const Value& reply) { judgeCardList(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

std::string ModifyBoundPhoneService::validationText(
    const std::string& smsCode, const std::string& mobileNo, const std::string& actionType)
{
    return "mobileNo=" + mobileNo + "&smsCode=" + smsCode + "&sceneid=" + actionType
        + "&deviceId=" + boundPhoneClean(InsureValidate::keychainDevice())
        + "&cipher=" + Config::currentConfig().codeSignal();
}

void ModifyBoundPhoneService::judgeCode(
    const Value& reply, const Success& success, const TextFailure& failure)
{
    const std::string code = platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "errorCode"));
    if (code == "0000") {
        if (success)
            success(reply);
        return;
    }
    if (failure)
        failure(code,
            code == "1103" ? std::string(kTooManyWrongText)
                           : platform::withoutNullWord(platform::textOrNumberOrBoolWord(reply, "errorMsg")));
}

void ModifyBoundPhoneService::validateVerifyCode(const std::string& smsCode, const std::string& mobileNo,
    const std::string& actionType, Success success, TextFailure failure)
{
    Value parameters = Value::dictionary({ { "storeId", kStoreId } });
    parameters.set("data", boundPhoneSealed(validationText(smsCode, mobileNo, actionType)));
    parameters.set("service", "validate_sms_code");
    KVHttpClient::sendRequest(
        boundPhoneURL("smsCode/validateSmsCode.do"), "POST", parameters,
        [success, failure](const Value& reply) { judgeCode(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

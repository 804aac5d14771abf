#include "Src/PhonePassword/Model/ResetPayPasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <mutex>

using platform::Value;

void ResetPayPasswordService::watchLogout()
{
    static std::once_flag once;
    std::call_once(once, [] {
        platform::NotificationCenter::defaultCenter().addObserver("LOGOUT_OK", nullptr,
            [](const platform::Notification&) { UserCenter::defaultCenter().setUuid(std::nullopt); });
    });
}

bool ResetPayPasswordService::isCodeShaped(const std::string& code)
{
    return platform::Regex::matches(code, "^[A-Za-z0-9,]{4,10}$");
}

void ResetPayPasswordService::judgeSend(const Value& reply, const Success& success, const Failure& failure)
{
    if (PayPasswordRequest::replyText(reply, "is_success") == "T") {
        if (success)
            success(true, Value());
        return;
    }
    const std::string code = PayPasswordRequest::replyText(reply, "errorCode");
    const std::string message = code == "01001"
        ? std::string(kDailyLimitText)
        : PayPasswordRequest::messageOr(
            PayPasswordRequest::replyOptionalText(reply, "errorMsg"), PayPasswordRequest::kServerBusy);
    if (failure)
        failure(code, message);
}

void ResetPayPasswordService::judgeCheck(const Value& reply, const Success& success, const Failure& failure)
{
    const std::string flag = PayPasswordRequest::replyText(reply, "is_success");
    const std::string code = PayPasswordRequest::replyText(reply, "errorCode");
    if (flag == "T") {
        UserCenter::defaultCenter().setUuid(PayPasswordRequest::replyOptionalText(reply, "randomKey"));
        if (success)
            success(true, Value());
        return;
    }
    std::string message;
    if (flag == "F")
        message = code == "1103" ? kTooManyWrongText : kWrongCodeText;
    else
        message = PayPasswordRequest::messageOr(
            PayPasswordRequest::replyOptionalText(reply, "errorMsg"), PayPasswordRequest::kServerBusy);
    if (failure)
        failure(code, message);
}

void ResetPayPasswordService::beginSendValidateCodeRequest(Success success, Failure failure)
{
    watchLogout();
    const std::string plain = queryStringNoEncodeFromDictionary(
        Value::dictionary({ { "sceneid", kSceneId }, { "mobileNo", PayPasswordRequest::bindMobile() } }));
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("smsCode/sendSmsCode.do"), "GET",
        Value::dictionary({ { "service", "send_sms_code" }, { "data", PayPasswordRequest::rsaData(plain) } }),
        [success, failure](const Value& reply) { judgeSend(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

void ResetPayPasswordService::beginCheckValidateCodeRequestWith(
    const std::string& code, Success success, Failure failure)
{
    watchLogout();
    if (!isCodeShaped(code)) {
        // Nothing that cannot be a code leaves the device.
        platform::RunLoop::main().post([failure] {
            if (failure)
                failure("", kWrongCodeText);
        });
        return;
    }
    const std::string plain = queryStringNoEncodeFromDictionary(Value::dictionary(
        { { "sceneid", kSceneId }, { "smsCode", code }, { "mobileNo", PayPasswordRequest::bindMobile() } }));
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("smsCode/validateSmsCode.do"), "GET",
        Value::dictionary(
            { { "service", "validate_sms_code" }, { "data", PayPasswordRequest::rsaData(plain) } }),
        [success, failure](const Value& reply) { judgeCheck(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

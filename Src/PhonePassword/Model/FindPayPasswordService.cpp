#include "Src/PhonePassword/Model/FindPayPasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Controller/FindPayPasswordBySecurityController.h"
#include "Src/PhonePassword/Controller/FindPayPwdModeViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>

using platform::Value;

std::shared_ptr<FindPayPasswordService> FindPayPasswordService::create()
{
    return std::shared_ptr<FindPayPasswordService>(new FindPayPasswordService());
}

void FindPayPasswordService::judgeFindMode(long kind, const Value& reply, const ModeSuccess& success)
{
    if (!success)
        return;
    const auto message = PayPasswordRequest::replyOptionalText(reply, "errorMessage");
    if (PayPasswordRequest::replyText(reply, "success") != "true") {
        success(false, nullptr, std::nullopt, message);
        return;
    }
    const Value& details = reply["respMsg"];
    FindPayPasswordDTO record;
    const auto type = PayPasswordRequest::replyOptionalText(details, "securityType");
    record.securityType = type ? std::strtoll(type->c_str(), nullptr, 10) : -1;
    record.findPwdType = kind;
    record.errorMessage = message.value_or("");
    record.assetsStatus = details["assetsStatus"].isString() && details["assetsStatus"].string() == "true";
    auto takeQuestion = [&] {
        record.securityQuestionNo = PayPasswordRequest::replyText(details, "securityQuestionNo");
        record.securityQuestion = PayPasswordRequest::replyText(details, "securityQuestion");
    };
    std::shared_ptr<platform::ui::ViewController> page;
    switch (record.securityType) {
    case 0:
        if (record.assetsStatus) {
            record.findPwdMode = 0;
            page = ResetPayPasswordSendMessageViewController::create();
        }
        break;
    case 1:
        record.findPwdMode = 1;
        takeQuestion();
        page = FindPayPasswordBySecurityController::create();
        break;
    case 2:
        record.findPwdMode = 2;
        page = ResetPayPasswordSendMessageViewController::create();
        break;
    case 3:
        takeQuestion();
        page = FindPayPwdModeViewController::create();
        break;
    default:
        break;
    }
    if (!page) {
        success(false, nullptr, std::nullopt, message);
        return;
    }
    success(true, page, record, std::nullopt);
}

void FindPayPasswordService::beginGetFindMode(long kind, ModeSuccess success, Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentPwd/querySecurityType.do"), "GET",
        Value::dictionary({ { "service", "query_security_type" },
            { "data", PayPasswordRequest::pbeData("accountNo=" + PayPasswordRequest::accountNo()) } }),
        [kind, success](const Value& reply) { judgeFindMode(kind, reply, success); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

std::string FindPayPasswordService::resetFieldText(
    const std::string& password, const std::optional<FindPayPasswordDTO>& record)
{
    auto clean
        = [](const std::string& text) { return text == "null" || text == "(null)" ? std::string() : text; };
    const auto& uuid = UserCenter::defaultCenter().uuid();
    const bool noUuid = !uuid || uuid->empty() || *uuid == "null" || *uuid == "(null)";
    Value fields = Value::dictionary(
        { { "userAlias", PayPasswordRequest::logonId() }, { "uuid", noUuid ? std::string("null") : *uuid },
            { "idNo", PayPasswordRequest::idNo() }, { "paymentPwd", URLEncoding(clean(password)) },
            { "channelId", "03" }, { "deviceCode", clean(InsureValidate::keychainDevice()) } });
    if (record) {
        if (record->findPwdType == 1)
            fields.set("typeCode", "simplepwd");
        if (record->findPwdMode == 2)
            fields.set("bankCardNo", clean(record->quickCardNumber));
        if (record->findPwdMode == 1) {
            fields.set("securityQuestionNo", clean(record->securityQuestionNo));
            // Escaped like the password, so "&" or "=" in an answer cannot split the field text.
            fields.set("securityAnswer", URLEncoding(clean(record->securityAnswer)));
        }
    }
    return queryStringNoEncodeFromDictionary(fields);
}

void FindPayPasswordService::judgeReset(const Value& reply, const ResetSuccess& success)
{
    if (PayPasswordRequest::replyText(reply, "success") == "true") {
        // The one-time key is spent.
        UserCenter::defaultCenter().setUuid(std::nullopt);
        if (success)
            success(true, std::nullopt);
        return;
    }
    std::optional<std::string> message = PayPasswordRequest::replyOptionalText(reply, "errorMessage");
    if (PayPasswordRequest::replyText(reply, "errorCode") == "3003")
        message = kSamePasswordText;
    if (success)
        success(false, message);
}

void FindPayPasswordService::beginSetNewPayPasswordRequest(const std::string& password,
    const std::optional<FindPayPasswordDTO>& record, ResetSuccess success, Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentPwd/resetPaymentPwd.do"), "GET",
        Value::dictionary({ { "service", "reset_paymentpwd" },
            { "data", PayPasswordRequest::pbeData(resetFieldText(password, record)) } }),
        [success](const Value& reply) { judgeReset(reply, success); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

std::pair<bool, std::optional<std::string>> FindPayPasswordService::judgeQuestion(const Value& reply)
{
    if (PayPasswordRequest::replyText(reply, "success") == "true")
        return { true, std::nullopt };
    const std::string code = PayPasswordRequest::replyText(reply, "errorCode");
    const auto message = PayPasswordRequest::replyOptionalText(reply, "errorMessage");
    if (code == "3103") {
        const auto remain = PayPasswordRequest::replyOptionalText(reply["respMsg"], "remainCount");
        if (!remain)
            return { false, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy) };
        return { false, "回答错误，还有" + *remain + "次机会" };
    }
    if (code == "3104")
        return { false, std::string(kFifthWrongAnswerText) };
    return { false, message };
}

void FindPayPasswordService::beginValidateSecurityQuestionRequest(
    const std::string& answer, const std::string& securityQuestionNo)
{
    const std::string questionNo
        = securityQuestionNo == "null" || securityQuestionNo == "(null)" ? std::string() : securityQuestionNo;
    const std::string plain = queryStringNoEncodeFromDictionary(
        Value::dictionary({ { "accountNo", PayPasswordRequest::accountNo() },
            { "securityQuestionNo", questionNo }, { "securityAnswer", URLEncoding(answer) } }));
    std::weak_ptr<FindPayPasswordService> weak = weak_from_this();
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentPwd/validateSecurityQuestion.do"), "GET",
        Value::dictionary(
            { { "service", "validate_security_question" }, { "data", PayPasswordRequest::pbeData(plain) } }),
        [weak](const Value& reply) {
            if (auto self = weak.lock()) {
                auto [ok, message] = judgeQuestion(reply);
                self->getValidateSecurityQuestionInfoOK(ok, message);
            }
        },
        [weak](long, const std::string& message) {
            if (auto self = weak.lock())
                self->getValidateSecurityQuestionInfoOK(false, message);
        });
}

void FindPayPasswordService::getValidateSecurityQuestionInfoOK(
    bool ok, const std::optional<std::string>& errorMsg)
{
    auto delegate = delegate_.lock();
    if (delegate && delegate->respondsToGetValidateSecurityQuestionInfoResult())
        delegate->getValidateSecurityQuestionInfoResult(ok, errorMsg);
}

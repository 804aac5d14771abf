#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

using platform::Value;

void SimplePasswordService::querySimplePasswordStatusSuccess(StatusSuccess success, Failure failure)
{
    const std::string data = PayPasswordRequest::pbeData("accountNo=" + PayPasswordRequest::accountNo());
    PlumoraNetworkClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentSimplepwd/querySimplepwdStatus.do"), "GET",
        Value::dictionary({ { "data", data }, { "service", "query_simplepwd_status" } }),
        [success](const Value& reply) {
            if (success)
                success(reply);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

bool SimplePasswordService::isUsableStatus(const Value& reply)
{
    return reply.isDictionary() && PayPasswordRequest::replyText(reply, "responseCode") == "0000"
        && PayPasswordRequest::replyText(reply["respMsg"], "status") == "1";
}

void SimplePasswordService::judgeRule(const Value& reply, const RuleSuccess& success)
{
    if (!success)
        return;
    if (!reply.isDictionary()) {
        success(false, std::nullopt, std::nullopt);
        return;
    }
    const auto rule = PayPasswordRequest::replyOptionalText(reply, "simplepwdReg");
    if (PayPasswordRequest::replyText(reply, "responseCode") == "0000" && rule && !rule->empty()) {
        success(true, std::nullopt, rule);
        return;
    }
    success(false, PayPasswordRequest::replyOptionalText(reply, "responseMsg"), std::nullopt);
}

void SimplePasswordService::querySimplePasswordRegularSuccess(RuleSuccess success, Failure failure)
{
    PlumoraNetworkClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentSimplepwd/getSimplepwdReg.do?service=getSimplepwdReg"), "GET",
        std::nullopt, [success](const Value& reply) { judgeRule(reply, success); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void SimplePasswordService::judgeCheck(const Value& reply, const CheckSuccess& success)
{
    if (!success)
        return;
    if (!reply.isDictionary()) {
        success(false, std::nullopt);
        return;
    }
    if (PayPasswordRequest::replyText(reply, "errorCode") == "0000") {
        success(true, std::nullopt);
        return;
    }
    success(false, PayPasswordRequest::replyOptionalText(reply, "errorMessage"));
}

void SimplePasswordService::validateSimplePassword(
    const std::string& digits, CheckSuccess success, Failure failure)
{
    const std::string plain = queryStringNoEncodeFromDictionary(Value::dictionary(
        { { "accountNo", PayPasswordRequest::accountNo() }, { "paymentSimplepwd", md5HexDigest(digits) } }));
    PlumoraNetworkClient::sendRequest(
        PayPasswordRequest::backEndURL("paymentSimplepwd/validateSimplepwd.do"), "GET",
        Value::dictionary(
            { { "service", "validate_simplepwd" }, { "data", PayPasswordRequest::pbeData(plain) } }),
        [success](const Value& reply) { judgeCheck(reply, success); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

#include "Src/RealName/Model/IdentityInformationService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Model/IdentityInformationDTO.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"

using platform::Value;

std::optional<std::string> IdentityInformationService::identityText(
    const std::string& accountNo, const std::string& idNo, const std::string& name)
{
    for (const auto* value : { &accountNo, &idNo, &name })
        if (value->find_first_of("&=") != std::string::npos)
            return std::nullopt;
    return "accountNo=" + accountNo + "&idNo=" + idNo + "&name=" + name + "&idType=" + kIdType;
}

void IdentityInformationService::QueryCompletionWithResult(bool result,
    const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
    const std::optional<std::string>& message)
{
    if (auto target = delegate.lock())
        target->IdentityInformationWithResult(result, backDto, message);
}

void IdentityInformationService::judgeIdentityReply(const Value& reply)
{
    using PayPasswordRequest::replyOptionalText;
    if (replyOptionalText(reply, "realStatus").value_or("") == "0") {
        QueryCompletionWithResult(
            false, nullptr, PayPasswordRequest::messageOr(replyOptionalText(reply, "desc"), kServerBusy));
        return;
    }
    if (PayPasswordRequest::replyText(reply, "errorCode").empty()) {
        QueryCompletionWithResult(true, IdentityInformationRqestBackDTO::dtoFromDic(reply), std::nullopt);
        return;
    }
    QueryCompletionWithResult(
        false, nullptr, PayPasswordRequest::messageOr(replyOptionalText(reply, "errorInfo"), kServerBusy));
}

void IdentityInformationService::beginSendIdentityInformationRequestWithDto(const IdentityInformationDTO& dto)
{
    // Held weakly: a late answer after the page left is dropped.
    std::weak_ptr<IdentityInformationServideDelegate> target = delegate;
    auto self = std::make_shared<IdentityInformationService>();
    self->delegate = target;
    auto text = identityText(PayPasswordRequest::accountNo(), dto.idNo, dto.name);
    if (!text) {
        platform::RunLoop::main().post(
            [self] { self->QueryCompletionWithResult(false, nullptr, "请输入正确的姓名！"); });
        return;
    }
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("realAuthService/realAuth.do"), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(*text) }, { "service", "realAuth" } }),
        [self](const Value& reply) { self->judgeIdentityReply(reply); },
        [self](
            long, const std::string& message) { self->QueryCompletionWithResult(false, nullptr, message); });
}

Value IdentityInformationService::completeUserInfoJSON(const Value& info)
{
    auto field = [&info](const char* key) { return PayPasswordRequest::replyText(info, key); };
    std::string logonId = PayPasswordRequest::logonId();
    return Value::dictionary({ { "paymentPassword", field("payPassword") },
        { "bindMobile", field("bindMobile") }, { "userName", field("userName") },
        { "idType", field("idType") }, { "idNo", field("idNo") }, { "province", field("province") },
        { "city", field("city") }, { "district", field("district") }, { "address", field("address") },
        { "occupation", field("occupation") }, { "terminalType", field("terminalType") },
        { "userAlias", logonId }, { "deviceId", InsureValidate::keychainDevice() } });
}

void IdentityInformationService::begincompleteUserInfo(
    const Value& info, CompleteSuccess success, CompleteFailure failure)
{
    const std::string json = completeUserInfoJSON(info).toJSON();
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("user/completeUserInfoByFull.do"), "GET",
        Value::dictionary({ { "service", "completeUserInfoByFull" },
            { "data", PayPasswordRequest::pbeData(json) }, { "storeId", "10052" } }),
        [success, failure](const Value& reply) {
            const auto code = PayPasswordRequest::replyOptionalText(reply, "responseCode");
            if (code == "0000" || code == "7521") {
                if (success)
                    success(reply);
                return;
            }
            if (code == "7603") {
                if (auto user = UserCenter::defaultCenter().userInfoDTO()) {
                    user->setIsCompleteInfo(true);
                    user->setIsActive(false);
                    user->setIsExsitRemainPIC(false);
                }
            }
            if (failure)
                failure(code, PayPasswordRequest::replyOptionalText(reply, "responseMsg"));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(std::to_string(code), message);
        });
}

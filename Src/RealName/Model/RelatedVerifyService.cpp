#include "Src/RealName/Model/RelatedVerifyService.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"

#include <cstdlib>

using platform::Value;

namespace {

void relatedSend(const std::string& service, const Value& body, RelatedVerifyService::Success success,
    RelatedVerifyService::Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(RelatedVerifyService::kPath), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(body.toJSON()) }, { "service", service } }),
        [success, failure](const Value& reply) {
            const std::string code = PayPasswordRequest::replyText(reply, "responseCode");
            if (code == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (failure)
                failure(std::strtol(code.c_str(), nullptr, 10),
                    PayPasswordRequest::replyText(reply, "responseMsg"));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

} // namespace

void RelatedVerifyService::beginGetMainAccountMessageRequestWith(
    const IdentityInformationRqestBackDTO&, Success success, Failure failure)
{
    relatedSend("realAuthFindMainAccount", Value::dictionary(), std::move(success),
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code,
                    PayPasswordRequest::messageOr(
                        message.empty() ? std::nullopt : std::optional<std::string>(message),
                        PayPasswordRequest::kServerBusy));
        });
}

void RelatedVerifyService::beginRelatedVerifyMessageCodeRequestWith(
    const std::string&, Success success, Failure failure)
{
    relatedSend("realAuthSendSmsMsg", Value::dictionary(), std::move(success), std::move(failure));
}

Value RelatedVerifyService::relateBody(const std::string& password, const std::string& validateId,
    const std::string& validateCode, const IdentityInformationRqestBackDTO& dto)
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    return Value::dictionary({ { "validateId", validateId }, { "validateCode", validateCode },
        { "password", password }, { "accountNo", user ? user->qavAccoutNO() : std::string() },
        { "flag", "bzo" }, { "idNo", dto.mainAuthIdNo }, { "name", dto.userName },
        { "idType", "131000000010" }, { "mainAuthUserAlias", dto.mainAuthUserAlias },
        { "deviceId", InsureValidate::keychainDevice() } });
}

void RelatedVerifyService::beginSendRelatedVerifyRequestWithPassWord(const std::string& password,
    const std::string& validateId, const std::string& validateCode,
    const IdentityInformationRqestBackDTO& dto, Success success, Failure failure)
{
    relatedSend("realAuthRelateRealAuth", relateBody(password, validateId, validateCode, dto),
        std::move(success), std::move(failure));
}

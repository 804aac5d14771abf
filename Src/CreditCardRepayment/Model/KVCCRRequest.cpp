#include "Src/CreditCardRepayment/Model/KVCCRRequest.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

std::string KVCCRRequest::url(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

std::string KVCCRRequest::cipherOfFields(const platform::Value& fields)
{
    return KVPBEUtil::pbeEncodeString(queryStringNoEncodeFromDictionary(fields)).value_or("");
}

void KVCCRRequest::send(const std::string& path, const std::string& service, const std::string& data,
    Reply reply, Failure failure)
{
    KVHttpClient::sendRequest(
        url(path), "GET", platform::Value::dictionary({ { "service", service }, { "data", data } }),
        [reply](const platform::Value& answer) {
            if (reply)
                reply(answer);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

bool KVCCRRequest::accepted(const platform::Value& reply)
{
    const auto& flag = reply["is_success"];
    return flag.isString() && flag.string() == "T";
}

std::string KVCCRRequest::refusalMessage(const platform::Value& reply)
{
    const auto& desc = reply["desc"];
    if (desc.isString() && !desc.string().empty())
        return desc.string();
    return kFallbackMessage;
}

std::string KVCCRRequest::accountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->qavAccoutNO() : std::string();
}

std::string KVCCRRequest::userName()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->userName() : std::string();
}

#include "Src/RealName/Model/RealNameHomePageService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>

using platform::Value;

void RealNameHomePageService::beginRealNameMessageGetRequestWith(Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("realAuthService/findAccountAuthInfo.do"), "GET",
        Value::dictionary({ { "service", "findAccountAuthInfo" } }),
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

std::optional<int> RealNameHomePageService::mapState(const Value& reply)
{
    auto text = [&reply](const char* key) { return PayPasswordRequest::replyText(reply, key); };
    auto user = UserCenter::defaultCenter().userInfoDTO();
    auto setFlag = [&user](int flag) {
        if (user)
            user->setExport_User_IdentifyFlag(flag);
    };
    const std::string level = text("authLevel");
    if (level == "00") {
        setFlag(1);
        return 0;
    }
    if (level == "01") {
        setFlag(2);
        if (text("isCertValidityEnd") == "-1")
            return text("isExistsUncheckRemainApply") == "1" ? 3 : 5;
        return text("isExistsAdvanced") == "1" ? 3 : 1;
    }
    if (level == "02") {
        setFlag(3);
        if (text("isExistsAdvanced") == "1")
            return 3;
        return text("isCertValidityEnd") == "0" ? 6 : 2;
    }
    return std::nullopt;
}

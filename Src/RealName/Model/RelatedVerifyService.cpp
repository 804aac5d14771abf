#include "Src/RealName/Model/RelatedVerifyService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"

#include <cstdlib>

using platform::Value;

void RelatedVerifyService::beginGetMainAccountMessageRequestWith(
    const IdentityInformationRqestBackDTO&, Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("realAuthService/userRealAuth.do"), "GET",
        Value::dictionary(
            { { "data", PayPasswordRequest::pbeData("{}") }, { "service", "realAuthFindMainAccount" } }),
        [success, failure](const Value& reply) {
            const std::string code = PayPasswordRequest::replyText(reply, "responseCode");
            if (code == "0000") {
                if (success)
                    success(reply);
                return;
            }
            if (failure)
                failure(std::strtol(code.c_str(), nullptr, 10),
                    PayPasswordRequest::messageOr(PayPasswordRequest::replyOptionalText(reply, "responseMsg"),
                        PayPasswordRequest::kServerBusy));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

#include "Src/Neighbours/CodeSignalService.h"

#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"

#include <cstdlib>

using platform::Value;

namespace {

// Both operations answer "responseCode" "0000" for success, else the code and "responseMsg".
void answerCoded(
    const Value& reply, const CodeSignalService::Success& success, const CodeSignalService::Failure& failure)
{
    const Value& code = reply["responseCode"];
    if (code.isString() && code.string() == "0000") {
        if (success)
            success(reply);
        return;
    }
    const long number = code.isString() ? std::atol(code.string().c_str()) : 0;
    const Value& message = reply["responseMsg"];
    if (failure)
        failure(number, message.isString() ? message.string() : std::string());
}

} // namespace

void CodeSignalService::beginCodeSignalActiveRequestWith(Success success, Failure failure)
{
    KVHttpClient::sendRequest(
        KVLoginSettings::backEndURL(kPath), "POST", Value::dictionary({ { "service", kService } }),
        [success, failure](const Value& reply) { answerCoded(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void CodeSignalService::beginRequestIsMember(Success success, Failure failure)
{
    PlumoraNetworkClient::sendRequest(
        KVLoginSettings::backEndURL(kIsMemberPath), "GET", std::nullopt,
        [success, failure](const Value& reply) { answerCoded(reply, success, failure); },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

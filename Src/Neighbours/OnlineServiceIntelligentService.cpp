/*
 * Asks the chat server for its status through KVHttpClient and sorts the outcome into two optional
 * blocks: a non-empty dictionary goes to success, everything else to failure.
 */
#include "Src/Neighbours/OnlineServiceIntelligentService.h"

#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

void OnlineServiceIntelligentService::getB2CStatusWithSuccess(
    std::function<void(const platform::Value& reply)> success,
    std::function<void(long, const std::string&)> failure)
{
    std::string customer;
    auto& center = UserCenter::defaultCenter();
    // A user who is not signed in, or has no record or number, is sent as an empty custNo.
    if (center.isLogined() && center.userInfoDTO())
        customer = center.userInfoDTO()->custNum().value_or("");
    std::string base = KVHttpClientSettings::messageServerBaseURL();
    // kStatusPath begins with a slash, so trailing ones are cut to leave a single slash at the
    // join.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    KVHttpClient::sendRequest(
        base + kStatusPath, "POST",
        platform::Value::dictionary({ { "channelId", kChannelId }, { "custNo", customer } }),
        [success, failure](const platform::Value& reply) {
            // A request that succeeded with an empty or non-dictionary reply still ends in
            // failure, with kEmptyReplyCode.
            if (!reply.isDictionary() || reply.size() == 0) {
                if (failure)
                    failure(KVHttpClient::kEmptyReplyCode, "");
                return;
            }
            if (success)
                success(reply);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

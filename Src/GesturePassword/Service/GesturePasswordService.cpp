/*
 * Asks the back end whether a typed login password is right. The account number and password
 * become one query string, which is encrypted and sent as the `data` parameter of a GET. The reply
 * is judged by three status fields and leads to either the success or the failure callback; a
 * transport error goes straight to failure.
 */
#include "Src/GesturePassword/Service/GesturePasswordService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;

namespace {
bool gesturePresentText(const Value& value, const char* expected)
{
    // Text and numbers are both accepted, so a status may arrive in either form; other types fail.
    if (!value.isString() && !value.isNumber())
        return false;
    const std::string text = value.isString() ? value.string() : value.description();
    return text != "null" && text != "(null)" && text == expected;
}
} // namespace

std::shared_ptr<GesturePasswordService> GesturePasswordService::create()
{
    return std::shared_ptr<GesturePasswordService>(new GesturePasswordService());
}

std::string GesturePasswordService::validateURL()
{
    // The environment's back-end base (HTTPS), never a fixed host.
    return KVHttpClientSettings::backEndRootURL() + kPath;
}

void GesturePasswordService::beginSendGesturePasswordRequestWithPassword(
    const std::string& password, Success success, Failure failure)
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    // Without user info the account number is empty, and the request is still sent.
    const std::string userNo = record ? record->qavAccoutNO() : std::string();
    // Placeholder texts become empty, so the word "null" is not sent as an account number or
    // password.
    auto clean
        = [](const std::string& text) { return text == "null" || text == "(null)" ? std::string() : text; };
    const std::string business = queryStringFromDictionary(
        Value::dictionary({ { "userNo", clean(userNo) }, { "loginPwd", clean(password) } }));
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData(business);
    // Both callbacks capture this pointer, so the service lives as long as the client holds them.
    // shared_from_this() needs an owning shared_ptr, which create() provides.
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        validateURL(), "GET",
        Value::dictionary({ { "data", URLEncoding(cipher.value_or("")) }, { "service", kService } }),
        [self, success, failure](const Value& reply) {
            if (gesturePresentText(reply["success"], "true") && gesturePresentText(reply["loginStat"], "1")
                && gesturePresentText(reply["userStat"], "1")) {
                // Either callback may be empty, so each is tested before the call.
                if (success)
                    success();
                return;
            }
            const Value& message = reply["message"];
            std::string text = message.isString() ? message.string() : std::string();
            // A missing, empty or placeholder message is replaced, so the failure callback gets
            // readable text after a rejected reply.
            if (!message.isString() || text.empty() || text == "null" || text == "(null)")
                text = kBusyMessage;
            if (failure)
                failure(text);
        },
        [self, failure](long, const std::string& message) {
            if (failure)
                failure(message);
        });
}

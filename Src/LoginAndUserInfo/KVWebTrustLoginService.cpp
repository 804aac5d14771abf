#include "Src/LoginAndUserInfo/KVWebTrustLoginService.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/URL.h"
#include "Src/KVHttpClient/KVHttpClient.h"

#include <mutex>

namespace {

std::string kvTrustLoginDecode(const std::string& text)
{
    return platform::net::URL::percentDecode(text, true);
}

struct KVTrustLoginSettingValues {
    std::string memberPassportBase = "https://member.tessaro.com/ids";
    std::string hotLine = "400-800-0000";
};

std::mutex& kvTrustLoginSettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

KVTrustLoginSettingValues& kvTrustLoginSettings()
{
    static KVTrustLoginSettingValues values;
    return values;
}

} // namespace

std::string KVWebTrustLoginService::memberPassportBaseURL()
{
    std::lock_guard lock(kvTrustLoginSettingsMutex());
    return kvTrustLoginSettings().memberPassportBase;
}

void KVWebTrustLoginService::setMemberPassportBaseURL(std::string url)
{
    std::lock_guard lock(kvTrustLoginSettingsMutex());
    kvTrustLoginSettings().memberPassportBase = std::move(url);
}

std::string KVWebTrustLoginService::hotLineNumber()
{
    std::lock_guard lock(kvTrustLoginSettingsMutex());
    return kvTrustLoginSettings().hotLine;
}

void KVWebTrustLoginService::setHotLineNumber(std::string number)
{
    std::lock_guard lock(kvTrustLoginSettingsMutex());
    kvTrustLoginSettings().hotLine = std::move(number);
}

void KVWebTrustLoginService::resetSettings()
{
    std::lock_guard lock(kvTrustLoginSettingsMutex());
    kvTrustLoginSettings() = KVTrustLoginSettingValues();
}

std::optional<std::string> KVWebTrustLoginService::getQAVTCGCookieVaule()
{
    auto cookie = KVCookiesManager::cookieWithName(std::string(kTicketCookieName));
    if (!cookie || cookie->value().empty())
        return std::nullopt;
    return cookie->value();
}

std::string KVWebTrustLoginService::trustLoginAddress(const std::string& ticket, const std::string& targetUrl)
{
    using platform::net::URL;
    return KVWebTrustLoginService::memberPassportBaseURL()
        + "/login?sysCode=qav&kvuid=&ticket=" + URL::percentEncode(ticket, URL::kUnreserved)
        + "&istgc=true&viewType=json&targetUrl=" + URL::percentEncode(targetUrl, URL::kUnreserved);
}

std::string KVWebTrustLoginService::parseResponseMsg(const platform::Value& reply)
{
    std::string service = kvTrustLoginDecode(platform::textOrNumber(reply["service"]));
    PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "trust login service = " + service);
    return service + "&ticket=" + platform::textOrNumber(reply["st"]);
}

std::string KVWebTrustLoginService::messageForErrorCode(const std::string& code)
{
    if (code == "maliciousRegister" || code == "highRiskAccount" || code == "suspectedHighRiskAccount")
        return "您的普路摩账号对应的巴扎罗账号处于异常状态，请至电脑端登录特萨罗巴扎罗，验证邮箱，解除异常。";
    if (code == "lockedBySystem")
        return "您的普路摩账号对应的巴扎罗账号已被锁定，请至特萨罗巴扎罗官网通过找回登录密码进行解锁，或联系"
               "客服"
            + KVWebTrustLoginService::hotLineNumber() + "。";
    if (code == "lockedByManual")
        return "您的普路摩账号对应的巴扎罗账号已被锁定，请联系客服" + KVWebTrustLoginService::hotLineNumber()
            + "进行解锁。";
    if (code == "noAliasName")
        return "您的资料完善度较低，账户存在安全风险。请立即登录特萨罗巴扎罗PC端提交资料。";
    return kBusyMessage;
}

void KVWebTrustLoginService::beginKVWebTrustLogin(const std::string& targetUrl, CallBack callBack)
{
    // Without a ticket the empty text goes, never "(null)".
    std::string ticket = getQAVTCGCookieVaule().value_or("");
    std::string address = trustLoginAddress(ticket, targetUrl);
    PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "trust login url = " + trustLoginAddress("", targetUrl));
    KVHttpClient::sendRequest(
        address, "POST", std::nullopt,
        [callBack](const platform::Value& reply) {
            if (!callBack)
                return;
            std::string status = platform::textOrNumber(reply["res_code"]);
            std::string code = platform::textOrNumber(reply["errorCode"]);
            if (status == "0") {
                callBack(true, parseResponseMsg(reply), code, "");
            } else if (status == "1") {
                callBack(false, "", code, messageForErrorCode(code));
            } else {
                // Any other status ends the attempt with the busy message, so the caller's overlay goes.
                callBack(false, "", code, kBusyMessage);
            }
        },
        [callBack](long errorCode, const std::string& message) {
            if (callBack)
                callBack(false, "", std::to_string(errorCode), message);
        });
}

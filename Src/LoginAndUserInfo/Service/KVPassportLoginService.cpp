/*
 * Sends the passport requests and turns their replies into changes of the local session. A sign-in
 * puts its session key into UserCenter before the request leaves; a "0000" reply then updates
 * Config, raises a shared sign-in counter and installs the user record. Logout compares that
 * counter to learn whether a newer sign-in has taken over the session. Reports for monitoring are
 * queued separately, so they don't hold up the callbacks.
 */
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/RSA/RSAWrapper.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "PlumoraCommonLibs/RSA/PlumoraRSAWrapper.h"
#include "Src/DataCollection/DataCollectionManager.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cstdio>

using platform::Value;

namespace {

// Start, success and failure reports of one login kind carry the same module name: the first for
// the password login, the second for the remember-me login.
constexpr const char* kManualLoginModule = "手动登录";
constexpr const char* kAutoLoginModule = "自动登录";

// The monitoring reports of the login calls go to one serial queue of their own, in call order.
platform::DispatchQueue& passportMonitorQueue()
{
    // Created on the first call and kept for the life of the process. Being serial, it runs the
    // start report of a login before the report of its outcome.
    static std::shared_ptr<platform::DispatchQueue> queue
        = platform::DispatchQueue::createSerial("synQueueForVQX");
    return *queue;
}

// The clock counts seconds, so a start at 12.5 and an end at 12.75 differ by 250 here.
double passportNowMilliseconds()
{
    return platform::Clock::current().now() * 1000.0;
}

// The login addresses never wait for a silent sign-in of their own.
void registerLoginAddresses()
{
    // Works on a copy of the list and writes it back only if something was added, so repeated
    // logins neither grow the list nor set it again.
    auto addresses = KVNetworkSettings::loginAddresses();
    bool changed = false;
    for (const auto& url :
        { KVPassportLoginService::passwordLoginURL(), KVPassportLoginService::autoLoginURL() }) {
        if (std::find(addresses.begin(), addresses.end(), url) == addresses.end()) {
            addresses.push_back(url);
            changed = true;
        }
    }
    if (changed)
        KVNetworkSettings::setLoginAddresses(std::move(addresses));
}

// Counts sign-ins, so a logout answered after a newer sign-in leaves that session alone.
unsigned long& signInCounter()
{
    // Returned by reference, so callers can both read and raise it. It is a plain integer and
    // relies on the class being used on the main thread.
    static unsigned long count = 0;
    return count;
}

// Replaces the key held by UserCenter and returns the same text for the request, so both sides of
// the session work with one key. The key it replaces is gone even if the request later fails.
std::string newSessionKey()
{
    auto key = CryptoUtil::generateRandomKey();
    UserCenter::defaultCenter().setRandomString(key);
    return key;
}

// Takes the name from Config, not from the record, so a login that brings a new name must call
// setUsername first. An empty or null-like name sends no report; a missing customer number is
// reported as empty text.
void reportLoginName(const std::shared_ptr<UserInfoDTO>& record)
{
    const auto name = Config::currentConfig().username();
    if (name.empty() || name == "null" || name == "(null)")
        return;
    VQXIOSKVDataCollection::LoginNameCollection(name, record->custNum().value_or(""));
}

// The empty text for a type without a name is also what reportsAutoLogin tests. Keep-alive and
// on-demand logins are therefore not reported, and adding a name here switches on the reports of
// that type.
std::string autoLoginReasonName(long type)
{
    switch (type) {
    case KVPassportLoginService::kAutoLoginTypeLaunch:
        return "AutoLoginTypeLaunch";
    case KVPassportLoginService::kAutoLoginTypeSessionTimeout:
        return "AutoLoginTypeFTISTimeOut";
    case KVPassportLoginService::kAutoLoginTypeNetworkReachable:
        return "AutoLoginTypeNetworkReachable";
    default:
        return {};
    }
}

bool reportsAutoLogin(long type)
{
    return !autoLoginReasonName(type).empty();
}

// The code "17" gives the busy message followed by "(L17)"; an empty code gives "(L)".
std::string busyMessageWithCode(const std::string& code)
{
    return std::string(KVPassportLoginService::kBusyMessage) + "(L" + code + ")";
}

} // namespace

std::string KVPassportLoginService::passwordLoginURL()
{
    return KVLoginSettings::backEndURL("loginc/loginByUserAlias.do");
}

std::string KVPassportLoginService::autoLoginURL()
{
    return KVLoginSettings::backEndURL("loginc/loginByRememberMe.do");
}

std::string KVPassportLoginService::needVerifyCodeURL()
{
    return KVLoginSettings::plainBackEndURL("loginc/needVerifyCode.do");
}

std::string KVPassportLoginService::randomKeyURL()
{
    return KVLoginSettings::plainBackEndURL("password/getRandomPwd.do");
}

std::string KVPassportLoginService::logoutURL()
{
    return KVLoginSettings::passportURL("/logout");
}

Value KVPassportLoginService::freezeInfo(const Value& reply, const UserInfoDTO& record)
{
    // Compares the whole text, so a name that merely contains "null" is kept.
    auto clean
        = [](const std::string& text) { return text == "null" || text == "(null)" ? std::string() : text; };
    return Value::dictionary(
        { { "riskTypeJsonStr", platform::withoutNullWord(platform::textOrDescription(reply, "riskType")) },
            { "freezeInfoJsonStr",
                platform::withoutNullWord(platform::textOrDescription(reply, "unfressInfo")) },
            { "accountString", clean(record.logonId()) }, { "accountNo", clean(record.qavAccoutNO()) } });
}

// Only "B0004" looks into the reply; the other known codes have fixed messages, and an unknown
// code ends in the busy message with the code attached.
std::string KVPassportLoginService::passwordLoginMessage(const std::string& code, const Value& reply)
{
    if (code == "B0001")
        return "该账号不存在，请确保输入正确的账号或尝试使用原注册邮箱进行登录";
    if (code == "B0002")
        return "需要验证码但未提交验证码";
    if (code == "B0003")
        return "您输入的图形验证码错误，请重新输入";
    if (code == "B0004") {
        const auto& remain = reply["remainTimes"];
        // Zero stands for "count unknown" and leads to the message without a number.
        long times = 0;
        if (remain.isNumber())
            times = static_cast<long>(remain.integerValue());
        else if (remain.isString() && !remain.string().empty()
            && std::all_of(
                remain.string().begin(), remain.string().end(), [](char c) { return c >= '0' && c <= '9'; })
            && remain.string().size() < 6)
            times = std::stol(remain.string());
        // A count from 1 to 4 is shown to the user; 0, 5 or more fall through to the general
        // wrong-password message.
        if (times >= 1 && times <= 4) {
            char buffer[160];
            std::snprintf(buffer, sizeof buffer, "您输入的登录密码不正确，还有%ld次输入机会", times);
            return buffer;
        }
        return "您输入的登录密码不正确，请重新输入";
    }
    if (code == "B0005" || code == "B0007")
        return "为了您的账户安全，请定期更换登录密码";
    if (code == "B0006")
        return "您的账号处于异常状态，请至电脑端登录特萨罗巴扎罗，验证邮箱，解除异常后再登录";
    if (code == "B0008")
        return "登录系统繁忙，请稍后再试";
    if (code == "B0009")
        return "您已5次输错“登录密码”，账号已被锁定。如果急需解除锁定，请点击“立即找回”。";
    if (code == "B0010")
        return "登录失败，请稍后再试";
    return busyMessageWithCode(code);
}

// Only the password is encrypted on its own; the other fields travel beside it in the JSON text
// under "data". The outcome reaches the caller through one of the two blocks, and the session
// changes only on a "0000" reply, apart from the key set at the start.
void KVPassportLoginService::beginPassportLoginWithUsername(const std::string& username,
    const std::string& password, const std::optional<std::string>& verifyCode, const std::string& sillerToken,
    const std::string& verifyCodeUuid, Reply success, PasswordFailure failure)
{
    // The key is the session's before anything leaves, so a refused login keeps it too.
    const std::string key = newSessionKey();
    auto cipher = RSAWrapper::encryptForData(
        password, KVLoginSettings::loginPublicKey(), KVLoginSettings::kLoginKeyFileName);
    // The verifyCode key is sent even when the caller has no code; its value is then the empty
    // text.
    Value fields = Value::dictionary({ { "userName", username },
        { "password", cipher ? URLEncoding(*cipher) : std::string() }, { "verifyCodeUuid", verifyCodeUuid },
        { "verifyCode", verifyCode.value_or("") }, { "sillerToken", sillerToken }, { "clientMAC", "" },
        { "keyIndex", kKeyIndex }, { "deviceId", InsureValidate::keychainDevice() }, { "randomPwd", key } });

    // Taken before the request is sent, so the reported duration covers the whole round trip.
    const double start = passportNowMilliseconds();
    passportMonitorQueue().async(
        [] { DataCollectionManager::performanceStatisticsStartWithModule(kManualLoginModule); });
    // Has to come before sendRequest, or this very request could leave while its address is not
    // yet listed.
    registerLoginAddresses();
    const std::string url = passwordLoginURL();
    PlumoraNetworkClient::sendRequest(
        url, "POST", Value::dictionary({ { "service", "loginByUserAlias" }, { "data", fields.toJSON() } }),
        [username, start, url, success, failure](const Value& reply) {
            const std::string code
                = platform::withoutNullWord(platform::textOrDescription(reply, "responseCode"));
            // Anything other than exactly "0000" is a refusal, even though the transport
            // succeeded.
            if (code != "0000") {
                auto message = passwordLoginMessage(code, reply);
                // The values are captured by copy because the report runs later on another queue.
                passportMonitorQueue().async([url, code, message] {
                    DataCollectionManager::performanceStatisticsFailedWithModule(
                        kManualLoginModule, url, code, message);
                });
                // Stored before the failure block runs, so that block can already read the code
                // from UserCenter. A successful login clears it again.
                UserCenter::defaultCenter().setLoginErrorCode(code);
                if (failure)
                    failure(-1, message, reply);
                return;
            }
            UserCenter::defaultCenter().setLoginErrorCode({});
            // The bookkeeping runs here on the main queue, in this order, before the caller hears of
            // it: readers of the settings and the session never see half a sign-in.
            auto& config = Config::currentConfig();
            // Must precede reportLoginName below, which reads the name back from Config; otherwise
            // the previous user's name would be reported.
            config.setUsername(username);
            // The password isn't kept after a sign-in; later logins go by the remember-me flag set
            // next.
            config.setPassword(std::nullopt);
            config.setHasAutoLoginToken(true);
            KVLoginShell::current()->setLastLoginTime(platform::Clock::current().now());
            auto record = CommonDTO::dtoFromDic<UserInfoDTO>(reply);
            reportLoginName(record);
            // Raised with every installed record, so a logout still waiting for its answer sees
            // that the session has changed hands.
            signInCounter()++;
            UserCenter::defaultCenter().setUserInfoDTO(record);
            config.setAccountNo(record->qavAccoutNO());
            // Computed here and not inside the queued block, so time spent waiting in the
            // monitoring queue isn't counted.
            const double elapsed = passportNowMilliseconds() - start;
            passportMonitorQueue().async([elapsed] {
                DataCollectionManager::performanceStatisticsSuccessWithModule(kManualLoginModule, elapsed);
            });
            if (success)
                success(reply);
        },
        [url, failure](long code, const std::string& message) {
            // Client code 500 is reported as "NetworkError:500". The "UnknownError" text serves
            // the report alone; the caller gets the client's message unchanged, empty or not.
            const std::string errorCode = "NetworkError:" + std::to_string(code);
            const std::string description = message.empty() ? "UnknownError" : message;
            passportMonitorQueue().async([url, errorCode, description] {
                DataCollectionManager::performanceStatisticsFailedWithModule(
                    kManualLoginModule, url, errorCode, description);
            });
            if (failure)
                failure(code, message, std::nullopt);
        });
}

// Signs in with the remembered token, so no password is sent. It differs from the password login
// in that the type decides both the session key and whether monitoring hears of the call.
void KVPassportLoginService::beginAutoLoginWithUsername(
    const std::string& username, long loginType, Reply success, AutoLoginFailure failure)
{
    auto& center = UserCenter::defaultCenter();
    // A session time-out renews the session the server already knows the key of; every other reason
    // starts a new one.
    std::string key = loginType == kAutoLoginTypeSessionTimeout ? center.getRandomString() : newSessionKey();
    // From here on UserCenter and the request hold the same key, whichever branch chose it.
    center.setRandomString(key);
    Value fields = Value::dictionary(
        { { "clientMAC", "" }, { "deviceId", InsureValidate::keychainDevice() }, { "randomPwd", key } });

    const bool reports = reportsAutoLogin(loginType);
    const double start = passportNowMilliseconds();
    if (reports)
        passportMonitorQueue().async(
            [] { DataCollectionManager::performanceStatisticsStartWithModule(kAutoLoginModule); });
    const std::string url = autoLoginURL();
    // Shared by the refusal and the transport failure. It captures by value because it runs after
    // this method has returned, and it does nothing for types that aren't reported.
    auto reportFailure = [reports, url, loginType](const std::string& errorCode, const std::string& message) {
        if (!reports)
            return;
        auto description = queryStringNoEncodeFromDictionary(Value::dictionary(
            { { "AutoLoginType", autoLoginReasonName(loginType) }, { "errorMsg", message } }));
        passportMonitorQueue().async([url, errorCode, description] {
            DataCollectionManager::performanceStatisticsFailedWithModule(
                kAutoLoginModule, url, errorCode, description);
        });
    };
    registerLoginAddresses();
    PlumoraNetworkClient::sendRequest(
        url, "GET", Value::dictionary({ { "service", "loginByRememberMe" }, { "data", fields.toJSON() } }),
        [username, reports, start, success, failure, reportFailure](const Value& reply) {
            const std::string code
                = platform::withoutNullWord(platform::textOrDescription(reply, "responseCode"));
            if (code != "0000") {
                // Two codes play a part: responseCode decides about success, while errorCode is
                // what the message shows and the caller receives.
                const std::string errorCode
                    = platform::withoutNullWord(platform::textOrDescription(reply, "errorCode"));
                const std::string message = busyMessageWithCode(errorCode);
                if (code == "TOOKEN_UNUSABLE" || code == "5000") {
                    // The remembered token is dead: nothing may try it again.
                    KVCookiesManager::clearAppCookies();
                    Config::currentConfig().setHasAutoLoginToken(false);
                }
                // The "UnknownError" fallback goes to monitoring only; the caller still gets the
                // empty code and can tell that the reply named none.
                reportFailure(errorCode.empty() ? "UnknownError" : errorCode, message);
                if (failure)
                    failure(errorCode, message);
                return;
            }
            auto& config = Config::currentConfig();
            // Set before reportLoginName for the same reason as in the password login: the report
            // takes its name from Config.
            config.setUsername(username);
            config.setHasAutoLoginToken(true);
            auto record = CommonDTO::dtoFromDic<UserInfoDTO>(reply);
            reportLoginName(record);
            signInCounter()++;
            UserCenter::defaultCenter().setUserInfoDTO(record);
            config.setAccountNo(record->qavAccoutNO());
            if (reports) {
                const double elapsed = passportNowMilliseconds() - start;
                passportMonitorQueue().async([elapsed] {
                    DataCollectionManager::performanceStatisticsSuccessWithModule(kAutoLoginModule, elapsed);
                });
            }
            // Success is posted to the main run loop, so it runs after this handler has returned,
            // with the session already installed. The failure block is called directly.
            platform::RunLoop::main().post([success, reply] {
                if (success)
                    success(reply);
            });
        },
        [failure, reportFailure](long code, const std::string& message) {
            // This client code gets a report text of its own, apart from network errors. The
            // caller sees no such difference in form: it receives the number as text, for example
            // "500".
            if (code == PlumoraNetworkClient::kPassportLoginCode)
                reportFailure("passport.login.flag:true", message);
            else
                reportFailure("NetworkError:" + std::to_string(code), message);
            if (failure)
                failure(std::to_string(code), message);
        });
}

// Asks whether a login of this name needs a verification and leaves UserCenter and Config
// untouched. Here the whole JSON text is encrypted, not a single field as in the password login.
void KVPassportLoginService::beginGetIfNeedVerify(
    const std::string& username, VerifyReply success, Failure failure)
{
    Value fields = Value::dictionary(
        { { "userName", username }, { "clientMAC", "" }, { "deviceId", InsureValidate::keychainDevice() } });
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData(fields.toJSON());
    PlumoraNetworkClient::sendRequest(
        needVerifyCodeURL(), "POST",
        Value::dictionary({ { "service", "needVerifyCode" }, { "data", URLEncoding(cipher.value_or("")) } }),
        [success](const Value& reply) {
            // Every answered request ends in the success block, with true for "0000" and false for
            // any other code. The failure block hears only of errors from the client.
            if (success)
                success(
                    platform::withoutNullWord(platform::textOrDescription(reply, "responseCode")) == "0000",
                    reply);
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

// Signs in without a name or password from the caller: the new session key and the state text are
// joined into one query text and encrypted together. The reply then brings the user record.
void KVPassportLoginService::beginSendRandomstrWithState(
    const std::string& state, RandomKeySuccess success, Failure failure)
{
    const std::string key = newSessionKey();
    // A state of "null" or "(null)" is sent as empty text.
    auto clean
        = [](const std::string& text) { return text == "null" || text == "(null)" ? std::string() : text; };
    auto query = queryStringNoEncodeFromDictionary(
        Value::dictionary({ { "randomPwd", key }, { "state", clean(state) } }));
    auto cipher = PlumoraRSAWrapper::shareInstance().encryptForData(query);
    PlumoraNetworkClient::sendRequest(
        randomKeyURL(), "GET",
        Value::dictionary({ { "data", URLEncoding(cipher.value_or("")) }, { "service", "random_key" },
            { "storeId", kStoreId } }),
        [success, failure](const Value& reply) {
            if (platform::withoutNullWord(platform::textOrDescription(reply, "responseCode")) != "0000") {
                // A refusal and a transport failure both arrive with code 0, so the caller can
                // tell them apart by the message alone.
                if (failure)
                    failure(0, platform::withoutNullWord(platform::textOrDescription(reply, "errMsg")));
                return;
            }
            auto record = CommonDTO::dtoFromDic<UserInfoDTO>(reply);
            // This login sets no user name itself, so the report uses the one already in Config
            // and is skipped when that is empty.
            reportLoginName(record);
            signInCounter()++;
            UserCenter::defaultCenter().setUserInfoDTO(record);
            Config::currentConfig().setAccountNo(record->qavAccoutNO());
            // Stays absent unless accountFreezeStatus is "1". A frozen account is still signed in,
            // since the record is installed before this check; the caller learns of the freeze
            // from the block's argument.
            std::optional<Value> info;
            if (platform::withoutNullWord(platform::textOrDescription(reply, "accountFreezeStatus")) == "1")
                info = freezeInfo(reply, *record);
            if (success)
                success(info);
        },
        [failure](long code, const std::string& message) {
            (void)code;
            if (failure)
                failure(0, message);
        });
}

void KVPassportLoginService::beginLogoutWithSuccess(Reply success, Failure failure)
{
    // Remembers the count at sending time. If it is 3 now and a sign-in raises it to 4 before the
    // answer comes, the answer counts as superseded and the local session stays.
    const unsigned long signIns = signInCounter();
    // A sign-in that happened while the logout was on its way (the login page comes up before the
    // passport answers) owns the session now: its record, cookies and flag stay.
    auto superseded = [signIns] {
        if (signInCounter() == signIns)
            return false;
        PLATFORM_LOG_TEXT(
            platform::LogFlag::Info, "Logout answered after a newer sign-in; that session is kept.");
        return true;
    };
    PlumoraNetworkClient::sendRequest(
        logoutURL(), "POST", Value::dictionary({ { "jsonViewType", "true" } }),
        [success, superseded](const Value& reply) {
            // Asked once per answer, because a superseded answer also writes a log line.
            if (!superseded()) {
                VQXIOSKVDataCollection::LoginNameCollection("", "");
                Config::currentConfig().setPassword(std::nullopt);
                auto& center = UserCenter::defaultCenter();
                center.setUserInfoDTO(nullptr);
                PLATFORM_LOG_TEXT(platform::LogFlag::Info, "Logout Ok!");
                center.setUserDiscountInfoDTO(std::nullopt);
                KVCookiesManager::clearAppCookies();
                Config::currentConfig().setHasAutoLoginToken(false);
                // Posted after the record, cookies and flag are cleared, so observers that look at
                // the session find it ended. A superseded logout posts nothing.
                platform::NotificationCenter::defaultCenter().post(kLogoutOKNotification);
            }
            // The caller is told even if the logout was superseded; this block reports the
            // server's answer, not the state of the local session.
            if (success)
                success(reply);
        },
        [failure, superseded](long code, const std::string& message) {
            // The same test as for a reply: a transport failure ends the local session too, unless
            // a newer sign-in owns it.
            if (!superseded()) {
                // The local session ends whatever the server said; observers of LOGOUT_OK find it
                // gone, cookies and the remember-me flag included, and the monitoring no longer names
                // the user.
                VQXIOSKVDataCollection::LoginNameCollection("", "");
                Config::currentConfig().setPassword(std::nullopt);
                auto& center = UserCenter::defaultCenter();
                center.setUserInfoDTO(nullptr);
                center.setUserDiscountInfoDTO(std::nullopt);
                KVCookiesManager::clearAppCookies();
                Config::currentConfig().setHasAutoLoginToken(false);
                platform::NotificationCenter::defaultCenter().post(kLogoutOKNotification);
            }
            if (failure)
                failure(code, message);
        });
}

// Leaves the local session, the sign-in counter and the cookies alone, since it concerns the
// account's other sessions. Both blocks go to the client as they are, with no check of the
// response code in between.
void KVPassportLoginService::beginLogoutOtherWithSuccess(Reply success, Failure failure)
{
    // The address is the one of the normal logout; the "logout_type" field is what sets this
    // request apart.
    PlumoraNetworkClient::sendRequest(logoutURL(), "POST",
        Value::dictionary({ { "jsonViewType", "true" }, { "logout_type", "other" } }), std::move(success),
        std::move(failure));
}

#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class UserInfoDTO;

// Every network operation of the login life cycle, as class operations without state: the password
// login, the remember-me login, the verify-code check, the random-key login, the logout and the logout
// of the account's other sessions. Each sends through PlumoraNetworkClient and, on success, installs
// the signed-in user: the record and the random key in UserCenter, the remembered name and the
// remember-me flag in Config. All blocks run on the main queue and may be empty unless said otherwise.
// No log line holds the request data, the random key, the password, tickets or cookies. Main thread.
class KVPassportLoginService {
public:
    using Reply = std::function<void(const platform::Value& reply)>;
    // Code (-1 for a refusal, else the client's), message, the reply of a refusal.
    using PasswordFailure = std::function<void(
        long code, const std::string& message, const std::optional<platform::Value>& reply)>;
    // A refusal passes the reply's "errorCode" text, a transport failure the client's code as text.
    using AutoLoginFailure = std::function<void(const std::string& code, const std::string& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    using VerifyReply = std::function<void(bool needsNoCode, const platform::Value& reply)>;
    using RandomKeySuccess = std::function<void(const std::optional<platform::Value>& freezeInfo)>;

    // Reasons of a remember-me login.
    static constexpr long kAutoLoginTypeLaunch = 1;
    static constexpr long kAutoLoginTypeKeepAlive = 2;
    static constexpr long kAutoLoginTypeSessionTimeout = 3;
    static constexpr long kAutoLoginTypeNetworkReachable = 4;
    static constexpr long kAutoLoginTypeOnDemand = 5;

    static void beginPassportLoginWithUsername(const std::string& username, const std::string& password,
        const std::optional<std::string>& verifyCode, const std::string& sillerToken,
        const std::string& verifyCodeUuid, Reply success, PasswordFailure failure);
    static void beginAutoLoginWithUsername(
        const std::string& username, long loginType, Reply success, AutoLoginFailure failure);
    static void beginGetIfNeedVerify(const std::string& username, VerifyReply success, Failure failure);
    // Both blocks must be given.
    static void beginSendRandomstrWithState(
        const std::string& state, RandomKeySuccess success, Failure failure);
    static void beginLogoutWithSuccess(Reply success, Failure failure);
    static void beginLogoutOtherWithSuccess(Reply success, Failure failure);

    // {"riskTypeJsonStr", "freezeInfoJsonStr", "accountString", "accountNo"} from a reply and the new
    // record; each value the empty text when missing or null-like.
    static platform::Value freezeInfo(const platform::Value& reply, const UserInfoDTO& record);
    // The password-login refusal message of a reply code.
    static std::string passwordLoginMessage(const std::string& code, const platform::Value& reply);

    // The addresses, from KVLoginSettings.
    static std::string passwordLoginURL();
    static std::string autoLoginURL();
    static std::string needVerifyCodeURL();
    static std::string randomKeyURL();
    static std::string logoutURL();

    static constexpr const char* kLogoutOKNotification = "LOGOUT_OK";
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kStoreId = "10052";
    static constexpr const char* kKeyIndex = "0001";
};

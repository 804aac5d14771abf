#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The back end's procedure for a forgotten login password, one class operation per server step:
// the name check, the bound mobile, the activation query, the SMS code (send and check), the identity
// check and the reset. Every request carries its fields as an RSA cipher (the platform's public key)
// of a key=value text in `data`; the new password travels URL-encoded inside it. Blocks run on the
// main queue; network failures reach the failure block with the client's code and message. Nothing is
// kept between calls. Main thread.
class ResetPasswordService {
public:
    using Failure = std::function<void(const platform::Value& code, const std::string& message)>;
    using FlagSuccess = std::function<void(bool ok, const std::string& text)>;
    using ReplySuccess = std::function<void(const platform::Value& reply)>;

    static void beginCheckUsernameRequestWith(const std::string& name, FlagSuccess success, Failure failure);
    static void beginGetBindMobileRequestWith(const std::string& name, ReplySuccess success, Failure failure);
    static void beginGetIsActiveRequestWith(const std::string& name, ReplySuccess success, Failure failure);
    static void beginSendValidateCodeRequestWith(
        const std::string& mobile, FlagSuccess success, Failure failure);
    // Success passes the reply's one-time "randomKey".
    static void beginCheckValidateCodeRequestWith(
        const std::string& code, const std::string& mobile, FlagSuccess success, Failure failure);
    static void beginCheckIDCardNumberWithUsername(
        const std::string& name, const std::string& idNo, FlagSuccess success, Failure failure);
    // A refused reset reaches success with NO and the server's message; failure is network only.
    static void beginResetLoginPasswordRequestWith(const std::string& name, const std::string& idNo,
        const std::string& newPassword, const std::string& randomKey, FlagSuccess success, Failure failure);

    // The RSA `data` of a key=value text: Base64 cipher, URL-encoded; "" when encryption fails.
    static std::string encryptedData(const std::string& plainText);
    // The back end's address of a reset operation ("<base>/ridozaze/<folder>/<file>").
    static std::string addressOf(const std::string& folder, const std::string& file);

    static constexpr const char* kNoSuchUser = "用户名不存在";
    static constexpr const char* kNoBoundMobile = "该账户未绑定手机，请登录电脑找回密码。";
    static constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";
    static constexpr const char* kDailyLimit = "单日最多可获取验证码10次，请明日再试，或去PC端重置登录密码";
    static constexpr const char* kTooManyWrong = "验证码输入错误的次数超过3次，请重新获取";
    static constexpr const char* kWrongCode = "验证码错误或已失效";
    static constexpr const char* kResetScene = "FTIS-M-004";
    static constexpr const char* kPartner = "KVMT";
};

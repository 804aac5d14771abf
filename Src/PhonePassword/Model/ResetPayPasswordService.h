#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The SMS step of a pay-password change or reset: sends a code to the signed-in user's bound mobile
// (scene "FTIS-M-005") and validates the typed one, whose one-time key it keeps as UserCenter's
// `uuid` for the final request. Both send RSA-encrypted `data` (GET through KVHttpClient). A typed
// code that cannot be a code (not 4-10 letters, digits or commas) is refused before any request.
// The kept key goes at logout. Stateless otherwise; main thread.
class ResetPayPasswordService {
public:
    using Success = std::function<void(bool ok, const platform::Value& object)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    static constexpr const char* kSceneId = "FTIS-M-005";
    static constexpr const char* kDailyLimitText
        = "单日最多可获取验证码10次，请明日再试，或去PC端重置支付密码";
    static constexpr const char* kTooManyWrongText = "验证码输入错误的次数超过3次，请重新获取";
    static constexpr const char* kWrongCodeText = "验证码错误或已失效,请重新输入";

    static void beginSendValidateCodeRequest(Success success, Failure failure);
    static void beginCheckValidateCodeRequestWith(const std::string& code, Success success, Failure failure);

    // The replies judged as the operations do (the check also stores the key).
    static void judgeSend(const platform::Value& reply, const Success& success, const Failure& failure);
    static void judgeCheck(const platform::Value& reply, const Success& success, const Failure& failure);
    // Whether a typed text has the shape of an SMS code.
    static bool isCodeShaped(const std::string& code);
    // Clears the session's one-time key when the user signs out (idempotent).
    static void watchLogout();
};

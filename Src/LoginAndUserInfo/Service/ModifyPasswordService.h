#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The signed-in user's password operations: the change of the pay password knowing the old one (both
// URL-encoded inside the PBE `data`, with the one-time key of the SMS step), the change of the login
// password (old and new inside the RSA `data`, each URL-encoded) and the logout of the account's other
// sessions. Nothing here logs a password or the key. Blocks run on the main
// queue. Main thread.
class ModifyPasswordService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    using PaySuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    static constexpr const char* kSameAsLoginPasswordText = "支付密码不能与登录密码一致";

    // "responseCode" "0000" runs success(YES, nothing); "3003" failure with kSameAsLoginPasswordText; any
    // other reply failure("responseCode", "errorMessage"); a transport failure the client's code and
    // message.
    static void beginModefyPayPasswordRequest(
        const std::string& oldPassword, const std::string& newPassword, PaySuccess success, Failure failure);
    // The plain query text of the pay-password change.
    static std::string payPasswordChangeText(const std::string& oldPassword, const std::string& newPassword);
    static void judgePayPasswordChange(
        const platform::Value& reply, const PaySuccess& success, const Failure& failure);

    // "responseCode" "0000" runs success; any other reply failure("responseCode", "responseMsg"); a
    // transport failure the client's code and message.
    static void beginModifyPassword(
        const std::string& oldPassword, const std::string& newPassword, Success success, Failure failure);
    // Exactly one of the blocks runs when the answer comes.
    static void beginLogoutOtherWithSuccess(Success success, Failure failure);

    static std::string modifyPasswordURL();
};

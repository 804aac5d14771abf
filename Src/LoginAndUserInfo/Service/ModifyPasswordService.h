#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// The signed-in user's password operations: the change of the login password (old and new inside the
// RSA `data`, each URL-encoded) and the logout of the account's other sessions. Blocks run on the main
// queue. Main thread.
class ModifyPasswordService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    // "responseCode" "0000" runs success; any other reply failure("responseCode", "responseMsg"); a
    // transport failure the client's code and message.
    static void beginModifyPassword(
        const std::string& oldPassword, const std::string& newPassword, Success success, Failure failure);
    // Exactly one of the blocks runs when the answer comes.
    static void beginLogoutOtherWithSuccess(Success success, Failure failure);

    static std::string modifyPasswordURL();
};

#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The six-digit password's status, its too-simple rule and its check at the back end (module
// "paymentSimplepwd", GET through PlumoraNetworkClient). Stateless; the digits never travel: the check
// sends their lower-case hex MD5 inside the encrypted `data`. Failures are the client's, unchanged.
// Empty blocks are allowed. Main thread.
class SimplePasswordService {
public:
    using StatusSuccess = std::function<void(const platform::Value& reply)>;
    using RuleSuccess = std::function<void(
        bool ok, const std::optional<std::string>& message, const std::optional<std::string>& rule)>;
    using CheckSuccess = std::function<void(bool ok, const std::optional<std::string>& message)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static void querySimplePasswordStatusSuccess(StatusSuccess success, Failure failure);
    static void querySimplePasswordRegularSuccess(RuleSuccess success, Failure failure);
    static void validateSimplePassword(const std::string& digits, CheckSuccess success, Failure failure);

    // Whether a status reply says the six-digit password is set and on.
    static bool isUsableStatus(const platform::Value& reply);
    // The replies judged as the operations do.
    static void judgeRule(const platform::Value& reply, const RuleSuccess& success);
    static void judgeCheck(const platform::Value& reply, const CheckSuccess& success);
};

#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Value;
}

// The process-wide client of the scan-payment reward operations under "coupons/": the rule check, the
// grab and the combined check-and-grab the scan pages use. POSTs of `service` and the sealed `data`
// holding the device identifier, the payment order id and the session's account number. It keeps no
// state; replies and failures go to the caller's blocks (a block left empty is not called). Only
// sharedInstance() makes the one instance.
class RPNetWorkManager {
public:
    static constexpr const char* kInitRefusal = "Use sharedInstance instead of New And Init.";
    using ReplyBlock = std::function<void(const platform::Value& reply)>;
    using FailureBlock = std::function<void(
        const std::optional<std::string>& code, const std::optional<std::string>& message)>;

    static RPNetWorkManager& sharedInstance();
    RPNetWorkManager(const RPNetWorkManager&) = delete;
    RPNetWorkManager& operator=(const RPNetWorkManager&) = delete;

    // Success only when the reply's "success" is the text "true"; else the reply's code and message, or
    // nothing and nothing on a network failure.
    void checkRPEnableWithOrderId(const std::optional<std::string>& payOrderId,
        std::function<void()> successBlock, FailureBlock failureBlock);
    // The reply as it came, whatever its "errorCode"; the client's code and message on a network failure.
    void getRPResult(
        const std::optional<std::string>& payOrderId, ReplyBlock successedBlock, FailureBlock failureBlock);
    void checkAndGetRPWithOrderId(
        const std::optional<std::string>& payOrderId, ReplyBlock successBlock, FailureBlock failureBlock);

    // The "k=v" fields of every request.
    static platform::Value requestFields(const std::optional<std::string>& payOrderId);

private:
    RPNetWorkManager() = default;
};

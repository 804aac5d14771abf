#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The reply of the legacy signing SMS: the new card's authorisation key, the pay order, where the code
// went and its session. The key and the pay order id stay the texts the server sent (a number becomes
// its decimal text; a missing, null or empty one is absent), so a long or non-numeric id is never cut
// or turned into 0. Reading it takes over a pay order id it carries; the bank id is set by the form.
class WQMSignQuickPay {
public:
    WQMSignQuickPay() = default;
    explicit WQMSignQuickPay(const platform::Value& dictionary);

    const std::optional<std::string>& authPK() const { return authPK_; }
    const std::optional<std::string>& payOrderId() const { return payOrderId_; }
    const std::optional<std::string>& maskPhone() const { return maskPhone_; }
    const std::optional<std::string>& smsSessionId() const { return smsSessionId_; }
    const std::optional<std::string>& bankRescId() const { return bankRescId_; }
    void setBankRescId(std::optional<std::string> id) { bankRescId_ = std::move(id); }

    // Each of "authPK", "payOrderId", "maskPhone" and "smsSessionId" that is set.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> authPK_;
    std::optional<std::string> payOrderId_;
    std::optional<std::string> maskPhone_;
    std::optional<std::string> smsSessionId_;
    std::optional<std::string> bankRescId_;
};

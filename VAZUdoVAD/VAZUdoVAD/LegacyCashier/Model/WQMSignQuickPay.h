#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The reply of the legacy signing SMS: the new card's authorisation key, the pay order, where the code
// went and its session. Reading it takes over the pay order id; the bank id is set by the signing form.
class WQMSignQuickPay {
public:
    WQMSignQuickPay() = default;
    explicit WQMSignQuickPay(const platform::Value& dictionary);

    long long authPK() const { return authPK_; }
    long long payOrderId() const { return payOrderId_; }
    const std::optional<std::string>& maskPhone() const { return maskPhone_; }
    const std::optional<std::string>& smsSessionId() const { return smsSessionId_; }
    const std::optional<std::string>& bankRescId() const { return bankRescId_; }
    void setBankRescId(std::optional<std::string> id) { bankRescId_ = std::move(id); }

    // "authPK" and "payOrderId" as numbers, "maskPhone" and "smsSessionId" when set.
    platform::Value toDictionary() const;

private:
    long long authPK_ = 0;
    long long payOrderId_ = 0;
    std::optional<std::string> maskPhone_;
    std::optional<std::string> smsSessionId_;
    std::optional<std::string> bankRescId_;
};

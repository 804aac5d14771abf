#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The text an account request sends: empty for unset, "(null)" and "null".
std::string wqRegistText(const std::optional<std::string>& text);

// The six-digit simple password's registration for the payment just made: exactly "payOrderId" (the
// order's), "paymentSimplepwd" (the digits' MD5) and "uuid" (the payment's); each absent, null,
// "(null)" or "null" value is sent as "".
class WQRegistSimplePwdModel {
public:
    const std::optional<std::string>& uuid() const { return uuid_; }
    void setUuid(std::optional<std::string> uuid) { uuid_ = std::move(uuid); }
    const std::optional<std::string>& paymentSimplepwd() const { return paymentSimplepwd_; }
    void setPaymentSimplepwd(std::optional<std::string> pwd) { paymentSimplepwd_ = std::move(pwd); }

    platform::Value toDictionary() const;

private:
    std::optional<std::string> uuid_;
    std::optional<std::string> paymentSimplepwd_;
};

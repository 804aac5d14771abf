#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The SMS part of a legacy payment submission's reply: where the code went and its session. Reading
// it also takes over a pay order id the server changed.
class WQMSmsInfo {
public:
    WQMSmsInfo() = default;
    explicit WQMSmsInfo(const platform::Value& dictionary);

    const std::optional<std::string>& maskPhone() const { return maskPhone_; }
    const std::optional<std::string>& smsType() const { return smsType_; }
    const std::optional<std::string>& smsSessionId() const { return smsSessionId_; }
    const std::optional<std::string>& payOrderId() const { return payOrderId_; }

    // "maskPhone" and "smsType", each when set.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> maskPhone_;
    std::optional<std::string> smsType_;
    std::optional<std::string> smsSessionId_;
    std::optional<std::string> payOrderId_;
};

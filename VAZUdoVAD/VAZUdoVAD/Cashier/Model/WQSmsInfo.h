/*
 * Holds the texts and the send flag of the SMS step as plain values, filled from a reply or
 * through the setters, and gives them back by toDictionary. No field depends on another, so the
 * setters can be called in any order.
 */
#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The SMS part of a payment reply that asks for a code.
class WQSmsInfo {
public:
    WQSmsInfo() = default;
    explicit WQSmsInfo(const platform::Value& dictionary);

    const std::optional<std::string>& hidePhone() const { return hidePhone_; }
    void setHidePhone(std::optional<std::string> v) { hidePhone_ = std::move(v); }
    const std::optional<std::string>& paySerialNum() const { return paySerialNum_; }
    void setPaySerialNum(std::optional<std::string> v) { paySerialNum_ = std::move(v); }
    bool sendSmsStatus() const { return sendSmsStatus_; }
    void setSendSmsStatus(bool v) { sendSmsStatus_ = v; }
    const std::optional<std::string>& smsSessionId() const { return smsSessionId_; }
    void setSmsSessionId(std::optional<std::string> v) { smsSessionId_ = std::move(v); }

    // Texts when set; "sendSmsStatus" always, as a number.
    platform::Value toDictionary() const;

private:
    // Unset differs from empty: a text set to "" is still written, an unset one is not.
    std::optional<std::string> hidePhone_;
    std::optional<std::string> paySerialNum_;
    bool sendSmsStatus_ = false;
    std::optional<std::string> smsSessionId_;
};

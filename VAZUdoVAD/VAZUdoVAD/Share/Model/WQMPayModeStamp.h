#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// One pay method the server offers for an order (an element of the cashier data's "payModeStamp").
// The fields the data centre and the entry read; the cashier pages complete it. Changed in place while
// the cashier runs (isChecked follows the user's choice).
class WQMPayModeStamp {
public:
    static constexpr const char* kCreditPayTypeCode = "QAV_CREDITPAYMENT";

    WQMPayModeStamp() = default;
    explicit WQMPayModeStamp(const platform::Value& dictionary);

    const std::optional<std::string>& channelCode() const { return channelCode_; }
    const std::optional<std::string>& payTypeCode() const { return payTypeCode_; }
    void setPayTypeCode(std::optional<std::string> code) { payTypeCode_ = std::move(code); }
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& payMode() const { return payMode_; }
    bool isChecked() const { return isChecked_; }
    void setIsChecked(bool checked) { isChecked_ = checked; }
    bool isUsable() const { return isUsable_; }
    void setIsUsable(bool usable) { isUsable_ = usable; }
    bool supportInstallments() const { return supportInstallments_; }
    void setSupportInstallments(bool support) { supportInstallments_ = support; }
    const std::optional<std::string>& finalPayAmount() const { return finalPayAmount_; }
    void setFinalPayAmount(std::optional<std::string> amount) { finalPayAmount_ = std::move(amount); }

    // The consumer-credit method ("QAV_CREDITPAYMENT", exact case).
    bool isInstallMentPay() const { return payTypeCode_ && *payTypeCode_ == kCreditPayTypeCode; }

    platform::Value toDictionary() const;

private:
    std::optional<std::string> channelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> name_;
    std::optional<std::string> payMode_;
    bool isChecked_ = false;
    bool isUsable_ = false;
    bool supportInstallments_ = false;
    std::optional<std::string> finalPayAmount_;
};

/*
 * Carries the order's password settings as independent values: no setter touches another field, so
 * turning isOpenJotPay off leaves jotAmount as it was. The constructor takes them from the reply,
 * and toDictionary gives back the subset noted there.
 */
#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The order's password settings.
class WQMSecurity {
public:
    // Starts with all switches off and no amount.
    WQMSecurity() = default;
    explicit WQMSecurity(const platform::Value& dictionary);

    bool isOpenPhonePwd() const { return isOpenPhonePwd_; }
    void setIsOpenPhonePwd(bool on) { isOpenPhonePwd_ = on; }
    bool isReqPaymentPwd() const { return isReqPaymentPwd_; }
    void setIsReqPaymentPwd(bool on) { isReqPaymentPwd_ = on; }
    bool isOpenJotPay() const { return isOpenJotPay_; }
    void setIsOpenJotPay(bool on) { isOpenJotPay_ = on; }
    // The amount is kept as text and not parsed here; the reference is valid as long as this
    // object lives.
    const std::optional<std::string>& jotAmount() const { return jotAmount_; }
    void setJotAmount(std::optional<std::string> amount) { jotAmount_ = std::move(amount); }
    bool isFirstSimplePwd() const { return isFirstSimplePwd_; }
    void setIsFirstSimplePwd(bool on) { isFirstSimplePwd_ = on; }
    bool isFaceFreePwd() const { return isFaceFreePwd_; }
    void setIsFaceFreePwd(bool on) { isFaceFreePwd_ = on; }

    // "isOpenPhonePwd", "isReqPaymentPwd", "isOpenJotPay" always (booleans) and "jotAmount" when set.
    platform::Value toDictionary() const;

private:
    bool isOpenPhonePwd_ = false;
    bool isReqPaymentPwd_ = false;
    bool isOpenJotPay_ = false;
    std::optional<std::string> jotAmount_;
    bool isFirstSimplePwd_ = false;
    bool isFaceFreePwd_ = false;
};

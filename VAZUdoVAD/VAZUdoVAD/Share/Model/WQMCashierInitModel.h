#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMPayModeStamp;

// The reading rules of the cashier data: a text is taken as it comes (unset when absent or null); a
// flag is the value's boolean reading.
std::optional<std::string> wqReadText(const platform::Value& value);
bool wqReadFlag(const platform::Value& value);

// The paying wallet account (one record, despite the name).
class WQMQavAccountUserInfoList {
public:
    WQMQavAccountUserInfoList() = default;
    explicit WQMQavAccountUserInfoList(const platform::Value& dictionary);

    bool isActivate() const { return isActivate_; }
    void setIsActivate(bool activate) { isActivate_ = activate; }
    const std::optional<std::string>& userName() const { return userName_; }
    const std::optional<std::string>& memberId() const { return memberId_; }
    // 3 is a visitor account. Read only from a non-empty text.
    int aliasType() const { return aliasType_; }
    void setAliasType(int type) { aliasType_ = type; }

private:
    bool isActivate_ = false;
    std::optional<std::string> userName_;
    std::optional<std::string> memberId_;
    int aliasType_ = 0;
};

// The order of the cashier data.
class WQMOrderInfo {
public:
    WQMOrderInfo() = default;
    explicit WQMOrderInfo(const platform::Value& dictionary);

    // Values as the server sent them (a pay order id may come as a number).
    const platform::Value& payOrderId() const { return payOrderId_; }
    void setPayOrderId(platform::Value id) { payOrderId_ = std::move(id); }
    const platform::Value& totalFee() const { return totalFee_; }
    const platform::Value& tradeOrderId() const { return tradeOrderId_; }
    const platform::Value& orderType() const { return orderType_; }
    // Absent when the reply held no list.
    const std::optional<std::vector<platform::Value>>& merchantOrderIds() const { return merchantOrderIds_; }

private:
    platform::Value payOrderId_;
    platform::Value totalFee_;
    platform::Value tradeOrderId_;
    platform::Value orderType_;
    std::optional<std::vector<platform::Value>> merchantOrderIds_;
};

// The order's password settings.
class WQMSecurity {
public:
    WQMSecurity() = default;
    explicit WQMSecurity(const platform::Value& dictionary);

    bool isOpenPhonePwd() const { return isOpenPhonePwd_; }
    void setIsOpenPhonePwd(bool on) { isOpenPhonePwd_ = on; }
    bool isReqPaymentPwd() const { return isReqPaymentPwd_; }
    void setIsReqPaymentPwd(bool on) { isReqPaymentPwd_ = on; }
    bool isOpenJotPay() const { return isOpenJotPay_; }
    void setIsOpenJotPay(bool on) { isOpenJotPay_ = on; }
    const std::optional<std::string>& jotAmount() const { return jotAmount_; }
    void setJotAmount(std::optional<std::string> amount) { jotAmount_ = std::move(amount); }
    bool isFirstSimplePwd() const { return isFirstSimplePwd_; }
    void setIsFirstSimplePwd(bool on) { isFirstSimplePwd_ = on; }
    bool isFaceFreePwd() const { return isFaceFreePwd_; }
    void setIsFaceFreePwd(bool on) { isFaceFreePwd_ = on; }

private:
    bool isOpenPhonePwd_ = false;
    bool isReqPaymentPwd_ = false;
    bool isOpenJotPay_ = false;
    std::optional<std::string> jotAmount_;
    bool isFirstSimplePwd_ = false;
    bool isFaceFreePwd_ = false;
};

// The server's cashier data of the current order: its pay methods, the paying account, the order and
// its password settings. Never rejects a reply: odd or missing values leave fields unset.
class WQMCashierInitModel {
public:
    WQMCashierInitModel();
    explicit WQMCashierInitModel(const platform::Value& dictionary);
    ~WQMCashierInitModel();

    std::vector<std::shared_ptr<WQMPayModeStamp>>& payModeStamp() { return payModeStamp_; }
    const std::vector<std::shared_ptr<WQMPayModeStamp>>& payModeStamp() const { return payModeStamp_; }
    void setPayModeStamp(std::vector<std::shared_ptr<WQMPayModeStamp>> modes)
    {
        payModeStamp_ = std::move(modes);
    }
    const std::vector<std::shared_ptr<WQMQavAccountUserInfoList>>& qavAccountUserInfoList() const
    {
        return qavAccountUserInfoList_;
    }
    void setQavAccountUserInfoList(std::vector<std::shared_ptr<WQMQavAccountUserInfoList>> list)
    {
        qavAccountUserInfoList_ = std::move(list);
    }
    // Always present.
    const std::shared_ptr<WQMOrderInfo>& orderInfo() const { return orderInfo_; }
    const std::shared_ptr<WQMSecurity>& security() const { return security_; }

    // The first account, or none.
    std::shared_ptr<WQMQavAccountUserInfoList> qavAccountUserInfo() const;
    // 3: no password entry; 0: password with the simple password; 1: password; 2: none needed.
    int currentViewScheme() const;

private:
    std::vector<std::shared_ptr<WQMPayModeStamp>> payModeStamp_;
    std::vector<std::shared_ptr<WQMQavAccountUserInfoList>> qavAccountUserInfoList_;
    std::shared_ptr<WQMOrderInfo> orderInfo_;
    std::shared_ptr<WQMSecurity> security_;
};

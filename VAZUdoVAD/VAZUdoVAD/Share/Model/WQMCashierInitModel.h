#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMOrderInfo;
class WQMPayModeStamp;
class WQMQavAccountUserInfoList;
class WQMSecurity;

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

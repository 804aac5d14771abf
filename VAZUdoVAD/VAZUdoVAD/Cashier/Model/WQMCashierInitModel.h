#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class ChannelSalesModeOutCardStamp;
class WQMOrderInfo;
class WQMPayModeStamp;
class WQMQavAccountUserInfoList;
class WQMSecurity;
class WQOrderRandomSales;

// The server's cashier data of the current order: its pay methods, the paying account, the order, its
// password settings, the sales for a new card, two notices and an order-wide random reduction. Never
// rejects a reply: odd or missing values leave fields unset. Changed in place while the cashier runs.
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
    void setOrderInfo(std::shared_ptr<WQMOrderInfo> v) { orderInfo_ = std::move(v); }
    const std::shared_ptr<WQMSecurity>& security() const { return security_; }
    void setSecurity(std::shared_ptr<WQMSecurity> v) { security_ = std::move(v); }
    // Read from "channelSalesModeOutCardStamp".
    const std::vector<std::shared_ptr<ChannelSalesModeOutCardStamp>>& channelSalesModeOutCardStampList() const
    {
        return channelSalesModeOutCardStampList_;
    }
    void setChannelSalesModeOutCardStampList(std::vector<std::shared_ptr<ChannelSalesModeOutCardStamp>> v)
    {
        channelSalesModeOutCardStampList_ = std::move(v);
    }
    bool isExistCoupon() const { return isExistCoupon_; }
    void setIsExistCoupon(bool v) { isExistCoupon_ = v; }
    // Only texts are taken (a "noticeList" list is ignored).
    const std::optional<std::string>& notice() const { return notice_; }
    void setNotice(std::optional<std::string> v) { notice_ = std::move(v); }
    const std::optional<std::string>& noticeList() const { return noticeList_; }
    void setNoticeList(std::optional<std::string> v) { noticeList_ = std::move(v); }
    // Only from an object.
    const std::shared_ptr<WQOrderRandomSales>& orderRandomSales() const { return orderRandomSales_; }
    void setOrderRandomSales(std::shared_ptr<WQOrderRandomSales> v) { orderRandomSales_ = std::move(v); }

    // The first account, or none.
    std::shared_ptr<WQMQavAccountUserInfoList> qavAccountUserInfo() const;
    // 3: no password entry; 0: password with the simple password; 1: password; 2: none needed.
    int currentViewScheme() const;
    // "sample_view_bg" for scheme 0, else "complex_view_bg".
    std::string cashierDeskBgImgName() const;

    // "payModeStamp", "qavAccountUserInfoList", "orderInfo" and "security".
    platform::Value toDictionary() const;

private:
    std::vector<std::shared_ptr<WQMPayModeStamp>> payModeStamp_;
    std::vector<std::shared_ptr<WQMQavAccountUserInfoList>> qavAccountUserInfoList_;
    std::shared_ptr<WQMOrderInfo> orderInfo_;
    std::shared_ptr<WQMSecurity> security_;
    std::vector<std::shared_ptr<ChannelSalesModeOutCardStamp>> channelSalesModeOutCardStampList_;
    bool isExistCoupon_ = false;
    std::optional<std::string> notice_;
    std::optional<std::string> noticeList_;
    std::shared_ptr<WQOrderRandomSales> orderRandomSales_;
};

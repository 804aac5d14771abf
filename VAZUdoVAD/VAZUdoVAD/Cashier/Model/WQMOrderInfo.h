#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The order of the cashier data. Money in fen as text.
class WQMOrderInfo {
public:
    WQMOrderInfo() = default;
    explicit WQMOrderInfo(const platform::Value& dictionary);

    const std::optional<std::string>& mainTitle() const { return mainTitle_; }
    void setMainTitle(std::optional<std::string> v) { mainTitle_ = std::move(v); }
    const std::optional<std::string>& subDesc() const { return subDesc_; }
    void setSubDesc(std::optional<std::string> v) { subDesc_ = std::move(v); }
    // "00": only debit cards may be added for this order.
    const std::optional<std::string>& supportPayChannel() const { return supportPayChannel_; }
    void setSupportPayChannel(std::optional<std::string> v) { supportPayChannel_ = std::move(v); }
    // Values as the server sent them (a pay order id may come as a number); null when absent.
    const platform::Value& payOrderId() const { return payOrderId_; }
    void setPayOrderId(platform::Value id) { payOrderId_ = std::move(id); }
    const platform::Value& totalFee() const { return totalFee_; }
    void setTotalFee(platform::Value v) { totalFee_ = std::move(v); }
    const platform::Value& tradeOrderId() const { return tradeOrderId_; }
    void setTradeOrderId(platform::Value v) { tradeOrderId_ = std::move(v); }
    const platform::Value& orderType() const { return orderType_; }
    void setOrderType(platform::Value v) { orderType_ = std::move(v); }
    // Absent when the reply held no list.
    const std::optional<std::vector<platform::Value>>& merchantOrderIds() const { return merchantOrderIds_; }
    void setMerchantOrderIds(std::optional<std::vector<platform::Value>> v)
    {
        merchantOrderIds_ = std::move(v);
    }
    // The foreign-exchange settlement agreement's address; only a text is taken.
    const std::optional<std::string>& overseasProtocol() const { return overseasProtocol_; }
    void setOverseasProtocol(std::optional<std::string> v) { overseasProtocol_ = std::move(v); }

    // "mainTitle", "orderType", "payOrderId", "subDesc", "supportPayChannel", "totalFee", "tradeOrderId",
    // each when set.
    platform::Value toDictionary() const;

private:
    std::optional<std::string> mainTitle_;
    std::optional<std::string> subDesc_;
    std::optional<std::string> supportPayChannel_;
    platform::Value payOrderId_;
    platform::Value totalFee_;
    platform::Value tradeOrderId_;
    platform::Value orderType_;
    std::optional<std::vector<platform::Value>> merchantOrderIds_;
    std::optional<std::string> overseasProtocol_;
};

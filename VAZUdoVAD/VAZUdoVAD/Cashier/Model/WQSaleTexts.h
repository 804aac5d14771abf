#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// What every instant reduction of a pay method's promotion carries: its texts, read as they come, and the
// period counts it applies to. The order-level sale (WQSalesInfo) and its stamp twin (WQSalesStamp) read
// and write these texts alike; each reads the periods by its own rule and adds what is its own.
class WQSaleTexts {
public:
    const std::optional<std::string>& activityCode() const { return activityCode_; }
    void setActivityCode(std::optional<std::string> v) { activityCode_ = std::move(v); }
    const std::optional<std::string>& activityName() const { return activityName_; }
    void setActivityName(std::optional<std::string> v) { activityName_ = std::move(v); }
    const std::optional<std::string>& bankPayChannelCode() const { return bankPayChannelCode_; }
    void setBankPayChannelCode(std::optional<std::string> v) { bankPayChannelCode_ = std::move(v); }
    const std::optional<std::string>& bankPayTypeCode() const { return bankPayTypeCode_; }
    void setBankPayTypeCode(std::optional<std::string> v) { bankPayTypeCode_ = std::move(v); }
    const std::optional<std::string>& desc() const { return desc_; }
    void setDesc(std::optional<std::string> v) { desc_ = std::move(v); }
    const std::optional<std::string>& orderSaleAmount() const { return orderSaleAmount_; }
    void setOrderSaleAmount(std::optional<std::string> v) { orderSaleAmount_ = std::move(v); }
    const std::optional<std::string>& payChannelCode() const { return payChannelCode_; }
    void setPayChannelCode(std::optional<std::string> v) { payChannelCode_ = std::move(v); }
    const std::optional<std::string>& payTypeCode() const { return payTypeCode_; }
    void setPayTypeCode(std::optional<std::string> v) { payTypeCode_ = std::move(v); }
    const std::optional<std::string>& providerCode() const { return providerCode_; }
    void setProviderCode(std::optional<std::string> v) { providerCode_ = std::move(v); }
    const std::optional<std::string>& rcsCode() const { return rcsCode_; }
    void setRcsCode(std::optional<std::string> v) { rcsCode_ = std::move(v); }
    const std::optional<std::string>& salesId() const { return salesId_; }
    void setSalesId(std::optional<std::string> v) { salesId_ = std::move(v); }
    const std::optional<std::string>& sign() const { return sign_; }
    void setSign(std::optional<std::string> v) { sign_ = std::move(v); }
    // The period counts (decimal texts) a channel sale applies to; empty: every count.
    const platform::Value& instalmentPeriods() const { return instalmentPeriods_; }
    void setInstalmentPeriods(platform::Value v) { instalmentPeriods_ = std::move(v); }
    // The texts of instalmentPeriods when it is a list (numbers as their decimal text), else none.
    std::vector<std::string> instalmentPeriodTexts() const;

    // The pay part of the sale in a payment: "activityCode", "payMoney" (orderSaleAmount), "payChannelCode",
    // "payTypeCode", "providerCode", "rcsCode", "salesId", each only when not empty.
    platform::Value toPayModeDictionary() const;

protected:
    WQSaleTexts() = default;
    // Reads the texts only; the periods are the caller's to read.
    explicit WQSaleTexts(const platform::Value& dictionary);
    ~WQSaleTexts() = default;
    WQSaleTexts(const WQSaleTexts&) = default;
    WQSaleTexts& operator=(const WQSaleTexts&) = default;

    // Sets every non-empty text into out, in the order of the accessors above.
    void putTexts(platform::Value& out) const;

    platform::Value instalmentPeriods_;

private:
    std::optional<std::string> activityCode_;
    std::optional<std::string> activityName_;
    std::optional<std::string> bankPayChannelCode_;
    std::optional<std::string> bankPayTypeCode_;
    std::optional<std::string> desc_;
    std::optional<std::string> orderSaleAmount_;
    std::optional<std::string> payChannelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> providerCode_;
    std::optional<std::string> rcsCode_;
    std::optional<std::string> salesId_;
    std::optional<std::string> sign_;
};

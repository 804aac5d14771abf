#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// One sale offered for paying with a card that is not bound yet; the add-card page shows its desc.
class ChannelSalesModeOutCardStamp {
public:
    ChannelSalesModeOutCardStamp() = default;
    explicit ChannelSalesModeOutCardStamp(const platform::Value& dictionary);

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

private:
    std::optional<std::string> activityCode_;
    std::optional<std::string> activityName_;
    std::optional<std::string> bankPayChannelCode_;
    std::optional<std::string> bankPayTypeCode_;
    std::optional<std::string> desc_;
    std::optional<std::string> payChannelCode_;
    std::optional<std::string> payTypeCode_;
    std::optional<std::string> providerCode_;
    std::optional<std::string> rcsCode_;
    std::optional<std::string> salesId_;
};

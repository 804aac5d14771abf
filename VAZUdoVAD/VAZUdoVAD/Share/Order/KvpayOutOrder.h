#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The order description of the second entry, built from plain arguments: an order text or a merchant
// (or pay) order id and the caller's application id, with the device fields and a new client key, which
// the data centre takes. Always the 2.0 form; the application id goes as given (empty when none).
class KvpayOutOrder {
public:
    KvpayOutOrder() = default;
    static KvpayOutOrder initWithOrderInfo(
        const std::optional<std::string>& orderInfo, const std::optional<std::string>& appId);
    static KvpayOutOrder initWithMerchantOrderId(
        const std::optional<std::string>& merchantOrderId, const std::optional<std::string>& appId);

    void setPayOrderId(std::string id) { payOrderId_ = std::move(id); }
    void setMerchantAppId(std::string id) { merchantAppId_ = std::move(id); }
    // The device fields and a new client key (also the data centre's).
    void loadDefaultValue();

    std::string description() const;
    // The same, with the pay-order id as "payOrderId" (or nothing) in its order part.
    std::string descriptionForQrRepayment() const;

    const std::optional<std::string>& orderString() const { return orderString_; }
    const std::string& payOrderId() const { return payOrderId_; }
    const std::string& merchantAppId() const { return merchantAppId_; }
    const std::string& clientKey() const { return clientKey_; }

private:
    std::string assemble(platform::Value authInfo) const;

    std::optional<std::string> orderString_;
    std::string payOrderId_;
    std::string merchantAppId_;
    std::string deviceModel_;
    std::string deviceSysVersion_;
    std::string deviceIdentifier_;
    std::string platformType_;
    std::string clientKey_;
};

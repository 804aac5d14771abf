#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

class KVMPayRequest;

// The order description that opens every cashier: the device fields, a new per-order client key and
// the merchant's order data, as compact JSON in the 2.0 form, the 1.x form or the older V1 form. Making
// one makes the order's client key and hands it to the data centre.
class WQOutOrder {
public:
    static constexpr const char* kPlatformType = "00";
    static constexpr const char* kSDKVersion20 = "2.4.1";
    static constexpr const char* kSDKVersion1x = "1.5.1";
    static constexpr const char* kBuilderVersion = "1007";
    static constexpr const char* kDefaultAppId = "120001";
    static constexpr long kClientKeyLength = 8;

    explicit WQOutOrder(const KVMPayRequest& request);

    bool hasMerchantAppId() const { return merchantAppId_ && !merchantAppId_->empty(); }
    // The 2.0 form for a non-empty merchant app id, else the 1.x form (which sets the data centre's
    // account-through mark).
    std::string description() const;
    // The V1 form, whatever the app id.
    std::string descriptionForSDKV1() const;

    const std::string& orderType() const { return orderType_; }
    const std::string& orderString() const { return orderString_; }
    const platform::Value& payOrderId() const { return payOrderId_; }
    const std::optional<std::string>& merchantAppId() const { return merchantAppId_; }
    const std::string& deviceModel() const { return deviceModel_; }
    const std::string& deviceSysVersion() const { return deviceSysVersion_; }
    const std::string& deviceIdentifier() const { return deviceIdentifier_; }
    const std::string& platformType() const { return platformType_; }
    const std::string& clientKey() const { return clientKey_; }

private:
    platform::Value deviceInfo() const;
    std::string assemble(platform::Value authInfo, platform::Value platformInfo) const;
    std::string legacyDescription() const;
    bool hasPayOrderId() const;

    std::string orderType_;
    std::string orderString_;
    platform::Value payOrderId_;
    std::optional<std::string> merchantAppId_;
    std::string deviceModel_;
    std::string deviceSysVersion_;
    std::string deviceIdentifier_;
    std::string platformType_ = kPlatformType;
    std::string clientKey_;
};

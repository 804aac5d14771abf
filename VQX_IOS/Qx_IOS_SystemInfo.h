#pragma once

#include "VQX_IOS/QxStreamSystemInfo.h"

#include <memory>
#include <string>

// The system facts of one MSA-stream session. One shared instance besides the per-session ones.
// Its line is its fields (the shared ones and its own) in the order of its field table, joined by the
// record base's rule.
class Qx_IOS_SystemInfo final : public QxStreamSystemInfo {
public:
    static constexpr const char* kClassName = "Qx_IOS_SystemInfo";
    // Fills the fields from the device information and the main bundle.
    Qx_IOS_SystemInfo();
    explicit Qx_IOS_SystemInfo(Decoding decoding)
        : QxStreamSystemInfo(decoding)
    {
    }
    const char* className() const override { return kClassName; }
    // A process-wide record, made on first use.
    static const std::shared_ptr<Qx_IOS_SystemInfo>& shareInstance();

    const std::string& SDKVersion() const { return SDKVersion_; }
    void setSDKVersion(std::string value) { SDKVersion_ = std::move(value); }
    const std::string& InfoVersion() const { return InfoVersion_; }
    void setInfoVersion(std::string value) { InfoVersion_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record made fresh (its own creation time and defaults), then given this record's values.
    std::shared_ptr<Qx_IOS_SystemInfo> mutableCopy() const;

private:
    static const TextFields<Qx_IOS_SystemInfo>& fields();

    std::string SDKVersion_;
    std::string InfoVersion_;
};

#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One foreground period of the app in the classic stream.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_AppStartAndEndInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_AppStartAndEndInfo";
    VQx_IOS_AppStartAndEndInfo() = default;
    explicit VQx_IOS_AppStartAndEndInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& appStartTime() const { return appStartTime_; }
    void setAppStartTime(std::string value) { appStartTime_ = std::move(value); }
    const std::string& appEndTime() const { return appEndTime_; }
    void setAppEndTime(std::string value) { appEndTime_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (with its own creation time) holding the same field values.
    std::shared_ptr<VQx_IOS_AppStartAndEndInfo> mutableCopy() const;

private:
    static const TextFields<VQx_IOS_AppStartAndEndInfo>& fields();

    std::string watchTime_;
    std::string appStartTime_;
    std::string appEndTime_;
};

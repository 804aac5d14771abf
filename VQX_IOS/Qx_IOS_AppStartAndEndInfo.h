#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One foreground period of the app in the MSA stream.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_AppStartAndEndInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_AppStartAndEndInfo";
    Qx_IOS_AppStartAndEndInfo() = default;
    explicit Qx_IOS_AppStartAndEndInfo(Decoding decoding)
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

private:
    static const TextFields<Qx_IOS_AppStartAndEndInfo>& fields();

    std::string watchTime_;
    std::string appStartTime_;
    std::string appEndTime_;
};

#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// A note the app attaches to the next crash report.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_Pf_CrashCustomInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_CrashCustomInfo";
    Qx_Pf_CrashCustomInfo() = default;
    explicit Qx_Pf_CrashCustomInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& customCrashStr() const { return customCrashStr_; }
    void setCustomCrashStr(std::string value) { customCrashStr_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_Pf_CrashCustomInfo>& fields();

    std::string watchTime_;
    std::string customCrashStr_;
};

#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <cstdint>
#include <string>

// One stay in the foreground: when it began and ended, and the averages of its samples.
// A record whose time fields were archived as dates (an older stored form) renders an empty line.
class Qx_Pf_ApplicationSessionInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_ApplicationSessionInfo";
    Qx_Pf_ApplicationSessionInfo() = default;
    explicit Qx_Pf_ApplicationSessionInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& appActiviTime() const { return appActiviTime_; }
    void setAppActiviTime(std::string value) { appActiviTime_ = std::move(value); }
    const std::string& appBackgroundTime() const { return appBackgroundTime_; }
    void setAppBackgroundTime(std::string value) { appBackgroundTime_ = std::move(value); }
    float cpu_sys_avg() const { return cpu_sys_avg_; }
    void setCpu_sys_avg(float value) { cpu_sys_avg_ = value; }
    float cpu_app_avg() const { return cpu_app_avg_; }
    void setCpu_app_avg(float value) { cpu_app_avg_ = value; }
    std::int32_t mem_sys() const { return mem_sys_; }
    void setMem_sys(std::int32_t value) { mem_sys_ = value; }
    std::int32_t mem_app_avg() const { return mem_app_avg_; }
    void setMem_app_avg(std::int32_t value) { mem_app_avg_ = value; }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_Pf_ApplicationSessionInfo>& fields();

    std::string watchTime_;
    std::string appActiviTime_;
    std::string appBackgroundTime_;
    float cpu_sys_avg_ = 0;
    float cpu_app_avg_ = 0;
    std::int32_t mem_sys_ = 0;
    std::int32_t mem_app_avg_ = 0;
    bool timeIsDate_ = false;
};

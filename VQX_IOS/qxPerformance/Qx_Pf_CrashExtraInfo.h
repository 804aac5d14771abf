/*
 * Holds a device state as eight texts, which the setters store without parsing or range checks.
 * Values come in through the setters or `initWithCoder`. They leave as one line through
 * `description` or as dictionary entries through `encodeWithCoder`.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// The device state a crash report carries: the latest one sampled before the crash.
class Qx_Pf_CrashExtraInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_CrashExtraInfo";
    Qx_Pf_CrashExtraInfo() = default;
    // Leaves the texts empty and takes no time stamp; `initWithCoder` has to follow to fill the
    // record.
    explicit Qx_Pf_CrashExtraInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    // The getters return references into the record: they end with it, and a later set changes
    // what they show.
    const std::string& OtherThread() const { return OtherThread_; }
    void setOtherThread(std::string value) { OtherThread_ = std::move(value); }
    const std::string& SystemLog() const { return SystemLog_; }
    void setSystemLog(std::string value) { SystemLog_ = std::move(value); }
    const std::string& ScreenOrientation() const { return ScreenOrientation_; }
    void setScreenOrientation(std::string value) { ScreenOrientation_ = std::move(value); }
    const std::string& currentPageName() const { return currentPageName_; }
    void setCurrentPageName(std::string value) { currentPageName_ = std::move(value); }
    const std::string& freeMemory() const { return freeMemory_; }
    void setFreeMemory(std::string value) { freeMemory_ = std::move(value); }
    const std::string& freeDisk() const { return freeDisk_; }
    void setFreeDisk(std::string value) { freeDisk_ = std::move(value); }
    const std::string& freeBattery() const { return freeBattery_; }
    void setFreeBattery(std::string value) { freeBattery_ = std::move(value); }
    const std::string& Charging() const { return Charging_; }
    void setCharging(std::string value) { Charging_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    // The pointers to the private members are formed inside the class, so the base's templates can
    // use them without being friends.
    static const TextFields<Qx_Pf_CrashExtraInfo>& fields();

    // An unset text still takes its column in the line.
    std::string OtherThread_;
    std::string SystemLog_;
    std::string ScreenOrientation_;
    std::string currentPageName_;
    std::string freeMemory_;
    std::string freeDisk_;
    std::string freeBattery_;
    std::string Charging_;
};

/*
 * Carries the data of one crash to the archive and the upload line. The setters can be called in
 * any order, since `description` fixes the column order; `encodeWithCoder` and `initWithCoder`
 * move the record through a dictionary. No setter checks or derives a value, so averages and times
 * have to arrive finished.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <cstdint>
#include <optional>
#include <string>

// One crash: the report text and the context kept on disk during the crashed run (the last session's
// averages, the last device state, the last pages and the app's notes).
// Its line writes `ScreenOrientation` before `pageCurrent`, the collection host's column order.
class Qx_Pf_CrashInfo final : public Qx_Pf_Info {
public:
    // Names the record's kind in archives, so the text must stay the same even if the class is
    // renamed.
    static constexpr const char* kClassName = "Qx_Pf_CrashInfo";
    Qx_Pf_CrashInfo() = default;
    // Passing the tag on selects the base constructor that takes no time stamp; `initWithCoder`
    // supplies the archived one.
    explicit Qx_Pf_CrashInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    // Nullopt leaves the second column of the line empty.
    const std::optional<platform::Data>& crashData() const { return crashData_; }
    void setCrashData(std::optional<platform::Data> value) { crashData_ = std::move(value); }
    const std::string& appActiviTime() const { return appActiviTime_; }
    void setAppActiviTime(std::string value) { appActiviTime_ = std::move(value); }
    // Written with one decimal: 7.26 becomes 7.3 in the line, while the archive gets the unrounded
    // value.
    float cpu_sys_avg() const { return cpu_sys_avg_; }
    void setCpu_sys_avg(float value) { cpu_sys_avg_ = value; }
    float cpu_app_avg() const { return cpu_app_avg_; }
    void setCpu_app_avg(float value) { cpu_app_avg_ = value; }
    std::int32_t mem_sys() const { return mem_sys_; }
    void setMem_sys(std::int32_t value) { mem_sys_ = value; }
    std::int32_t mem_app_avg() const { return mem_app_avg_; }
    void setMem_app_avg(std::int32_t value) { mem_app_avg_ = value; }
    const std::string& pageTrack() const { return pageTrack_; }
    void setPageTrack(std::string value) { pageTrack_ = std::move(value); }
    const std::string& OtherThread() const { return OtherThread_; }
    void setOtherThread(std::string value) { OtherThread_ = std::move(value); }
    const std::string& SystemLog() const { return SystemLog_; }
    void setSystemLog(std::string value) { SystemLog_ = std::move(value); }
    const std::string& pageCurrent() const { return pageCurrent_; }
    void setPageCurrent(std::string value) { pageCurrent_ = std::move(value); }
    const std::string& ScreenOrientation() const { return ScreenOrientation_; }
    void setScreenOrientation(std::string value) { ScreenOrientation_ = std::move(value); }
    const std::string& freeMemory() const { return freeMemory_; }
    void setFreeMemory(std::string value) { freeMemory_ = std::move(value); }
    const std::string& freeDisk() const { return freeDisk_; }
    void setFreeDisk(std::string value) { freeDisk_ = std::move(value); }
    const std::string& freeBattery() const { return freeBattery_; }
    void setFreeBattery(std::string value) { freeBattery_ = std::move(value); }
    const std::string& Charging() const { return Charging_; }
    void setCharging(std::string value) { Charging_ = std::move(value); }
    const std::string& userCustomLog() const { return userCustomLog_; }
    void setUserCustomLog(std::string value) { userCustomLog_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    // Replaces every field of the record, the creation time included, with what is read from the
    // archive.
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    // The text fields after the numbers, in line order.
    static const TextFields<Qx_Pf_CrashInfo>& trailingFields();

    std::string watchTime_;
    // Optional so that "no report" differs from a report of zero bytes, although the line shows
    // both as an empty column.
    std::optional<platform::Data> crashData_;
    std::string appActiviTime_;
    // The zeros matter when an average is not set: without them the line would print indeterminate
    // values.
    float cpu_sys_avg_ = 0;
    float cpu_app_avg_ = 0;
    std::int32_t mem_sys_ = 0;
    std::int32_t mem_app_avg_ = 0;
    std::string pageTrack_;
    std::string OtherThread_;
    std::string SystemLog_;
    // Declared before `ScreenOrientation_`, but the line order comes from `trailingFields()`, so
    // reordering these members does not move columns.
    std::string pageCurrent_;
    std::string ScreenOrientation_;
    std::string freeMemory_;
    std::string freeDisk_;
    std::string freeBattery_;
    std::string Charging_;
    std::string userCustomLog_;
};

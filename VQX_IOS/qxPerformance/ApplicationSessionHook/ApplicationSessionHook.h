#pragma once

#include "Platform/Foundation/Lifetime.h"
#include "Platform/Device/ProcessStatistics.h"
#include "Platform/Foundation/NotificationCenter.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Qx_Pf_ApplicationSessionInfo;
class qxPfWatchManager;

// Measures each stay in the foreground: a sample 1 s after activation and then every 60 s on the main
// run loop (processor load of the app and of the device, memory, free memory and disk, battery and
// orientation). After every sample the crash-context twin of the session and the device state go to
// the manager; on entering the background the session record itself does. Main thread only.
class ApplicationSessionHook {
public:
    static constexpr double kFirstSampleDelay = 1.0;
    static constexpr double kSampleInterval = 60.0;

    explicit ApplicationSessionHook(qxPfWatchManager& manager);
    ~ApplicationSessionHook();
    ApplicationSessionHook(const ApplicationSessionHook&) = delete;
    ApplicationSessionHook& operator=(const ApplicationSessionHook&) = delete;

    void startAgent();
    // Unregisters; a pending sample is cancelled too, so a stopped hook hands nothing over.
    void stopAgent();
    void didBecomeActiveCallBack();
    void didEnterBackgroundCallBack();
    void ChargingCallBack();
    void ChargeDeviceOrientation();
    void gotoPick();
    void PickTimmerStart();
    void stopPickTimmer();
    // The app's processor load in percent; empty when it cannot be read.
    std::optional<float> app_cpu_usage() const;
    // The device's, averaged over its processors, since the previous reading; 0 when unreadable.
    float systemCpuUsage();

    static const std::vector<std::string>& OrientationArray();
    static std::string orientationName(int value);
    static std::string interfaceOrientationName();

    bool bActive() const { return bActive_; }
    int pick_Count() const { return pick_Count_; }
    const std::shared_ptr<Qx_Pf_ApplicationSessionInfo>& currentAppSessionInfo() const { return current_; }
    const std::shared_ptr<Qx_Pf_ApplicationSessionInfo>& currentAppSessionInfoForCrash() const
    {
        return forCrash_;
    }
    const std::string& ScreenOrientation() const { return ScreenOrientation_; }
    std::int64_t freeMemory() const { return freeMemory_; }
    std::int64_t freeDisk() const { return freeDisk_; }
    std::int32_t freeBattery() const { return freeBattery_; }
    std::int32_t Charging() const { return Charging_; }
    bool hasPickTimer() const { return pickTimer_ != 0; }

private:
    std::optional<float> systemCpuUsageReading();
    void readDeviceState();
    void handCrashExtraInfo();
    void applyAverages(Qx_Pf_ApplicationSessionInfo& record) const;

    qxPfWatchManager& manager_;
    std::shared_ptr<Qx_Pf_ApplicationSessionInfo> current_;
    std::shared_ptr<Qx_Pf_ApplicationSessionInfo> forCrash_;
    bool bActive_ = false;
    std::int32_t pick_Count_ = 0;
    // Loads that could not be read stay out of both their sum and their count.
    std::int32_t cpu_app_count_ = 0;
    std::int32_t cpu_sys_count_ = 0;
    float cpu_sys_total_ = 0;
    float cpu_app_total_ = 0;
    std::int32_t mem_sys_ = 0;
    std::int32_t mem_app_total_ = 0;
    std::uint64_t pickTimer_ = 0;
    std::uint64_t firstSample_ = 0;
    std::string ScreenOrientation_;
    std::int64_t freeMemory_ = 0;
    std::int64_t freeDisk_ = 0;
    std::int32_t freeBattery_ = 0;
    std::int32_t Charging_ = 0;
    std::optional<std::vector<platform::device::ProcessStatistics::ProcessorTicks>> previousTicks_;
    std::vector<platform::ObserverToken> observers_;
    platform::Lifetime alive_;
};

/*
 * Measures each foreground session of the app and reports it to the watch manager. Activation
 * opens two records, takes the device state and starts timers; each sample adds to running totals
 * and hands the manager an updated partial record. Entering the background closes the session and
 * delivers the finished one. Battery and orientation notices update the crash details between
 * samples. The callbacks share the totals and records without locks, and the timers run on the
 * main run loop.
 */
#include "VQX_IOS/qxPerformance/ApplicationSessionHook/ApplicationSessionHook.h"

#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Device/DeviceStatus.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Application.h"

#include <limits>

using platform::device::DeviceStatus;
using platform::device::ProcessStatistics;

ApplicationSessionHook::ApplicationSessionHook(qxPfWatchManager& manager)
    : manager_(manager)
{
}

ApplicationSessionHook::~ApplicationSessionHook()
{
    // Observers and timers go first; ending alive_ then turns any callback still held elsewhere
    // into a no-op.
    stopAgent();
    alive_.end();
}

const std::vector<std::string>& ApplicationSessionHook::OrientationArray()
{
    // The index is UIKit's interface orientation value, where landscape right is 3 and landscape
    // left is 4, so the last two must keep this order.
    static const std::vector<std::string> names { "UIInterfaceOrientationUnknown",
        "UIInterfaceOrientationPortrait", "UIInterfaceOrientationPortraitUpsideDown",
        "UIInterfaceOrientationLandscapeRight", "UIInterfaceOrientationLandscapeLeft" };
    return names;
}

std::string ApplicationSessionHook::orientationName(int value)
{
    const auto& names = OrientationArray();
    // Values 0 to 4 have names; -1 or 5 gives an empty text instead of reading outside the list.
    if (value < 0 || static_cast<std::size_t>(value) >= names.size())
        return std::string();
    return names[static_cast<std::size_t>(value)];
}

// The interface's orientation, as the status bar shows it: a page that only stands upright keeps it
// portrait while the device lies on its side.
std::string ApplicationSessionHook::interfaceOrientationName()
{
    return orientationName(static_cast<int>(platform::ui::Application::shared().statusBarOrientation()));
}

void ApplicationSessionHook::startAgent()
{
    // Starting twice would otherwise register each observer twice and handle every notice twice.
    stopAgent();
    bActive_ = false;
    auto& center = platform::NotificationCenter::defaultCenter();
    // Wraps a member function as an observer. The liveness watch is captured beside the raw
    // pointer and checked first, so the pointer is not used after the hook has ended.
    auto on = [this, alive = alive_.watch()](void (ApplicationSessionHook::*handler)()) {
        return [this, alive, handler](const platform::Notification&) {
            if (alive.alive())
                (this->*handler)();
        };
    };
    observers_.push_back(center.addObserver(platform::ui::ApplicationDidBecomeActiveNotification, nullptr,
        on(&ApplicationSessionHook::didBecomeActiveCallBack)));
    observers_.push_back(center.addObserver(platform::ui::ApplicationDidEnterBackgroundNotification, nullptr,
        on(&ApplicationSessionHook::didEnterBackgroundCallBack)));
    observers_.push_back(center.addObserver(DeviceStatus::kBatteryStateDidChangeNotification, nullptr,
        on(&ApplicationSessionHook::ChargingCallBack)));
    observers_.push_back(center.addObserver(DeviceStatus::kOrientationDidChangeNotification, nullptr,
        on(&ApplicationSessionHook::ChargeDeviceOrientation)));
}

// Can be called repeatedly, since the token list and timer ids are cleared. An open session is not
// delivered here; only the background callback does that.
void ApplicationSessionHook::stopAgent()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    for (auto token : observers_)
        center.removeObserver(token);
    observers_.clear();
    stopPickTimmer();
    platform::RunLoop::main().cancelTimer(firstSample_);
    firstSample_ = 0;
}

void ApplicationSessionHook::readDeviceState()
{
    auto state = DeviceStatus::batteryState();
    // A full battery counts as charging, so the flag is 1 for both states and 0 for the rest.
    Charging_
        = state == DeviceStatus::BatteryState::Charging || state == DeviceStatus::BatteryState::Full ? 1 : 0;
    // Memory and disk are kept in units of 1024 bytes: 3,145,728 free and inactive bytes give
    // 3072. A failed reading leaves a marker instead, the largest 64-bit value for memory and -1
    // for disk.
    auto& source = ProcessStatistics::source();
    if (auto memory = source.memory())
        freeMemory_ = static_cast<std::int64_t>((memory->freeBytes + memory->inactiveBytes) >> 10);
    else
        freeMemory_ = std::numeric_limits<std::int64_t>::max();
    // The app's data folder stands for the phone's "/var".
    if (auto disk = source.availableDiskBytes(platform::Home::root()))
        freeDisk_ = static_cast<std::int64_t>(*disk / 1024);
    else
        freeDisk_ = -1;
    DeviceStatus::setBatteryMonitoringEnabled(true);
    // The level is a fraction, turned into a whole percentage by dropping decimals: 0.5 becomes
    // 50.
    freeBattery_ = static_cast<std::int32_t>(DeviceStatus::batteryLevel() * 100.0f);
    ScreenOrientation_ = interfaceOrientationName();
}

void ApplicationSessionHook::handCrashExtraInfo()
{
    // Uses the values last stored by readDeviceState, so that must run first. A new record is made
    // each time, leaving those handed over earlier unchanged.
    auto extra = std::make_shared<Qx_Pf_CrashExtraInfo>();
    extra->setFreeMemory(std::to_string(freeMemory_));
    extra->setFreeDisk(std::to_string(freeDisk_));
    extra->setFreeBattery(std::to_string(freeBattery_));
    extra->setCharging(std::to_string(Charging_));
    extra->setScreenOrientation(ScreenOrientation_);
    manager_.changeCrashExtraInfo(extra);
}

void ApplicationSessionHook::didBecomeActiveCallBack()
{
    if (bActive_)
        return; // a session is open: an alert came and went without the background
    bActive_ = true;
    // current_ is delivered once, when the session ends; forCrash_ is handed over again after each
    // sample, so the manager has figures even if that end never comes.
    current_ = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    forCrash_ = std::make_shared<Qx_Pf_ApplicationSessionInfo>();
    current_->setAppActiviTime(qxPfWatchManager::getTime());
    // Copied rather than read again, so both records carry the same start time.
    forCrash_->setAppActiviTime(current_->appActiviTime());
    pick_Count_ = 0;
    cpu_app_count_ = 0;
    cpu_sys_count_ = 0;
    cpu_sys_total_ = 0;
    cpu_app_total_ = 0;
    mem_sys_ = 0;
    mem_app_total_ = 0;
    readDeviceState();
    handCrashExtraInfo();
    platform::RunLoop::main().cancelTimer(firstSample_);
    // A single early sample, apart from the regular ones, so that a short session can still have
    // measurements.
    firstSample_
        = platform::RunLoop::main().addTimer(kFirstSampleDelay, false, [this, alive = alive_.watch()] {
              if (alive.alive()) {
                  firstSample_ = 0;
                  gotoPick();
              }
          });
    PickTimmerStart();
}

void ApplicationSessionHook::PickTimmerStart()
{
    platform::RunLoop::main().cancelTimer(pickTimer_);
    // The timer fires once and is set again after its sample, so samples cannot pile up.
    // Cancelling the old timer first keeps a single chain running.
    pickTimer_ = platform::RunLoop::main().addTimer(kSampleInterval, false, [this, alive = alive_.watch()] {
        if (alive.alive()) {
            pickTimer_ = 0;
            gotoPick();
            PickTimmerStart();
        }
    });
}

void ApplicationSessionHook::stopPickTimmer()
{
    if (pickTimer_)
        platform::RunLoop::main().cancelTimer(pickTimer_);
    pickTimer_ = 0;
}

std::optional<float> ApplicationSessionHook::app_cpu_usage() const
{
    auto load = ProcessStatistics::source().appProcessorLoad();
    if (!load)
        return std::nullopt;
    return static_cast<float>(*load);
}

float ApplicationSessionHook::systemCpuUsage()
{
    return systemCpuUsageReading().value_or(0.0f);
}

// The tick counters only accumulate, so load is the busy share of their growth since the last
// call. With growth of user 30, system 10, nice 0 and idle 60, a processor is 40 percent busy; a
// second one at 20 makes the result 30. The first call has no earlier ticks and measures from
// zero.
std::optional<float> ApplicationSessionHook::systemCpuUsageReading()
{
    auto& source = ProcessStatistics::source();
    int processors = source.processorCount().value_or(1);
    auto ticks = source.processorTicks();
    if (!ticks)
        return std::nullopt;
    float sum = 0;
    for (int index = 0; index < processors && static_cast<std::size_t>(index) < ticks->size(); ++index) {
        const auto& now = (*ticks)[static_cast<std::size_t>(index)];
        ProcessStatistics::ProcessorTicks before;
        if (previousTicks_ && static_cast<std::size_t>(index) < previousTicks_->size())
            before = (*previousTicks_)[static_cast<std::size_t>(index)];
        auto grown = [](std::uint64_t later, std::uint64_t earlier) {
            // The counters are unsigned: without this test, one that went back would give a huge
            // difference instead of 0.
            return later >= earlier ? later - earlier : 0;
        };
        double busy = static_cast<double>(
            grown(now.user, before.user) + grown(now.system, before.system) + grown(now.nice, before.nice));
        double all = busy + static_cast<double>(grown(now.idle, before.idle));
        // A processor whose counters did not move adds nothing, which also avoids dividing zero by
        // zero.
        if (all > 0)
            sum += static_cast<float>(busy / all * 100.0);
    }
    // Moves the baseline for the next reading, so a call to systemCpuUsage also shortens the span
    // that the next sample covers.
    previousTicks_ = std::move(ticks);
    return processors > 0 ? sum / static_cast<float>(processors) : 0.0f;
}

void ApplicationSessionHook::applyAverages(Qx_Pf_ApplicationSessionInfo& record) const
{
    // Without a sample the record keeps its initial figures.
    if (pick_Count_ <= 0)
        return;
    // Processor loads are divided by their own count of successful readings: with three samples
    // but only loads of 10 and 20 read, the average is 15, not 10.
    record.setCpu_sys_avg(cpu_sys_count_ > 0 ? cpu_sys_total_ / static_cast<float>(cpu_sys_count_) : 0.0f);
    record.setCpu_app_avg(cpu_app_count_ > 0 ? cpu_app_total_ / static_cast<float>(cpu_app_count_) : 0.0f);
    record.setMem_sys(mem_sys_);
    record.setMem_app_avg(mem_app_total_ / pick_Count_);
}

void ApplicationSessionHook::gotoPick()
{
    // No activation has been seen yet, so there is no record to fill.
    if (!forCrash_)
        return;
    ++pick_Count_;
    if (auto app = app_cpu_usage()) {
        cpu_app_total_ += *app;
        ++cpu_app_count_;
    }
    auto& source = ProcessStatistics::source();
    if (auto system = systemCpuUsageReading()) {
        cpu_sys_total_ += *system;
        ++cpu_sys_count_;
    }
    auto memory = source.memory();
    // Total memory is the latest reading, not an average, in units of 1024 bytes: 8 GiB is
    // 8,388,608, which fits in 32 bits.
    mem_sys_ = memory ? static_cast<std::int32_t>(memory->totalBytes >> 10) : 0;
    auto resident = source.residentBytes();
    mem_app_total_ += resident ? static_cast<std::int32_t>(static_cast<double>(*resident) / 1024.0) : 0;
    forCrash_->setWatchTime(forCrash_->appActiviTime());
    // Must follow the additions above, so that the record handed over includes this sample.
    applyAverages(*forCrash_);
    manager_.changeAppSessionInfo(forCrash_);
    readDeviceState();
    handCrashExtraInfo();
}

void ApplicationSessionHook::didEnterBackgroundCallBack()
{
    // Cleared before the early return below, so the next activation opens a session in either
    // case.
    bActive_ = false;
    stopPickTimmer();
    if (!current_ || !forCrash_)
        return; // started while the app was already active: nothing measured
    current_->setAppBackgroundTime(qxPfWatchManager::getTime());
    current_->setWatchTime(current_->appActiviTime());
    applyAverages(*current_);
    // Both records get the same end time and averages, so the manager's partial copy agrees with
    // the finished one.
    forCrash_->setAppBackgroundTime(current_->appBackgroundTime());
    forCrash_->setWatchTime(forCrash_->appActiviTime());
    applyAverages(*forCrash_);
    // The manager keeps this record; the next activation makes a new one.
    manager_.addWatchRecord(current_);
    manager_.changeAppSessionInfo(forCrash_);
}

void ApplicationSessionHook::ChargingCallBack()
{
    auto state = DeviceStatus::batteryState();
    Charging_
        = state == DeviceStatus::BatteryState::Charging || state == DeviceStatus::BatteryState::Full ? 1 : 0;
    // Sends the flag alone at once; memory, disk and battery level wait for the next sample.
    manager_.changeChargingState(std::to_string(Charging_));
}

void ApplicationSessionHook::ChargeDeviceOrientation()
{
    std::string name = interfaceOrientationName();
    // The device can turn without the interface following, so an unchanged name is not reported
    // again.
    if (name == ScreenOrientation_)
        return;
    ScreenOrientation_ = name;
    manager_.changeScreenOrientation(name);
}

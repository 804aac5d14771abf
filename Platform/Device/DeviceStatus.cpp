/*
 * Keeps battery, orientation and network values in process-wide atomics that the static getters
 * read and the setters write. The monitoring flag gates the battery: while it is off, the getters
 * hide the stored state and level, and a state change posts nothing.
 */
#include "Platform/Device/DeviceStatus.h"

#include "Platform/Foundation/NotificationCenter.h"

#include <atomic>

namespace platform::device {

namespace {
std::atomic<int> gStatusBatteryState { 0 };
std::atomic<float> gStatusBatteryLevel { -1.0f };
std::atomic<bool> gStatusMonitoring { false };
// The ints are enum values: 1 is Portrait here and WiFi below.
std::atomic<int> gStatusOrientation { 1 };
std::atomic<int> gStatusNetwork { 1 };
} // namespace

DeviceStatus::BatteryState DeviceStatus::batteryState()
{
    if (!gStatusMonitoring)
        return BatteryState::Unknown;
    return static_cast<BatteryState>(gStatusBatteryState.load());
}

float DeviceStatus::batteryLevel()
{
    return gStatusMonitoring ? gStatusBatteryLevel.load() : -1.0f;
}

bool DeviceStatus::isBatteryMonitoringEnabled()
{
    return gStatusMonitoring;
}

void DeviceStatus::setBatteryMonitoringEnabled(bool enabled)
{
    gStatusMonitoring = enabled;
}

DeviceStatus::Orientation DeviceStatus::orientation()
{
    return static_cast<Orientation>(gStatusOrientation.load());
}

void DeviceStatus::setBatteryState(BatteryState state)
{
    // exchange() stores the new value and returns the old one in one step: with monitoring on,
    // going from 1 to 2 posts once and setting 2 again posts nothing.
    if (gStatusBatteryState.exchange(static_cast<int>(state)) != static_cast<int>(state) && gStatusMonitoring)
        NotificationCenter::defaultCenter().post(kBatteryStateDidChangeNotification);
}

void DeviceStatus::setBatteryLevel(float level)
{
    gStatusBatteryLevel = level;
}

void DeviceStatus::setOrientation(Orientation orientation)
{
    gStatusOrientation = static_cast<int>(orientation);
    // Posts on each call, even when the orientation is unchanged.
    NotificationCenter::defaultCenter().post(kOrientationDidChangeNotification);
}

DeviceStatus::Network DeviceStatus::network()
{
    return static_cast<Network>(gStatusNetwork.load());
}

void DeviceStatus::setNetwork(Network network)
{
    gStatusNetwork = static_cast<int>(network);
}

// Restores the values the atomics start with, so keep the two in step. Nothing is posted.
void DeviceStatus::reset()
{
    gStatusNetwork = 1;
    gStatusBatteryState = 0;
    gStatusBatteryLevel = -1.0f;
    gStatusMonitoring = false;
    gStatusOrientation = 1;
}

} // namespace platform::device

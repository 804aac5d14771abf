#pragma once

namespace platform::device {

// The battery and the way the device is held. On Linux these are settable values; the host and tests
// set them, and a change posts its notification on the default center (on the setting thread).
// Thread-safe.
class DeviceStatus {
public:
    enum class BatteryState { Unknown = 0, Unplugged = 1, Charging = 2, Full = 3 };
    // The interface orientation values: unknown, portrait, upside down, landscape right, left.
    enum class Orientation {
        Unknown = 0,
        Portrait = 1,
        PortraitUpsideDown = 2,
        LandscapeRight = 3,
        LandscapeLeft = 4
    };

    static constexpr const char* kBatteryStateDidChangeNotification
        = "UIDeviceBatteryStateDidChangeNotification";
    static constexpr const char* kOrientationDidChangeNotification
        = "UIDeviceOrientationDidChangeNotification";

    // The network the status bar shows.
    enum class Network { None = 0, WiFi = 1, Cellular = 2 };
    static Network network();
    static void setNetwork(Network network);

    static BatteryState batteryState();
    // 0.0 to 1.0; −1.0 while unknown or while monitoring is off.
    static float batteryLevel();
    static bool isBatteryMonitoringEnabled();
    static void setBatteryMonitoringEnabled(bool enabled);
    static Orientation orientation();

    static void setBatteryState(BatteryState state);
    static void setBatteryLevel(float level);
    static void setOrientation(Orientation orientation);
    // Unknown battery, monitoring off, portrait, Wi-Fi.
    static void reset();
};

} // namespace platform::device

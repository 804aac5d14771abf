#pragma once

#include <string>
#include <string_view>

// The device fields of every order description: a stable device id kept in the keychain (account
// "KVDeviceId", service "SERVICE_DeviceId"), the model's display name, the system version, and whether
// the layout is the pad one. Class operations; main thread.
class WQDeviceInfo {
public:
    static constexpr const char* kKeychainAccount = "KVDeviceId";
    static constexpr const char* kKeychainService = "SERVICE_DeviceId";

    // The stored id, else the per-vendor UUID, stored for next time. When it cannot be stored the id
    // stays in memory for the rest of the process, so every order of this run carries the same id.
    static std::string deviceID();
    static std::string iosVersion();
    // The raw machine identifier ("iPhone7,2").
    static std::string platform();
    // Its display name ("iPhone 6"); an identifier the table does not know comes back unchanged.
    static std::string platformString();
    static std::string platformString(std::string_view identifier);
    // The installed clock's local time as "yyyy-MM-dd HH:mm:ss".
    static std::string systemTimeInfo();
    static bool isTargetForIPad();
    // The main bundle's executable is "KVPlumora" (the component runs inside the wallet itself).
    static bool isRunInPlumora();
};

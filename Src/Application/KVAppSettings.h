#pragma once

#include <string>

// The application shell's settings that name outside parties: the monitoring application key, the
// chat and micro-blog platforms' app ids, the app's own URL scheme and the shown name. Each is defined
// here once with its built-in value and can be replaced at start (the app host does). Main thread.
class KVAppSettings {
public:
    // 32 hexadecimal digits.
    static std::string monitoringAppKey();
    static void setMonitoringAppKey(std::string key);
    static std::string weiXinAppID();
    static void setWeiXinAppID(std::string id);
    static std::string sinaWeiBoAppKey();
    static void setSinaWeiBoAppKey(std::string key);
    static std::string appURLScheme();
    static void setAppURLScheme(std::string scheme);
    // "普路摩钱包".
    static std::string appDisplayName();
    // Restores the built-in values (tests).
    static void reset();
};

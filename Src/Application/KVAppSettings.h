#pragma once

#include <string>

// The application shell's settings that name outside parties: the monitoring application key, the
// chat and micro-blog platforms' app ids, the app's own URL scheme, the shown name, the store page, the
// wealth host and the news page. Each is defined here once with its built-in value and can be replaced at
// start (the app host does). Main thread.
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
    // The app's page in the store, opened by the version alert's update button. https only: a setter
    // refuses any other address and keeps the one before.
    static std::string appStorePageURL();
    static bool setAppStorePageURL(std::string url);
    // The wealth host's base address, ending in "/" (one is added when missing); https only.
    static std::string wealthHostURL();
    static bool setWealthHostURL(std::string url);
    // The wealth tab's portal: the host followed by "lcportal/app/index.htm".
    static std::string wealthPortalURL();
    // The securities news page of the information tab; https only.
    static std::string newsPageURL();
    static bool setNewsPageURL(std::string url);
    // How long the launch holds the main thread on the launch screen after asking for the switch list
    // (1 s; the loop runs meanwhile, on the clock). A host that shows no launch screen, such as one
    // that renders the launched screen and exits, may set 0; a negative value counts as 0.
    static double launchScreenWait();
    static void setLaunchScreenWait(double seconds);
    // Restores the built-in values (tests).
    static void reset();
};

/*
 * Keeps the shell's settings in one static struct that the getters copy from and the setters write
 * to. The member initialisers are the built-in values, so a reset assigns a fresh struct. Ids,
 * keys and the scheme are stored as given, while web addresses pass an https check first and the
 * setter's result tells whether they were stored. There is no lock, so values are to be set on the
 * main thread before pages read them.
 */
#include "Src/Application/KVAppSettings.h"

#include <algorithm>
#include <utility>

namespace {

struct KVAppSettingValues {
    std::string monitoringAppKey = "5fbc3861a7b5e0007d0492c564a6b36c";
    std::string weiXinAppID = "wx3d1f7a92c04be581";
    std::string sinaWeiBoAppKey = "2840517369";
    std::string appURLScheme = "plumorawallet";
    std::string appStorePageURL = "https://apps.apple.com/cn/app/id1088561216";
    std::string wealthHostURL = "https://licai.plumorawallet.com/";
    std::string newsPageURL = "https://news.plumorawallet.com/app/index.htm";
    double launchScreenWait = 1.0;
};

// Addresses from outside settings must be https; anything else keeps the value before.
bool kvAppSettingIsHttps(const std::string& url)
{
    // Tests the prefix at position 0, case-sensitively, and asks for at least one character after
    // its 8; the rest of the address is not looked at.
    return url.rfind("https://", 0) == 0 && url.size() > 8;
}

KVAppSettingValues& appSettingValues()
{
    static KVAppSettingValues values;
    return values;
}

} // namespace

std::string KVAppSettings::monitoringAppKey()
{
    return appSettingValues().monitoringAppKey;
}

void KVAppSettings::setMonitoringAppKey(std::string key)
{
    appSettingValues().monitoringAppKey = std::move(key);
}

std::string KVAppSettings::weiXinAppID()
{
    return appSettingValues().weiXinAppID;
}

void KVAppSettings::setWeiXinAppID(std::string id)
{
    appSettingValues().weiXinAppID = std::move(id);
}

std::string KVAppSettings::sinaWeiBoAppKey()
{
    return appSettingValues().sinaWeiBoAppKey;
}

void KVAppSettings::setSinaWeiBoAppKey(std::string key)
{
    appSettingValues().sinaWeiBoAppKey = std::move(key);
}

std::string KVAppSettings::appURLScheme()
{
    return appSettingValues().appURLScheme;
}

void KVAppSettings::setAppURLScheme(std::string scheme)
{
    appSettingValues().appURLScheme = std::move(scheme);
}

std::string KVAppSettings::appDisplayName()
{
    return "普路摩钱包";
}

void KVAppSettings::reset()
{
    appSettingValues() = KVAppSettingValues {};
}

std::string KVAppSettings::appStorePageURL()
{
    return appSettingValues().appStorePageURL;
}

bool KVAppSettings::setAppStorePageURL(std::string url)
{
    if (!kvAppSettingIsHttps(url))
        return false;
    appSettingValues().appStorePageURL = std::move(url);
    return true;
}

std::string KVAppSettings::wealthHostURL()
{
    return appSettingValues().wealthHostURL;
}

bool KVAppSettings::setWealthHostURL(std::string url)
{
    if (!kvAppSettingIsHttps(url))
        return false;
    // back() is valid because the check above let through only texts longer than 8 characters. The
    // slash lets wealthPortalURL append its path directly.
    if (url.back() != '/')
        url.push_back('/');
    appSettingValues().wealthHostURL = std::move(url);
    return true;
}

// Joined on each call, so it follows a host that was set later.
std::string KVAppSettings::wealthPortalURL()
{
    // "%@lcportal/app/index.htm" with the host's base address.
    return wealthHostURL() + "lcportal/app/index.htm";
}

std::string KVAppSettings::newsPageURL()
{
    return appSettingValues().newsPageURL;
}

double KVAppSettings::launchScreenWait()
{
    return appSettingValues().launchScreenWait;
}

void KVAppSettings::setLaunchScreenWait(double seconds)
{
    // The order of the arguments matters: for NaN the comparison inside std::max is false and 0.0
    // is returned. -2 gives 0, 1.5 stays, and there is no upper limit.
    appSettingValues().launchScreenWait = std::max(0.0, seconds);
}

bool KVAppSettings::setNewsPageURL(std::string url)
{
    if (!kvAppSettingIsHttps(url))
        return false;
    appSettingValues().newsPageURL = std::move(url);
    return true;
}

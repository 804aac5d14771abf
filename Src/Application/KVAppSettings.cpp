#include "Src/Application/KVAppSettings.h"

#include <utility>

namespace {

struct KVAppSettingValues {
    std::string monitoringAppKey = "5f2c8e41b7a94d03a6e1c9d27b4f8a10";
    std::string weiXinAppID = "wx3d1f7a92c04be581";
    std::string sinaWeiBoAppKey = "2840517369";
    std::string appURLScheme = "plumorawallet";
};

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

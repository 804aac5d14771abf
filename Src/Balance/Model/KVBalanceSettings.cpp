#include "Src/Balance/Model/KVBalanceSettings.h"

#include <mutex>

namespace {

std::mutex& balanceSettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::string& balanceSignKey()
{
    static std::string key = KVBalanceSettings::kDefaultRechargeSignKey;
    return key;
}

std::string& balanceMobileWebBase()
{
    static std::string url = KVBalanceSettings::kDefaultMobileWebBaseURL;
    return url;
}

} // namespace

std::string KVBalanceSettings::rechargeSignKey()
{
    std::lock_guard lock(balanceSettingsMutex());
    return balanceSignKey();
}

void KVBalanceSettings::setRechargeSignKey(std::string key)
{
    std::lock_guard lock(balanceSettingsMutex());
    balanceSignKey() = std::move(key);
}

std::string KVBalanceSettings::mobileWebBaseURL()
{
    std::lock_guard lock(balanceSettingsMutex());
    return balanceMobileWebBase();
}

void KVBalanceSettings::setMobileWebBaseURL(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    std::lock_guard lock(balanceSettingsMutex());
    balanceMobileWebBase() = std::move(url);
}

void KVBalanceSettings::reset()
{
    setRechargeSignKey(kDefaultRechargeSignKey);
    setMobileWebBaseURL(kDefaultMobileWebBaseURL);
}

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

void KVBalanceSettings::reset()
{
    setRechargeSignKey(kDefaultRechargeSignKey);
}

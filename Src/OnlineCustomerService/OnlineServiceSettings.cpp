/*
 * Holds the chat's two host addresses and the hotline in one process-wide record behind a mutex.
 * Setters store a value as given; getters work out the fallback and the trailing slash on each
 * call, so a later change of the request client's server shows up at once. Strings are returned as
 * copies and stay valid after the lock is released.
 */
#include "Src/OnlineCustomerService/OnlineServiceSettings.h"

#include "KVCommonLibs/KVCommon/KVServiceHotline.h"

#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <mutex>

namespace {

struct OnlineServiceSettingValues {
    std::mutex mutex;
    std::string chatHost;
    std::string messageHost;
    std::string hotline; // empty: the wallet's one hotline
};

OnlineServiceSettingValues& onlineServiceSettings()
{
    // Built on first use, so the settings also work when called during static initialisation.
    static OnlineServiceSettingValues values;
    return values;
}

std::string onlineServiceWithSlash(std::string url)
{
    // An empty address stays empty instead of becoming a lone "/".
    if (!url.empty() && url.back() != '/')
        url += '/';
    return url;
}

} // namespace

std::string OnlineServiceSettings::chatHostBaseURL()
{
    auto& values = onlineServiceSettings();
    // The lock is held while the request client's settings are read. std::mutex is not recursive,
    // so that call must not come back into this class.
    std::lock_guard lock(values.mutex);
    return onlineServiceWithSlash(
        values.chatHost.empty() ? KVHttpClientSettings::messageServerBaseURL() : values.chatHost);
}

void OnlineServiceSettings::setChatHostBaseURL(std::string url)
{
    auto& values = onlineServiceSettings();
    std::lock_guard lock(values.mutex);
    values.chatHost = std::move(url);
}

std::string OnlineServiceSettings::messageHostBaseURL()
{
    auto& values = onlineServiceSettings();
    std::lock_guard lock(values.mutex);
    return onlineServiceWithSlash(
        values.messageHost.empty() ? KVHttpClientSettings::messageServerBaseURL() : values.messageHost);
}

void OnlineServiceSettings::setMessageHostBaseURL(std::string url)
{
    auto& values = onlineServiceSettings();
    std::lock_guard lock(values.mutex);
    values.messageHost = std::move(url);
}

std::string OnlineServiceSettings::hotline()
{
    auto& values = onlineServiceSettings();
    std::lock_guard lock(values.mutex);
    return KVServiceHotline::orShared(values.hotline);
}

void OnlineServiceSettings::setHotline(std::string number)
{
    auto& values = onlineServiceSettings();
    std::lock_guard lock(values.mutex);
    values.hotline = std::move(number);
}

void OnlineServiceSettings::reset()
{
    auto& values = onlineServiceSettings();
    // One lock covers all three, so no reader finds the settings half cleared.
    std::lock_guard lock(values.mutex);
    values.chatHost.clear();
    values.messageHost.clear();
    values.hotline.clear();
}

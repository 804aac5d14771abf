#include "Src/CampusCard/Controller/CampusPreferenceViewController.h"

#include "Platform/Foundation/Text.h"

#include <mutex>

namespace {

struct PreferenceSettings {
    std::mutex mutex;
    std::string base = CampusPreferenceViewController::kDefaultBaseURL;
    bool plainHTTP = false;
};

PreferenceSettings& preferenceSettings()
{
    static PreferenceSettings settings;
    return settings;
}

} // namespace

std::shared_ptr<CampusPreferenceViewController> CampusPreferenceViewController::create(const std::string& url)
{
    auto page = std::shared_ptr<CampusPreferenceViewController>(new CampusPreferenceViewController());
    page->configureWithUrl(isAllowedAddress(url) ? url : defaultURL());
    return page;
}

std::string CampusPreferenceViewController::defaultURL()
{
    auto& settings = preferenceSettings();
    std::lock_guard lock(settings.mutex);
    return settings.base + kPath;
}

bool CampusPreferenceViewController::isAllowedAddress(const std::string& url)
{
    if (platform::Text::hasPrefix(url, "https://") && url.size() > 8)
        return true;
    return allowsPlainHTTP() && platform::Text::hasPrefix(url, "http://") && url.size() > 7;
}

bool CampusPreferenceViewController::setBaseURL(std::string url)
{
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    if (!isAllowedAddress(url))
        return false;
    auto& settings = preferenceSettings();
    std::lock_guard lock(settings.mutex);
    settings.base = std::move(url);
    return true;
}

bool CampusPreferenceViewController::allowsPlainHTTP()
{
    auto& settings = preferenceSettings();
    std::lock_guard lock(settings.mutex);
    return settings.plainHTTP;
}

void CampusPreferenceViewController::setAllowsPlainHTTP(bool allows)
{
    auto& settings = preferenceSettings();
    std::lock_guard lock(settings.mutex);
    settings.plainHTTP = allows;
}

void CampusPreferenceViewController::reset()
{
    auto& settings = preferenceSettings();
    std::lock_guard lock(settings.mutex);
    settings.base = kDefaultBaseURL;
    settings.plainHTTP = false;
}

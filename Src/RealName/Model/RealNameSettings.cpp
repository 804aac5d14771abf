#include "Src/RealName/Model/RealNameSettings.h"

#include <mutex>

namespace {

struct RealNameSettingValues {
    std::mutex mutex;
    std::string staticBase = "https://static.plumora.com/qavClientApp";
    int yearSpan = 20;
};

RealNameSettingValues& realNameSettingValues()
{
    static RealNameSettingValues values;
    return values;
}

} // namespace

std::string RealNameSettings::staticResourceBaseURL()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.staticBase;
}

void RealNameSettings::setStaticResourceBaseURL(std::string url)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    values.staticBase = std::move(url);
}

int RealNameSettings::expiryYearSpan()
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    return values.yearSpan;
}

void RealNameSettings::setExpiryYearSpan(int years)
{
    auto& values = realNameSettingValues();
    std::lock_guard lock(values.mutex);
    values.yearSpan = years < 0 ? 0 : years;
}

void RealNameSettings::reset()
{
    setStaticResourceBaseURL("https://static.plumora.com/qavClientApp");
    setExpiryYearSpan(20);
}

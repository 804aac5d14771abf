#include "VQX_IOS/VQXIOSSettings.h"

#include <mutex>

struct VQXIOSSettings::State {
    mutable std::mutex mutex;
    std::string applicationKey = kDefaultApplicationKey;
    std::string uploadSalt = kDefaultUploadSalt;
    std::string analyticsHost = kDefaultAnalyticsHost;
    std::string analyticsTestHost = kDefaultAnalyticsTestHost;
    std::string performanceHost = kDefaultPerformanceHost;
    std::string performancePreHost = kDefaultPerformancePreHost;
};

VQXIOSSettings::VQXIOSSettings()
    : state_(std::make_unique<State>())
{
}

VQXIOSSettings& VQXIOSSettings::shared()
{
    static VQXIOSSettings* settings = new VQXIOSSettings;
    return *settings;
}

std::string VQXIOSSettings::baseURL(const std::string& host)
{
    if (host.find("://") != std::string::npos)
        return host;
    return "https://" + host;
}

void VQXIOSSettings::reset()
{
    std::lock_guard lock(state_->mutex);
    State fresh;
    state_->applicationKey = fresh.applicationKey;
    state_->uploadSalt = fresh.uploadSalt;
    state_->analyticsHost = fresh.analyticsHost;
    state_->analyticsTestHost = fresh.analyticsTestHost;
    state_->performanceHost = fresh.performanceHost;
    state_->performancePreHost = fresh.performancePreHost;
}

#define QX_SETTING(getter, setter, member)                                                                   \
    std::string VQXIOSSettings::getter() const                                                               \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        return state_->member;                                                                               \
    }                                                                                                        \
    void VQXIOSSettings::setter(std::string value)                                                           \
    {                                                                                                        \
        std::lock_guard lock(state_->mutex);                                                                 \
        state_->member = std::move(value);                                                                   \
    }

QX_SETTING(applicationKey, setApplicationKey, applicationKey)
QX_SETTING(uploadSalt, setUploadSalt, uploadSalt)
QX_SETTING(analyticsHost, setAnalyticsHost, analyticsHost)
QX_SETTING(analyticsTestHost, setAnalyticsTestHost, analyticsTestHost)
QX_SETTING(performanceHost, setPerformanceHost, performanceHost)
QX_SETTING(performancePreHost, setPerformancePreHost, performancePreHost)

#undef QX_SETTING

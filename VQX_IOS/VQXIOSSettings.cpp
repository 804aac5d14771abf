#include "VQX_IOS/VQXIOSSettings.h"

#include <iterator>
#include <mutex>

struct VQXIOSSettings::State {
    mutable std::mutex mutex;
    std::string applicationKey = kDefaultApplicationKey;
    std::string uploadSalt = kDefaultUploadSalt;
    std::string analyticsHost = kDefaultAnalyticsHost;
    std::string analyticsTestHost = kDefaultAnalyticsTestHost;
    std::string performanceHost = kDefaultPerformanceHost;
    std::string performancePreHost = kDefaultPerformancePreHost;
    std::string dnsCheckHost = kDefaultDnsCheckHost;
    std::vector<std::string> dnsCheckTestHosts { std::begin(kDefaultDnsCheckTestHosts),
        std::end(kDefaultDnsCheckTestHosts) };
    std::string placeSearchHost = kDefaultPlaceSearchHost;
    std::string ipLookupHost = kDefaultIpLookupHost;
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
    state_->dnsCheckHost = fresh.dnsCheckHost;
    state_->dnsCheckTestHosts = fresh.dnsCheckTestHosts;
    state_->placeSearchHost = fresh.placeSearchHost;
    state_->ipLookupHost = fresh.ipLookupHost;
}

std::vector<std::string> VQXIOSSettings::dnsCheckTestHosts() const
{
    std::lock_guard lock(state_->mutex);
    return state_->dnsCheckTestHosts;
}

void VQXIOSSettings::setDnsCheckTestHosts(std::vector<std::string> hosts)
{
    std::lock_guard lock(state_->mutex);
    state_->dnsCheckTestHosts = std::move(hosts);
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
QX_SETTING(dnsCheckHost, setDnsCheckHost, dnsCheckHost)
QX_SETTING(placeSearchHost, setPlaceSearchHost, placeSearchHost)
QX_SETTING(ipLookupHost, setIpLookupHost, ipLookupHost)

#undef QX_SETTING

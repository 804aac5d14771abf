/*
 * Holds the web container's process-wide settings and decides from them which page addresses may
 * use guarded features. The texts sit in one struct behind one mutex and are handed out as copies,
 * except the member passport base and the hot line, which KVWebTrustLoginService keeps. Two values
 * left empty are worked out on reading: the passport base from the network settings, the host list
 * from the configured bases. Since the mutex is not recursive, getters that call other getters let
 * go of it first.
 */
#include "Src/UIWebView/KVWebSettings.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Net/URL.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/KVWebTrustLoginService.h"

#include <atomic>
#include <mutex>

namespace {

struct KVWebSettingValues {
    std::string passportBase;
    std::string shoppingScheme = "tessaroapp";
    std::string appScheme = "plumorawallet";
    // Deployment values shared with the servers of the pages that read them.
    std::string keyA = "KVPlumoraDevA001";
    std::string passwordB = "KVPlumoraLicB002";
    std::string keyC = "KVPlumoraLicC003";
    // Empty means no explicit list: trustedPageHosts() then collects the hosts of the bases.
    std::vector<std::string> trustedHosts;
    std::string insurance = "https://insurance.plumora.com/";
    std::string consumerCredit = "https://credit.plumora.com/";
    std::string lottery = "https://lottery.plumora.com/";
    std::string groupPurchase = "http://tuan.plumora.com/";
    std::string channelURL = "https://kh.plumora-sec.com/channel";
    std::string channelKey = "00000000000000000000000000000000";
    std::string channelUserId = "plumora-wallet";
};

std::mutex& kvWebSettingsMutex()
{
    static std::mutex mutex;
    return mutex;
}

KVWebSettingValues& kvWebSettingValues()
{
    static KVWebSettingValues values;
    return values;
}

std::string kvWebSettingsHostOf(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    return url ? url->host() : std::string();
}

} // namespace

// Each use defines one getter and setter pair over a field of the struct. The getter's copy is
// made before the lock is released, so no caller holds a reference that a later setter could
// change.
#define KV_WEB_SETTING(getter, setter, field)                                                                \
    std::string KVWebSettings::getter()                                                                      \
    {                                                                                                        \
        std::lock_guard lock(kvWebSettingsMutex());                                                          \
        return kvWebSettingValues().field;                                                                   \
    }                                                                                                        \
    void KVWebSettings::setter(std::string value)                                                            \
    {                                                                                                        \
        std::lock_guard lock(kvWebSettingsMutex());                                                          \
        kvWebSettingValues().field = std::move(value);                                                       \
    }

KV_WEB_SETTING(shoppingAppURLScheme, setShoppingAppURLScheme, shoppingScheme)
KV_WEB_SETTING(appURLScheme, setAppURLScheme, appScheme)
KV_WEB_SETTING(deviceInfoKey, setDeviceInfoKey, keyA)
KV_WEB_SETTING(deviceLicencePassword, setDeviceLicencePassword, passwordB)
KV_WEB_SETTING(deviceLicenceKey, setDeviceLicenceKey, keyC)
KV_WEB_SETTING(insuranceSiteURL, setInsuranceSiteURL, insurance)
KV_WEB_SETTING(consumerCreditSiteURL, setConsumerCreditSiteURL, consumerCredit)
KV_WEB_SETTING(lotterySiteURL, setLotterySiteURL, lottery)
KV_WEB_SETTING(groupPurchaseRootURL, setGroupPurchaseRootURL, groupPurchase)
KV_WEB_SETTING(openAccountChannelURL, setOpenAccountChannelURL, channelURL)
KV_WEB_SETTING(openAccountChannelKey, setOpenAccountChannelKey, channelKey)
KV_WEB_SETTING(openAccountChannelUserId, setOpenAccountChannelUserId, channelUserId)

namespace {
// Read without the mutex and kept outside the struct, so reset() leaves it as it was.
std::atomic<bool> kvWebUsesEngine { false };
}

bool KVWebSettings::usesWebEngine()
{
    return kvWebUsesEngine.load();
}

void KVWebSettings::setUsesWebEngine(bool uses)
{
    kvWebUsesEngine.store(uses);
}

std::string KVWebSettings::passportBaseURL()
{
    {
        std::lock_guard lock(kvWebSettingsMutex());
        if (!kvWebSettingValues().passportBase.empty())
            return kvWebSettingValues().passportBase;
    }
    std::string base = KVNetworkSettings::passportBaseURL();
    // Trailing slashes go first so the path joins once: a base ending in "com//" becomes one
    // ending in "com/ids".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/ids";
}

void KVWebSettings::setPassportBaseURL(std::string url)
{
    std::lock_guard lock(kvWebSettingsMutex());
    kvWebSettingValues().passportBase = std::move(url);
}

std::string KVWebSettings::memberPassportBaseURL()
{
    return KVWebTrustLoginService::memberPassportBaseURL();
}
void KVWebSettings::setMemberPassportBaseURL(std::string url)
{
    KVWebTrustLoginService::setMemberPassportBaseURL(std::move(url));
}
std::string KVWebSettings::hotLineNumber()
{
    return KVWebTrustLoginService::hotLineNumber();
}
void KVWebSettings::setHotLineNumber(std::string number)
{
    KVWebTrustLoginService::setHotLineNumber(std::move(number));
}

std::vector<std::string> KVWebSettings::trustedPageHosts()
{
    {
        // Released at the end of this block because getters called below take the same mutex, and
        // locking a std::mutex twice on one thread is undefined.
        std::lock_guard lock(kvWebSettingsMutex());
        if (!kvWebSettingValues().trustedHosts.empty())
            return kvWebSettingValues().trustedHosts;
    }
    // Repeated hosts may stay in the list, as it is only searched. The scheme of a base is
    // dropped, so a base on plain HTTP adds its host although only https pages pass the check.
    std::vector<std::string> hosts;
    for (const auto& base :
        { passportBaseURL(), memberPassportBaseURL(), KVHttpClientSettings::backEndBaseURL(),
            insuranceSiteURL(), consumerCreditSiteURL(), lotterySiteURL(), groupPurchaseRootURL() }) {
        std::string host = kvWebSettingsHostOf(base);
        if (!host.empty())
            hosts.push_back(host);
    }
    return hosts;
}

void KVWebSettings::setTrustedPageHosts(std::vector<std::string> hosts)
{
    std::lock_guard lock(kvWebSettingsMutex());
    kvWebSettingValues().trustedHosts = std::move(hosts);
}

bool KVWebSettings::isTrustedPageAddress(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    // Plain HTTP is never trusted: anyone on the path could write the page.
    if (!url || url->scheme() != "https" || url->host().empty())
        return false;
    std::string host = url->host();
    for (const auto& entry : trustedPageHosts()) {
        // Needed before front(), which is undefined on an empty text.
        if (entry.empty())
            continue;
        // A leading dot stands for the domain and its subdomains. For ".example.com", 12
        // characters, "example.com" equals the text after the dot, and "shop.example.com" ends in
        // the whole entry. "badexample.com" has the tail "dexample.com" and fails, because the dot
        // takes part in the comparison.
        if (entry.front() == '.') {
            if (host == entry.substr(1)
                || (host.size() > entry.size()
                    && host.compare(host.size() - entry.size(), entry.size(), entry) == 0))
                return true;
        } else if (host == entry) {
            return true;
        }
    }
    return false;
}

void KVWebSettings::reset()
{
    std::lock_guard lock(kvWebSettingsMutex());
    // Assigning a fresh struct brings back the initial values above. The mutex is still held while
    // the login service resets its own, so that function must not come back to a locking setting
    // of this class.
    kvWebSettingValues() = KVWebSettingValues();
    KVWebTrustLoginService::resetSettings();
}

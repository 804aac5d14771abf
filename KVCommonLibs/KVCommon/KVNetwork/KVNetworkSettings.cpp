/*
 * Keeps the network settings in one process-wide object guarded by a mutex, with the number of the
 * environment in use beside it in an atomic. Getters hand out copies made under the lock, so a
 * caller never holds a reference into the shared state. The single-host getters and setters all go
 * through current() and changeCurrent(), which take a pointer to the member they work on and find
 * the environment's slot with slotOf().
 */
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

#include <array>
#include <atomic>
#include <mutex>

namespace {

KVServerAddresses builtInAddresses(long number)
{
    if (number == KVNetworkSettings::kProductionEnvironment) {
        return { "https://mapi.wallet.invalid", "https://paypassport.wallet.invalid",
            "https://passport.wallet.invalid", "https://static.wallet.invalid" };
    }
    // Test environments differ only by the number in the host name: 1 gives hosts ending in
    // "-test1" before the domain.
    const std::string n = std::to_string(number);
    return { "https://mapi-test" + n + ".wallet.invalid", "https://paypassport-test" + n + ".wallet.invalid",
        "https://passport-test" + n + ".wallet.invalid", "https://static-test" + n + ".wallet.invalid" };
}

struct NetworkValues {
    std::mutex mutex;
    std::array<KVServerAddresses, KVNetworkSettings::kEnvironmentCount> environments;
    std::vector<std::string> loginAddresses;
    std::string loginExpired;
    double scale = 2.0;

    NetworkValues() { setDefaults(); }
    // Takes no lock itself: the constructor runs before the object is shared, and reset() already
    // holds the mutex, which cannot be locked twice by one thread.
    void setDefaults()
    {
        for (long i = 0; i < KVNetworkSettings::kEnvironmentCount; ++i)
            environments[i] = builtInAddresses(i);
        loginAddresses.clear();
        loginExpired = "登录已过期，请重新登录";
        scale = 2.0;
    }
};

NetworkValues& networkValues()
{
    // Built on first use, so the settings also work when called while other static objects are
    // being initialised.
    static NetworkValues instance;
    return instance;
}

// Read on every request without a lock; written at launch.
std::atomic<long> currentEnvironment { 0 };

// Maps any number to a valid array index: 2 stays 2, while -1 and 7 both become 0.
std::size_t slotOf(long number)
{
    return number >= 0 && number < KVNetworkSettings::kEnvironmentCount ? static_cast<std::size_t>(number)
                                                                        : 0;
}

// With an environment number outside 0-3 in use, the change lands in slot 0, the same slot that
// current() reads.
void changeCurrent(std::string KVServerAddresses::*field, std::string value)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.environments[slotOf(currentEnvironment.load())].*field = std::move(value);
}

std::string current(std::string KVServerAddresses::*field)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    return values.environments[slotOf(currentEnvironment.load())].*field;
}

} // namespace

long KVNetworkSettings::environment()
{
    return currentEnvironment.load();
}

void KVNetworkSettings::setEnvironment(long number)
{
    // The number is stored as given, even when out of range; it is only mapped to a slot when
    // hosts are looked up, so environment() returns 7 after 7 was set.
    currentEnvironment.store(number);
}

KVServerAddresses KVNetworkSettings::addressesOfEnvironment(long number)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    return values.environments[slotOf(number)];
}

void KVNetworkSettings::setAddressesOfEnvironment(long number, KVServerAddresses addresses)
{
    // Unlike reading, writing does not fall back to environment 0: a number out of range is
    // ignored, so it cannot overwrite the hosts of 0.
    if (number < 0 || number >= kEnvironmentCount)
        return;
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.environments[static_cast<std::size_t>(number)] = std::move(addresses);
}

KVServerAddresses KVNetworkSettings::addresses()
{
    // All four hosts are copied under one lock and belong to one environment, whereas separate
    // calls to the single getters may straddle a change.
    return addressesOfEnvironment(environment());
}

std::string KVNetworkSettings::backEndBaseURL()
{
    return current(&KVServerAddresses::backEndBaseURL);
}
std::string KVNetworkSettings::payPassportBaseURL()
{
    return current(&KVServerAddresses::payPassportBaseURL);
}
std::string KVNetworkSettings::passportBaseURL()
{
    return current(&KVServerAddresses::passportBaseURL);
}
std::string KVNetworkSettings::staticBaseURL()
{
    return current(&KVServerAddresses::staticBaseURL);
}
void KVNetworkSettings::setBackEndBaseURL(std::string url)
{
    changeCurrent(&KVServerAddresses::backEndBaseURL, std::move(url));
}
void KVNetworkSettings::setPayPassportBaseURL(std::string url)
{
    changeCurrent(&KVServerAddresses::payPassportBaseURL, std::move(url));
}
void KVNetworkSettings::setPassportBaseURL(std::string url)
{
    changeCurrent(&KVServerAddresses::passportBaseURL, std::move(url));
}
void KVNetworkSettings::setStaticBaseURL(std::string url)
{
    changeCurrent(&KVServerAddresses::staticBaseURL, std::move(url));
}

std::vector<std::string> KVNetworkSettings::loginAddresses()
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    return values.loginAddresses;
}

void KVNetworkSettings::setLoginAddresses(std::vector<std::string> addresses)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.loginAddresses = std::move(addresses);
}

bool KVNetworkSettings::isLoginAddress(const std::string& url)
{
    // Cuts at the first "?" or "#", so a login address followed by "?a=1" still matches. Without
    // either mark find_first_of() gives npos and the whole text is kept. The comparison is exact,
    // so case and a trailing slash count.
    const std::string bare = url.substr(0, url.find_first_of("?#"));
    for (const auto& address : loginAddresses()) {
        // Empty entries are skipped, since a URL that is empty or starts with "?" would otherwise
        // equal them.
        if (!address.empty() && bare == address)
            return true;
    }
    return false;
}

std::string KVNetworkSettings::loginExpiredMessage()
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    return values.loginExpired;
}

void KVNetworkSettings::setLoginExpiredMessage(std::string message)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.loginExpired = std::move(message);
}

double KVNetworkSettings::screenScale()
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    return values.scale;
}

void KVNetworkSettings::setScreenScale(double scale)
{
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.scale = scale;
}

void KVNetworkSettings::reset()
{
    currentEnvironment.store(0);
    auto& values = networkValues();
    std::lock_guard lock(values.mutex);
    values.setDefaults();
}

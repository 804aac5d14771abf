/*
 * Holds the chosen environment's values, its number and the user type in one record behind a
 * mutex. The address getters each take a copy of the whole set and return one field; until a
 * choice is made, that set is built from the settings on every call.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"

#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <mutex>
#include <optional>

namespace {

struct WQEnvironmentValues {
    std::string sdkServiceBase;
    std::string sdkServiceWebBase;
    std::string staticPageBase;
    std::string trustLoginURL;
    std::string walletWapBase;
    std::string rsaPublicKey;
};

struct WQEnvironmentState {
    std::mutex mutex;
    long selected = -1;
    std::optional<WQEnvironmentValues> values;
    long userType = 0;
};

WQEnvironmentState& wqEnvironmentState()
{
    // Created once and never deleted, so it stays usable even while other static objects are being
    // destroyed at exit.
    static WQEnvironmentState* state = new WQEnvironmentState;
    return *state;
}

WQEnvironmentValues wqCurrentValues()
{
    auto& state = wqEnvironmentState();
    {
        // The lock covers only the copy and is released before the settings are read.
        std::lock_guard lock(state.mutex);
        if (state.values)
            return *state.values;
    }
    auto& settings = VAZUdoVADSettings::shared();
    // The last environment is the production one: with numbers 0 to 3 that is index 3. Its web
    // base comes from a separate setting, unlike in select(), where both bases are the same.
    auto production = settings.environment(VAZUdoVADSettings::kEnvironmentCount - 1);
    return { production.sdkServiceBase, settings.productionWebBase(), production.staticPageBase,
        production.trustLoginURL, production.walletWapBase, production.rsaPublicKey };
}

} // namespace

std::string WQSDKServiceBaseURL()
{
    return wqCurrentValues().sdkServiceBase;
}

std::string WQSDKServiceWebBaseURL()
{
    return wqCurrentValues().sdkServiceWebBase;
}

std::string WQStaticPageBaseURL()
{
    return wqCurrentValues().staticPageBase;
}

std::string WQTrustLoginURL()
{
    return wqCurrentValues().trustLoginURL;
}

std::string WQWalletWapBaseURL()
{
    return wqCurrentValues().walletWapBase;
}

std::string WQRSAPublicKey()
{
    // A key source set in the settings takes precedence over the chosen environment's key and is
    // asked on each call.
    if (const auto source = VAZUdoVADSettings::shared().rsaPublicKeySource())
        return source();
    return wqCurrentValues().rsaPublicKey;
}

bool WQEnvironment::select(long env)
{
    if (env < 0 || env >= VAZUdoVADSettings::kEnvironmentCount)
        return false;
    // Read before locking, so the mutex is held only while the number and the values change
    // together. The user type is left as it was; only reset() puts it back to 0.
    auto values = VAZUdoVADSettings::shared().environment(env);
    auto& state = wqEnvironmentState();
    std::lock_guard lock(state.mutex);
    state.selected = env;
    state.values = WQEnvironmentValues { values.sdkServiceBase, values.sdkServiceBase, values.staticPageBase,
        values.trustLoginURL, values.walletWapBase, values.rsaPublicKey };
    return true;
}

long WQEnvironment::selected()
{
    auto& state = wqEnvironmentState();
    std::lock_guard lock(state.mutex);
    return state.selected;
}

void WQEnvironment::reset()
{
    auto& state = wqEnvironmentState();
    std::lock_guard lock(state.mutex);
    state.selected = -1;
    state.values.reset();
    state.userType = 0;
}

long WQEnvironment::userType()
{
    auto& state = wqEnvironmentState();
    std::lock_guard lock(state.mutex);
    return state.userType;
}

void WQEnvironment::setUserType(long type)
{
    auto& state = wqEnvironmentState();
    std::lock_guard lock(state.mutex);
    state.userType = type;
}

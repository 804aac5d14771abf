#include "KVCommonLibs/KVFoundation/KVSystemInfo/GetIPAddress.h"

#include "Platform/Device/NetworkInterfaces.h"
#include "Platform/Foundation/Logger.h"

#include <array>
#include <mutex>

namespace {

constexpr const char* kNoAddress = "0.0.0.0";

struct InterfaceNameSettings {
    std::mutex mutex;
    std::array<std::vector<std::string>, 3> names = defaults();

    static std::array<std::vector<std::string>, 3> defaults()
    {
        return { std::vector<std::string> { "utun0", "tun0" },
            std::vector<std::string> { "en0", "wlan0", "eth0" },
            std::vector<std::string> { "pdp_ip0", "wwan0" } };
    }
};

InterfaceNameSettings& interfaceNameSettings()
{
    static InterfaceNameSettings settings;
    return settings;
}

} // namespace

std::vector<std::string> GetIPAddress::interfaceNames(InterfaceRole role)
{
    auto& settings = interfaceNameSettings();
    std::lock_guard lock(settings.mutex);
    return settings.names[static_cast<std::size_t>(role)];
}

void GetIPAddress::setInterfaceNames(InterfaceRole role, std::vector<std::string> names)
{
    auto& settings = interfaceNameSettings();
    std::lock_guard lock(settings.mutex);
    settings.names[static_cast<std::size_t>(role)] = std::move(names);
}

void GetIPAddress::resetInterfaceNames()
{
    auto& settings = interfaceNameSettings();
    std::lock_guard lock(settings.mutex);
    settings.names = InterfaceNameSettings::defaults();
}

std::optional<platform::Value> GetIPAddress::getIPAddresses()
{
    using platform::device::NetworkInterfaces;
    auto interfaces = NetworkInterfaces::addresses();
    if (!interfaces)
        return std::nullopt;
    platform::Value addresses = platform::Value::dictionary();
    for (const auto& entry : *interfaces) {
        if (!entry.up || entry.address.empty())
            continue;
        const char* family = entry.family == NetworkInterfaces::Family::IPv4 ? "ipv4" : "ipv6";
        addresses.set(entry.name + "/" + family, platform::Value(entry.address));
    }
    if (addresses.size() == 0)
        return std::nullopt;
    return addresses;
}

std::vector<std::string> GetIPAddress::preferenceOrder(bool preferIPv4)
{
    const char* first = preferIPv4 ? "/ipv4" : "/ipv6";
    const char* second = preferIPv4 ? "/ipv6" : "/ipv4";
    std::vector<std::string> keys;
    for (auto role : { InterfaceRole::Tunnel, InterfaceRole::WiFi, InterfaceRole::Cellular }) {
        for (const auto& name : interfaceNames(role)) {
            keys.push_back(name + first);
            keys.push_back(name + second);
        }
    }
    return keys;
}

std::string GetIPAddress::getIPAddress(bool preferIPv4)
{
    auto addresses = getIPAddresses();
    // The machine's own addresses are for diagnosis only, so they stay at the verbose level.
    PLATFORM_LOG_VERBOSE("addresses: %s", addresses ? addresses->description().c_str() : "(null)");
    if (!addresses)
        return kNoAddress;
    for (const auto& key : preferenceOrder(preferIPv4)) {
        const auto& address = (*addresses)[key];
        if (address.isString() && !address.string().empty())
            return address.string();
    }
    return kNoAddress;
}

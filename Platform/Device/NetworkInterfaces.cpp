/*
 * Lists network addresses, from a fed list or from the kernel, and keeps the Wi-Fi name the host
 * sets. The fed list and the name share one Feed behind one mutex. addresses() looks there first
 * and asks the kernel when no list was fed.
 */
#include "Platform/Device/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <mutex>

namespace platform::device {

namespace {

struct Feed {
    std::mutex mutex;
    std::optional<std::vector<NetworkInterfaces::Address>> addresses;
    std::optional<std::string> ssid;
};

Feed& feed()
{
    // Allocated once and not deleted, so it stays usable by code that runs during static
    // destruction.
    static Feed* instance = new Feed;
    return *instance;
}

std::optional<std::vector<NetworkInterfaces::Address>> readKernelList()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<NetworkInterfaces::Address> result;
    // There is one entry per address, so an interface with an IPv4 and an IPv6 address gives two
    // results with the same name.
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs can list an interface that has no address.
        if (!entry->ifa_addr)
            continue;
        NetworkInterfaces::Address address;
        char buffer[INET6_ADDRSTRLEN] = {};
        if (entry->ifa_addr->sa_family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(entry->ifa_addr);
            if (!inet_ntop(AF_INET, &in->sin_addr, buffer, sizeof buffer))
                continue;
            address.family = NetworkInterfaces::Family::IPv4;
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(entry->ifa_addr);
            if (!inet_ntop(AF_INET6, &in6->sin6_addr, buffer, sizeof buffer))
                continue;
            address.family = NetworkInterfaces::Family::IPv6;
        } else {
            // Other families, such as Linux packet entries, hold no IP address.
            continue;
        }
        address.name = entry->ifa_name ? entry->ifa_name : "";
        address.address = buffer;
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        result.push_back(std::move(address));
    }
    // The names and addresses have been copied into strings by now, so the list is no longer
    // needed.
    freeifaddrs(list);
    return result;
}

} // namespace

std::optional<std::vector<NetworkInterfaces::Address>> NetworkInterfaces::addresses()
{
    {
        std::lock_guard lock(feed().mutex);
        // An empty fed list still counts and is returned as it is; only nullopt leads on to the
        // kernel. The block releases the lock before that read.
        if (feed().addresses)
            return feed().addresses;
    }
    return readKernelList();
}

void NetworkInterfaces::setFeed(std::optional<std::vector<Address>> addresses)
{
    std::lock_guard lock(feed().mutex);
    feed().addresses = std::move(addresses);
}

std::optional<std::string> NetworkInterfaces::currentSSID()
{
    std::lock_guard lock(feed().mutex);
    return feed().ssid;
}

void NetworkInterfaces::setCurrentSSID(std::optional<std::string> ssid)
{
    std::lock_guard lock(feed().mutex);
    feed().ssid = std::move(ssid);
}

} // namespace platform::device

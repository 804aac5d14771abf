#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::device {

// The machine's network interfaces and their addresses, read from the kernel (getifaddrs), in the
// kernel's order. A host or a test can feed a list of its own instead (a phone's "en0" on a Linux box).
class NetworkInterfaces {
public:
    enum class Family { IPv4, IPv6 };
    struct Address {
        std::string name; // "en0", "lo", "eth0"
        Family family = Family::IPv4;
        std::string address; // numeric text: "192.168.1.2", "fe80::1"
        bool up = false;
        bool loopback = false;
        bool operator==(const Address&) const = default;
    };

    // Every IPv4 and IPv6 address of every interface; empty when the list cannot be read.
    static std::optional<std::vector<Address>> addresses();
    // Replaces the kernel's list (nullopt restores it).
    static void setFeed(std::optional<std::vector<Address>> feed);

    // The name of the Wi-Fi network the machine is joined to; empty until the host sets one.
    static std::optional<std::string> currentSSID();
    static void setCurrentSSID(std::optional<std::string> ssid);
};

} // namespace platform::device

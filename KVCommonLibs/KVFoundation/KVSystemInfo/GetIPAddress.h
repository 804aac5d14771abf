#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The device's IP addresses by network interface, and the preferred one. Stateless apart from the
// interface-name settings; any thread.
//
// A phone names its VPN tunnel "utun0", its Wi-Fi "en0" and its cellular data interface "pdp_ip0"; a
// Linux machine names them otherwise ("tun0", "wlan0" or "eth0", "wwan0"). Which interface names stand
// for each of the three is a setting, tried in the order given.
class GetIPAddress {
public:
    enum class InterfaceRole { Tunnel, WiFi, Cellular };

    // Every up interface's addresses as {"<name>/ipv4": "192.168.1.2", "<name>/ipv6": "fe80::1"} (a later
    // address of the same interface and family replaces an earlier one); nothing when there is none or
    // the interface list cannot be read.
    static std::optional<platform::Value> getIPAddresses();

    // The address under the first key of the preference order: the tunnel, then Wi-Fi, then cellular,
    // each IPv4 then IPv6 when `preferIPv4` (IPv6 then IPv4 otherwise); "0.0.0.0" when none has one.
    static std::string getIPAddress(bool preferIPv4);

    // The keys getIPAddress tries, in order.
    static std::vector<std::string> preferenceOrder(bool preferIPv4);

    // The interface names that stand for a role; the defaults are the phone's name and the usual Linux
    // names: tunnel "utun0", "tun0"; Wi-Fi "en0", "wlan0", "eth0"; cellular "pdp_ip0", "wwan0".
    static std::vector<std::string> interfaceNames(InterfaceRole role);
    static void setInterfaceNames(InterfaceRole role, std::vector<std::string> names);
    static void resetInterfaceNames();
};

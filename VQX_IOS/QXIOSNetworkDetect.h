#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Classifies the current network connection from the reachability flags of the zero address and the
// cellular radio technology. Stateless apart from where the flags come from.
class QXIOSNetworkDetect {
public:
    // The reachability flags used.
    static constexpr std::uint32_t kTransientConnection = 1;
    static constexpr std::uint32_t kReachable = 2;
    static constexpr std::uint32_t kConnectionRequired = 4;
    static constexpr std::uint32_t kConnectionOnTraffic = 8;
    static constexpr std::uint32_t kInterventionRequired = 16;
    static constexpr std::uint32_t kConnectionOnDemand = 32;
    static constexpr std::uint32_t kIsWWAN = 262144;

    // 0 none, 1 Wi-Fi, 3 2G, 4 3G, 15 4G.
    static int getNetworkType();
    // The cellular technology code (2 for unknown or an old system, 0 for none, 5-15 by technology).
    static int getCellularDataNetworkType();
    static std::optional<std::string> getWifiSSID();

    // The flags of the zero address; nothing when they cannot be read. By default they are worked out
    // from the machine's interfaces (reachable when a non-loopback interface is up with an address);
    // a host with a reachability service of its own, or a test, supplies them instead.
    using FlagsSource = std::function<std::optional<std::uint32_t>()>;
    static void setFlagsSource(FlagsSource source);
    static std::optional<std::uint32_t> currentFlags();

    // The type code for a set of flags, given the cellular technology code and the system version.
    static int networkTypeForFlags(std::uint32_t flags, int cellularType, double systemVersion);
};

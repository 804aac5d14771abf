#pragma once

#include <string>
#include <vector>

// What every request of both HTTP clients carries: the agent text, the protocol list of their sessions
// and the time-out.
class KVNetworkRequestDefaults {
public:
    // "%@/%@ (%@; iPhone iOS %@; Scale/%0.2f)": executable name, short version, device model, system
    // version, screen scale; transliterated to ASCII when needed.
    static std::string userAgent();
    // "KVURLProtocol", "NQSessionProtocol", looked up by name; a missing class ends the list.
    static const std::vector<std::string>& protocolClassNames();
    // The app's short version (CFBundleShortVersionString).
    static std::string shortVersion();
    static constexpr double kTimeoutInterval = 28.0;
};

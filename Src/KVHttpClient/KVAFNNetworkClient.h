#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::net {
class HTTPSessionManager;
}

// Holds the app's one shared session manager, made on first use and kept for the whole run: the
// default configuration with the protocol list "KVURLProtocol", "NQSessionProtocol" (looked up by
// name; a missing class ends the list), no base address, a form serializer that reloads ignoring
// local caches with a 28 s time-out and the app's headers, and a JSON reply serializer that also
// takes "text/plain" and "text/html".
class KVAFNNetworkClient {
public:
    static KVAFNNetworkClient& shareAFNNetworkClient();
    const std::shared_ptr<platform::net::HTTPSessionManager>& manager() const { return manager_; }

    // "%@/%@ (%@; iPhone iOS %@; Scale/%0.2f)": executable name, short version, device model, system
    // version, screen scale; transliterated to ASCII when needed.
    static std::string userAgent();
    static const std::vector<std::string>& protocolClassNames();
    static constexpr double kTimeoutInterval = KVNetworkRequestDefaults::kTimeoutInterval;

private:
    KVAFNNetworkClient();
    std::shared_ptr<platform::net::HTTPSessionManager> manager_;
};

#pragma once

#include "Sandbox/HostRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace sandbox {

// One registration of SandboxServer::handle() or handleService().
struct SandboxRoute {
    HostRole role;
    std::string method; // "" for every method
    std::string path; // a trailing "*" makes it a prefix
    std::string service; // "" : the path's own handler, for every service nobody claimed
    std::function<SandboxReply(const SandboxRequest&)> handler;
    std::string owner; // who installed it (setInstaller)

    // Whether this already answers what a registration for these would.
    bool takes(HostRole otherRole, const std::string& otherMethod, const std::string& otherPath,
        const std::string& otherService) const
    {
        return role == otherRole && path == otherPath && service == otherService
            && (method.empty() || otherMethod.empty() || method == otherMethod);
    }
};

// The server's table of who answers what, with the lock the server holds to read or change it (and
// its log and faults).
struct SandboxRouteTable {
    mutable std::mutex mutex;
    std::vector<SandboxRoute> routes;
    // Registrations refused because their path (or service there) was taken; start() fails on them.
    std::vector<std::string> refused;
    std::string installer;
};

} // namespace sandbox

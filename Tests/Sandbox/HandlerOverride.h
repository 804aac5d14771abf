#pragma once

#include "Sandbox/SandboxRoutes.h"
#include "Sandbox/SandboxServer.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

namespace sandbox {

// What only tests may do to a server's table: replace one handler, or ask a path's own handler past
// the services. The back end registers each path once and never does either.
struct HandlerOverride {
    static SandboxRouteTable& table(const SandboxServer& server) { return server.routeTable(); }
};

} // namespace sandbox

namespace sandboxtest {

// Replaces whatever answers exactly this (the path's own handler when `service` is ""), or installs it.
inline void overrideHandler(sandbox::SandboxServer& server, sandbox::HostRole role, std::string method,
    std::string path, sandbox::SandboxServer::Handler handler, std::string service = std::string())
{
    auto& table = sandbox::HandlerOverride::table(server);
    std::lock_guard lock(table.mutex);
    std::erase_if(table.routes,
        [&](const sandbox::SandboxRoute& route) { return route.takes(role, method, path, service); });
    table.routes.push_back({ role, std::move(method), std::move(path), std::move(service), std::move(handler),
        table.installer });
}

// The answer of the request's path's own handler, past any service's; none when the path has none. An
// exact path goes before a prefix, a longer prefix before a shorter, as the server chooses.
inline std::optional<sandbox::SandboxReply> answerByPath(
    const sandbox::SandboxServer& server, const sandbox::SandboxRequest& request)
{
    sandbox::SandboxServer::Handler handler;
    {
        auto& table = sandbox::HandlerOverride::table(server);
        std::lock_guard lock(table.mutex);
        const sandbox::SandboxRoute* best = nullptr;
        auto exact = [](const std::string& path) { return path.empty() || path.back() != '*'; };
        for (const auto& route : table.routes) {
            if (route.role != request.role || !route.service.empty()
                || (!route.method.empty() && route.method != request.method))
                continue;
            const bool matches = exact(route.path)
                ? route.path == request.path
                : request.path.compare(0, route.path.size() - 1, route.path, 0, route.path.size() - 1) == 0;
            if (!matches)
                continue;
            if (!best || (exact(route.path) && !exact(best->path))
                || (exact(route.path) == exact(best->path) && route.path.size() > best->path.size()))
                best = &route;
        }
        if (best)
            handler = best->handler;
    }
    if (!handler)
        return std::nullopt;
    return handler(request);
}

} // namespace sandboxtest

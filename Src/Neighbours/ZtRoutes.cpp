/*
 * Keeps a process-wide list of patterns with their handlers and sends a URL to the handler of
 * "/:key", passing the URL's path along as a parameter. Each access to the list takes the table's
 * mutex.
 */
#include "Src/Neighbours/ZtRoutes.h"

#include "Src/Neighbours/NeighbourCallLog.h"

#include <mutex>
#include <utility>

namespace {

struct ZtRouteTable {
    std::mutex mutex;
    std::vector<std::pair<std::string, ZtRoutes::Handler>> routes;
};

ZtRouteTable& ztRouteTable()
{
    static auto* table = new ZtRouteTable;
    return *table;
}

} // namespace

void ZtRoutes::addRoute(const std::string& pattern, Handler handler)
{
    NeighbourCallLog::shared().record("ZtRoutes addRoute " + pattern);
    auto& table = ztRouteTable();
    std::lock_guard lock(table.mutex);
    table.routes.emplace_back(pattern, std::move(handler));
}

bool ZtRoutes::routeURL(const std::string& url, const platform::Value& parameters)
{
    NeighbourCallLog::shared().record("ZtRoutes routeURL");
    const auto schemeEnd = url.find("://");
    const std::string key = schemeEnd == std::string::npos ? url : url.substr(schemeEnd + 3);
    // The handler is copied out and called after the lock is released, so it can add or remove
    // routes itself; under the non-recursive mutex that would deadlock.
    Handler handler;
    {
        auto& table = ztRouteTable();
        std::lock_guard lock(table.mutex);
        for (const auto& [pattern, candidate] : table.routes) {
            // The first route added with this pattern wins; later duplicates stay listed but are
            // not reached.
            if (pattern == "/:key") {
                handler = candidate;
                break;
            }
        }
    }
    if (!handler || key.empty())
        return false;
    platform::Value merged
        = parameters.isDictionary() ? parameters : platform::Value(platform::Value::Dictionary {});
    // Set after the caller's parameters are taken over, so the path replaces a "key" they already
    // hold.
    merged.mutableDictionary().set("key", platform::Value(key));
    return handler(merged);
}

std::vector<std::string> ZtRoutes::routePatterns()
{
    auto& table = ztRouteTable();
    std::lock_guard lock(table.mutex);
    std::vector<std::string> patterns;
    for (const auto& route : table.routes)
        patterns.push_back(route.first);
    return patterns;
}

void ZtRoutes::removeAllRoutes()
{
    auto& table = ztRouteTable();
    std::lock_guard lock(table.mutex);
    table.routes.clear();
}

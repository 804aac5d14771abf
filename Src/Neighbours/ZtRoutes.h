#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>
#include <vector>

// The URL router, until it is built: keeps the routes added to the global namespace and answers a
// route URL by its pattern's handler ("/:key" takes the path after the scheme as "key").
class ZtRoutes {
public:
    using Handler = std::function<bool(const platform::Value& parameters)>;

    static void addRoute(const std::string& pattern, Handler handler);
    static bool routeURL(const std::string& url, const platform::Value& parameters);
    static std::vector<std::string> routePatterns();
    static void removeAllRoutes();
};

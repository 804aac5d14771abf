/*
 * Copies the proxy settings out of the process environment, or out of a caller's lookup, into
 * strings that later changes to the environment do not touch.
 */
#include "Platform/Net/ProxyEnvironment.h"

#include <cstdlib>
#include <initializer_list>

namespace platform::net {

ProxyEnvironment ProxyEnvironment::read(const std::function<const char*(const char*)>& lookup)
{
    auto value = [&](const char* name) { return lookup ? lookup(name) : std::getenv(name); };
    // The first of `names` that is set, even to nothing.
    auto first = [&](std::initializer_list<const char*> names) -> std::string {
        for (const char* name : names) {
            if (const char* found = value(name))
                return found;
        }
        return {};
    };
    ProxyEnvironment environment;
    environment.http = first({ "http_proxy", "all_proxy", "ALL_PROXY" });
    environment.https = first({ "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY" });
    environment.noProxy = first({ "no_proxy", "NO_PROXY" });
    return environment;
}

const std::string& ProxyEnvironment::forScheme(std::string_view scheme) const
{
    // The match is exact, so "HTTPS" or any other scheme gets the http entry; the reference lives
    // as long as this object.
    return scheme == "https" ? https : http;
}

} // namespace platform::net

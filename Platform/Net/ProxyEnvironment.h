#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform::net {

// The proxies the environment names, by the variables and rules curl reads them with: for http
// "http_proxy" (lower case only), for https "https_proxy" then "HTTPS_PROXY", then for either
// "all_proxy" then "ALL_PROXY"; hosts left out by "no_proxy" then "NO_PROXY". A variable that is set
// but empty stops the search and means no proxy. Read once, when the transport starts, and handed to
// each transfer: curl would otherwise look all of them up in the environment at every transfer.
struct ProxyEnvironment {
    // Empty for none.
    std::string http;
    std::string https;
    // curl's list of hosts that go direct; empty when every host goes through the proxy.
    std::string noProxy;

    // `lookup` answers a variable's value, or nullptr when it is not set (std::getenv by default).
    static ProxyEnvironment read(const std::function<const char*(const char*)>& lookup = nullptr);
    // The proxy for a URL of `scheme` ("http" or "https"); empty for none.
    const std::string& forScheme(std::string_view scheme) const;
};

} // namespace platform::net

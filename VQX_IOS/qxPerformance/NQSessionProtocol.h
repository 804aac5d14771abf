#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The HTTP capture: a URL protocol the app's HTTP client lists by the name "NQSessionProtocol". While
// enabled and while the performance manager samples HTTP, it reloads the requests it admits through a
// session of its own, passes the replies on unchanged and files one Qx_Pf_HttpInvokeInfo per load.
// Its enabled state is kept under the user-defaults key "TidewatchEnable".
namespace platform::net {
class HTTPHeaderFields;
}

class NQSessionProtocol {
public:
    static constexpr const char* kClassName = "NQSessionProtocol";
    // Marks the protocol's own reloads, so they go on down the chain.
    static constexpr const char* kHandledKey = "URLProtocolHandledKey";

    static constexpr const char* kHandledValue = "URLProtocolHandledValue";

    static void setEnabled(bool enabled);
    static bool isEnabled();
    // Admission: not the own reloads, not the component's own endpoints, not web-view loads, only
    // http and https, and the sampled shares while HTTP sampling is on.
    static bool canInitWithRequestURL(
        const std::string& absoluteURL, const std::string& userAgent, bool marked);
    // YES leaves the request alone.
    static bool isUrlFilter(const std::string& absoluteURL);
    // The component's own upload addresses, derived from the configured hosts.
    static std::vector<std::string> ownEndpoints();
    // The platform name of a URL-loading error code, or empty.
    static std::string errorName(long code);
    // "100", "101" (host not found), "102" (timed out) or "199" (cannot connect).
    static std::string errorClass(long code);
    // Header fields as the records store them, cookies and credentials redacted.
    static std::string redactedHeaderText(const platform::net::HTTPHeaderFields& fields);
    // The share draw, 0 to 99; tests inject their own.
    static void setDraw(std::function<std::uint32_t()> draw);
    // Makes the class known by its name (the app's client looks it up when it builds its sessions).
    static void defineClass();
};

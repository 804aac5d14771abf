#pragma once

#include <memory>
#include <string>
#include <vector>

// The component's configuration values: the application key the app reports itself by, the salt of the
// performance uploads' sign and the collection hosts. Each has a compiled-in default, defined here once,
// and the app host may override it at start (pointing the hosts at its sandbox, say). Thread-safe.
class VQXIOSSettings {
public:
    static VQXIOSSettings& shared();

    static constexpr const char* kDefaultApplicationKey = "5b0f3c9e7a214d6b8e3f1a2c4d6e8f01";
    static constexpr const char* kDefaultUploadSalt = "qxPf7Sg20";
    static constexpr const char* kDefaultAnalyticsHost = "qx.plumorapay.com";
    static constexpr const char* kDefaultAnalyticsTestHost = "qxsit.plumorapay.com";
    static constexpr const char* kDefaultPerformanceHost = "perf.plumorapay.com";
    static constexpr const char* kDefaultPerformancePreHost = "perfpre.plumorapay.com";
    static constexpr const char* kDefaultDnsCheckHost = "http://dnscheck.plumorapay.com";
    static constexpr const char* kDefaultDnsCheckTestHosts[]
        = { "http://10.1.20.31:8080", "http://10.1.20.32:8080" };
    static constexpr const char* kDefaultPlaceSearchHost = "map.plumorapay.com";
    static constexpr const char* kDefaultIpLookupHost = "iplookup.plumorapay.com";

    // 32 hexadecimal digits.
    std::string applicationKey() const;
    void setApplicationKey(std::string key);
    // 9 ASCII letters and digits, the same the performance collection host checks.
    std::string uploadSalt() const;
    void setUploadSalt(std::string salt);
    // Host names, optionally with a port; a host may carry its scheme ("https://127.0.0.1:8443"),
    // otherwise it is reached over HTTPS.
    std::string analyticsHost() const;
    void setAnalyticsHost(std::string host);
    std::string analyticsTestHost() const;
    void setAnalyticsTestHost(std::string host);
    std::string performanceHost() const;
    void setPerformanceHost(std::string host);
    std::string performancePreHost() const;
    void setPerformancePreHost(std::string host);

    // Hosts of services the app reaches whose requests the HTTP capture leaves alone: the batch DNS-check
    // service (with its test hosts) and the map service's place search. Same form as above.
    std::string dnsCheckHost() const;
    void setDnsCheckHost(std::string host);
    std::vector<std::string> dnsCheckTestHosts() const;
    void setDnsCheckTestHosts(std::vector<std::string> hosts);
    std::string placeSearchHost() const;
    void setPlaceSearchHost(std::string host);
    // The IP look-up service that names the province and city of the device's address.
    std::string ipLookupHost() const;
    void setIpLookupHost(std::string host);

    // The base address of a host setting: its own scheme, or "https://".
    static std::string baseURL(const std::string& host);

    // Back to the compiled-in defaults.
    void reset();

private:
    VQXIOSSettings();
    struct State;
    std::unique_ptr<State> state_;
};

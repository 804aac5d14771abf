#pragma once

#include <memory>
#include <string>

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

    // The base address of a host setting: its own scheme, or "https://".
    static std::string baseURL(const std::string& host);

    // Back to the compiled-in defaults.
    void reset();

private:
    VQXIOSSettings();
    struct State;
    std::unique_ptr<State> state_;
};

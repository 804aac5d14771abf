#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The app's adapter to the monitoring component. It reports the timing of a module's server requests
// as the custom performance value "KVmobile4" (type "ipcc", sent whatever the sampling says): a start,
// a success with its duration, or a failure with the request's address, the address its host
// resolves to, the error code and description. And it names the business of a web page by the host
// of its URL. One shared object per process; any thread.
class DataCollectionManager {
public:
    static constexpr const char* kModuleKey = "KVmobile4";
    static constexpr int kModuleType = 4;
    static constexpr const char* kSecondLevelDomain = "二级域名";
    // How long a failure report waits for its host's address, in real seconds.
    static constexpr double kResolveWaitSeconds = 2.0;

    static DataCollectionManager& sharedInstance();

    void startWithModule(const std::string& module);
    void successWithModule(const std::string& module, double time);
    void failedWithModule(const std::string& module, const std::string& url, const std::string& errorCode,
        const std::string& errorDesc);
    // The first address the host resolves to; empty when none came within the wait.
    std::string getIPWithHostName(const std::string& hostName) const;
    // The business of the page's host, the host text itself, or "二级域名" for a text without a host part.
    std::string secondH5TitleFor(const std::string& url) const;

    // The business-name table: (name, hosts) in matching order. Hosts are settings; the host sets its own.
    using BusinessHosts = std::vector<std::pair<std::string, std::vector<std::string>>>;
    static BusinessHosts businessHosts();
    static void setBusinessHosts(BusinessHosts table);
    static BusinessHosts defaultBusinessHosts();

    // The callers' entry points (the shared object's operations).
    static void performanceStatisticsStartWithModule(const std::string& module);
    static void performanceStatisticsSuccessWithModule(const std::string& module, double time);
    static void performanceStatisticsFailedWithModule(const std::string& module, const std::string& url,
        const std::string& errorCode, const std::string& errorDesc);

    // The reports handed to the monitoring component in this process, the newest 100, oldest first: the
    // app's diagnostics page and tests read what went out without waiting for an upload.
    struct Report {
        std::string kind; // "start", "success", "failed"
        std::string module;
        double milliseconds = 0;
        std::string url;
        std::string errorCode;
        std::string errorDesc;
        std::string routerIP;
    };
    static std::vector<Report> reports();
    static void clearReports();

private:
    DataCollectionManager() = default;
};

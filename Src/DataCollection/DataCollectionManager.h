#pragma once

#include <string>
#include <vector>

// Performance reports of timed operations: a module's start, its success with the time it took, its
// failure with the address, an error code and a description. This least form keeps each report in
// memory (for the monitoring upload to pick up later) and writes no log line, since a description may
// quote a server message. Any thread.
class DataCollectionManager {
public:
    struct Report {
        std::string kind; // "start", "success", "failed"
        std::string module;
        double milliseconds = 0;
        std::string url;
        std::string errorCode;
        std::string errorDesc;
    };

    static void performanceStatisticsStartWithModule(const std::string& module);
    static void performanceStatisticsSuccessWithModule(const std::string& module, double milliseconds);
    static void performanceStatisticsFailedWithModule(const std::string& module, const std::string& url,
        const std::string& errorCode, const std::string& errorDesc);

    static std::vector<Report> reports();
    static void clearReports();
};

#pragma once

#include <memory>
#include <string>

class Qx_Pf_CrashInfo;
class qxPfWatchManager;

// Reports crashes: at the start it stores this run's system line (the crash upload's system data),
// turns a report the crash reporter left from the previous run into a crash record joined with that
// run's crash context (as the manager found it on disk when it was made), or drops that context when
// nothing is pending, and enables the reporter for this run. The context it used is removed afterwards.
class CrashHook {
public:
    explicit CrashHook(qxPfWatchManager& manager)
        : manager_(manager)
    {
    }

    const std::string& systemInfo() const { return systemInfo_; }
    void setSystemInfo(std::string value) { systemInfo_ = std::move(value); }

    // Once per run, when the sampling configuration was answered or failed.
    void startAgent();
    void stopAgent() { }
    void saveSystemInfo();
    // The pending report as text, handed to addCrashHook; purged whatever happens.
    void handleCrashReport();
    // A random UUID, 36 characters, upper-case.
    static std::string generateUUID();

    // Builds the record, hands it to the manager (which keeps it while crashes are collected) and
    // removes the context it took. Returns the record handed over.
    std::shared_ptr<Qx_Pf_CrashInfo> addCrashHook(const std::string& report);

    static constexpr std::size_t kPageTrackCount = 10;

private:
    qxPfWatchManager& manager_;
    std::string systemInfo_;
};

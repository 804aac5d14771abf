#pragma once

#include <memory>
#include <string>

class Qx_Pf_CrashInfo;
class qxPfWatchManager;

// Turns a crash report of the previous run into a crash record: the report text joined with the crash
// context the manager kept on disk during that run. The context it used is removed afterwards.
class CrashHook {
public:
    explicit CrashHook(qxPfWatchManager& manager)
        : manager_(manager)
    {
    }

    const std::string& systemInfo() const { return systemInfo_; }
    void setSystemInfo(std::string value) { systemInfo_ = std::move(value); }

    // Builds the record, hands it to the manager (which keeps it while crashes are collected) and
    // removes the context it took. Returns the record handed over.
    std::shared_ptr<Qx_Pf_CrashInfo> addCrashHook(const std::string& report);

    static constexpr std::size_t kPageTrackCount = 10;

private:
    qxPfWatchManager& manager_;
    std::string systemInfo_;
};

#pragma once

#include "Platform/Foundation/Data.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::device {

// Writes one report when the process dies of SIGSEGV, SIGABRT, SIGBUS, SIGFPE or SIGILL, or ends
// through std::terminate (an uncaught C++ exception), and offers it as pending at the next launch.
//
// The handlers run on the crashing thread's alternate stack (platform::startThread gives every thread
// of the platform one, enable gives the calling and the main thread theirs; a thread made elsewhere
// without one is reported too, only not after a stack overflow) and use only async-signal-safe
// calls: everything they need
// (the report's paths, the stack walker) is prepared when the reporter is enabled, and at the crash
// they only format numbers into a fixed buffer and write(2) it. They chain the handlers that were
// installed before them, then restore the default action and raise the signal again, so the
// process's exit status still shows the signal.
//
// The report is an owner-only file in the app's private folder (<home>/Library/CrashReporter/),
// holding the signal, its code, the fault address, the crashing thread, the time and the stack;
// nothing of the environment or of memory. The report is written to a side file and renamed into
// place, so a half-written report is never offered.
class CrashReporter {
public:
    struct Report {
        int signal = 0;
        std::string signalName;
        int code = 0;
        std::uint64_t faultAddress = 0;
        long thread = 0;
        long long time = 0; // seconds since 1970
        std::string exceptionType; // the terminate path: the exception's type, when one was active
        std::vector<std::string> frames;
    };

    static CrashReporter& sharedReporter();

    // A report of an earlier run waits.
    bool hasPendingCrashReport() const;
    // The pending report's bytes; empty with the reason in `error`.
    std::optional<Data> loadPendingCrashReport(std::string* error = nullptr) const;
    // Reads a report's bytes; empty with the reason in `error` when they are not a report.
    static std::optional<Report> parse(const Data& data, std::string* error = nullptr);
    // The report as text, carrying the reporter key given.
    static std::string format(const Report& report, const std::string& reporterKey);
    // Removes the pending report; true when none is left.
    bool purgePendingCrashReport();
    // Installs the handlers for this run (once; later calls answer as the first did). False with the
    // reason in `error` when the report folder cannot be made or a handler cannot be installed.
    bool enable(std::string* error = nullptr);
    bool isEnabled() const;

    // Where the pending report lives for the current home.
    static std::string reportPath();
    // Tests: a report folder that cannot be made makes the next enable fail.
    static void setFolderOverride(const std::string& folder);

    static std::string signalName(int signal);

private:
    CrashReporter() = default;
};

} // namespace platform::device

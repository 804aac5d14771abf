#pragma once

#include <string>
#include <string_view>

// The component's two debug logs, written only while debug mode is on (off at start; only the host
// switches it, through VAZUdoVAD::enableDebugMode). Callers pass lines that name a path, a code or a
// length, never a cipher text, a record, a body or a key.

bool WQIsDebugMode();
void WQSetDebugMode(bool on);

// The line to the system log (the platform logger at debug level).
void WQDebugLog(std::string_view line);

// The line appended to the log file "wq<yyyy-MM-dd HH_mm_ss>.log" of the current second, in the
// private folder <home>/Library/WQDebugLogs (owner-only, mode 0600). All writes go through one serial
// queue, so lines of the same second follow one another instead of replacing one another.
void WQDebugLogToFile(std::string_view line);
// The folder of the log files, and a wait until the lines queued so far are written (tests).
std::string WQDebugLogFolder();
void WQDebugLogFlush();

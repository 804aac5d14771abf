#pragma once

#include <string>
#include <string_view>

// The monitoring component's log. A line is written only while the user-defaults key "qxioevi" holds
// no value (the app silences the component with the façade's log switch); a few lines are always
// written. Every line passes through `mask` first, so account and phone numbers, e-mail addresses and
// device identifiers never reach the log in the clear.
class QxLog {
public:
    static constexpr const char* kSwitchKey = "qxioevi";

    static bool isOpen();
    static void log(std::string_view line);
    static void always(std::string_view line);

    // Digit runs of 7 or more keep their first 3 and last 4 digits (or, when shorter than 11, only
    // their last 2); e-mail addresses keep the first character of the mailbox; UUIDs keep their
    // first 4 characters. Everything else stays as it is.
    static std::string mask(std::string_view line);
};

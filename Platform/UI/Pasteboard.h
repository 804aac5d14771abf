#pragma once

#include <optional>
#include <string>

namespace platform::ui {

// The system-wide pasteboard, holding text only (what pages copy and paste). Kept in memory for the
// life of the process; the app host may mirror it. Main thread only.
class Pasteboard {
public:
    static Pasteboard& generalPasteboard();

    // Absent when nothing was copied.
    std::optional<std::string> string() const { return string_; }
    void setString(std::optional<std::string> text);
    // Grows each time the contents change, so observers can tell a new copy from an old one.
    long changeCount() const { return changeCount_; }

private:
    Pasteboard() = default;

    std::optional<std::string> string_;
    long changeCount_ = 0;
};

} // namespace platform::ui

#pragma once

#include "Platform/Foundation/Date.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A time zone, named by its tz database id ("Asia/Shanghai", "UTC") or a GMT offset ("GMT+8").
// A plain value: formatters and calendars look the rules up when they use it.
//
// The process has one default zone, which formatters and calendars without a zone of their own
// follow. It starts as the system's local zone; tests set it (e.g. to "Asia/Shanghai") so that
// results do not depend on the machine.
class TimeZone {
public:
    // The zone with this id, or nullopt when the id names no zone.
    static std::optional<TimeZone> named(std::string_view identifier);
    // A fixed offset from GMT in seconds (e.g. 28800 for GMT+8).
    static TimeZone forSecondsFromGMT(int seconds);
    static TimeZone utc();
    // The host's own zone (from TZ or /etc/localtime), UTC when it cannot be told.
    static TimeZone system();
    // The process-wide default.
    static TimeZone defaultZone();
    static void setDefault(const TimeZone& zone);
    // Back to following the system zone.
    static void resetDefault();

    const std::string& identifier() const { return identifier_; }
    // Offset from GMT at the given moment, daylight saving included.
    int secondsFromGMT(Date date) const;
    int secondsFromGMT() const { return secondsFromGMT(Date::now()); }

    bool operator==(const TimeZone& other) const { return identifier_ == other.identifier_; }

private:
    explicit TimeZone(std::string identifier)
        : identifier_(std::move(identifier))
    {
    }
    std::string identifier_;
};

} // namespace platform

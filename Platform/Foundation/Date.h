#pragma once

#include <compare>

namespace platform {

// A point in time, kept as seconds since the platform's reference date 2001-01-01 00:00:00 UTC.
class Date {
public:
    // Seconds from 1970-01-01 to 2001-01-01.
    static constexpr double kReferenceDateSince1970 = 978307200.0;

    constexpr Date() = default;
    static constexpr Date fromTimeIntervalSinceReferenceDate(double seconds) { return Date(seconds); }
    static constexpr Date fromTimeIntervalSince1970(double seconds)
    {
        return Date(seconds - kReferenceDateSince1970);
    }
    // The current time of the installed clock.
    static Date now();

    constexpr double timeIntervalSinceReferenceDate() const { return seconds_; }
    constexpr double timeIntervalSince1970() const { return seconds_ + kReferenceDateSince1970; }
    constexpr double timeIntervalSince(const Date& other) const { return seconds_ - other.seconds_; }
    constexpr Date addingTimeInterval(double seconds) const { return Date(seconds_ + seconds); }

    constexpr auto operator<=>(const Date&) const = default;

private:
    constexpr explicit Date(double seconds)
        : seconds_(seconds)
    {
    }
    double seconds_ = 0;
};

} // namespace platform

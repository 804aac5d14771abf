#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/TimeZone.h"

#include <optional>

namespace platform {

// Fields of a Gregorian date; an absent field is not set. Months run 1-12, weekdays 1 (Sunday)
// to 7 (Saturday). As an amount to add, each field may be negative.
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
    std::optional<long> nanosecond;
    std::optional<int> weekday; // read only: ignored when making a date

    bool operator==(const DateComponents&) const = default;
};

// The Gregorian calendar in a time zone: splitting dates into fields, making dates from fields,
// date arithmetic. Without a zone of its own it follows the process default zone at each use.
// Safe to use from several threads.
class Calendar {
public:
    Calendar() = default;
    explicit Calendar(const TimeZone& zone)
        : zone_(zone)
    {
    }

    TimeZone timeZone() const;
    void setTimeZone(const TimeZone& zone) { zone_ = zone; }

    // Every field, weekday included.
    DateComponents components(Date date) const;
    // The date of the fields; absent fields take their lowest value (year 1, January, the 1st,
    // midnight). Out-of-range fields roll over (month 13 is January of the next year).
    std::optional<Date> date(const DateComponents& components) const;
    // Adds each present field, largest first. Adding months or years keeps the day unless the
    // target month is shorter: 31 January plus one month is 28 (or 29) February.
    std::optional<Date> dateByAdding(const DateComponents& amounts, Date date) const;
    Date startOfDay(Date date) const;
    bool isDateInSameDay(Date a, Date b) const;
    // Whole days elapsed from `from` to `to` (negative when `to` is earlier). Apply startOfDay to
    // both first to count calendar days instead.
    long daysBetween(Date from, Date to) const;
    // Number of days of the month the date lies in.
    int daysInMonth(Date date) const;

private:
    std::optional<TimeZone> zone_;
};

} // namespace platform

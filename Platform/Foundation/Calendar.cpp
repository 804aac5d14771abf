/*
 * Turns instants into Gregorian fields and back through ICU, and does date arithmetic in a time
 * zone. Work on an instant starts by splitting it into milliseconds, which ICU can hold, and the
 * nanoseconds below them, which the methods that keep full precision add back at the end. A new
 * ICU calendar is built per call, so calls share no ICU state. ICU failures do not throw: they
 * come back as empty fields, nullopt, the unchanged date or 0, depending on the method.
 */
#include "Platform/Foundation/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>

namespace platform {

namespace {

// An ICU calendar for one call: ICU calendars carry mutable state and may not be shared.
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const TimeZone& zone)
{
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = std::make_unique<icu::GregorianCalendar>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.identifier())), status);
    if (U_FAILURE(status))
        return nullptr;
    return calendar;
}

// Splits a date into whole milliseconds for ICU and the nanoseconds below them.
struct SplitTime {
    // A whole number of milliseconds since 1970, negative for earlier dates.
    double millis;
    long nanosBelowMillis;
};

// Flooring keeps the fraction positive for dates before the reference date too: -0.25 s becomes
// whole -1 and 750,000,000 ns. For 1.2345678 s the fraction is 234,567,800 ns, which gives 234 ms
// for ICU and 567,800 ns left over.
SplitTime split(Date date)
{
    // The fraction is taken from the stored value: moving to 1970 first would lose its low digits.
    const double seconds = date.timeIntervalSinceReferenceDate();
    const double whole = std::floor(seconds);
    long nanos = std::lround((seconds - whole) * 1e9);
    double wholeSeconds = whole + Date::kReferenceDateSince1970;
    // Rounding can lift a fraction such as 0.9999999999 to a full second; the carry keeps the
    // nanoseconds below one second.
    if (nanos >= 1'000'000'000) {
        nanos -= 1'000'000'000;
        wholeSeconds += 1;
    }
    return { wholeSeconds * 1000.0 + static_cast<double>(nanos / 1'000'000), nanos % 1'000'000 };
}

} // namespace

TimeZone Calendar::timeZone() const
{
    return zone_ ? *zone_ : TimeZone::defaultZone();
}

DateComponents Calendar::components(Date date) const
{
    DateComponents c;
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return c;
    const SplitTime t = split(date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(t.millis, status);
    auto field = [&](UCalendarDateFields f) { return calendar->get(f, status); };
    int year = field(UCAL_YEAR);
    // ICU counts years within an era, so 1 BC becomes 0 and 2 BC becomes -1. date() reads years in
    // the same numbering.
    if (field(UCAL_ERA) == icu::GregorianCalendar::BC)
        year = 1 - year; // astronomical numbering
    c.year = year;
    // ICU months start at 0.
    c.month = field(UCAL_MONTH) + 1;
    c.day = field(UCAL_DATE);
    c.hour = field(UCAL_HOUR_OF_DAY);
    c.minute = field(UCAL_MINUTE);
    c.second = field(UCAL_SECOND);
    c.nanosecond = static_cast<long>(field(UCAL_MILLISECOND)) * 1'000'000 + t.nanosBelowMillis;
    c.weekday = field(UCAL_DAY_OF_WEEK);
    // ICU calls do nothing once the status holds a failure, so one check covers all the reads
    // above; partly filled fields are dropped.
    if (U_FAILURE(status))
        return DateComponents {};
    return c;
}

std::optional<Date> Calendar::date(const DateComponents& components) const
{
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return std::nullopt;
    // A new ICU calendar holds the current time. Clearing it keeps those fields from competing
    // with the ones set below.
    calendar->clear();
    calendar->set(UCAL_EXTENDED_YEAR, components.year.value_or(1));
    calendar->set(UCAL_MONTH, components.month.value_or(1) - 1);
    calendar->set(UCAL_DATE, components.day.value_or(1));
    calendar->set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    calendar->set(UCAL_MINUTE, components.minute.value_or(0));
    calendar->set(UCAL_SECOND, components.second.value_or(0));
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    // The fields are resolved only here, leniently: day 0 of March gives the last day of February.
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    // ICU stops at milliseconds, so the nanoseconds are added to its result; a negative count or
    // one above a second simply shifts the date.
    return Date::fromTimeIntervalSince1970(
        millis / 1000.0 + static_cast<double>(components.nanosecond.value_or(0)) / 1e9);
}

std::optional<Date> Calendar::dateByAdding(const DateComponents& amounts, Date date) const
{
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return std::nullopt;
    const SplitTime t = split(date);
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(t.millis, status);
    auto add = [&](UCalendarDateFields field, const std::optional<int>& amount) {
        if (amount && *amount != 0)
            calendar->add(field, *amount, status);
    };
    // The order changes the result: in a common year, 30 January plus one month and one day goes
    // to 28 February, then 1 March. Adding the day first would end on 28 February. Days keep the
    // local hour across a daylight-saving change, while hours and smaller units are elapsed time.
    add(UCAL_YEAR, amounts.year);
    add(UCAL_MONTH, amounts.month);
    add(UCAL_DATE, amounts.day);
    add(UCAL_HOUR_OF_DAY, amounts.hour);
    add(UCAL_MINUTE, amounts.minute);
    add(UCAL_SECOND, amounts.second);
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    const double nanos = static_cast<double>(t.nanosBelowMillis + amounts.nanosecond.value_or(0));
    return Date::fromTimeIntervalSince1970(millis / 1000.0 + nanos / 1e9);
}

Date Calendar::startOfDay(Date date) const
{
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return date;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).millis, status);
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    const UDate millis = calendar->getTime(status);
    if (U_FAILURE(status))
        return date;
    return Date::fromTimeIntervalSince1970(millis / 1000.0);
}

bool Calendar::isDateInSameDay(Date a, Date b) const
{
    // Both sides are whole milliseconds from the same computation, so exact comparison works.
    return startOfDay(a) == startOfDay(b);
}

long Calendar::daysBetween(Date from, Date to) const
{
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(from).millis, status);
    // The count runs on local time: from 1 May 18:00 to 2 May 17:00 is 0 days. The call also moves
    // the calendar forward, which is harmless as it is discarded.
    const long days = calendar->fieldDifference(split(to).millis, UCAL_DATE, status);
    return U_FAILURE(status) ? 0 : days;
}

int Calendar::daysInMonth(Date date) const
{
    auto calendar = makeCalendar(timeZone());
    if (!calendar)
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(split(date).millis, status);
    // The maximum is that of the month just set, so a date in February 2024 gives 29.
    const int days = calendar->getActualMaximum(UCAL_DATE, status);
    return U_FAILURE(status) ? 0 : days;
}

} // namespace platform

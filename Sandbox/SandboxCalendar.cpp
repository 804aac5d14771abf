/*
 * Turns seconds since 1970 into dates, times and day numbers in the process's default time zone,
 * and day numbers back into moments. civilTime and civilDay start from the same zone-shifted
 * second count, so they agree on where a day ends. civilDate is integer arithmetic and knows no
 * zone.
 */
#include "Sandbox/SandboxCalendar.h"

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/TimeZone.h"

#include <cmath>
#include <cstdio>

namespace sandbox {

CivilDate civilDate(long long days)
{
    // Howard Hinnant's civil_from_days: eras of 400 years starting on 1 March.
    const long long z = days + 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    // Counted years start in March, so January and February belong to the next civil year: day 0
    // gives era 4, yoe 369 and month 1, hence 1969 + 1 = 1970.
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    return { year, month, day };
}

namespace {

long long civilZoneOffset(double seconds)
{
    return platform::TimeZone::defaultZone().secondsFromGMT(
        platform::Date::fromTimeIntervalSince1970(seconds));
}

// Whole seconds of the calendar's wall clock since 1970-01-01 00:00.
long long civilWallSeconds(double seconds)
{
    // Floor, unlike the cast's truncation, puts -0.5 in second -1.
    const double whole = std::floor(seconds);
    return static_cast<long long>(whole) + civilZoneOffset(whole);
}

} // namespace

CivilTime civilTime(double seconds)
{
    const long long total = civilWallSeconds(seconds);
    long long days = total / 86400;
    long long rest = total % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDate date = civilDate(days);
    return { date.year, date.month, date.day, rest / 3600, rest % 3600 / 60, rest % 60 };
}

long long civilDay(double seconds)
{
    const long long total = civilWallSeconds(seconds);
    // Rounds down for negatives too: -1 and -86400 both give day -1.
    return total >= 0 ? total / 86400 : -((-total + 86399) / 86400);
}

double civilDayStart(long long day)
{
    const double wall = static_cast<double>(day) * 86400;
    // The zone's offset at midnight itself: a guess from the offset at the wall time, checked once.
    const double guess = wall - static_cast<double>(civilZoneOffset(wall));
    // The first lookup took wall time as UTC, which near an offset change can fall on its other
    // side.
    return wall - static_cast<double>(civilZoneOffset(guess));
}

std::string civilTimeText(double seconds, bool compact)
{
    const CivilTime c = civilTime(seconds);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer,
        compact ? "%04lld%02lld%02lld%02lld%02lld%02lld" : "%04lld-%02lld-%02lld %02lld:%02lld:%02lld",
        c.year, c.month, c.day, c.hour, c.minute, c.second);
    return buffer;
}

} // namespace sandbox

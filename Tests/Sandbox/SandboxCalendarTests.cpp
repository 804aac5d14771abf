#include "Sandbox/SandboxCalendar.h"

#include "Platform/Foundation/TimeZone.h"

#include <gtest/gtest.h>

namespace {

TEST(SandboxCalendar, CivilDateCountsDaysFromTheFirstOfJanuary1970)
{
    const struct {
        long long days;
        long long year, month, day;
    } cases[] = {
        { 0, 1970, 1, 1 },
        { -1, 1969, 12, 31 },
        { 59, 1970, 3, 1 }, // 1970 has no 29 February
        { 11015, 2000, 2, 28 },
        { 11016, 2000, 2, 29 }, // 2000 is a leap year (divisible by 400)
        { -25509, 1900, 2, 28 },
        { -25508, 1900, 3, 1 }, // 1900 is not (divisible by 100)
        { 19782, 2024, 2, 29 },
        { 19722, 2023, 12, 31 },
        { 20819, 2027, 1, 1 },
        { 2932896, 9999, 12, 31 },
        { -719468, 0, 3, 1 },
    };
    for (const auto& c : cases) {
        const sandbox::CivilDate date = sandbox::civilDate(c.days);
        EXPECT_EQ(date.year, c.year) << c.days;
        EXPECT_EQ(date.month, c.month) << c.days;
        EXPECT_EQ(date.day, c.day) << c.days;
    }
}

// The calendar is the phone's zone: the same moment is another wall time, and another day, east and
// west of UTC; a day starts at the zone's own midnight.
TEST(SandboxCalendar, TimesAndDaysFollowThePhonesZone)
{
    struct ZoneScope {
        explicit ZoneScope(int seconds)
        {
            platform::TimeZone::setDefault(platform::TimeZone::forSecondsFromGMT(seconds));
        }
        ~ZoneScope() { platform::TimeZone::resetDefault(); }
    };
    // 2016-05-14 22:30:15 UTC.
    const double moment = 1463265015;
    const struct {
        int offset;
        const char* text;
        long long day; // days from 1970-01-01 on the zone's calendar
    } cases[] = {
        { 0, "2016-05-14 22:30:15", 16935 },
        { 3 * 3600, "2016-05-15 01:30:15", 16936 },
        { 8 * 3600, "2016-05-15 06:30:15", 16936 },
        { -5 * 3600, "2016-05-14 17:30:15", 16935 },
        { -10 * 3600, "2016-05-14 12:30:15", 16935 },
        { 14 * 3600, "2016-05-15 12:30:15", 16936 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const ZoneScope zone(c.offset);
        EXPECT_EQ(sandbox::civilTimeText(moment), c.text);
        EXPECT_EQ(sandbox::civilDay(moment), c.day);
        const double start = sandbox::civilDayStart(c.day);
        EXPECT_EQ(start, static_cast<double>(c.day) * 86400 - c.offset);
        EXPECT_EQ(sandbox::civilTimeText(start).substr(11), "00:00:00");
        EXPECT_EQ(sandbox::civilDay(start), c.day);
        EXPECT_EQ(sandbox::civilDay(start - 1), c.day - 1);
    }
    const ZoneScope west(-3600);
    EXPECT_EQ(sandbox::civilDay(0), -1) << "an hour west of UTC, 1970 begins an hour later";
    EXPECT_EQ(sandbox::civilDayStart(0), 3600);
}

} // namespace

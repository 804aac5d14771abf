/*
 * Checks calendar arithmetic: splitting a moment into components, building a moment from them,
 * adding amounts and counting days. Dates are written as text through the helpers at and text,
 * which work in the default zone, so the fixture fixes that zone to Shanghai and resets it
 * afterwards. Component lists go by position: year, month, day, hour, minute, second, nanosecond
 * and weekday, with {} for a field left out.
 */
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/DateFormatter.h"

#include <gtest/gtest.h>

using platform::Calendar;
using platform::Date;
using platform::DateComponents;
using platform::DateFormatter;
using platform::TimeZone;

namespace {

class CalendarTests : public ::testing::Test {
protected:
    void SetUp() override { TimeZone::setDefault(*TimeZone::named("Asia/Shanghai")); }
    void TearDown() override { TimeZone::resetDefault(); }

    // A text that can't be parsed is recorded as a failure and gives a default Date, so the caller
    // can go on without an empty optional to handle.
    static Date at(const std::string& text)
    {
        auto date = DateFormatter("yyyy-MM-dd HH:mm:ss").date(text);
        EXPECT_TRUE(date.has_value()) << text;
        return date.value_or(Date());
    }
    static std::string text(std::optional<Date> date)
    {
        return date ? DateFormatter("yyyy-MM-dd HH:mm:ss").string(*date) : "(none)";
    }
};

TEST_F(CalendarTests, ComponentsInTheZone)
{
    struct Case {
        std::string zone;
        DateComponents expected;
    };
    // 2017-01-01 00:00:00.25 in Beijing is still 31 December in UTC.
    const Date date = Date::fromTimeIntervalSince1970(1483200000.25);
    // 1483200000 is 16:00 UTC on 31 December 2016. Shanghai adds eight hours and reaches midnight,
    // and New York takes off five and shows 11:00. Weekdays count from 1 for Sunday, so Saturday
    // is 7.
    const Case cases[] = {
        { "Asia/Shanghai", { 2017, 1, 1, 0, 0, 0, 250'000'000L, 1 } },
        { "UTC", { 2016, 12, 31, 16, 0, 0, 250'000'000L, 7 } },
        { "America/New_York", { 2016, 12, 31, 11, 0, 0, 250'000'000L, 7 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Calendar(*TimeZone::named(c.zone)).components(date), c.expected) << c.zone;
}

TEST_F(CalendarTests, NanosecondsAndNegativeTimes)
{
    const Calendar calendar(TimeZone::utc());
    // A date keeps seconds since 2001 in a double, good to about a microsecond near 1970.
    auto c = calendar.components(Date::fromTimeIntervalSinceReferenceDate(0.123456789));
    ASSERT_TRUE(c.nanosecond.has_value());
    EXPECT_NEAR(static_cast<double>(*c.nanosecond), 123456789.0, 1.0);
    c = calendar.components(Date::fromTimeIntervalSince1970(0.123456));
    EXPECT_NEAR(static_cast<double>(*c.nanosecond), 123456000.0, 1000.0);
    // A quarter of a second before 1970 lies in the last second of 1969: the seconds round down to
    // 59 and the fraction becomes 1 - 0.25 = 0.75, not a negative number.
    c = calendar.components(Date::fromTimeIntervalSince1970(-0.25));
    EXPECT_EQ(c.year, 1969);
    EXPECT_EQ(c.second, 59);
    EXPECT_EQ(c.nanosecond, 750'000'000L);
}

TEST_F(CalendarTests, DateFromComponents)
{
    const Calendar calendar;
    EXPECT_EQ(text(calendar.date({ 2017, 1, 1, 13, 5, 9, {}, {} })), "2017-01-01 13:05:09");
    // With only year and month given, the day is taken as 1 and the time as midnight.
    EXPECT_EQ(text(calendar.date({ 2017, 2, {}, {}, {}, {}, {}, {} })), "2017-02-01 00:00:00");
    EXPECT_EQ(text(calendar.date({ 2017, 13, 1, {}, {}, {}, {}, {} })), "2018-01-01 00:00:00"); // rolls over
    // Day 0 counts as the day before the 1st, here the last day of February.
    EXPECT_EQ(text(calendar.date({ 2017, 3, 0, {}, {}, {}, {}, {} })), "2017-02-28 00:00:00");
    auto withNanos = calendar.date({ 2017, 1, 1, 0, 0, 0, 500'000'000L, {} });
    ASSERT_TRUE(withNanos.has_value());
    EXPECT_DOUBLE_EQ(withNanos->timeIntervalSince1970(), 1483200000.5);
    // Components and date agree both ways.
    const Date date = at("2020-02-29 23:59:59");
    auto c = calendar.components(date);
    // c also carries a weekday and nanoseconds, and neither may shift the result.
    EXPECT_EQ(calendar.date(c), date);
}

TEST_F(CalendarTests, AddingComponentsClampsToMonthEnd)
{
    struct Case {
        std::string from;
        DateComponents amounts;
        std::string expected;
    };
    // A step in months or years keeps the day number unless the target month is too short: 31
    // January plus one month is 28 February, or 29 in 2016. Smaller amounts carry upwards, so 25
    // hours and 61 minutes after midnight is 02:01 on the next day.
    const Case cases[] = {
        { "2017-01-31 10:00:00", { {}, 1, {}, {}, {}, {}, {}, {} }, "2017-02-28 10:00:00" },
        { "2016-01-31 10:00:00", { {}, 1, {}, {}, {}, {}, {}, {} }, "2016-02-29 10:00:00" },
        { "2017-03-31 10:00:00", { {}, -1, {}, {}, {}, {}, {}, {} }, "2017-02-28 10:00:00" },
        { "2016-02-29 00:00:00", { 1, {}, {}, {}, {}, {}, {}, {} }, "2017-02-28 00:00:00" },
        { "2017-12-15 00:00:00", { {}, 3, {}, {}, {}, {}, {}, {} }, "2018-03-15 00:00:00" },
        { "2017-12-31 23:59:59", { {}, {}, {}, {}, {}, 1, {}, {} }, "2018-01-01 00:00:00" },
        { "2017-03-01 00:00:00", { {}, {}, -1, {}, {}, {}, {}, {} }, "2017-02-28 00:00:00" },
        { "2017-01-31 00:00:00", { {}, 1, 1, {}, {}, {}, {}, {} },
            "2017-03-01 00:00:00" }, // months first, then days
        { "2017-01-01 00:00:00", { {}, {}, {}, 25, 61, {}, {}, {} }, "2017-01-02 02:01:00" },
        { "2017-01-01 00:00:00", {}, "2017-01-01 00:00:00" },
    };
    const Calendar calendar;
    for (const auto& c : cases)
        EXPECT_EQ(text(calendar.dateByAdding(c.amounts, at(c.from))), c.expected) << c.from;
}

TEST_F(CalendarTests, AddingDaysKeepsLocalTimeAcrossDaylightSaving)
{
    // New York moved its clocks forward on 2017-03-12.
    const Calendar calendar(*TimeZone::named("America/New_York"));
    const Date before = *calendar.date({ 2017, 3, 11, 12, 0, 0, {}, {} });
    const Date after = *calendar.dateByAdding({ {}, {}, 1, {}, {}, {}, {}, {} }, before);
    // From noon on the 11th to noon on the 12th one hour is skipped, so the day lasts 23 hours.
    // Adding a fixed 24 hours would land on 13:00 and fail the next check.
    EXPECT_EQ(after.timeIntervalSince(before), 23 * 3600.0);
    EXPECT_EQ(calendar.components(after).hour, 12);
}

TEST_F(CalendarTests, StartOfDayAndSameDay)
{
    const Calendar calendar;
    EXPECT_EQ(text(calendar.startOfDay(at("2017-06-15 23:59:59"))), "2017-06-15 00:00:00");
    EXPECT_EQ(text(calendar.startOfDay(at("2017-06-15 00:00:00"))), "2017-06-15 00:00:00");
    EXPECT_TRUE(calendar.isDateInSameDay(at("2017-06-15 00:00:00"), at("2017-06-15 23:59:59")));
    EXPECT_FALSE(calendar.isDateInSameDay(at("2017-06-15 23:59:59"), at("2017-06-16 00:00:00")));
    // The same two moments are one day in UTC (both on the 15th UTC).
    const Calendar utc(TimeZone::utc());
    // Shanghai is eight hours ahead, so these are 15:59:59 and 16:00:00 UTC.
    EXPECT_TRUE(utc.isDateInSameDay(at("2017-06-15 23:59:59"), at("2017-06-16 00:00:00")));
    // 1497456000 is 16:00 UTC on 14 June, which is midnight on the 15th in Shanghai.
    EXPECT_EQ(calendar.startOfDay(at("2017-06-15 12:00:00")).timeIntervalSince1970(), 1497456000.0);
}

TEST_F(CalendarTests, DaysBetween)
{
    struct Case {
        std::string from, to;
        long days;
    };
    // Only completed days count, and an earlier end gives a negative number. The year from January
    // 2016 has 366 days because of its 29 February.
    const Case cases[] = {
        { "2017-01-01 00:00:00", "2017-01-02 00:00:00", 1 },
        { "2017-01-01 12:00:00", "2017-01-02 11:59:59", 0 }, // not a whole day yet
        { "2017-01-01 12:00:00", "2017-01-03 12:00:00", 2 },
        { "2017-01-10 00:00:00", "2017-01-01 00:00:00", -9 },
        { "2016-01-01 00:00:00", "2017-01-01 00:00:00", 366 },
        { "2017-03-01 08:00:00", "2017-03-01 20:00:00", 0 },
    };
    const Calendar calendar;
    for (const auto& c : cases)
        EXPECT_EQ(calendar.daysBetween(at(c.from), at(c.to)), c.days) << c.from << " -> " << c.to;
    // Calendar days: count from the starts of the days.
    EXPECT_EQ(calendar.daysBetween(calendar.startOfDay(at("2017-01-01 23:00:00")),
                  calendar.startOfDay(at("2017-01-02 01:00:00"))),
        1);
}

TEST_F(CalendarTests, DaysInMonth)
{
    struct Case {
        std::string date;
        int days;
    };
    // A century year is a leap year only if 400 divides it, so 2000 has a 29 February and 1900 has
    // none.
    const Case cases[] = {
        { "2017-02-10 00:00:00", 28 },
        { "2016-02-10 00:00:00", 29 },
        { "2000-02-01 00:00:00", 29 },
        { "1900-02-01 00:00:00", 28 },
        { "2017-04-30 00:00:00", 30 },
        { "2017-12-31 23:59:59", 31 },
    };
    const Calendar calendar;
    for (const auto& c : cases)
        EXPECT_EQ(calendar.daysInMonth(at(c.date)), c.days) << c.date;
}

TEST_F(CalendarTests, FollowsTheDefaultZoneUnlessGivenOne)
{
    const Date date = Date::fromTimeIntervalSince1970(1483200000);
    Calendar calendar;
    EXPECT_EQ(calendar.components(date).day, 1);
    TimeZone::setDefault(TimeZone::utc());
    // The calendar was made before the default changed and still answers in UTC, so it must look
    // the default up when used and not keep it from construction. The zone set next takes
    // precedence over the default.
    EXPECT_EQ(calendar.components(date).day, 31);
    calendar.setTimeZone(*TimeZone::named("Asia/Shanghai"));
    EXPECT_EQ(calendar.components(date).day, 1);
    EXPECT_EQ(calendar.timeZone().identifier(), "Asia/Shanghai");
}

} // namespace

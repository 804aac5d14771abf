/*
 * Checks formatting and parsing of dates by pattern, together with the time zones and locales they
 * depend on. A formatter uses the process-wide default zone until it is given its own, so the
 * fixture sets Beijing time before each of its tests and resets it afterwards. Most expectations
 * are offsets from one instant, midnight of New Year 2017 in Beijing, which is 16:00 UTC on the
 * day before. The zone and locale tests at the end run without the fixture and name their zones or
 * restore what they change.
 */
#include "Platform/Foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::Date;
using platform::DateFormatter;
using platform::Locale;
using platform::TimeZone;

namespace {

// 2017-01-01 00:00:00 in Beijing.
constexpr double kNewYear2017Beijing = 1483200000.0;

// Pins the default zone, so the expected texts do not depend on the machine's settings. The reset
// in TearDown runs even after a failed assertion and also undoes zones set by the test itself.
class DateFormatterTests : public ::testing::Test {
protected:
    void SetUp() override { TimeZone::setDefault(*TimeZone::named("Asia/Shanghai")); }
    void TearDown() override { TimeZone::resetDefault(); }
};

TEST_F(DateFormatterTests, FormatsPatternsInTheDefaultZone)
{
    // 13:05:09 is 46800 + 300 + 9 = 47109 seconds after midnight; the extra 0.042 shows up in the
    // patterns with SSS.
    const Date date = Date::fromTimeIntervalSince1970(kNewYear2017Beijing + 13 * 3600 + 5 * 60 + 9 + 0.042);
    struct Case {
        std::string pattern;
        std::string locale;
        std::string expected;
    };
    const Case cases[] = {
        { "yyyy-MM-dd HH:mm:ss", "en_US_POSIX", "2017-01-01 13:05:09" },
        { "yyyy-MM-dd HH:mm:ss.SSS", "en_US_POSIX", "2017-01-01 13:05:09.042" },
        { "yyyyMMddHHmmssSSS", "en_US_POSIX", "20170101130509042" },
        { "yyyy-M-d", "en_US_POSIX", "2017-1-1" },
        { "yyyy-MM-dd HH:mm", "en_US_POSIX", "2017-01-01 13:05" },
        { "hh:mm a", "en_US_POSIX", "01:05 PM" },
        { "MM月dd日", "zh_CN", "01月01日" },
        { "yyyy年M月d日 EEEE", "zh_CN", "2017年1月1日 星期日" },
        { "EEE, dd MMM yyyy", "en_US_POSIX", "Sun, 01 Jan 2017" },
        { "ZZZZZ", "en_US_POSIX", "+08:00" },
    };
    // A fresh formatter per row keeps one row's locale or pattern from affecting the next.
    for (const auto& c : cases)
        EXPECT_EQ(DateFormatter(c.pattern, Locale(c.locale)).string(date), c.expected) << c.pattern;
}

TEST_F(DateFormatterTests, MillisecondsAreCutNotRounded)
{
    DateFormatter formatter("HH:mm:ss.SSS");
    // Rounding would turn 0.9999 into 1.000 and carry into the seconds, showing a moment that has
    // not been reached yet.
    EXPECT_EQ(
        formatter.string(Date::fromTimeIntervalSince1970(kNewYear2017Beijing + 0.9999)), "00:00:00.999");
    // 0.123 has no exact binary form; the formatter still shows 123.
    EXPECT_EQ(formatter.string(Date::fromTimeIntervalSince1970(kNewYear2017Beijing + 0.123)), "00:00:00.123");
    // Times before 1970 are cut towards the past: half a second before the epoch is 23:59:59.500
    // UTC, so 07:59:59.500 in Beijing. Cutting towards zero would show 08:00:00.
    EXPECT_EQ(formatter.string(Date::fromTimeIntervalSince1970(-0.5)), "07:59:59.500");
}

TEST_F(DateFormatterTests, TimeZonesBySettingAndById)
{
    const Date date = Date::fromTimeIntervalSince1970(kNewYear2017Beijing);
    struct Case {
        std::string zone;
        std::string expected;
    };
    // The same instant, 16:00 UTC, in several zones. With GMT-05:30 it becomes 10:30 on the
    // previous day; New York is 5 hours behind UTC in winter and shows 11:00.
    const Case cases[] = {
        { "Asia/Shanghai", "2017-01-01 00:00" },
        { "UTC", "2016-12-31 16:00" },
        { "GMT+8", "2017-01-01 00:00" },
        { "GMT-05:30", "2016-12-31 10:30" },
        { "America/New_York", "2016-12-31 11:00" },
        { "Asia/Tokyo", "2017-01-01 01:00" },
    };
    for (const auto& c : cases) {
        auto zone = TimeZone::named(c.zone);
        ASSERT_TRUE(zone.has_value()) << c.zone;
        // The zone passed here has to win over the Beijing default set by the fixture.
        DateFormatter formatter("yyyy-MM-dd HH:mm", Locale::posix(), *zone);
        EXPECT_EQ(formatter.string(date), c.expected) << c.zone;
        EXPECT_EQ(formatter.timeZone(), *zone);
    }
}

TEST_F(DateFormatterTests, FollowsTheDefaultZoneUntilGivenOne)
{
    DateFormatter formatter("HH:mm");
    const Date date = Date::fromTimeIntervalSince1970(kNewYear2017Beijing);
    EXPECT_EQ(formatter.string(date), "00:00");
    // The formatter already exists, so this shows that the default is looked up when formatting
    // and not fixed at construction.
    TimeZone::setDefault(TimeZone::utc());
    EXPECT_EQ(formatter.string(date), "16:00");
    formatter.setTimeZone(*TimeZone::named("Asia/Tokyo"));
    // Once the formatter has its own zone, changing the default must not touch it: it shows 01:00
    // for Tokyo and not 00:00.
    TimeZone::setDefault(*TimeZone::named("Asia/Shanghai"));
    EXPECT_EQ(formatter.string(date), "01:00");
}

TEST_F(DateFormatterTests, ParsesWholeTextsOnly)
{
    struct Case {
        std::string pattern;
        std::string text;
        std::optional<double> since1970;
    };
    // Fields without a separator take their digits by pattern width, while a single M or d also
    // accepts a leading zero. Days are checked against the calendar: 2016 is a leap year, and its
    // 29 February lies 307 days before New Year 2017, while the same day in 2017 is refused.
    const Case cases[] = {
        { "yyyy-MM-dd", "2017-01-01", kNewYear2017Beijing },
        { "yyyy-MM-dd HH:mm:ss", "2017-01-01 13:05:09", kNewYear2017Beijing + 47109 },
        { "yyyyMMddHHmmssSSS", "20170101000000250", kNewYear2017Beijing + 0.25 },
        { "yyyyMMdd", "20170101", kNewYear2017Beijing },
        { "yyyy-M-d", "2017-1-1", kNewYear2017Beijing },
        { "yyyy-M-d", "2017-01-01", kNewYear2017Beijing },
        { "yyyy-MM-dd", "20170101", std::nullopt }, // does not fit the pattern
        { "yyyy-MM-dd", "2017-01-01 12:00", std::nullopt }, // trailing text
        { "yyyy-MM-dd", "2017-02-30", std::nullopt }, // no such day
        { "yyyy-MM-dd", "2017-13-01", std::nullopt },
        { "yyyy-MM-dd", "", std::nullopt },
        { "yyyy-MM-dd", "abc", std::nullopt },
        { "yyyy-MM-dd", "2016-02-29", kNewYear2017Beijing - 307 * 86400.0 },
        { "yyyy-MM-dd", "2017-02-29", std::nullopt },
    };
    for (const auto& c : cases) {
        auto parsed = DateFormatter(c.pattern).date(c.text);
        // Must hold before the values are compared, since a refused text has no time to read.
        ASSERT_EQ(parsed.has_value(), c.since1970.has_value()) << c.pattern << " / " << c.text;
        if (parsed) {
            EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970(), *c.since1970) << c.text;
        }
    }
}

TEST_F(DateFormatterTests, ParsesChineseAndEnglishNames)
{
    DateFormatter chinese("yyyy年MM月dd日", Locale("zh_CN"));
    auto parsed = chinese.date("2017年01月01日");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970(), kNewYear2017Beijing);

    DateFormatter english("dd MMM yyyy HH:mm Z", Locale::posix());
    // The offset in the text overrides the default zone. 16:00 at +0000 is midnight in Beijing;
    // read as Beijing time it would be 8 hours too early.
    parsed = english.date("31 Dec 2016 16:00 +0000");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_DOUBLE_EQ(parsed->timeIntervalSince1970(), kNewYear2017Beijing);
}

TEST_F(DateFormatterTests, LenientParsingRollsOver)
{
    DateFormatter formatter("yyyy-MM-dd");
    // Lenient parsing carries surplus days over: February 2017 has 28 days, so day 30 becomes 2
    // March. The same text is refused by default.
    formatter.setLenient(true);
    auto parsed = formatter.date("2017-02-30");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(DateFormatter::string(*parsed, "yyyy-MM-dd"), "2017-03-02");
}

TEST_F(DateFormatterTests, RoundTripsAndSettersRebuild)
{
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    // Whole seconds, because the pattern has no fraction and the round trip would lose one. In UTC
    // this is still 14 November; Beijing is already at the 15th.
    const Date date = Date::fromTimeIntervalSince1970(1700000000);
    auto back = formatter.date(formatter.string(date));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, date);

    formatter.setDateFormat("MM/dd");
    EXPECT_EQ(formatter.dateFormat(), "MM/dd");
    EXPECT_EQ(formatter.string(date), "11/15");
    formatter.setLocale(Locale("zh_CN"));
    // The locale set just before has to survive the change of pattern, or the month would not come
    // out in Chinese.
    formatter.setDateFormat("MMM");
    EXPECT_EQ(formatter.string(date), "11月");

    // A copy takes pattern and locale along, and assigning another formatter afterwards replaces
    // both.
    DateFormatter copy = formatter;
    EXPECT_EQ(copy.string(date), "11月");
    copy = DateFormatter("yyyy");
    EXPECT_EQ(copy.string(date), "2023");
}

TEST_F(DateFormatterTests, OneOffHelpers)
{
    // The reference date is midnight UTC on 1 January 2001, which is 08:00 in the default zone.
    EXPECT_EQ(DateFormatter::string(Date::fromTimeIntervalSinceReferenceDate(0), "yyyy-MM-dd HH:mm:ss"),
        "2001-01-01 08:00:00");
    EXPECT_FALSE(DateFormatter::date("20170101", "yyyy-MM-dd").has_value());
    EXPECT_TRUE(DateFormatter::date("2017-01-01", "yyyy-MM-dd").has_value());
}

TEST_F(DateFormatterTests, BadPatternsGiveNothing)
{
    // A bad pattern does not fail at construction. It shows later, as empty text when formatting
    // and as no value when parsing.
    DateFormatter formatter("yyyy-jj"); // j is no field of a pattern
    EXPECT_EQ(formatter.string(Date()), "");
    EXPECT_FALSE(formatter.date("2017-01").has_value());
    EXPECT_EQ(DateFormatter().string(Date()), ""); // no pattern at all
}

TEST_F(DateFormatterTests, OneFormatterServesSeveralThreads)
{
    // Declared const and shared without a lock, so the calls below must not disturb each other
    // through state inside the formatter.
    const DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                // Threads work on different days, and 61-second steps change minute and second
                // together. 200 steps stay within one day, so a result mixed up between threads
                // cannot match.
                const Date date = Date::fromTimeIntervalSince1970(kNewYear2017Beijing + t * 86400 + i * 61);
                auto back = formatter.date(formatter.string(date));
                if (!back || *back != date)
                    ++failures[static_cast<size_t>(t)];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

TEST(TimeZoneTests, NamesAndOffsets)
{
    EXPECT_FALSE(TimeZone::named("Mars/Olympus").has_value());
    EXPECT_FALSE(TimeZone::named("").has_value());
    const Date winter = Date::fromTimeIntervalSince1970(kNewYear2017Beijing);
    // 180 days later is 30 June, when New York is on daylight saving time and Shanghai is not.
    const Date summer = Date::fromTimeIntervalSince1970(kNewYear2017Beijing + 180 * 86400.0);
    EXPECT_EQ(TimeZone::named("Asia/Shanghai")->secondsFromGMT(winter), 28800);
    EXPECT_EQ(TimeZone::named("Asia/Shanghai")->secondsFromGMT(summer), 28800);
    EXPECT_EQ(TimeZone::named("America/New_York")->secondsFromGMT(winter), -5 * 3600);
    EXPECT_EQ(TimeZone::named("America/New_York")->secondsFromGMT(summer), -4 * 3600);
    EXPECT_EQ(TimeZone::utc().secondsFromGMT(winter), 0);
    // The short form is normalised to a two-digit hour with minutes, so zones built from a name or
    // from seconds compare equal below.
    EXPECT_EQ(TimeZone::named("GMT+8")->identifier(), "GMT+08:00");
    EXPECT_EQ(TimeZone::forSecondsFromGMT(28800), *TimeZone::named("GMT+8"));
    EXPECT_EQ(TimeZone::forSecondsFromGMT(-19800).secondsFromGMT(winter), -19800);
    EXPECT_EQ(TimeZone::forSecondsFromGMT(0), TimeZone::utc());
}

TEST(TimeZoneTests, DefaultIsSettableAndResettable)
{
    TimeZone::setDefault(*TimeZone::named("Asia/Tokyo"));
    EXPECT_EQ(TimeZone::defaultZone().identifier(), "Asia/Tokyo");
    // Resetting goes back to the system zone and so also cleans up for later tests.
    TimeZone::resetDefault();
    EXPECT_EQ(TimeZone::defaultZone(), TimeZone::system());
}

TEST(LocaleTests, SeparatorsAndCurrent)
{
    EXPECT_EQ(Locale("zh_CN").decimalSeparator(), ".");
    EXPECT_EQ(Locale("zh_CN").groupingSeparator(), ",");
    EXPECT_EQ(Locale("de_DE").decimalSeparator(), ",");
    EXPECT_EQ(Locale("de_DE").groupingSeparator(), ".");
    // Relies on zh_CN being current when the test starts, so other tests must not leave a
    // different locale behind.
    EXPECT_EQ(Locale::current().identifier(), "zh_CN");
    Locale::setCurrent(Locale("en_US"));
    EXPECT_EQ(Locale::current().identifier(), "en_US");
    // The current locale is shared by the whole process, so the starting value is put back.
    Locale::setCurrent(Locale("zh_CN"));
}

} // namespace

#include "Platform/UI/DatePicker.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class DatePickerTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        picker = DatePicker::create({ 0, 264, 320, 216 });
        picker->setTimeZone(zone);
        window->addSubview(picker);
        picker->addAction([this](Control&) { ++changes; }, ControlEventValueChanged);
    }
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    Date at(int year, int month, int day, int hour = 0, int minute = 0)
    {
        DateComponents c;
        c.year = year;
        c.month = month;
        c.day = day;
        c.hour = hour;
        c.minute = minute;
        c.second = 0;
        return *Calendar(zone).date(c);
    }
    // Turns a column by whole rows as a finger does (positive: later rows).
    void turn(long component, long rows)
    {
        auto wheel = picker->pickerView();
        gfx::Point middle
            = wheel->convertPointToView(wheel->selectionBandForComponent(component).center(), nullptr);
        double h = wheel->rowSizeForComponent(component).height;
        EventDispatcher::drag(window, middle, { middle.x, middle.y - rows * h }, 8);
    }
    long row(long component) { return picker->pickerView()->selectedRowInComponent(component); }

    TimeZone zone = TimeZone::forSecondsFromGMT(8 * 3600);
    std::shared_ptr<Window> window;
    std::shared_ptr<DatePicker> picker;
    int changes = 0;
};

TEST_F(DatePickerTest, DateColumnsFollowTheLocaleAndMonthEndsFallBack)
{
    picker->setLocale(Locale("zh_CN"));
    picker->setDatePickerMode(DatePickerMode::Date);
    using C = DatePicker::Column;
    EXPECT_EQ(picker->columns(), (std::vector<C> { C::Year, C::Month, C::Day }));
    picker->setDate(at(2026, 1, 31, 10, 20));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(picker->displayedText(), "2026年 1月 31日");

    turn(1, 1); // January to February: the 31st becomes the 28th
    EXPECT_EQ(picker->date(), at(2026, 2, 28, 10, 20));
    EXPECT_EQ(row(2), 27);
    EXPECT_EQ(changes, 1);
    turn(0, -2); // 2024 is a leap year, but the day stays the 28th
    EXPECT_EQ(picker->date(), at(2024, 2, 28, 10, 20));
    EXPECT_EQ(changes, 2);

    picker->setLocale(Locale("en_US"));
    EXPECT_EQ(picker->columns(), (std::vector<C> { C::Month, C::Day, C::Year }));
    EXPECT_EQ(picker->displayedText(), "February 28 2024");
}

TEST_F(DatePickerTest, MinimumAndMaximumBoundTheDate)
{
    picker->setLocale(Locale("zh_CN"));
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setMinimumDate(at(2026, 3, 1));
    picker->setMaximumDate(at(2026, 3, 31, 23, 59));
    struct Case {
        Date set;
        Date expected;
    };
    for (Case c : { Case { at(2026, 3, 15, 8), at(2026, 3, 15, 8) }, Case { at(2025, 12, 1), at(2026, 3, 1) },
             Case { at(2027, 1, 1), at(2026, 3, 31, 23, 59) } }) {
        picker->setDate(c.set, true);
        EXPECT_EQ(picker->date(), c.expected);
    }
    EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(0), 1); // only 2026

    picker->setDate(at(2026, 3, 15, 8));
    turn(1, -1); // to February: before the minimum, so the minimum
    EXPECT_EQ(picker->date(), at(2026, 3, 1));
    EXPECT_EQ(row(1), 2); // the wheel turned back to March
    EXPECT_EQ(row(2), 0);
    EXPECT_EQ(changes, 1);
    turn(1, 3); // to June: after the maximum
    EXPECT_EQ(picker->date(), at(2026, 3, 31, 23, 59));
    EXPECT_EQ(changes, 2);
    turn(1, 1); // still clamped to the same date: no event
    EXPECT_EQ(changes, 2);

    // A maximum below the minimum pulls the minimum down with it.
    picker->setMaximumDate(at(2026, 2, 1));
    EXPECT_EQ(picker->minimumDate(), at(2026, 2, 1));
    EXPECT_EQ(picker->date(), at(2026, 2, 1));
}

TEST_F(DatePickerTest, TimeModeWithTwelveHoursAndMinuteIntervals)
{
    picker->setLocale(Locale("en_US"));
    picker->setDatePickerMode(DatePickerMode::Time);
    picker->setDate(at(2026, 12, 16, 9, 5));
    using C = DatePicker::Column;
    EXPECT_EQ(picker->columns(), (std::vector<C> { C::Hour, C::Minute, C::AmPm }));
    EXPECT_EQ(picker->displayedText(), "9 05 AM");
    turn(2, 1); // PM
    EXPECT_EQ(picker->date(), at(2026, 12, 16, 21, 5));
    turn(0, -9); // the first row, 12: 12 PM is noon
    EXPECT_EQ(picker->date(), at(2026, 12, 16, 12, 5));
    EXPECT_EQ(changes, 2);

    picker->setMinuteInterval(7); // does not divide an hour: ignored
    EXPECT_EQ(picker->minuteInterval(), 1);
    picker->setMinuteInterval(15);
    EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(1), 4);
    turn(1, 2);
    EXPECT_EQ(picker->date(), at(2026, 12, 16, 12, 30));

    picker->setLocale(Locale("zh_CN"));
    EXPECT_EQ(picker->columns(), (std::vector<C> { C::Hour, C::Minute }));
    EXPECT_EQ(picker->pickerView()->numberOfRowsInComponent(0), 24);
    EXPECT_EQ(picker->displayedText(), "12 30");
}

TEST_F(DatePickerTest, DateAndTimeShowsTodayAndMovesByDays)
{
    picker->setLocale(Locale("zh_CN"));
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    picker->setDate(Date::now());
    EXPECT_EQ(picker->displayedText().rfind("今天", 0), 0u) << picker->displayedText();
    Date start = picker->date();
    turn(0, 2);
    EXPECT_NEAR(picker->date().timeIntervalSince(start), 2 * 86400, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(DatePickerTest, CountDownDurationSnapsToIntervals)
{
    picker->setLocale(Locale("zh_CN"));
    picker->setDatePickerMode(DatePickerMode::CountDownTimer);
    struct Case {
        double set;
        double expected;
    };
    for (Case c : { Case { 5430, 5400 }, Case { 0, 60 }, Case { 100000, 86340 }, Case { -5, 60 } }) {
        picker->setCountDownDuration(c.set);
        EXPECT_DOUBLE_EQ(picker->countDownDuration(), c.expected) << c.set;
    }
    picker->setCountDownDuration(5400);
    EXPECT_EQ(picker->displayedText(), "1小时 30分钟");
    turn(0, -1);
    EXPECT_DOUBLE_EQ(picker->countDownDuration(), 1800);
    turn(1, -30); // to no time at all: one minute instead
    EXPECT_DOUBLE_EQ(picker->countDownDuration(), 60);
    EXPECT_EQ(row(1), 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(DatePickerTest, ColumnsShowTheDateInThePickersTimeZone)
{
    picker->setLocale(Locale("zh_CN"));
    picker->setDatePickerMode(DatePickerMode::Time);
    picker->setDate(at(2026, 12, 16, 23, 30)); // 15:30 UTC
    EXPECT_EQ(picker->displayedText(), "23 30");
    picker->setTimeZone(TimeZone::utc());
    EXPECT_EQ(picker->displayedText(), "15 30");
    EXPECT_EQ(picker->date(), at(2026, 12, 16, 23, 30)); // the moment itself is kept
    turn(0, 1); // 16:30 UTC
    EXPECT_EQ(picker->date(), at(2026, 12, 17, 0, 30));
}

} // namespace
} // namespace platform::ui

#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Locale.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/UI/Control.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class PickerView;

enum class DatePickerMode { Time, Date, DateAndTime, CountDownTimer };

// Picks a date (or a count-down duration) on the wheels of a picker view. The columns follow
// the mode and the locale: Chinese, Japanese and Korean locales show year, month, day in that
// order and a 24-hour clock, others month, day, year and a 12-hour clock with AM/PM. Dates are
// read and made in the picker's time zone. The date is kept between the minimum and maximum;
// when the user turns a column the picker works out the new date (a day past the month's end
// falls back to its last day), clamps it, turns the wheels to what it kept and sends value
// changed when the date moved. Setting the date from code sends nothing.
class DatePicker : public Control {
public:
    static std::shared_ptr<DatePicker> create(const gfx::Rect& frame = { 0, 0, 320, 216 });
    ~DatePicker() override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    platform::Date date() const { return date_; }
    void setDate(platform::Date date);
    void setDate(platform::Date date, bool animated);
    std::optional<platform::Date> minimumDate() const { return minimumDate_; }
    void setMinimumDate(std::optional<platform::Date> date);
    std::optional<platform::Date> maximumDate() const { return maximumDate_; }
    void setMaximumDate(std::optional<platform::Date> date);
    const Locale& locale() const { return locale_; }
    void setLocale(const Locale& locale);
    const TimeZone& timeZone() const { return timeZone_; }
    void setTimeZone(const TimeZone& zone);
    // Minutes between rows of the minute column; values that do not divide 60 are ignored.
    long minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(long minutes);
    // Seconds, for the count-down mode: at least one minute interval, under a day.
    double countDownDuration() const { return countDownDuration_; }
    void setCountDownDuration(double seconds);

    // The wheels, for pages and tests that turn them.
    const std::shared_ptr<PickerView>& pickerView() const { return picker_; }
    // What each column means, in order.
    enum class Column { Year, Month, Day, DayOfYear, Hour, Minute, AmPm, Hours, Minutes };
    const std::vector<Column>& columns() const { return columns_; }

    std::string displayedText() const override;

protected:
    explicit DatePicker(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    class Columns;
    friend class Columns;
    void install();
    void rebuildColumns();
    void syncRows();
    void userDidSelect();
    platform::Date clamped(platform::Date date) const;
    bool usesAsianOrder() const;
    long rowsIn(Column column) const;
    std::string titleFor(Column column, long row) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    platform::Date date_;
    std::optional<platform::Date> minimumDate_;
    std::optional<platform::Date> maximumDate_;
    Locale locale_ = Locale::current();
    TimeZone timeZone_ = TimeZone::defaultZone();
    long minuteInterval_ = 1;
    double countDownDuration_ = 0;
    std::shared_ptr<PickerView> picker_;
    std::shared_ptr<Columns> columnsSource_;
    std::vector<Column> columns_;
    int firstYear_ = 1900;
    int lastYear_ = 2100;
    platform::Date firstDay_; // row 0 of the day-of-year column
    long dayCount_ = 0;
};

} // namespace platform::ui

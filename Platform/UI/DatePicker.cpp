/*
 * Shows a date or a count-down duration on picker wheels and turns wheel movements back into a
 * value. rebuildColumns chooses the columns and works out the ranges they cover; syncRows then
 * turns the wheels to the held value, so setters run the two in that order. The picker view gets
 * its row counts and titles through Columns and reports a turn to userDidSelect, which reads the
 * wheels, builds the new value and syncs them again. What a row stands for depends on firstYear_,
 * firstDay_ and minuteInterval_, and titleFor, syncRows and userDidSelect must agree on it.
 */
#include "Platform/UI/DatePicker.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/PickerView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

namespace {

constexpr long dayColumnReach = 1000; // days either side of the date without a minimum or maximum
constexpr const char* englishMonths[] = { "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December" };
constexpr const char* englishShortMonths[]
    = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
// Sunday comes first because titleFor subtracts one from a weekday number that starts at 1.
constexpr const char* englishWeekdays[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
constexpr const char* chineseWeekdays[] = { "周日", "周一", "周二", "周三", "周四", "周五", "周六" };

// The pattern must hold exactly one conversion for a long, such as %ld; text beyond 63 bytes is
// cut off.
std::string format(const char* pattern, long value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Calendar days between two starts of days; rounding keeps a day that a clock change made 23 or
// 25 hours long a whole day.
long daysFrom(platform::Date from, platform::Date to)
{
    // 82,800 / 86,400 = 0.96 and 90,000 / 86,400 = 1.04 both round to 1.
    return std::lround(to.timeIntervalSince(from) / 86400.0);
}

DateComponents days(long count)
{
    DateComponents c;
    c.day = static_cast<int>(count);
    return c;
}

} // namespace

// The picker view's data source and delegate: the columns of the date picker.
class DatePicker::Columns : public PickerViewDataSource, public PickerViewDelegate {
public:
    // Held weakly because the date picker owns this object through columnsSource_; a strong
    // pointer back would keep both alive for ever.
    explicit Columns(std::weak_ptr<DatePicker> owner)
        : owner_(std::move(owner))
    {
    }

    long numberOfComponentsInPickerView(PickerView&) override
    {
        auto owner = owner_.lock();
        return owner ? static_cast<long>(owner->columns_.size()) : 0;
    }
    long numberOfRowsInComponent(PickerView&, long component) override
    {
        auto owner = owner_.lock();
        // The component indexes columns_ unchecked, so it must be below the count given by
        // numberOfComponentsInPickerView.
        return owner ? owner->rowsIn(owner->columns_[component]) : 0;
    }
    std::optional<std::string> titleForRow(PickerView&, long row, long component) override
    {
        auto owner = owner_.lock();
        if (!owner)
            return std::nullopt;
        return owner->titleFor(owner->columns_[component], row);
    }
    std::optional<double> widthForComponent(PickerView& picker, long component) override
    {
        auto owner = owner_.lock();
        if (!owner)
            return std::nullopt;
        // The day column of date and time takes the room its long titles need.
        if (owner->columns_[component] == Column::DayOfYear)
            return std::max(0.0, picker.bounds().size.width * 0.45);
        return std::nullopt;
    }
    // The reported row and column are ignored, as userDidSelect reads the wheels afresh. The
    // locked pointer keeps the date picker alive until the handlers run by that call have
    // returned.
    void didSelectRow(PickerView&, long, long) override
    {
        if (auto owner = owner_.lock())
            owner->userDidSelect();
    }

private:
    std::weak_ptr<DatePicker> owner_;
};

std::shared_ptr<DatePicker> DatePicker::create(const gfx::Rect& frame)
{
    // install is a separate step because it calls shared_from_this, which works only once a
    // shared_ptr owns the object, not inside the constructor.
    auto picker = std::shared_ptr<DatePicker>(new DatePicker(frame));
    picker->install();
    return picker;
}

DatePicker::DatePicker(const gfx::Rect& frame)
    : Control(frame)
    , date_(platform::Date::now())
{
}

DatePicker::~DatePicker() = default;

void DatePicker::install()
{
    picker_ = PickerView::create({ {}, bounds().size });
    picker_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    addSubview(picker_);
    columnsSource_ = std::make_shared<Columns>(std::static_pointer_cast<DatePicker>(shared_from_this()));
    // Done before the picker view gets its source, so that its first questions find columns_
    // filled; rows are selected last, when the wheels have a source.
    rebuildColumns();
    picker_->setDataSource(columnsSource_);
    picker_->setDelegate(columnsSource_);
    syncRows();
}

void DatePicker::layoutSubviews()
{
    picker_->setFrame({ {}, bounds().size });
}

bool DatePicker::usesAsianOrder() const
{
    const std::string& id = locale_.identifier();
    // rfind from position 0 can match only at the start, which makes this a prefix test: "zh-Hans"
    // and "zh_CN" both pass.
    return id.rfind("zh", 0) == 0 || id.rfind("ja", 0) == 0 || id.rfind("ko", 0) == 0;
}

void DatePicker::rebuildColumns()
{
    bool asian = usesAsianOrder();
    switch (mode_) {
    case DatePickerMode::Date:
        columns_ = asian ? std::vector<Column> { Column::Year, Column::Month, Column::Day }
                         : std::vector<Column> { Column::Month, Column::Day, Column::Year };
        break;
    case DatePickerMode::Time:
        columns_ = asian ? std::vector<Column> { Column::Hour, Column::Minute }
                         : std::vector<Column> { Column::Hour, Column::Minute, Column::AmPm };
        break;
    case DatePickerMode::DateAndTime:
        columns_ = asian
            ? std::vector<Column> { Column::DayOfYear, Column::Hour, Column::Minute }
            : std::vector<Column> { Column::DayOfYear, Column::Hour, Column::Minute, Column::AmPm };
        break;
    case DatePickerMode::CountDownTimer:
        columns_ = { Column::Hours, Column::Minutes };
        break;
    }
    Calendar calendar(timeZone_);
    int year = calendar.components(date_).year.value_or(2000);
    // Without a minimum the years start at 1900, or at the held date's year if that is earlier: a
    // date in 1850 makes 1850 row 0, so its row is not negative. The end stretches past 2100 in
    // the same way.
    firstYear_ = minimumDate_ ? calendar.components(*minimumDate_).year.value_or(1900) : std::min(1900, year);
    lastYear_ = maximumDate_ ? calendar.components(*maximumDate_).year.value_or(2100) : std::max(2100, year);
    lastYear_ = std::max(lastYear_, firstYear_);
    // This is the day of the held date, not the current day.
    platform::Date today = calendar.startOfDay(date_);
    constexpr int reach = static_cast<int>(dayColumnReach);
    firstDay_ = minimumDate_ ? calendar.startOfDay(*minimumDate_)
                             : calendar.dateByAdding(days(-reach), today).value_or(today);
    platform::Date lastDay = maximumDate_ ? calendar.startOfDay(*maximumDate_)
                                          : calendar.dateByAdding(days(reach), today).value_or(today);
    // Both ends count, hence the added one: without limits, 1000 days either side make 2001 rows
    // with the held date on row 1000. The floor of one keeps the column from being empty.
    dayCount_ = std::max(1L, daysFrom(firstDay_, lastDay) + 1);
    if (picker_)
        picker_->reloadAllComponents();
}

long DatePicker::rowsIn(Column column) const
{
    bool twelve = !usesAsianOrder();
    switch (column) {
    case Column::Year:
        return lastYear_ - firstYear_ + 1;
    case Column::Month:
        return 12;
    case Column::Day:
        // The wheel has 31 rows whatever the month; userDidSelect pulls back a day that the month
        // lacks.
        return 31;
    case Column::DayOfYear:
        return dayCount_;
    case Column::Hour:
        return twelve ? 12 : 24;
    case Column::Minute:
    case Column::Minutes:
        // Divides evenly because setMinuteInterval accepts only divisors of 60: an interval of 15
        // gives 4 rows, for 0, 15, 30 and 45.
        return 60 / minuteInterval_;
    case Column::AmPm:
        return 2;
    case Column::Hours:
        return 24;
    }
    return 0;
}

std::string DatePicker::titleFor(Column column, long row) const
{
    bool asian = usesAsianOrder();
    switch (column) {
    case Column::Year:
        return asian ? format("%ld年", firstYear_ + row) : format("%ld", firstYear_ + row);
    case Column::Month:
        return asian ? format("%ld月", row + 1) : englishMonths[row % 12];
    case Column::Day:
        return asian ? format("%ld日", row + 1) : format("%ld", row + 1);
    case Column::DayOfYear: {
        Calendar calendar(timeZone_);
        platform::Date day = calendar.dateByAdding(days(row), firstDay_).value_or(firstDay_);
        // The current day gets a word instead of a date, judged in the picker's time zone when the
        // title is asked for.
        if (calendar.isDateInSameDay(day, platform::Date::now()))
            return asian ? "今天" : "Today";
        DateComponents c = calendar.components(day);
        // Weekday numbers run from 1 to 7 and the name arrays from 0 to 6; the clamp keeps the
        // index inside them.
        int weekday = std::clamp(c.weekday.value_or(1), 1, 7) - 1;
        if (asian)
            return format("%ld月", c.month.value_or(1)) + format("%ld日 ", c.day.value_or(1))
                + chineseWeekdays[weekday];
        return std::string(englishWeekdays[weekday]) + " "
            + englishShortMonths[(c.month.value_or(1) - 1) % 12] + format(" %ld", c.day.value_or(1));
    }
    case Column::Hour:
        if (asian)
            return format("%02ld", row);
        // Row 0 of the 12-hour wheel is twelve o'clock, so the row equals the hour modulo 12.
        return format("%ld", row == 0 ? 12 : row);
    case Column::Minute:
        return format("%02ld", row * minuteInterval_);
    case Column::AmPm:
        return row == 0 ? "AM" : "PM";
    case Column::Hours:
        return asian ? format("%ld小时", row) : format(row == 1 ? "%ld hour" : "%ld hours", row);
    case Column::Minutes:
        return asian ? format("%ld分钟", row * minuteInterval_) : format("%ld min", row * minuteInterval_);
    }
    return {};
}

// A missing limit leaves that side open. The limit setters keep the minimum no later than the
// maximum, so the order of the two checks does not matter.
platform::Date DatePicker::clamped(platform::Date date) const
{
    if (minimumDate_ && date < *minimumDate_)
        date = *minimumDate_;
    if (maximumDate_ && date > *maximumDate_)
        date = *maximumDate_;
    return date;
}

// Turns the wheels to the date (or duration) held.
void DatePicker::syncRows()
{
    if (!picker_)
        return;
    Calendar calendar(timeZone_);
    DateComponents c = calendar.components(date_);
    int hour = c.hour.value_or(0);
    // Rounds down to the row at or before the minute: 47 with an interval of 15 gives row 3, shown
    // as 45, while date_ itself keeps its 47.
    long minuteRow = c.minute.value_or(0) / minuteInterval_;
    for (long i = 0; i < static_cast<long>(columns_.size()); ++i) {
        long row = 0;
        switch (columns_[i]) {
        case Column::Year:
            row = c.year.value_or(firstYear_) - firstYear_;
            break;
        case Column::Month:
            row = c.month.value_or(1) - 1;
            break;
        case Column::Day:
            row = c.day.value_or(1) - 1;
            break;
        case Column::DayOfYear:
            // Counted between starts of days, so the time of day held in date_ cannot shift the
            // row.
            row = daysFrom(firstDay_, calendar.startOfDay(date_));
            break;
        case Column::Hour:
            // Midnight and noon both land on row 0; the AM/PM wheel tells them apart.
            row = usesAsianOrder() ? hour : hour % 12;
            break;
        case Column::Minute:
            row = minuteRow;
            break;
        case Column::AmPm:
            row = hour >= 12 ? 1 : 0;
            break;
        case Column::Hours:
            row = static_cast<long>(countDownDuration_) / 3600;
            break;
        case Column::Minutes:
            // 5400 seconds at an interval of 15 gives hour row 1 and here 1800 / 60 / 15 = row 2.
            row = (static_cast<long>(countDownDuration_) % 3600) / 60 / minuteInterval_;
            break;
        }
        picker_->selectRow(row, i, false);
    }
}

void DatePicker::userDidSelect()
{
    auto self = sharedView();
    if (mode_ == DatePickerMode::CountDownTimer) {
        double previous = countDownDuration_;
        double seconds = 0;
        for (long i = 0; i < static_cast<long>(columns_.size()); ++i) {
            long row = picker_->selectedRowInComponent(i);
            seconds += columns_[i] == Column::Hours ? row * 3600.0 : row * minuteInterval_ * 60.0;
        }
        setCountDownDuration(seconds);
        syncRows();
        // Compared after setCountDownDuration has adjusted the sum: with both wheels at 0 and one
        // interval already held, the value ends where it was and nothing is sent.
        if (countDownDuration_ != previous)
            sendActionsForControlEvents(ControlEventValueChanged);
        return;
    }
    Calendar calendar(timeZone_);
    DateComponents now = calendar.components(date_);
    // Starts from the held date's own parts so that fields without a wheel survive: date mode
    // keeps the time of day, time mode keeps the day, and the seconds carry over.
    DateComponents next;
    next.year = now.year;
    next.month = now.month;
    next.day = now.day;
    next.hour = now.hour;
    next.minute = now.minute;
    next.second = now.second;
    // The hour is settled after the loop because the AM/PM wheel comes after the hour wheel; -1
    // marks a mode without an hour wheel.
    long hourRow = -1;
    bool pm = now.hour.value_or(0) >= 12;
    for (long i = 0; i < static_cast<long>(columns_.size()); ++i) {
        long row = picker_->selectedRowInComponent(i);
        switch (columns_[i]) {
        case Column::Year:
            next.year = firstYear_ + static_cast<int>(row);
            break;
        case Column::Month:
            next.month = static_cast<int>(row) + 1;
            break;
        case Column::Day:
            next.day = static_cast<int>(row) + 1;
            break;
        case Column::DayOfYear: {
            platform::Date day = calendar.dateByAdding(days(row), firstDay_).value_or(firstDay_);
            DateComponents d = calendar.components(day);
            next.year = d.year;
            next.month = d.month;
            next.day = d.day;
            break;
        }
        case Column::Hour:
            hourRow = row;
            break;
        case Column::Minute:
            next.minute = static_cast<int>(row * minuteInterval_);
            break;
        case Column::AmPm:
            pm = row == 1;
            break;
        default:
            break;
        }
    }
    // On the 12-hour clock row 0 gives 0 (midnight) with AM and 0 + 12 = 12 (noon) with PM; row 3
    // with PM gives 15. Without an hour wheel pm still comes from the held hour, so 15 becomes 3 +
    // 12 = 15 again.
    if (hourRow >= 0)
        next.hour = static_cast<int>(usesAsianOrder() ? hourRow : hourRow % 12 + (pm ? 12 : 0));
    else if (!usesAsianOrder() && next.hour)
        next.hour = *next.hour % 12 + (pm ? 12 : 0);
    // A day the month does not have falls back to its last day.
    if (next.year && next.month && next.day) {
        // The month's length is looked up from day 1, which any month has. Turning from 31 January
        // to February 2023 gives min(31, 28) = 28.
        DateComponents monthStart;
        monthStart.year = next.year;
        monthStart.month = next.month;
        monthStart.day = 1;
        if (auto first = calendar.date(monthStart))
            next.day = std::min(*next.day, calendar.daysInMonth(*first));
    }
    platform::Date previous = date_;
    // If the calendar can make no date from the parts, date_ stays as it was and syncRows turns
    // the wheels back to it.
    if (auto made = calendar.date(next))
        date_ = clamped(*made);
    syncRows();
    if (date_ != previous)
        sendActionsForControlEvents(ControlEventValueChanged);
}

void DatePicker::setDatePickerMode(DatePickerMode mode)
{
    mode_ = mode;
    rebuildColumns();
    syncRows();
}

void DatePicker::setDate(platform::Date date)
{
    // Clamped first, since rebuildColumns derives its ranges from date_.
    date_ = clamped(date);
    // The day column is centred on the date again when nothing bounds it.
    rebuildColumns();
    syncRows();
}

void DatePicker::setDate(platform::Date date, bool animated)
{
    (void)animated;
    setDate(date);
}

void DatePicker::setMinimumDate(std::optional<platform::Date> date)
{
    minimumDate_ = date;
    // A minimum past the maximum takes the maximum along with it: the limit set last wins, and the
    // two never cross.
    if (minimumDate_ && maximumDate_ && *maximumDate_ < *minimumDate_)
        maximumDate_ = minimumDate_;
    // Puts the held date through the new limit and refreshes ranges and wheels.
    setDate(date_);
}

void DatePicker::setMaximumDate(std::optional<platform::Date> date)
{
    maximumDate_ = date;
    if (minimumDate_ && maximumDate_ && *maximumDate_ < *minimumDate_)
        minimumDate_ = maximumDate_;
    setDate(date_);
}

void DatePicker::setLocale(const Locale& locale)
{
    locale_ = locale;
    rebuildColumns();
    syncRows();
}

void DatePicker::setTimeZone(const TimeZone& zone)
{
    // date_ is a moment and does not change, but its day and hour can differ in the new zone, so
    // the day range is worked out again.
    timeZone_ = zone;
    rebuildColumns();
    syncRows();
}

void DatePicker::setMinuteInterval(long minutes)
{
    // The range test comes first, which also keeps a zero from reaching the remainder. A refused
    // value leaves the old interval in place.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0)
        return;
    minuteInterval_ = minutes;
    rebuildColumns();
    // Fits the held duration to the new step: 20 minutes becomes 15 at an interval of 15.
    setCountDownDuration(countDownDuration_);
    syncRows();
}

void DatePicker::setCountDownDuration(double seconds)
{
    double step = minuteInterval_ * 60.0;
    if (std::isnan(seconds))
        seconds = 0;
    // Rounds down to whole intervals: 5000 seconds at 15 minutes is floor(5000 / 900) * 900 =
    // 4500. The upper bound keeps the hour row at 23 or below.
    seconds = std::floor(std::clamp(seconds, 0.0, 86399.0) / step) * step;
    // A count-down of nothing is not offered: the shortest is one interval.
    countDownDuration_ = std::max(step, seconds);
    syncRows();
}

std::string DatePicker::displayedText() const
{
    std::string text;
    for (long i = 0; i < static_cast<long>(columns_.size()); ++i) {
        if (!text.empty())
            text += " ";
        // A negative selected row is read as row 0. The joined titles read like "Tue Mar 5 9 05
        // AM".
        text += titleFor(columns_[i], std::max(0L, picker_->selectedRowInComponent(i)));
    }
    return text;
}

} // namespace platform::ui

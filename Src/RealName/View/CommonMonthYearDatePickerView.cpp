/*
 * Runs three dependent wheels for year, month and day, where a turn of one resets and reloads
 * those to its right. initWithDate fixes today and fills the lists; from then on selectRow updates
 * the indexes, the flags and dates_, and the row counts and titles are worked out from them on
 * demand. In "End" mode the current year and month are cut at the front, so a row there is an
 * offset from today and not from January or the first. rowCount, titleFor and tellSelection must
 * apply the same offsets, or the date reported would differ from the one displayed.
 */
#include "Src/RealName/View/CommonMonthYearDatePickerView.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/Toolbar.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

// Gives "3" the form "03", which months_ and monthCurrent_ must share because selectRow compares
// them as text.
std::string twoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// An empty text is refused. The cast is needed because isdigit is undefined for negative values,
// which bytes of non-ASCII text can be where char is signed.
bool allDigits(const std::string& text)
{
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return !text.empty();
}

} // namespace

int CommonMonthYearDatePickerView::getDates(int year, int month)
{
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        // Gregorian rule: 2024 and 2000 have 29 days, 2023 and 1900 have 28.
        return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    default:
        return 0;
    }
}

CommonMonthYearDatePickerView::CommonMonthYearDatePickerView(const gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::whiteColor());
}

// A factory is needed because the picker takes the view as a shared pointer for its data source
// and delegate, which a constructor cannot supply.
std::shared_ptr<CommonMonthYearDatePickerView> CommonMonthYearDatePickerView::initWithDate(
    const std::string& mode, const std::string& sysTime, bool toolbar)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto view = std::shared_ptr<CommonMonthYearDatePickerView>(
        new CommonMonthYearDatePickerView({ { 0, 0 }, { width, toolbar ? 260.0 : 216.0 } }));
    view->dataPicker_ = ui::PickerView::create({ { 0, toolbar ? 44.5 : 0.0 }, { width, 216 } });
    view->dataPicker_->setShowsSelectionIndicator(true);
    view->dataPicker_->setDataSource(view);
    view->dataPicker_->setDelegate(view);
    view->addSubview(view->dataPicker_);
    // Without the bar the method ends here, with the mode, today and the lists left empty;
    // tellSelection stays silent while years_ is empty.
    if (!toolbar)
        return view;

    view->startStr_ = mode;
    // Today: the server's date when it is given as digits, else the device's.
    const auto now = Calendar().components(Date::fromTimeIntervalSince1970(Clock::current().now()));
    // The text must be longer than the eight date characters, and only those eight must be digits.
    // "20240315103000" gives "2024", "03" and "15".
    const bool serverDate = sysTime.size() > 8 && allDigits(sysTime.substr(0, 8));
    if (serverDate) {
        view->yearCurrent_ = sysTime.substr(0, 4);
        view->monthCurrent_ = sysTime.substr(4, 2);
        view->dateCurrent_ = sysTime.substr(6, 2);
    } else {
        view->yearCurrent_ = std::to_string(now.year.value_or(2026));
        view->monthCurrent_ = twoDigits(now.month.value_or(1));
        view->dateCurrent_ = twoDigits(now.day.value_or(1));
    }
    for (int month = 1; month <= 12; ++month)
        view->months_.push_back(twoDigits(month));
    const int thisYear = std::atoi(view->yearCurrent_.c_str());
    // startStr_ has to be set before this point, since isEnd reads it.
    if (view->isEnd()) {
        // From today's year (the server's, so the first rows match today) over twenty years.
        for (int year = thisYear; year <= thisYear + 20; ++year)
            view->years_.push_back(std::to_string(year));
        view->years_.emplace_back(kLongTerm);
        // Row 0 of each wheel is today in this mode, so both flags start true to match the initial
        // selection. dates_ holds the full length of the month; rowCount takes off the days
        // already past.
        view->isyearsCurrent_ = true;
        view->ismonthCurrent_ = true;
        view->dates_ = getDates(thisYear, view->monthCurrentNumber());
    } else {
        // Row 0 is January 2004 here, hence 31 days and flags left false.
        for (int year = 2004; year <= thisYear; ++year)
            view->years_.push_back(std::to_string(year));
        view->dates_ = 31;
    }
    view->dataPicker_->reloadAllComponents();
    for (long component = 0; component < 3; ++component)
        view->dataPicker_->selectRow(0, component, true);

    view->toolbar_ = ui::Toolbar::create({ { 0, 0 }, { width, 44 } });
    // The view owns the bar and the bar its buttons, so a strong pointer in their handlers would
    // keep the view alive in a cycle.
    std::weak_ptr<CommonMonthYearDatePickerView> weak = view;
    auto cancel = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Cancel, [weak](auto&) {
        if (auto self = weak.lock())
            self->cancel();
    });
    auto done = ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::Done, [weak](auto&) {
        if (auto self = weak.lock())
            self->done();
    });
    view->toolbar_->setItems(
        { cancel, ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace), done },
        true);
    view->addSubview(view->toolbar_);
    return view;
}

int CommonMonthYearDatePickerView::monthCurrentNumber() const
{
    return std::atoi(monthCurrent_.c_str());
}

int CommonMonthYearDatePickerView::dateCurrentNumber() const
{
    return std::atoi(dateCurrent_.c_str());
}

// An index outside the list gives 0, and so does "长期", because atoi finds no digits in it.
int CommonMonthYearDatePickerView::chosenYear() const
{
    if (yearIndex_ < 0 || yearIndex_ >= static_cast<long>(years_.size()))
        return 0;
    return std::atoi(years_[yearIndex_].c_str());
}

// Row counts follow the flags, with today as 15 March 2024. "End" in the current year offers 13 -
// 3 = 10 months, March to December, and for March 31 - 15 + 1 = 17 days. "Start" in the current
// year offers 3 months, January to March. The long-term row leaves one row in each of the other
// wheels.
long CommonMonthYearDatePickerView::rowCount(long component) const
{
    if (component == 0)
        return static_cast<long>(years_.size());
    if (component == 1) {
        if (isyearsLong_)
            return 1;
        if (isyearsCurrent_)
            return isEnd() ? 13 - monthCurrentNumber() : monthCurrentNumber();
        return 12;
    }
    if (component == 2) {
        if (isyearsLong_)
            return 1;
        if (isEnd() && isyearsCurrent_ && ismonthCurrent_)
            return std::max(0, dates_ - dateCurrentNumber() + 1);
        return dates_;
    }
    return 0;
}

std::string CommonMonthYearDatePickerView::titleFor(long row, long component) const
{
    if (row < 0 || row >= rowCount(component))
        return {};
    if (component == 0) {
        const auto& year = years_[row];
        return year == kLongTerm ? year : year + "年";
    }
    if (isyearsLong_)
        return kLongTerm;
    if (component == 1) {
        // Turns the row into an index from January: in "End" mode with today in March, row 0 gives
        // 0 + 3 - 1 = 2, which is "03".
        const long index = isEnd() && isyearsCurrent_ ? row + monthCurrentNumber() - 1 : row;
        if (index < 0 || index >= static_cast<long>(months_.size()))
            return {};
        return months_[index] + "月";
    }
    const int day = isEnd() && isyearsCurrent_ && ismonthCurrent_
        ? dateCurrentNumber() + static_cast<int>(row)
        : static_cast<int>(row) + 1;
    return (day < 10 ? "0" + std::to_string(day) : std::to_string(day)) + "日";
}

std::vector<std::string> CommonMonthYearDatePickerView::titles(long component)
{
    std::vector<std::string> list;
    for (long row = 0; row < rowCount(component); ++row)
        list.push_back(titleFor(row, component));
    return list;
}

long CommonMonthYearDatePickerView::numberOfRowsInComponent(ui::PickerView&, long component)
{
    return rowCount(component);
}

std::shared_ptr<ui::View> CommonMonthYearDatePickerView::viewForRow(
    ui::PickerView&, long row, long component, std::shared_ptr<ui::View> reusingView)
{
    // A null or foreign view casts to null and a new label is made. Font and colours are set only
    // then, while the text is set each time because a reused label still carries another row's
    // title.
    auto label = std::dynamic_pointer_cast<ui::Label>(reusingView);
    if (!label) {
        label = ui::Label::create({ { 0, 0 }, { 80, 40 } });
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setFont(gfx::Font::systemFontOfSize(18));
        label->setTextColor(gfx::Color::fromHex(0x3F3F3F));
        label->setBackgroundColor(gfx::Color::clearColor());
    }
    label->setText(titleFor(row, component));
    return label;
}

void CommonMonthYearDatePickerView::didSelectRow(ui::PickerView&, long row, long component)
{
    selectRow(row, component);
}

void CommonMonthYearDatePickerView::selectRow(long row, long component)
{
    // The limit is taken from the state before this change, so the row is judged against the wheel
    // as it was when turned.
    if (row < 0 || row >= rowCount(component))
        return;
    if (component == 0) {
        yearIndex_ = row;
        // The stored indexes and the wheels go back to row 0 together; an old month or day row
        // could lie beyond the new counts.
        monthIndex_ = 0;
        dateIndex_ = 0;
        dataPicker_->selectRow(0, 1, false);
        dataPicker_->selectRow(0, 2, false);
        if (years_[row] == kLongTerm) {
            isyearsLong_ = true;
        } else {
            // ismonthCurrent_ is not cleared when another year is chosen. That does no harm to the
            // counts and titles, as its readers here test isyearsCurrent_ along with it.
            isyearsCurrent_ = years_[row] == yearCurrent_;
            if (isEnd() && isyearsCurrent_)
                ismonthCurrent_ = true;
            isyearsLong_ = false;
            // The month wheel has just gone back to row 0, which is today's month in the current
            // year of "End" mode and January otherwise.
            dates_ = isEnd() && isyearsCurrent_ ? getDates(chosenYear(), monthCurrentNumber())
                                                : getDates(chosenYear(), 1);
        }
        dataPicker_->reloadComponent(1);
        dataPicker_->reloadComponent(2);
    } else if (component == 1) {
        monthIndex_ = row;
        dateIndex_ = 0;
        dataPicker_->selectRow(0, 2, false);
        if (isEnd() && isyearsCurrent_ && row == 0) {
            ismonthCurrent_ = true;
            dates_ = getDates(chosenYear(), monthCurrentNumber());
        } else if (isEnd() && isyearsCurrent_) {
            // Rows count from today's month: with today in March, row 2 is month 5, so dates_
            // becomes 31.
            dates_ = getDates(chosenYear(), static_cast<int>(row) + monthCurrentNumber());
            ismonthCurrent_ = false;
        } else if (!isEnd() && isyearsCurrent_ && row < static_cast<long>(months_.size())
            && months_[row] == monthCurrent_) {
            // In "Start" mode the current month ends today, so on the 15th dates_ is 15.
            // ismonthCurrent_ stays false because it marks only the "End" case, where the days
            // begin at today.
            dates_ = dateCurrentNumber();
            ismonthCurrent_ = false;
        } else {
            dates_ = getDates(chosenYear(), static_cast<int>(row) + 1);
            ismonthCurrent_ = false;
        }
        dataPicker_->reloadComponent(2);
    } else if (component == 2) {
        dateIndex_ = row;
    } else {
        return;
    }
    tellSelection();
}

// Reports the selection with the offsets used for the titles. In "End" mode with today 15 March
// 2024, month row 0 and day row 3 give "03", "2024" and "18". The texts carry no 年, 月 or 日, and
// the long-term row is reported as the year "长期".
void CommonMonthYearDatePickerView::tellSelection()
{
    auto target = delegate.lock();
    if (!target || years_.empty())
        return;
    const bool endCurrentYear = isEnd() && isyearsCurrent_;
    const long monthAt = endCurrentYear ? monthIndex_ + monthCurrentNumber() - 1 : monthIndex_;
    const std::string month
        = monthAt >= 0 && monthAt < static_cast<long>(months_.size()) ? months_[monthAt] : std::string();
    const std::string year
        = yearIndex_ < static_cast<long>(years_.size()) ? years_[yearIndex_] : std::string();
    const int day = endCurrentYear && ismonthCurrent_ ? dateCurrentNumber() + static_cast<int>(dateIndex_)
                                                      : static_cast<int>(dateIndex_) + 1;
    target->pickerDidSelectMonth(month, year, day < 10 ? "0" + std::to_string(day) : std::to_string(day));
}

// No date is passed here; it went out with the last pickerDidSelectMonth, if a wheel was turned. A
// delegate that is gone is skipped.
void CommonMonthYearDatePickerView::done()
{
    if (auto target = delegate.lock())
        target->pickerDidPressDone();
}

void CommonMonthYearDatePickerView::cancel()
{
    if (auto target = delegate.lock())
        target->pickerDidPressCancel();
}

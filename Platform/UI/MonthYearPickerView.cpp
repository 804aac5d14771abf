#include "Platform/UI/MonthYearPickerView.h"

#include "Platform/Foundation/Calendar.h"

#include <algorithm>
#include <cstdio>

namespace platform::ui {

std::shared_ptr<MonthYearPickerView> MonthYearPickerView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<MonthYearPickerView>(new MonthYearPickerView(frame));
    view->picker_ = PickerView::create({ { 0, 0 }, frame.size });
    view->picker_->setDataSource(view);
    view->picker_->setDelegate(view);
    view->addSubview(view->picker_);
    view->picker_->reloadAllComponents();
    view->showChoice();
    return view;
}

MonthYearPickerView::MonthYearPickerView(const gfx::Rect& frame)
    : View(frame)
{
}

void MonthYearPickerView::setMinimumYear(int year)
{
    minimumYear_ = year;
    setYear(year_);
    if (picker_)
        picker_->reloadAllComponents();
    showChoice();
}

void MonthYearPickerView::setMaximumYear(int year)
{
    maximumYear_ = year;
    setYear(year_);
    if (picker_)
        picker_->reloadAllComponents();
    showChoice();
}

void MonthYearPickerView::setMonth(int month)
{
    month_ = std::clamp(month, 1, 12);
    showChoice();
}

void MonthYearPickerView::setYear(int year)
{
    year_ = std::clamp(year, minimumYear(), maximumYear());
    showChoice();
}

Date MonthYearPickerView::date() const
{
    DateComponents components;
    components.year = year_;
    components.month = month_;
    components.day = 1;
    return Calendar().date(components).value_or(Date());
}

void MonthYearPickerView::showChoice()
{
    if (!picker_)
        return;
    picker_->selectRow(month_ - 1, 0, false);
    picker_->selectRow(year_ - minimumYear(), 1, false);
}

long MonthYearPickerView::numberOfRowsInComponent(PickerView&, long component)
{
    return component == 0 ? 12 : maximumYear() - minimumYear() + 1;
}

std::optional<std::string> MonthYearPickerView::titleForRow(PickerView&, long row, long component)
{
    if (component == 0) {
        char text[3];
        std::snprintf(text, sizeof text, "%02ld", std::clamp(row, 0L, 11L) + 1);
        return std::string(text);
    }
    return std::to_string(minimumYear() + row);
}

void MonthYearPickerView::didSelectRow(PickerView&, long row, long component)
{
    const int month = month_;
    const int year = year_;
    if (component == 0)
        month_ = static_cast<int>(std::clamp(row, 0L, 11L)) + 1;
    else
        year_ = std::clamp(minimumYear() + static_cast<int>(row), minimumYear(), maximumYear());
    if (month_ == month && year_ == year)
        return;
    if (auto target = delegate_.lock())
        target->monthPickerWillChangeDate(*this);
}

gfx::Size MonthYearPickerView::sizeThatFits(gfx::Size size) const
{
    return picker_ ? picker_->sizeThatFits(size) : size;
}

void MonthYearPickerView::layoutSubviews()
{
    View::layoutSubviews();
    if (picker_)
        picker_->setFrame({ { 0, 0 }, frame().size });
}

} // namespace platform::ui

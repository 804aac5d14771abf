#include "Src/QuickConfirm/BankInformation/Controller/QAVMonthYearPickerView.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Screen.h"
#include "Src/RealName/Model/RealNameSettings.h"

#include <algorithm>
#include <cstdio>

using namespace platform;

std::vector<std::string> QAVMonthYearPickerView::yearsFrom(int firstYear, int span)
{
    std::vector<std::string> years;
    for (int year = firstYear; year <= firstYear + span; ++year)
        years.push_back(std::to_string(year));
    return years;
}

std::shared_ptr<QAVMonthYearPickerView> QAVMonthYearPickerView::initWithDate(const std::string&, bool toolbar)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto view = std::shared_ptr<QAVMonthYearPickerView>(
        new QAVMonthYearPickerView({ { 0, 0 }, { width, toolbar ? 260.0 : 216.0 } }));
    for (int month = 1; month <= 12; ++month) {
        char text[3];
        std::snprintf(text, sizeof text, "%02d", month);
        view->months_.emplace_back(text);
    }
    const auto now = Date::fromTimeIntervalSince1970(Clock::current().now());
    const int year = Calendar().components(now).year.value_or(2026);
    view->years_ = yearsFrom(year, RealNameSettings::expiryYearSpan());
    view->yearIndex_ = std::min<long>(4, static_cast<long>(view->years_.size()) - 1);
    view->dataPicker_ = ui::PickerView::create({ { 0, toolbar ? 44.0 : 0.0 }, { width, 216 } });
    view->dataPicker_->setDataSource(view);
    view->dataPicker_->setDelegate(view);
    view->addSubview(view->dataPicker_);
    view->dataPicker_->reloadAllComponents();
    view->dataPicker_->selectRow(view->monthIndex_, 0, false);
    if (view->yearIndex_ >= 0)
        view->dataPicker_->selectRow(view->yearIndex_, 1, false);
    if (toolbar) {
        std::weak_ptr<QAVMonthYearPickerView> weak = view;
        auto cancel = ui::Button::create({ { 0, 0 }, { 80, 44 } });
        cancel->setTitle(std::string("取消"));
        cancel->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->cancel();
            },
            ui::ControlEventTouchUpInside);
        auto done = ui::Button::create({ { width - 80, 0 }, { 80, 44 } });
        done->setTitle(std::string("完成"));
        done->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->done();
            },
            ui::ControlEventTouchUpInside);
        view->addSubview(cancel);
        view->addSubview(done);
    }
    return view;
}

QAVMonthYearPickerView::QAVMonthYearPickerView(const gfx::Rect& frame)
    : View(frame)
{
}

std::string QAVMonthYearPickerView::month() const
{
    return monthIndex_ >= 0 && monthIndex_ < static_cast<long>(months_.size()) ? months_[monthIndex_]
                                                                               : std::string();
}

std::string QAVMonthYearPickerView::year() const
{
    return yearIndex_ >= 0 && yearIndex_ < static_cast<long>(years_.size()) ? years_[yearIndex_]
                                                                            : std::string();
}

long QAVMonthYearPickerView::numberOfRowsInComponent(ui::PickerView&, long component)
{
    return static_cast<long>(component == 0 ? months_.size() : years_.size());
}

std::optional<std::string> QAVMonthYearPickerView::titleForRow(ui::PickerView&, long row, long component)
{
    const auto& list = component == 0 ? months_ : years_;
    if (row < 0 || row >= static_cast<long>(list.size()))
        return std::nullopt;
    return list[row] + (component == 0 ? "月" : "年");
}

void QAVMonthYearPickerView::selectRow(long row, long component)
{
    const auto& list = component == 0 ? months_ : years_;
    if (row < 0 || row >= static_cast<long>(list.size()))
        return;
    (component == 0 ? monthIndex_ : yearIndex_) = row;
    if (auto target = delegate.lock())
        target->pickerDidSelectMonth(month(), year());
}

void QAVMonthYearPickerView::didSelectRow(ui::PickerView&, long row, long component)
{
    selectRow(row, component);
}

void QAVMonthYearPickerView::done()
{
    if (auto target = delegate.lock())
        target->pickerDidPressDone();
}

void QAVMonthYearPickerView::cancel()
{
    if (auto target = delegate.lock())
        target->pickerDidPressCancel();
}

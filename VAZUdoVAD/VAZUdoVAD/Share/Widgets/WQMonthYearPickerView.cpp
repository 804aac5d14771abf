#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQMonthYearPickerView.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

using namespace platform;

namespace {

std::atomic<int>& wqPickerLastYear()
{
    static std::atomic<int> year { 0 }; // 0: the default
    return year;
}

} // namespace

std::vector<std::string> WQMonthYearPickerView::yearsFrom(int currentYear)
{
    const int set = wqPickerLastYear().load();
    const int last = set > 0 ? std::max(set, currentYear) : std::max(2033, currentYear + 20);
    std::vector<std::string> years;
    for (int y = currentYear; y <= last; ++y)
        years.push_back(std::to_string(y));
    return years;
}

void WQMonthYearPickerView::setLastYear(std::optional<int> year)
{
    wqPickerLastYear().store(year.value_or(0));
}

WQMonthYearPickerView::WQMonthYearPickerView()
    : View(gfx::Rect())
{
    setBackgroundColor(gfx::Color::whiteColor());
    for (int m = 1; m <= 12; ++m) {
        char text[4];
        std::snprintf(text, sizeof text, "%02d", m);
        months_.push_back(text);
    }
    years_ = yearsFrom(Calendar().components(Date::now()).year.value_or(2026));
}

std::shared_ptr<WQMonthYearPickerView> WQMonthYearPickerView::initWithDate(
    const std::optional<std::string>& date, bool toolbar)
{
    (void)date; // the forms pass a date text that never decided the selection
    auto view = std::shared_ptr<WQMonthYearPickerView>(new WQMonthYearPickerView());
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    std::weak_ptr<WQMonthYearPickerView> weak = view;
    if (toolbar) {
        view->setFrame(gfx::Rect(0, 0, w, 260));
        view->toolbar_ = ui::View::create(gfx::Rect(0, 0, w, 44));
        view->toolbar_->setBackgroundColor(gfx::Color(208 / 255.0, 210 / 255.0, 215 / 255.0, 1));
        const double bw = w - 0.8 * w;
        view->cancelButton_ = ui::Button::create(gfx::Rect(0, 2, bw, 40), ui::ButtonType::Custom);
        view->cancelButton_->setTitle("取消", ui::ControlStateNormal);
        view->cancelButton_->setTitleColor(
            gfx::Color(104 / 255.0, 104 / 255.0, 104 / 255.0, 1), ui::ControlStateNormal);
        view->cancelButton_->addAction(
            [weak](ui::Control&) {
                if (auto v = weak.lock())
                    v->cancel();
            },
            ui::ControlEventTouchUpInside);
        view->doneButton_ = ui::Button::create(gfx::Rect(w - bw, 2, bw, 40), ui::ButtonType::Custom);
        view->doneButton_->setTitle("完成", ui::ControlStateNormal);
        view->doneButton_->setTitleColor(
            gfx::Color(118 / 255.0, 162 / 255.0, 240 / 255.0, 1), ui::ControlStateNormal);
        view->doneButton_->addAction(
            [weak](ui::Control&) {
                if (auto v = weak.lock())
                    v->done();
            },
            ui::ControlEventTouchUpInside);
        view->toolbar_->addSubview(view->cancelButton_);
        view->toolbar_->addSubview(view->doneButton_);
        view->addSubview(view->toolbar_);
        view->dataPicker_ = ui::PickerView::create(gfx::Rect(0, 44.5, w, 216));
    } else {
        view->setFrame(gfx::Rect(0, 0, w, 216));
        view->dataPicker_ = ui::PickerView::create(gfx::Rect(0, 0, w, 216));
    }
    view->dataPicker_->setShowsSelectionIndicator(true);
    view->dataPicker_->setDataSource(std::static_pointer_cast<ui::PickerViewDataSource>(view));
    view->dataPicker_->setDelegate(std::static_pointer_cast<ui::PickerViewDelegate>(view));
    view->dataPicker_->reloadAllComponents();
    view->monthIndex_ = 5;
    view->yearIndex_ = std::min<long>(4, static_cast<long>(view->years_.size()) - 1);
    view->dataPicker_->selectRow(view->monthIndex_, 0, true);
    view->dataPicker_->selectRow(view->yearIndex_, 1, true);
    view->month_ = view->months_[static_cast<std::size_t>(view->monthIndex_)];
    view->year_ = view->years_[static_cast<std::size_t>(view->yearIndex_)];
    view->addSubview(view->dataPicker_);
    return view;
}

long WQMonthYearPickerView::numberOfRowsInComponent(ui::PickerView&, long component)
{
    return static_cast<long>(component == 0 ? months_.size() : years_.size());
}

std::shared_ptr<ui::View> WQMonthYearPickerView::viewForRow(
    ui::PickerView&, long row, long component, std::shared_ptr<ui::View>)
{
    auto label = ui::Label::create(gfx::Rect(0, 0, 78, 40));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFontOfSize(18));
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setTextColor(gfx::Color(63 / 255.0, 63 / 255.0, 63 / 255.0, 1));
    const auto& list = component == 0 ? months_ : years_;
    if (row >= 0 && row < static_cast<long>(list.size()))
        label->setText(list[static_cast<std::size_t>(row)] + (component == 0 ? "月" : "年"));
    return label;
}

void WQMonthYearPickerView::didSelectRow(ui::PickerView& pickerView, long, long component)
{
    if (component == 0)
        monthIndex_ = pickerView.selectedRowInComponent(0);
    else
        yearIndex_ = pickerView.selectedRowInComponent(1);
    const std::string month = months_.at(static_cast<std::size_t>(monthIndex_));
    const std::string year = years_.at(static_cast<std::size_t>(yearIndex_));
    if (auto delegate = delegate_.lock())
        delegate->pickerDidSelectMonth(month, year);
    month_ = month;
    year_ = year;
}

void WQMonthYearPickerView::done()
{
    if (auto delegate = delegate_.lock())
        delegate->pickerDidPressDone();
}

void WQMonthYearPickerView::cancel()
{
    if (auto delegate = delegate_.lock())
        delegate->pickerDidPressCancel();
}

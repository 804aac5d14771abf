#pragma once

#include "Platform/UI/PickerView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
}

// Hears the expiry picker; all optional.
class WQMontoYearPickViewDelegate {
public:
    virtual ~WQMontoYearPickViewDelegate() = default;
    virtual void pickerDidSelectMonth(const std::string& month, const std::string& year)
    {
        (void)month;
        (void)year;
    }
    virtual void pickerDidPressDone() { }
    virtual void pickerDidPressCancel() { }
};

// The two-wheel month and year picker of a card's expiry date ("06月" and "2030年"), with an optional
// "取消" / "完成" toolbar. The years run from the current one to the last year of the setting (by
// default the later of 2033 and twenty years on), so the list is never empty; it starts at "06" and
// the fifth year, or the last one on a shorter list, so month and year always hold a valid choice.
class WQMonthYearPickerView : public platform::ui::View,
                              public platform::ui::PickerViewDataSource,
                              public platform::ui::PickerViewDelegate {
public:
    static std::shared_ptr<WQMonthYearPickerView> initWithDate(
        const std::optional<std::string>& date, bool toolbar);
    // The years from `currentYear` to the setting's end (or the later of 2033 and currentYear + 20).
    static std::vector<std::string> yearsFrom(int currentYear);
    static void setLastYear(std::optional<int> year);

    void setDelegate(std::weak_ptr<WQMontoYearPickViewDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::string& month() const { return month_; }
    const std::string& year() const { return year_; }
    long monthIndex() const { return monthIndex_; }
    long yearIndex() const { return yearIndex_; }
    const std::vector<std::string>& months() const { return months_; }
    const std::vector<std::string>& years() const { return years_; }
    const std::shared_ptr<platform::ui::PickerView>& dataPicker() const { return dataPicker_; }
    const std::shared_ptr<platform::ui::Button>& doneButton() const { return doneButton_; }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    void done();
    void cancel();

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 2; }
    long numberOfRowsInComponent(platform::ui::PickerView& pickerView, long component) override;
    std::optional<double> rowHeightForComponent(platform::ui::PickerView&, long) override { return 30.0; }
    std::shared_ptr<platform::ui::View> viewForRow(platform::ui::PickerView& pickerView, long row,
        long component, std::shared_ptr<platform::ui::View> reusingView) override;
    void didSelectRow(platform::ui::PickerView& pickerView, long row, long component) override;

protected:
    WQMonthYearPickerView();

private:
    std::weak_ptr<WQMontoYearPickViewDelegate> delegate_;
    std::shared_ptr<platform::ui::PickerView> dataPicker_;
    std::shared_ptr<platform::ui::View> toolbar_;
    std::shared_ptr<platform::ui::Button> doneButton_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::string month_;
    std::string year_;
    long monthIndex_ = 0;
    long yearIndex_ = 0;
    std::vector<std::string> months_;
    std::vector<std::string> years_;
};

#pragma once

#include "Platform/UI/PickerView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

class WQMontoYearPickViewDelegate {
public:
    virtual ~WQMontoYearPickViewDelegate() = default;
    virtual void pickerDidSelectMonth(const std::string& month, const std::string& year)
    {
        (void)month, (void)year;
    }
    virtual void pickerDidPressDone() { }
    virtual void pickerDidPressCancel() { }
};

// The card expiry wheel: months "01"…"12" and the years from the current one to the current one plus
// the setting's span. It starts on month 06 and on the fifth year, or the last when the list is
// shorter; every read of the lists stays inside them.
class QAVMonthYearPickerView : public platform::ui::View,
                               public platform::ui::PickerViewDataSource,
                               public platform::ui::PickerViewDelegate {
public:
    static std::shared_ptr<QAVMonthYearPickerView> initWithDate(const std::string& date, bool toolbar);
    // The year texts of a first year and a span.
    static std::vector<std::string> yearsFrom(int firstYear, int span);

    std::weak_ptr<WQMontoYearPickViewDelegate> delegate;
    const std::vector<std::string>& months() const { return months_; }
    const std::vector<std::string>& years() const { return years_; }
    long monthIndex() const { return monthIndex_; }
    long yearIndex() const { return yearIndex_; }
    // The texts at the selected rows (empty when the list is).
    std::string month() const;
    std::string year() const;
    const std::shared_ptr<platform::ui::PickerView>& dataPicker() const { return dataPicker_; }

    void selectRow(long row, long component);
    void done();
    void cancel();

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 2; }
    long numberOfRowsInComponent(platform::ui::PickerView&, long component) override;
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long component) override;
    void didSelectRow(platform::ui::PickerView&, long row, long component) override;

protected:
    explicit QAVMonthYearPickerView(const platform::gfx::Rect& frame);

private:
    std::vector<std::string> months_;
    std::vector<std::string> years_;
    long monthIndex_ = 5;
    long yearIndex_ = 0;
    std::shared_ptr<platform::ui::PickerView> dataPicker_;
};

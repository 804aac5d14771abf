#pragma once

#include "Platform/Foundation/Date.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {

class MonthYearPickerView;

class MonthYearPickerViewDelegate {
public:
    virtual ~MonthYearPickerViewDelegate() = default;
    // The user turned a wheel to a new month or year.
    virtual void monthPickerWillChangeDate(MonthYearPickerView& picker) { (void)picker; }
};

// A month-and-year wheel picker: the month wheel ("01" to "12") before the year wheel, whose years run
// from the smallest to the largest year. A largest year before the smallest leaves only the smallest.
// The chosen month, year and date (the first of the month, midnight, in the current calendar) are
// readable; choices made from code tell nobody. It sizes itself like the wheels it holds.
class MonthYearPickerView : public View, public PickerViewDataSource, public PickerViewDelegate {
public:
    static std::shared_ptr<MonthYearPickerView> create(const gfx::Rect& frame = { 0, 0, 320, 216 });

    int minimumYear() const { return minimumYear_; }
    int maximumYear() const { return maximumYear_ < minimumYear_ ? minimumYear_ : maximumYear_; }
    // Each keeps the chosen year inside the range.
    void setMinimumYear(int year);
    void setMaximumYear(int year);

    int month() const { return month_; } // 1 to 12
    int year() const { return year_; }
    Date date() const;
    // Out-of-range values are brought to the nearest one allowed.
    void setMonth(int month);
    void setYear(int year);

    void setDelegate(std::weak_ptr<MonthYearPickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<MonthYearPickerViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<PickerView>& pickerView() const { return picker_; }

    long numberOfComponentsInPickerView(PickerView&) override { return 2; }
    long numberOfRowsInComponent(PickerView&, long component) override;
    std::optional<std::string> titleForRow(PickerView&, long row, long component) override;
    void didSelectRow(PickerView&, long row, long component) override;
    gfx::Size sizeThatFits(gfx::Size size) const override;

protected:
    explicit MonthYearPickerView(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void showChoice();

    int minimumYear_ = 2000;
    int maximumYear_ = 2000;
    int month_ = 1;
    int year_ = 2000;
    std::shared_ptr<PickerView> picker_;
    std::weak_ptr<MonthYearPickerViewDelegate> delegate_;
};

} // namespace platform::ui

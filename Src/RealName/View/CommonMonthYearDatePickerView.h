#pragma once

#include "Platform/UI/PickerView.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class Toolbar;
}

class CommonMonthYearDatePickerViewDelegate {
public:
    virtual ~CommonMonthYearDatePickerViewDelegate() = default;
    virtual void pickerDidSelectMonth(
        const std::string& month, const std::string& year, const std::string& date)
    {
        (void)month, (void)year, (void)date;
    }
    virtual void pickerDidPressCancel() { }
    virtual void pickerDidPressDone() { }
};

// The year, month and day wheels of a certificate's validity under a Cancel / Done bar. "Start" offers
// 1 January 2004 up to today, "End" today up to twenty years ahead, or "长期". Today is the server's
// date (yyyyMMdd... text) when one is given, else the device's. Every change of selection is told to
// the delegate; the picker never hides itself. Every read of the lists stays inside them.
class CommonMonthYearDatePickerView : public platform::ui::View,
                                      public platform::ui::PickerViewDataSource,
                                      public platform::ui::PickerViewDelegate {
public:
    static constexpr const char* kStart = "Start";
    static constexpr const char* kEnd = "End";
    static constexpr const char* kLongTerm = "长期";

    static std::shared_ptr<CommonMonthYearDatePickerView> initWithDate(
        const std::string& mode, const std::string& sysTime, bool toolbar);
    // Days of a month 1-12 of a year; 0 for another month number.
    static int getDates(int year, int month);

    std::weak_ptr<CommonMonthYearDatePickerViewDelegate> delegate;

    const std::string& startStr() const { return startStr_; }
    const std::vector<std::string>& years() const { return years_; }
    const std::vector<std::string>& months() const { return months_; }
    int dates() const { return dates_; }
    long yearIndex() const { return yearIndex_; }
    long monthIndex() const { return monthIndex_; }
    long dateIndex() const { return dateIndex_; }
    const std::string& yearCurrent() const { return yearCurrent_; }
    const std::string& monthCurrent() const { return monthCurrent_; }
    const std::string& dateCurrent() const { return dateCurrent_; }
    bool isyearsLong() const { return isyearsLong_; }
    bool isyearsCurrent() const { return isyearsCurrent_; }
    bool ismonthCurrent() const { return ismonthCurrent_; }
    const std::shared_ptr<platform::ui::PickerView>& dataPicker() const { return dataPicker_; }
    const std::shared_ptr<platform::ui::Toolbar>& toolbar() const { return toolbar_; }

    // The wheel's titles, as shown (tests and the screen reader).
    std::vector<std::string> titles(long component);
    // What a user's turn of a wheel does.
    void selectRow(long row, long component);
    void done();
    void cancel();

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 3; }
    long numberOfRowsInComponent(platform::ui::PickerView&, long component) override;
    std::shared_ptr<platform::ui::View> viewForRow(platform::ui::PickerView&, long row, long component,
        std::shared_ptr<platform::ui::View> reusingView) override;
    std::optional<double> rowHeightForComponent(platform::ui::PickerView&, long) override { return 30; }
    void didSelectRow(platform::ui::PickerView&, long row, long component) override;

protected:
    explicit CommonMonthYearDatePickerView(const platform::gfx::Rect& frame);

private:
    bool isEnd() const { return startStr_ == kEnd; }
    long rowCount(long component) const;
    std::string titleFor(long row, long component) const;
    int monthCurrentNumber() const;
    int dateCurrentNumber() const;
    int chosenYear() const;
    void tellSelection();

    std::string startStr_;
    std::vector<std::string> years_;
    std::vector<std::string> months_;
    int dates_ = 31;
    long yearIndex_ = 0;
    long monthIndex_ = 0;
    long dateIndex_ = 0;
    std::string yearCurrent_;
    std::string monthCurrent_;
    std::string dateCurrent_;
    bool isyearsLong_ = false;
    bool isyearsCurrent_ = false;
    bool ismonthCurrent_ = false;
    std::shared_ptr<platform::ui::PickerView> dataPicker_;
    std::shared_ptr<platform::ui::Toolbar> toolbar_;
};

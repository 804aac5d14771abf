/*
 * Tests a month and year picker limited to 2026 through 2046, both by setting values from code and
 * by dragging its wheels inside a window. The picker supplies the rows and titles of its inner
 * picker view, so the tests ask it for them directly. A recording delegate tells the two routes
 * apart: a drag that changes the choice reaches it, while a set call does not.
 */
#include "Platform/UI/MonthYearPickerView.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ChangeRecorder : public MonthYearPickerViewDelegate {
public:
    std::vector<std::pair<int, int>> changes;
    void monthPickerWillChangeDate(MonthYearPickerView& picker) override
    {
        // Reads the picker during the callback, so the recorded pairs prove that the new choice is
        // already in place when the delegate is told.
        changes.push_back({ picker.month(), picker.year() });
    }
};

class MonthYearPickerViewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        picker = MonthYearPickerView::create({ 0, 200, 320, 216 });
        window->addSubview(picker);
        recorder = std::make_shared<ChangeRecorder>();
        picker->setDelegate(recorder);
        picker->setMinimumYear(2026);
        picker->setMaximumYear(2046);
        // Laid out now so that the selection bands have their positions before middleOf turns them
        // into touch points.
        picker->layoutIfNeeded();
    }
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    gfx::Point middleOf(long component) const
    {
        const auto band = picker->pickerView()->selectionBandForComponent(component);
        // The band is in the picker view's coordinates, while the drags start from points in the
        // window, hence the conversion.
        return picker->pickerView()->convertPointToView(
            { band.origin.x + band.size.width / 2, band.origin.y + band.size.height / 2 }, nullptr);
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<MonthYearPickerView> picker;
    std::shared_ptr<ChangeRecorder> recorder;
};

TEST_F(MonthYearPickerViewTest, TheMonthWheelComesFirstAndTheYearsRunFromSmallestToLargest)
{
    auto& wheels = *picker->pickerView();
    EXPECT_EQ(picker->numberOfComponentsInPickerView(wheels), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(wheels, 0), 12);
    EXPECT_EQ(picker->titleForRow(wheels, 0, 0), "01");
    EXPECT_EQ(picker->titleForRow(wheels, 11, 0), "12");
    // Both ends count: 2046 - 2026 + 1 = 21 rows.
    EXPECT_EQ(picker->numberOfRowsInComponent(wheels, 1), 21);
    EXPECT_EQ(picker->titleForRow(wheels, 0, 1), "2026");
    EXPECT_EQ(picker->titleForRow(wheels, 20, 1), "2046");
    // A largest year before the smallest leaves the smallest alone.
    picker->setMaximumYear(2020);
    EXPECT_EQ(picker->maximumYear(), 2026);
    EXPECT_EQ(picker->numberOfRowsInComponent(wheels, 1), 1);
}

TEST_F(MonthYearPickerViewTest, ChoicesFromCodeStayInRangeAndTellNobody)
{
    struct Case {
        int month, year, expectedMonth, expectedYear;
    };
    // The cases share one picker, and the last one leaves it at 12/2046, which the narrowing check
    // below starts from.
    for (const Case& c :
        { Case { 3, 2030, 3, 2030 }, Case { 0, 2000, 1, 2026 }, Case { 13, 2100, 12, 2046 } }) {
        picker->setMonth(c.month);
        picker->setYear(c.year);
        EXPECT_EQ(picker->month(), c.expectedMonth);
        EXPECT_EQ(picker->year(), c.expectedYear);
        EXPECT_EQ(picker->pickerView()->selectedRowInComponent(0), c.expectedMonth - 1);
        // Row 0 is the smallest year, so 2030 sits in row 4 and 2046 in row 20.
        EXPECT_EQ(picker->pickerView()->selectedRowInComponent(1), c.expectedYear - 2026);
    }
    EXPECT_TRUE(recorder->changes.empty());
    // A narrower range pulls the chosen year in.
    picker->setMaximumYear(2040);
    EXPECT_EQ(picker->year(), 2040);
    const auto date = Calendar().components(picker->date());
    EXPECT_EQ(date.year, 2040);
    EXPECT_EQ(date.month, 12);
    // The picker has no day wheel; its date falls on the first of the chosen month.
    EXPECT_EQ(date.day, 1);
}

TEST_F(MonthYearPickerViewTest, TurningAWheelTellsTheDelegateTheNewChoice)
{
    picker->setMonth(6);
    picker->setYear(2030);
    const double row = picker->pickerView()->selectionBandForComponent(0).size.height;
    const auto month = middleOf(0);
    // Dragging up brings later rows into the band, so two row heights turn month 6 into 8.
    EventDispatcher::drag(window, month, { month.x, month.y - 2 * row }, 8); // two months on
    const auto year = middleOf(1);
    EventDispatcher::drag(window, year, { year.x, year.y + row }, 8); // a year back
    EventDispatcher::drag(window, year, { year.x, year.y + row / 4 }, 8); // settles back: no change
    // One entry for each wheel that settles on a new row: passing month 7 on the way to 8 is not
    // reported.
    std::vector<std::pair<int, int>> expected { { 8, 2030 }, { 8, 2029 } };
    EXPECT_EQ(recorder->changes, expected);
    EXPECT_EQ(picker->month(), 8);
    EXPECT_EQ(picker->year(), 2029);
}

} // namespace
} // namespace platform::ui

// The expiry picker: the year list and its end setting, the first selection, a turned wheel, the toolbar.
#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQMonthYearPickerView.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"

#include <gtest/gtest.h>

namespace {

namespace ui = platform::ui;

class WQPickerRecorder : public WQMontoYearPickViewDelegate {
public:
    std::vector<std::string> heard;
    void pickerDidSelectMonth(const std::string& month, const std::string& year) override
    {
        heard.push_back(month + "/" + year);
    }
    void pickerDidPressDone() override { heard.push_back("done"); }
    void pickerDidPressCancel() override { heard.push_back("cancel"); }
};

class WQMonthYearPickerTest : public WQKitTest {
protected:
    void TearDown() override
    {
        WQMonthYearPickerView::setLastYear(std::nullopt);
        WQKitTest::TearDown();
    }
};

TEST_F(WQMonthYearPickerTest, TheYearsRunFromNowToTheSettingsEndAndAreNeverEmpty)
{
    struct YearCase {
        int now;
        std::optional<int> last;
        std::size_t count;
        const char* first;
        const char* end;
    };
    const YearCase cases[] = {
        { 2026, 2033, 8, "2026", "2033" },
        { 2033, 2033, 1, "2033", "2033" },
        { 2040, 2033, 1, "2040", "2040" }, // a setting in the past still leaves this year
        { 2026, std::nullopt, 21, "2026", "2046" }, // the default: twenty years on
        { 2010, std::nullopt, 24, "2010", "2033" },
    };
    for (const auto& c : cases) {
        WQMonthYearPickerView::setLastYear(c.last);
        const auto years = WQMonthYearPickerView::yearsFrom(c.now);
        ASSERT_EQ(years.size(), c.count) << c.now;
        EXPECT_EQ(years.front(), c.first);
        EXPECT_EQ(years.back(), c.end);
    }
}

TEST_F(WQMonthYearPickerTest, ItStartsAtJuneAndTheFifthYearOrTheLastAndReportsTurns)
{
    for (const std::optional<int> last : { std::optional<int>(), std::optional<int>(2000) }) {
        WQMonthYearPickerView::setLastYear(last);
        auto picker = WQMonthYearPickerView::initWithDate(std::string("02/15"), true);
        auto recorder = std::make_shared<WQPickerRecorder>();
        picker->setDelegate(recorder);
        const long expectedYear = std::min<long>(4, static_cast<long>(picker->years().size()) - 1);
        EXPECT_EQ(picker->month(), "06");
        EXPECT_EQ(picker->monthIndex(), 5);
        EXPECT_EQ(picker->yearIndex(), expectedYear);
        EXPECT_EQ(picker->year(), picker->years()[static_cast<std::size_t>(expectedYear)]);
        EXPECT_EQ(picker->dataPicker()->selectedRowInComponent(1), expectedYear);
        EXPECT_DOUBLE_EQ(picker->frame().size.height, 260);
        EXPECT_DOUBLE_EQ(picker->doneButton()->frame().size.width, 375 * 0.2);
        EXPECT_TRUE(recorder->heard.empty()) << "the first selection is not reported";

        picker->dataPicker()->selectRow(11, 0, false);
        picker->didSelectRow(*picker->dataPicker(), 11, 0);
        EXPECT_EQ(recorder->heard.back(), "12/" + picker->years()[static_cast<std::size_t>(expectedYear)]);
        EXPECT_EQ(picker->month(), "12");
        picker->done();
        picker->cancel();
        EXPECT_EQ(recorder->heard.size(), 3u);
        EXPECT_EQ(recorder->heard[1], "done");
        EXPECT_EQ(recorder->heard[2], "cancel");
    }
    auto bare = WQMonthYearPickerView::initWithDate(std::nullopt, false);
    EXPECT_DOUBLE_EQ(bare->frame().size.height, 216);
    EXPECT_FALSE(bare->doneButton());
}

} // namespace

namespace {

// A flick of the month wheel runs on to the end of the months; the form hears of it once, at rest,
// with the month it stopped on; a slow drag is reported at once.
TEST_F(WQMonthYearPickerTest, AFlickedWheelIsReportedOnceWhereItComesToRest)
{
    auto picker = WQMonthYearPickerView::initWithDate(std::string("02/15"), true);
    auto recorder = std::make_shared<WQPickerRecorder>();
    picker->setDelegate(recorder);
    picker->setFrame({ { 0, 667 - 260 }, picker->frame().size });
    caller_->view()->addSubview(picker);
    runMainUntilIdle();
    auto wheel = picker->dataPicker();
    const auto middle = wheel->convertPointToView(wheel->selectionBandForComponent(0).center(), nullptr);
    const double row = wheel->rowSizeForComponent(0).height;
    const std::string year = picker->year();

    // Two rows up, slowly (eight moves a sixtieth of a second apart: under the flick speed).
    ui::EventDispatcher::drag(window_, middle, { middle.x, middle.y - 2 * row }, 8 * 4);
    EXPECT_FALSE(wheel->isCoasting());
    EXPECT_EQ(recorder->heard, std::vector<std::string> { "08/" + year });

    // Three rows up in three moves: it coasts, and nobody hears until it stops on "12".
    ui::EventDispatcher::drag(window_, middle, { middle.x, middle.y - 3 * row }, 3);
    ASSERT_TRUE(wheel->isCoasting());
    EXPECT_EQ(recorder->heard.size(), 1u);
    EXPECT_EQ(picker->month(), "08");
    driver().advance(3);
    EXPECT_FALSE(wheel->isCoasting());
    EXPECT_EQ(recorder->heard, (std::vector<std::string> { "08/" + year, "12/" + year }));
    EXPECT_EQ(picker->month(), "12");
    EXPECT_EQ(picker->monthIndex(), 11);
}

} // namespace

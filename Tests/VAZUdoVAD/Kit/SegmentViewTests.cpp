// The segment switch: widths by count, the first segment chosen at once, taps reported (also repeats),
// one title as a plain tab, the same titles changing nothing.
#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQSegmentView.h"

#include "Platform/UI/Button.h"

#include <gtest/gtest.h>

namespace {

// Keeps the indexes in the order they were reported, so a repeated tap shows up as a second entry.
class WQSegmentRecorder : public WQSegmentViewDelegate {
public:
    std::vector<long> heard;
    void didSelectedSegmentAtIndex(WQSegmentView&, long index) override { heard.push_back(index); }
};

// The kit fixture is needed even without a popup, because the segment widths are derived from its
// 375-point screen.
class WQSegmentViewTest : public WQKitTest { };

TEST_F(WQSegmentViewTest, SegmentsShareTheWidthAndOneIsAlwaysSelected)
{
    struct WidthCase {
        std::vector<std::string> titles;
        double width;
        std::size_t buttons;
    };
    // Each segment takes 0.484375 of the screen width, so two give 363.28125 points and three give
    // 544.921875, wider than the screen. A single title gets the width of two. An empty list still
    // makes one button, though the width is 0.
    const WidthCase cases[] = {
        { { "储蓄卡", "信用卡" }, 375 * 0.96875, 2 },
        { { "A", "B", "C" }, 3 * 375 * 0.484375, 3 },
        { { "储蓄卡" }, 375 * 0.96875, 1 },
        { {}, 0, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.titles.size());
        auto segments = WQSegmentView::initWithTitles(c.titles);
        EXPECT_DOUBLE_EQ(segments->bounds().size.width, c.width);
        EXPECT_DOUBLE_EQ(segments->bounds().size.height, 35);
        EXPECT_EQ(segments->subviews().size(), c.buttons);
        if (c.titles.size() >= 2) {
            ASSERT_TRUE(segments->currentButton());
            EXPECT_EQ(segments->currentButton()->tag(), 0);
            EXPECT_TRUE(segments->currentButton()->isSelected());
        } else {
            EXPECT_FALSE(segments->currentButton()) << "a single tab is never selected";
        }
    }
}

TEST_F(WQSegmentViewTest, TapsAreReportedAndTheSameTitlesChangeNothing)
{
    auto segments = WQSegmentView::initWithTitles({ "储蓄卡", "信用卡" });
    auto recorder = std::make_shared<WQSegmentRecorder>();
    // The delegate is set after the first segment was chosen during creation, so that choice is
    // not in the list: it reads 1, 1 and not 0, 1, 1.
    segments->setDelegate(recorder);
    // A margin of 0.015625 on each side plus 0.96875 makes exactly the full width.
    segments->setFrame({ 375 * 0.015625, 100, 375 * 0.96875, 35 });
    caller_->view()->addSubview(segments);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("信用卡"));
    ASSERT_TRUE(driver().tapText("信用卡"));
    EXPECT_EQ(recorder->heard, (std::vector<long> { 1, 1 })) << "a repeat is reported again";
    // Kept to compare the button object itself: a rebuild would put a new button in its place and
    // move the selection back to the first segment.
    auto second = segments->currentButton();
    EXPECT_FALSE(std::static_pointer_cast<platform::ui::Button>(segments->subviews()[0])->isSelected());
    segments->setTitles({ "储蓄卡", "信用卡" });
    EXPECT_EQ(segments->currentButton(), second) << "the same titles rebuild nothing";
    // The picture is only written for viewing; no check reads it.
    driver().saveScreenshot(outputPath("wq-segment-view.png"));
    segments->setTitles({ "A", "B" });
    EXPECT_EQ(recorder->heard.back(), 0) << "new titles select the first, and a set delegate hears it";
}

} // namespace

/*
 * Checks how a segmented control divides its width, reacts to taps and keeps its selection while
 * segments come and go. Layout and editing are tested by calling the control directly; the tap
 * test puts it in a window, sends touches through the dispatcher and collects results in a
 * value-changed action. Touch points are in window coordinates, so the control's frame origin
 * counts when one is chosen.
 */
#include "Platform/UI/SegmentedControl.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class SegmentedControlTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        // Touches are handled through static calls, not a fixture member, so one left unfinished
        // could outlive its test.
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
};

TEST_F(SegmentedControlTest, WidthsShareWhatFixedSegmentsLeave)
{
    auto control = SegmentedControl::create(std::vector<std::string> { "日", "周", "月", "年" });
    EXPECT_EQ(control->numberOfSegments(), 4);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::NoSegment);
    control->setFrame({ 0, 0, 300, 29 });
    struct Case {
        std::vector<double> widths;
        std::vector<double> expectedX;
        std::vector<double> expectedWidths;
    };
    // A width of 0 takes an equal share of what the fixed segments leave: with two fixed at 100,
    // 300 - 200 = 100 splits into two 50s. With no flexible segment the fixed widths stand.
    std::vector<Case> cases = {
        { { 0, 0, 0, 0 }, { 0, 75, 150, 225 }, { 75, 75, 75, 75 } },
        { { 120, 0, 0, 0 }, { 0, 120, 180, 240 }, { 120, 60, 60, 60 } },
        { { 100, 0, 100, 0 }, { 0, 100, 150, 250 }, { 100, 50, 100, 50 } },
        { { 100, 100, 100, 100 }, { 0, 100, 200, 300 }, { 100, 100, 100, 100 } }, // wider than the control
    };
    for (const auto& c : cases) {
        // The same control serves every case, so zeros must be written too, to clear the previous
        // case's fixed widths.
        for (long i = 0; i < 4; ++i)
            control->setWidth(c.widths[i], i);
        for (long i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(control->rectForSegmentAtIndex(i).minX(), c.expectedX[i]) << "segment " << i;
            EXPECT_DOUBLE_EQ(control->rectForSegmentAtIndex(i).width(), c.expectedWidths[i])
                << "segment " << i;
        }
    }
}

TEST_F(SegmentedControlTest, TapsSelectSegmentsAndMomentaryForgetsThem)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto control = SegmentedControl::create(std::vector<std::string> { "全部", "收入", "支出" });
    control->setFrame({ 10, 100, 300, 29 });
    window->addSubview(control);
    std::vector<long> changes;
    control->addAction(
        [&](Control& c) { changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex()); },
        ControlEventValueChanged);

    control->setSelectedSegmentIndex(0); // from code: no event
    control->setSelectedSegmentIndex(7); // out of range selects nothing
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::NoSegment);

    // Three equal segments cover window x 10 to 110, 110 to 210 and 210 to 310.
    EventDispatcher::tap(window, { 160, 110 }); // middle segment
    EventDispatcher::tap(window, { 160, 110 }); // again: no change, no event
    EventDispatcher::tap(window, { 300, 110 });
    control->setEnabledForSegmentAtIndex(false, 0);
    EventDispatcher::tap(window, { 20, 110 }); // disabled segment
    EXPECT_EQ(changes, (std::vector<long> { 1, 2 }));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);

    // Dragging from one segment to another selects neither.
    EventDispatcher::drag(window, { 160, 110 }, { 300, 110 });
    EXPECT_EQ(control->selectedSegmentIndex(), 2);

    changes.clear();
    control->setMomentary(true);
    control->setSelectedSegmentIndex(SegmentedControl::NoSegment);
    // The action must still read index 1 while it runs, with the selection dropped only
    // afterwards. So a second tap on the same segment counts as a change here, unlike above.
    EventDispatcher::tap(window, { 160, 110 });
    EventDispatcher::tap(window, { 160, 110 });
    EXPECT_EQ(changes, (std::vector<long> { 1, 1 }));
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::NoSegment);
}

TEST_F(SegmentedControlTest, InsertAndRemoveKeepTheSelectionOnItsSegment)
{
    gfx::DrawingContext context({ 16, 16 }, false, 1);
    context.setFillColor(gfx::Color::redColor());
    context.fillRect({ 0, 0, 16, 16 });
    auto image = context.makeImage();
    auto control = SegmentedControl::create(std::vector<std::shared_ptr<gfx::Image>> { image, image });
    EXPECT_EQ(control->imageForSegmentAtIndex(1), image);
    control->setSelectedSegmentIndex(1);
    // Inserting in front moves the selected index from 1 to 2, and removing that segment brings it
    // back to 1. Removing the selected segment itself clears the selection instead of passing it
    // to a neighbour.
    control->insertSegmentWithTitle("新", 0);
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_EQ(control->titleForSegmentAtIndex(0), "新");
    control->removeSegmentAtIndex(0);
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    control->setTitle("Title", 1); // a title replaces the image
    EXPECT_EQ(control->imageForSegmentAtIndex(1), nullptr);
    control->removeSegmentAtIndex(1);
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::NoSegment);
    EXPECT_EQ(control->numberOfSegments(), 1);
}

} // namespace
} // namespace platform::ui

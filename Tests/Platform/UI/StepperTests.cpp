/*
 * Checks the arithmetic of a stepper and the touches that drive it. A table calls the step methods
 * directly on a fresh control per row, comparing the value and the number of value-changed events;
 * a second test reaches the same stepping through taps in a window.
 */
#include "Platform/UI/Stepper.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class StepperTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
};

TEST_F(StepperTest, StepsClampOrWrapAtTheEnds)
{
    struct Case {
        double minimum;
        double maximum;
        double step;
        bool wraps;
        double start;
        int direction;
        double expected;
        bool changed;
    };
    // A step past an end lands on the limit, so 9 + 3 gives 10 and still counts as a change.
    // Wrapping goes to the opposite limit without carrying the excess: 5 + 2 in the range 1 to 5
    // gives 1, not 2.
    std::vector<Case> cases = {
        { 0, 10, 1, false, 5, 1, 6, true },
        { 0, 10, 1, false, 5, -1, 4, true },
        { 0, 10, 3, false, 9, 1, 10, true }, // the last step stops at the maximum
        { 0, 10, 1, false, 10, 1, 10, false }, // nothing past the end
        { 0, 10, 1, false, 0, -1, 0, false },
        { 0, 10, 1, true, 10, 1, 0, true }, // wraps round to the minimum
        { 0, 10, 1, true, 0, -1, 10, true },
        { 0, 1, 0.1, false, 0.9, 1, 1, true },
        { 1, 5, 2, true, 5, 1, 1, true },
    };
    for (const auto& c : cases) {
        auto stepper = Stepper::create();
        stepper->setMinimumValue(c.minimum);
        stepper->setMaximumValue(c.maximum);
        stepper->setStepValue(c.step);
        stepper->setWraps(c.wraps);
        stepper->setValue(c.start);
        int events = 0;
        // Added after the setup calls, so only the step itself can be counted.
        stepper->addAction([&](Control&) { ++events; }, ControlEventValueChanged);
        if (c.direction > 0)
            stepper->increment();
        else
            stepper->decrement();
        EXPECT_NEAR(stepper->value(), c.expected, 1e-9)
            << "from " << c.start << " by " << c.direction * c.step;
        EXPECT_EQ(events, c.changed ? 1 : 0) << "from " << c.start;
    }
}

TEST_F(StepperTest, TapsOnTheHalvesStepDownAndUp)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    // The requested 10 x 10 size gives way to a fixed 94 x 29. The control then spans x 100 to 194
    // and its halves meet at 147, so 110 is minus and 180 is plus.
    auto stepper = Stepper::create({ 100, 100, 10, 10 });
    EXPECT_EQ(stepper->frame().size, gfx::Size(94, 29));
    stepper->setValue(3);
    // The step stays at 1, which the taps below show by going from 3 to 4.
    stepper->setStepValue(0); // ignored
    window->addSubview(stepper);
    std::vector<double> values;
    stepper->addAction(
        [&](Control& c) { values.push_back(static_cast<Stepper&>(c).value()); }, ControlEventValueChanged);
    EventDispatcher::tap(window, { 180, 110 });
    EventDispatcher::tap(window, { 180, 110 });
    EventDispatcher::tap(window, { 110, 110 });
    // Sliding from minus to plus before lifting steps neither way.
    EventDispatcher::drag(window, { 110, 110 }, { 180, 110 }, 3);
    EXPECT_EQ(values, (std::vector<double> { 4, 5, 4 }));
}

} // namespace
} // namespace platform::ui

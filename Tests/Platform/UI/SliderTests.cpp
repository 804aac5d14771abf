#include "Platform/UI/Slider.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class SliderTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
};

TEST_F(SliderTest, ValueStaysWithinTheRange)
{
    auto slider = Slider::create({ 0, 0, 200, 34 });
    struct Case {
        double minimum;
        double maximum;
        double set;
        double expected;
    };
    for (Case c : { Case { 0, 1, 0.4, 0.4 }, Case { 0, 1, 2, 1 }, Case { 0, 1, -1, 0 },
             Case { 10, 20, 5, 10 }, Case { 10, 20, 25, 20 }, Case { -5, 5, 0, 0 } }) {
        slider->setMinimumValue(c.minimum);
        slider->setMaximumValue(c.maximum);
        slider->setValue(c.set, true);
        EXPECT_DOUBLE_EQ(slider->value(), c.expected) << c.minimum << ".." << c.maximum << " set " << c.set;
    }
    slider->setMinimumValue(0);
    slider->setMaximumValue(100);
    slider->setValue(80);
    slider->setMaximumValue(50); // a smaller range pulls the value in
    EXPECT_DOUBLE_EQ(slider->value(), 50);
    slider->setMinimumValue(70); // a minimum above the maximum lifts the maximum
    EXPECT_DOUBLE_EQ(slider->maximumValue(), 70);
    EXPECT_DOUBLE_EQ(slider->value(), 70);
}

TEST_F(SliderTest, DraggingTheThumbSendsValueChanged)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto slider = Slider::create({ 10, 100, 200, 34 });
    window->addSubview(slider);
    std::vector<double> values;
    slider->addAction(
        [&](Control& c) { values.push_back(static_cast<Slider&>(c).value()); }, ControlEventValueChanged);

    // The thumb starts at the left end; the track is 196 points wide, so the thumb travels 172.
    gfx::Rect thumb
        = slider->thumbRectForBounds(slider->bounds(), slider->trackRectForBounds(slider->bounds()), 0);
    gfx::Point start { 10 + thumb.midX(), 100 + thumb.midY() };
    EventDispatcher::drag(window, start, { start.x + 86, start.y }, 4);
    EXPECT_NEAR(slider->value(), 0.5, 1e-9);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NEAR(values.front(), 0.125, 1e-9);

    // Far past the end it stops at the maximum.
    values.clear();
    gfx::Point middle { start.x + 86, start.y };
    EventDispatcher::drag(window, middle, { middle.x + 500, middle.y }, 5);
    EXPECT_DOUBLE_EQ(slider->value(), 1);

    // Not continuous: one event when the finger lifts.
    values.clear();
    slider->setContinuous(false);
    gfx::Point end { start.x + 172, start.y };
    EventDispatcher::drag(window, end, { end.x - 43, end.y }, 5);
    EXPECT_EQ(values, (std::vector<double> { 0.75 }));

    // A touch on the track away from the thumb does not move it.
    values.clear();
    EventDispatcher::drag(window, { start.x + 5, start.y }, { start.x + 60, start.y }, 3);
    EXPECT_TRUE(values.empty());
    EXPECT_DOUBLE_EQ(slider->value(), 0.75);
}

} // namespace
} // namespace platform::ui

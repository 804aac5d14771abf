#include "Platform/UI/Switch.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class SwitchTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
};

TEST_F(SwitchTest, KeepsItsSizeAndTogglesOnTapOnly)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto toggle = Switch::create({ 100, 100, 200, 80 });
    EXPECT_EQ(toggle->frame(), gfx::Rect(100, 100, 51, 31));
    toggle->setFrame({ 10, 10, 5, 5 });
    EXPECT_EQ(toggle->frame(), gfx::Rect(10, 10, 51, 31));
    window->addSubview(toggle);

    std::vector<bool> changes;
    toggle->addAction(
        [&](Control& c) { changes.push_back(static_cast<Switch&>(c).isOn()); }, ControlEventValueChanged);
    toggle->setOn(true, true); // from code: no event
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(changes.empty());

    EventDispatcher::tap(window, { 30, 25 });
    EventDispatcher::tap(window, { 30, 25 });
    EXPECT_EQ(changes, (std::vector<bool> { false, true }));

    // A finger that slides away before lifting changes nothing; a disabled switch takes no taps.
    auto touch = EventDispatcher::touchDown(window, { 30, 25 });
    EventDispatcher::touchMove(touch, { 300, 400 });
    EventDispatcher::touchUp(touch);
    toggle->setEnabled(false);
    EventDispatcher::tap(window, { 30, 25 });
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(toggle->isOn());
}

} // namespace
} // namespace platform::ui

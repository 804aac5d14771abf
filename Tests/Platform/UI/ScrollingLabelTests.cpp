#include "Platform/UI/ScrollingLabel.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ScrollingLabelTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    std::shared_ptr<Window> window_ = Window::create({ 0, 0, 320, 480 });
};

TEST_F(ScrollingLabelTest, TextWiderThanTheViewMovesAtItsSpeedAndLoopsAfterAPassAndItsPause)
{
    auto label = ScrollingLabel::create({ 10, 10, 100, 20 });
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setGap(50);
    label->setSpeed(30);
    label->setPause(1);
    label->setText("这是一条足够长的滚动公告文字，需要滚动才能看完");
    ASSERT_GT(label->textWidth(), 100);
    EXPECT_FALSE(label->isRunning()) << "no timer before the label is on a window";
    window_->addSubview(label);
    ASSERT_TRUE(label->isRunning());

    advance(0.9); // still resting before the first pass
    EXPECT_DOUBLE_EQ(label->scrollOffset(), 0);
    advance(1.1); // one second of movement at 30 points a second
    EXPECT_NEAR(label->scrollOffset(), 30, 1.5);

    // A whole pass is the text and the gap; after it the offset starts again and the label rests.
    const double pass = label->textWidth() + 50;
    advance(pass / 30 - 1 + 0.05);
    EXPECT_DOUBLE_EQ(label->scrollOffset(), 0);
    advance(0.9);
    EXPECT_DOUBLE_EQ(label->scrollOffset(), 0) << "resting";
    advance(0.5);
    EXPECT_GT(label->scrollOffset(), 5);

    // Taken off the window it stops and sets no timer.
    label->removeFromSuperview();
    advance(1.0 / 15);
    EXPECT_FALSE(label->isRunning());
}

TEST_F(ScrollingLabelTest, WithoutPauseItMovesAtOnceAndTextThatFitsStandsStill)
{
    auto label = ScrollingLabel::create({ 0, 0, 200, 20 });
    window_->addSubview(label);
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setText("短公告");
    EXPECT_FALSE(label->needsScrolling());
    EXPECT_FALSE(label->isRunning());
    advance(2);
    EXPECT_DOUBLE_EQ(label->scrollOffset(), 0);

    label->setText("一条很长很长的公告文字会在这里一直向左滚动下去直到看完为止");
    ASSERT_TRUE(label->needsScrolling());
    advance(0.5);
    EXPECT_NEAR(label->scrollOffset(), 15, 1.5);
    // A new text starts from the beginning.
    label->setText("另一条很长很长的公告文字也会在这里一直向左滚动下去直到看完");
    EXPECT_DOUBLE_EQ(label->scrollOffset(), 0);
}

TEST_F(ScrollingLabelTest, OneTapTargetRunsOnlyWhileTapsAreOn)
{
    auto label = ScrollingLabel::create({ 0, 100, 320, 40 });
    window_->addSubview(label);
    label->setText("公告");
    int taps = 0;
    label->setTapAction([&] { ++taps; });
    EventDispatcher::tap(window_, { 50, 120 });
    EXPECT_EQ(taps, 1);
    label->setTapEnabled(false);
    EventDispatcher::tap(window_, { 50, 120 });
    EXPECT_EQ(taps, 1);
    label->setTapEnabled(true);
    label->setTapAction([&] { taps += 10; }); // the new target replaces the old
    EventDispatcher::tap(window_, { 50, 120 });
    EXPECT_EQ(taps, 11);
}

} // namespace
} // namespace platform::ui

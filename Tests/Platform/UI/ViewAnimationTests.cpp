#include "Platform/UI/View.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ImageView.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class ViewAnimationTest : public testing::PlatformTest { };

TEST_F(ViewAnimationTest, ModelValuesChangeAtOnceAndCompletionWaitsForTheClock)
{
    auto view = View::create({ 0, 0, 10, 10 });
    std::vector<bool> finished;
    View::animateWithDuration(
        0.3, 0.2, AnimationOptionCurveEaseOut,
        [&] {
            view->setAlpha(0);
            view->setFrame({ 50, 50, 10, 10 });
        },
        [&](bool done) { finished.push_back(done); });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->frame(), gfx::Rect(50, 50, 10, 10));
    EXPECT_TRUE(view->hasRunningAnimations());
    advance(0.45);
    EXPECT_TRUE(finished.empty());
    advance(0.06);
    EXPECT_EQ(finished, std::vector<bool> { true });
    EXPECT_FALSE(view->hasRunningAnimations());
}

TEST_F(ViewAnimationTest, RemovingAnimationsCompletesThemUnfinished)
{
    auto view = View::create();
    std::vector<bool> finished;
    View::animateWithDuration(
        1.0,
        [&] {
            view->setCenter({ 5, 5 });
        },
        [&](bool done) { finished.push_back(done); });
    view->removeAllAnimations();
    EXPECT_EQ(finished, std::vector<bool> { false });
    advance(2);
    EXPECT_EQ(finished, std::vector<bool> { false }); // exactly once

    // A repeating animation never completes by itself.
    View::animateWithDuration(
        0.5, 0, AnimationOptionRepeat | AnimationOptionAutoreverse, [&] { view->setAlpha(0.2); },
        [&](bool done) { finished.push_back(done); });
    advance(10);
    EXPECT_EQ(finished.size(), 1u);
    view->removeAllAnimations();
    EXPECT_EQ(finished, (std::vector<bool> { false, false }));
}

TEST_F(ViewAnimationTest, NothingAnimatedCompletesOnTheNextTurnOfTheLoop)
{
    int calls = 0;
    View::animateWithDuration(
        5, [] {},
        [&](bool done) {
            EXPECT_TRUE(done);
            ++calls;
        });
    EXPECT_EQ(calls, 0); // never inside the call
    runMainUntilIdle();
    EXPECT_EQ(calls, 1);

    auto view = View::create();
    View::performWithoutAnimation([&] {
        View::animateWithDuration(
            5, [&] { view->setAlpha(0.5); }, [&](bool) { ++calls; });
    });
    runMainUntilIdle();
    EXPECT_EQ(calls, 2);
}

TEST_F(ViewAnimationTest, KeyframesAndTransitions)
{
    auto parent = View::create({ 0, 0, 100, 100 });
    auto from = View::create();
    auto to = View::create();
    parent->addSubview(from);
    std::vector<std::string> log;
    View::animateKeyframesWithDuration(
        1, 0, 0,
        [&] {
            View::addKeyframeWithRelativeStartTime(0, 0.5, [&] { from->setAlpha(0.5); });
            View::addKeyframeWithRelativeStartTime(0.5, 0.5, [&] { from->setAlpha(0.1); });
        },
        [&](bool) { log.push_back("keyframes"); });
    EXPECT_DOUBLE_EQ(from->alpha(), 0.1);
    View::transitionFromView(
        from, to, 0.4, AnimationOptionTransitionCrossDissolve, [&](bool) { log.push_back("transition"); });
    EXPECT_EQ(parent->subviews(), std::vector<std::shared_ptr<View>> { to });
    advance(0.5);
    EXPECT_EQ(log, std::vector<std::string> { "transition" });
    advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string> { "transition", "keyframes" }));
}

TEST_F(ViewAnimationTest, ImageViewPlaysFramesOnTheClock)
{
    std::vector<std::shared_ptr<gfx::Image>> frames;
    for (int i = 0; i < 4; ++i)
        frames.push_back(gfx::Image::imageWithColor(gfx::Color(i / 4.0, 0, 0), { 2, 2 }));
    auto imageView = ImageView::create(gfx::Rect { 0, 0, 2, 2 });
    imageView->setAnimationImages(frames);
    imageView->setAnimationDuration(0.8);
    imageView->setAnimationRepeatCount(2);
    imageView->startAnimating();
    EXPECT_TRUE(imageView->isAnimating());
    EXPECT_EQ(imageView->displayedImage(), frames[0]);
    advance(0.2);
    EXPECT_EQ(imageView->displayedImage(), frames[1]);
    advance(0.5);
    EXPECT_EQ(imageView->displayedImage(), frames[3]);
    advance(0.2); // second pass
    EXPECT_EQ(imageView->displayedImage(), frames[0]);
    advance(0.8);
    EXPECT_FALSE(imageView->isAnimating());
    EXPECT_EQ(imageView->displayedImage(), nullptr); // back to the (absent) still image
}

} // namespace
} // namespace platform::ui

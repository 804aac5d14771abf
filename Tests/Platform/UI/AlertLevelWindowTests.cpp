/*
 * Checks the pair of helpers that put a view into an alert-level window of its own and take it out
 * again. Opening fills the caller's window pointer, makes that window key above the page and
 * stretches the view over it; closing clears the pointer, detaches the view and hides the window.
 */
#include "Platform/UI/AlertLevelWindow.h"

#include "ControllerTestSupport.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using AlertLevelWindowTest = testsupport::ControllerTest;

TEST_F(AlertLevelWindowTest, OpensAClearKeyWindowAboveThePageThatTheViewFills)
{
    Screen::mainScreen().setBoundsSize({ 375, 667 });
    auto pageWindow = showWindow(page("page"));
    auto view = View::create({ 10, 10, 20, 20 });
    std::shared_ptr<ApplicationWindow> window;
    openAlertLevelWindow(view, window);

    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowLevel(), WindowLevelAlert);
    EXPECT_FALSE(window->backgroundColor().has_value());
    EXPECT_FALSE(window->isOpaque());
    EXPECT_EQ(window->bounds(), Screen::mainScreen().bounds());
    EXPECT_EQ(view->superview(), window);
    EXPECT_EQ(view->frame(), window->bounds());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Application::shared().keyWindow(), window);
    EXPECT_FALSE(pageWindow->isKeyWindow());
}

// Closing works the same with or without a window still held (a second close finds none).
TEST_F(AlertLevelWindowTest, CloseTakesTheViewOutAndHidesTheWindow)
{
    auto view = View::create();
    std::shared_ptr<ApplicationWindow> window;
    openAlertLevelWindow(view, window);
    ASSERT_TRUE(window);
    // The weak pointer watches the window's lifetime, while the strong one keeps it alive for the
    // visibility checks.
    std::weak_ptr<ApplicationWindow> weak = window;
    auto held = window; // to look at it after the helper lets it go
    // The second round passes a null window and a view without a superview, and must change
    // nothing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        closeAlertLevelWindow(*view, window);
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(view->superview(), nullptr);
        EXPECT_FALSE(held->isVisible());
    }
    // With the test's last reference gone the window must die, so neither the view nor the
    // application may still own it.
    held.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
} // namespace platform::ui

// The back drag of a navigation stack against drags that belong to the page.

#include "DriverTestSupport.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// Each test starts with the second page on top of the first, so a back drag has somewhere to go
// and its effect shows in which page is on top.
class NavigationPopDragTest : public testsupport::DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        first = ViewController::create();
        first->setTitle("A");
        second = ViewController::create();
        second->setTitle("B");
        nav = NavigationController::create(first);
        window = showWindow(nav);
        // Pushed without animation, so no transition is running when the drags begin.
        nav->pushViewController(second, false);
        driver->runUntilIdle();
        // A row-like area in the middle of the page that takes left swipes, and a strip at the left edge.
        content = View::create({ { 0, 200 }, { 320, 80 } });
        auto swipe = SwipeGestureRecognizer::create([this](GestureRecognizer&) { ++swiped; });
        swipe->setDirection(SwipeDirectionLeft);
        content->addGestureRecognizer(swipe);
        second->view()->addSubview(content);
        // This strip lies at y 320 to 400, below the content's 200 to 280, so a drag on it does
        // not start on the view that takes swipes.
        edge = View::create({ { 0, 320 }, { 20, 80 } });
        second->view()->addSubview(edge);
        driver->runUntilIdle();
    }
    // A drag may start a transition; one second of driver time lets it finish before the top page
    // is read.
    void settle()
    {
        driver->advance(1);
        driver->runUntilIdle();
    }

    std::shared_ptr<ViewController> first, second;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<View> content, edge;
    int swiped = 0;
};

TEST_F(NavigationPopDragTest, ALeftSwipeInsideThePageReachesThePageAndPopsNothing)
{
    ASSERT_TRUE(driver->swipe(content, platform::testing::SwipeDirection::Left));
    settle();
    EXPECT_EQ(swiped, 1);
    EXPECT_EQ(nav->topViewController(), second);
}

TEST_F(NavigationPopDragTest, OnlyARightwardDragFromTheLeftEdgeGoesBack)
{
    struct Case {
        const char* name;
        bool fromEdge;
        double dx, dy;
        bool pops;
    };
    // The case that pops comes last: it takes the second page off the stack, and every round first
    // asserts that this page is on top.
    const Case cases[] = {
        { "rightward from the middle", false, 200, 0, false },
        { "downward from the edge", true, 0, 200, false },
        { "leftward from the edge", true, -200, 0, false },
        { "rightward from the edge", true, 200, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(nav->topViewController(), second);
        ASSERT_TRUE(driver->pan(c.fromEdge ? edge : content, c.dx, c.dy));
        settle();
        EXPECT_EQ(nav->topViewController(), c.pops ? first : second);
    }
    // The one leftward drag starts on the strip, outside the content, and the drag that starts on
    // the content goes right, so the left swipe must not fire.
    EXPECT_EQ(swiped, 0);
}

} // namespace
} // namespace platform::ui

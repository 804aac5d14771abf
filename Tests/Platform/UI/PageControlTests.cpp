#include "Platform/UI/PageControl.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class PageControlTest : public testing::PlatformTest {
protected:
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
};

TEST_F(PageControlTest, CurrentPageIsClampedToThePages)
{
    auto control = PageControl::create({ 0, 0, 200, 37 });
    struct Case {
        long pages;
        long set;
        long expected;
    };
    for (Case c :
        { Case { 5, 3, 3 }, Case { 5, 9, 4 }, Case { 5, -2, 0 }, Case { 0, 2, 0 }, Case { 1, 1, 0 } }) {
        control->setNumberOfPages(c.pages);
        control->setCurrentPage(c.set);
        EXPECT_EQ(control->currentPage(), c.expected) << c.pages << " pages, set " << c.set;
    }
    control->setNumberOfPages(5);
    control->setCurrentPage(4);
    control->setNumberOfPages(2); // fewer pages pull the current one in
    EXPECT_EQ(control->currentPage(), 1);
}

TEST_F(PageControlTest, TapsOnEitherHalfTurnThePage)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto control = PageControl::create({ 60, 400, 200, 37 });
    control->setNumberOfPages(3);
    window->addSubview(control);
    std::vector<long> pages;
    control->addAction([&](Control& c) { pages.push_back(static_cast<PageControl&>(c).currentPage()); },
        ControlEventValueChanged);
    EventDispatcher::tap(window, { 250, 410 }); // right: 1
    EventDispatcher::tap(window, { 250, 410 }); // right: 2
    EventDispatcher::tap(window, { 250, 410 }); // right at the last page: nothing
    EventDispatcher::tap(window, { 70, 410 }); // left: 1
    EXPECT_EQ(pages, (std::vector<long> { 1, 2, 1 }));

    control->setDefersCurrentPageDisplay(true);
    EventDispatcher::tap(window, { 70, 410 });
    EXPECT_EQ(control->currentPage(), 0);
    EXPECT_EQ(control->displayedPage(), 1);
    control->updateCurrentPageDisplay();
    EXPECT_EQ(control->displayedPage(), 0);

    // One page with hidesForSinglePage: the tap falls through to the window.
    control->setNumberOfPages(1);
    control->setHidesForSinglePage(true);
    auto touch = EventDispatcher::touchDown(window, { 250, 410 });
    EXPECT_EQ(touch->view(), window);
    EventDispatcher::touchUp(touch);
    control->setHidesForSinglePage(false);
    touch = EventDispatcher::touchDown(window, { 250, 410 });
    EXPECT_EQ(touch->view(), control);
    EventDispatcher::touchUp(touch);
}

} // namespace
} // namespace platform::ui

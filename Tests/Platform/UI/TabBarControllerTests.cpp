#include "ControllerTestSupport.h"

#include "Platform/UI/Control.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::ControllerTest;

class RecordingTabsDelegate : public TabBarControllerDelegate {
public:
    bool allow = true;
    std::vector<std::string> calls;
    bool shouldSelectViewController(TabBarController&, ViewController& c) override
    {
        calls.push_back("should:" + c.title());
        return allow;
    }
    void didSelectViewController(TabBarController&, ViewController& c) override
    {
        calls.push_back("did:" + c.title());
    }
};

class TabsTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        one = page("One");
        two = page("Two");
        tabs = TabBarController::create();
        tabs->setViewControllers({ one, two });
        window = showWindow(tabs);
        take();
    }
    std::shared_ptr<ViewController> one;
    std::shared_ptr<ViewController> two;
    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<ApplicationWindow> window;
};

TEST_F(TabsTest, FirstTabShowsAndSwitchingCallsInPlatformOrder)
{
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(one->tabBarController(), tabs);
    tabs->setSelectedIndex(1);
    EXPECT_THAT(take(),
        ElementsAre("Two.loadView", "Two.viewDidLoad", "One.willDisappear", "Two.willAppear",
            "One.didDisappear", "Two.didAppear"));
    EXPECT_EQ(tabs->selectedViewController(), two);
    EXPECT_EQ(one->view()->superview(), nullptr);
    EXPECT_EQ(tabs->tabBar()->selectedItem(), two->tabBarItem());
    // Selecting the selected tab again, or one out of range, changes nothing.
    tabs->setSelectedIndex(1);
    tabs->setSelectedIndex(7);
    EXPECT_TRUE(take().empty());
}

TEST_F(TabsTest, DelegateIsAskedOnlyForTheUsersTouches)
{
    auto delegate = std::make_shared<RecordingTabsDelegate>();
    tabs->setDelegate(delegate);
    tabs->setSelectedIndex(1);
    EXPECT_TRUE(delegate->calls.empty());
    delegate->allow = false;
    tabs->selectTabByUser(0);
    EXPECT_EQ(tabs->selectedIndex(), 1);
    delegate->allow = true;
    auto button = tabs->tabBar()->viewForItem(*one->tabBarItem());
    ASSERT_NE(button, nullptr);
    std::static_pointer_cast<Control>(button)->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_THAT(delegate->calls, ElementsAre("should:One", "should:One", "did:One"));
}

TEST_F(TabsTest, NavigationChildrenAppearThroughTheirStack)
{
    auto root = page("Root");
    auto nav = NavigationController::create(root);
    tabs->setViewControllers({ one, nav });
    take();
    tabs->setSelectedIndex(1);
    auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Root.willAppear"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Root.didAppear"), calls.end());
    EXPECT_EQ(calls.front().rfind("One.willDisappear", 0) == 0 || calls.front() == "Root.loadView", true);
}

TEST_F(TabsTest, BarHidesWhilePushedPageAsksAndContentRunsUnderTheTranslucentBar)
{
    auto root = page("Root");
    auto nav = NavigationController::create(root);
    tabs->setViewControllers({ nav, two });
    tabs->view()->layoutIfNeeded();
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_EQ(tabs->tabBar()->frame().origin.y, 568 - 49);
    EXPECT_EQ(nav->view()->frame().size.height, 568);
    auto detail = page("Detail");
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    nav->popViewControllerAnimated(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    tabs->tabBar()->setTranslucent(false);
    tabs->view()->setNeedsLayout();
    tabs->view()->layoutIfNeeded();
    EXPECT_EQ(nav->view()->frame().size.height, 568 - 49);
}

TEST_F(TabsTest, ItemsShowBadgesAndAppViewsLieAboveTheButtons)
{
    auto bar = tabs->tabBar();
    two->tabBarItem()->setBadgeValue("3");
    auto custom = View::create({ { 0, 0 }, { 320, 49 } });
    bar->addSubview(custom);
    tabs->setViewControllers({ one, two, page("Three") });
    ASSERT_EQ(bar->items().size(), 3u);
    EXPECT_EQ(bar->subviews().back(), custom);
    auto button = bar->viewForItem(*two->tabBarItem());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->displayedText(), "Two");
    bool badgeShown = false;
    for (auto& sub : button->subviews())
        badgeShown = badgeShown || (!sub->isHidden() && sub->displayedText() == "3");
    EXPECT_TRUE(badgeShown);
}

TEST_F(TabsTest, RemovingTheSelectedControllerSelectsTheFirst)
{
    tabs->setSelectedIndex(1);
    take();
    auto three = page("Three");
    tabs->setViewControllers({ three, one });
    EXPECT_EQ(tabs->selectedIndex(), 0);
    EXPECT_EQ(tabs->selectedViewController(), three);
    EXPECT_EQ(two->parentViewController(), nullptr);
    auto calls = take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Two.didDisappear"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Three.didAppear"), calls.end());
}

} // namespace
} // namespace platform::ui

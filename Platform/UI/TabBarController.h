#pragma once

#include "Platform/UI/ViewController.h"

#include <memory>
#include <vector>

namespace platform::ui {

class NavigationController;
class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    // Asked only when the user touches a tab; programmatic selection does not ask or tell.
    virtual bool shouldSelectViewController(TabBarController& tabBarController, ViewController& controller)
    {
        (void)tabBarController, (void)controller;
        return true;
    }
    virtual void didSelectViewController(TabBarController& tabBarController, ViewController& controller)
    {
        (void)tabBarController, (void)controller;
    }
};

// Tabs of pages with a tab bar at the bottom. Switching tabs sends the leaving tab "will disappear",
// the new one "will appear", then the two "did" calls, without animation. The bar hides while the
// selected navigation stack holds a page that hides the bottom bar when pushed.
class TabBarController : public ViewController {
public:
    static std::shared_ptr<TabBarController> create();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const
    {
        return childViewControllers();
    }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    long selectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(long index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    void setDelegate(std::weak_ptr<TabBarControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<TabBar>& tabBar();

    // A tab touched by the user: asks the delegate, selects, tells the delegate.
    void selectTabByUser(long index);
    // Kept up to date by the children.
    void viewControllersDidChange();
    void navigationStackDidChange(NavigationController& navigationController);

protected:
    TabBarController() = default;
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    void show(long index);
    void layoutTabs();
    bool hidesBar() const;

    std::shared_ptr<TabBar> tabBar_;
    long selectedIndex_ = -1;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace platform::ui

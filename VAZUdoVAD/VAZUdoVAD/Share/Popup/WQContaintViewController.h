#pragma once

#include "Platform/UI/ViewController.h"

#include <memory>
#include <vector>

class WQContaintNavigationController;

// The transparent container the cashier is shown in: presented as a popup over the caller's page
// (it covers the whole page), it hosts a navigation controller of its own at the bottom of the
// screen, `presentHeight` high and without a bar, so the cashier's pages are pushed and popped
// inside a half-screen sheet while the caller's page stays visible, dimmed, above it. The container
// draws nothing; the popup presentation dims and slides. It hands its own appearance to the hosted
// navigation controller explicitly. Main thread only.
class WQContaintViewController : public platform::ui::ViewController {
public:
    static std::shared_ptr<WQContaintViewController> create();

    const std::shared_ptr<platform::ui::ViewController>& rootViewController() const { return root_; }
    // Stores the page; a page (not null) also gets a new hosted navigation controller with it as
    // root. Set once, before the view loads.
    void setRootViewController(std::shared_ptr<platform::ui::ViewController> root);
    const std::shared_ptr<WQContaintNavigationController>& nav() const { return nav_; }
    void setNav(std::shared_ptr<WQContaintNavigationController> nav) { nav_ = std::move(nav); }

    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }
    long preferredInterfaceOrientationForPresentation() const;

protected:
    WQContaintViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The hosted controller hears the container's appearance from the overrides above only.
    std::vector<std::shared_ptr<platform::ui::ViewController>> appearanceChildren() const override
    {
        return {};
    }

private:
    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<WQContaintNavigationController> nav_;
};

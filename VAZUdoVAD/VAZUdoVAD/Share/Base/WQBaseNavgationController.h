#pragma once

#include "Platform/UI/NavigationController.h"

#include <memory>

// The navigation controller of every full-screen page the payment component presents over the
// caller's page: its own bar background, light status bar, the component's orientations, and no
// simultaneous touches on its direct subviews.
class WQBaseNavgationController : public platform::ui::NavigationController {
public:
    static std::shared_ptr<WQBaseNavgationController> create(
        std::shared_ptr<platform::ui::ViewController> root);

    platform::ui::StatusBarStyle preferredStatusBarStyle() const override
    {
        return platform::ui::StatusBarStyle::LightContent;
    }
    bool prefersStatusBarHidden() const override { return false; }
    unsigned supportedInterfaceOrientations() const override;
    // The top page's answers.
    bool shouldAutorotate() const override;
    long preferredInterfaceOrientationForPresentation() const;

protected:
    WQBaseNavgationController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};

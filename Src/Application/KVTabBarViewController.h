#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TabBarController.h"

#include <memory>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui
class KVHomeViewController;

// The root of the main window: five tabs (首页, 理财, 生活, 资讯, 我的), each a navigation controller
// with its first page. At its first appearance with nobody signed in it signs the remembered user in
// silently (type 1), and after that login posts LOGIN_OK_MESSAGE 2, or leads a frozen account to the
// freeze pages instead. Other tabs' pages are titled stand-ins until their features are built; the
// tab bar's own drawing and its network-back login are not part of this build. Main thread.
class KVTabBarViewController : public platform::ui::TabBarController {
public:
    static std::shared_ptr<KVTabBarViewController> create();

    // The selected tab back to its first page (closing a payment popup on the way) and the home tab
    // selected, at once.
    void popToRootViewControllerImmediatelyWithAnimated(bool animated);
    // The home page: the first page of the home navigation controller.
    std::shared_ptr<KVHomeViewController> homeVC();
    const std::shared_ptr<platform::ui::NavigationController>& homeNavigationVC() const
    {
        return homeNavigationVC_;
    }
    // Shows or hides the home page's red dot.
    void showHomeVCRedPoint(bool show);

    void startAutoLogin();
    // After every automatic login started here (2 at start, 3 when the network came back).
    void loginSuccessed(long type, const platform::Value& moreInfo);
    // Runs what a login deferred while the lock window was up.
    void HideGestureTounfreezecapital();

    // A clear shadow line and a white background image under the bar, stretched between 1-point caps.
    void applyBarAppearance();

    bool isLaunch() const { return isLaunch_; }

    static constexpr long kLoadingOverlayIndicatorTag = 6710880;

protected:
    KVTabBarViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The one place the five tabs' navigation controllers are made.
    static std::shared_ptr<platform::ui::NavigationController> makeTabNavigationController(
        const std::shared_ptr<platform::ui::ViewController>& root);
    void popAction(bool animated);

    std::shared_ptr<platform::ui::NavigationController> homeNavigationVC_;
    std::shared_ptr<KVHomeViewController> homeVC_;
    bool isLaunch_ = true;
};

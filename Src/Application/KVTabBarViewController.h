#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/TabBarController.h"
#include "Src/Application/TabBar/KVCustomTabBar.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/SeniorRealNameDelegate.h"

#include <memory>
#include <vector>

namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui
class KVHomeViewController;
class KVNamedPage;
class LicaiRootViewController;

// The root of the main window and the frame of the app: five tabs (首页, 理财, 生活, 资讯, 我的), each a
// navigation controller with its first page, under the app's own tab bar (KVCustomTabBar), which it
// keeps in step with the selection (each selection reports the tab's click code). At its first
// appearance with nobody signed in it signs the remembered user in silently (type 1), and again when
// the network comes back from "not reachable" while signed in (type 4); after either login it runs the
// follow-ups (frozen account, forced phone binding, the frozen-funds prompt, LOGIN_OK_MESSAGE), those
// that show a page waiting while the lock window (tag 1) is up. It offers the app-wide navigation
// (back to home, select a tab, red dots) and reminds at most once a day that alerts are off. Choosing
// a tab never asks for a login. Main thread.
class KVTabBarViewController : public platform::ui::TabBarController,
                               public platform::ui::TabBarControllerDelegate,
                               public KVCustomTabBarDelegate,
                               public RealNameDelegate,
                               public SeniorRealNameDelegate {
public:
    static std::shared_ptr<KVTabBarViewController> create();
    ~KVTabBarViewController() override;

    // Navigation
    // The selected tab back to its first page (closing a payment popup on the way) and the home tab
    // selected, at once.
    void popToRootViewControllerImmediatelyWithAnimated(bool animated);
    // The same, 0.6 s later.
    void popToRootViewController(bool animated);
    void popToLicaiFromStock();
    // The selected tab and the home tab back to their roots, home selected, then the home page opens
    // the destination (1 an order list, 2 an order's detail) with the object. `animated` is not used.
    void popViewControllerAnimate(bool animated, int toWhere, const platform::Value& object);
    // Selects the tab and reports it on the custom bar, also for the tab already selected.
    void tabBarSetSelectedIndex(long index);
    void showRedPoint(bool show, long itemIndex);
    // The home page: the first page of the home navigation controller.
    std::shared_ptr<KVHomeViewController> homeVC();
    const std::shared_ptr<platform::ui::NavigationController>& homeNavigationVC() const
    {
        return homeNavigationVC_;
    }
    const std::shared_ptr<LicaiRootViewController>& licaiRootVC() const { return licaiRootVC_; }
    const std::shared_ptr<KVCustomTabBar>& tabBarView() const { return tabBarView_; }
    // Shows or hides the home page's red dot.
    void showHomeVCRedPoint(bool show);

    // Login follow-up
    void startAutoLogin();
    void loginWhenNetworkReachable();
    // After every automatic login started here (2 at start, 3 when the network came back).
    void loginSuccessed(long type, const platform::Value& moreInfo);
    // Runs what a login deferred while the lock window was up.
    void HideGestureTounfreezecapital();
    bool isGestureShowing() const;
    void presentUnFreezeFound();
    void foceBoundPhone(long type);
    void comeLogin();
    void logoutFromPassport();

    // Push reminder
    bool getInformationSwitch() const;
    void messagesRemind();

    // A clear shadow line and a white background image under the bar, stretched between 1-point caps.
    void applyBarAppearance();

    bool isLaunch() const { return isLaunch_; }
    bool hasCapitalAlertShow() const { return hasCapitalAlertShow_; }
    bool hadForceBoundIfShow() const { return hadForceBoundIfShow_; }

    // TabBarControllerDelegate, KVCustomTabBarDelegate
    void didSelectViewController(
        platform::ui::TabBarController& tabBarController, platform::ui::ViewController& controller) override;
    void tabBarDidPressItem(KVCustomTabBar& bar, KVCustomTabbarItem& item, long index) override;
    // The real-name flows' pages close themselves; nothing more to do here.
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void seniorRealNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

    static constexpr long kLoadingOverlayIndicatorTag = 6710880;
    static constexpr long kLockWindowTag = 1;
    static constexpr double kOneDay = 86400;
    static constexpr const char* kPushReminderText
        = "您现在无法接收新消息提醒。请至系统“设置”--“通知”--“普路摩钱包”中开启。";

protected:
    KVTabBarViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // The one place the five tabs' navigation controllers are made.
    static std::shared_ptr<platform::ui::NavigationController> makeTabNavigationController(
        const std::shared_ptr<platform::ui::ViewController>& root);
    // The one place the modal flows' navigation controllers are made (bound phone, real name); the
    // flow's pages share `userInfo`.
    static std::shared_ptr<KVProtocolNavigationController> makeFlowNavigationController(
        const std::shared_ptr<platform::ui::ViewController>& root, const platform::Value& userInfo);
    void popAction(bool animated);
    void notiNetworkingReachabilityDidChange();
    // An e-mail login without a bound phone.
    static bool needsPhoneBinding();

    std::shared_ptr<platform::ui::NavigationController> homeNavigationVC_;
    std::shared_ptr<KVHomeViewController> homeVC_;
    std::shared_ptr<KVCustomTabBar> tabBarView_;
    std::shared_ptr<LicaiRootViewController> licaiRootVC_;
    std::vector<platform::ObserverToken> observers_;
    bool isLaunch_ = true;
    bool hasCapitalAlertShow_ = false;
    bool hadForceBoundIfShow_ = false;
};

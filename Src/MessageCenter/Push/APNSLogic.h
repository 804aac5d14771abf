#pragma once

#include "Platform/Foundation/Lifetime.h"
#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Application;
class NavigationController;
class TabBarController;
class ViewController;
} // namespace platform::ui

// The one handler of remote notifications, owned by the app delegate and made after the tab bar. It
// registers for alerts, badges and sounds, keeps the device token as hexadecimal text and binds it to
// the member when the back end's copy ("tokenAPNS") differs (and after every sign-in on the login
// page), shows a push that arrives in front as the alert "普路摩", opens a tapped push (the message
// centre, an app route or a web page) from the home tab, holding it while the login page or the lock
// window is in the way, and keeps the home page's unread dot. Main thread only.
class APNSLogic {
public:
    static constexpr const char* kAlertTitle = "普路摩";
    static constexpr const char* kViewTitle = "查看";
    static constexpr const char* kLaterTitle = "稍后查看";
    static constexpr double kOpenDelay = 0.3;
    static constexpr long kLockWindowTag = 1;

    // What the tab bar and app delegate offer; the application layer fills them in.
    struct Hooks {
        std::function<void(bool show)> showHomeVCRedPoint;
        // Closes pop-ups, pops the selected tab to its root and selects the home tab, at once.
        std::function<void()> popToRootViewControllerImmediately;
        std::function<std::string()> tokenOfAPNS;
        std::function<void(const std::string&)> setTokenOfAPNS;
        std::function<std::string()> appURLScheme;
        // Routes an app link from the home page; answers whether a route matched.
        std::function<bool(
            const std::string& link, const std::shared_ptr<platform::ui::ViewController>& home)>
            routeURL;
    };

    APNSLogic(const std::shared_ptr<platform::ui::TabBarController>& tabBar, Hooks hooks);
    ~APNSLogic();
    APNSLogic(const APNSLogic&) = delete;
    APNSLogic& operator=(const APNSLogic&) = delete;

    // The home page's unread dot, through the handler the app made last (none: nothing happens); the
    // message centre sets it when the member leaves.
    static void showHomeVCRedPoint(bool show);

    void apnsOfApplication(platform::ui::Application& application, const platform::Value& launchOptions);
    void apnsOfApplicationWillEnterForeground(platform::ui::Application& application);
    void apnsOfApplicationDidRegister(
        platform::ui::Application& application, const platform::Data& deviceToken);
    void apnsOfApplicationDidFailToRegister(
        platform::ui::Application& application, long code, const std::string& message);
    void apnsOfApplicationDidReceiveRemoteNotification(
        platform::ui::Application& application, const platform::Value& userInfo);
    void apnsOfHideGesturePasswordWindow();
    void apnsOfLoginSuccessed(const platform::Value& userInfo);

    std::shared_ptr<platform::ui::TabBarController> tabBar() const { return tabBar_.lock(); }
    bool hasMessgeToShow() const { return hasMessgeToShow_; }
    const platform::Value& messageToshow() const { return messageToshow_; }
    // The token's bytes as hexadecimal digits, two per byte, lower case, no separators.
    static std::string hexToken(const platform::Data& deviceToken);
    // The address a web push opens: "http://" put before one not beginning with "http"; none unless
    // the result is an http or https address.
    static std::string webAddress(const std::string& optcontent);
    // The app link of a route push ("<scheme>://<key>"), none unless the content is the app's scheme,
    // four further characters and "key=" before the route key.
    static std::string routeLink(const std::string& optcontent, const std::string& scheme);

private:
    void registerAPNS(platform::ui::Application& application);
    void bindToken(const std::string& token);
    void receiveRemoteNotificationActive(const platform::Value& userInfo);
    void receiveRemoteNotificationInactive(const platform::Value& userInfo);
    bool isLoginVCorGestureShowing() const;
    void pushMessageShowFromHomeRoot(platform::Value userInfo);
    void updateMessageCenterAfterReadPush(const platform::Value& userInfo);
    void showRedPoint(bool show);
    std::shared_ptr<platform::ui::NavigationController> homeNavigation() const;

    bool hasMessgeToShow_ = false;
    platform::Value messageToshow_;
    std::weak_ptr<platform::ui::TabBarController> tabBar_;
    Hooks hooks_;
    platform::Lifetime alive_;
};

#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

namespace platform::ui {
class Application;
}
class KVTabBarViewController;

// The push handler, until the message feature is built: it keeps the tab bar it was made with (so it
// is made after it), registers for pushes at launch, lights the home red point for a badge and clears
// the badge, stores the device token as hexadecimal text in the app delegate, and records its calls.
class APNSLogic {
public:
    explicit APNSLogic(const std::shared_ptr<KVTabBarViewController>& tabBar);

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

    std::shared_ptr<KVTabBarViewController> tabBar() const { return tabBar_.lock(); }
    // The device token as hexadecimal text, lower case.
    static std::string hexToken(const platform::Data& deviceToken);

private:
    void showBadgeRedPoint(platform::ui::Application& application);
    std::weak_ptr<KVTabBarViewController> tabBar_;
    platform::Value launchPush_;
};

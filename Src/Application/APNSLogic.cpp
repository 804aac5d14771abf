#include "Src/Application/APNSLogic.h"

#include "Platform/UI/Application.h"
#include "Src/Application/AppDelegate.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Neighbours/NeighbourCallLog.h"

APNSLogic::APNSLogic(const std::shared_ptr<KVTabBarViewController>& tabBar)
    : tabBar_(tabBar)
{
}

std::string APNSLogic::hexToken(const platform::Data& deviceToken)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (auto byte : deviceToken) {
        const auto value = static_cast<unsigned char>(byte);
        text += kDigits[value >> 4];
        text += kDigits[value & 0x0F];
    }
    return text;
}

void APNSLogic::showBadgeRedPoint(platform::ui::Application& application)
{
    if (application.applicationIconBadgeNumber() <= 0)
        return;
    if (auto bar = tabBar_.lock())
        bar->showHomeVCRedPoint(true);
    application.setApplicationIconBadgeNumber(0);
}

void APNSLogic::apnsOfApplication(
    platform::ui::Application& application, const platform::Value& launchOptions)
{
    NeighbourCallLog::shared().record("APNSLogic apnsOfApplication:didFinishLaunchingWithOptions:");
    application.registerForRemoteNotifications();
    const platform::Value& push = launchOptions["remoteNotification"];
    if (push.isDictionary())
        launchPush_ = push;
    else
        showBadgeRedPoint(application);
    application.setApplicationIconBadgeNumber(0);
}

void APNSLogic::apnsOfApplicationWillEnterForeground(platform::ui::Application& application)
{
    NeighbourCallLog::shared().record("APNSLogic apnsOfApplicationWillEnterForeground:");
    showBadgeRedPoint(application);
}

void APNSLogic::apnsOfApplicationDidRegister(platform::ui::Application&, const platform::Data& deviceToken)
{
    NeighbourCallLog::shared().record("APNSLogic didRegisterForRemoteNotificationsWithDeviceToken:");
    if (auto delegate = AppDelegate::currentAppDelegate())
        delegate->setTokenOfAPNS(hexToken(deviceToken));
}

void APNSLogic::apnsOfApplicationDidFailToRegister(platform::ui::Application&, long, const std::string&) { }

void APNSLogic::apnsOfApplicationDidReceiveRemoteNotification(
    platform::ui::Application& application, const platform::Value&)
{
    NeighbourCallLog::shared().record("APNSLogic didReceiveRemoteNotification:");
    application.setApplicationIconBadgeNumber(0);
}

void APNSLogic::apnsOfHideGesturePasswordWindow()
{
    NeighbourCallLog::shared().record("APNSLogic apnsOfHideGesturePasswordWindow");
    launchPush_ = platform::Value();
}

void APNSLogic::apnsOfLoginSuccessed(const platform::Value& userInfo)
{
    NeighbourCallLog::shared().record(
        "APNSLogic apnsOfLoginSuccessed " + std::to_string(userInfo["LoginSuccessType"].integerValue()));
}

#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <string>

namespace platform::ui {

class Application;

// What the application tells the app's delegate about its life. Every operation is optional.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;

    // The options are a dictionary (a launch URL, a remote notification ...) or the null value.
    virtual bool didFinishLaunchingWithOptions(Application& application, const Value& options)
    {
        (void)application, (void)options;
        return true;
    }
    virtual void didBecomeActive(Application& application) { (void)application; }
    virtual void willResignActive(Application& application) { (void)application; }
    virtual void didEnterBackground(Application& application) { (void)application; }
    virtual void willEnterForeground(Application& application) { (void)application; }
    virtual void willTerminate(Application& application) { (void)application; }
    virtual void didReceiveMemoryWarning(Application& application) { (void)application; }
    // Another app (or the system) asks this one to open a URL; answers whether it was handled.
    virtual bool openURL(Application& application, const std::string& url,
        const std::string& sourceApplication, const Value& annotation)
    {
        (void)application, (void)url, (void)sourceApplication, (void)annotation;
        return false;
    }
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(
        Application& application, const Data& deviceToken)
    {
        (void)application, (void)deviceToken;
    }
    virtual void didFailToRegisterForRemoteNotificationsWithError(
        Application& application, long code, const std::string& message)
    {
        (void)application, (void)code, (void)message;
    }
    virtual void didReceiveRemoteNotification(Application& application, const Value& userInfo)
    {
        (void)application, (void)userInfo;
    }
};

} // namespace platform::ui

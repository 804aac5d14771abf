#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Responder.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::ui {

class ApplicationDelegate;
class ApplicationWindow;
class ViewController;

// Posted (object: none) as the application's state changes, after the delegate heard of it.
constexpr const char* ApplicationDidFinishLaunchingNotification
    = "UIApplicationDidFinishLaunchingNotification";
constexpr const char* ApplicationDidBecomeActiveNotification = "UIApplicationDidBecomeActiveNotification";
constexpr const char* ApplicationWillResignActiveNotification = "UIApplicationWillResignActiveNotification";
constexpr const char* ApplicationDidEnterBackgroundNotification
    = "UIApplicationDidEnterBackgroundNotification";
constexpr const char* ApplicationWillEnterForegroundNotification
    = "UIApplicationWillEnterForegroundNotification";
constexpr const char* ApplicationWillTerminateNotification = "UIApplicationWillTerminateNotification";
constexpr const char* ApplicationDidReceiveMemoryWarningNotification
    = "UIApplicationDidReceiveMemoryWarningNotification";
// Launch option keys.
constexpr const char* ApplicationLaunchOptionsURLKey = "UIApplicationLaunchOptionsURLKey";
constexpr const char* ApplicationLaunchOptionsSourceApplicationKey
    = "UIApplicationLaunchOptionsSourceApplicationKey";
constexpr const char* ApplicationLaunchOptionsRemoteNotificationKey
    = "UIApplicationLaunchOptionsRemoteNotificationKey";

enum class ApplicationState { Active, Inactive, Background };
enum class StatusBarStyle { Default, LightContent };
enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};
// Alert kinds of user and remote notifications, in the platform's bit values.
enum NotificationTypes : unsigned {
    NotificationTypeNone = 0,
    NotificationTypeBadge = 1 << 0,
    NotificationTypeSound = 1 << 1,
    NotificationTypeAlert = 1 << 2,
};

// The one application object: its delegate and state, its windows, the status bar and the
// services the system offers an app (badge, idle timer, background tasks, opening other apps'
// URLs, remote-notification registration). The app host and tests drive the lifecycle through the
// operations under "Driven by the host"; the application tells its delegate, then posts the matching
// notification. What the app asks of the system (URLs to open, registration) is recorded for the host
// and tests to read. Main thread only. The one object lives to the end of the process: its delegate
// and windows are not destroyed at exit (terminate() is where the app finishes its work).
class Application : public Responder {
public:
    static Application& shared();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    // The application keeps its delegate for its whole life, as the program entry hands it over.
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    ApplicationState applicationState() const { return state_; }

    // Driven by the host
    // Finishes launching (the delegate's answer is returned) and becomes active.
    bool launch(const Value& options = {});
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();
    void receiveMemoryWarning();
    // Another app asks this one to open a URL.
    bool openURLFromOutside(
        const std::string& url, const std::string& sourceApplication = {}, const Value& annotation = {});
    void deliverDeviceToken(const Data& deviceToken);
    void deliverRegistrationError(long code, const std::string& message);
    void deliverRemoteNotification(const Value& userInfo);
    // What the user allows (alerts, badges, sounds); the system's default allows nothing.
    void setAllowedNotificationTypes(unsigned types) { allowedNotificationTypes_ = types; }
    // The schemes other installed apps answer to, for canOpenURL.
    void setInstalledSchemes(std::set<std::string> schemes) { installedSchemes_ = std::move(schemes); }

    // Windows: every live window, lowest level first (later shown first among equals), hidden ones included.
    std::vector<std::shared_ptr<ApplicationWindow>> windows() const;
    std::shared_ptr<ApplicationWindow> keyWindow() const { return keyWindow_.lock(); }
    // Asks the first responder to resign (the platform's "send resignFirstResponder to nil").
    bool sendResignFirstResponder();

    // Status bar
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false)
    {
        (void)animated, statusBarStyle_ = style;
    }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false) { (void)animated, statusBarHidden_ = hidden; }
    gfx::Rect statusBarFrame() const;
    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation) { orientation_ = orientation; }
    // The device is turned (driven by the host): the interface follows first, when the page in front
    // allows the orientation and turns at all, then the device's orientation is set and its
    // notification posted, so observers read the interface's new orientation. Answers whether the
    // interface turned.
    bool rotateDevice(InterfaceOrientation orientation);
    // The page in front of the key window: the last one presented, inside it the selected tab and the
    // top of a navigation stack.
    std::shared_ptr<ViewController> frontViewController() const;

    // Whether the status bar's network-activity indicator is switched on (it would spin while requests
    // run). The status bar does not draw it, so the flag is only recorded for the host and tests.
    bool isNetworkActivityIndicatorEnabled() const { return networkActivityIndicatorEnabled_; }
    void setNetworkActivityIndicatorEnabled(bool enabled) { networkActivityIndicatorEnabled_ = enabled; }

    // Services
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long badge) { badge_ = badge < 0 ? 0 : badge; }
    // The app keeps running while it is in the background anyway, so a task only gets an id to end;
    // its expiration handler runs only when the host (or a test) lets the background time run out.
    // Called on the main thread.
    long beginBackgroundTask(std::function<void()> expirationHandler = {});
    void endBackgroundTask(long identifier);
    std::size_t backgroundTaskCount() const { return backgroundTasks_.size(); }
    bool hasBackgroundTask(long identifier) const { return backgroundTasks_.count(identifier) > 0; }
    // The system's background time is over: the expiration handler of every open task runs, in the
    // order the tasks began; the handlers are expected to end their tasks.
    void expireBackgroundTasks();
    bool canOpenURL(const std::string& url) const;
    // Recorded; answers whether an installed app (or the web browser, for http and https) takes it.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void registerForRemoteNotifications() { registeredForRemote_ = true; }
    void unregisterForRemoteNotifications() { registeredForRemote_ = false; }
    bool isRegisteredForRemoteNotifications() const { return registeredForRemote_; }
    void registerUserNotificationSettings(unsigned types) { requestedNotificationTypes_ = types; }
    // What the user allowed of what the app asked for.
    unsigned currentUserNotificationTypes() const
    {
        return requestedNotificationTypes_ & allowedNotificationTypes_;
    }
    unsigned enabledRemoteNotificationTypes() const
    {
        return registeredForRemote_ ? allowedNotificationTypes_ : 0;
    }

    // Forgets every setting, record and window link (a test's set-up). The delegate goes too.
    void reset();

    // Kept by windows themselves.
    void registerWindow(const std::shared_ptr<ApplicationWindow>& window);
    void setKeyWindow(const std::shared_ptr<ApplicationWindow>& window);
    void windowDidHide(ApplicationWindow* window);
    void windowWillGo(ApplicationWindow* window);

private:
    Application() = default;
    void post(const char* name);
    void chooseKeyWindowAfter(ApplicationWindow* leaving);

    std::shared_ptr<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::vector<std::weak_ptr<ApplicationWindow>> windows_;
    std::weak_ptr<ApplicationWindow> keyWindow_;
    const ApplicationWindow* keyWindowPointer_ = nullptr;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    bool networkActivityIndicatorEnabled_ = false;
    bool idleTimerDisabled_ = false;
    long badge_ = 0;
    std::map<long, std::function<void()>> backgroundTasks_;
    long nextBackgroundTask_ = 1;
    std::set<std::string> installedSchemes_;
    std::vector<std::string> openedURLs_;
    bool registeredForRemote_ = false;
    unsigned requestedNotificationTypes_ = 0;
    unsigned allowedNotificationTypes_ = 0;
};

} // namespace platform::ui

#pragma once

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Src/WaterEletGas/LifePay/Model/LocateCity.h"
#include "Src/Global/Service/QavSwitchListService.h"

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::ui {
class ApplicationWindow;
class Button;
class ViewController;
class Window;
} // namespace platform::ui
class APNSLogic;
class KVGuideImageViewController;
class KVHotPatch;
class KVSessionTimeoutReplay;
class KVTabBarViewController;
class KVTouchIDCheckViewController;
class LaunchAdViewController;
class AppVersionDto;
class VersionAlertView;

// The spine of the application: its launch brings the app up in a fixed order (city locator, the
// payment, monitoring and red-packet environments, database, logging, reachability, the session
// keep-alive, hot patch, switch list, the window with the tab bar, lock, guide, advert, push, routes,
// web-page packages) and always answers YES. Afterwards it keeps the signed-in session alive with a
// 1-second timer (a silent re-login once more than 300 s passed since the last one started), renews a
// session that timed out and replays the interrupted request, and pauses the timer while the app is
// not active, and raises the lock window (fingerprint or gesture page, tag 1, alert level) at launch and
// on a return more than 300 s after resign-active. Main thread.
class AppDelegate : public platform::ui::ApplicationDelegate,
                    public QavSwitchListServiceDelegate,
                    public LocateCityDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    static std::shared_ptr<AppDelegate> create();
    ~AppDelegate() override;
    // What the launch first reads of the home (the monitoring's stored records), read on a thread of
    // its own while the caller does other work; the launch waits for it where it needs it. Once the
    // home is set, before the launch; the process waits for the future before it ends.
    static std::future<void> readAhead();

    // The shared application's delegate, when it is an AppDelegate.
    static std::shared_ptr<AppDelegate> currentAppDelegate();

    // UIApplicationDelegate
    bool didFinishLaunchingWithOptions(
        platform::ui::Application& application, const platform::Value& options) override;
    void willResignActive(platform::ui::Application& application) override;
    void didEnterBackground(platform::ui::Application& application) override;
    void willEnterForeground(platform::ui::Application& application) override;
    void didBecomeActive(platform::ui::Application& application) override;
    // The hot patch's script context goes with the app: no patch runs past the end.
    void willTerminate(platform::ui::Application& application) override;
    bool openURL(platform::ui::Application& application, const std::string& url,
        const std::string& sourceApplication, const platform::Value& annotation) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(
        platform::ui::Application& application, const platform::Data& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(
        platform::ui::Application& application, long code, const std::string& message) override;
    void didReceiveRemoteNotification(
        platform::ui::Application& application, const platform::Value& userInfo) override;

    // Shows a page that can show itself on a window (guide, advert) on the lock window when one is up,
    // else on the key window.
    void showOnWindowByTargetController(const std::shared_ptr<platform::ui::ViewController>& controller);

    // Session keep-alive
    void startSessionMonitor();
    void sessionWillTimeout();
    void loginToKeepActive();
    void openFixSessionTimeout(bool open);
    void notiLoginSuccessed(const platform::Value& userInfo);
    void notiLogOutSuccessed();
    void startVQXDataCollection();
    void startTouchIDCheck();
    void startGesturePasswordCheck();
    void hideGesturePasswordWindow();
    bool needToSetGesturePassword();
    void setGesturePassword();
    const std::shared_ptr<KVTouchIDCheckViewController>& touchIDViewController() const
    {
        return touchIDViewController_;
    }
    // The hot patch (KVHotPatch): the check, the signature test, the download, the digest test, the run.
    void handleHotPatch();
    bool validateResponseMsg(const platform::Value& reply) const;
    void sessionDownload(const std::string& url, const std::string& md5, const std::string& version);
    bool validateHotPatch(const std::string& path, const std::string& md5) const;
    void evaluateHotPatch(const std::string& path, bool valid);
    const std::shared_ptr<KVHotPatch>& hotPatch() const { return hotPatch_; }
    void checkVersionUpdate();

    // Version alert (by the switch list's update flag)
    void showUpdateAlertView();
    void deleteBtn();
    void updateBtn();
    void sureBtn();
    void buttonPressed(platform::ui::Button& button);
    const std::shared_ptr<VersionAlertView>& versionAlertView() const { return versionAlertView_; }
    const std::shared_ptr<AppVersionDto>& versionDto() const { return versionDto_; }
    static constexpr const char* kSystemUpdateText
        = "请先升级您的系统版本至最新版本，请至“设置-通用-软件更新”升级";

    // LocateCityDelegate, QavSwitchListServiceDelegate
    void getLocateCityCompletedWithlocateStatus(long status, const LocateCityDTO& city) override;
    void getQavSwitchListCompletionWithResult(bool result) override;

    // Properties
    double resignTime() const { return resignTime_; }
    const std::shared_ptr<platform::Timer>& sessionMonitorTimer() const { return sessionMonitorTimer_; }
    const std::shared_ptr<APNSLogic>& apnsLogic() const { return apnsLogic_; }
    bool isFristlaundApp() const { return isFristlaundApp_; }
    bool isTouchIDFromBackground() const { return isTouchIDFromBackground_; }
    const std::shared_ptr<KVGuideImageViewController>& guidViewController() const
    {
        return guidViewController_;
    }
    const std::shared_ptr<platform::ui::ApplicationWindow>& window() const { return window_; }
    const std::shared_ptr<KVTabBarViewController>& tabBarVC() const { return tabBarVC_; }
    QavSwitchListService& qavSwitchListService();
    double lastLoginTime() const { return lastLoginTime_; }
    // Seconds of the clock (wall time); written by the logins.
    void setLastLoginTime(double seconds);
    // The session was signed in or out: the keep-alive timer is set for it.
    void loginStateChanged();
    const std::shared_ptr<platform::ui::ApplicationWindow>& uiGesturePasswordWindow() const
    {
        return uiGesturePasswordWindow_;
    }
    const std::shared_ptr<LaunchAdViewController>& launchAdViewController() const
    {
        return launchAdViewController_;
    }
    const std::string& tokenOfAPNS() const { return tokenOfAPNS_; }
    void setTokenOfAPNS(std::string token) { tokenOfAPNS_ = std::move(token); }
    const std::shared_ptr<KVSessionTimeoutReplay>& sessionTimeoutReplay() const
    {
        return sessionTimeoutReplay_;
    }

    // The launch's steps by name, in the order they ran.
    const std::vector<std::string>& launchSteps() const { return launchSteps_; }

    // User-defaults keys of the launch.
    static constexpr const char* kIsShowNewGuideKey = "isShowNewGuide";
    static constexpr const char* kIsShowMobileRechargeNewGuideKey = "isShowMobileRechargeNewGuide";
    static constexpr const char* kIsShowAssetsNewGuideKey = "isShowAssetsNewGuide";
    static constexpr const char* kDailyStartPageCountKey = "dailytartPageCount";
    static constexpr const char* kCurrentStartPageCountKey = "currentStartPageCount";
    // Seconds after the last login (or the start of the last re-login) that the session is renewed.
    static constexpr double kKeepAliveInterval = 300.0;
    // The main thread waits this long after sending the switch-list request, on the clock (the built-in
    // KVAppSettings::launchScreenWait()).
    static constexpr double kLaunchScreenWait = 1.0;
    // An app link's route runs this long after the tabs went back home.
    static constexpr double kAppLinkDelay = 0.3;

private:
    AppDelegate() = default;
    void step(const char* name);
    void startCityLocation();
    void registerThirdSDK();
    void configDatabase();
    void configLogging();
    void waitForLaunchScreen();
    bool isVersionUpdated();
    void copyGuideFlags();
    void customTabbarAppearance();
    void startGuideView();
    void getAndShowLaunchAdImage();
    void dailyStartPageProcess();
    void addZtRoutes();
    // The app's own scheme with a "key=" query: the tabs back home, then the key's route 0.3 s later.
    bool openAppLink(const std::string& url);
    void routeAppLink(const std::string& key, const std::string& routeText);
    void buildVersionAlert();
    void loginForSessionTimeout(std::function<void(bool succeeded)> completion);
    void sessionTick();
    void armSessionTimer();
    void presentLoginBackToRoot();
    void raiseLockWindow(const std::shared_ptr<platform::ui::ViewController>& root);
    // The push handler, given the tab bar's and this delegate's parts it works with.
    std::shared_ptr<APNSLogic> makeAPNSLogic();

    double resignTime_ = 0;
    std::shared_ptr<platform::Timer> sessionMonitorTimer_;
    std::shared_ptr<APNSLogic> apnsLogic_;
    bool isFristlaundApp_ = false;
    bool isTouchIDFromBackground_ = false;
    std::shared_ptr<KVGuideImageViewController> guidViewController_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<KVTabBarViewController> tabBarVC_;
    std::shared_ptr<QavSwitchListService> qavSwitchListService_;
    double lastLoginTime_ = 0;
    // A date on the session timer's beat (its ticks fall whole intervals from it), and whether the
    // app's leaving the foreground paused it.
    double sessionTickOrigin_ = 0;
    bool sessionTimerPaused_ = false;
    std::shared_ptr<platform::ui::ApplicationWindow> uiGesturePasswordWindow_;
    std::shared_ptr<KVTouchIDCheckViewController> touchIDViewController_;
    std::shared_ptr<LaunchAdViewController> launchAdViewController_;
    std::string tokenOfAPNS_;
    std::shared_ptr<KVSessionTimeoutReplay> sessionTimeoutReplay_;
    std::shared_ptr<KVHotPatch> hotPatch_;
    std::vector<platform::ObserverToken> observers_;
    std::vector<std::string> launchSteps_;
    bool dataCollectionStarted_ = false;
    bool gestureWindowHiddenOnce_ = false;
    std::shared_ptr<VersionAlertView> versionAlertView_;
    std::shared_ptr<AppVersionDto> versionDto_;
    bool updateAlertPending_ = false;
};

#include "Src/Application/HotPatch/KVHotPatch.h"
#include "Tests/Src/Application/AppTestSupport.h"
#include "Src/HomePage/Controller/LaunchAdViewController.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/FileManager.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/UI/ApplicationWindow.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/HomePage/Controller/KVGuideImageViewController.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/MessageCenter/Push/APNSLogic.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include <algorithm>

namespace {

using AppLaunchTest = apptest::AppTest;

std::string launchTestToday(double since1970)
{
    return platform::DateFormatter("yyyyMMdd", platform::Locale::posix(), platform::TimeZone::system())
        .string(platform::Date::fromTimeIntervalSince1970(since1970));
}

TEST_F(AppLaunchTest, RunsTheStepsInOrderAndAnswersYes)
{
    const double before = clock().now();
    ASSERT_TRUE(launch());
    const std::vector<std::string> steps = { "startCityLocation", "registerThirdSDK", "configDatabase",
        "configLogging", "startMonitoring", "startSessionMonitor", "handleHotPatch", "checkVersionUpdate",
        "waitForLaunchScreen", "makeWindow", "isVersionUpdated", "guideFlags", "makeTabBar",
        "customTabbarAppearance", "makeKeyAndVisible", "startTouchIDCheck", "startGuideView",
        "getAndShowLaunchAdImage", "apnsLogic", "addZtRoutes", "beginCacheServiceWithVersion", "returnYES" };
    EXPECT_EQ(delegate_->launchSteps(), steps);

    // The picture guide is up on the key window.
    platform::testing::TestEnvironment::drainGlobal();
    ASSERT_TRUE(delegate_->guidViewController());
    EXPECT_TRUE(delegate_->guidViewController()->view()->window());
    EXPECT_TRUE(NeighbourCallLog::shared().contains("ShareKit registerAppWithWeiXinAppID"));
    ASSERT_TRUE(delegate_->hotPatch());
    EXPECT_TRUE(delegate_->hotPatch()->engineStarted());
    // The city locator started first: it asked for a position.
    EXPECT_TRUE(LocateCity::shareInstrance().isUpdating());

    // What the real services show of their steps.
    EXPECT_EQ(VAZUdoVAD::sdkRemoteAPIEnv(), 3);
    EXPECT_EQ(KVRemoteAPIEnvObject::shareInstance().remoteAPIEnv(), 3);
    EXPECT_TRUE(platform::FileManager::fileExists(platform::Home::documents()));
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("isOpen5015fix"));
    ASSERT_TRUE(delegate_->sessionMonitorTimer());
    EXPECT_TRUE(delegate_->sessionMonitorTimer()->isValid());
    EXPECT_DOUBLE_EQ(delegate_->sessionMonitorTimer()->timeInterval(), 1.0);
    EXPECT_TRUE(delegate_->sessionTimeoutReplay());
    // The feature page routes come ahead of the app's own "/:key".
    EXPECT_EQ(ZtRoutes::globalRoutes()->routePatterns(),
        (std::vector<std::string> { "paycode", "/KVRedPaper/HomePage", "/:key" }));
    ASSERT_TRUE(delegate_->window());
    EXPECT_EQ(delegate_->window()->rootViewController(), delegate_->tabBarVC());
    EXPECT_EQ(platform::ui::Application::shared().keyWindow(), delegate_->window());
    EXPECT_TRUE(delegate_->apnsLogic());
    EXPECT_EQ(delegate_->apnsLogic()->tabBar(), delegate_->tabBarVC());
    EXPECT_TRUE(platform::ui::Application::shared().isRegisteredForRemoteNotifications());
    EXPECT_FALSE(KVStaticDownloadManager::current()) << "the package update starts 5 s later";
    // Step 9 waited one second of the clock.
    EXPECT_GE(clock().now() - before, AppDelegate::kLaunchScreenWait);
}

TEST_F(AppLaunchTest, AHostWithoutALaunchScreenLaunchesWithoutWaiting)
{
    KVAppSettings::setLaunchScreenWait(0);
    const double before = clock().now();
    const bool launched = launch();
    const double waited = clock().now() - before;
    KVAppSettings::reset();
    ASSERT_TRUE(launched);
    EXPECT_LT(waited, AppDelegate::kLaunchScreenWait) << "the clock did not move through the second";
    EXPECT_EQ(delegate_->launchSteps().back(), "returnYES");
    EXPECT_EQ(platform::ui::Application::shared().keyWindow(), delegate_->window());
}

TEST_F(AppLaunchTest, AnswersYesWhenEveryRequestFails)
{
    // Every host is a closed port: the package update, the advert and anything else fail later.
    KVHttpClientSettings::setBackEndBaseURL("https://127.0.0.1:1");
    KVRemoteAPIEnvObject::shareInstance().setAddressesOfEnvironment(3,
        { "https://127.0.0.1:1/", "https://127.0.0.1:1/", "https://127.0.0.1:1/", "https://127.0.0.1:1/" });
    EXPECT_TRUE(launch());
    advance(KVStaticDownloadManager::kStartDelay + 30);
    EXPECT_EQ(delegate_->launchSteps().back(), "returnYES");
    // The advert's query failed: the launch picture faded and left.
    ASSERT_TRUE(delegate_->launchAdViewController());
    EXPECT_TRUE(delegate_->launchAdViewController()->isDismissed());
    EXPECT_FALSE(delegate_->launchAdViewController()->view()->superview());
    EXPECT_TRUE(driver().findByText("首页"));
    KVHttpClientSettings::reset();
}

TEST_F(AppLaunchTest, FreshInstallSetsTheVersionAndTheGuideFlagsAndShowsTheGuide)
{
    ASSERT_TRUE(launch());
    auto& config = Config::currentConfig();
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(delegate_->isFristlaundApp());
    EXPECT_EQ(config.helperVersion(), apptest::bundleVersion());
    EXPECT_EQ(config.isShowNewGuide(), std::optional<bool>(true));
    EXPECT_EQ(config.isShowMobileRechargeNewGuide(), std::optional<bool>(true));
    EXPECT_EQ(config.isShowAssetsNewGuide(), std::optional<bool>(true));
    for (const char* key : { AppDelegate::kIsShowNewGuideKey, AppDelegate::kIsShowMobileRechargeNewGuideKey,
             AppDelegate::kIsShowAssetsNewGuideKey })
        EXPECT_TRUE(defaults.boolForKey(key)) << key;
    ASSERT_TRUE(delegate_->guidViewController());
    ASSERT_TRUE(driver().findByText("立即体验"));

    // Closing the guide drops it from the delegate.
    ASSERT_TRUE(passPictureGuide());
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->guidViewController());
    EXPECT_FALSE(driver().findByText("立即体验"));
}

TEST_F(AppLaunchTest, GuideFlagsByStoredVersion)
{
    struct Case {
        const char* helperVersion; // nullptr: never set
        std::optional<bool> storedNewGuide;
        bool firstLaunch;
        std::optional<bool> expectedNewGuide;
    };
    const std::string same = apptest::bundleVersion();
    const Case cases[] = {
        { nullptr, std::nullopt, true, true },
        { "", false, true, true },
        { "0.0.1", false, true, true },
        { same.c_str(), false, false, false },
        { same.c_str(), true, false, true },
        { same.c_str(), std::nullopt, false, false },
    };
    for (const auto& c : cases) {
        auto& defaults = platform::UserDefaults::standard();
        if (c.helperVersion)
            Config::currentConfig().setHelperVersion(std::string(c.helperVersion));
        if (c.storedNewGuide)
            defaults.setBool(*c.storedNewGuide, AppDelegate::kIsShowNewGuideKey);
        else
            defaults.removeObjectForKey(AppDelegate::kIsShowNewGuideKey);
        defaults.removeObjectForKey(AppDelegate::kIsShowAssetsNewGuideKey);
        ASSERT_TRUE(launch());
        const std::string label = std::string(c.helperVersion ? c.helperVersion : "(none)");
        EXPECT_EQ(delegate_->isFristlaundApp(), c.firstLaunch) << label;
        EXPECT_EQ(Config::currentConfig().isShowNewGuide(), c.expectedNewGuide) << label;
        EXPECT_EQ(Config::currentConfig().isShowAssetsNewGuide(), std::optional<bool>(c.firstLaunch))
            << label;
        EXPECT_EQ(Config::currentConfig().helperVersion(), same) << label;
        EXPECT_EQ(static_cast<bool>(driver().findByText("立即体验")), c.firstLaunch) << label;
        EXPECT_EQ(static_cast<bool>(delegate_->guidViewController()), c.firstLaunch) << label;
        endProcess();
    }
}

TEST_F(AppLaunchTest, DailyStartPageDayAndCount)
{
    auto& defaults = platform::UserDefaults::standard();
    const std::string today = launchTestToday(clock().now() + AppDelegate::kLaunchScreenWait);

    // The first launch ever stores the day and leaves the count to the advert query, whose answer
    // (here a failure) starts it at 0.
    ASSERT_TRUE(launch());
    EXPECT_EQ(defaults.stringForKey(AppDelegate::kDailyStartPageCountKey), today);
    EXPECT_EQ(defaults.objectForKey(AppDelegate::kCurrentStartPageCountKey).integerValue(), 0);
    EXPECT_FALSE(defaults.objectForKey(AppDelegate::kCurrentStartPageCountKey).isNull());
    endProcess();

    // The same day leaves the count alone.
    defaults.setInteger(2, AppDelegate::kCurrentStartPageCountKey);
    ASSERT_TRUE(launch());
    EXPECT_EQ(defaults.integerForKey(AppDelegate::kCurrentStartPageCountKey), 2);
    endProcess();

    // A new day resets it to 0.
    defaults.setObject(platform::Value("19990101"), AppDelegate::kDailyStartPageCountKey);
    defaults.setInteger(3, AppDelegate::kCurrentStartPageCountKey);
    ASSERT_TRUE(launch());
    EXPECT_EQ(defaults.stringForKey(AppDelegate::kDailyStartPageCountKey), launchTestToday(clock().now()));
    EXPECT_EQ(defaults.integerForKey(AppDelegate::kCurrentStartPageCountKey), 0);
    EXPECT_FALSE(defaults.objectForKey(AppDelegate::kCurrentStartPageCountKey).isNull());
}

TEST_F(AppLaunchTest, TheLaunchScreenWaitIsOnTheClock)
{
    // A timer due within the second fires during the wait, before the window exists: the wait moves
    // the manual clock instead of putting the thread to sleep.
    bool windowAtTimer = true;
    auto probe = platform::Timer::scheduled(0.5, false, [&](platform::Timer&) {
        auto delegate = AppDelegate::currentAppDelegate();
        windowAtTimer = delegate && delegate->window();
    });
    const double before = clock().now();
    ASSERT_TRUE(launch());
    EXPECT_FALSE(probe->isValid());
    EXPECT_FALSE(windowAtTimer);
    EXPECT_GE(clock().now() - before, 1.0);
    EXPECT_LT(clock().now() - before, 1.5);
}

TEST_F(AppLaunchTest, TabBarHasFiveTitledTabsAndPopsToTheHomeRoot)
{
    ASSERT_TRUE(launch());
    auto tabBar = delegate_->tabBarVC();
    ASSERT_EQ(tabBar->viewControllers().size(), 5u);
    const char* titles[] = { "首页", "理财", "生活", "资讯", "我的" };
    for (std::size_t i = 0; i < 5; ++i) {
        auto navigation
            = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->viewControllers()[i]);
        ASSERT_TRUE(navigation) << i;
        EXPECT_EQ(navigation->title(), titles[i]);
        ASSERT_FALSE(navigation->viewControllers().empty());
        EXPECT_EQ(navigation->viewControllers().front()->title(), titles[i]);
    }
    ASSERT_TRUE(tabBar->homeVC());
    EXPECT_EQ(tabBar->homeVC(), tabBar->homeNavigationVC()->viewControllers().front());

    // A pushed page on another tab: back to that tab's root, then the home tab.
    tabBar->setSelectedIndex(3);
    auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
    navigation->pushViewController(platform::ui::ViewController::create(), false);
    runMainUntilIdle();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    tabBar->popToRootViewControllerImmediatelyWithAnimated(false);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(tabBar->selectedIndex(), 0);

    // The home red point follows showHomeVCRedPoint: and a logout hides it.
    tabBar->showHomeVCRedPoint(true);
    EXPECT_FALSE(tabBar->homeVC()->headerRedImageView()->isHidden());
    platform::NotificationCenter::defaultCenter().post("LOGOUT_OK");
    EXPECT_TRUE(tabBar->homeVC()->headerRedImageView()->isHidden());
}

TEST_F(AppLaunchTest, CityFixOnlyWithStatusZeroIsStored)
{
    ASSERT_TRUE(launch());
    auto& locator = LocateCity::shareInstrance();
    EXPECT_EQ(locator.delegate(), delegate_);
    locator.reportLocateStatus(1, { "北京", {} });
    EXPECT_NE(Config::currentConfig().locationCityName(), std::optional<std::string>("北京"));
    locator.reportLocateStatus(0, { "上海", {} });
    EXPECT_EQ(Config::currentConfig().locationCityName(), std::optional<std::string>("上海"));
}

TEST_F(AppLaunchTest, HomeNamesAreMasked)
{
    struct Case {
        const char* name;
        const char* masked;
    };
    const Case cases[] = {
        { "13812345678", "138******78" },
        { "zhangsan@example.com", "zh***n@example.com" },
        { "ab@x.cn", "ab@x.cn" },
        { "plainname", "plainname" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVHomeViewController::maskedLoginName(c.name), c.masked) << c.name;
}

} // namespace

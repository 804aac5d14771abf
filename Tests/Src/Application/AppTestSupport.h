#pragma once

#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Application/AppDelegate.h"
#include "Src/H5StaticCache/KVStaticDownloadManager.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/WaterEletGas/LifePay/Model/LocateCity.h"
#include "Src/Neighbours/NeighbourCallLog.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"

#include <gtest/gtest.h>

#include <memory>
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The bundle's version, as the launch compares it.
inline std::string bundleVersion()
{
    return platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").description();
}

// Makes the signed-in user an account neither activated nor completed, whom the real-name gate stops;
// false when nobody is signed in.
inline bool makeSignedInUserUnverified()
{
    auto user = UserCenter::defaultCenter().userInfoDTO();
    if (!user)
        return false;
    user->setIsActive(false);
    user->setIsCompleteInfo(false);
    return true;
}

// A launch of the real app delegate in a fresh home under the manual clock, with the screen seen
// through the UI driver. Each test may launch more than once (a relaunch in the same home).
class AppTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The monitoring component's uploads of the launch stay on this machine (a closed port).
        for (auto set : { &VQXIOSSettings::setAnalyticsHost, &VQXIOSSettings::setAnalyticsTestHost,
                 &VQXIOSSettings::setPerformanceHost, &VQXIOSSettings::setPerformancePreHost })
            (VQXIOSSettings::shared().*set)("https://127.0.0.1:1");
        // The home page's layout requests too, unless a test points them at the sandbox.
        KVHomePageSettings::setContentHostBaseURL("https://127.0.0.1:1/");
        // Every test starts from a fresh install; the home page's first-use overlay would cover the
        // pages they drive. The overlay's own tests turn it on.
        KVHomePageSettings::setShowsNewUserGuide(false);
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        platform::device::Biometrics::shared().reset();
        cleanProcessState();
        auto& center = platform::NotificationCenter::defaultCenter();
        loginToken_ = center.addObserver(
            "LOGIN_OK_MESSAGE", nullptr, [this](const platform::Notification& notification) {
                loginTypes_.push_back(notification.userInfo["LoginSuccessType"].integerValue());
            });
    }
    void TearDown() override
    {
        platform::NotificationCenter::defaultCenter().removeObserver(loginToken_);
        endProcess();
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        VQXIOSSettings::shared().reset();
        KVHomePageSettings::reset();
        platform::device::Biometrics::shared().reset();
        PlatformTest::TearDown();
    }

    // What a new process starts without: no delegate, no running commands, nobody signed in.
    void cleanProcessState()
    {
        CommandManage::sharedInstance().reset();
        // Alerts left by an earlier test would hold back the next one's.
        BBAlertView::reset();
        UserCenter::defaultCenter().reset();
        NeighbourCallLog::shared().clear();
        ZtRoutes::removeAllRoutes();
        KVNetworkStatusManager::sharedInstance().reset();
        KVStaticDownloadManager::releaseCurrent();
        // A process end takes the monitoring component's upload timers with it.
        QxInfoWatchManager::shareInstance().stopPfWatch();
        qxPfWatchManager::shareInstance().stopPfWatch();
        // The lock records are read from their files again by a new process.
        GesturePasswordDataSourceManager::sharedInstance().reset();
        KVTouchIDManager::sharedInstance().reset();
    }

    // Launches a new AppDelegate as the program entry does; answers the launch's result.
    bool launch()
    {
        delegate_ = AppDelegate::create();
        auto& application = platform::ui::Application::shared();
        application.setDelegate(delegate_);
        // The user allows alerts unless a test says otherwise, so the daily push reminder stays away.
        application.setAllowedNotificationTypes(alertsAllowed_ ? 7u : 0u);
        const bool answer = application.launch();
        runMainUntilIdle();
        return answer;
    }

    // The process ends: the delegate goes, the session cookies with it; dated cookies and settings stay
    // in the home folder for the next launch.
    void endProcess()
    {
        auto& application = platform::ui::Application::shared();
        application.setDelegate(nullptr);
        delegate_.reset();
        runMainUntilIdle();
        platform::testing::UIDriver::resetUI();
        cleanProcessState();
        platform::UserDefaults::resetStandard();
        Config::currentConfig().relaunch();
        platform::net::HTTPCookieStorage::reloadShared();
    }

    platform::testing::UIDriver& driver() { return *driver_; }
    // Passes the first-launch picture guide as a finger does: a swipe to each next picture, then the
    // fifth picture's button, and the guide's slide out. False when no guide is up.
    bool passPictureGuide()
    {
        auto pages = driver().findByAccessibilityId("guide.pages");
        if (!pages)
            return false;
        for (int picture = 1; picture < 5; ++picture) {
            if (!driver().swipe(pages, platform::testing::SwipeDirection::Left))
                return false;
            advance(1);
            runMainUntilIdle();
        }
        const bool tapped = driver().tapText("立即体验");
        advance(1);
        runMainUntilIdle();
        return tapped;
    }
    // The picture guide if it is up (a first launch shows it, later ones do not): false only when it is
    // up and could not be passed.
    bool passPictureGuideIfShown() { return !driver().findByText("立即体验") || passPictureGuide(); }
    // The page of type Page on top of the screen, waited for `seconds` at most, then half a second more;
    // none when another page is there.
    template <class Page> std::shared_ptr<Page> waitFor(double seconds = 30)
    {
        runMainUntil(
            [this] { return std::dynamic_pointer_cast<Page>(driver().topPage()) != nullptr; }, seconds);
        advance(0.5);
        return std::dynamic_pointer_cast<Page>(driver().topPage());
    }
    bool waitForText(const std::string& text, double seconds = 30)
    {
        return runMainUntil([&] { return driver().findByText(text) != nullptr; }, seconds);
    }
    std::shared_ptr<AppDelegate> delegate_;
    std::vector<long> loginTypes_;
    bool alertsAllowed_ = true;

private:
    std::unique_ptr<platform::testing::UIDriver> driver_;
    platform::ObserverToken loginToken_;
};

} // namespace apptest

#include "Kits/StockKit/StockKit.h"
#include "Platform/Net/Reachability.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ImageView.h"
#include "Src/MessageCenter/Push/APNSLogic.h"
#include "Src/Application/ApplicationMain.h"
#include "Src/Assets/Model/AssetsService.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"

#include <algorithm>

namespace {

using apptest::appLoginRole;
using apptest::appServer;
using sandbox::LoginRole;

using AppLifecycleTest = apptest::AppTest;

long lifecycleCount(const std::string& call)
{
    const auto calls = NeighbourCallLog::shared().calls();
    return std::count(calls.begin(), calls.end(), call);
}

TEST_F(AppLifecycleTest, LoginMessagesByType)
{
    struct Case {
        long type;
        bool assetsSwitch;
    };
    // What the push handler does at a sign-in is tested with the message centre.
    const Case cases[] = { { 1, false }, { 2, true }, { 3, false }, { 4, false }, { 6, true } };
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    for (const auto& c : cases) {
        // Nobody is signed in: the variant's answer is the failure, which stores the list layout when
        // no layout is stored, so an empty choice tells whether the variant was asked.
        AssetsService::storeChoice("");
        platform::NotificationCenter::defaultCenter().post("LOGIN_OK_MESSAGE", nullptr,
            platform::Value::dictionary({ { "LoginSuccessType", platform::Value(c.type) } }));
        runMainUntilIdle();
        EXPECT_EQ(AssetsService::storedChoice(), c.assetsSwitch ? "A" : "") << c.type;
    }
}

TEST_F(AppLifecycleTest, ForeignURLsGoToTheSharingKitAndThePayPasswordSchemeAsksForALogin)
{
    ASSERT_TRUE(launch());
    auto& application = platform::ui::Application::shared();
    EXPECT_FALSE(application.openURLFromOutside("wx123456://oauth?code=1"));
    EXPECT_EQ(lifecycleCount("ShareKit handOpenURL"), 1);

    // Signed out and without a token: the login page, and no password management.
    ASSERT_TRUE(passPictureGuide());
    EXPECT_TRUE(application.openURLFromOutside("kvmpaypwd://result?ok=1"));
    runMainUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()))
        << driver().describeScreen();
    EXPECT_FALSE(std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage()));
}

TEST_F(AppLifecycleTest, HidingTheLockTellsTheHomePageOnce)
{
    ASSERT_TRUE(launch());
    auto home = delegate_->tabBarVC()->homeVC();
    delegate_->hideGesturePasswordWindow();
    EXPECT_FALSE(home->didSeeGestureWindowHide()) << "0.1 s later";
    advance(0.1);
    EXPECT_TRUE(home->didSeeGestureWindowHide());
    delegate_->hideGesturePasswordWindow();
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
}

TEST_F(AppLifecycleTest, PushTokenAndLaunchBadge)
{
    auto& application = platform::ui::Application::shared();
    application.setApplicationIconBadgeNumber(3);
    ASSERT_TRUE(launch());
    // A badge at launch lights the home red point and is cleared.
    EXPECT_FALSE(delegate_->tabBarVC()->homeVC()->headerRedImageView()->isHidden());
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

    application.deliverDeviceToken(platform::Data { 0x0A, 0xFF, 0x01 });
    EXPECT_EQ(delegate_->tokenOfAPNS(), "0aff01");

    // Back from the background: the securities kit's server is stopped and started again; the
    // reachability notice goes out with the kit's object once the kit has one.
    auto& kit = StockKitEntry::sharedEntry();
    kit.reset();
    std::vector<const void*> notices;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::net::Reachability::kReachabilityChangedNotification, nullptr,
        [&](const platform::Notification& notification) { notices.push_back(notification.object.get()); });
    application.enterBackground();
    EXPECT_EQ(kit.calls(), (std::vector<std::string> { "stopLocalServer", "freeSockets" }));
    application.becomeActive();
    EXPECT_EQ(kit.calls(),
        (std::vector<std::string> {
            "stopLocalServer", "freeSockets", "detectProxyMode", "startLocalServer", "makeSockets" }));
    EXPECT_TRUE(notices.empty());
    kit.start({});
    application.enterBackground();
    EXPECT_FALSE(kit.localServerRunning());
    application.becomeActive();
    EXPECT_TRUE(kit.localServerRunning());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0], kit.reachabilityObject().get());
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    kit.reset();
}

TEST_F(AppLifecycleTest, TheProgramEntryLaunchesTheAppAndRunsTheMainLoop)
{
    // The loop stops at its first turn after the launch; the entry then returns.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ui::ApplicationDidFinishLaunchingNotification, nullptr, [](const platform::Notification&) {
            platform::RunLoop::main().post([] { platform::RunLoop::main().stop(); });
        });
    char name[] = "wallet";
    char* argv[] = { name, nullptr };
    EXPECT_EQ(ApplicationMain(1, argv), 0);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    auto delegate = AppDelegate::currentAppDelegate();
    ASSERT_TRUE(delegate);
    EXPECT_EQ(delegate->launchSteps().back(), "returnYES");
    EXPECT_TRUE(delegate->tabBarVC());
    delegate_ = delegate;
}

class AppFrozenAccountTest : public apptest::AppSandboxTest {
protected:
    void freezeDemoAccount()
    {
        ASSERT_TRUE(
            appServer().store().execute("UPDATE login_accounts SET freeze_status = '1' WHERE alias = ?",
                { platform::Value(LoginRole::demoAccount().loginName) }));
    }
    long silentLogins() const { return std::count(loginTypes_.begin(), loginTypes_.end(), 2L); }
};

TEST_F(AppFrozenAccountTest, ASilentLoginIntoAFrozenAccountLeadsToTheUnfreezeAnalysisNotToAMessage)
{
    ASSERT_TRUE(launch());
    signInDemo();
    freezeDemoAccount();
    endProcess();
    ASSERT_TRUE(launch());
    // The login reply carries no freeze details here, so the unfreeze analysis says so.
    const std::string analysis = "冻结数据解析出错(freezeInfo)，请稍后再试。";
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(driver().findByText(analysis)); }, 60))
        << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(silentLogins(), 0);
}

TEST_F(AppFrozenAccountTest, WithTheUnfreezeSwitchClosedTheAccountFrozenAlertShows)
{
    ASSERT_TRUE(launch());
    signInDemo();
    freezeDemoAccount();
    endProcess();
    auto closed = std::make_shared<AppsSwitch>();
    closed->setModuleStatus("close");
    auto switches = std::make_shared<QavSwitchDTO>();
    switches->setUnfreezeDto(closed);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    ASSERT_TRUE(launch());
    const std::string message = accountFrozenMessage();
    const bool shown = runMainUntil([&] { return static_cast<bool>(driver().findByText(message)); }, 60);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    ASSERT_TRUE(shown) << driver().describeScreen();
    EXPECT_EQ(silentLogins(), 0);
    EXPECT_FALSE(driver().findByText("冻结数据解析出错(freezeInfo)，请稍后再试。"));
}

class AppPayPasswordTest : public apptest::AppSandboxTest { };

TEST_F(AppPayPasswordTest, ThePayPasswordSchemeOpensThePasswordPagesAfterTheLoginEntrySignedIn)
{
    ASSERT_TRUE(launch());
    signInDemo();
    runMainUntilIdle();
    EXPECT_TRUE(platform::ui::Application::shared().openURLFromOutside("kvmpaypwd://back"));
    ASSERT_TRUE(runMainUntil(
        [this] {
            return std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage()) != nullptr;
        },
        60));
    EXPECT_EQ(UserCenter::defaultCenter().wherefrom(), 15);
}

} // namespace

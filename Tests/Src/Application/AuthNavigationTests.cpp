#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TextField.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/NavigationController/KVAuthNavigationController.h"

#include <algorithm>

namespace {

using apptest::appServer;
using platform::ui::ViewController;
using sandbox::LoginRole;

// A C++ page deriving from the home page: not the exact class of the bar-hidden list.
class AuthNavHomeSubclass : public KVHomeViewController {
public:
    static std::shared_ptr<AuthNavHomeSubclass> make()
    {
        return std::shared_ptr<AuthNavHomeSubclass>(new AuthNavHomeSubclass);
    }
};

class AuthNavigationTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        ASSERT_TRUE(launch());
    }

    std::shared_ptr<KVAuthNavigationController> homeNavigation() const
    {
        return std::dynamic_pointer_cast<KVAuthNavigationController>(
            delegate_->tabBarVC()->homeNavigationVC());
    }
    static std::shared_ptr<ViewController> page(const std::string& name)
    {
        auto made = KVPageClassRegistry::makePage(name);
        EXPECT_TRUE(made) << name;
        return made;
    }
    std::shared_ptr<LoginViewController> loginPage() const
    {
        return presentedLoginPage(delegate_->tabBarVC());
    }
    void signInOnLoginPage()
    {
        auto login = loginPage();
        ASSERT_TRUE(login) << driver().describeScreen();
        ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login,
            LoginRole::demoAccount().loginName, LoginRole::demoAccount().password));
    }
    // The remember-me token and cookies of an earlier sign-in, nobody signed in now.
    void rememberDemoUserSignedOut()
    {
        signInDemo();
        ASSERT_TRUE(Config::currentConfig().hasAutoLoginToken());
        UserCenter::defaultCenter().setUserInfoDTO(nullptr);
        ASSERT_FALSE(UserCenter::defaultCenter().isLogined());
    }
    bool tabBarShown() const { return !delegate_->tabBarVC()->tabBar()->isHidden(); }
};

TEST_F(AuthNavigationTest, TheTabsUseTheAuthenticatingControllerAndRootsKeepTheTabBar)
{
    for (const auto& tab : delegate_->tabBarVC()->viewControllers())
        EXPECT_TRUE(std::dynamic_pointer_cast<KVAuthNavigationController>(tab));
    auto navigation = homeNavigation();
    ASSERT_TRUE(navigation);
    EXPECT_FALSE(navigation->viewControllers().front()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabBarShown());
    // The home page is shown without the bar; a page pushed above it gets the bar back and hides tabs.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    auto plain = ViewController::create();
    navigation->pushViewController(plain, false);
    runMainUntilIdle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(plain->hidesBottomBarWhenPushed());
    EXPECT_FALSE(tabBarShown());
    // Bar hidden for exact classes only: a subclass of the home page shows it.
    navigation->pushViewController(AuthNavHomeSubclass::make(), false);
    runMainUntilIdle();
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->pushViewController(page("ScanQRCodeController"), false);
    runMainUntilIdle();
    // Signed out: the protected scan page is not pushed.
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    ASSERT_TRUE(loginPage());
}

TEST_F(AuthNavigationTest, SignedOutWithoutATokenTheLoginPageComesAndThePageIsPushedAfterSuccess)
{
    ASSERT_FALSE(Config::currentConfig().hasAutoLoginToken());
    auto navigation = homeNavigation();
    auto transfer = page("TransferAccountsHomepageViewController");
    navigation->pushViewController(transfer, true);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    signInOnLoginPage();
    ASSERT_TRUE(runMainUntil([&] { return navigation->topViewController() == transfer; }, 60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(loginPage());
    EXPECT_TRUE(transfer->hidesBottomBarWhenPushed());
    EXPECT_FALSE(tabBarShown());
    EXPECT_TRUE(driver().findByText("转账"));

    // Signed in now: the same page again is not pushed a second time, another protected one is at once.
    navigation->pushViewController(transfer, false);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    navigation->pushViewController(page("KVBanlanceViewController"), false);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_FALSE(loginPage());
}

TEST_F(AuthNavigationTest, ACancelledLoginDropsThePageAndASubclassNeedsTheLoginToo)
{
    KVNamedPage::registerNamedClass("AuthNavScanSubclass", "扫码子页", "ScanQRCodeController");
    auto navigation = homeNavigation();
    auto subclass = page("AuthNavScanSubclass");
    EXPECT_TRUE(KVAuthNavigationController::needLogonAuth(*subclass));
    EXPECT_FALSE(KVAuthNavigationController::needLogonAuth(*ViewController::create()));
    navigation->pushViewController(subclass, false);
    runMainUntilIdle();
    ASSERT_TRUE(loginPage());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("login.close")));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(loginPage());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(AuthNavigationTest, WithATokenTheSilentLoginRunsUnderTheOverlayThenThePush)
{
    rememberDemoUserSignedOut();
    appServer().clearLog();
    auto navigation = homeNavigation();
    auto bills = page("KVBillManageRootViewController");
    navigation->pushViewController(bills, false);
    EXPECT_TRUE(driver().findByText(KVAuthNavigationController::kAutoLoginText));
    ASSERT_TRUE(runMainUntil([&] { return navigation->topViewController() == bills; }, 60));
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText(KVAuthNavigationController::kAutoLoginText));
    EXPECT_FALSE(loginPage());
    EXPECT_EQ(rememberMeRequests(), 1u);
    auto request = appServer().lastRequest(sandbox::HostRole::BackEnd, LoginRole::kRememberMePath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

TEST_F(AuthNavigationTest, TwoProtectedPushesDuringOneSilentLoginWaitForItAndBothArePushed)
{
    rememberDemoUserSignedOut();
    appServer().clearLog();
    auto navigation = homeNavigation();
    auto first = page("CouponViewController");
    auto second = page("MessageCenterVC");
    navigation->pushViewController(first, false);
    navigation->pushViewController(second, false);
    ASSERT_TRUE(runMainUntil([&] { return navigation->viewControllers().size() == 3; }, 60));
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers()[1], first);
    EXPECT_EQ(navigation->viewControllers()[2], second);
    EXPECT_EQ(rememberMeRequests(), 1u) << "the second push shared the running login";
    EXPECT_FALSE(driver().findByText(KVAuthNavigationController::kAutoLoginText));
}

TEST_F(AuthNavigationTest, APushDuringTheLaunchsSilentLoginWaitsForItsResult)
{
    rememberDemoUserSignedOut();
    appServer().clearLog();
    // The tab bar's own automatic login (type 1) is running when the protected page is pushed.
    delegate_->tabBarVC()->startAutoLogin();
    auto navigation = homeNavigation();
    auto balance = page("KVBanlanceViewController");
    navigation->pushViewController(balance, false);
    ASSERT_TRUE(runMainUntil([&] { return navigation->topViewController() == balance; }, 60));
    runMainUntilIdle();
    EXPECT_EQ(rememberMeRequests(), 1u) << "the push waited for the running login instead of its own";
    EXPECT_FALSE(driver().findByText(KVAuthNavigationController::kAutoLoginText));
    EXPECT_FALSE(loginPage());
}

TEST_F(AuthNavigationTest, AFailedSilentLoginFallsBackToTheLoginPage)
{
    rememberDemoUserSignedOut();
    appServer().setFault(sandbox::HostRole::BackEnd, LoginRole::kRememberMePath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    auto navigation = homeNavigation();
    auto cards = page("KVNewBankManageRootViewController");
    navigation->pushViewController(cards, false);
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(loginPage()); }, 60));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    appServer().clearFaults();
    // The failure's sheet leaves after its time.
    advance(10);
    runMainUntilIdle();
    signInOnLoginPage();
    ASSERT_TRUE(runMainUntil([&] { return navigation->topViewController() == cards; }, 60));
}

TEST_F(AuthNavigationTest, AFrozenAccountAfterTheSilentLoginGoesToTheFreezeFlowsWithoutAPush)
{
    rememberDemoUserSignedOut();
    ASSERT_TRUE(appServer().store().execute("UPDATE login_accounts SET freeze_status = '1' WHERE alias = ?",
        { platform::Value(LoginRole::demoAccount().loginName) }));
    auto navigation = homeNavigation();
    navigation->pushViewController(page("KVCreditCardRootViewController"), false);
    // The login reply carries no freeze details here, so the unfreeze analysis says so.
    const std::string analysis = "冻结数据解析出错(freezeInfo)，请稍后再试。";
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(driver().findByText(analysis)); }, 60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(loginPage()) << "the freeze flow's login page";
}

TEST_F(AuthNavigationTest, SwipeBackIsRefusedOnOnePageStacksAndOnTheScanAndChatPages)
{
    signInDemo();
    auto navigation = homeNavigation();
    auto gesture = navigation->interactivePopGestureRecognizer();
    EXPECT_FALSE(navigation->gestureRecognizerShouldBegin(*gesture));
    navigation->pushViewController(ViewController::create(), false);
    runMainUntilIdle();
    EXPECT_TRUE(navigation->gestureRecognizerShouldBegin(*gesture));
    EXPECT_TRUE(gesture->isEnabled()) << "enabled again once the push was shown";
    for (const char* name : { "ScanQRCodeController", "KVArtificialServiceViewController" }) {
        navigation->pushViewController(page(name), false);
        runMainUntilIdle();
        EXPECT_FALSE(navigation->gestureRecognizerShouldBegin(*gesture)) << name;
        navigation->popViewControllerAnimated(false);
        runMainUntilIdle();
    }
    EXPECT_TRUE(navigation->gestureRecognizerShouldBegin(*gesture));
    // The scan page hides the bar, the chat page does not (exact class list).
    navigation->pushViewController(page("ScanQRCodeController"), false);
    runMainUntilIdle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(AuthNavigationTest, TheBarHasTheAppsStyle)
{
    auto navigation = homeNavigation();
    const auto& bar = navigation->navigationBar();
    EXPECT_TRUE(bar->isTranslucent());
    ASSERT_TRUE(bar->titleTextAttributes().color);
    EXPECT_EQ(*bar->titleTextAttributes().color, platform::gfx::Color::whiteColor());
    ASSERT_TRUE(bar->titleTextAttributes().font);
    EXPECT_DOUBLE_EQ(bar->titleTextAttributes().font->pointSize(), 20);
    ASSERT_TRUE(navigation->backgroundView()->image());
    EXPECT_EQ(navigation->view()->subviews().front(), navigation->backgroundView());
    signInDemo();
    navigation->pushViewController(page("LifePayHistoryViewController"), false);
    runMainUntilIdle();
    // The first launch's guide lies over the window: close it to look at the page.
    ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
    advance(2);
    runMainUntilIdle();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/auth-navigation.png"));
}

} // namespace

#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
// The support header uses the run loop's timers.
#include "Platform/Foundation/RunLoop.h"

#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Controller/BindingBazaroAccountViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"

#include <gtest/gtest.h>

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::WebPagesRole;

class WebContainerFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        WebPagesRole::install(appServer());
        KVWebSettings::reset();
        KVWebSettings::setMemberPassportBaseURL(appServer().baseURL(HostRole::MemberPassport, true) + "/ids");
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(appServer().baseURL(HostRole::ContentHost, true)));
        ASSERT_TRUE(KVAppSettings::setNewsPageURL(
            appServer().baseURL(HostRole::ContentHost, true) + "/m/ytg/index.html#!/news/index.html"));
        ASSERT_TRUE(launch());
    }
    void TearDown() override
    {
        KVWebSettings::reset();
        KVAppSettings::reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(
            std::make_shared<KVAppItemDataSource::Groups>());
        AppSandboxTest::TearDown();
    }
    void settleLaunch()
    {
        // The launch's requests, then the first run's guide goes.
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuide()) << "a fresh launch shows the picture guide\n"
                                        << driver().describeScreen();
    }
};

TEST_F(WebContainerFlowTest, AMemberPassportLinkSignsInNativelyAndTheTrustLoginLoadsTheTarget)
{
    settleLaunch();
    ASSERT_FALSE(UserCenter::defaultCenter().isLogined());
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1))) << "the wealth tab";
    EXPECT_EQ(tabBar->selectedIndex(), 1u);
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30)) << driver().describeScreen();
    EXPECT_EQ(wealth->navigationItem()->title(), "理财");
    ASSERT_TRUE(driver().tapText("特萨罗会员中心")) << driver().describeScreen();

    // The member passport's login page never loads: the native login comes up.
    std::shared_ptr<LoginViewController> login;
    ASSERT_TRUE(runMainUntil([&] { return (login = presentedLoginPage(tabBar)) != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(appServer().receivedRequests(HostRole::MemberPassport, WebPagesRole::kMemberLogin).empty());
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    ASSERT_TRUE(runMainUntil([&] { return wealth->navigationItem()->title() == "会员已登录"; }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    auto trust = appServer().lastRequest(HostRole::Passport, WebPagesRole::kPassportTrustLogin);
    ASSERT_TRUE(trust);
    EXPECT_EQ(trust->field("targetUrl"),
        appServer().baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage);
    EXPECT_EQ(trust->field("sysCode"), "tessaro");

    // The target's button runs its function; its unit routes the transfer.
    ASSERT_TRUE(runMainUntil([&] { return wealth->callBackStr() == "share(100)"; }, 10));
    ASSERT_TRUE(driver().tapText("分享")) << driver().describeScreen();
    EXPECT_EQ(wealth->webView()->stringByEvaluatingJavaScriptFromString("shared.join(',')"), "100");
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-trust-login-target.png");
    auto navigation = wealth->navigationController();
    ASSERT_TRUE(navigation);
    // The transfer item of the app's item list, as the home data lists it.
    auto groups = std::make_shared<KVAppItemDataSource::Groups>();
    auto transfer = std::make_shared<KVHomeItemDTO>();
    transfer->appFunctionCode = "zz";
    transfer->appFunction = KVItemDefaultDataSource::shareInstance().functionNameForCode("zz");
    transfer->joinType = "0";
    groups->push_back({ "生活娱乐", { transfer } });
    KVAppItemDataSource::shareInstance().setItemDataArray(groups);
    ASSERT_TRUE(driver().tapText("转账")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return navigation->viewControllers().size() == 2; }, 10))
        << driver().describeScreen();
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*navigation->viewControllers().back()),
        "TransferAccountsHomepageViewController");
}

TEST_F(WebContainerFlowTest, TheTicketTrustLoginOfAPage)
{
    settleLaunch();
    signInDemo();
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1)));
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30));
    const std::string target
        = appServer().baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage + "?from=wallet";

    // A live session: the target loads with its service ticket.
    wealth->requestTrustLogin(target);
    ASSERT_TRUE(runMainUntil([&] { return wealth->navigationItem()->title() == "会员已登录"; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(wealth->webView()->request().url().absoluteString().rfind(target + "&ticket=ST-", 0), 0u);

    // The wallet session ended on the server: one native (silent) login, then the exchange again.
    ASSERT_TRUE(appServer().store().execute("UPDATE login_sessions SET ended = 1"));
    const auto before
        = appServer().receivedRequests(HostRole::MemberPassport, WebPagesRole::kMemberLogin).size();
    wealth->webView()->stringByEvaluatingJavaScriptFromString("document.title = 'again'");
    wealth->requestTrustLogin(target);
    ASSERT_TRUE(runMainUntil([&] { return wealth->webView()->title() == "会员已登录"; }, 60))
        << driver().describeScreen();
    EXPECT_EQ(
        appServer().receivedRequests(HostRole::MemberPassport, WebPagesRole::kMemberLogin).size(), before + 2)
        << "the stale ticket, then the new one";
    EXPECT_EQ(rememberMeRequests(), 1u) << "one silent login";

    // No bound shopping-site account: the binding page comes up over the page.
    ASSERT_TRUE(WebPagesRole::setBound(appServer(), LoginRole::demoAccount().loginName, false));
    wealth->requestTrustLogin(target);
    ASSERT_TRUE(runMainUntil([&] { return tabBar->presentedViewController() != nullptr; }, 30))
        << driver().describeScreen();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(tabBar->presentedViewController());
    ASSERT_TRUE(flow);
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*flow->viewControllers().front()),
        "BindingBazaroAccountViewController");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<BindingBazaroAccountViewController>(flow->viewControllers().front()))
        << "the binding page itself, not a page that shows its name";
    EXPECT_EQ(flow->trustLoginDelegate().get(), static_cast<TrustLoginDelegate*>(wealth.get()));
}

TEST_F(WebContainerFlowTest, ACancelledLoginBeforeAnythingLoadedClosesAPushedPage)
{
    settleLaunch();
    auto home = delegate_->tabBarVC()->homeNavigationVC();
    const std::string passportLogin = appServer().baseURL(HostRole::Passport, true) + "/ids/login?service="
        + platform::net::URL::percentEncode(
            appServer().baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage,
            platform::net::URL::kUnreserved);
    auto page = KVWebViewController::initWithUrl(passportLogin);
    home->pushViewController(page, false);
    std::shared_ptr<LoginViewController> login;
    ASSERT_TRUE(
        runMainUntil([&] { return (login = presentedLoginPage(delegate_->tabBarVC())) != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(appServer().receivedRequests(HostRole::Passport, WebPagesRole::kPassportLogin).empty())
        << "the passport's login page is taken away from the web view";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("login.close")));
    ASSERT_TRUE(runMainUntil([&] { return home->viewControllers().size() == 1; }, 10))
        << driver().describeScreen();

    // With "sysCode=" in its query the passport page loads in the page.
    auto plain = KVWebViewController::initWithUrl(
        appServer().baseURL(HostRole::Passport, true) + "/ids/login?q=sysCode%253Dwallet");
    home->pushViewController(plain, false);
    ASSERT_TRUE(runMainUntil([&] { return plain->isLoadFinished(); }, 30));
    EXPECT_EQ(plain->navigationItem()->title(), "统一登录");
}

// Without a navigation bar the page starts below the status bar (not under it) and ends 49 points above
// the bottom, where the tab bar is.
TEST_F(WebContainerFlowTest, TheNewsTabHasNoBarLiesBelowTheStatusBarAndLeavesRoomForTheTabBar)
{
    settleLaunch();
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(3))) << "the news tab";
    auto navigation
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->viewControllers()[3]);
    auto news = std::dynamic_pointer_cast<KVInformationViewController>(navigation->viewControllers().front());
    ASSERT_TRUE(news);
    ASSERT_TRUE(runMainUntil([&] { return news->isLoadFinished(); }, 30)) << driver().describeScreen();
    const double statusBar = platform::ui::Application::shared().statusBarFrame().size.height;
    EXPECT_EQ(statusBar, 20);
    EXPECT_EQ(news->webView()->frame().origin.y, statusBar);
    EXPECT_EQ(news->webView()->frame().size.height, news->view()->bounds().size.height - statusBar - 49);
    EXPECT_EQ(news->webView()->title(), "资讯");
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-news-tab.png");
}

} // namespace

/*
 * Checks how link texts turn into open pages, with the launched app talking to the sandbox back
 * end. The fixture launches the app and supplies what a key route depends on: a list of home items
 * and a source page that sits in a navigation controller. Some tests call the router or KVRoutes
 * directly and read the home stack. Others enter as another app would, and there the route waits
 * on the clock, so they advance time by hand. Pages may be pushed through the main queue, so the
 * main loop is run before a test concludes that nothing opened.
 */
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVAppRoutes.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Application/Routes/KVRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"

#include <atomic>
#include <thread>

namespace {

using apptest::appServer;
using platform::ui::ViewController;
using sandbox::LoginRole;

class AppRoutesTest : public apptest::AppSandboxTest {
protected:
    // The base class resets the sandbox and points the app's addresses at it, so it has to run
    // before the launch, whose first requests already use them.
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        ASSERT_TRUE(launch());
    }
    void TearDown() override
    {
        // The item list lives in a shared instance that outlasts the fixture. Without this reset,
        // the codes listed by one test would still be found by the next.
        KVAppItemDataSource::shareInstance().setItemDataArray(
            std::make_shared<KVAppItemDataSource::Groups>());
        AppSandboxTest::TearDown();
    }

    // Read from the delegate on every call, because a test that ends the process and launches
    // again gets a new tab bar controller.
    std::shared_ptr<platform::ui::NavigationController> home() const
    {
        return delegate_->tabBarVC()->homeNavigationVC();
    }
    // Replaces the whole list with a single group, so a code not passed here is missing. With {
    // "zz", "hongbao" } the group holds two icons, and "sjcz" finds no item.
    static void listItems(const std::vector<std::string>& codes)
    {
        auto groups = std::make_shared<KVAppItemDataSource::Groups>();
        groups->push_back({ "生活娱乐", {} });
        for (const auto& code : codes) {
            auto item = std::make_shared<KVHomeItemDTO>();
            item->appFunctionCode = code;
            item->appFunction = KVItemDefaultDataSource::shareInstance().functionNameForCode(code);
            item->joinType = "0";
            groups->front().icons.push_back(item);
        }
        KVAppItemDataSource::shareInstance().setItemDataArray(groups);
    }
    // The result says whether the route was handled, not whether a page opened: an unknown key
    // gives true and leaves the stack alone.
    static bool route(const std::string& text, const ZtRouteParameters& parameters = {})
    {
        return ZtRoutes::routeURL(platform::net::URL::parse(text), parameters);
    }
    // Takes the root of the stack rather than its top, so the source page stays the same after an
    // earlier route has pushed something.
    ZtRouteParameters fromHomeRoot() const
    {
        ZtRouteParameters parameters;
        parameters.setController(KVAppRoutes::kSourceViewControllerKey, home()->viewControllers().front());
        return parameters;
    }
    std::string topClass() const { return KVPageClassRegistry::classNameOf(*home()->topViewController()); }
};

TEST_F(AppRoutesTest, TheKeyRouteNeedsASourcePageAndAnswersByTheListOfCodes)
{
    EXPECT_EQ(KVAppRoutes::routeKeys().size(), 25u);
    // Signed in first, because the transfer page would otherwise wait behind a login.
    signInDemo();
    listItems({ "zz", "hongbao" });
    const std::string scheme = KVAppSettings::appURLScheme();

    // No source page, or one outside any navigation controller: NO.
    EXPECT_FALSE(route(scheme + "://zz"));
    ZtRouteParameters outside;
    outside.setController(KVAppRoutes::kSourceViewControllerKey, ViewController::create());
    EXPECT_FALSE(route(scheme + "://zz", outside));
    // The right key with a value of the wrong kind: a string in place of a page must count as no
    // source page.
    ZtRouteParameters notAPage;
    notAPage.setValue(KVAppRoutes::kSourceViewControllerKey, platform::Value("home"));
    EXPECT_FALSE(route(scheme + "://zz", notAPage));
    // A key outside the 25 codes: YES, nothing opens.
    EXPECT_TRUE(route(scheme + "://nosuchkey", fromHomeRoot()));
    // A listed code the item list lacks: NO.
    EXPECT_FALSE(route(scheme + "://sjcz", fromHomeRoot()));
    // Draining the loop gives a late push the chance to show up before the stack is counted.
    runMainUntilIdle();
    EXPECT_EQ(home()->viewControllers().size(), 1u);

    // A listed code in the list: the dispatcher pushes its page from the source page.
    EXPECT_TRUE(route(scheme + "://zz", fromHomeRoot()));
    runMainUntilIdle();
    ASSERT_EQ(home()->viewControllers().size(), 2u);
    EXPECT_EQ(topClass(), "TransferAccountsHomepageViewController");
    // The red-packet item goes through its page route.
    EXPECT_TRUE(route(scheme + "://hongbao", fromHomeRoot()));
    runMainUntilIdle();
    EXPECT_EQ(topClass(), "KVRedPaperLaunchViewController");
    EXPECT_TRUE(home()->isNavigationBarHidden());
}

TEST_F(AppRoutesTest, KVRoutesPushesOrPresentsOnlyWhatAPageRouteAnswers)
{
    auto navigation = home();
    const std::string scheme = KVAppSettings::appURLScheme();
    // Four calls that must leave the stack alone: an empty text, a key route that yields no page,
    // a text no route matches, and a good page route with no navigation controller to push on.
    KVRoutes::pushViewControllerWithRoutesUrl("", {}, navigation, false);
    KVRoutes::pushViewControllerWithRoutesUrl(scheme + "://zz", {}, navigation, false);
    KVRoutes::pushViewControllerWithRoutesUrl(scheme + "://nothing/matches", {}, navigation, false);
    KVRoutes::pushViewControllerWithRoutesUrl(scheme + "://paycode", {}, nullptr, false);
    runMainUntilIdle();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // The parameter is a name that the page route turns into a number: the scan name gives 2, and
    // an unknown name such as "else" falls back to 0.
    ZtRouteParameters scan;
    scan.setValue("payControllerType", platform::Value("PayControllerTypeScanQRCodeView"));
    auto page = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
        KVRoutes::routeURL(scheme + "://paycode", scan));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->payControllerType(), 2);
    ZtRouteParameters other;
    other.setValue("payControllerType", platform::Value("else"));
    EXPECT_EQ(std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
                  KVRoutes::routeURL(scheme + "://paycode", other))
                  ->payControllerType(),
        0);

    // From another thread the page is resolved there and pushed on the main thread.
    std::atomic<bool> called { false };
    std::thread worker([&] {
        KVRoutes::pushViewControllerWithRoutesUrl(scheme + "://paycode", {}, navigation, false);
        called = true;
    });
    // The main thread is blocked in join, so a push handed to it cannot have run yet and the count
    // is still 1. Joining also keeps the locals captured by reference alive while the worker uses
    // them.
    worker.join();
    ASSERT_TRUE(called);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "not pushed inside the other thread's call";
    ASSERT_TRUE(runMainUntil([&] { return navigation->viewControllers().size() == 2; }));
    EXPECT_TRUE(
        std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(navigation->topViewController()));

    // Presenting: nothing without a presenter, the page otherwise, with the completion.
    KVRoutes::presentViewControllerWithRoutesUrl(scheme + "://paycode", {}, nullptr, false, nullptr);
    KVRoutes::presentViewControllerWithRoutesUrl(scheme + "://zz", {}, navigation, false, nullptr);
    runMainUntilIdle();
    // The pages are presented from the navigation controller but looked up on the tab bar
    // controller that contains it.
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    bool completed = false;
    KVRoutes::presentViewControllerWithRoutesUrl(
        "Plumora://KVRedPaper/HomePage", {}, navigation, false, [&] { completed = true; });
    ASSERT_TRUE(runMainUntil([&] { return completed; }));
    ASSERT_TRUE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*delegate_->tabBarVC()->presentedViewController()),
        "KVRedPaperLaunchViewController");
}

TEST_F(AppRoutesTest, AnOutsidePaycodeLinkPushesThePaymentCodeSide)
{
    auto& application = platform::ui::Application::shared();
    const std::string scheme = KVAppSettings::appURLScheme();
    // True only means the link was accepted. The page comes after the 0.3 s delay, which the next
    // line passes on the test clock.
    EXPECT_TRUE(application.openURLFromOutside(scheme + "://?key=paycode", "other.app"));
    advance(0.3);
    runMainUntilIdle();
    auto page = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(home()->topViewController());
    ASSERT_TRUE(page) << driver().describeScreen();
    // This road gives side 1, unlike the 0 and 2 that the direct page route gives for an unknown
    // name and for the scan name.
    EXPECT_EQ(page->payControllerType(), 1);
}

TEST_F(AppRoutesTest, ContentLinksKeepOnlyTheKey)
{
    EXPECT_EQ(KVAppRoutes::routeTextForAppLink("Plumora://?key=zz", "Plumora"),
        std::optional<std::string>("Plumora://zz"));
    // The four characters after the scheme are skipped without being compared.
    EXPECT_EQ(KVAppRoutes::routeTextForAppLink("PlumoraXXXXkey=lc", "Plumora"),
        std::optional<std::string>("Plumora://lc"));
    EXPECT_EQ(KVAppRoutes::routeTextForAppLink("Plumora://?id=zz", "Plumora"), std::nullopt);
    EXPECT_EQ(KVAppRoutes::routeTextForAppLink("other://?key=zz", "Plumora"), std::nullopt);
}

// The road of an app link from another app for a signed-out user: back to the home root, the route
// 0.3 s later, the transfer page's login, the sign-in, then the transfer page with the tab bar hidden.
TEST_F(AppRoutesTest, AnAppLinkForATransferSignsTheUserInAndThenOpensTheTransferPage)
{
    // The all-apps list comes from the tab bar's icon request of a new launch.
    endProcess();
    // The launch in SetUp ran without this role, so the role is installed before the second
    // launch, whose icon request it has to answer.
    sandbox::SwitchesRole::install(appServer());
    ASSERT_TRUE(launch());
    ASSERT_TRUE(runMainUntil(
        [] { return static_cast<bool>(KVAppItemDataSource::shareInstance().itemForCode("zz")); }, 60));
    ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
    advance(2);
    runMainUntilIdle();

    auto tabBar = delegate_->tabBarVC();
    // Leaves the home tab and pushes a page on another one, so the link has both a selection and a
    // stack to take back.
    tabBar->setSelectedIndex(2);
    auto life
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
    life->pushViewController(ViewController::create(), false);
    runMainUntilIdle();
    ASSERT_FALSE(UserCenter::defaultCenter().isLogined());

    const std::string scheme = KVAppSettings::appURLScheme();
    EXPECT_TRUE(platform::ui::Application::shared().openURLFromOutside(scheme + "://?key=zz", "other.app"));
    runMainUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), 0u) << "the tabs went back to the home root";
    EXPECT_EQ(life->viewControllers().size(), 1u);
    EXPECT_FALSE(presentedLoginPage(tabBar)) << "nothing routes before 0.3 s";
    // 0.29 s stays just short of the 0.3 s delay, and the further 0.02 s makes 0.31 s, so the two
    // checks enclose the moment of routing.
    advance(0.29);
    runMainUntilIdle();
    EXPECT_FALSE(presentedLoginPage(tabBar));
    advance(0.02);
    runMainUntilIdle();
    auto login = presentedLoginPage(tabBar);
    ASSERT_TRUE(login) << driver().describeScreen();
    EXPECT_EQ(home()->viewControllers().size(), 1u) << "the transfer page waits for the login";
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/applink-login.png"));

    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    // Nothing opens the link a second time: the pending transfer has to continue by itself once
    // the sign-in succeeds, which makes the stack root plus transfer page.
    ASSERT_TRUE(runMainUntil([&] { return home()->viewControllers().size() == 2; }, 60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_EQ(topClass(), "TransferAccountsHomepageViewController");
    EXPECT_TRUE(home()->topViewController()->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabBar->tabBar()->isHidden());
    EXPECT_TRUE(driver().findByText("转账"));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/applink-transfer.png"));
}

} // namespace

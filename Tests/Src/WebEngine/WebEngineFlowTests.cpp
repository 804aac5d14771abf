// The support header uses the run loop's timers.
#include "Platform/Foundation/RunLoop.h"

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/WebView/EngineWebView.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/WebPages/ScanOrderPageRole.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/H5StaticCache/KVCacheFileManager.h"
#include "Src/H5StaticCache/KVH5CacheDataHelper.h"
#include "Src/H5StaticCache/KVURLProtocol.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/UIWebView/BaseWebViewController.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewProgressView.h"
#include "Src/UIWebView/KVWebViewProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using apptest::appServer;
using platform::ui::EngineWebView;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::WebPagesRole;

// The app's web pages on the web engine. Its pages run in the engine's processes on real time, so
// waits for them are bounded in real time while the manual clock drives everything native.
class WebEngineFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        // Before the app starts anything: the engine takes the thread that starts it as its main one.
        std::string reason;
        const bool available = EngineWebView::isAvailable(&reason);
        AppSandboxTest::SetUp();
        if (!available)
            GTEST_SKIP() << "no web engine here: " << reason;
        KVWebSettings::reset();
        KVWebSettings::setUsesWebEngine(true);
        BaseWebViewController::resetWebUserAgentForTesting();
        WebPagesRole::install(appServer());
        KVWebSettings::setMemberPassportBaseURL(appServer().baseURL(HostRole::MemberPassport, true) + "/ids");
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(appServer().baseURL(HostRole::ContentHost, true)));
        ASSERT_TRUE(KVAppSettings::setNewsPageURL(
            appServer().baseURL(HostRole::ContentHost, true) + "/m/ytg/index.html#!/news/index.html"));
        beforeLaunch();
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuide()) << "a fresh launch shows the picture guide\n"
                                        << driver().describeScreen();
    }
    // What a test's launch needs besides.
    virtual void beforeLaunch() { }
    void TearDown() override
    {
        KVWebSettings::setUsesWebEngine(false);
        KVHomePageSettings::reset();
        BaseWebViewController::resetWebUserAgentForTesting();
        KVWebSettings::reset();
        KVAppSettings::reset();
        KVAppItemDataSource::shareInstance().setItemDataArray(
            std::make_shared<KVAppItemDataSource::Groups>());
        AppSandboxTest::TearDown();
    }
    // Waits for the engine at most 30 s of real time. The manual clock stands still while the engine
    // works and keeps pace with real time while it is idle, so the native steps between engine loads
    // (a login page sliding away, a delay before the next load) take place.
    bool waitForEngine(const std::function<bool()>& done)
    {
        return platform::RunLoop::main().runUntilOnRealTime(done, 30);
    }
    std::string evaluate(KVWebViewController& page, const std::string& script)
    {
        std::optional<std::string> answer;
        page.webViewProvider()->evaluateJavaScript(
            script, [&](const std::string& result, const std::optional<std::string>& error) {
                answer = error ? "error: " + *error : result;
            });
        if (!waitForEngine([&] { return answer.has_value(); }))
            return "no answer";
        return *answer;
    }
    static std::shared_ptr<EngineWebView> engineOf(KVWebViewController& page)
    {
        return std::dynamic_pointer_cast<EngineWebView>(page.webView());
    }
};

TEST_F(WebEngineFlowTest, TheWealthTabIsLaidOutAndItsMemberLinkAsksForTheNativeLogin)
{
    ASSERT_FALSE(UserCenter::defaultCenter().isLogined());
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1))) << "the wealth tab";
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(waitForEngine([&] { return wealth->isLoadFinished(); })) << driver().describeScreen();
    auto engine = engineOf(*wealth);
    ASSERT_TRUE(engine) << "the page runs on the engine";
    EXPECT_EQ(wealth->navigationItem()->title(), "理财");
    EXPECT_EQ(evaluate(*wealth, "window.listBuilt"), "3") << "the page's script built its list";
    EXPECT_EQ(evaluate(*wealth, "document.getElementById('products').children[1].textContent"),
        "定期理财 · 稳健收益");

    // The style sheet's heading colour, read off the screen image inside the heading's text.
    std::string box = evaluate(*wealth,
        "(function(){var r=document.getElementById('heading').getBoundingClientRect();"
        "return Math.round(r.left)+','+Math.round(r.top)+','+Math.round(r.height);})()");
    int left = 0, top = 0, height = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), "%d,%d,%d", &left, &top, &height), 3) << box;
    ASSERT_TRUE(waitForEngine([&] {
        auto image = engine->screenImage();
        if (!image)
            return false;
        // Some pixel on the heading's line has the heading's red (the page's points are the
        // image's pixels over its scale).
        const int s = static_cast<int>(image->scale());
        for (int x = left * s; x < (left + 120) * s && x < image->pixelWidth(); ++x)
            for (int y = top * s; y < (top + height) * s && y < image->pixelHeight(); ++y) {
                auto c = image->colorAtPixel(x, y);
                if (c.red() > 0.85 && c.green() < 0.35 && c.blue() < 0.35)
                    return true;
            }
        return false;
    })) << "no heading red on the screen";
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-engine-wealth.png");

    // The member link leads to the native login, not the passport's page.
    ASSERT_TRUE(driver().tapText("特萨罗会员中心")) << driver().describeScreen();
    std::shared_ptr<LoginViewController> login;
    ASSERT_TRUE(waitForEngine([&] { return (login = presentedLoginPage(tabBar)) != nullptr; }))
        << driver().describeScreen();
    EXPECT_TRUE(appServer().receivedRequests(HostRole::MemberPassport, WebPagesRole::kMemberLogin).empty());
}

// Past the native login: the trust login lands on the target with its ticket, the member types a note
// into the target's form and saves it (kept by the back end, shown after the reload), and the bar's
// "分享" runs the page's own function through the bridge.
TEST_F(WebEngineFlowTest, TheTrustLoginTargetTakesTypingIntoItsFormAndItsShareButtonRunsThePage)
{
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1))) << "the wealth tab";
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(waitForEngine([&] { return wealth->isLoadFinished(); })) << driver().describeScreen();
    ASSERT_TRUE(engineOf(*wealth));
    ASSERT_TRUE(driver().tapText("特萨罗会员中心")) << driver().describeScreen();
    std::shared_ptr<LoginViewController> login;
    ASSERT_TRUE(waitForEngine([&] { return (login = presentedLoginPage(tabBar)) != nullptr; }))
        << driver().describeScreen();
    // The login slides up on the manual clock.
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    const bool landed = waitForEngine([&] { return wealth->navigationItem()->title() == "会员已登录"; });
    ASSERT_TRUE(landed)
        << engineOf(*wealth)->committedURL().absoluteString() << "\n"
        << evaluate(*wealth, "location.href + ' | ' + document.title + ' | ' + document.body.innerText")
        << "\n"
        << wealth->navigationItem()->title() << " trust requests: "
        << appServer().receivedRequests(HostRole::Passport, WebPagesRole::kPassportTrustLogin).size()
        << " loading: " << engineOf(*wealth)->isLoading()
        << " progress: " << engineOf(*wealth)->estimatedProgress();
    auto trust = appServer().lastRequest(HostRole::Passport, WebPagesRole::kPassportTrustLogin);
    ASSERT_TRUE(trust);
    EXPECT_EQ(trust->field("targetUrl"),
        appServer().baseURL(HostRole::ContentHost, true) + WebPagesRole::kTargetPage);
    EXPECT_NE(engineOf(*wealth)->committedURL().absoluteString().find("ticket=ST-"), std::string::npos);

    // The form field, tapped where the page lays it out, and typed into as a person types.
    const std::string box = evaluate(*wealth,
        "(function(){var r=document.getElementById('noteField').getBoundingClientRect();"
        "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()");
    int x = 0, y = 0;
    ASSERT_EQ(std::sscanf(box.c_str(), "%d,%d", &x, &y), 2) << box;
    const auto engine = engineOf(*wealth);
    ASSERT_TRUE(driver().tapAt(engine->convertPointToView({ double(x), double(y) }, nullptr)))
        << driver().describeScreen();
    ASSERT_TRUE(waitForEngine([&] {
        return evaluate(*wealth, "document.activeElement && document.activeElement.id") == "noteField";
    })) << evaluate(*wealth, "document.activeElement && document.activeElement.id");
    ASSERT_TRUE(driver().typeText("月底复投"));
    ASSERT_TRUE(waitForEngine(
        [&] { return evaluate(*wealth, "document.getElementById('noteField').value") == "月底复投"; }));
    // The page's own button submits the form; the back end keeps the note and shows it on the new page.
    EXPECT_EQ(evaluate(*wealth, "document.getElementById('save').click(), 'sent'"), "sent");
    ASSERT_TRUE(waitForEngine([&] {
        return evaluate(*wealth, "(document.getElementById('note')||{}).textContent") == "备注：月底复投";
    })) << evaluate(*wealth, "document.body.innerText");
    auto kept = appServer().store().queryRow("SELECT note FROM web_member_notes");
    EXPECT_EQ(kept["note"].string(), "月底复投");
    // The screen shows the new page (its text is read with each frame copied).
    ASSERT_TRUE(waitForEngine([&] {
        return engine->displayedText().find("备注：月底复投") != std::string::npos;
    })) << engine->displayedText();
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-engine-target.png");

    // The bar button the saved page asked for at its load (after the container's finish cleared the
    // bar) runs the page's function.
    ASSERT_TRUE(waitForEngine([&] { return driver().findByText("分享") != nullptr; }))
        << driver().describeScreen();
    EXPECT_EQ(wealth->callBackStr(), "share(100)");
    ASSERT_TRUE(driver().tapText("分享")) << driver().describeScreen();
    ASSERT_TRUE(waitForEngine([&] { return evaluate(*wealth, "shared.join(',')") == "100"; }))
        << evaluate(*wealth, "shared.join(',')");
}

} // namespace

// The information tab's page comes from its downloaded package on the engine too: the engine's
// requests pass the URL loading, where the packaged pages' protocol answers, so the page's address
// never reaches the back end; a picture no package holds is fetched from the network.
TEST_F(WebEngineFlowTest, TheNewsTabOpensFromItsPackageWithoutAskingTheBackEnd)
{
    const std::string page = appServer().baseURL(HostRole::ContentHost, true) + "/m/ytg/index.html";
    const std::string kPackaged
        = "<html><head><title>资讯</title><style>h1{color:rgb(20,120,200)}</style>"
          "</head><body><h1 id=\"news\">本地资讯</h1><img src=\"unpackaged.png\"></body></html>";
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(platform::dataFromString(kPackaged),
        KVURLProtocol::fileKeyOf(page), KVCacheFileManager::rootPath() + "/news"));
    platform::Value index = platform::Value::array({ platform::Value::dictionary(
        { { "sourceId", "news" }, { "maxversion", "1" }, { "localVersion", "1" },
            { "urlList",
                platform::Value::array({ platform::Value::dictionary({ { "resourceUrl", page } }) }) } }) });
    ASSERT_TRUE(KVCacheFileManager::saveFileWithData(
        platform::dataFromString(index.toJSON()), "resourceInfo.json", KVCacheFileManager::rootPath()));
    KVH5CacheDataHelper::sharedInstance().reload();
    KVURLProtocol::load();
    appServer().clearLog();

    ASSERT_TRUE(driver().tap(driver().findByTag(3))) << "the information tab";
    std::shared_ptr<KVInformationViewController> news;
    ASSERT_TRUE(waitForEngine([&] {
        auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate_->tabBarVC()->selectedViewController());
        news = navigation
            ? std::dynamic_pointer_cast<KVInformationViewController>(navigation->topViewController())
            : nullptr;
        return news && news->isLoadFinished();
    })) << driver().describeScreen();
    ASSERT_TRUE(engineOf(*news)) << "the page runs on the engine";
    EXPECT_EQ(evaluate(*news, "document.getElementById('news').textContent"), "本地资讯");
    EXPECT_EQ(
        evaluate(*news, "getComputedStyle(document.getElementById('news')).color"), "rgb(20, 120, 200)");
    EXPECT_TRUE(appServer().receivedRequests(HostRole::ContentHost, "/m/ytg/index.html").empty())
        << "the packaged page is answered in the app";
    EXPECT_TRUE(waitForEngine([&] {
        return !appServer().receivedRequests(HostRole::ContentHost, "/m/ytg/unpackaged.png").empty();
    })) << "a file in no package goes to the network";
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-engine-news-packaged.png");

    KVURLProtocol::unregister();
    KVCacheFileManager::saveFileWithData(
        platform::dataFromString("[]"), "resourceInfo.json", KVCacheFileManager::rootPath());
    KVH5CacheDataHelper::sharedInstance().reload();
}

// The two tabs of web pages, "理财" under its bar and "资讯" with none: each lies between the status bar
// and the tab bar, shows its own content, and the wheel over it scrolls it until its last item is above
// the tab bar.
TEST_F(WebEngineFlowTest, TheWebTabsLieBetweenTheBarsShowTheirOwnItemsAndScrollToTheLastOne)
{
    const struct {
        int tag;
        const char* own;
        const char* notShown;
    } tabs[] = { { 1, "活期宝 · 随存随取", "央行开展逆回购操作" }, { 3, "央行开展逆回购操作", "活期宝" } };
    auto tabBar = delegate_->tabBarVC();
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.own);
        ASSERT_TRUE(driver().tap(driver().findByTag(tab.tag))) << driver().describeScreen();
        std::shared_ptr<KVWebViewController> page;
        ASSERT_TRUE(waitForEngine([&] {
            auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                tabBar->selectedViewController());
            page = navigation
                ? std::dynamic_pointer_cast<KVWebViewController>(navigation->topViewController())
                : nullptr;
            return page && page->isLoadFinished();
        })) << driver().describeScreen();
        auto engine = engineOf(*page);
        ASSERT_TRUE(engine);
        ASSERT_TRUE(waitForEngine([&] { return engine->displayedText().find(tab.own) != std::string::npos; }))
            << engine->displayedText();
        EXPECT_EQ(engine->displayedText().find(tab.notShown), std::string::npos) << engine->displayedText();

        const auto top = engine->convertPointToView({ 0, 0 }, nullptr);
        const auto bottom = engine->convertPointToView({ 0, engine->bounds().size.height }, nullptr);
        const auto tabBarTop = tabBar->tabBar()->convertPointToView({ 0, 0 }, nullptr);
        EXPECT_GE(top.y, platform::ui::Application::shared().statusBarFrame().size.height)
            << "the page lies under the status bar";
        EXPECT_LE(bottom.y, tabBarTop.y) << "the page lies under the tab bar";

        // The wheel down over the page, further than it is long: its last item ends above the tab bar.
        ASSERT_TRUE(waitForEngine([&] {
            return engine->scrollView()->contentSize().height > engine->bounds().size.height;
        })) << "the page is no longer than its view";
        ASSERT_TRUE(driver().scrollWheel(engine->convertPointToView({ 160, 200 }, nullptr), 0, 3000));
        const std::string lastBottom
            = "(function(){var items=document.querySelectorAll('#products li');"
              "return String(items[items.length-1].getBoundingClientRect().bottom);})()";
        ASSERT_TRUE(waitForEngine([&] { return evaluate(*page, "String(window.scrollY)") != "0"; }));
        const double itemBottom = std::stod(evaluate(*page, lastBottom));
        EXPECT_LE(top.y + itemBottom, tabBarTop.y) << "the last item stays under the tab bar";
        EXPECT_GT(top.y + itemBottom, top.y) << "the last item is above the page's top";
    }
}

// The life tab's floors from the sandbox, whose tiles open activity pages on the engine.
class WebEngineSessionFlowTest : public WebEngineFlowTest {
protected:
    void beforeLaunch() override
    {
        sandbox::HomePageRole::install(appServer());
        ASSERT_TRUE(
            KVHomePageSettings::setContentHostBaseURL(appServer().baseURL(HostRole::ContentHost, true)));
        ASSERT_TRUE(
            KVHomePageSettings::setImageHostBaseURL(appServer().baseURL(HostRole::StaticResources, true)));
    }
    // The demo user signed in with the slide bar on the login page that is up (the logout brings one)
    // or that the "我的" tab brings up (at once, or from its head row).
    ::testing::AssertionResult signIn()
    {
        if (!presentedLoginPage(delegate_->tabBarVC()) && !driver().tapText("我的"))
            return ::testing::AssertionFailure() << "no mine tab\n" << driver().describeScreen();
        minetab::settle(driver());
        if (!presentedLoginPage(delegate_->tabBarVC())
            && !(minetab::passGuide(driver()) && minetab::tapHeadRow(driver())))
            return ::testing::AssertionFailure() << "no login from the mine tab\n"
                                                 << driver().describeScreen();
        auto login = logintest::waitForPresentedLoginPage(environment(), driver(), delegate_->tabBarVC());
        if (!login)
            return ::testing::AssertionFailure() << "no login page";
        advance(1);
        runMainUntilIdle();
        const auto demo = LoginRole::demoAccount();
        if (!logintest::signInWithSlide(environment(), driver(), login, demo.loginName, demo.password))
            return ::testing::AssertionFailure() << "the sign-in was not typed";
        if (!runMainUntil([] { return UserCenter::defaultCenter().isLogined(); }, 60))
            return ::testing::AssertionFailure() << "not signed in\n" << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return ::testing::AssertionSuccess();
    }
    // A life tab tile's activity page, opened, loaded by the engine and left with its back button.
    ::testing::AssertionResult openAndLeaveLifePage(const std::string& tile)
    {
        if (!driver().tapText("生活") || (advance(1), runMainUntilIdle(), !driver().tapText(tile)))
            return ::testing::AssertionFailure() << "no " << tile << " on the life tab\n"
                                                 << driver().describeScreen();
        std::shared_ptr<KVWebViewController> page;
        if (!waitForEngine([&] {
                page = std::dynamic_pointer_cast<KVWebViewController>(driver().topPage());
                return page && page->isLoadFinished();
            }))
            return ::testing::AssertionFailure() << tile << " did not load\n" << driver().describeScreen();
        if (!engineOf(*page))
            return ::testing::AssertionFailure() << tile << " is not on the engine";
        if (!driver().tap(page->backButtonItem()->customView()))
            return ::testing::AssertionFailure() << "no back button on " << tile;
        advance(1);
        runMainUntilIdle();
        if (driver().topPage() == page)
            return ::testing::AssertionFailure() << tile << " stayed\n" << driver().describeScreen();
        return ::testing::AssertionSuccess();
    }
};

// Signed in on the login page, web pages opened and left, "安全退出", signed in again on the login page
// and a web page opened and left: the new session stays. The engine kept the first session's cookies
// in its jar; none of them comes back over the new session's.
TEST_F(WebEngineSessionFlowTest, ASecondSignInAfterTheLogoutStaysSignedInPastAWebPage)
{
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(openAndLeaveLifePage("电影票"));
    ASSERT_TRUE(openAndLeaveLifePage("火车票"));

    ASSERT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
    ASSERT_TRUE(waitFor<AccountViewController>()) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("安全退出")) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("确定")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([] { return !UserCenter::defaultCenter().isLogined(); }, 30));
    advance(1);
    runMainUntilIdle();

    ASSERT_TRUE(signIn());
    const auto session = platform::net::HTTPCookieStorage::shared().cookieNamed(LoginRole::kSessionCookie);
    ASSERT_TRUE(session);
    ASSERT_TRUE(openAndLeaveLifePage("电影票"));
    auto kept = platform::net::HTTPCookieStorage::shared().cookieNamed(LoginRole::kSessionCookie);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->value(), session->value()) << "the web page put the ended session back";

    // The session works against the back end: its own request needs no new login.
    const auto rememberMe = rememberMeRequests();
    auto outcome = echo("after-web-page");
    ASSERT_TRUE(runMainUntil([&] { return outcome->done(); }, 30));
    EXPECT_EQ(outcome->successes, 1) << "code " << outcome->code;
    EXPECT_EQ(rememberMeRequests(), rememberMe) << "the session had ended";
    // And the mine tab shows the account page, not the login.
    ASSERT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
    advance(2);
    runMainUntilIdle();
    EXPECT_FALSE(presentedLoginPage(delegate_->tabBarVC())) << driver().describeScreen();
    EXPECT_TRUE(waitFor<AccountViewController>()) << driver().describeScreen();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

// A paid point-of-sale order ends on the shopping site's order page: laid out by the engine, with
// where the order's payment stands and nothing of the account.
TEST_F(WebEngineFlowTest, AScannedOrdersPageIsLaidOutByTheEngineWithWhereItsPaymentStands)
{
    sandbox::ScanOrderPageRole::install(appServer());
    ScanQRCodeRemoteHTMLController::setShoppingMobileBaseURL(
        appServer().baseURL(HostRole::ContentHost, true));
    sandbox::PaymentCashier::Order unpaid;
    unpaid.payOrderId = "PQ7001";
    unpaid.merchantOrderId = "MQ7001";
    unpaid.alias = "13800138000";
    unpaid.totalFen = 1234;
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(appServer().store(), unpaid));
    auto paid = unpaid;
    paid.payOrderId = "PQ7002";
    paid.merchantOrderId = "MQ7002";
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(appServer().store(), paid));
    ASSERT_TRUE(appServer().store().execute(
        "UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = ?", { paid.payOrderId }));
    auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        delegate_->tabBarVC()->selectedViewController());
    ASSERT_TRUE(navigation);
    const struct {
        const char* payOrderId;
        const char* state;
    } cases[] = { { "PQ7002", "支付成功" }, { "PQ7001", "等待支付" }, { "PQ7999", "订单不存在" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payOrderId);
        auto page = ScanQRCodeRemoteHTMLController::create();
        page->setTitle(ScanQRCodeRemoteHTMLController::kOrderTitle);
        page->setUrlString(ScanQRCodeRemoteHTMLController::shoppingMobileBaseURL()
            + "tessaro-web-mobile/scanPay/QavPaySuccess.htm?payOrderId=" + c.payOrderId);
        navigation->pushViewController(page, false);
        auto engine = std::dynamic_pointer_cast<EngineWebView>(page->webView());
        ASSERT_TRUE(engine) << "the order page runs on the engine";
        ASSERT_TRUE(waitForEngine([&] { return !engine->isLoading(); })) << driver().describeScreen();
        std::optional<std::string> state;
        engine->evaluateJavaScript("document.getElementById('state').textContent + '|' + "
                                   "getComputedStyle(document.getElementById('state')).color",
            [&](const std::string& result, const std::optional<std::string>& error) {
                state = error ? "error: " + *error : result;
            });
        ASSERT_TRUE(waitForEngine([&] { return state.has_value(); }));
        EXPECT_EQ(*state, std::string(c.state) + "|rgb(240, 90, 64)") << "its text in the page's style";
        const std::string screen = driver().describeScreen();
        EXPECT_EQ(screen.find("13800138000"), std::string::npos) << "the page names no account";
        EXPECT_EQ(screen.find("12.34"), std::string::npos) << "nor the amount";
        navigation->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// The thin progress bar follows the engine's own estimate while a page loads, is full at its end,
// and fades out after its delay (0.27 s for the bar and the fade, 0.1 s before the fade).
TEST_F(WebEngineFlowTest, TheProgressBarFollowsTheEnginesLoadAndFadesOutAfterIt)
{
    auto webView = platform::ui::web_engine::create({ { 0, 0 }, { 320, 480 } });
    ASSERT_TRUE(webView);
    auto bar = KVWebViewProgressView::create({ { 0, 0 }, { 320, 2 } });
    bar->followProgressOf(*webView);
    std::vector<float> seen;
    webView->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(
        appServer().baseURL(HostRole::ContentHost, true) + "/lcportal/app/index.htm")));
    ASSERT_TRUE(waitForEngine([&] {
        if (seen.empty() || seen.back() != bar->progress())
            seen.push_back(bar->progress());
        return bar->progress() >= 1;
    })) << "the bar reaches the end";
    ASSERT_GE(seen.size(), 2u) << "steps on the way, not one jump";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float v) { return v > 0 && v < 1; }))
        << "the engine's estimate on the way";
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "the bar only moves on";
    advance(0.27);
    runMainUntilIdle();
    EXPECT_DOUBLE_EQ(bar->progressBarView()->frame().size.width, 320)
        << "full, not yet emptied by the fade's end";
    advance(0.1 + 0.27);
    runMainUntilIdle();
    EXPECT_DOUBLE_EQ(bar->progressBarView()->alpha(), 0.0) << "faded out";
    EXPECT_DOUBLE_EQ(bar->progressBarView()->frame().size.width, 0) << "and emptied for the next load";
}

#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"

#include <gtest/gtest.h>

using platform::Value;
using platform::net::URL;
using platform::net::URLRequest;

namespace {

sandbox::SandboxServer& containerTestServer()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    return *instance;
}

// The page records what native code calls of it.
const char* const kContainerPage = R"(<html><head><title>Wealth</title><script>
var calls = [];
function share(x) { calls.push('share:' + x); }
function payResult(r) { calls.push('pay:' + r); }
function authCheck(r) { calls.push('auth:' + r); }
function dealResult(r) { calls.push('deal:' + r); }
function receiveDeviceInfo(r) { calls.push('device:' + r); }
function menuItem() { calls.push('menu'); }
</script></head><body><p>Products</p></body></html>)";

class KVWebViewControllerTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
        KVWebSettings::reset();
        server().removeHandlers();
        server().handle(
            sandbox::HostRole::ContentHost, "GET", "/wealth.html", [](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::text(kContainerPage, "text/html; charset=utf-8");
            });
        base = server().baseURL(sandbox::HostRole::ContentHost, true);
        // The pages come over HTTPS, as trusted pages must.
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server().trustedAuthority() });
        KVWebSettings::setTrustedPageHosts({ "127.0.0.1" });
    }
    void TearDown() override
    {
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        window.reset();
        driver.reset();
        platform::testing::UIDriver::resetUI();
        KVWebSettings::reset();
        PlatformTest::TearDown();
    }
    sandbox::SandboxServer& server() { return containerTestServer(); }
    std::shared_ptr<KVWebViewController> open(const std::string& address)
    {
        auto page = KVWebViewController::initWithUrl(address);
        auto navigation = platform::ui::NavigationController::create(page);
        window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        return page;
    }
    std::string calls(KVWebViewController& page)
    {
        return page.webView()->stringByEvaluatingJavaScriptFromString("calls.join('|')");
    }
    void bridgeCall(KVWebViewController& page, const std::string& name, const std::string& dataScript)
    {
        page.webView()->stringByEvaluatingJavaScriptFromString(
            "WebViewJavascriptBridge.callHandler('" + name + "', " + dataScript + ")");
        runMainUntilIdle();
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
    std::shared_ptr<platform::ui::ApplicationWindow> window;
    std::string base;
};

TEST_F(KVWebViewControllerTest, LoadsTheTrimmedAddressShowsTheTitleAndRunsTheRightButton)
{
    auto page = open("  " + base + "/wealth.html\r\n");
    EXPECT_EQ(page->webUrlStr(), base + "/wealth.html");
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    EXPECT_EQ(page->navigationItem()->title(), "Wealth");
    EXPECT_EQ(page->lastTitle(), "Wealth");

    bridgeCall(*page, "showRightButtons",
        "{buttonItems: JSON.stringify({callBacks: ['share'], params: ['100'], titles: ['分享']})}");
    EXPECT_EQ(page->callBackStr(), "share(100)");
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    ASSERT_TRUE(driver->tapText("分享"));
    EXPECT_EQ(calls(*page), "share:100");

    // Empty callbacks change nothing.
    bridgeCall(*page, "showRightButtons",
        "{buttonItems: JSON.stringify({callBacks: [], params: ['100'], titles: ['x']})}");
    EXPECT_EQ(page->callBackStr(), "share(100)");
    driver->saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-container.png");
}

TEST_F(KVWebViewControllerTest, ResultsCallThePageFunctions)
{
    auto page = open(base + "/wealth.html");
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    auto paid = std::make_shared<KVMPayResult>();
    paid->setPayOrderID("P1");
    page->didFinishSDKPayment(paid);
    page->didCanceSDKPayment();
    page->didFailLoadSDKWithError(std::string("余额不足"));
    page->callPageFunction("payResult", "it's');calls.push('injected");
    page->callPageFunction("bad name()", "x");
    EXPECT_EQ(calls(*page), "pay:success|pay:cancel|pay:fail|pay:it's');calls.push('injected");
}

TEST_F(KVWebViewControllerTest, TheInsurancePageKeepsItsScriptOnAFailedPaymentAndJumpsAfterRealName)
{
    auto page = KVBaoXianHomeViewController::create(base + "/wealth.html");
    auto navigation = platform::ui::NavigationController::create(page);
    window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    page->webView()->stringByEvaluatingJavaScriptFromString("function jumpToInput() { calls.push('jump'); }");
    page->didFailLoadSDKWithError(std::string("支付失败"));
    auto paid = std::make_shared<KVMPayResult>();
    paid->setPayOrderID("P9");
    page->didFinishSDKPayment(paid);
    auto flow
        = KVProtocolNavigationController::initWithRootViewController(platform::ui::ViewController::create());
    page->realNameFinishedByNavigationController(*flow, false, Value());
    page->realNameFinishedByNavigationController(*flow, true, Value());
    EXPECT_EQ(calls(*page), "pay:success|jump");
}

TEST_F(KVWebViewControllerTest, DeviceInfoOnlyForAllowedHosts)
{
    auto page = open(base + "/wealth.html");
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    bridgeCall(*page, "getDeviceInfo", "null");
    std::string answer = calls(*page);
    ASSERT_EQ(answer.rfind("device:", 0), 0u) << answer;
    auto record = Value::fromJSON(answer.substr(7));
    ASSERT_TRUE(record);
    EXPECT_EQ((*record)["vendor"], Value("iPhone"));
    EXPECT_EQ((*record)["imei"], Value(""));
    EXPECT_TRUE((*record)["uuid"].isString());

    KVWebSettings::setTrustedPageHosts({ "wallet.example.com" });
    page->webView()->stringByEvaluatingJavaScriptFromString("calls = []");
    bridgeCall(*page, "getDeviceInfo", "null");
    EXPECT_EQ(calls(*page), "") << "a page of another host gets nothing";
}

TEST_F(KVWebViewControllerTest, RequestFiltersAndTargets)
{
    struct TargetCase {
        const char* address;
        const char* target;
    };
    const TargetCase targets[] = {
        { "https://p/ids/login?service=https%3A%2F%2Fm%2Fa%3Fb%3D1&x=2", "https://m/a?b=1" },
        { "https://p/ids/login?service=https%3A%2F%2Fp%2Fx%3FtargetUrl%3Dhttps%253A%252F%252Ft%252Fy",
            "https://t/y" },
        { "https://p/ids/login?targetUrl=https%3A%2F%2Ft%2Fz&k=v", "https://t/z" },
        { "https://m/plain", "https://m/plain" },
        { "https://p/ids/login?targetUrl=%zz", "" },
    };
    for (const auto& c : targets)
        EXPECT_EQ(KVWebViewUtil::getTargetWithUrl(c.address), c.target) << c.address;

    auto page = KVWebViewController::initWithUrl("(null)");
    struct NeedCase {
        const char* address;
        bool need;
    };
    const NeedCase needs[] = {
        { "https://p/ids/login", true },
        { "https://p/ids/login?sysCode=abc", false },
        { "https://p/ids/login?q=sysCode%3Dabc", false },
        { "https://p/ids/login?q=sysCode%253Dabc", false },
        { "https://p/ids/login?q=authCode%3D1", false },
        { "https://p/ids/login?idsTrustFrom=1", false },
        { "https://p/ids/login?other=1", true },
    };
    for (const auto& c : needs)
        EXPECT_EQ(page->needLoginPassportWithRequest(URLRequest(*URL::parse(c.address))), c.need)
            << c.address;
    EXPECT_FALSE(page->filterBlankRequest(URLRequest(*URL::parse("https://m/about:blank"))));
    EXPECT_TRUE(page->filterThirdAppRequest(
        URLRequest(*URL::parse(KVWebSettings::shoppingAppURLScheme() + "://open"))));
    EXPECT_FALSE(page->filterThirdAppRequest(URLRequest(*URL::parse("https://m/"))));
}

// Held back: the URL parser refuses an address without a host ("about:blank"), so no request for the
// blank page can be made and its filter is never reached. Enable once such addresses parse.
TEST_F(KVWebViewControllerTest, DISABLED_TheBlankPageRequestIsFiltered)
{
    auto page = KVWebViewController::initWithUrl("(null)");
    const auto blank = URL::parse("about:blank");
    ASSERT_TRUE(blank) << "an address without a host does not parse";
    EXPECT_TRUE(page->filterBlankRequest(URLRequest(*blank)));
}

TEST_F(KVWebViewControllerTest, NullAddressLoadsNothingAndBackStepsGrowClose)
{
    auto empty = open("(null)");
    runMainUntilIdle();
    EXPECT_TRUE(empty->webView()->request().url().absoluteString().empty());

    server().handle(
        sandbox::HostRole::ContentHost, "GET", "/second.html", [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::text("<title>Second</title>", "text/html");
        });
    auto page = open(base + "/wealth.html");
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    page->webView()->stringByEvaluatingJavaScriptFromString("location.href = 'about:blank'");
    runMainUntilIdle();
    EXPECT_EQ(page->webView()->title(), "Wealth") << "a blank page never replaces the page";
    page->webView()->stringByEvaluatingJavaScriptFromString("location.href = '/second.html'");
    ASSERT_TRUE(runMainUntil([&] { return page->navigationItem()->title() == "Second"; }));
    EXPECT_EQ(page->webUrlStr(), base + "/second.html");
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems().size(), 1u);
    page->backNavItemTapped();
    ASSERT_TRUE(runMainUntil([&] { return page->navigationItem()->title() == "Wealth"; }));
    EXPECT_EQ(page->navigationItem()->leftBarButtonItems().size(), 2u) << "back and close after a back step";

    // A page without a title keeps the previous one.
    server().handle(
        sandbox::HostRole::ContentHost, "GET", "/untitled.html", [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::text("<p>no title</p>", "text/html");
        });
    page->webView()->stringByEvaluatingJavaScriptFromString("location.href = '/untitled.html'");
    ASSERT_TRUE(runMainUntil([&] {
        return page->webUrlStr() == base + "/untitled.html" && page->isLoadFinished()
            && !page->webView()->isLoading();
    }));
    EXPECT_EQ(page->navigationItem()->title(), "Wealth");
    EXPECT_EQ(page->lastTitle(), "Wealth");
}

} // namespace

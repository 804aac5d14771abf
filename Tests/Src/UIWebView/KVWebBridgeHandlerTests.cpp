/*
 * Drives a web page's script bridge from end to end. A local sandbox server hands out a small
 * page, a web view controller loads it over HTTPS, and the tests judge a script call by what the
 * native side does and by what comes back into the page. A typical test loads the page, posts a
 * bridge call, lets the main loop drain, then reads the page's record of answers. Settings, server
 * handlers, reachability and shares are process-wide, so the fixture sets them before a test and
 * clears most of them again afterwards. The list of trusted hosts decides whether the guarded
 * handlers act, and some tests change it halfway through.
 */
#include "KVCommonLibs/KVBase/Timer/KVTimerQueue.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Encryption.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Navigation/KVTopNavigationView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Src/Balance/Controller/BalancePages.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RealName/Controller/RealNamePages.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Src/UIWebView/BaseWebViewController.h"
#include "Src/UIWebView/KVCloudOpenAccountKit.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Platform/Foundation/Logger.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "Src/UIWebView/WebViewErrorView.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

// Built on the first call and then shared by the tests of this file, so the server starts once. A
// failed start is recorded as a failure of the test that asked first, and the object is still
// returned. Since the server outlives a test, SetUp has to clear its handlers and log.
sandbox::SandboxServer& bridgeTestServer()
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

// The page's functions write a tagged entry to calls, so a test can tell which function was
// answered: getDeviceId('x') leaves "id:x". The array belongs to the document, so it starts empty
// again after a reload, which the reload check depends on.
const char* const kBridgePage = R"(<html><head><title>Bridge</title><script>
var calls = [];
function record(x) { calls.push(x); }
function getDeviceId(x) { calls.push('id:' + x); }
function getDeviceModelResult(x) { calls.push('model:' + x); }
function receiveDeviceInfo(x) { calls.push('info:' + x); }
function menuItem() { calls.push('menu'); }
var loads = (window.loads || 0);
</script></head><body><p>bridge</p></body></html>)";

// Keeps the window and the navigation stack of the page under test. The stack starts with a plain
// root controller, so a count of 2 means root plus web page, 3 means something was pushed on top,
// and 1 means the web page is gone.
class KVWebBridgeHandlerTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        // The balance and recharge pages the bridge opens, as the app registers them.
        BalancePages::registerAll();
        // The real-name flows the bridge starts, as the app installs them.
        RealNamePages::registerAll();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
        // The reset has to come before the two setters, or it would wipe the host list and the
        // scheme again. Tests that need another host list replace this one later.
        KVWebSettings::reset();
        KVWebSettings::setTrustedPageHosts({ "127.0.0.1" });
        KVWebSettings::setAppURLScheme("webbridgetest");
        auto& server = bridgeTestServer();
        // Handlers and logged requests of the previous test would otherwise still be there, and a
        // leftover override could answer for this test's page.
        server.removeHandlers();
        server.clearLog();
        server.handle(
            sandbox::HostRole::ContentHost, "GET", "/bridge.html", [](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::text(kBridgePage, "text/html; charset=utf-8");
            });
        // The flag asks for the HTTPS address. The sandbox certificate is signed by the server's
        // own authority, so that authority must be registered before a page is loaded or the
        // connection would be refused.
        base = server.baseURL(sandbox::HostRole::ContentHost, true);
        // The pages come over HTTPS, as trusted pages must.
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server.trustedAuthority() });
        // Forces a Wi-Fi status before monitoring starts, so the outcome does not depend on the
        // network of the machine running the tests. The offline test overrides it.
        platform::net::Reachability::shared().setStatus(
            platform::net::Reachability::Status::ReachableViaWiFi);
        KVNetworkStatusManager::sharedInstance().startMonitoring();
        // The share list is a singleton's, and the share test expects exactly its own two entries.
        ShareKit::sharedInstance().clearShares();
    }
    void TearDown() override
    {
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        // The window goes first, while the driver and the rest of the UI state still exist, and
        // the UI reset follows once both are released.
        window.reset();
        driver.reset();
        platform::testing::UIDriver::resetUI();
        KVNetworkStatusManager::sharedInstance().reset();
        platform::net::Reachability::shared().setStatus(std::nullopt);
        // The routing test registers a handler that captures its local vectors by reference. Left
        // in place, it would write to destroyed objects when a later test routes under the same
        // scheme.
        ZtRoutes::unregisterRouteScheme("webbridgetest");
        KVWebSettings::reset();
        PlatformTest::TearDown();
    }
    // Puts the page on a fresh stack in a fresh key window and returns it with its own type, so
    // callers need no cast. A second call in one test replaces window and navigation. The push is
    // not animated, and the main loop runs until idle, so the stack can be counted right after the
    // return.
    template <class Page> std::shared_ptr<Page> show(std::shared_ptr<Page> page)
    {
        navigation = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(page, false);
        runMainUntilIdle();
        return page;
    }
    std::shared_ptr<KVWebViewController> openLoaded()
    {
        auto page = show(KVWebViewController::initWithUrl(base + "/bridge.html"));
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. After a failed load the caller still gets the page and its own checks fail in
        // turn.
        EXPECT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
        return page;
    }
    // Joins the page's entries with a bar: two menu calls read "menu|menu", and no calls at all
    // read as the empty string.
    static std::string calls(KVWebViewController& page)
    {
        return page.webView()->stringByEvaluatingJavaScriptFromString("calls.join('|')");
    }
    // dataScript is pasted in as script source, not as a string, so the caller writes null, an
    // object literal, or text with its own quotes. The message reaches the native handler through
    // the main loop, which is why the helper runs it until idle before returning.
    void bridgeCall(KVWebViewController& page, const std::string& name, const std::string& dataScript)
    {
        page.webView()->stringByEvaluatingJavaScriptFromString(
            "WebViewJavascriptBridge.callHandler('" + name + "', " + dataScript + ")");
        runMainUntilIdle();
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
    std::shared_ptr<platform::ui::ApplicationWindow> window;
    std::shared_ptr<platform::ui::NavigationController> navigation;
    // Has no trailing slash; the tests append paths such as "/bridge.html".
    std::string base;
};

TEST_F(KVWebBridgeHandlerTest, TheMenuShowsTheMoreItemReloadsAndCallsItsFunctions)
{
    auto page = openLoaded();
    // buttonItems travels as JSON text inside the argument object, so the handler has to parse it
    // a second time. The first entry has an empty callBack and the code '102', the second names a
    // page function and carries an image address in params.
    bridgeCall(*page, "showRightButtonMenu",
        "{buttonItems: JSON.stringify([{title: '刷新', callBack: '', params: '102'}, "
        "{title: '菜单', callBack: 'menuItem', params: 'http://img/x.png'}])}");
    ASSERT_TRUE(page->moreView());
    ASSERT_TRUE(page->navigationItem()->rightBarButtonItem());
    auto items = page->moreView()->arrayItem();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    EXPECT_EQ((*items)[0]->title, "刷新");
    // The two rows are wired differently: the '102' row gets blockForCell, while the row with a
    // callBack gets customButtonsBlock, which takes the function name as its argument.
    EXPECT_TRUE((*items)[0]->blockForCell);
    EXPECT_EQ((*items)[1]->imageURL.value_or(""), "http://img/x.png");
    // The other row runs its name with empty parentheses.
    ASSERT_TRUE((*items)[1]->customButtonsBlock);
    (*items)[1]->customButtonsBlock((*items)[1]->blockString);
    // The block was run directly here, so this is the first "menu" entry; the tap further down
    // adds the second.
    EXPECT_EQ(calls(*page), "menu");
    // Through the screen: the more item shows the menu, a row runs its function and closes the menu.
    ASSERT_TRUE(driver->tap(driver->findByAccessibilityId("webMore"))) << driver->describeScreen();
    ASSERT_TRUE(driver->findByText("菜单")) << driver->describeScreen();
    driver->saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-more-menu.png");
    // Row 1 of section 0 is the second entry, because rows count from zero.
    ASSERT_TRUE(driver->selectRow(page->moreView()->tableview(), platform::ui::IndexPath(1, 0)))
        << driver->describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(calls(*page), "menu|menu");
    EXPECT_FALSE(driver->findByText("菜单"));
    // A name that is not a plain function name is dropped.
    (*items)[1]->customButtonsBlock("alert(1);x");
    // Still two entries: the text holding a call and a semicolon was not evaluated in the page.
    EXPECT_EQ(calls(*page), "menu|menu");
    // "102" reloads the page: a fresh document.
    std::size_t before
        = bridgeTestServer().receivedRequests(sandbox::HostRole::ContentHost, "/bridge.html").size();
    (*items)[0]->blockForCell();
    // Both conditions are needed. The server logs the request before the new document is in place,
    // so reading calls on the request count alone could still reach the old document.
    ASSERT_TRUE(runMainUntil([&] {
        return bridgeTestServer().receivedRequests(sandbox::HostRole::ContentHost, "/bridge.html").size()
            == before + 1
            && !page->webView()->isLoading();
    }));
    EXPECT_EQ(calls(*page), "");
    EXPECT_FALSE(page->navigationItem()->rightBarButtonItem())
        << "a finished load removes the page's buttons";
}

TEST_F(KVWebBridgeHandlerTest, UnitsRouteWithThePageAsSourceAndTheServiceClickIsReportedOnce)
{
    std::vector<std::string> routed;
    std::vector<std::shared_ptr<platform::ui::ViewController>> sources;
    // The pattern takes one path segment as key, and returning true marks the route as handled.
    // Keys and source controllers are stored in step, so index 0 in both vectors belongs to the
    // same call.
    ZtRoutes::routesForScheme("webbridgetest")->addPattern("/:key", [&](const ZtRouteParameters& parameters) {
        routed.push_back(parameters.text("key"));
        sources.push_back(parameters.controller("sourceViewController"));
        return true;
    });
    auto page = openLoaded();
    // Four calls, two of which may route: MobileRecharge becomes "sjcz" and OnlineService becomes
    // "customerService". An unknown unit name and an argument that is no dictionary must both be
    // ignored without a route.
    bridgeCall(*page, "openUnit", "{unitName: 'MobileRecharge', data: ''}");
    bridgeCall(*page, "openUnit", "{unitName: 'OnlineService', data: ''}");
    bridgeCall(*page, "openUnit", "{unitName: 'NoSuchUnit', data: ''}");
    bridgeCall(*page, "openUnit", "'not a dictionary'");
    // Compares the whole list, so a duplicate report, a wrong order or an extra route would fail
    // here as well.
    EXPECT_EQ(routed, (std::vector<std::string> { "sjcz", "customerService" }));
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], page);

    // Units that open accounts wait for an allowed page.
    KVWebSettings::setTrustedPageHosts({ "wallet.example.com" });
    bridgeCall(*page, "openUnit", "{unitName: 'PlumoraAccount', data: ''}");
    runMainUntilIdle();
    // Root and web page only: no account page was pushed.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(KVWebBridgeHandlerTest, DeviceHandlersAnswerThroughThePageFunctions)
{
    auto page = openLoaded();
    bridgeCall(*page, "getDeviceModel", "null");
    bridgeCall(*page, "getIMEI", "null");
    bridgeCall(*page, "getDeviceInfo", "null");
    std::string answer = calls(*page);
    auto parts = std::vector<std::string>();
    // Splits at the bars and keeps empty parts. For "a|b" the size is 3: start 0 finds the bar at
    // 1 and yields "a", start 2 finds none, so bar becomes 3 and yields "b", and start 4 ends the
    // loop. Using <= lets an empty answer yield one empty part.
    for (std::size_t start = 0, bar; start <= answer.size(); start = bar + 1) {
        bar = answer.find('|', start);
        if (bar == std::string::npos)
            bar = answer.size();
        parts.push_back(answer.substr(start, bar - start));
    }
    // Fatal, because parts[2] is read below. A bar inside an answer would also show up here as a
    // wrong count.
    ASSERT_EQ(parts.size(), 3u) << answer;
    EXPECT_EQ(parts[0], "model:iPhone");
    EXPECT_EQ(parts[1], "id:" + InsureValidate::keychainDevice());
    // The tag "info:" is five characters long, so the JSON text starts at index 5.
    auto record = Value::fromJSON(parts[2].substr(5));
    ASSERT_TRUE(record) << parts[2];
    EXPECT_EQ((*record)["vendor"], Value("iPhone"));
    EXPECT_EQ((*record)["imei"], Value(""));
    EXPECT_TRUE((*record)["model"].isString());
    // The uuid is the device id in encrypted form, the same id that getIMEI returned in plain text
    // above. A failed decryption becomes "?", which cannot be mistaken for an empty id.
    EXPECT_EQ(AES128Decrypt((*record)["uuid"].string(), KVWebSettings::deviceInfoKey()).value_or("?"),
        InsureValidate::keychainDevice());

    // The licence decrypts under key C to the four fields in their order.
    std::string licence = KVWebViewController::encryptedDeviceLicence();
    std::string plain = AES128Decrypt(licence, KVWebSettings::deviceLicenceKey()).value_or("");
    // rfind with position 0 matches only at the very start, so this pins appVersion as the first
    // field. A failed decryption gives the empty string and fails here too.
    EXPECT_EQ(plain.rfind("appVersion=", 0), 0u) << plain;
    EXPECT_NE(plain.find("&channel=1&mobileLicense="), std::string::npos) << plain;
    EXPECT_NE(plain.find("&timstamp="), std::string::npos) << plain;
}

TEST_F(KVWebBridgeHandlerTest, UnknownNamesReachTheDefaultHandlerAndOtherHandlersDoTheirPart)
{
    auto page = openLoaded();
    // ack starts as null, so the default handler's answer can be told apart from no answer at all.
    // The callback is the third argument, which bridgeCall does not pass, hence the direct script.
    page->webView()->stringByEvaluatingJavaScriptFromString(
        "var ack = null; WebViewJavascriptBridge.callHandler('noSuchHandler', {}, function (a) { ack = a; "
        "})");
    runMainUntilIdle();
    EXPECT_EQ(page->webView()->stringByEvaluatingJavaScriptFromString("ack"),
        BaseWebViewController::kDefaultHandlerAnswer);

    bridgeCall(*page, "updateTitle", "{jsonString: '新标题'}");
    EXPECT_EQ(page->navigationItem()->title(), "新标题");
    // An empty title is ignored, and the one set by the previous call stays.
    bridgeCall(*page, "updateTitle", "{jsonString: ''}");
    EXPECT_EQ(page->navigationItem()->title(), "新标题");

    bridgeCall(
        *page, "callNativeShare", "{type: '2', title: 'T', content: '内容', targetUrl: 'https://s/x'}");
    bridgeCall(
        *page, "callNativeShare", "{type: '0', title: 'T', content: '内容', targetUrl: 'https://s/x'}");
    // The type arrives as text and is stored as a number. Way 2 gets the target address appended
    // to its content, while way 0 keeps the content as it was given.
    auto shares = ShareKit::sharedInstance().shares();
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].way, 2);
    EXPECT_EQ(shares[0].content, "内容https://s/x");
    EXPECT_EQ(shares[1].way, 0);
    EXPECT_EQ(shares[1].content, "内容");

    // The payment handlers are the component's, on the page's own bridge; this page's host is not one
    // of the component's: dropped, logged without the data.
    EXPECT_EQ(KvpaySDK::scriptBridgeOfWebView(*page->webView()), page->jsBridge()) << "one bridge";
    for (const char* name : { "getKVMPayRequest", "payForSDKV2", "openSDK2_business" })
        EXPECT_TRUE(page->jsBridge()->hasHandler(name)) << name;
    // The sink is attached for this single call, so the lines counted below belong to it and not
    // to the page load.
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    bridgeCall(*page, "payForSDKV2", "{orderInfo: 'SECRET-ORDER-O1'}");
    platform::Logger::removeSink(sink);
    int dropped = 0;
    for (const auto& line : sink->lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise. The message names the
        // sender's origin, while the order data must not appear in a captured line.
        dropped += line.find("script message dropped from main frame https://127.0.0.1") != std::string::npos;
        EXPECT_EQ(line.find("SECRET-ORDER-O1"), std::string::npos) << line;
    }
    EXPECT_EQ(dropped, 1);
    EXPECT_FALSE(page->presentedViewController()) << "nothing opens";

    bridgeCall(*page, "closeWebView", "null");
    runMainUntilIdle();
    // Closing pops the web page, which takes the stack from 2 to 1.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A page of an untrusted host sets the address to a trusted page and calls the bridge in the same turn:
// when the calls arrive the view is already loading the trusted address, but the calls came from the old
// document, which gets nothing and can no longer write cookies.
TEST_F(KVWebBridgeHandlerTest, APageThatNavigatesToATrustedAddressBeforeCallingBorrowsNoTrust)
{
    auto& server = bridgeTestServer();
    // The answer is written to a cookie because a cookie outlives the document. An entry in a
    // script array would vanish with the navigation, and a leak could not be seen afterwards.
    server.handle(sandbox::HostRole::ContentHost, "GET", "/evil.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Evil</title><script>
function getDeviceId(x) { document.cookie = 'stolen=' + x + '; path=/'; }
</script></head><body><p>evil</p></body></html>)",
            "text/html; charset=utf-8");
    });
    // Same server, another host name: "localhost" is not on the allow-list, "127.0.0.1" is.
    const std::string evilBase
        = "https://localhost:" + std::to_string(server.port(sandbox::HostRole::ContentHost, true));
    // Uses show directly, since openLoaded would load the ordinary bridge page from the trusted
    // host.
    auto page = show(KVWebViewController::initWithUrl(evilBase + "/evil.html"));
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    ASSERT_EQ(page->webView()->title(), "Evil");
    const std::size_t pages = navigation->viewControllers().size();

    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    // One script sets the address and posts the three calls, so none of them can be handled before
    // the navigation has been asked for. A check on the view's current address would see the
    // trusted page at that point, which is the case being tested.
    page->webView()->stringByEvaluatingJavaScriptFromString("location.href = '" + base
        + "/bridge.html'; WebViewJavascriptBridge.callHandler('getIMEI', null); "
          "WebViewJavascriptBridge.callHandler('gotoPlumoraBalance', null); "
          "WebViewJavascriptBridge.callHandler('getKVMPayRequest', {orderInfo: 'O-EVIL'});");
    // Waiting for the title as well makes sure that the new document has arrived; the finished
    // flag could still be that of the first load.
    ASSERT_TRUE(runMainUntil([&] { return page->webView()->title() == "Bridge" && page->isLoadFinished(); }));
    runMainUntilIdle();
    platform::Logger::removeSink(sink);

    EXPECT_EQ(navigation->viewControllers().size(), pages) << "no balance page opened";
    EXPECT_FALSE(page->presentedViewController()) << "no payment opened";
    // Both host names are searched, because a late answer could have set the cookie under the old
    // host or the new one.
    for (const auto* url : { "https://localhost/", "https://127.0.0.1/" }) {
        for (const auto& cookie :
            platform::net::HTTPCookieStorage::shared().cookiesForURL(*platform::net::URL::parse(url)))
            EXPECT_NE(cookie.name(), "stolen") << "the device id reached the old page: " << cookie.value();
    }
    int dropped = 0;
    for (const auto& line : sink->lines())
        dropped += line.find("script message of a replaced document dropped") != std::string::npos;
    EXPECT_EQ(dropped, 3) << "each call of the old document is dropped";

    // The trusted page itself still gets its answer.
    bridgeCall(*page, "getIMEI", "null");
    EXPECT_EQ(calls(*page), "id:" + InsureValidate::keychainDevice());
}

// The sender check reads the document that posted: an untrusted page is refused even while the view
// shows nothing else, and plain HTTP is never trusted, even on an allowed host.
TEST_F(KVWebBridgeHandlerTest, OnlyHttpsPagesOfAllowedHostsAreTrusted)
{
    struct TrustCase {
        const char* address;
        bool trusted;
    };
    // The port plays no part in the decision, but the scheme must be https and the host must match
    // as a whole: a longer name that merely begins with the allowed one is refused, and so is an
    // address without a host.
    const TrustCase cases[] = {
        { "https://127.0.0.1/a.html", true },
        { "https://127.0.0.1:8443/a.html", true },
        { "http://127.0.0.1/a.html", false },
        { "https://localhost/a.html", false },
        { "ftp://127.0.0.1/a", false },
        { "https://127.0.0.1.evil.example/", false },
        { "https:///nohost", false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KVWebSettings::isTrustedPageAddress(c.address), c.trusted) << c.address;
        // Parsing may fail, in which case the null test makes the result false, as the table
        // expects for an untrusted address.
        auto url = platform::net::URL::parse(c.address);
        EXPECT_EQ(url && KVWebViewController::pageHostIsTrusted(*url), c.trusted) << c.address;
    }
    // An entry with a leading dot admits hosts below that domain, so "m.example.com" passes. The
    // scheme rule still holds for such entries.
    KVWebSettings::setTrustedPageHosts({ ".example.com" });
    EXPECT_TRUE(KVWebSettings::isTrustedPageAddress("https://m.example.com/x"));
    EXPECT_FALSE(KVWebSettings::isTrustedPageAddress("http://m.example.com/x"));
}

TEST_F(KVWebBridgeHandlerTest, NavigationHandlers)
{
    // The browser gets web addresses only.
    auto page = openLoaded();
    // The list of opened addresses belongs to the shared application, so the test measures its
    // growth instead of expecting an empty start.
    std::size_t opened = platform::ui::Application::shared().openedURLs().size();
    bridgeCall(*page, "openLinkInSafari", "{url: 'https://www.example.com/a'}");
    bridgeCall(*page, "openLinkInSafari", "{url: 'tel:10086'}");
    bridgeCall(*page, "openLinkInSafari", "{url: 'javascript:alert(1)'}");
    bridgeCall(*page, "openLinkInSafari", "{url: 'otherapp://pay?x=1'}");
    const auto& urls = platform::ui::Application::shared().openedURLs();
    // Four calls were made and one address was added: the telephone, script and foreign app
    // schemes were all turned down.
    ASSERT_EQ(urls.size(), opened + 1);
    EXPECT_EQ(urls.back(), "https://www.example.com/a");

    // The balance page, then back home to the stack's root.
    bridgeCall(*page, "gotoPlumoraBalance", "null");
    ASSERT_EQ(navigation->viewControllers().size(), 3u);
    EXPECT_EQ(
        KVPageClassRegistry::classNameOf(*navigation->viewControllers().back()), "KVBanlanceViewController");
    // Takes the balance page off again, so that the next check starts from a stack of two.
    navigation->popViewControllerAnimated(false);
    bridgeCall(*page, "pushToNext", "{nextUrl: 'https://m/next'}");
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the container pushes nothing for pushToNext";
    bridgeCall(*page, "toHomeActivity", "null");
    // toHomeActivity pops to the root, which removes the web page that made the call.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(KVWebBridgeHandlerTest, TheAccountOpeningKitGetsItsChannelParameters)
{
    // These three settings come back as channel_url, channel_key and channel_userid in the
    // parameters, while sec_name_en is taken from the jsonString of the call.
    KVWebSettings::setOpenAccountChannelURL("https://kh.example.test/c");
    KVWebSettings::setOpenAccountChannelKey("0123456789abcdef0123456789ABCDEF");
    KVWebSettings::setOpenAccountChannelUserId("wallet-7");
    auto page = openLoaded();
    bridgeCall(*page, "callCloudOpenAccountService", "{jsonString: 'plumorasec'}");
    // The kit's controller is presented over the stack, not pushed onto it. The cast gives null if
    // nothing or another kind of controller is presented.
    auto entry
        = std::dynamic_pointer_cast<KVCloudOpenAccountViewController>(navigation->presentedViewController());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(KVCloudOpenAccountKit::isEngineStarted());
    // Comparing whole dictionaries also catches a surplus key, not just a missing or wrong one.
    EXPECT_EQ(entry->parameters(),
        Value::dictionary({ { "channel_url", "https://kh.example.test/c" },
            { "channel_key", "0123456789abcdef0123456789ABCDEF" }, { "sec_name_en", "plumorasec" },
            { "channel_seq", "test" }, { "channel_userid", "wallet-7" } }));
    // Must be gone before the refused call below, or the final check would find this first
    // controller and fail.
    entry->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    // Not for other hosts' pages.
    KVWebSettings::setTrustedPageHosts({ "wallet.example.com" });
    bridgeCall(*page, "callCloudOpenAccountService", "{jsonString: 'plumorasec'}");
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(KVWebBridgeHandlerTest, EachOverlayDisplayRestartsItsThirtySeconds)
{
    auto page = openLoaded();
    page->webViewDisplayImageGifOverFlowView();
    ASSERT_TRUE(getImageGIFIndicatorViewAtCenter(*page->webView()));
    EXPECT_TRUE(KVTimerQueue::sharedInstance().hasTimer(page.get(), "removeImageGifOverFlowView"));
    // The overlay appears at 0 s and again at 20 s, so its removal moves from 30 s to 50 s. At 49
    // s it must still be there, and at 50.5 s it must be gone. Without the restart the check at 49
    // s would fail.
    advance(20);
    page->webViewDisplayImageGifOverFlowView();
    advance(29);
    EXPECT_TRUE(getImageGIFIndicatorViewAtCenter(*page->webView()));
    advance(1.5);
    EXPECT_FALSE(getImageGIFIndicatorViewAtCenter(*page->webView()));

    // An empty trust-login address removes the overlay at once (its fade takes a moment), not after 30 s.
    page->beginTrustLogin("", false);
    EXPECT_FALSE(page->webView()->isHidden());
    // The pending removal is cancelled along with the overlay, so no timer stays registered under
    // this page.
    EXPECT_FALSE(KVTimerQueue::sharedInstance().hasTimer(page.get(), "removeImageGifOverFlowView"));
    advance(1);
    EXPECT_FALSE(getImageGIFIndicatorViewAtCenter(*page->webView()));
    // So does a target outside the allowed hosts, whose ticket exchange never starts.
    page->beginTrustLogin("https://elsewhere.example.com/", false);
    advance(1);
    EXPECT_FALSE(getImageGIFIndicatorViewAtCenter(*page->webView()));
}

TEST_F(KVWebBridgeHandlerTest, OfflineShowsTheErrorViewAndATapLoadsAgain)
{
    // Set before the page is shown, because the page reacts to the missing network while it loads.
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::NotReachable);
    auto page = show(KVWebViewController::initWithUrl("http://127.0.0.1:1/offline.html"));
    EXPECT_EQ(page->navigationItem()->title(), "找不到网页");
    ASSERT_TRUE(runMainUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_FALSE(page->webErrorView()->isHidden());
    EXPECT_TRUE(driver->findByText("点击屏幕重新加载"));
    // Back online, a tap on the view loads the address again.
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    // The tap loads whatever address the page holds at that moment, so it is pointed at the
    // working page first; the original address would fail again.
    page->setWebUrlStr(base + "/bridge.html");
    ASSERT_TRUE(driver->tap(page->webErrorView()));
    ASSERT_TRUE(runMainUntil([&] { return page->isLoadFinished(); }));
    EXPECT_TRUE(page->webErrorView()->isHidden());
    // The title of the loaded document replaces the offline title.
    EXPECT_EQ(page->navigationItem()->title(), "Bridge");
}

TEST_F(KVWebBridgeHandlerTest, TheAgentCarriesTheProductTokenOnceAlsoAfterAStaleValue)
{
    // Stores an old value under the key the registration uses, to show that the agent is built
    // afresh and not by appending to what was saved.
    platform::UserDefaults::standard().setObject(
        Value("stale; KVPlumora/0.1"), BaseWebViewController::kUserAgentKey);
    // Clears the registered state first, so the registration really runs here even if an earlier
    // test in this process has already done it.
    BaseWebViewController::resetWebUserAgentForTesting();
    BaseWebViewController::registerWebUserAgent();
    std::string agent = platform::ui::WebView::currentUserAgent();
    EXPECT_EQ(agent.rfind("Mozilla", 0), 0u) << agent;
    EXPECT_NE(agent.find("Mac OS X"), std::string::npos);
    // Equal first and last positions mean at most one token. They would also be equal if there
    // were none, so the last check, which requires the token to be present, completes the proof.
    EXPECT_EQ(agent.find("KVPlumora/"), agent.rfind("KVPlumora/")) << agent;
    EXPECT_EQ(agent.find("stale"), std::string::npos);
    EXPECT_NE(agent.find("; KVPlumora/"), std::string::npos);
}

TEST_F(KVWebBridgeHandlerTest, RealNameAndCardFlowsReportBackToThePage)
{
    auto page = openLoaded();
    // The served page lacks these two functions, so they are added to the loaded document. A
    // reload would lose them.
    page->webView()->stringByEvaluatingJavaScriptFromString(
        "function authCheck(r) { calls.push('auth:' + r); } function dealResult(r) { calls.push('deal:' + "
        "r); }");
    // The same record object is handed to the user centre and changed again later, which is how
    // the flag set further down takes effect without registering the record anew.
    auto record = std::make_shared<UserInfoDTO>();
    record->setIsActive(true);
    record->setExport_User_IdentifyFlag(1);
    UserCenter::defaultCenter().setUserInfoDTO(record);
    bridgeCall(*page, "callRealName", "null");
    auto flow
        = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->userInfo()["RealNameType"], Value("PrimaryRealname"));
    ASSERT_TRUE(flow->realNameDelegate());
    // Reports the result straight to the delegate instead of walking through the real-name pages.
    // The page should then receive it through authCheck.
    flow->realNameDelegate()->realNameFinishedByNavigationController(*flow, true, Value());
    flow->dismissViewControllerAnimated(false);
    runMainUntilIdle();

    // Verified already: nothing opens.
    record->setExport_User_IdentifyFlag(2);
    // With flag 2 the call presents nothing, whereas flag 1 opened the primary flow above. The
    // first flow was dismissed beforehand, so a presented controller here would be a new one.
    bridgeCall(*page, "callRealName", "null");
    EXPECT_FALSE(navigation->presentedViewController());

    bridgeCall(*page, "openUnit", "{unitName: 'BindCard', data: ''}");
    auto cards
        = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigation->presentedViewController());
    ASSERT_TRUE(cards);
    ASSERT_TRUE(cards->addBankCardDelegate());
    // The failed card result is sent first and must not reach the page: the expected text holds a
    // single "deal" entry, the one for true.
    cards->addBankCardDelegate()->addBankCardFinishedByNavigationController(*cards, false, Value());
    cards->addBankCardDelegate()->addBankCardFinishedByNavigationController(*cards, true, Value());
    EXPECT_EQ(calls(*page), "auth:true|deal:true");
    // The user centre is shared and TearDown does not touch it, so the record is removed here.
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
}

// Notes each result and whether the presenting page still had something on top when the result
// came. The flag starts as true, so it can only turn false through a report made after the
// dismissal. The weak pointer keeps the recorder from extending the page's life.
class TrustLoginRecorder : public TrustLoginDelegate {
public:
    std::vector<bool> results;
    bool presentedWhenTold = true;
    std::weak_ptr<platform::ui::ViewController> presenter;
    void trustLoginFinishedByNavigationController(KVProtocolNavigationController&, bool result) override
    {
        results.push_back(result);
        if (auto page = presenter.lock())
            presentedWhenTold = page->presentedViewController() != nullptr;
    }
};

TEST_F(KVWebBridgeHandlerTest, TheTrustLoginPageReportsYesOnTheFinishingAddressAndNoOnClose)
{
    // The finishing address lies below this base, so the setting must be in place before a
    // trust-login page is opened.
    KVHttpClientSettings::setBackEndBaseURL(base + "/ridozaze/");
    bridgeTestServer().handle(sandbox::HostRole::ContentHost, "GET", "/ridozaze/finishMobileTrustLogin.do",
        [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::text("<title>done</title>", "text/html");
        });
    // The start page redirects to the finishing address, so the first round ends without any
    // action by the test.
    bridgeTestServer().handle(
        sandbox::HostRole::ContentHost, "GET", "/start.html", [this](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::redirect(base + "/ridozaze/finishMobileTrustLogin.do?ticket=abc");
        });
    auto root = show(KVWebViewController::initWithUrl(base + "/bridge.html"));
    auto recorder = std::make_shared<TrustLoginRecorder>();
    recorder->presenter = root;
    // The first round finishes through the redirect, the second is closed by hand on an ordinary
    // page. Both use the same recorder, so the wait expects one result in the first round and two
    // in the second.
    for (bool closeIt : { false, true }) {
        auto page = KVTrustLoginWebViewController::create(base + (closeIt ? "/bridge.html" : "/start.html"));
        auto flow = KVProtocolNavigationController::initWithRootViewController(page);
        flow->setTrustLoginDelegate(recorder);
        root->presentViewController(flow, false);
        runMainUntilIdle();
        if (closeIt) {
            // Called once the main loop is idle, so that the flow is already presented when it is
            // asked to close.
            page->closeWebView();
        }
        ASSERT_TRUE(runMainUntil([&] { return recorder->results.size() == (closeIt ? 2u : 1u); }));
        EXPECT_FALSE(recorder->presentedWhenTold) << "the report comes after the dismissal";
        if (!closeIt)
            EXPECT_EQ(recorder->results.back(), true);
        else
            EXPECT_EQ(recorder->results.back(), false);
    }
    // TearDown leaves these client settings alone, so the base set above is undone here.
    KVHttpClientSettings::reset();
}

} // namespace

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLProtocol.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/EngineWebView.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"
#include "Tests/Platform/WebView/WebViewTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

using platform::Value;
using platform::net::URL;
using platform::net::URLRequest;
using platform::ui::EngineWebView;
using platform::ui::WebView;
using platform::ui::WebViewDelegate;
using platform::ui::WebViewJavascriptBridge;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace {

using RecordingDelegate = webviewtest::RecordingWebViewDelegate;

SandboxReply html(std::string body)
{
    return webviewtest::webViewHTML(std::move(body));
}

sandbox::SandboxServer& engineTestServer()
{
    return webviewtest::webViewTestServer();
}

// Engine pages run in the engine's own processes on real time: these tests wait for them with a
// bound, and the manual clock stays where native code put it.
class EngineWebViewTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        std::string reason;
        if (!EngineWebView::isAvailable(&reason))
            GTEST_SKIP() << "no web engine here: " << reason;
        server().removeHandlers();
        server().clearLog();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server().trustedAuthority() });
        webView_ = EngineWebView::create({ { 0, 0 }, { 320, 480 } });
        delegate_ = std::make_shared<RecordingDelegate>();
        webView_->setDelegate(delegate_);
    }
    void TearDown() override
    {
        webView_.reset();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        PlatformTest::TearDown();
    }
    sandbox::SandboxServer& server() { return engineTestServer(); }
    std::string base(bool secure = false) { return server().baseURL(HostRole::ContentHost, secure); }
    // Runs the main loop until `done`, waiting for the engine at most 30 s of real time: the manual
    // clock stands still while the engine works and keeps pace with real time while it is idle.
    bool waitForEngine(const std::function<bool()>& done)
    {
        return platform::RunLoop::main().runUntilOnRealTime(done, 30);
    }
    bool load(const std::string& address)
    {
        int before = delegate_->finished + delegate_->failed;
        webView_->loadRequest(URLRequest(*URL::parse(address)));
        return waitForEngine([&] { return delegate_->finished + delegate_->failed > before; });
    }
    std::string evaluate(const std::string& script)
    {
        std::optional<std::string> answer;
        webView_->evaluateJavaScript(
            script, [&](const std::string& result, const std::optional<std::string>& error) {
                answer = error ? "error: " + *error : result;
            });
        if (!waitForEngine([&] { return answer.has_value(); }))
            return "no answer";
        return *answer;
    }
    // Waits until the screen image has a frame newer than `after`.
    bool waitForFrame(std::uint64_t after)
    {
        return waitForEngine([&] { return webView_->frameCount() > after; });
    }

    std::shared_ptr<EngineWebView> webView_;
    std::shared_ptr<RecordingDelegate> delegate_;
};

// The colour of the screen image's pixel at a point, as 0xRRGGBB.
std::uint32_t pixelAt(const platform::gfx::Image& image, int x, int y)
{
    const int s = static_cast<int>(image.scale());
    auto color = image.colorAtPixel(x * s, y * s);
    auto byte = [](double v) { return std::uint32_t(v * 255 + 0.5); };
    return byte(color.red()) << 16 | byte(color.green()) << 8 | byte(color.blue());
}

// The module loaded on first use is the one this program holds: its views are of the engine kind and
// show the address they committed.
TEST_F(EngineWebViewTest, TheLoadedModuleMakesEngineViewsOfThisProgram)
{
    std::string reason;
    ASSERT_TRUE(platform::ui::web_engine::isAvailable(&reason)) << reason;
    auto made = platform::ui::web_engine::create({ { 0, 0 }, { 320, 480 } });
    auto engine = std::dynamic_pointer_cast<EngineWebView>(made);
    ASSERT_TRUE(engine);
    EXPECT_EQ(platform::ui::web_engine::engineUserAgent(), EngineWebView::engineUserAgent());
    EXPECT_FALSE(platform::ui::web_engine::engineUserAgent().empty());
}

// A view that goes away takes the engine's view with it, after a page and a script message too: the
// leak checker is told to overlook what the engine itself keeps of a page, so this is where a view
// the app held on to would show.
TEST_F(EngineWebViewTest, AViewThatWentAwayLeavesNoEngineViewBehind)
{
    server().handle(HostRole::ContentHost, "GET", "/gone.html", [](const SandboxRequest&) {
        return html("<title>Gone</title><script>window.platformWebView.postMessage('hello')</script>");
    });
    const int before = EngineWebView::liveEngineViews();
    ASSERT_GE(before, 1) << "the fixture's view counts";
    {
        auto other = EngineWebView::create({ { 0, 0 }, { 320, 480 } });
        auto delegate = std::make_shared<RecordingDelegate>();
        other->setDelegate(delegate);
        int messages = 0;
        other->setMessageHandler(
            [&](WebView&, const std::string&, const WebView::ScriptMessageSender&) { ++messages; });
        EXPECT_EQ(EngineWebView::liveEngineViews(), before + 1);
        other->loadRequest(URLRequest(*URL::parse(base() + "/gone.html")));
        ASSERT_TRUE(waitForEngine([&] { return delegate->finished > 0 && messages > 0; }));
        EXPECT_EQ(other->title(), "Gone");
    }
    EXPECT_TRUE(waitForEngine([&] { return EngineWebView::liveEngineViews() == before; }))
        << EngineWebView::liveEngineViews() << " engine views, " << before << " expected";
    webView_.reset();
    EXPECT_TRUE(waitForEngine([&] { return EngineWebView::liveEngineViews() == before - 1; }));
}

TEST_F(EngineWebViewTest, LaysOutStylesRunsDomScriptsAndDrawsIntoTheView)
{
    server().handle(HostRole::ContentHost, "GET", "/style.css", [](const SandboxRequest&) {
        return SandboxReply::text(
            "h1 { color: rgb(200, 30, 40); background: rgb(200, 30, 40); margin: 0; height: 60px; }",
            "text/css");
    });
    server().handle(HostRole::ContentHost, "GET", "/page.html", [](const SandboxRequest&) {
        return html(R"(<html><head><title>Styled</title><link rel="stylesheet" href="/style.css"></head>
<body style="margin:0"><h1 id="head">Heading</h1><ul id="list"></ul>
<script>
['one','two'].forEach(function(t){ var li = document.createElement('li'); li.textContent = t;
  document.getElementById('list').appendChild(li); });
</script></body></html>)");
    });
    ASSERT_TRUE(load(base() + "/page.html"));
    EXPECT_EQ(delegate_->started, 1);
    EXPECT_EQ(delegate_->finished, 1);
    EXPECT_EQ(delegate_->failed, 0);
    EXPECT_EQ(evaluate("getComputedStyle(document.getElementById('head')).color"), "rgb(200, 30, 40)");
    EXPECT_EQ(evaluate("document.getElementById('list').children.length"), "2");
    EXPECT_EQ(webView_->title(), "Styled");
    EXPECT_NE(webView_->displayedText().find("one\ntwo"), std::string::npos) << webView_->displayedText();
    ASSERT_TRUE(waitForEngine([&] { return webView_->screenImage() != nullptr; }));
    auto image = webView_->screenImage();
    // Drawn at the screen's density, so a page's text is as sharp as the app's own.
    const double density = platform::ui::Screen::mainScreen().scale();
    EXPECT_EQ(image->scale(), density);
    EXPECT_EQ(image->pixelWidth(), 320 * density);
    EXPECT_EQ(image->pixelHeight(), 480 * density);
    EXPECT_EQ(image->size().width, 320);
    // The heading's box is painted in its colour, the rest of the page stays white.
    ASSERT_TRUE(waitForEngine([&] {
        auto latest = webView_->screenImage();
        return latest && pixelAt(*latest, 300, 30) == 0xc81e28u;
    })) << std::hex
        << pixelAt(*webView_->screenImage(), 300, 30);
    EXPECT_EQ(pixelAt(*webView_->screenImage(), 300, 400), 0xffffffu);
}

// A flow that mixes native delays with engine work: a native timer starts the next load. While the
// engine is idle the manual clock keeps pace with real time (the timer fires), never ahead of it.
TEST_F(EngineWebViewTest, ANativeDelayBetweenEngineLoadsTakesPlaceDuringTheWait)
{
    server().handle(HostRole::ContentHost, "GET", "/later.html",
        [](const SandboxRequest&) { return html("<title>Later</title>"); });
    const double clockStart = clock().monotonic();
    const auto realStart = std::chrono::steady_clock::now();
    platform::RunLoop::main().addTimer(
        0.5, false, [this] { webView_->loadRequest(URLRequest(*URL::parse(base() + "/later.html"))); });
    ASSERT_TRUE(waitForEngine([&] { return delegate_->finished == 1; }));
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - realStart).count();
    EXPECT_EQ(webView_->title(), "Later");
    EXPECT_GE(clock().monotonic() - clockStart, 0.5);
    EXPECT_LE(clock().monotonic() - clockStart, real + 0.05) << "the clock never runs ahead of real time";
}

TEST_F(EngineWebViewTest, EvaluationAnswersOnceWithValueOrErrorAndNotAfterThePageWentAway)
{
    webView_->loadHTMLString("<p id=p>text</p>", URL::parse(base() + "/inline.html"));
    ASSERT_TRUE(waitForEngine([&] { return delegate_->finished >= 1; }));
    EXPECT_EQ(evaluate("1 + 2"), "3");
    EXPECT_EQ(evaluate("document.getElementById('p').textContent"), "text");
    EXPECT_EQ(evaluate("undefined"), "");
    EXPECT_EQ(evaluate("throw new Error('broken')").rfind("error: ", 0), 0u);
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("1 + 2"), "")
        << "no synchronous answer from another process";

    int calls = 0;
    std::optional<std::string> error;
    webView_->evaluateJavaScript("1", [&](const std::string&, const std::optional<std::string>& failure) {
        calls++;
        error = failure;
    });
    webView_.reset();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(error.has_value());
    runMainUntilIdle();
    EXPECT_EQ(calls, 1) << "the late answer is dropped";
}

TEST_F(EngineWebViewTest, TheDelegateDecidesEveryNavigationAndNoStopsIt)
{
    server().handle(HostRole::ContentHost, "GET", "/one.html", [](const SandboxRequest&) {
        return html(R"(<title>One</title><a id="next" href="/two.html">Two</a>
<form id="f" action="/form.html" method="get"><input name="q" value="v"></form>)");
    });
    server().handle(HostRole::ContentHost, "GET", "/two.html",
        [](const SandboxRequest&) { return html("<title>Two</title>"); });
    server().handle(HostRole::ContentHost, "GET", "/form.html",
        [](const SandboxRequest&) { return html("<title>Form</title>"); });
    server().handle(HostRole::ContentHost, "GET", "/jump",
        [&](const SandboxRequest&) { return SandboxReply::redirect(base() + "/two.html?from=jump"); });

    delegate_->refused = { base() + "/one.html" };
    webView_->loadRequest(URLRequest(*URL::parse(base() + "/one.html")));
    runMainUntilIdle();
    EXPECT_EQ(delegate_->asked.size(), 1u);
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/one.html").size(), 0u)
        << "a refused load is not sent";

    delegate_->refused.clear();
    ASSERT_TRUE(load(base() + "/one.html"));
    EXPECT_EQ(webView_->title(), "One");

    struct Case {
        const char* script;
        const char* target;
        WebViewDelegate::NavigationType type;
    };
    const Case cases[] = {
        { "document.getElementById('next').click()", "/two.html",
            WebViewDelegate::NavigationType::LinkClicked },
        { "document.getElementById('f').submit()", "/form.html",
            WebViewDelegate::NavigationType::FormSubmitted },
        { "location.href = '/two.html?by=script'", "/two.html", WebViewDelegate::NavigationType::Other },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        delegate_->refused = { base() + c.target };
        std::size_t askedBefore = delegate_->asked.size();
        std::size_t sentBefore = server().receivedRequests(HostRole::ContentHost, c.target).size();
        evaluate(c.script);
        ASSERT_TRUE(waitForEngine([&] { return delegate_->asked.size() > askedBefore; }));
        EXPECT_EQ(delegate_->types.back(), c.type);
        EXPECT_EQ(evaluate("document.title"), "One") << "the refused navigation stays on the page";
        EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, c.target).size(), sentBefore);
    }

    delegate_->refused.clear();
    int finishedBefore = delegate_->finished;
    evaluate("document.getElementById('next').click()");
    ASSERT_TRUE(waitForEngine([&] { return delegate_->finished > finishedBefore; }));
    EXPECT_EQ(webView_->title(), "Two");
    ASSERT_TRUE(webView_->canGoBack());
    finishedBefore = delegate_->finished;
    webView_->goBack();
    ASSERT_TRUE(waitForEngine([&] { return delegate_->finished > finishedBefore; }));
    EXPECT_EQ(webView_->title(), "One");
    EXPECT_EQ(delegate_->types.back(), WebViewDelegate::NavigationType::BackForward);

    delegate_->refused = { base() + "/two.html?from=jump" };
    std::size_t askedBefore = delegate_->asked.size();
    webView_->loadRequest(URLRequest(*URL::parse(base() + "/jump")));
    ASSERT_TRUE(waitForEngine([&] { return delegate_->asked.size() >= askedBefore + 2; }));
    EXPECT_EQ(delegate_->asked.back(), base() + "/two.html?from=jump") << "the redirect is asked";
    waitForEngine([&] { return !webView_->isLoading(); });
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/two.html").size(), 1u)
        << "the refused redirect is not followed";
}

TEST_F(EngineWebViewTest, TrustsTheSandboxAuthorityOnlyForTheHostsItNames)
{
    server().handle(HostRole::ContentHost, "GET", "/secure.html",
        [](const SandboxRequest&) { return html("<title>Secure</title><p>over TLS</p>"); });
    // The authority is given for the name "localhost" only: the same server reached by its address
    // is a host outside it, and fails with the untrusted-chain code, showing nothing of the page.
    auto authority = server().trustedAuthority();
    std::string port = std::to_string(server().port(HostRole::ContentHost, true));
    authority.hosts = { "localhost:" + port };
    platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({ authority });

    ASSERT_TRUE(load("https://127.0.0.1:" + port + "/secure.html"));
    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_EQ(delegate_->lastError, platform::net::URLError::ServerCertificateUntrusted);
    EXPECT_EQ(webView_->displayedText().find("over TLS"), std::string::npos);

    ASSERT_TRUE(load("https://localhost:" + port + "/secure.html"));
    EXPECT_EQ(delegate_->failed, 1) << delegate_->lastError;
    EXPECT_EQ(webView_->title(), "Secure");
    EXPECT_NE(webView_->displayedText().find("over TLS"), std::string::npos);
}

// A load cancelled with nothing newer asked for and no stop called would leave the page waiting for
// a finish that never comes. The view's own load starts again a bounded number of times, then the
// delegate hears of the cancellation; a stop asked by native code is neither restarted nor reported.
TEST_F(EngineWebViewTest, ALoadCancelledUnaskedStartsAgainThenFailsAndAStopAskedEndsQuietly)
{
    server().handle(HostRole::ContentHost, "GET", "/stops.html", [](const SandboxRequest&) {
        return html("<title>Stops</title><script>window.stop();</script><p>never shown</p>");
    });
    ASSERT_TRUE(load(base() + "/stops.html"));
    EXPECT_EQ(delegate_->finished, 0);
    EXPECT_EQ(delegate_->failed, 1);
    EXPECT_EQ(delegate_->lastError, platform::net::URLError::Cancelled);
    EXPECT_EQ(delegate_->started, 1) << "the restarts are the same load to the delegate";
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/stops.html").size(), 3u)
        << "the load and its two restarts";
    EXPECT_FALSE(webView_->isLoading());

    // A page whose picture the server holds back until the test lets it go: the load is under way
    // when native code stops it. The hold is shared with the server's thread, which may see another
    // request for the picture after this test.
    struct Hold {
        std::mutex mutex;
        std::condition_variable released;
        bool asked = false;
        bool letGo = false;
    };
    auto hold = std::make_shared<Hold>();
    server().handle(HostRole::ContentHost, "GET", "/slow.html",
        [](const SandboxRequest&) { return html("<title>Slow</title><img src='/held.png'>"); });
    server().handle(HostRole::ContentHost, "GET", "/held.png", [hold](const SandboxRequest&) {
        std::unique_lock lock(hold->mutex);
        hold->asked = true;
        hold->released.wait(lock, [&] { return hold->letGo; });
        return SandboxReply::text("", "image/png");
    });
    const int failedBefore = delegate_->failed;
    webView_->loadRequest(URLRequest(*URL::parse(base() + "/slow.html")));
    const bool asked = waitForEngine([&] {
        std::lock_guard lock(hold->mutex);
        return hold->asked;
    });
    webView_->stopLoading();
    EXPECT_TRUE(waitForEngine([&] { return !webView_->isLoading(); }));
    {
        std::lock_guard lock(hold->mutex);
        hold->letGo = true;
    }
    hold->released.notify_all();
    ASSERT_TRUE(asked);
    EXPECT_EQ(delegate_->failed, failedBefore) << "a stop asked for is no failure";
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/slow.html").size(), 1u) << "nor restarted";
}

TEST_F(EngineWebViewTest, PlainHTTPOutsideLoopbackAndDowngradesAreRefused)
{
    server().handle(HostRole::ContentHost, "GET", "/down",
        [&](const SandboxRequest&) { return SandboxReply::redirect(base() + "/plain.html"); });
    server().handle(HostRole::ContentHost, "GET", "/plain.html",
        [](const SandboxRequest&) { return html("<title>Plain</title>"); });
    ASSERT_TRUE(load("http://example.invalid/page.html"));
    EXPECT_EQ(delegate_->lastError, platform::net::URLError::AppTransportSecurityRequiresSecureConnection);
    int failedBefore = delegate_->failed;
    ASSERT_TRUE(load(base(true) + "/down"));
    EXPECT_EQ(delegate_->failed, failedBefore + 1) << "HTTPS may not step down to HTTP, even on loopback";
    // The URL loading refuses the step down itself, with its own code, as for the text kind.
    EXPECT_EQ(delegate_->lastError, platform::net::URLError::SecureConnectionFailed);
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/plain.html").size(), 0u);
    // Plain HTTP to loopback itself is allowed.
    ASSERT_TRUE(load(base() + "/plain.html"));
    EXPECT_EQ(webView_->title(), "Plain");
}

TEST_F(EngineWebViewTest, CookiesGoInBeforeTheLoadAndComeBackAfterIt)
{
    auto& jar = platform::net::HTTPCookieStorage::shared();
    jar.deleteAllCookies();
    jar.setCookiesFromHeaders({ "signIn=ticket-1; Path=/" }, *URL::parse(base()));
    std::mutex mutex;
    std::string cookieSeen;
    server().handle(HostRole::ContentHost, "GET", "/c.html", [&](const SandboxRequest& request) {
        {
            std::lock_guard lock(mutex);
            cookieSeen = request.header("Cookie");
        }
        auto reply = html("<script>document.cookie = 'fromPage=1; path=/';</script>");
        reply.setCookies.push_back("fromServer=yes; Path=/");
        return reply;
    });
    ASSERT_TRUE(load(base() + "/c.html"));
    {
        std::lock_guard lock(mutex);
        EXPECT_NE(cookieSeen.find("signIn=ticket-1"), std::string::npos) << cookieSeen;
    }
    EXPECT_TRUE(jar.cookieNamed("fromServer").has_value()) << "a reply's cookies are in before the finish";
    // The page's script writes its cookie on the engine's own time, which can be after the finish.
    EXPECT_TRUE(waitForEngine([&] { return jar.cookieNamed("fromPage").has_value(); }));
    // So does a script long after the load: no later load has to come for it.
    EXPECT_EQ(evaluate("document.cookie = 'late=2; path=/'; 'set'"), "set");
    ASSERT_TRUE(waitForEngine([&] { return jar.cookieNamed("late").has_value(); }));
    EXPECT_EQ(jar.cookieNamed("late")->value(), "2");
    jar.deleteAllCookies();
}

// The shared storage is the one truth of the engine's jar. A sign-out empties the storage and a new
// sign-in stores a new session cookie under the same name: the pages after it send the new one, and
// no copy back from the engine (at a load's end, or when a page's script writes a cookie) brings the
// ended one back, however many pages the old session had opened. A cookie the app's own requests
// renew while a page is open is not put back to the page's older copy either.
TEST_F(EngineWebViewTest, WhatTheStorageDeletesOrRenewsTheEnginesCopyNeverBringsBack)
{
    auto& jar = platform::net::HTTPCookieStorage::shared();
    jar.deleteAllCookies();
    const auto origin = *URL::parse(base());
    std::mutex mutex;
    std::vector<std::string> cookiesSeen;
    server().handle(HostRole::ContentHost, "GET", "/session.html", [&](const SandboxRequest& request) {
        std::lock_guard lock(mutex);
        cookiesSeen.push_back(request.header("Cookie"));
        return html("<title>Session</title><p>page</p>");
    });
    auto lastCookieHeader = [&] {
        std::lock_guard lock(mutex);
        return cookiesSeen.empty() ? std::string("none") : cookiesSeen.back();
    };
    auto sessionValue = [&] {
        auto cookie = jar.cookieNamed("session");
        return cookie ? cookie->value() : std::string("none");
    };

    // The first session's pages: several, each copying the engine's jar back at its end.
    jar.setCookiesFromHeaders({ "session=first; Path=/; HttpOnly", "member=m1; Path=/" }, origin);
    for (int page = 0; page < 3; ++page) {
        ASSERT_TRUE(load(base() + "/session.html?n=" + std::to_string(page)));
        EXPECT_NE(lastCookieHeader().find("session=first"), std::string::npos) << lastCookieHeader();
        ASSERT_TRUE(jar.cookieNamed("session"));
        EXPECT_TRUE(jar.cookieNamed("session")->isHostOnly()) << "the copy back keeps a host-only cookie so";
    }

    // Signed out: the storage holds nothing, and the next page sends nothing of the ended session.
    jar.deleteAllCookies();
    ASSERT_TRUE(load(base() + "/session.html?n=out"));
    EXPECT_EQ(lastCookieHeader(), "") << "the engine still sent the ended session's cookies";
    EXPECT_FALSE(jar.cookieNamed("session")) << "the copy back revived the ended session";

    // Signed in again: the new session is what pages send and what the storage keeps after them.
    jar.setCookiesFromHeaders({ "session=second; Path=/; HttpOnly" }, origin);
    ASSERT_TRUE(load(base() + "/session.html?n=again"));
    EXPECT_NE(lastCookieHeader().find("session=second"), std::string::npos) << lastCookieHeader();
    EXPECT_EQ(lastCookieHeader().find("session=first"), std::string::npos) << lastCookieHeader();
    EXPECT_EQ(lastCookieHeader().find("member=m1"), std::string::npos) << lastCookieHeader();
    EXPECT_EQ(sessionValue(), "second");
    EXPECT_FALSE(jar.cookieNamed("member"));

    // Renewed by the app's own request while the page stays open; the page then writes a cookie of its
    // own, which is copied back, and the renewal stays.
    jar.setCookiesFromHeaders({ "session=third; Path=/; HttpOnly" }, origin);
    EXPECT_EQ(evaluate("document.cookie = 'fromPage=after; path=/'; 'set'"), "set");
    ASSERT_TRUE(waitForEngine([&] { return jar.cookieNamed("fromPage").has_value(); }));
    EXPECT_EQ(jar.cookieNamed("fromPage")->value(), "after");
    EXPECT_EQ(sessionValue(), "third");
    ASSERT_TRUE(load(base() + "/session.html?n=renewed"));
    EXPECT_NE(lastCookieHeader().find("session=third"), std::string::npos) << lastCookieHeader();
    EXPECT_NE(lastCookieHeader().find("fromPage=after"), std::string::npos) << lastCookieHeader();
    EXPECT_EQ(sessionValue(), "third");
    jar.deleteAllCookies();
}

TEST_F(EngineWebViewTest, TheBridgeTalksOverTheEngineMessageChannelWithTheEngineReportedSender)
{
    auto bridge = WebViewJavascriptBridge::bridgeForWebView(webView_, delegate_);
    std::vector<std::string> senders;
    Value received;
    bridge->registerHandler("share",
        [&](const Value& data, WebViewJavascriptBridge::ResponseCallback respond,
            const WebView::ScriptMessageSender& sender) {
            received = data;
            senders.push_back(sender.documentURL.absoluteString());
            respond(Value("shared"));
        });
    server().handle(HostRole::ContentHost, "GET", "/bridge.html", [](const SandboxRequest&) {
        return html(R"(<title>Bridge</title><script>
var answer = '';
function go() { WebViewJavascriptBridge.callHandler('share', { amount: 100 }, function(r) { answer = r; }); }
</script>)");
    });
    ASSERT_TRUE(load(base() + "/bridge.html"));
    EXPECT_EQ(delegate_->finished, 1) << "events pass through the bridge to its delegate";
    evaluate("go()");
    ASSERT_TRUE(waitForEngine([&] { return evaluate("answer") == "shared"; }));
    EXPECT_EQ(received["amount"].integerValue(), 100);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], base() + "/bridge.html");
}

// A frame of another origin inside the page has the engine's message handlers too: what it posts on
// them, in whatever form, never reaches a handler as if the page had sent it, while the page's own
// messages on the same channels do.
TEST_F(EngineWebViewTest, AFrameOfAnotherOriginCannotPostAsThePage)
{
    std::vector<std::string> heard;
    webView_->setMessageHandler([&](WebView&, const std::string& text, const WebView::ScriptMessageSender&) {
        heard.push_back("bridge:" + text);
    });
    ASSERT_TRUE(webView_->setScriptMessageChannel(
        "watch", [&](WebView&, const std::string& text, const WebView::ScriptMessageSender&) {
            heard.push_back("watch:" + text);
        }));
    // The page and its frame: the same sandbox under two names, two origins.
    std::string framed = base();
    std::string other = framed.find("127.0.0.1") != std::string::npos
        ? framed.substr(0, framed.find("127.0.0.1")) + "localhost"
            + framed.substr(framed.find("127.0.0.1") + 9)
        : framed;
    ASSERT_NE(other, framed) << framed;
    server().handle(HostRole::ContentHost, "GET", "/outer.html", [other](const SandboxRequest&) {
        return html(R"(<title>Outer</title><script>
var frameDone = '';
window.addEventListener('message', function(e) { frameDone = String(e.data); });
</script><iframe src=")"
            + other + R"(/inner.html"></iframe>)");
    });
    server().handle(HostRole::ContentHost, "GET", "/inner.html", [](const SandboxRequest&) {
        return html(R"(<title>Inner</title><script>
var tried = [];
function attempt(name, f) { try { f(); tried.push(name); } catch (e) { tried.push(name + ':refused'); } }
var handlers = window.webkit && window.webkit.messageHandlers;
attempt('text', function() { handlers.platformWebView.postMessage('forged text'); });
attempt('object', function() { handlers.platformWebView.postMessage({ text: 'forged object', loaded: true }); });
attempt('watch', function() { handlers.watch.postMessage('forged watch'); });
attempt('watch-object', function() { handlers.watch.postMessage({ text: 'forged watch object' }); });
attempt('parent', function() { parent.platformWebView.postMessage('forged through the parent'); });
parent.postMessage(tried.join(','), '*');
</script>)");
    });
    ASSERT_TRUE(load(base() + "/outer.html"));
    ASSERT_TRUE(waitForEngine([&] { return evaluate("frameDone") != ""; }));
    EXPECT_EQ(evaluate("frameDone"), "text,object,watch,watch-object,parent:refused")
        << "the frame had the handlers to post on";
    // The page's own messages behind the frame's: once they are heard, so would the frame's be.
    evaluate("platformWebView.postMessage('page')");
    evaluate("platformChannels.watch('page')");
    ASSERT_TRUE(waitForEngine([&] { return heard.size() >= 2; })) << ::testing::PrintToString(heard);
    EXPECT_EQ(heard, (std::vector<std::string> { "bridge:page", "watch:page" }));
}

// The delegate hears of the finish before what the page's load handlers post: a container that resets
// its bar at the finish keeps the button the page asks for at its load.
TEST_F(EngineWebViewTest, MessagesPostedAtThePageLoadComeAfterTheFinish)
{
    auto bridge = WebViewJavascriptBridge::bridgeForWebView(webView_, delegate_);
    std::vector<int> finishesSeen;
    bridge->registerHandler("loaded", [&](const Value&, WebViewJavascriptBridge::ResponseCallback) {
        finishesSeen.push_back(delegate_->finished);
    });
    server().handle(HostRole::ContentHost, "GET", "/loaded.html", [](const SandboxRequest&) {
        return html(R"(<title>Loaded</title><script>
WebViewJavascriptBridge.callHandler('loaded', {});
window.addEventListener('load', function() { WebViewJavascriptBridge.callHandler('loaded', {}); });
</script>)");
    });
    ASSERT_TRUE(load(base() + "/loaded.html"));
    ASSERT_TRUE(waitForEngine([&] { return finishesSeen.size() == 2; })) << finishesSeen.size();
    EXPECT_EQ(finishesSeen[0], 0) << "posted while the page was loading";
    EXPECT_EQ(finishesSeen[1], 1) << "posted at the load: after the finish";
}

TEST_F(EngineWebViewTest, TheDriversTapsAndTypingReachThePageAtTheSamePoints)
{
    server().handle(HostRole::ContentHost, "GET", "/form.html", [](const SandboxRequest&) {
        return html(R"(<body style="margin:0">
<input id="field" style="position:absolute;left:0;top:200px;width:320px;height:60px;border:0">
<script>var taps = []; document.addEventListener('click', function(e) { taps.push(e.clientX + ',' + e.clientY); });</script>
</body>)");
    });
    platform::testing::UIDriver::resetUI();
    platform::testing::UIDriver driver(environment());
    auto page = platform::ui::ViewController::create();
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    webView_->setFrame({ { 0, 100 }, { 320, 480 } });
    page->view()->addSubview(webView_);
    ASSERT_TRUE(load(base() + "/form.html"));

    // The field lies 200 points down the page, and the page 100 points down the window.
    ASSERT_TRUE(driver.tapAt({ 40, 330 })) << driver.describeScreen();
    ASSERT_TRUE(waitForEngine([&] { return evaluate("taps.join(';')") == "40,230"; }))
        << evaluate("taps.join(';')");
    EXPECT_EQ(evaluate("document.activeElement && document.activeElement.id"), "field");
    EXPECT_TRUE(driver.typeText("ab"));
    EXPECT_TRUE(driver.typeText("中文"));
    EXPECT_TRUE(driver.deleteBackward());
    ASSERT_TRUE(waitForEngine([&] { return evaluate("document.getElementById('field').value") == "ab中"; }))
        << evaluate("document.getElementById('field').value");
    EXPECT_TRUE(platform::ui::Keyboard::shared().isVisible()) << "the field has the keyboard";
    // A tap on the page outside its field lets the keyboard go, and typing reaches nothing.
    ASSERT_TRUE(driver.tapAt({ 40, 150 })) << driver.describeScreen();
    ASSERT_TRUE(waitForEngine([&] { return evaluate("taps.join(';')") == "40,230;40,50"; }))
        << evaluate("taps.join(';')");
    driver.runUntilIdle();
    EXPECT_FALSE(platform::ui::Keyboard::shared().isVisible());
    EXPECT_FALSE(driver.typeText("x"));
    page->view()->removeFromSuperview();
    platform::testing::UIDriver::resetUI();
}

// A finger that lands on a link while the page draws a new frame (whose text places the page's targets
// anew) still clicks the link when it lifts: the target it landed on stays its own.
TEST_F(EngineWebViewTest, ALinkTappedWhileThePageDrawsStillOpens)
{
    server().handle(HostRole::ContentHost, "GET", "/busy.html", [](const SandboxRequest&) {
        return html(R"(<body style="margin:0"><a id="go" href="#" style="display:block;height:60px"
onclick="window.clicked = (window.clicked || 0) + 1; return false">打开</a><p id="tick">0</p></body>)");
    });
    platform::testing::UIDriver::resetUI();
    platform::testing::UIDriver driver(environment());
    auto page = platform::ui::ViewController::create();
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    webView_->setFrame({ { 0, 0 }, { 320, 480 } });
    page->view()->addSubview(webView_);
    ASSERT_TRUE(load(base() + "/busy.html"));
    std::shared_ptr<platform::ui::View> link;
    ASSERT_TRUE(waitForEngine([&] { return (link = driver.findByText("打开")) != nullptr; }));

    const auto at = platform::testing::UIDriver::screenCenter(*link);
    link.reset();
    ASSERT_TRUE(driver.fingerDown(at));
    // The page changes under the finger: a new frame, and its text read, before the lift.
    const auto frames = webView_->frameCount();
    EXPECT_EQ(evaluate("document.getElementById('tick').textContent = '1'; 'ok'"), "ok");
    ASSERT_TRUE(waitForFrame(frames));
    ASSERT_TRUE(waitForEngine([&] { return webView_->displayedText().find("1") != std::string::npos; }));
    ASSERT_TRUE(driver.fingerUp(at));
    EXPECT_TRUE(waitForEngine([&] { return evaluate("String(window.clicked)") == "1"; }))
        << evaluate("String(window.clicked)");
    page->view()->removeFromSuperview();
    platform::testing::UIDriver::resetUI();
}

// A link that wraps onto a second line is tapped on its own lines: its targets are its line boxes, so
// the link before it on the first line is not covered by the wrapping link's bounding box.
TEST_F(EngineWebViewTest, AWrappedLinkCoversNotTheLinkBesideIt)
{
    server().handle(HostRole::ContentHost, "GET", "/funds.html", [](const SandboxRequest&) {
        return html(R"(<body style="margin:0"><div style="width:200px;font-size:20px;line-height:30px">
<a href="#" onclick="window.opened = (window.opened || '') + 'b'; return false">购买广发货币基金</a>
<a href="#" onclick="window.opened = (window.opened || '') + 'a'; return false">购买汇添富货币基金</a>
</div></body>)");
    });
    platform::testing::UIDriver::resetUI();
    platform::testing::UIDriver driver(environment());
    auto page = platform::ui::ViewController::create();
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    webView_->setFrame({ { 0, 0 }, { 320, 480 } });
    page->view()->addSubview(webView_);
    ASSERT_TRUE(load(base() + "/funds.html"));
    ASSERT_TRUE(waitForEngine([&] { return driver.findByText("购买汇添富货币基金") != nullptr; }));
    ASSERT_EQ(evaluate("String(document.links[1].getClientRects().length)"), "2") << "the second link wraps";

    ASSERT_TRUE(driver.tapText("购买广发货币基金")) << driver.describeScreen();
    ASSERT_TRUE(waitForEngine([&] { return evaluate("String(window.opened)") == "b"; }))
        << evaluate("String(window.opened)");
    ASSERT_TRUE(driver.tapText("购买汇添富货币基金")) << driver.describeScreen();
    EXPECT_TRUE(waitForEngine([&] { return evaluate("String(window.opened)") == "ba"; }))
        << evaluate("String(window.opened)");
    page->view()->removeFromSuperview();
    platform::testing::UIDriver::resetUI();
}

// A drag on a long page scrolls it, as a finger does on a phone, and selects none of its text; the wheel
// scrolls it too, the page's own scrolling (a script's) moves the view's offset with it, and a tap on a
// link after the scroll opens the link at its new place on the screen.
TEST_F(EngineWebViewTest, ADragAndTheWheelScrollThePageAndATapLandsWhereTheLinkNowIs)
{
    server().handle(HostRole::ContentHost, "GET", "/long.html", [](const SandboxRequest&) {
        std::string rows;
        for (int row = 1; row <= 40; ++row)
            rows += "<p style=\"height:40px;margin:0\">第" + std::to_string(row) + "行 可选的文字</p>";
        return html("<body style=\"margin:0\">" + rows
            + "<a id=\"last\" href=\"#bottom\" onclick=\"window.clicked = (window.clicked || 0) + 1\""
              " style=\"display:block;height:40px\">最后一项</a></body>");
    });
    platform::testing::UIDriver::resetUI();
    platform::testing::UIDriver driver(environment());
    auto page = platform::ui::ViewController::create();
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    webView_->setFrame({ { 0, 0 }, { 320, 480 } });
    page->view()->addSubview(webView_);
    ASSERT_TRUE(load(base() + "/long.html"));
    auto scroller = webView_->scrollView();
    ASSERT_TRUE(scroller);
    ASSERT_TRUE(waitForEngine([&] { return scroller->contentSize().height >= 1640; }))
        << scroller->contentSize().height;
    auto scrollY = [&] { return evaluate("String(window.scrollY)"); };

    // A drag up by 200 points: the page scrolls by as much, and nothing of it is selected.
    // (Held still at its end, so the page does not coast on.)
    ASSERT_TRUE(driver.drag({ { 160, 400 }, { 160, 300 }, { 160, 200 }, { 160, 200 } }, 0.25));
    ASSERT_TRUE(waitForEngine([&] { return !scroller->isDecelerating() && std::stod(scrollY()) >= 150; }))
        << scrollY();
    EXPECT_EQ(evaluate("String(window.getSelection())"), "") << "the drag selected the page's text";
    EXPECT_NEAR(scroller->contentOffset().y, std::stod(scrollY()), 0.5);
    const double afterDrag = std::stod(scrollY());

    // The wheel over the page scrolls it on by 300 points.
    ASSERT_EQ(driver.scrollWheel({ 160, 240 }, 0, 300), scroller) << driver.describeScreen();
    ASSERT_TRUE(waitForEngine([&] { return std::stod(scrollY()) == afterDrag + 300; })) << scrollY();

    // The page scrolls itself to its end: the view's offset follows, the last item is in view and
    // a tap on it opens it.
    EXPECT_EQ(evaluate("window.scrollTo(0, document.body.scrollHeight); String(window.scrollY)"), "1160");
    ASSERT_TRUE(waitForEngine([&] { return scroller->contentOffset().y == 1160; }))
        << scroller->contentOffset().y;
    std::shared_ptr<platform::ui::View> last;
    ASSERT_TRUE(waitForEngine([&] {
        last = driver.findByText("最后一项");
        return last && platform::testing::UIDriver::screenCenter(*last).y > 400
            && platform::testing::UIDriver::screenCenter(*last).y < 480;
    })) << driver.describeScreen();
    ASSERT_TRUE(driver.tap(last));
    ASSERT_TRUE(waitForEngine([&] { return evaluate("String(window.clicked)") == "1"; }))
        << evaluate("String(window.clicked)");

    // A drag with the page at its end moves it back up by the drag's length, however the finger ends.
    ASSERT_TRUE(driver.drag({ { 160, 100 }, { 160, 250 }, { 160, 300 } }, 0.25));
    ASSERT_TRUE(waitForEngine([&] { return std::stod(scrollY()) <= 1010; })) << scrollY();
    EXPECT_EQ(evaluate("String(window.clicked)"), "1") << "the drag was taken for a tap";
    page->view()->removeFromSuperview();
    platform::testing::UIDriver::resetUI();
}

// A wheel over the page is done once the engine has drawn the scrolled page: a picture of the screen
// taken right after it (a script's screenshot after its scroll) shows the new place, not the old one.
TEST_F(EngineWebViewTest, AfterTheWheelTheScreenImageShowsTheScrolledPage)
{
    server().handle(HostRole::ContentHost, "GET", "/halves.html", [](const SandboxRequest&) {
        return html("<body style=\"margin:0\"><div style=\"height:1000px;background:#ff0000\"></div>"
                    "<div style=\"height:1000px;background:#0000ff\"></div></body>");
    });
    platform::testing::UIDriver::resetUI();
    platform::testing::UIDriver driver(environment());
    auto page = platform::ui::ViewController::create();
    auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    window->setRootViewController(page);
    window->makeKeyAndVisible();
    webView_->setFrame({ { 0, 0 }, { 320, 480 } });
    page->view()->addSubview(webView_);
    ASSERT_TRUE(load(base() + "/halves.html"));
    auto scroller = webView_->scrollView();
    ASSERT_TRUE(scroller);
    ASSERT_TRUE(waitForEngine([&] {
        auto image = webView_->screenImage();
        return scroller->contentSize().height >= 2000 && image && pixelAt(*image, 160, 100) == 0xFF0000;
    }));
    // Each wheel lands the top of the screen in the other half; the image is looked at at once.
    const struct {
        double dy;
        std::uint32_t colour;
    } wheels[] = { { 1200, 0x0000FF }, { -1100, 0xFF0000 }, { 1000, 0x0000FF } };
    for (const auto& wheel : wheels) {
        ASSERT_EQ(driver.scrollWheel({ 160, 240 }, 0, wheel.dy), scroller) << driver.describeScreen();
        auto image = webView_->screenImage();
        ASSERT_TRUE(image);
        EXPECT_EQ(pixelAt(*image, 160, 100), wheel.colour) << "after the wheel by " << wheel.dy;
        EXPECT_EQ(pixelAt(*image, 160, 400), wheel.colour) << "after the wheel by " << wheel.dy;
    }
    page->view()->removeFromSuperview();
    platform::testing::UIDriver::resetUI();
}

} // namespace

namespace {

// Answers the page and its script of one folder from memory, as the packaged pages' protocol does;
// every other request goes on to the network.
class EnginePackagedProtocol final : public platform::net::URLProtocol {
public:
    using URLProtocol::URLProtocol;
    static bool canInitWithRequest(const URLRequest& request)
    {
        const std::string& path = request.url().path();
        return path == "/pkg/index.html" || path == "/pkg/app.js";
    }
    void startLoading() override
    {
        const bool page = request().url().path() == "/pkg/index.html";
        auto response = std::make_shared<platform::net::HTTPURLResponse>(request().url(), 200, "HTTP/1.1",
            platform::net::HTTPHeaderFields {
                { "Content-Type", page ? "text/html; charset=utf-8" : "application/javascript" } });
        client()->didReceiveResponse(
            *this, response, platform::net::URLProtocolClient::CacheStoragePolicy::NotAllowed);
        client()->didLoadData(*this,
            platform::dataFromString(page
                    ? "<html><head><title>Packaged</title><script src=\"app.js\"></script>"
                      "</head><body><img src=\"remote.png\" id=\"r\"></body></html>"
                    : "var packaged = 1;"));
        client()->didFinishLoading(*this);
    }
    void stopLoading() override { }
};

} // namespace

// The engine's requests take the URL loading's road through the process's proxy: a registered URL
// protocol answers the page and its script, so nothing of them reaches the server; a resource no
// protocol answers goes to the network (the engine itself may ask twice for a picture of a secure
// page, which it does without the proxy too).
TEST_F(EngineWebViewTest, RequestsGoThroughTheURLLoadingSoAProtocolAnswersThem)
{
    server().handle(HostRole::ContentHost, "GET", "/pkg/remote.png", [](const SandboxRequest&) {
        auto picture = sandbox::ContentImages::png(4, 4, 0x3366cc);
        return SandboxReply::text(std::string(picture.begin(), picture.end()), "image/png");
    });
    platform::net::URLProtocol::defineClass<EnginePackagedProtocol>("EnginePackagedProtocol");
    ASSERT_TRUE(platform::net::URLProtocol::registerClass("EnginePackagedProtocol"));
    for (bool secure : { true, false }) {
        SCOPED_TRACE(secure ? "https" : "http");
        server().clearLog();
        ASSERT_TRUE(load(base(secure) + "/pkg/index.html"));
        EXPECT_EQ(delegate_->failed, 0);
        EXPECT_EQ(evaluate("document.title"), "Packaged");
        EXPECT_EQ(evaluate("String(typeof packaged)"), "number");
        ASSERT_TRUE(waitForEngine(
            [&] { return !server().receivedRequests(HostRole::ContentHost, "/pkg/remote.png").empty(); }));
        EXPECT_TRUE(server().receivedRequests(HostRole::ContentHost, "/pkg/index.html").empty());
        EXPECT_TRUE(server().receivedRequests(HostRole::ContentHost, "/pkg/app.js").empty());
    }
    platform::net::URLProtocol::unregisterClass("EnginePackagedProtocol");
}

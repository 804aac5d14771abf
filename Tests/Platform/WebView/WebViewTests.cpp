#include "Platform/Foundation/TextEncoding.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URLError.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

using platform::Value;
using platform::net::URL;
using platform::net::URLRequest;
using platform::ui::WebView;
using platform::ui::WebViewDelegate;
using platform::ui::WebViewJavascriptBridge;
using sandbox::HostRole;
using sandbox::SandboxReply;
using sandbox::SandboxRequest;

namespace {

sandbox::SandboxServer& webViewTestServer()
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

SandboxReply webViewHTML(std::string body)
{
    return SandboxReply::text(std::move(body), "text/html; charset=utf-8");
}

class RecordingWebViewDelegate : public WebViewDelegate {
public:
    std::vector<std::string> asked;
    std::vector<NavigationType> types;
    std::vector<std::string> refused; // addresses answered NO
    int started = 0;
    int finished = 0;
    int failed = 0;
    long lastError = 0;
    bool shouldStartLoadWithRequest(WebView&, const URLRequest& request, NavigationType type) override
    {
        asked.push_back(request.url().absoluteString());
        types.push_back(type);
        for (const auto& prefix : refused)
            if (request.url().absoluteString().rfind(prefix, 0) == 0)
                return false;
        return true;
    }
    void webViewDidStartLoad(WebView&) override { started++; }
    void webViewDidFinishLoad(WebView&) override { finished++; }
    void didFailLoadWithError(WebView&, const platform::net::URLError& error) override
    {
        failed++;
        lastError = error.code();
    }
};

class WebViewTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server().removeHandlers();
        server().clearLog();
        webView_ = WebView::create({ { 0, 0 }, { 375, 600 } });
        delegate_ = std::make_shared<RecordingWebViewDelegate>();
        webView_->setDelegate(delegate_);
    }
    void TearDown() override
    {
        webView_.reset();
        PlatformTest::TearDown();
    }
    sandbox::SandboxServer& server() { return webViewTestServer(); }
    std::string base() { return server().baseURL(HostRole::ContentHost); }
    void load(const std::string& path)
    {
        int before = delegate_->finished + delegate_->failed;
        webView_->loadRequest(URLRequest(*URL::parse(base() + path)));
        ASSERT_TRUE(runMainUntil([&] { return delegate_->finished + delegate_->failed > before; }));
    }

    std::shared_ptr<WebView> webView_;
    std::shared_ptr<RecordingWebViewDelegate> delegate_;
};

TEST_F(WebViewTest, RunsInlineScriptsInOrderWithTitleAgentAndLocation)
{
    platform::UserDefaults::standard().registerDefaults(
        { { "UserAgent", Value(WebView::platformUserAgent() + "; KVPlumora/1.0") } });
    std::string agentSeen;
    server().handle(HostRole::ContentHost, "GET", "/page.html", [&](const SandboxRequest& request) {
        agentSeen = request.header("User-Agent");
        return webViewHTML(R"(<html><head><title>Old title</title>
<script>var order = []; order.push('first'); document.title = 'New ' + document.title;</script></head>
<body><p>Hello &amp; welcome</p><a href="/next.html">Next page</a>
<script>order.push('second'); var agent = navigator.userAgent; var where = location.pathname + location.search;</script>
</body></html>)");
    });
    load("/page.html?x=1");
    EXPECT_EQ(delegate_->started, 1);
    EXPECT_EQ(delegate_->finished, 1);
    EXPECT_EQ(webView_->title(), "New Old title");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("order.join(',')"), "first,second");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("where"), "/page.html?x=1");
    EXPECT_EQ(agentSeen, WebView::platformUserAgent() + "; KVPlumora/1.0");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("agent"), agentSeen);
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("undefinedName.x"), "")
        << "an error answers empty";
    ASSERT_EQ(webView_->links().size(), 1u);
    EXPECT_EQ(webView_->links()[0].text, "Next page");
    EXPECT_NE(webView_->bodyText().find("Hello & welcome"), std::string::npos);
    EXPECT_NE(webView_->displayedText().find("New Old title"), std::string::npos);
}

TEST_F(WebViewTest, EveryDocumentGetsAFreshContextAndScriptNavigationAsksTheDelegate)
{
    server().handle(HostRole::ContentHost, "GET", "/one.html", [](const SandboxRequest&) {
        return webViewHTML("<title>One</title><script>var mark = 'one';</script>");
    });
    server().handle(HostRole::ContentHost, "GET", "/two.html", [](const SandboxRequest&) {
        return webViewHTML("<title>Two</title><script>var seen = typeof mark;</script>");
    });
    load("/one.html");
    EXPECT_FALSE(webView_->canGoBack());
    // Refused navigation stays on the page.
    delegate_->refused = { base() + "/two.html" };
    webView_->stringByEvaluatingJavaScriptFromString("location.href = '/two.html'");
    runMainUntilIdle();
    EXPECT_EQ(webView_->title(), "One");
    EXPECT_EQ(delegate_->asked.back(), base() + "/two.html");
    delegate_->refused.clear();
    webView_->stringByEvaluatingJavaScriptFromString("location.href = 'two.html'");
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 2; }));
    EXPECT_EQ(webView_->title(), "Two");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("seen"), "undefined");
    EXPECT_TRUE(webView_->canGoBack());
    webView_->goBack();
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 3; }));
    EXPECT_EQ(webView_->title(), "One");
    EXPECT_EQ(delegate_->types.back(), WebViewDelegate::NavigationType::BackForward);
    EXPECT_FALSE(webView_->canGoBack());
}

TEST_F(WebViewTest, RedirectsAreAskedAndARefusedOneStopsTheLoad)
{
    server().handle(HostRole::ContentHost, "GET", "/jump",
        [&](const SandboxRequest&) { return SandboxReply::redirect(base() + "/landing.html?ticket=abc"); });
    server().handle(HostRole::ContentHost, "GET", "/landing.html",
        [](const SandboxRequest&) { return webViewHTML("<title>Landing</title>"); });
    load("/jump");
    EXPECT_EQ(webView_->title(), "Landing");
    ASSERT_EQ(delegate_->asked.size(), 2u);
    EXPECT_EQ(delegate_->asked[1], base() + "/landing.html?ticket=abc");
    EXPECT_EQ(webView_->request().url().absoluteString(), base() + "/landing.html?ticket=abc");

    delegate_->refused = { base() + "/landing.html" };
    webView_->loadRequest(URLRequest(*URL::parse(base() + "/jump")));
    ASSERT_TRUE(runMainUntil([&] { return !webView_->isLoading(); }));
    runMainUntilIdle();
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/landing.html").size(), 1u)
        << "the refused redirect is not followed";
}

TEST_F(WebViewTest, CookiesTimersAndMessages)
{
    server().handle(HostRole::ContentHost, "GET", "/c.html", [](const SandboxRequest&) {
        auto reply = webViewHTML(R"(<script>
document.cookie = 'fromPage=1; path=/';
var cookies = document.cookie;
var ticks = 0;
setTimeout(function () { ticks += 1; platformWebView.postMessage('after ' + ticks); }, 2000);
var repeat = setInterval(function () { ticks += 10; }, 500);
setTimeout(function () { clearInterval(repeat); }, 1200);
</script>)");
        reply.setCookies.push_back("fromServer=yes; Path=/");
        return reply;
    });
    std::vector<std::string> messages;
    webView_->setMessageHandler([&](WebView&, const std::string& message) { messages.push_back(message); });
    load("/c.html");
    std::string cookies = webView_->stringByEvaluatingJavaScriptFromString("cookies");
    EXPECT_NE(cookies.find("fromServer=yes"), std::string::npos);
    EXPECT_NE(cookies.find("fromPage=1"), std::string::npos);
    auto stored = platform::net::HTTPCookieStorage::shared().cookiesForURL(*URL::parse(base() + "/"));
    EXPECT_TRUE(
        std::any_of(stored.begin(), stored.end(), [](const auto& c) { return c.name() == "fromPage"; }));
    EXPECT_TRUE(messages.empty());
    advance(1.0);
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ticks"), "20");
    advance(1.1);
    runMainUntilIdle();
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ticks"), "21");
    EXPECT_EQ(messages, std::vector<std::string> { "after 21" });
}

TEST_F(WebViewTest, AFailedLoadIsReported)
{
    webView_->loadRequest(URLRequest(*URL::parse("http://127.0.0.1:1/none.html")));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->failed == 1; }));
    EXPECT_FALSE(webView_->isLoading());
    EXPECT_NE(delegate_->lastError, 0);
}

TEST_F(WebViewTest, ResourcesLoadWithTheDocumentAsReferer)
{
    server().handle(HostRole::ContentHost, "GET", "/r.html", [](const SandboxRequest&) {
        return webViewHTML(
            R"(<img src="a.png"><link rel="stylesheet" href="/s.css"><script src="/x.js"></script>
<script>var after = typeof fromFile;</script>)");
    });
    server().handle(HostRole::ContentHost, "GET", "/a.png",
        [](const SandboxRequest&) { return SandboxReply::text("png"); });
    server().handle(HostRole::ContentHost, "GET", "/s.css",
        [](const SandboxRequest&) { return SandboxReply::text("b{}"); });
    server().handle(HostRole::ContentHost, "GET", "/x.js",
        [](const SandboxRequest&) { return SandboxReply::text("var fromFile = 1;"); });
    load("/r.html");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("after"), "number")
        << "linked scripts run in order";
    for (const char* path : { "/a.png", "/s.css", "/x.js" }) {
        auto request = server().lastRequest(HostRole::ContentHost, path);
        ASSERT_TRUE(request) << path;
        EXPECT_EQ(request->header("Referer"), base() + "/r.html") << path;
    }
}

TEST_F(WebViewTest, BridgeCallsBothWaysAndPassesEventsOn)
{
    server().handle(HostRole::ContentHost, "GET", "/b.html", [](const SandboxRequest&) {
        return webViewHTML(R"(<script>
var answers = [];
WebViewJavascriptBridge.registerHandler('fromNative', function (data, respond) { respond({ got: data.n * 2 }); });
WebViewJavascriptBridge.callHandler('echo', { text: 'hi' }, function (answer) { answers.push(answer); });
WebViewJavascriptBridge.callHandler('unknownName', 'x');
</script>)");
    });
    std::vector<Value> echoed;
    std::vector<Value> unnamed;
    auto bridge = WebViewJavascriptBridge::bridgeForWebView(
        webView_, delegate_, [&](const Value& data, auto) { unnamed.push_back(data); });
    bridge->registerHandler(
        "echo", [&](const Value& data, WebViewJavascriptBridge::ResponseCallback respond) {
            echoed.push_back(data);
            respond(Value("back: " + data["text"].string()));
        });
    load("/b.html");
    EXPECT_EQ(delegate_->finished, 1) << "events reach the delegate given to the bridge";
    runMainUntilIdle();
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0]["text"], Value("hi"));
    EXPECT_EQ(unnamed, std::vector<Value> { Value("x") });
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("answers[0]"), "back: hi");
    Value fromPage;
    bridge->callHandler("fromNative", Value::dictionary({ { "n", Value(21) } }),
        [&](const Value& answer) { fromPage = answer; });
    runMainUntilIdle();
    EXPECT_EQ(fromPage["got"], Value(42));
}

} // namespace

TEST_F(WebViewTest, LoadedDataIsMarkupOnlyForHtmlAndIsDecodedByItsEncoding)
{
    const auto helpBase = URL::parse(base() + "/help/");
    // GB 18030 bytes of "短信" inside a page that runs a script.
    auto gbText = platform::TextEncoding::encode(
        "<html><head><title>帮助</title><script>var ran = 'yes';</script></head><body>短信</body></html>",
        platform::TextEncoding::GB18030);
    ASSERT_TRUE(gbText);
    int before = delegate_->finished;
    webView_->loadData(*gbText, "text/html; charset=GBK", std::string("GB18030"), helpBase);
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->title(), "帮助");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ran"), "yes");
    EXPECT_NE(webView_->bodyText().find("短信"), std::string::npos);
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("location.pathname"), "/help/");

    const std::string plain = "<script>var ran2 = 'no';</script> 1 < 2";
    before = delegate_->finished;
    webView_->loadData(platform::Data(plain.begin(), plain.end()), "text/plain", std::nullopt, helpBase);
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("typeof ran2"), "undefined")
        << "plain text runs nothing";
    EXPECT_NE(webView_->bodyText().find("1 < 2"), std::string::npos);
}

TEST_F(WebViewTest, ScriptsMayAddElementsToTheHeadAndReadThemBack)
{
    int before = delegate_->finished;
    webView_->loadHTMLString(
        "<html><head><title>t</title></head><body><p>text</p></body></html>", URL::parse(base() + "/"));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString(
                  "var s = document.createElement('style'); s.type = 'text/css';"
                  "s.appendChild(document.createTextNode('HTML{color: red}'));"
                  "document.documentElement.firstChild.appendChild(s);"
                  "document.head.lastChild.tagName + ':' + "
                  "document.documentElement.firstChild.lastChild.textContent"),
        "STYLE:HTML{color: red}");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("document.body.innerText"), "text");
    before = delegate_->finished;
    webView_->loadHTMLString("<html><head></head><body></body></html>", URL::parse(base() + "/"));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("document.head.childNodes.length"), "0")
        << "a new document starts without them";
}

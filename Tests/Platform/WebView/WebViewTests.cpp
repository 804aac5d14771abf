/*
 * Drives a real WebView against the local sandbox server and checks what the page, the delegate
 * and the server each saw. A test registers handlers for its paths, loads a page and waits on the
 * main loop, then reads page state back by evaluating JavaScript, which answers with strings. Time
 * comes from the platform test clock, so timers, time-outs and timing marks move when a test or a
 * handler moves that clock. Plain HTTP tests use the first fixture; tests of XMLHttpRequest, error
 * events and navigation timing use a second one that extends it with HTTPS and short helpers.
 */
#include "Platform/Foundation/TextEncoding.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebView.h"
#include "Tests/Platform/WebView/WebViewTestSupport.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <cmath>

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

using webviewtest::RecordingWebViewDelegate;
using webviewtest::webViewHTML;
using webviewtest::webViewTestServer;

// Fixture with a fresh web view and recording delegate for each test, on top of the server that
// the whole program shares.
class WebViewTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The server outlives the test, so routes and logged requests of an earlier test would
        // otherwise answer or be counted in this one.
        server().removeHandlers();
        server().clearLog();
        webView_ = WebView::create({ { 0, 0 }, { 375, 600 } });
        delegate_ = std::make_shared<RecordingWebViewDelegate>();
        webView_->setDelegate(delegate_);
    }
    void TearDown() override
    {
        // The view goes before the platform teardown, while the services it was created under are
        // still set up.
        webView_.reset();
        PlatformTest::TearDown();
    }
    sandbox::SandboxServer& server() { return webViewTestServer(); }
    std::string base() { return server().baseURL(HostRole::ContentHost); }
    // Loads a path and returns once the delegate has heard one more finish or failure than before.
    // Failures count too, so a broken load ends the wait at once and the caller's own checks
    // report it. A failed assertion here leaves this helper but not the calling test.
    void load(const std::string& path)
    {
        // The sum is taken before the request starts: after one finished page it is 1, and the
        // wait ends at 2. Taken later, it could already include the event being waited for.
        int before = delegate_->finished + delegate_->failed;
        webView_->loadRequest(URLRequest(*URL::parse(base() + path)));
        ASSERT_TRUE(runMainUntil([&] { return delegate_->finished + delegate_->failed > before; }));
    }

    std::shared_ptr<WebView> webView_;
    std::shared_ptr<RecordingWebViewDelegate> delegate_;
};

TEST_F(WebViewTest, RunsInlineScriptsInOrderWithTitleAgentAndLocation)
{
    // The default has to be registered before the load, since the same string is expected in the
    // request header and in navigator.userAgent.
    platform::UserDefaults::standard().registerDefaults(
        { { "UserAgent", Value(WebView::platformUserAgent() + "; KVPlumora/1.0") } });
    std::string agentSeen;
    server().handle(HostRole::ContentHost, "GET", "/page.html", [&](const SandboxRequest& request) {
        agentSeen = request.header("User-Agent");
        // The two scripts share one global scope: the second pushes to the array made by the
        // first. The first runs when the title element has already been read, so it sees 'Old
        // title' and puts 'New ' before it.
        return webViewHTML(R"(<html><head><title>Old title</title>
<script>var order = []; order.push('first'); document.title = 'New ' + document.title;</script></head>
<body><p>Hello &amp; welcome</p><a href="/next.html">Next page</a>
<script>order.push('second'); var agent = navigator.userAgent; var where = location.pathname + location.search;</script>
</body></html>)");
    });
    // The handler is registered for the bare path, and the query still reaches the page through
    // location.search.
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
    // The displayed text holds the title as well as the body, in the form the script left it.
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
    // The first page leaves nothing to go back to; its global variable is what the second page
    // later looks for.
    load("/one.html");
    EXPECT_FALSE(webView_->canGoBack());
    // Refused navigation stays on the page.
    delegate_->refused = { base() + "/two.html" };
    // A script navigation goes through shouldStartLoadWithRequest like a native one. A refusal
    // brings no finish event to wait for, so the test runs the loop until it is idle and then
    // checks that the title has not changed.
    webView_->stringByEvaluatingJavaScriptFromString("location.href = '/two.html'");
    runMainUntilIdle();
    EXPECT_EQ(webView_->title(), "One");
    EXPECT_EQ(delegate_->asked.back(), base() + "/two.html");
    delegate_->refused.clear();
    // A relative address this time: 'two.html' resolved against /one.html gives the same address
    // that was refused a moment ago, now allowed because the refused list is empty.
    webView_->stringByEvaluatingJavaScriptFromString("location.href = 'two.html'");
    // The refused attempt added nothing to the count, so the second finish belongs to the second
    // page.
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 2; }));
    EXPECT_EQ(webView_->title(), "Two");
    // The variable mark was global in the first page. The typeof test in the second page answers
    // 'undefined' instead of 'string', which shows that no globals were carried over.
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("seen"), "undefined");
    EXPECT_TRUE(webView_->canGoBack());
    webView_->goBack();
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 3; }));
    EXPECT_EQ(webView_->title(), "One");
    // Going back asks the delegate as well, and the type tells it apart from a script or native
    // navigation.
    EXPECT_EQ(delegate_->types.back(), WebViewDelegate::NavigationType::BackForward);
    // Back at the first entry, the view has no earlier page again.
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
    // One load asks twice: first for /jump, then for the address the redirect names.
    ASSERT_EQ(delegate_->asked.size(), 2u);
    EXPECT_EQ(delegate_->asked[1], base() + "/landing.html?ticket=abc");
    EXPECT_EQ(webView_->request().url().absoluteString(), base() + "/landing.html?ticket=abc");

    // Refusal matches by prefix, so this entry also covers the address with the ticket query,
    // while /jump itself is still allowed.
    delegate_->refused = { base() + "/landing.html" };
    webView_->loadRequest(URLRequest(*URL::parse(base() + "/jump")));
    // Waiting on isLoading keeps the test independent of whether a refused redirect is told as a
    // finish or as a failure. The idle run after it gives a wrongly followed redirect time to
    // reach the server.
    ASSERT_TRUE(runMainUntil([&] { return !webView_->isLoading(); }));
    runMainUntilIdle();
    // The log is not cleared between the two loads, so the single request counted here is the one
    // from the first, allowed redirect.
    EXPECT_EQ(server().receivedRequests(HostRole::ContentHost, "/landing.html").size(), 1u)
        << "the refused redirect is not followed";
}

TEST_F(WebViewTest, CookiesTimersAndMessages)
{
    server().handle(HostRole::ContentHost, "GET", "/c.html", [](const SandboxRequest&) {
        // Three timers share ticks: the interval adds 10 at 500 and 1000 ms, it is cancelled at
        // 1200 ms, and the one-shot timer adds 1 and posts its message at 2000 ms.
        auto reply = webViewHTML(R"(<script>
document.cookie = 'fromPage=1; path=/';
var cookies = document.cookie;
var ticks = 0;
setTimeout(function () { ticks += 1; platformWebView.postMessage('after ' + ticks); }, 2000);
var repeat = setInterval(function () { ticks += 10; }, 500);
setTimeout(function () { clearInterval(repeat); }, 1200);
</script>)");
        // The page reads document.cookie in its first script, so the cookie from this reply has to
        // be stored before any script runs.
        reply.setCookies.push_back("fromServer=yes; Path=/");
        return reply;
    });
    std::vector<std::string> messages;
    webView_->setMessageHandler([&](WebView&, const std::string& message,
                                    const WebView::ScriptMessageSender&) { messages.push_back(message); });
    load("/c.html");
    std::string cookies = webView_->stringByEvaluatingJavaScriptFromString("cookies");
    EXPECT_NE(cookies.find("fromServer=yes"), std::string::npos);
    EXPECT_NE(cookies.find("fromPage=1"), std::string::npos);
    // A cookie the script writes must land in the shared store, where native requests find it too,
    // and not just in the page.
    auto stored = platform::net::HTTPCookieStorage::shared().cookiesForURL(*URL::parse(base() + "/"));
    EXPECT_TRUE(
        std::any_of(stored.begin(), stored.end(), [](const auto& c) { return c.name() == "fromPage"; }));
    // The load itself does not move the test clock past a timer, so nothing has been posted yet.
    EXPECT_TRUE(messages.empty());
    // At 1.0 s the interval has fired twice, which gives 20.
    advance(1.0);
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ticks"), "20");
    // This brings the clock to 2.1 s. The interval was cleared before its third turn at 1.5 s, so
    // only the one-shot timer adds to the 20.
    advance(1.1);
    runMainUntilIdle();
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ticks"), "21");
    EXPECT_EQ(messages, std::vector<std::string> { "after 21" });
}

// A delegate that, the moment a navigation starts, uses the old document's context as a native answer
// would: it writes a cookie and posts.
class LateWritingDelegate : public RecordingWebViewDelegate {
public:
    void webViewDidStartLoad(WebView& view) override
    {
        // The base call raises started first, so the test below is false for the first load, which
        // has no old document, and true from the second navigation on.
        RecordingWebViewDelegate::webViewDidStartLoad(view);
        if (started > 1)
            view.stringByEvaluatingJavaScriptFromString(
                "document.cookie = 'late=1; path=/'; platformWebView.postMessage('late');");
    }
};

TEST_F(WebViewTest, MessagesCarryTheirDocumentAndAReplacedDocumentNoLongerSpeaks)
{
    auto late = std::make_shared<LateWritingDelegate>();
    // The fixture's pointer is replaced along with the view's delegate, because load() and the
    // waits count events on delegate_.
    delegate_ = late;
    webView_->setDelegate(delegate_);
    // The redirect target is given without a host, so it has to be resolved against the address
    // that sent it.
    server().handle(HostRole::ContentHost, "GET", "/from.html",
        [](const SandboxRequest&) { return SandboxReply::redirect("/first.html?a=1"); });
    server().handle(HostRole::ContentHost, "GET", "/first.html",
        [](const SandboxRequest&) { return webViewHTML("<title>First</title>"); });
    server().handle(HostRole::ContentHost, "GET", "/second.html",
        [](const SandboxRequest&) { return webViewHTML("<title>Second</title>"); });
    std::vector<std::pair<std::string, std::string>> messages;
    webView_->setMessageHandler(
        [&](WebView&, const std::string& message, const WebView::ScriptMessageSender& sender) {
            // The message and the address of its document are stored as a pair, so the checks can
            // tell who spoke and not just what was said.
            EXPECT_TRUE(sender.mainFrame);
            messages.emplace_back(message, sender.documentURL.absoluteString());
        });
    load("/from.html");
    webView_->stringByEvaluatingJavaScriptFromString("platformWebView.postMessage('hello')");
    runMainUntilIdle();
    // The committed address: where the redirect led.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], std::make_pair(std::string("hello"), base() + "/first.html?a=1"));

    // In one turn: away to another page, then post. The message arrives after the navigation began.
    webView_->stringByEvaluatingJavaScriptFromString(
        "location.href = '/second.html'; platformWebView.postMessage('after leaving');");
    // Two attempts by the old page to speak fall in this wait: the post in the same script turn,
    // and the cookie and post made by the delegate when the second navigation starts.
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 2; }));
    // Messages arrive through the main loop, so it is drained before the count is checked;
    // otherwise a late message could slip in after the check.
    runMainUntilIdle();
    EXPECT_EQ(webView_->title(), "Second");
    EXPECT_EQ(messages.size(), 1u) << "the old document's messages are dropped";
    // The check is by name over the whole store for this host, since other cookies would be no
    // fault here.
    for (const auto& cookie :
        platform::net::HTTPCookieStorage::shared().cookiesForURL(*URL::parse(base() + "/")))
        EXPECT_NE(cookie.name(), "late") << "the old document wrote a cookie after it was left";

    // The new document speaks as itself.
    webView_->stringByEvaluatingJavaScriptFromString("platformWebView.postMessage('second')");
    runMainUntilIdle();
    // Two in total, 'hello' and 'second', so neither message from the left document turned up in
    // the meantime either.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], std::make_pair(std::string("second"), base() + "/second.html"));
}

TEST_F(WebViewTest, AFailedLoadIsReported)
{
    // This address goes past the sandbox to port 1 of the local machine. The test relies on
    // nothing answering there, so that the failure comes from the connection and not from an HTTP
    // reply.
    webView_->loadRequest(URLRequest(*URL::parse("http://127.0.0.1:1/none.html")));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->failed == 1; }));
    // By the time the delegate hears of the failure, the view must no longer count as loading.
    EXPECT_FALSE(webView_->isLoading());
    EXPECT_NE(delegate_->lastError, 0);
}

TEST_F(WebViewTest, ResourcesLoadWithTheDocumentAsReferer)
{
    server().handle(HostRole::ContentHost, "GET", "/r.html", [](const SandboxRequest&) {
        // The inline script follows the linked one and records the type of a variable that the
        // linked file defines. It would read 'undefined' if the page ran on without waiting for
        // the file.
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
    // The image, the style sheet and the script are all expected in the log as soon as the load
    // has finished, with no further wait, so the finish event has to come after their requests.
    for (const char* path : { "/a.png", "/s.css", "/x.js" }) {
        auto request = server().lastRequest(HostRole::ContentHost, path);
        // Stops the test before the pointer-like result is read when the resource was never
        // requested.
        ASSERT_TRUE(request) << path;
        EXPECT_EQ(request->header("Referer"), base() + "/r.html") << path;
    }
}

TEST_F(WebViewTest, BridgeCallsBothWaysAndPassesEventsOn)
{
    server().handle(HostRole::ContentHost, "GET", "/b.html", [](const SandboxRequest&) {
        // The page calls native handlers while it is still loading. WebViewJavascriptBridge
        // therefore has to exist before the first script of the page runs, without the page
        // setting it up.
        return webViewHTML(R"(<script>
var answers = [];
WebViewJavascriptBridge.registerHandler('fromNative', function (data, respond) { respond({ got: data.n * 2 }); });
WebViewJavascriptBridge.callHandler('echo', { text: 'hi' }, function (answer) { answers.push(answer); });
WebViewJavascriptBridge.callHandler('unknownName', 'x');
</script>)");
    });
    std::vector<Value> echoed;
    std::vector<Value> unnamed;
    // The bridge is given the fixture's delegate, so it stands between the view and the recorder.
    // The last argument is the handler for calls whose name nobody registered, here 'unknownName'.
    auto bridge = WebViewJavascriptBridge::bridgeForWebView(
        webView_, delegate_, [&](const Value& data, auto) { unnamed.push_back(data); });
    // Registered before the load, because the page calls 'echo' from its first script.
    bridge->registerHandler(
        "echo", [&](const Value& data, WebViewJavascriptBridge::ResponseCallback respond) {
            echoed.push_back(data);
            respond(Value("back: " + data["text"].string()));
        });
    load("/b.html");
    EXPECT_EQ(delegate_->finished, 1) << "events reach the delegate given to the bridge";
    // The finish event does not promise that bridge calls have been delivered; draining the loop
    // lets the calls and the answer to 'echo' go through.
    runMainUntilIdle();
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0]["text"], Value("hi"));
    EXPECT_EQ(unnamed, std::vector<Value> { Value("x") });
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("answers[0]"), "back: hi");
    Value fromPage;
    // The call returns before the page has answered. The answer is written to a local variable
    // when the loop runs: the page doubles n, so 21 comes back as 42.
    bridge->callHandler("fromNative", Value::dictionary({ { "n", Value(21) } }),
        [&](const Value& answer) { fromPage = answer; });
    runMainUntilIdle();
    EXPECT_EQ(fromPage["got"], Value(42));
}

// Pages served over HTTPS by the sandbox, as the app's web pages are.
class WebViewPageScriptTest : public WebViewTest {
protected:
    void SetUp() override
    {
        // The base fixture creates the view first; the trust list is then set before any page of
        // the test is loaded.
        WebViewTest::SetUp();
        // The setting is static and applies to session configurations by default. Without the
        // sandbox's authority in it, the HTTPS loads would depend on a certificate the platform
        // does not know.
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server().trustedAuthority() });
    }
    void TearDown() override
    {
        // The view is released first, then the list is emptied, so the added authority does not
        // carry over to tests that run later in the same program.
        WebViewTest::TearDown();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
    }
    std::string secureBase() { return server().baseURL(HostRole::ContentHost, true); }
    // Like load(), but over HTTPS and strict about failure. The failed count covers the whole
    // test, so an earlier failure trips this check as well.
    void loadSecure(const std::string& path)
    {
        int before = delegate_->finished + delegate_->failed;
        webView_->loadRequest(URLRequest(*URL::parse(secureBase() + path)));
        ASSERT_TRUE(runMainUntil([&] { return delegate_->finished + delegate_->failed > before; }));
        ASSERT_EQ(delegate_->failed, 0);
    }
    // Evaluates in the current document and returns the result as text, so numbers and booleans
    // are compared as "200" or "true". An expression that throws reads as an empty string.
    std::string page(const std::string& expression)
    {
        return webView_->stringByEvaluatingJavaScriptFromString(expression);
    }
    // Waits until the expression reads "true". It is evaluated again on each poll, so it must not
    // change the page; one that throws reads as empty and simply counts as not true yet.
    bool pageSays(const std::string& expression)
    {
        return runMainUntil([&] { return page(expression) == "true"; });
    }
    // The clock counts in seconds as floating point. Rounding keeps a product such as 1234.9999
    // from being cut to a millisecond too early.
    long long nowMs() { return std::llround(clock().now() * 1000.0); }
};

TEST_F(WebViewPageScriptTest, XMLHttpRequestGoesOverTheSessionWithItsStatesHeadersAndBody)
{
    server().handle(HostRole::ContentHost, "GET", "/x.html", [](const SandboxRequest&) {
        // Three requests run side by side and log to shared lists under the prefixes g, p and m.
        // The state handler is set before open, so state 1 is recorded. The lower-case 'get' must
        // match the GET handler, and 'api/save' is resolved against /x.html.
        return webViewHTML(R"(<script>
var states = [], events = [], done = 0;
function watch(request, name) {
  request.onreadystatechange = function () { states.push(name + request.readyState); };
  ['loadstart', 'load', 'error', 'loadend'].forEach(function (type) {
    request.addEventListener(type, function (event) { events.push(name + ':' + type + ':' + event.target.status); if (type === 'loadend') done++; });
  });
}
var get = new XMLHttpRequest();
watch(get, 'g');
get.open('get', '/api/data?n=1');
get.setRequestHeader('X-Token', 'abc');
get.setRequestHeader('X-Token', 'def');
get.setRequestHeader('Cookie', 'forged=1');
get.send();
var post = new XMLHttpRequest();
watch(post, 'p');
post.open('POST', 'api/save', true);
post.setRequestHeader('Content-Type', 'application/json');
post.send(JSON.stringify({ amount: 5 }));
var missing = new XMLHttpRequest();
watch(missing, 'm');
missing.open('GET', '/api/none');
missing.send();
var beforeSend = get.readyState;
</script>)");
    });
    server().handle(HostRole::ContentHost, "GET", "/api/data", [](const SandboxRequest&) {
        // The figure is sent as a JSON string, so its trailing zero survives JSON.parse on the
        // page.
        auto reply = SandboxReply::text("{\"balance\":\"12.50\"}", "application/json");
        reply.headers.set("X-Reply", "yes");
        return reply;
    });
    std::string postedBody;
    server().handle(HostRole::ContentHost, "POST", "/api/save", [&](const SandboxRequest& request) {
        postedBody = request.body;
        return SandboxReply::text("saved", "text/plain", 201);
    });
    server().handle(HostRole::ContentHost, "GET", "/api/none",
        [](const SandboxRequest&) { return SandboxReply::text("no such thing", "text/plain", 404); });
    loadSecure("/x.html");
    EXPECT_EQ(page("beforeSend"), "1") << "open makes it OPENED; send does not answer at once";
    // The loadend listener raises done once per request, whether it loads or fails, so 3 means
    // that all of them have ended.
    ASSERT_TRUE(pageSays("done === 3"));

    // The order is checked within one request; how the three interleave is left open, hence the
    // filter by prefix.
    EXPECT_EQ(page("states.filter(function (s) { return s[0] === 'g'; }).join(',')"), "g1,g2,g3,g4");
    EXPECT_EQ(page("get.status"), "200");
    EXPECT_EQ(page("get.statusText"), "OK");
    EXPECT_EQ(page("JSON.parse(get.responseText).balance"), "12.50");
    EXPECT_EQ(page("get.getResponseHeader('x-reply')"), "yes") << "names compare without case";
    EXPECT_EQ(page("get.getResponseHeader('X-Absent') === null"), "true");
    // Names come back in lower case and lines end with CR LF, although the server set the header
    // as X-Reply.
    EXPECT_NE(page("get.getAllResponseHeaders()").find("x-reply: yes\r\n"), std::string::npos);
    EXPECT_EQ(page("get.responseURL"), secureBase() + "/api/data?n=1");
    // The status is 0 at loadstart because no reply has arrived, and load comes before loadend. No
    // error event may appear in between.
    EXPECT_EQ(page("events.filter(function (e) { return e[0] === 'g'; }).join(',')"),
        "g:loadstart:0,g:load:200,g:loadend:200");
    auto sent = server().lastRequest(HostRole::ContentHost, "/api/data");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->query, "n=1");
    EXPECT_EQ(sent->header("X-Token"), "abc, def") << "a repeated header is joined";
    EXPECT_EQ(sent->cookie("forged"), "") << "a page cannot set the Cookie header";
    EXPECT_EQ(sent->header("Referer"), secureBase() + "/x.html");
    EXPECT_EQ(sent->header("Origin"), "") << "same-origin requests carry no Origin";

    EXPECT_EQ(postedBody, "{\"amount\":5}");
    EXPECT_EQ(
        server().lastRequest(HostRole::ContentHost, "/api/save")->header("Content-Type"), "application/json");
    EXPECT_EQ(page("post.status + ' ' + post.responseText"), "201 saved");
    // An HTTP error is a loaded reply, not a network error.
    EXPECT_EQ(page("missing.status + ' ' + missing.responseText"), "404 no such thing");
    EXPECT_EQ(page("events.filter(function (e) { return e[0] === 'm'; }).join(',')"),
        "m:loadstart:0,m:load:404,m:loadend:404");
    // The 404 passes through the same four states as the 200.
    EXPECT_EQ(page("states.filter(function (s) { return s[0] === 'm'; }).join(',')"), "m1,m2,m3,m4");
}

TEST_F(WebViewPageScriptTest, RequestsKeepThePagesOriginRules)
{
    // Another host role over HTTPS gives another address, and so another origin than that of the
    // page.
    std::string collection = server().baseURL(HostRole::Collection, true);
    // Adds the headers with which a server shares a reply. The origin is echoed from the request
    // instead of using '*', because the wildcard is not accepted for requests with credentials.
    auto sharing = [](SandboxReply reply, const SandboxRequest& request) {
        reply.headers.set("Access-Control-Allow-Origin", request.header("Origin"));
        reply.headers.set("Access-Control-Allow-Credentials", "true");
        return reply;
    };
    server().handle(HostRole::Collection, "GET", "/shared",
        [&](const SandboxRequest& request) { return sharing(SandboxReply::text("shared"), request); });
    // No sharing headers here: the request reaches the server, but the page must not see the text
    // or even the status.
    server().handle(HostRole::Collection, "GET", "/private",
        [](const SandboxRequest&) { return SandboxReply::text("secret"); });
    // Answers the preflight, the OPTIONS request sent ahead of a cross-origin PUT. It allows
    // X-Sign and no other header, which is why the case with X-Other stops before its PUT.
    server().handle(HostRole::Collection, "OPTIONS", "/shared", [&](const SandboxRequest& request) {
        auto reply = sharing(SandboxReply::text(""), request);
        reply.headers.set("Access-Control-Allow-Methods", "PUT, DELETE");
        reply.headers.set("Access-Control-Allow-Headers", "X-Sign");
        return reply;
    });
    server().handle(HostRole::Collection, "PUT", "/shared",
        [&](const SandboxRequest& request) { return sharing(SandboxReply::text("put"), request); });
    // A PUT would be answered if it came, but this path has no OPTIONS handler. The refusal is
    // thus shown to come from the preflight and not from a missing route.
    server().handle(HostRole::Collection, "PUT", "/private",
        [](const SandboxRequest&) { return SandboxReply::text("put private"); });
    server().handle(HostRole::ContentHost, "GET", "/o.html",
        [](const SandboxRequest&) { return webViewHTML("<title>Origin</title>"); });
    loadSecure("/o.html");
    // The cookie is stored for the other origin up front, so whether it is sent depends on
    // withCredentials alone and not on an empty store.
    platform::net::HTTPCookieStorage::shared().setCookiesFromHeaders(
        { "sid=s3cret; Path=/" }, *URL::parse(collection + "/"));

    struct OriginCase {
        std::string method;
        std::string url;
        std::string setup; // script run between open and send
        std::string outcome; // the events the page sees, with the status and text
        bool sent; // the request itself reached the server
        // Checked only for requests that were sent; for the rest the value has no effect.
        bool withCookie;
    };
    // The outcome is 'load' or 'error', the status and the reply text, joined by spaces. A blocked
    // request has status 0 and no text, so it reads "error 0 " with a trailing space, whatever the
    // reason for the block was.
    std::vector<OriginCase> cases = {
        { "GET", collection + "/shared", "", "load 200 shared", true, false },
        { "GET", collection + "/shared", "r.withCredentials = true;", "load 200 shared", true, true },
        { "GET", collection + "/private", "", "error 0 ", true, false }, // sent, but not shared
        { "PUT", collection + "/shared", "r.setRequestHeader('X-Sign', '1');", "load 200 put", true, false },
        { "PUT", collection + "/shared", "r.setRequestHeader('X-Other', '1');", "error 0 ", false, false },
        { "PUT", collection + "/private", "", "error 0 ", false, false }, // no preflight answer
        { "GET", "file:///etc/passwd", "", "error 0 ", false, false },
        { "GET", "kvpay://pay?order=1", "", "error 0 ", false, false },
        { "GET", server().baseURL(HostRole::ContentHost, false) + "/o.html", "", "error 0 ", false,
            false }, // plain from secure
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.method + " " + check.url + " " + check.setup);
        // Each case looks at the whole log below, so requests of the previous case must be gone.
        server().clearLog();
        // The variables are declared again for each case in the same document, so outcome starts
        // empty and r is a new request. The setup text runs after open, where headers may be set,
        // and before send.
        page("var outcome = ''; var r = new XMLHttpRequest(); r.open('" + check.method + "', '" + check.url
            + "'); r.onload = function () { outcome = 'load ' + r.status + ' ' + r.responseText; };"
              "r.onerror = function () { outcome = 'error ' + r.status + ' ' + r.responseText; };"
            + check.setup + " r.send();");
        EXPECT_EQ(page("outcome"), "") << "never answered inside send";
        ASSERT_TRUE(pageSays("outcome !== ''"));
        EXPECT_EQ(page("outcome"), check.outcome);
        EXPECT_EQ(page("r.readyState"), "4");
        // Matched by method, so a preflight is not mistaken for the request itself: in the X-Other
        // case an OPTIONS request may be logged, but no PUT.
        std::optional<SandboxRequest> sent;
        for (const auto& request : server().receivedRequests())
            if (request.method == check.method)
                sent = request;
        ASSERT_EQ(sent.has_value(), check.sent);
        // Blocked cases end here, as there is no request whose headers could be read.
        if (!sent)
            continue;
        EXPECT_EQ(sent->header("Origin"), secureBase());
        EXPECT_EQ(sent->cookie("sid") == "s3cret", check.withCookie) << "cookies only with credentials";
        if (check.method == "PUT") {
            auto preflight = server().lastRequest(HostRole::Collection, "/shared");
            ASSERT_TRUE(preflight);
            // The log was cleared at the start of the case, so its first entry is the first
            // request the page caused.
            auto asked = server().receivedRequests().front();
            EXPECT_EQ(asked.method, "OPTIONS") << "asked first";
            EXPECT_EQ(asked.header("Access-Control-Request-Method"), "PUT");
            // The header names are listed in lower case, although the script wrote X-Sign.
            EXPECT_EQ(asked.header("Access-Control-Request-Headers"), "x-sign");
            EXPECT_EQ(asked.cookie("sid"), "");
        }
    }

    // A synchronous request is refused at open; an aborted one ends with abort and is never answered.
    EXPECT_EQ(
        page("(function () { try { new XMLHttpRequest().open('GET', '/o.html', false); return 'opened'; }"
             " catch (e) { return e.name; } })()"),
        "InvalidAccessError");
    // The state handler is attached after open, so state 1 is missing from the list. Calling abort
    // after send moves to state 4, then fires abort, and then falls back to state 0 without
    // another state event.
    page("var aborted = []; var a = new XMLHttpRequest(); a.open('GET', '/o.html');"
         "a.onreadystatechange = function () { aborted.push('state' + a.readyState); };"
         "a.onabort = function () { aborted.push('abort'); }; a.onload = function () { aborted.push('load'); "
         "};"
         "a.send(); a.abort(); aborted.push('after' + a.readyState);");
    // Gives an answer that was already on its way the chance to arrive; the list must still hold
    // the same three entries.
    runMainUntilIdle();
    EXPECT_EQ(page("aborted.join(',')"), "state4,abort,after0");
}

TEST_F(WebViewPageScriptTest, UncaughtErrorsReachOnerrorAndErrorListeners)
{
    server().handle(HostRole::ContentHost, "GET", "/e.html", [](const SandboxRequest&) {
        return webViewHTML("<html><head><title>Errors</title>\n<script>\nvar seen = [], heard = [];\n"
                           "window.onerror = function (message, source, line, column, error) {\n"
                           "  seen.push([message, source, line, column > 0, error instanceof Error && "
                           "error.message].join('|'));\n"
                           "};\n"
                           "window.addEventListener('error', function (event) {\n"
                           "  heard.push([event.message, event.filename, event.lineno, event.error && "
                           "event.error.message].join('|'));\n"
                           "});\n"
                           "</script></head><body>\n"
                           "<script>\n"
                           "var before = 1;\n"
                           "throw new Error('boom');\n"
                           "</script>\n"
                           "<script src=\"/broken.js\"></script>\n"
                           "<script>var after = before + 1;\n"
                           "setTimeout(function () { undefinedFunction(); }, 10);</script>\n"
                           "</body></html>");
    });
    server().handle(HostRole::ContentHost, "GET", "/broken.js", [](const SandboxRequest&) {
        return SandboxReply::text("var ok = 1;\nvar = ;\n", "application/javascript");
    });
    loadSecure("/e.html");
    // The value 2 needs both halves: before was set by the script that then threw, and this script
    // still ran after the linked file failed to parse.
    EXPECT_EQ(page("after"), "2") << "an error ends its own script only";
    std::string pageURL = secureBase() + "/e.html";
    // One entry for the throw and one for the syntax error. The timer has not run, since its 10 ms
    // have not passed on the test clock.
    ASSERT_EQ(page("seen.length"), "2");
    // The handler gets all five arguments. The column is only tested for being above 0, and the
    // error object must be a real Error whose message lacks the 'Error: ' prefix.
    EXPECT_EQ(page("seen[0]"), "Error: boom|" + pageURL + "|13|true|boom") << "the line of the page";
    EXPECT_EQ(page("heard[0]"), "Error: boom|" + pageURL + "|13|boom");
    std::string syntax = page("seen[1]");
    EXPECT_EQ(syntax.rfind("SyntaxError", 0), 0u) << syntax;
    // For a linked script, both the address and the line are those of the script and not of the
    // page.
    EXPECT_NE(syntax.find("|" + secureBase() + "/broken.js|2|"), std::string::npos) << syntax;

    advance(0.01);
    ASSERT_EQ(page("seen.length"), "3") << "a timer's error is uncaught too";
    EXPECT_NE(page("seen[2]").find("undefinedFunction"), std::string::npos) << page("seen[2]");
    // The timer runs long after parsing, but its error is still placed on the page line where the
    // function was written.
    EXPECT_NE(page("seen[2]").find("|" + pageURL + "|17|"), std::string::npos) << page("seen[2]");
}

TEST_F(WebViewPageScriptTest, NavigationTimingHoldsTheLoadsMarksOnThePlatformClock)
{
    // The handlers below move this clock themselves, so the time a reply takes is exact and the
    // test need not really wait.
    auto& manual = clock();
    server().handle(HostRole::ContentHost, "GET", "/t.html", [&](const SandboxRequest&) {
        manual.setNow(manual.now() + 0.120); // the server takes 120 ms
        // The first script stores domInteractive while the document is still being read. The
        // linked script then holds up the later marks by the 80 ms its handler adds.
        return webViewHTML(R"(<title>Timing</title><script>var early = performance.timing.domInteractive;
var pageNow = Date.now(); var dateNow = new Date().getTime();</script><script src="/slow.js"></script>)");
    });
    server().handle(HostRole::ContentHost, "GET", "/slow.js", [&](const SandboxRequest&) {
        manual.setNow(manual.now() + 0.080);
        return SandboxReply::text("var slow = 1;", "application/javascript");
    });
    // Read before the load begins, because every expected mark is an offset from it.
    long long start = nowMs();
    loadSecure("/t.html");
    auto mark = [&](const std::string& name) { return std::stoll(page("performance.timing." + name)); };
    EXPECT_EQ(mark("navigationStart"), start);
    EXPECT_EQ(mark("fetchStart"), start);
    // Only the handlers move the clock, so looking up the host and connecting take no time and
    // these marks equal the start.
    for (const char* name : { "domainLookupStart", "domainLookupEnd", "connectStart", "connectEnd",
             "secureConnectionStart", "requestStart" })
        EXPECT_EQ(mark(name), start) << name;
    EXPECT_EQ(mark("responseStart"), start + 120);
    EXPECT_EQ(mark("responseEnd"), start + 120);
    EXPECT_EQ(mark("domLoading"), start + 120);
    EXPECT_EQ(page("early"), "0") << "a mark not reached yet reads 0";
    EXPECT_EQ(page("pageNow"), std::to_string(start + 120)) << "the page's clock is the platform's";
    EXPECT_EQ(page("dateNow"), std::to_string(start + 120));
    // The page takes 120 ms and the linked script 80 ms, so everything that has to wait for the
    // script falls at 200.
    for (const char* name : { "domInteractive", "domContentLoadedEventStart", "domContentLoadedEventEnd",
             "domComplete", "loadEventStart", "loadEventEnd" })
        EXPECT_EQ(mark(name), start + 200) << name << " after the linked script";
    // No redirect took place, and marks for steps that did not happen stay 0 instead of taking the
    // start time.
    for (const char* name : { "unloadEventStart", "unloadEventEnd", "redirectStart", "redirectEnd" })
        EXPECT_EQ(mark(name), 0) << name;
    EXPECT_EQ(page("performance.navigation.type"), "0");
    // performance.now() counts from the start of the navigation, so it gives 200 and not the time
    // of day.
    EXPECT_EQ(page("Math.round(performance.now())"), "200");
    // The marks must also survive JSON.stringify, which would give an empty object if they were
    // not visible as properties. The sum is worked out in the page.
    EXPECT_EQ(page("JSON.stringify(performance.timing).indexOf('\"loadEventEnd\":' + ("
                  + std::to_string(start) + " + 200)) > 0"),
        "true");

    // A redirect is timed, and a reload is told apart.
    server().handle(HostRole::ContentHost, "GET", "/moved", [&](const SandboxRequest&) {
        // The redirect itself costs 30 ms, and /t.html adds its own 120 after that, so the reply
        // ends at 150.
        manual.setNow(manual.now() + 0.030);
        return SandboxReply::redirect("/t.html");
    });
    long long second = nowMs();
    loadSecure("/moved");
    EXPECT_EQ(mark("navigationStart"), second);
    EXPECT_EQ(mark("redirectStart"), second);
    EXPECT_EQ(mark("redirectEnd"), second + 30);
    // Fetching the final page starts where the redirect ends, while navigationStart stays at the
    // first request.
    EXPECT_EQ(mark("fetchStart"), second + 30);
    EXPECT_EQ(mark("responseEnd"), second + 150);
    EXPECT_EQ(page("performance.navigation.redirectCount"), "1");
    webView_->reload();
    // The third finish in this test: the first page, the redirected one and now the reload.
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished == 3; }));
    EXPECT_EQ(page("performance.navigation.type"), "1");
}

TEST_F(WebViewPageScriptTest, ARequestPastItsTimeoutEndsWithTimeout)
{
    server().handle(HostRole::ContentHost, "GET", "/w.html",
        [](const SandboxRequest&) { return webViewHTML("<title>Wait</title>"); });
    server().handle(HostRole::ContentHost, "GET", "/api/slow",
        [](const SandboxRequest&) { return SandboxReply::text("late"); });
    loadSecure("/w.html");
    // Set after the page has loaded and for this path alone. The answer is held back for 30 s, far
    // longer than the 2 s the request allows.
    server().setFault(
        HostRole::ContentHost, "/api/slow", { sandbox::SandboxServer::Fault::Kind::Delay, 30.0 });
    page("var ended = []; var r = new XMLHttpRequest(); r.open('GET', '/api/slow'); r.timeout = 2000;"
         "['timeout', 'error', 'load', 'loadend'].forEach(function (type) {"
         "  r.addEventListener(type, function () { ended.push(type + ':' + r.readyState + ':' + r.status); "
         "}); });"
         "r.send();");
    // At 1.5 s the limit of 2 s is not reached, so no event may have fired.
    clock().advance(1.5);
    EXPECT_EQ(page("ended.length"), "0");
    clock().advance(1.0); // past the request's time-out, long before the server answers
    // Exactly two events are awaited, and the list is then compared as a whole, so an extra error
    // or load event would show.
    ASSERT_TRUE(runMainUntil([&] { return page("ended.length") == "2"; }, 5));
    EXPECT_EQ(page("ended.join(',')"), "timeout:4:0,loadend:4:0");
    // SetUp clears handlers and the log but not faults, and the server is shared, so the delay
    // would otherwise stay for later tests.
    server().clearFaults();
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
    // The encoding is passed as an argument of its own beside the charset in the type, and the
    // bytes were made with the one named in the argument.
    webView_->loadData(*gbText, "text/html; charset=GBK", std::string("GB18030"), helpBase);
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->title(), "帮助");
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("ran"), "yes");
    EXPECT_NE(webView_->bodyText().find("短信"), std::string::npos);
    // Nothing is fetched from this address; the base URL alone gives the page its location.
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("location.pathname"), "/help/");

    const std::string plain = "<script>var ran2 = 'no';</script> 1 < 2";
    before = delegate_->finished;
    webView_->loadData(platform::Data(plain.begin(), plain.end()), "text/plain", std::nullopt, helpBase);
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    // The typeof test answers 'undefined' for a name that does not exist, whereas reading the name
    // directly would throw and give an empty string, which proves less.
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("typeof ran2"), "undefined")
        << "plain text runs nothing";
    // The '<' must reach the text as it is, since plain text is not read as markup.
    EXPECT_NE(webView_->bodyText().find("1 < 2"), std::string::npos);
}

TEST_F(WebViewTest, ScriptsMayAddElementsToTheHeadAndReadThemBack)
{
    int before = delegate_->finished;
    // There is no white space between the html and head tags, so the first child of the document
    // element is the head itself. The script below relies on that.
    webView_->loadHTMLString(
        "<html><head><title>t</title></head><body><p>text</p></body></html>", URL::parse(base() + "/"));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    // The style is added through documentElement.firstChild but read back through document.head
    // first, so both have to lead to the same node. The tag name comes back in upper case and the
    // text unchanged.
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString(
                  "var s = document.createElement('style'); s.type = 'text/css';"
                  "s.appendChild(document.createTextNode('HTML{color: red}'));"
                  "document.documentElement.firstChild.appendChild(s);"
                  "document.head.lastChild.tagName + ':' + "
                  "document.documentElement.firstChild.lastChild.textContent"),
        "STYLE:HTML{color: red}");
    // The added style text belongs to the head, so it must not show up in the text of the body.
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("document.body.innerText"), "text");
    before = delegate_->finished;
    // The same view gets a second document with an empty head, so a count of 0 shows that the
    // style from the first one was not kept.
    webView_->loadHTMLString("<html><head></head><body></body></html>", URL::parse(base() + "/"));
    ASSERT_TRUE(runMainUntil([&] { return delegate_->finished > before; }));
    EXPECT_EQ(webView_->stringByEvaluatingJavaScriptFromString("document.head.childNodes.length"), "0")
        << "a new document starts without them";
}

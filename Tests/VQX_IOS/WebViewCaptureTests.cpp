/*
 * Follows a web page's reports from the page to the collection endpoints. Once the hook is
 * started, assigning a delegate to a web view puts a proxy before it; the proxy injects scripts
 * and a bridge into the page and passes the calls on to the app's delegate. What the bridge
 * receives becomes records in the shared watch manager, which uploads them on QxonUploadTimer().
 * The tests look at the delegate's calls, the manager's queues and the lines the sandbox stored.
 * Order matters: the hook starts before setDelegate(), and settle() comes before a queue or the
 * store is read.
 */
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"
#include "VQX_IOS/qxPerformance/WebViewHook.h"
#include "VQX_IOS/qxPerformance/WebViewHookDelegate.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Device/Device.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/Script/ScriptContext.h"
#include "Platform/UI/WebView/WebView.h"

#include "Sandbox/Backend/Monitoring/WatchedPage.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include "SharedWatchManagerTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using platform::Value;
using platform::ui::WebView;
using sandbox::CollectionRole;

// The app's own delegate of a web view: the calls it got, with their arguments.
class CaptureAppDelegate : public platform::ui::WebViewDelegate {
public:
    // One short text per call, such as "should:" with the address, "start", "finish" or "fail:"
    // with the code, so a whole load can be compared with one expected list.
    std::vector<std::string> calls;
    // Compared by address only and not dereferenced, so an entry may outlive its web view.
    std::vector<const WebView*> views;
    bool answer = true;
    // False stands for a delegate without this optional method: the call goes to the base class
    // and is not recorded.
    bool implementsShouldStart = true;
    // Runs inside the finish callback, which lets a test see the page as the app would at that
    // moment.
    std::function<void(WebView&)> onFinish;

    bool shouldStartLoadWithRequest(
        WebView& view, const platform::net::URLRequest& request, NavigationType type) override
    {
        if (!implementsShouldStart)
            return WebViewDelegate::shouldStartLoadWithRequest(view, request, type);
        calls.push_back("should:" + request.url().absoluteString());
        views.push_back(&view);
        return answer;
    }
    void webViewDidStartLoad(WebView& view) override
    {
        calls.push_back("start");
        views.push_back(&view);
    }
    void webViewDidFinishLoad(WebView& view) override
    {
        calls.push_back("finish");
        views.push_back(&view);
        if (onFinish)
            onFinish(view);
    }
    void didFailLoadWithError(WebView& view, const platform::net::URLError& error) override
    {
        calls.push_back("fail:" + std::to_string(error.code()));
        views.push_back(&view);
    }
};

// The watch manager is shared between tests, so this fixture stops it before and after each one; a
// test starts it through started() or startPfWatch().
class WebViewCaptureTest : public SharedWatchManagerTest {
protected:
    void SetUp() override
    {
        SharedWatchManagerTest::SetUp();
        // The two scripts of the app's resources, in the test's bundle.
        for (const char* name : { "imageload.js", "kv_webview.js" })
            std::filesystem::copy_file(
                std::string(WALLET_RESOURCES_DIR) + "/" + name, home() + "/Bundle/" + name);
        qxPfWatchManager::shareInstance().stopPfWatch();
    }
    // The hook stops first, so no proxy feeds the manager while it is being stopped. The
    // percentage goes back to 100 because one test sets it to 0, and queued main-thread work runs
    // before the base takes its set-up down.
    void TearDown() override
    {
        hook_.stopHookAgent();
        auto& manager = qxPfWatchManager::shareInstance();
        manager.stopPfWatch();
        manager.setWebViewPercent(100);
        runMainUntilIdle();
        SharedWatchManagerTest::TearDown();
    }
    // The body is placed inside an inline script element, so it has to be script text and not
    // markup.
    static std::string page(const std::string& body)
    {
        return "<html><head><title>Bills</title></head><body><p>bills</p><script>" + body
            + "</script></body></html>";
    }
    // A record maps page keys to joined lines. The result has one entry per key in each record, so
    // the timing and ajax lines of one page come back as a single entry.
    static std::vector<std::string> webViewEntries()
    {
        std::vector<std::string> lines;
        for (const auto& record : qxPfWatchManager::shareInstance().dmWebViewDataWatchRecordsQueue()) {
            auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(record);
            for (const auto& [key, line] : entry->WebViewCombinationDictionary)
                lines.push_back(line);
        }
        return lines;
    }

    // One test sees isStarted() turn true here after a sampling reply, without starting this
    // object itself, so the started state is not private to one hook object. Stopping through it
    // therefore also ends what the manager switched on.
    WebViewHook hook_;
};

TEST_F(WebViewCaptureTest, APageReportsItsTimingThroughTheInjectedScriptsAndTheAppDelegateGetsEveryCall)
{
    // The collection server's reply turns sampling on and asks for all web views, which is what
    // starts the hook here.
    auto& manager = started(R"({"sampling":1,"webviewRatio":100})");
    ASSERT_TRUE(hook_.isStarted()) << "the sampling reply switched the hook on";
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create({ 0, 0, 320, 480 });
    view->setDelegate(app);
    EXPECT_EQ(view->delegate(), app) << "the app's delegate stays the web view's";
    // The web view keeps two answers apart: delegate() still gives the app's object, while
    // callDelegate() gives the proxy that really receives the calls.
    auto proxy = WebViewHook::delegateFor(*view);
    ASSERT_TRUE(proxy) << "the assignment put a proxy before the app's delegate";
    EXPECT_EQ(view->callDelegate(), proxy) << "the web view's calls go to the proxy";
    EXPECT_EQ(proxy->realDelegate(), app);
    view->loadHTMLString(
        page("document.title = 'Bills';"), platform::net::URL::parse("https://m.wallet.test/bills"));
    // The load runs on the main loop and its reports are filed afterwards, so both waits are
    // needed before the queue is read.
    runMainUntilIdle();
    settle();
    EXPECT_EQ(
        app->calls, (std::vector<std::string> { "should:https://m.wallet.test/bills", "start", "finish" }));
    for (const auto* seen : app->views)
        EXPECT_EQ(seen, view.get());
    ASSERT_TRUE(view->scriptContext());
    EXPECT_TRUE(view->scriptContext()->hasValue("kvJsBridge.onPushPageData")) << "the bridge is in the page";
    // The key is a random identifier of 36 characters followed by a start time of 17 digits, 53 in
    // total. It ties a page's lines together and is made anew for a load.
    std::string key = view->scriptContext()->value("_kvWebviewKey").string();
    EXPECT_EQ(key.size(), 36u + 17u) << "a random key per load with its start time";
    EXPECT_NE(key.substr(0, 36), QXIOSSystemInfo::shareInstance().UUIDForHttp())
        << "never the device identifier";

    auto entries = webViewEntries();
    ASSERT_EQ(entries.size(), 1u);
    // rfind() with position 0 can match only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(entries.front().rfind("wv_pageTiming_data#!#", 0), 0u) << entries.front();
    EXPECT_NE(entries.front().find(Qx_Pf_Info::md5(key)), std::string::npos) << "grouped by the key's MD5";
    EXPECT_NE(entries.front().find("CaptureAppDelegate"), std::string::npos) << "webViewId";

    // A script error the page reports, and the next tick's uploads.
    view->scriptContext()->evaluate("window.onerror('boom', 'https://m.wallet.test/app.js', 3, 7, null);");
    // The error must be filed before the timer call, which uploads what is queued by then; the
    // second settle() lets the uploads reach the store.
    settle();
    manager.QxonUploadTimer();
    settle();
    auto timing
        = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kWebViewPath, "wv_webview_data");
    ASSERT_EQ(timing.size(), 1u);
    EXPECT_EQ(timing.front(), entries.front());
    auto errors
        = CollectionRole::lines(collectionSandbox().store(), CollectionRole::kJSErrorPath, "wv_jserror_data");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("|boom|"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("|3|7|"), std::string::npos) << errors.front();

    // Stopped, pages are left alone.
    hook_.stopHookAgent();
    EXPECT_EQ(view->callDelegate(), app) << "stop restores the direct delegate";
    // A new load gets a fresh page, so values left by the earlier injection cannot be mistaken for
    // new ones.
    view->loadHTMLString(page(""), platform::net::URL::parse("https://m.wallet.test/after"));
    runMainUntilIdle();
    EXPECT_FALSE(view->scriptContext()->hasValue("kvJsBridge.onPushPageData"));
    EXPECT_FALSE(view->scriptContext()->hasValue("_kvWebviewKey"));
}

// Calls the proxy's bridge methods directly, without loading a page, to see which arguments are
// turned into records and how.
TEST_F(WebViewCaptureTest, BridgeReportsBecomeRecords)
{
    qxPfWatchManager::shareInstance().startPfWatch(); // closed hosts: nothing is uploaded
    hook_.startHookAgent();
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create();
    view->setDelegate(app);
    auto watcher = WebViewHook::delegateFor(*view);
    ASSERT_TRUE(watcher);
    // The start of a load gives the proxy its key, so it comes before getWebViewKey().
    watcher->webViewDidStartLoad();
    std::string key = watcher->getWebViewKey();

    // Builds the 22 marks with two odd ones: "12.5" in third place is cut to 12 and "x" in fourth
    // place becomes 0. The line therefore begins 1, 2, 12, 0, 5 and ends 21, 22.
    std::string timing;
    for (int i = 1; i <= 22; ++i)
        timing += (i > 1 ? "|" : "") + std::string(i == 3 ? "12.5" : i == 4 ? "x" : std::to_string(i));
    watcher->onPushPageData({ Value(key), Value("https://m.wallet.test/p"), Value(timing) });
    // The third argument packs the call: the address first, then method, size, times, status and
    // reply size. The address is Base64 in the record; the remaining fields are copied as they
    // are.
    watcher->onPushAjaxData({ Value(key), Value("https://m.wallet.test/p"),
        Value("https://api.wallet.test/q|GET|12|100|160|200|345") });
    // Refused: wrong kinds, too long, too few fields.
    watcher->onPushPageData({ Value(key), Value(5), Value(timing) });
    // One character above the limit, the shortest text that is too long.
    watcher->onPushPageData(
        { Value(key), Value("p"), Value(std::string(WebViewHookDelegate::kMaxTextLength + 1, '1')) });
    // Three marks where 22 are expected, and below an ajax report without its third argument.
    watcher->onPushPageData({ Value(key), Value("p"), Value("1|2|3") });
    watcher->onPushAjaxData({ Value(key), Value("p") });
    settle();
    auto entries = webViewEntries();
    // Both accepted reports carry the same key and join in one entry; had a refused one been
    // filed, its lines would show here.
    ASSERT_EQ(entries.size(), 1u) << "one page, both lines under its key";
    std::string expectedKey = Qx_Pf_Info::md5(key);
    EXPECT_EQ(expectedKey.size(), 32u);

    // The records' lines, as the watcher built them.
    auto line = entries.front();
    EXPECT_NE(line.find("|1|2|12|0|5|"), std::string::npos) << line;
    EXPECT_NE(line.find("|21|22"), std::string::npos) << line;
    EXPECT_NE(line.find(QXIOSSystemInfo::shareInstance().encodeBase64Data("https://m.wallet.test/p")),
        std::string::npos);
    EXPECT_NE(line.find("|GET|12|100|160|200|345"), std::string::npos) << line;
    EXPECT_NE(line.find(QXIOSSystemInfo::shareInstance().encodeBase64Data("https://api.wallet.test/q")),
        std::string::npos);
    EXPECT_NE(line.find("CaptureAppDelegate"), std::string::npos);

    // webViewPercent 0: no record of any kind.
    qxPfWatchManager::shareInstance().setWebViewPercent(0);
    // A new load begins after the percentage has changed, and the reports below carry the key the
    // proxy has from then on.
    watcher->webViewDidStartLoad();
    watcher->onPushPageData({ Value(watcher->getWebViewKey()), Value("p"), Value(timing) });
    watcher->onCollectJsError({ Value(watcher->getWebViewKey()), Value("f.js"), Value("m"), Value(1),
        Value(2), Value("p"), Value("") });
    settle();
    // The one entry is the one from before the percentage went to 0.
    EXPECT_EQ(webViewEntries().size(), 1u);
    EXPECT_TRUE(qxPfWatchManager::shareInstance().dmJSErrorWatchRecordsQueue().empty());
}

// The app's answer has the last word: a refusal leaves only the question in the list, with no
// start. If the delegate does not implement the method, the proxy lets the load go on.
TEST_F(WebViewCaptureTest, TheAppsDelegateDecidesNavigationsAndWithoutItLoadsGoOn)
{
    hook_.startHookAgent();
    auto app = std::make_shared<CaptureAppDelegate>();
    app->answer = false;
    auto view = WebView::create();
    view->setDelegate(app);
    view->loadRequest(platform::net::URLRequest(*platform::net::URL::parse("https://127.0.0.1:1/blocked")));
    runMainUntilIdle();
    EXPECT_EQ(app->calls, (std::vector<std::string> { "should:https://127.0.0.1:1/blocked" }));
    app->calls.clear();
    app->implementsShouldStart = false;
    view->loadRequest(platform::net::URLRequest(*platform::net::URL::parse("https://127.0.0.1:1/goes")));
    // The connection attempt ends at a time the test does not control, so it waits for two calls
    // instead of for an idle main loop.
    runMainUntil([&] { return app->calls.size() >= 2; });
    ASSERT_GE(app->calls.size(), 2u);
    EXPECT_EQ(app->calls[0], "start") << "the load went on";
    // Only the prefix is compared, since the error code depends on how the connection fails.
    EXPECT_EQ(app->calls[1].rfind("fail:", 0), 0u);
}

// A page of the content role over HTTPS, its ajax call and a script error, reported by the injected
// scripts to the collection endpoints with the load's own timing.
TEST_F(WebViewCaptureTest, ASecurePagesTimingAjaxAndScriptErrorReachTheCollectionEndpoints)
{
    auto& server = collectionSandbox();
    auto& manual = clock();
    server.handle(sandbox::HostRole::ContentHost, "GET", "/bills.html", [&](const sandbox::SandboxRequest&) {
        // The handler moves the manual clock itself, so the page takes exactly 120 ms by the clock
        // however long the real transfer lasts.
        manual.setNow(manual.now() + 0.120); // the page takes 120 ms to arrive
        return sandbox::SandboxReply::text(R"(<html><head><title>Bills</title></head><body><p>bills</p>
<script>
window.addEventListener('load', function () {
  setTimeout(function () {
    var request = new XMLHttpRequest();
    request.open('POST', '/api/bills?month=12');
    request.onload = function () { window.billsStatus = request.status; };
    request.send('month=12&note=账单');
  }, 50);
  setTimeout(function () { var bills = null; bills.total(); }, 100);
});
</script></body></html>)",
            "text/html; charset=utf-8");
    });
    server.handle(sandbox::HostRole::ContentHost, "POST", "/api/bills", [&](const sandbox::SandboxRequest&) {
        // Same method for the ajax reply: 40 ms on the manual clock.
        manual.setNow(manual.now() + 0.040);
        return sandbox::SandboxReply::text("{\"bills\":\"账单\"}", "application/json");
    });
    auto& manager = started(R"({"sampling":1,"webviewRatio":100})");
    ASSERT_TRUE(hook_.isStarted());
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create({ 0, 0, 320, 480 });
    view->setDelegate(app);
    std::string pageURL = server.baseURL(sandbox::HostRole::ContentHost, true) + "/bills.html";
    // Taken just before the load. The clock stands still until the page's handler runs, so the
    // marks before the response equal this value. Rounding keeps a floating-point remainder from
    // costing a millisecond.
    long long start = std::llround(manual.now() * 1000.0);
    view->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(pageURL)));
    ASSERT_TRUE(runMainUntil([&] { return !app->calls.empty() && app->calls.back() == "finish"; }));
    runMainUntilIdle();
    // Reaches the page's 50 ms timer, which sends the request. The call travels over a real
    // connection, so the test then waits for the status the page stores.
    advance(0.05);
    ASSERT_TRUE(
        runMainUntil([&] { return view->stringByEvaluatingJavaScriptFromString("billsStatus") == "200"; }));
    // The clock is at 90 ms after the load event here, 50 plus the reply's 40, and moves past the
    // 100 ms timer whose call on null throws.
    advance(0.1);
    settle();
    manager.QxonUploadTimer();
    settle();

    // Records carry the page's address in Base64, so the store is searched for the encoded form.
    std::string page64 = QXIOSSystemInfo::shareInstance().encodeBase64Data(pageURL);
    std::vector<std::string> uploaded;
    for (const auto& line :
        CollectionRole::lines(server.store(), CollectionRole::kWebViewPath, "wv_webview_data"))
        if (line.find(page64) != std::string::npos)
            uploaded.push_back(line);
    ASSERT_EQ(uploaded.size(), 1u) << "the page's lines go together";
    // "$^$" separates the lines grouped under one key. Their order is not relied on: each is
    // picked by its prefix.
    auto lines = splitText(uploaded.front(), "$^$");
    ASSERT_EQ(lines.size(), 2u) << uploaded.front();
    std::string timingLine = lines[0].rfind("wv_pageTiming_data#!#", 0) == 0 ? lines[0] : lines[1];
    std::string ajaxLine = lines[0].rfind("wv_ajax_data#!#", 0) == 0 ? lines[0] : lines[1];

    // watchTime|pageUrl|key|id, then the 22 marks.
    auto timing = splitText(timingLine, "|");
    ASSERT_EQ(timing.size(), 4u + 22u) << timingLine;
    EXPECT_EQ(timing[1], page64);
    EXPECT_EQ(timing[3], "CaptureAppDelegate");
    // Finds a mark by its name in the record's own list of names and skips the four leading
    // fields, so the checks do not depend on positions. An unknown name fails the test and gives
    // -1.
    auto markAt = [&](const char* name) {
        const auto& names = KVWebViewPageTimingDTO::timingNames();
        for (std::size_t index = 0; index < names.size(); ++index)
            if (std::string(names[index]) == name)
                return std::stoll(timing[4 + index]);
        ADD_FAILURE() << name;
        return -1LL;
    };
    EXPECT_EQ(markAt("navigationStart"), start);
    EXPECT_EQ(markAt("fetchStart"), start);
    EXPECT_EQ(markAt("requestStart"), start);
    EXPECT_EQ(markAt("secureConnectionStart"), start) << "an HTTPS page";
    // From the first byte of the reply on, marks are 120 ms later; parsing and the load event take
    // no time on the manual clock.
    EXPECT_EQ(markAt("responseStart"), start + 120);
    EXPECT_EQ(markAt("responseEnd"), start + 120);
    EXPECT_EQ(markAt("domLoading"), start + 120);
    EXPECT_EQ(markAt("domContentLoadedEventEnd"), start + 120);
    EXPECT_EQ(markAt("loadEventEnd"), start + 120);
    // No redirect took place, and the mark stays 0 instead of taking the start time.
    EXPECT_EQ(markAt("redirectStart"), 0);

    // watchTime|pageUrl|key|id|url|method|sent|start|end|status|size
    auto ajax = splitText(ajaxLine, "|");
    ASSERT_EQ(ajax.size(), 11u) << ajaxLine;
    EXPECT_EQ(ajax[2], timing[2]) << "grouped under the same page key";
    // The address is kept as the page wrote it, relative and with its query, and then encoded.
    EXPECT_EQ(ajax[4], QXIOSSystemInfo::shareInstance().encodeBase64Data("/api/bills?month=12"));
    EXPECT_EQ(ajax[5], "POST");
    // Bytes, not characters: "month=12" has 8, "&note=" 6 and the two Chinese characters 3 each in
    // UTF-8, which makes 20.
    EXPECT_EQ(ajax[6], "20") << "bytes of the body sent";
    // The page was complete at 120 ms and its timer fired 50 ms later, so the call starts at 170
    // ms and ends at 210.
    EXPECT_EQ(std::stoll(ajax[7]), start + 120 + 50);
    EXPECT_EQ(std::stoll(ajax[8]), start + 120 + 50 + 40) << "the reply took 40 ms";
    EXPECT_EQ(ajax[9], "200");
    EXPECT_EQ(ajax[10], std::to_string(std::string("{\"bills\":\"账单\"}").size())) << "bytes of the reply";
    auto sent = server.lastRequest(sandbox::HostRole::ContentHost, "/api/bills");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->body, "month=12&note=账单");

    auto errors = CollectionRole::lines(server.store(), CollectionRole::kJSErrorPath, "wv_jserror_data");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("TypeError"), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find(page64), std::string::npos) << errors.front();
    EXPECT_NE(errors.front().find("|" + timing[2] + "|"), std::string::npos) << "the page's key";
    // The failing call is on the tenth line of the page's text, counted from the html line, so
    // adding a line above it in the page changes this number.
    EXPECT_NE(errors.front().find("|10|"), std::string::npos) << "the line in the page: " << errors.front();
}

TEST_F(WebViewCaptureTest, BeforeScriptContextsTheScriptsStillRunButNothingIsReported)
{
    // Set before the hook starts and the page loads, so the whole run sees a system without script
    // contexts for apps.
    platform::device::Device::current().setSystemVersion("6.1");
    qxPfWatchManager::shareInstance().startPfWatch(); // closed hosts: nothing is uploaded
    hook_.startHookAgent();
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create();
    view->setDelegate(app);
    view->loadHTMLString(page("var pageRan = 1;"), platform::net::URL::parse("https://m.wallet.test/old"));
    runMainUntilIdle();
    // Gives timers of the injected scripts time to fire, so the empty queue below is not just a
    // report that was still due.
    advance(1.0);
    settle();
    ASSERT_TRUE(view->scriptContext());
    EXPECT_TRUE(view->scriptContext()->hasValue("__kvWebview")) << "kv_webview ran as evaluated text";
    EXPECT_TRUE(view->scriptContext()->hasValue("_kvWebviewKey"));
    EXPECT_FALSE(view->scriptContext()->hasValue("kvJsBridge")) << "no context, no bridge";
    EXPECT_TRUE(webViewEntries().empty());
    EXPECT_EQ(
        app->calls, (std::vector<std::string> { "should:https://m.wallet.test/old", "start", "finish" }));
}

// Three rules of ownership: a proxy is made when a delegate is assigned after the start, its life
// ends with the web view, and it does not keep the app's delegate alive.
TEST_F(WebViewCaptureTest, ProxiesComeWithAssignmentsLiveWithTheirWebViewAndHoldTheAppsDelegateWeakly)
{
    qxPfWatchManager::shareInstance().startPfWatch(); // closed hosts: nothing is uploaded
    auto app = std::make_shared<CaptureAppDelegate>();
    auto before = WebView::create();
    before->setDelegate(app);
    // Started between the two assignments on purpose: the earlier web view keeps its direct
    // delegate and gets no proxy later.
    hook_.startHookAgent();
    EXPECT_EQ(before->callDelegate(), app) << "assigned before the start: left direct";
    EXPECT_FALSE(WebViewHook::delegateFor(*before));
    before->loadHTMLString(page(""), platform::net::URL::parse("https://m.wallet.test/before"));
    runMainUntilIdle();
    EXPECT_FALSE(before->scriptContext()->hasValue("_kvWebviewKey")) << "nothing injected";

    // The proxy does its own work first: by the app's finish the bridge is in the page.
    auto view = WebView::create();
    view->setDelegate(app);
    bool bridgeAtFinish = false;
    // Looks for the bridge from within the app's own finish call, which a check after the load
    // could not do: by then it would be there in either order.
    app->onFinish = [&](WebView& finished) {
        bridgeAtFinish
            = finished.scriptContext() && finished.scriptContext()->hasValue("kvJsBridge.onPushPageData");
    };
    view->loadHTMLString(page(""), platform::net::URL::parse("https://m.wallet.test/order"));
    runMainUntilIdle();
    EXPECT_TRUE(bridgeAtFinish);
    app->onFinish = nullptr;

    // The app's delegate goes: the proxy does not keep it, and loads go on without it.
    std::weak_ptr<CaptureAppDelegate> weakApp = app;
    // Held weakly, because a strong reference in the test would keep the proxy alive and hide
    // whether the web view owns it.
    std::weak_ptr<WebViewHookDelegate> weakProxy = WebViewHook::delegateFor(*view);
    ASSERT_FALSE(weakProxy.expired());
    // This was the test's own reference. If a web view or a proxy held another strong one, the
    // weak pointer below would not expire.
    app.reset();
    before.reset();
    EXPECT_TRUE(weakApp.expired()) << "held weakly";
    view->loadHTMLString(page(""), platform::net::URL::parse("https://m.wallet.test/alone"));
    runMainUntilIdle();
    EXPECT_TRUE(view->scriptContext()->hasValue("kvJsBridge.onPushPageData")) << "the page is still watched";
    auto messages = logMessages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(),
        [](const std::string& m) { return m.find("sdk should start load") != std::string::npos; }));
    // Destroying the web view must release the proxy as well.
    view.reset();
    EXPECT_TRUE(weakProxy.expired()) << "the proxy lives as long as its web view";
}

// Takes a page served by the sandbox through the same path, and finds its note call and its script
// error by the constants that page publishes.
TEST_F(WebViewCaptureTest, TheSandboxsWatchedPageReportsItsNoteCallAndItsError)
{
    auto& server = collectionSandbox();
    auto& manager = started(R"({"sampling":1,"webviewRatio":100})");
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create({ 0, 0, 320, 480 });
    view->setDelegate(app);
    std::string pageURL
        = server.baseURL(sandbox::HostRole::ContentHost, true) + sandbox::WatchedPage::kPagePath;
    view->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(pageURL)));
    ASSERT_TRUE(runMainUntil([&] { return !app->calls.empty() && app->calls.back() == "finish"; }));
    advance(0.01);
    // The title changes once the page's call has been answered, which makes it the signal to wait
    // for.
    ASSERT_TRUE(runMainUntil([&] { return view->title() == "Watched 1"; })) << view->title();
    EXPECT_EQ(sandbox::WatchedPage::notes(server.store()), std::vector<std::string> { "seen" });
    advance(0.01);
    settle();
    manager.QxonUploadTimer();
    settle();

    std::string page64 = QXIOSSystemInfo::shareInstance().encodeBase64Data(pageURL);
    // Stays empty if no uploaded line has this page's address, and the checks below then fail.
    std::string grouped;
    for (const auto& line :
        CollectionRole::lines(server.store(), CollectionRole::kWebViewPath, "wv_webview_data"))
        if (line.find(page64) != std::string::npos)
            grouped = line;
    EXPECT_NE(grouped.find("wv_pageTiming_data#!#"), std::string::npos) << grouped;
    // The field after the method is the size of the body sent, here 9 bytes.
    EXPECT_NE(
        grouped.find("|" + QXIOSSystemInfo::shareInstance().encodeBase64Data(sandbox::WatchedPage::kNotePath)
            + "|POST|9|"),
        std::string::npos)
        << grouped;
    std::string error;
    for (const auto& line :
        CollectionRole::lines(server.store(), CollectionRole::kJSErrorPath, "wv_jserror_data"))
        if (line.find(page64) != std::string::npos)
            error = line;
    EXPECT_NE(error.find("watchedPageMissingFunction"), std::string::npos) << error;
    // The bars on both sides make this match a whole field, so a line number 1 is not found inside
    // 12.
    EXPECT_NE(error.find("|" + std::to_string(sandbox::WatchedPage::kErrorLine) + "|"), std::string::npos)
        << error;
}

// An error in an injected script is caught and logged: the page's own script still runs, the
// bridge is still put in at the finish and the app still gets its call.
TEST_F(WebViewCaptureTest, AnInjectedScriptThatThrowsIsLoggedAndThePageGoesOn)
{
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before a load reads it. Truncating removes the script copied in SetUp.
    std::ofstream(home() + "/Bundle/imageload.js", std::ios::trunc) << "throw new Error('broken script');";
    qxPfWatchManager::shareInstance().startPfWatch(); // closed hosts: nothing is uploaded
    hook_.startHookAgent();
    auto app = std::make_shared<CaptureAppDelegate>();
    auto view = WebView::create();
    view->setDelegate(app);
    view->loadHTMLString(page("var pageRan = 1;"), platform::net::URL::parse("https://m.wallet.test/broken"));
    runMainUntilIdle();
    EXPECT_TRUE(logged("exceptionValue = Error: broken script"));
    EXPECT_EQ(view->stringByEvaluatingJavaScriptFromString("pageRan"), "1") << "the page's own script ran";
    EXPECT_TRUE(view->scriptContext()->hasValue("kvJsBridge.onPushPageData")) << "the finish still injects";
    EXPECT_EQ(app->calls.back(), "finish");
}

// A sign-in ticket in a page's texts stays on the device: every record and log line has the ticket's
// name with its value taken out, whatever carries it (the page's address, a script's, a stack).
TEST_F(WebViewCaptureTest, TicketsInAPagesTextsStayOutOfItsRecordsAndTheLog)
{
    qxPfWatchManager::shareInstance().startPfWatch(); // closed hosts: nothing is uploaded
    auto app = std::make_shared<CaptureAppDelegate>();
    // Made directly and without a web view, as the bridge methods can be called without a page.
    // The test keeps the app's delegate alive because its class name appears in the records.
    auto watcher = std::make_shared<WebViewHookDelegate>(std::weak_ptr<WebView>(), app);
    watcher->webViewDidStartLoad();
    struct Case {
        const char* name;
        std::string text, kept;
    };
    // The value is removed up to the next "&", "#" or ":" or the end, and the name with its "="
    // stays. Names match in any case and by their ending, so "st_ticket" counts, while "tick=" and
    // a "ticket" without "=" are left alone.
    const std::vector<Case> cases {
        { "the first parameter", "https://h.test/p?ticket=ST-93ab&x=2", "https://h.test/p?ticket=&x=2" },
        { "a later one, in capitals, before a fragment", "https://h.test/p?a=1&Ticket=Zk9#top",
            "https://h.test/p?a=1&Ticket=#top" },
        { "a name that ends in ticket", "https://h.test/p?st_ticket=TGT-7", "https://h.test/p?st_ticket=" },
        { "two of them", "https://h.test/p?ticket=one&ticket=two", "https://h.test/p?ticket=&ticket=" },
        { "an address in a stack", "at total (https://h.test/p?ticket=q1w2:4:18)\nat https://h.test/p:9:1",
            "at total (https://h.test/p?ticket=:4:18)\nat https://h.test/p:9:1" },
        { "no ticket", "https://h.test/p?tick=et&ticket", "https://h.test/p?tick=et&ticket" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves only this case's messages for the checks at the end of the loop.
        log_->clear();
        // The records of earlier cases stay in the shared queue, so the case's name is added to
        // make a key of its own.
        std::string key = watcher->getWebViewKey() + c.name;
        watcher->onCollectJsError({ Value(key), Value(c.text), Value("failed at " + c.text), Value(4),
            Value(18), Value(c.text), Value(c.text) });
        watcher->onPushAjaxData({ Value(key), Value(c.text), Value(c.text + "|GET|0|1|2|200|3") });
        watcher->logDebug({ Value(c.text) });
        qxPfWatchManager::shareInstance().waitUntilFiled();
        std::shared_ptr<KVWebViewJSErrorDTO> error;
        for (const auto& record : qxPfWatchManager::shareInstance().dmJSErrorWatchRecordsQueue())
            if (auto found = std::dynamic_pointer_cast<KVWebViewJSErrorDTO>(record))
                if (found->webViewKey == Qx_Pf_Info::md5(key))
                    error = found;
        ASSERT_TRUE(error);
        // The value is removed before the address is encoded; otherwise it would remain readable
        // after decoding, and a search for the plain text would miss it.
        const std::string kept64 = QXIOSSystemInfo::shareInstance().encodeBase64Data(c.kept);
        EXPECT_EQ(error->pageUrl, kept64);
        EXPECT_EQ(error->url, kept64);
        EXPECT_EQ(error->errorMsg, "failed at " + c.kept);
        EXPECT_EQ(error->errorStack, c.kept);
        std::string ajax;
        for (const auto& line : webViewEntries())
            if (line.find(Qx_Pf_Info::md5(key)) != std::string::npos)
                ajax = line;
        // One search covers page address, key, delegate name and called address together, so both
        // addresses must have lost the value.
        EXPECT_NE(
            ajax.find("|" + kept64 + "|" + Qx_Pf_Info::md5(key) + "|CaptureAppDelegate|" + kept64 + "|GET|"),
            std::string::npos)
            << ajax;
        // The log keeps a message's first line.
        auto messages = logMessages();
        // For the stack text this cuts at the line break. For the others find() gives npos and
        // substr() returns the whole text.
        std::string logLine = "JS log = " + c.kept.substr(0, c.kept.find('\n'));
        EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
            return message.rfind(logLine, 0) == 0;
        })) << ::testing::PrintToString(messages);
        // Looks for the values of all cases, with "=" before them: "one" and "two" alone could be
        // part of ordinary words in a message.
        for (const std::string secret : { "ST-93ab", "Zk9", "TGT-7", "one", "two", "q1w2" })
            for (const auto& message : messages)
                EXPECT_EQ(message.find("=" + secret), std::string::npos) << message;
    }
}

} // namespace

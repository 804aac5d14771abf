#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/qxPerformance/KVWebViewRecords.h"
#include "VQX_IOS/qxPerformance/WebViewHook.h"
#include "VQX_IOS/qxPerformance/WebViewHookDelegate.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLError.h"
#include "Platform/UI/WebView/EngineWebView.h"

#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"

#include "Tests/VQX_IOS/CollectionSandbox.h"
#include "Tests/VQX_IOS/MonitoringTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

using platform::ui::EngineWebView;
using platform::ui::WebView;
using sandbox::CollectionRole;
using sandbox::HostRole;

class EnginePageDelegate : public platform::ui::WebViewDelegate {
public:
    int finished = 0;
    int failed = 0;
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    void didFailLoadWithError(WebView&, const platform::net::URLError&) override { ++failed; }
};

std::string base64Of(const std::string& text)
{
    return QXIOSSystemInfo::shareInstance().encodeBase64Data(text);
}

// The watcher on pages of the web engine: the scripts go in at the start of each document, their
// reports come back on the watcher's own channel and reach the collection endpoints. The engine's
// pages run on real time, so waits for them are bounded in real time.
class EngineWebViewCaptureTest : public MonitoringTest {
protected:
    void SetUp() override
    {
        // Before anything else: the engine takes the thread that starts it as its main one.
        std::string reason;
        const bool available = EngineWebView::isAvailable(&reason);
        MonitoringTest::SetUp();
        if (!available)
            GTEST_SKIP() << "no web engine here: " << reason;
        resetCollectionSandbox();
        for (const char* name : { "imageload.js", "kv_webview.js" })
            std::filesystem::copy_file(
                std::string(WALLET_RESOURCES_DIR) + "/" + name, home() + "/Bundle/" + name);
        auto& manager = qxPfWatchManager::shareInstance();
        manager.stopPfWatch();
        VQXIOSSettings::shared().setPerformanceHost(collectionBase());
        CollectionRole::setSamplingConfig(
            collectionSandbox().store(), "", R"({"sampling":1,"webviewRatio":100})");
        manager.setVQXServer(1);
        manager.startPfWatch();
        settle();
        ASSERT_TRUE(hook_.isStarted()) << "the sampling reply switched the hook on";
        view_ = EngineWebView::create({ 0, 0, 320, 480 });
        app_ = std::make_shared<EnginePageDelegate>();
        view_->setDelegate(app_);
    }
    void TearDown() override
    {
        view_.reset();
        hook_.stopHookAgent();
        auto& manager = qxPfWatchManager::shareInstance();
        manager.stopPfWatch();
        manager.setWebViewPercent(100);
        runMainUntilIdle();
        MonitoringTest::TearDown();
    }
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            qxPfWatchManager::shareInstance().waitUntilFiled();
            runMainUntilIdle();
        }
    }
    bool waitForEngine(const std::function<bool()>& done)
    {
        return platform::RunLoop::main().runUntilOnRealTime(done, 30);
    }
    bool load(const std::string& address)
    {
        int before = app_->finished + app_->failed;
        view_->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(address)));
        return waitForEngine([&] { return app_->finished + app_->failed > before; }) && app_->failed == 0;
    }
    std::string evaluate(const std::string& script)
    {
        std::optional<std::string> answer;
        view_->evaluateJavaScript(
            script, [&](const std::string& result, const std::optional<std::string>& error) {
                answer = error ? "error: " + *error : result;
            });
        if (!waitForEngine([&] { return answer.has_value(); }))
            return "no answer";
        return *answer;
    }
    std::string base() { return collectionSandbox().baseURL(HostRole::ContentHost, false); }
    // Waits for the page's timing report to be filed, then uploads; the lines of the page.
    std::vector<std::string> uploadedLinesOf(const std::string& pageURL)
    {
        std::string page64 = base64Of(pageURL);
        auto filedFor = [&] {
            for (const auto& record : qxPfWatchManager::shareInstance().dmWebViewDataWatchRecordsQueue())
                if (auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(record))
                    for (const auto& [key, text] : entry->WebViewCombinationDictionary)
                        if (text.find("wv_pageTiming_data#!#") != std::string::npos
                            && text.find(page64) != std::string::npos)
                            return true;
            return false;
        };
        EXPECT_TRUE(waitForEngine([&] {
            qxPfWatchManager::shareInstance().waitUntilFiled();
            return filedFor();
        })) << "the page's timing was filed";
        settle();
        qxPfWatchManager::shareInstance().QxonUploadTimer();
        settle();
        std::vector<std::string> lines;
        for (const auto& group : CollectionRole::lines(
                 collectionSandbox().store(), CollectionRole::kWebViewPath, "wv_webview_data"))
            if (group.find(page64) != std::string::npos)
                for (const auto& line : splitText(group, "$^$"))
                    lines.push_back(line);
        return lines;
    }
    // The resource lines filed so far, across pages, in the order filed.
    static std::vector<std::string> resourceLines()
    {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        std::vector<std::string> found;
        for (const auto& record : qxPfWatchManager::shareInstance().dmWebViewDataWatchRecordsQueue())
            if (auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(record))
                for (const auto& [key, text] : entry->WebViewCombinationDictionary)
                    for (const auto& line : splitText(text, "$^$"))
                        if (line.rfind("wv_resTiming_data#!#", 0) == 0)
                            found.push_back(line);
        return found;
    }
    static std::vector<std::vector<std::string>> linesOfKind(
        const std::vector<std::string>& lines, const std::string& prefix)
    {
        std::vector<std::vector<std::string>> found;
        for (const auto& line : lines)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(splitText(line.substr(prefix.size()), "|"));
        return found;
    }
    static long long markOf(const std::vector<std::string>& timing, const char* name)
    {
        const auto& names = KVWebViewPageTimingDTO::timingNames();
        for (std::size_t index = 0; index < names.size(); ++index)
            if (std::string(names[index]) == name)
                return std::stoll(timing.at(4 + index));
        ADD_FAILURE() << name;
        return -1;
    }

    WebViewHook hook_;
    std::shared_ptr<EngineWebView> view_;
    std::shared_ptr<EnginePageDelegate> app_;
};

constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                                 R"(<rect width="40" height="40" fill="#c00"/></svg>)";

TEST_F(EngineWebViewCaptureTest, APagesTimingFirstScreenAndResourcesReachTheWebViewEndpoint)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/watched.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Watched</title>
<link rel="stylesheet" href="/watched.css"></head>
<body><h1>账单</h1><img id="top" src="/top.svg?v=1|2"></body></html>)",
            "text/html; charset=utf-8");
    });
    server.handle(HostRole::ContentHost, "GET", "/watched.css", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text("h1 { color: #c00; }", "text/css");
    });
    server.handle(HostRole::ContentHost, "GET", "/top.svg", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(kPicture, "image/svg+xml");
    });
    std::string pageURL = base() + "/watched.html";
    ASSERT_TRUE(load(pageURL));
    EXPECT_EQ(evaluate("typeof kvJsBridge.onPushPageData"), "function") << "the bridge went in at the start";
    // What the engine itself says of the page: its first paint, the picture's arrival in the page
    // (its load event) and the picture's own resource mark.
    std::string marks = evaluate("(function(){var p=performance.getEntriesByType('paint');"
                                 "if(!p.length)return 'no paint';"
                                 "var first=Math.min.apply(null,p.map(function(e){return e.startTime;}));"
                                 "var i=performance.getEntriesByType('resource').filter(function(e){"
                                 "return e.initiatorType==='img';})[0];"
                                 "return [Math.floor(performance.timeOrigin+first),"
                                 "window.__kvImageLoad.imagesEnd, i?i.responseEnd:-1,"
                                 "Math.floor(performance.timeOrigin+(i?i.responseEnd:0))].join(',');})()");
    auto lines = uploadedLinesOf(pageURL);

    auto timings = linesOfKind(lines, "wv_pageTiming_data#!#");
    ASSERT_EQ(timings.size(), 1u) << ::testing::PrintToString(lines);
    const auto& timing = timings.front();
    ASSERT_EQ(timing.size(), 4u + 22u);
    EXPECT_EQ(timing[1], base64Of(pageURL));
    EXPECT_EQ(timing[3], "EnginePageDelegate");
    long long start = markOf(timing, "navigationStart");
    long long loaded = markOf(timing, "loadEventEnd");
    long long firstScreen = markOf(timing, "firstScreenEnd");
    EXPECT_GT(start, 0);
    EXPECT_GE(loaded, start) << "the load's own end mark, taken after the load";
    auto engine = splitText(marks, ",");
    ASSERT_EQ(engine.size(), 4u) << "the engine gives paint timing: " << marks;
    long long paint = std::stoll(engine[0]);
    long long pictureShown = std::stoll(engine[1]);
    double picture = std::stod(engine[2]);
    long long pictureArrived = std::stoll(engine[3]);
    EXPECT_GE(pictureShown, pictureArrived) << "the first-screen picture is counted when it arrived";
    // The first screen is done when the page first painted and its first-screen picture was there.
    EXPECT_EQ(firstScreen, std::max(paint, pictureShown)) << marks;
    EXPECT_GT(firstScreen, start);

    // One resource line each, with the page's key and the engine's own entry and initiator types.
    auto resources = linesOfKind(lines, "wv_resTiming_data#!#");
    struct Expected {
        std::string address;
        std::string initiator;
    };
    for (const Expected& expected :
        { Expected { base() + "/watched.css", "link" }, Expected { base() + "/top.svg?v=1|2", "img" } }) {
        SCOPED_TRACE(expected.address);
        const std::vector<std::string>* found = nullptr;
        for (const auto& resource : resources)
            if (resource.size() > 4 && resource[4] == base64Of(expected.address))
                found = &resource;
        ASSERT_TRUE(found) << ::testing::PrintToString(lines);
        const auto& line = *found;
        ASSERT_EQ(line.size(), 7u + 13u);
        EXPECT_EQ(line[1], base64Of(pageURL));
        EXPECT_EQ(line[2], timing[2]) << "grouped under the page's key";
        EXPECT_EQ(line[3], "EnginePageDelegate");
        EXPECT_EQ(line[5], "resource");
        EXPECT_EQ(line[6], expected.initiator);
        double duration = std::stod(line[7]);
        double fetchStart = std::stod(line[11]);
        double responseEnd = std::stod(line[19]);
        EXPECT_GE(duration, 0.0);
        EXPECT_GT(responseEnd, 0.0) << "the resource's own marks";
        EXPECT_GE(responseEnd, fetchStart);
        if (expected.initiator == "img" && picture >= 0) {
            EXPECT_NEAR(responseEnd, picture, 0.01) << "the engine's own mark of the picture";
        }
    }
}

// A picture below the first screen does not hold the first screen up: the page's load waits for a
// picture far down, held back by the sandbox until well after the picture at the top arrived, and the
// first-screen time stays at the top picture (or the first paint, when that came later).
TEST_F(EngineWebViewCaptureTest, APictureBelowTheFirstScreenDoesNotHoldItUp)
{
    auto& server = collectionSandbox();
    std::mutex mutex;
    std::condition_variable changed;
    bool released = false;
    auto release = [&] {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    };
    // Whatever the test's end, the held request goes on, so the server's worker is not kept.
    std::unique_ptr<void, std::function<void(void*)>> releaseAtEnd(&released, [&](void*) { release(); });
    server.handle(HostRole::ContentHost, "GET", "/long.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Long</title></head><body style="margin:0">
<img id="top" src="/top.svg" style="display:block">
<img id="low" src="/low.svg" style="position:absolute; top:3000px">
</body></html>)",
            "text/html; charset=utf-8");
    });
    server.handle(HostRole::ContentHost, "GET", "/top.svg", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(kPicture, "image/svg+xml");
    });
    server.handle(HostRole::ContentHost, "GET", "/low.svg", [&](const sandbox::SandboxRequest&) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return released; });
        return sandbox::SandboxReply::text(kPicture, "image/svg+xml");
    });
    std::string pageURL = base() + "/long.html";
    view_->loadRequest(platform::net::URLRequest(*platform::net::URL::parse(pageURL)));
    // The top picture is in and the page has painted; the page's clock moves on past them before the
    // low picture is let go.
    ASSERT_TRUE(waitForEngine([&] {
        return evaluate("window.__kvImageLoad && __kvImageLoad.imagesEnd > 0 && __kvImageLoad.firstPaint > 0"
                        " && Date.now() > Math.max(__kvImageLoad.imagesEnd, __kvImageLoad.firstPaint) + 50")
            == "true";
    }));
    std::string firstScreen = evaluate("String(Math.max(__kvImageLoad.imagesEnd, __kvImageLoad.firstPaint))");
    release();
    ASSERT_TRUE(waitForEngine([&] { return app_->finished > 0; }));
    std::string lowArrived
        = evaluate("(function(){var e=performance.getEntriesByType('resource').filter("
                   "function(e){return /low\\.svg/.test(e.name);})[0];"
                   "return e ? String(Math.floor(performance.timeOrigin+e.responseEnd)) : '';})()");
    auto lines = uploadedLinesOf(pageURL);
    auto timings = linesOfKind(lines, "wv_pageTiming_data#!#");
    ASSERT_EQ(timings.size(), 1u) << ::testing::PrintToString(lines);
    ASSERT_FALSE(lowArrived.empty());
    EXPECT_GT(std::stoll(lowArrived), std::stoll(firstScreen) + 40) << "the low picture came late";
    EXPECT_EQ(markOf(timings.front(), "firstScreenEnd"), std::stoll(firstScreen));
    EXPECT_GE(markOf(timings.front(), "loadEventEnd"), std::stoll(lowArrived)) << "the load waited for it";
}

// The page's fetch calls are its ajax calls too: one line each, with the address as the page gave it,
// what was sent, the answer's status and body size, and the page still reads the body itself; a call
// that fails has status 0.
TEST_F(EngineWebViewCaptureTest, APagesFetchCallsBecomeAjaxLines)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/fetching.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Fetching</title></head><body><p>bills</p>
<script>
var got = '', failed = '';
fetch('/balance.json', { method: 'POST', body: '{"n":"账单"}' })
  .then(function (r) { return r.text(); }).then(function (t) { got = t; });
fetch('http://127.0.0.1:1/closed').catch(function () { failed = 'yes'; });
</script></body></html>)",
            "text/html; charset=utf-8");
    });
    const std::string answer = R"({"balance":"12.50","note":"余额"})";
    const std::string sent = R"({"n":"账单"})"; // the page's body, in UTF-8 bytes
    server.handle(
        HostRole::ContentHost, "POST", "/balance.json", [answer](const sandbox::SandboxRequest& request) {
            return request.body == R"({"n":"账单"})"
                ? sandbox::SandboxReply::text(answer, "application/json")
                : sandbox::SandboxReply::text("unexpected body", "text/plain");
        });
    std::string pageURL = base() + "/fetching.html";
    ASSERT_TRUE(load(pageURL));
    ASSERT_TRUE(waitForEngine([&] { return evaluate("got !== '' && failed === 'yes'") == "true"; }));
    EXPECT_EQ(evaluate("got"), answer) << "the page read the whole body itself";
    auto ajaxFiled = [&] {
        std::size_t count = 0;
        for (const auto& record : qxPfWatchManager::shareInstance().dmWebViewDataWatchRecordsQueue())
            if (auto entry = std::dynamic_pointer_cast<KVWebViewSaveDataStruct>(record))
                for (const auto& [key, text] : entry->WebViewCombinationDictionary)
                    for (const auto& line : splitText(text, "$^$"))
                        if (line.rfind("wv_ajax_data#!#", 0) == 0
                            && line.find(base64Of(pageURL)) != std::string::npos)
                            ++count;
        return count;
    };
    ASSERT_TRUE(waitForEngine([&] {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        return ajaxFiled() >= 2;
    }));
    auto lines = uploadedLinesOf(pageURL);
    auto calls = linesOfKind(lines, "wv_ajax_data#!#");
    ASSERT_EQ(calls.size(), 2u) << ::testing::PrintToString(lines);
    std::map<std::string, std::vector<std::string>> byAddress;
    for (const auto& call : calls) {
        ASSERT_EQ(call.size(), 11u);
        byAddress[call[4]] = call;
    }
    struct Expected {
        std::string address, method;
        std::size_t sent;
        int status;
        std::size_t size;
    };
    for (const Expected& expected : { Expected { "/balance.json", "POST", sent.size(), 200, answer.size() },
             Expected { "http://127.0.0.1:1/closed", "GET", 0, 0, 0 } }) {
        SCOPED_TRACE(expected.address);
        ASSERT_TRUE(byAddress.count(base64Of(expected.address))) << ::testing::PrintToString(lines);
        const auto& call = byAddress[base64Of(expected.address)];
        EXPECT_EQ(call[1], base64Of(pageURL));
        EXPECT_EQ(call[5], expected.method);
        EXPECT_EQ(call[6], std::to_string(expected.sent));
        EXPECT_LE(std::stoll(call[7]), std::stoll(call[8])) << "started before it ended";
        EXPECT_EQ(call[9], std::to_string(expected.status));
        EXPECT_EQ(call[10], std::to_string(expected.size));
    }
}

TEST_F(EngineWebViewCaptureTest, AnUncaughtPageErrorReachesTheScriptErrorEndpoint)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/broken.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Broken</title></head><body><p>bills</p>
<script>
window.addEventListener('load', function () {
  setTimeout(function () { var bills = null; bills.total(); }, 10);
});
</script></body></html>)",
            "text/html; charset=utf-8");
    });
    std::string pageURL = base() + "/broken.html";
    ASSERT_TRUE(load(pageURL));
    // The error reaches the watcher after the load, on the page's real-time timer.
    auto errorHeard = [&] {
        for (const auto& line : log_->lines())
            if (line.find("add JSErrorDto") != std::string::npos)
                return true;
        return false;
    };
    ASSERT_TRUE(waitForEngine(errorHeard)) << "the error was reported";
    auto lines = uploadedLinesOf(pageURL);
    auto timings = linesOfKind(lines, "wv_pageTiming_data#!#");
    ASSERT_EQ(timings.size(), 1u);
    auto errors = CollectionRole::lines(server.store(), CollectionRole::kJSErrorPath, "wv_jserror_data");
    ASSERT_EQ(errors.size(), 1u);
    auto error = splitText(errors.front(), "|");
    ASSERT_GE(error.size(), 9u) << errors.front();
    EXPECT_EQ(error[1], base64Of(pageURL));
    EXPECT_EQ(error[2], timings.front()[2]) << "the page's key";
    EXPECT_EQ(error[4], base64Of(pageURL)) << "the failing script is the page's own";
    EXPECT_EQ(error[5], "4") << "the line in the page: " << errors.front();
    EXPECT_NE(error[7].find("TypeError"), std::string::npos) << errors.front();
}

// The watcher's scripts run before the page's own: a page that sets its own error handler later (and
// even marks its errors handled) still has them reported, and its handler still hears them.
TEST_F(EngineWebViewCaptureTest, APagesOwnErrorHandlerDoesNotHideItsErrors)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/handled.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Handled</title>
<script>
var pageHeard = [];
window.onerror = function (message) { pageHeard.push(String(message)); return true; };
window.addEventListener('load', function () {
  setTimeout(function () { throw new Error('first'); }, 10);
  setTimeout(function () { throw new Error('second'); }, 20);
});
</script></head><body><p>bills</p></body></html>)",
            "text/html; charset=utf-8");
    });
    ASSERT_TRUE(load(base() + "/handled.html"));
    auto reported = [] {
        std::vector<std::string> found;
        for (const auto& record : qxPfWatchManager::shareInstance().dmJSErrorWatchRecordsQueue())
            if (auto error = std::dynamic_pointer_cast<KVWebViewJSErrorDTO>(record))
                found.push_back(error->errorMsg);
        return found;
    };
    ASSERT_TRUE(waitForEngine([&] {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        return reported().size() >= 2;
    })) << ::testing::PrintToString(reported());
    auto found = reported();
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string> { "Error: first", "Error: second" })) << "each error once";
    EXPECT_EQ(evaluate("pageHeard.length"), "2") << "the page's own handler heard both";
}

// A page reached with a sign-in ticket in its address: what it reports reaches both endpoints
// with the ticket's value taken out, from the engine-reported address as from the page's own texts.
TEST_F(EngineWebViewCaptureTest, ATicketInThePagesAddressStaysOnTheDevice)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/target.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(R"(<html><head><title>Target</title></head>
<body><h1>会员</h1><img src="/top.svg?ticket=ST-img-55">
<script>
window.addEventListener('load', function () {
  setTimeout(function () { throw new Error('at ' + location.href); }, 10);
});
</script></body></html>)",
            "text/html; charset=utf-8");
    });
    server.handle(HostRole::ContentHost, "GET", "/top.svg", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(kPicture, "image/svg+xml");
    });
    std::string pageURL = base() + "/target.html?from=app&ticket=ST-page-93";
    std::string keptURL = base() + "/target.html?from=app&ticket=";
    ASSERT_TRUE(load(pageURL));
    ASSERT_TRUE(waitForEngine([&] {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        for (const auto& record : qxPfWatchManager::shareInstance().dmJSErrorWatchRecordsQueue())
            if (auto error = std::dynamic_pointer_cast<KVWebViewJSErrorDTO>(record))
                if (error->pageUrl == base64Of(keptURL))
                    return true;
        return false;
    })) << "the page's error was reported";
    auto lines = uploadedLinesOf(keptURL);
    auto timings = linesOfKind(lines, "wv_pageTiming_data#!#");
    ASSERT_EQ(timings.size(), 1u) << ::testing::PrintToString(lines);
    EXPECT_EQ(timings.front()[1], base64Of(keptURL));
    bool picture = false;
    for (const auto& resource : linesOfKind(lines, "wv_resTiming_data#!#")) {
        ASSERT_GT(resource.size(), 4u);
        EXPECT_EQ(resource[1], base64Of(keptURL));
        picture = picture || resource[4] == base64Of(base() + "/top.svg?ticket=");
    }
    EXPECT_TRUE(picture) << ::testing::PrintToString(lines);

    // The page's error (an earlier page's may go up with it).
    std::vector<std::string> errors;
    for (const auto& text :
        CollectionRole::lines(server.store(), CollectionRole::kJSErrorPath, "wv_jserror_data"))
        if (splitText(text, "|").at(1) == base64Of(keptURL))
            errors.push_back(text);
    ASSERT_EQ(errors.size(), 1u);
    auto error = splitText(errors.front(), "|");
    ASSERT_GE(error.size(), 9u) << errors.front();
    EXPECT_EQ(error[4], base64Of(keptURL)) << "the failing script is the page's own";
    EXPECT_NE(error[7].find("at " + keptURL), std::string::npos) << errors.front();
    for (const auto& text : errors)
        EXPECT_EQ(text.find("ST-page-93"), std::string::npos) << text;
    for (const auto& line : log_->lines()) {
        EXPECT_EQ(line.find("ST-page-93"), std::string::npos) << line;
        EXPECT_EQ(line.find("ST-img-55"), std::string::npos) << line;
    }
}

// The page address of a record is the one the engine reports for the sender; a page cannot file a
// report for another address, nor hand over more than the bounds allow.
TEST_F(EngineWebViewCaptureTest, ReportsCarryTheEngineReportedAddressAndOversizedOnesAreDropped)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/forger.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(
            "<html><head><title>Forger</title></head><body>f</body></html>", "text/html; charset=utf-8");
    });
    std::string pageURL = base() + "/forger.html";
    ASSERT_TRUE(load(pageURL));
    struct Case {
        const char* name;
        std::string script;
        bool filed;
    };
    const std::string channel = "platformChannels.kvJsBridge";
    const std::vector<Case> cases {
        { "another page's address",
            channel
                + "(JSON.stringify(['onCollectJsError',_kvWebviewKey,'f.js','forged',1,2,'https://"
                  "bank.example/','']))",
            true },
        { "a message too long",
            channel
                + "(JSON.stringify(['onCollectJsError',_kvWebviewKey,'f.js','long',1,2,'p','x'.repeat(300000)"
                  "]))",
            false },
        { "a stack beyond its bound",
            channel
                + "(JSON.stringify(['onCollectJsError',_kvWebviewKey,'f.js','stack',1,2,'p','x'.repeat(70000)"
                  "]))",
            true },
        { "a file name beyond its bound",
            channel
                + "(JSON.stringify(['onCollectJsError',_kvWebviewKey,'y'.repeat(9000),'name',1,2,'p','']))",
            false },
        { "not a list", channel + "(JSON.stringify({op:'onCollectJsError'}))", false },
        { "not JSON", channel + "(['onCollectJsError',_kvWebviewKey,'f.js','object',1,2,'p',''])", false },
        { "past the seal, on the engine's handler itself",
            "window.webkit.messageHandlers.kvJsBridge.postMessage(JSON.stringify(['onCollectJsError',"
            "_kvWebviewKey,'f.js','raw',1,2,'p','']))",
            false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(evaluate(c.script + ", 'sent'"), "sent") << c.name;
    // A last report behind them, so that all of them have been heard once it is filed.
    evaluate(channel + "(JSON.stringify(['onCollectJsError',_kvWebviewKey,'f.js','last',1,2,'p','']))");
    auto messages = [] {
        std::vector<std::string> found;
        for (const auto& record : qxPfWatchManager::shareInstance().dmJSErrorWatchRecordsQueue())
            if (auto error = std::dynamic_pointer_cast<KVWebViewJSErrorDTO>(record))
                found.push_back(error->errorMsg + "@" + error->pageUrl);
        return found;
    };
    ASSERT_TRUE(waitForEngine([&] {
        qxPfWatchManager::shareInstance().waitUntilFiled();
        auto found = messages();
        return std::find(found.begin(), found.end(), "last@" + base64Of(pageURL)) != found.end();
    })) << ::testing::PrintToString(messages());
    auto found = messages();
    for (const auto& c : cases) {
        std::string message = c.script.substr(c.script.find("'f.js','") + 8);
        if (c.script.find("'f.js','") == std::string::npos)
            continue;
        message = message.substr(0, message.find('\''));
        EXPECT_EQ(std::count(found.begin(), found.end(), message + "@" + base64Of(pageURL)), c.filed ? 1 : 0)
            << c.name << ": " << ::testing::PrintToString(found);
    }
    EXPECT_EQ(std::count(found.begin(), found.end(), "name@" + base64Of(pageURL)), 0);
    for (const auto& entry : found)
        EXPECT_EQ(entry.find(base64Of("https://bank.example/")), std::string::npos) << entry;
}

// Once the watcher stops, the engine's next documents get neither its scripts nor its channel.
TEST_F(EngineWebViewCaptureTest, StoppingTheWatcherTakesItsScriptsOutOfTheNextDocuments)
{
    auto& server = collectionSandbox();
    server.handle(HostRole::ContentHost, "GET", "/plain.html", [](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::text(
            "<html><head><title>Plain</title></head><body>p</body></html>", "text/html; charset=utf-8");
    });
    ASSERT_TRUE(load(base() + "/plain.html"));
    EXPECT_EQ(evaluate("[typeof kvJsBridge, typeof _kvWebviewKey, !!window.__kvImageLoad].join(',')"),
        "object,string,true");
    std::string firstKey = evaluate("_kvWebviewKey");
    ASSERT_TRUE(load(base() + "/plain.html"));
    EXPECT_NE(evaluate("_kvWebviewKey"), firstKey) << "every document draws a key of its own";

    hook_.stopHookAgent();
    runMainUntilIdle();
    ASSERT_TRUE(load(base() + "/plain.html"));
    EXPECT_EQ(evaluate("[typeof kvJsBridge, typeof _kvWebviewKey, !!window.__kvImageLoad,"
                       " !!(window.webkit.messageHandlers.kvJsBridge)].join(',')"),
        "undefined,undefined,false,false");
}

// The resource reports, as the bridge hands them over: a table of data texts and what they file.
TEST_F(EngineWebViewCaptureTest, ResourceReportsBecomeResourceLinesWithinTheirBounds)
{
    WebViewHookDelegate watcher({}, app_);
    watcher.webViewDidStartLoad();
    const std::string marks = "1.5|2|0|0|2|2|2|2|2|0|2|3|3.25";
    struct Case {
        const char* name;
        std::string data;
        bool filed;
        std::string address, entryType, initiatorType, firstMark, lastMark;
    };
    const std::vector<Case> cases {
        { "a picture", "resource|img|" + marks + "|http://h/p.png", true, "http://h/p.png", "resource", "img",
            "1.500", "3.250" },
        { "an address holding bars", "resource|script|" + marks + "|http://h/a|b|c", true, "http://h/a|b|c",
            "resource", "script", "1.500", "3.250" },
        { "types cut to their letters", "res ource$^$|i#mg|" + marks + "|http://h/q", true, "http://h/q",
            "resource", "img", "1.500", "3.250" },
        { "marks that are no numbers", "resource|img|x|2|0|0|2|2|2|2|2|0|2|3|inf|http://h/r", true,
            "http://h/r", "resource", "img", "0.000", "0.000" },
        { "too few fields", "resource|img|1|2|3", false, "", "", "", "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t before = resourceLines().size();
        watcher.onPushResData(
            { platform::Value("k1"), platform::Value("http://h/page"), platform::Value(c.data) });
        auto lines = resourceLines();
        ASSERT_EQ(lines.size(), before + (c.filed ? 1 : 0));
        if (!c.filed)
            continue;
        auto line = splitText(lines.back().substr(std::string("wv_resTiming_data#!#").size()), "|");
        ASSERT_EQ(line.size(), 7u + 13u) << lines.back();
        EXPECT_EQ(line[0], watcher.timeIntervalStr());
        EXPECT_EQ(line[1], base64Of("http://h/page"));
        EXPECT_EQ(line[2], Qx_Pf_Info::md5("k1"));
        EXPECT_EQ(line[3], "EnginePageDelegate");
        EXPECT_EQ(line[4], base64Of(c.address));
        EXPECT_EQ(line[5], c.entryType);
        EXPECT_EQ(line[6], c.initiatorType);
        EXPECT_EQ(line[7], c.firstMark);
        EXPECT_EQ(line[19], c.lastMark);
    }
    // Beyond the bounds: a page address over 8 KiB, a data text over 64 KiB.
    std::size_t before = resourceLines().size();
    watcher.onPushResData({ platform::Value("k1"), platform::Value(std::string(9000, 'p')),
        platform::Value("resource|img|" + marks + "|http://h/s") });
    watcher.onPushResData({ platform::Value("k1"), platform::Value("http://h/page"),
        platform::Value("resource|img|" + marks + "|http://h/" + std::string(70000, 's')) });
    EXPECT_EQ(resourceLines().size(), before);
}

} // namespace

#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/Application/MineTabRoads.h"

#include "Sandbox/Backend/Content/ContentImages.h"
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/ApplicationSessionHook/ApplicationSessionHook.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"
#include "Platform/UI/Application.h"
#include "Sandbox/Backend/Monitoring/CollectionRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using sandbox::CollectionRole;
using sandbox::HostRole;

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(),
        [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The app with its monitoring component pointed at the sandbox's collection hosts, as the app host
// does: the classic batches, the performance uploads and the web pages' reports go there over HTTPS.
class AppMonitoringTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = apptest::appServer();
        sandbox::SwitchesRole::install(server);
        sandbox::ContentImages::install(server);
        CollectionRole::install(server);
        CollectionRole::setSamplingConfig(server.store(), "",
            R"({"sampling":1,"resratio":100,"noresratio":100,"customratio":100,"webviewRatio":100,"uploadInWifi":0})");
        std::string collection = server.baseURL(HostRole::Collection, true);
        for (auto set : { &VQXIOSSettings::setAnalyticsHost, &VQXIOSSettings::setAnalyticsTestHost,
                 &VQXIOSSettings::setPerformanceHost, &VQXIOSSettings::setPerformancePreHost })
            (VQXIOSSettings::shared().*set)(collection);
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        KVAppSettings::reset();
        // The two web tabs' pages come from the sandbox.
        std::string base = server.baseURL(HostRole::BackEnd, true);
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(base));
        ASSERT_TRUE(KVAppSettings::setNewsPageURL(base + "/news/index.htm"));
        auto pageOf = [](const char* title) {
            return [title](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::text(std::string("<html><head><title>") + title
                        + "</title></head><body><p>" + title + "</p></body></html>",
                    "text/html;charset=UTF-8");
            };
        };
        server.handle(HostRole::BackEnd, "GET", "/lcportal/app/index.htm", pageOf("Wealth"));
        server.handle(HostRole::BackEnd, "GET", "/news/index.htm", pageOf("News"));
        // The scripts the web-view capture injects, from the app's resources.
        for (const char* name : { "imageload", "kv_webview" })
            ASSERT_FALSE(platform::Bundle::main().pathForResource(name, "js").empty()) << name;
    }
    void TearDown() override
    {
        AppSandboxTest::TearDown();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        KVAppSettings::reset();
    }
    void launchAndSettle()
    {
        // The façade is made once per test program; its creation in a fresh process starts both
        // managers, which the launch of a later case finds stopped: they start here as they would.
        VQXIOSKVDataCollection::sharedInstance();
        QxInfoWatchManager::shareInstance().stopPfWatch();
        qxPfWatchManager::shareInstance().stopPfWatch();
        runMainUntilIdle();
        int agentStarts = qxPfWatchManager::shareInstance().crashAgentStarts();
        // The launch chooses the production hosts before the façade is made.
        QxInfoWatchManager::shareInstance().setVQXServer(1);
        qxPfWatchManager::shareInstance().setVQXServer(1);
        QxInfoWatchManager::shareInstance().startPfWatch();
        qxPfWatchManager::shareInstance().startPfWatch();
        ASSERT_TRUE(launch());
        ASSERT_TRUE(
            runMainUntil([] { return GlobalDataCenter::defaultCenter().qavSwitchDTO() != nullptr; }, 30));
        ASSERT_TRUE(runMainUntil(
            [agentStarts] { return qxPfWatchManager::shareInstance().crashAgentStarts() > agentStarts; },
            30));
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    static std::vector<std::string> lines(const char* path, const char* section)
    {
        return CollectionRole::lines(apptest::appServer().store(), path, section);
    }
};

TEST_F(AppMonitoringTest, PageVisitsRequestsAndWebPageTimingsReachTheCollectionHosts)
{
    launchAndSettle();
    auto& manager = qxPfWatchManager::shareInstance();
    EXPECT_TRUE(manager.isHttpSampling()) << "the sampling reply came from the sandbox";
    ASSERT_FALSE(lines(CollectionRole::kSamplingPath, "sys_data").empty());

    // A request of the app's client, captured now that the reply allowed it (the launch's own came
    // before it and went uncaught).
    auto reply = echo("monitored");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }, 30));
    EXPECT_EQ(reply->successes, 1);

    // Two web pages of the tabs, as a user opens them, then back to the home page.
    ASSERT_TRUE(driver().tapText("理财")) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("Wealth") != nullptr; }, 30))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("资讯")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("News") != nullptr; }, 30))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("首页")) << driver().describeScreen();
    runMainUntilIdle();

    // The next tick of both channels.
    advance(180);
    ASSERT_TRUE(runMainUntil(
        [] {
            auto pages = lines(CollectionRole::kCombinedPath, "info_page");
            return anyLineHas(pages, "Wealth") && anyLineHas(pages, "News");
        },
        30))
        << "the two visits in the classic batch";
    ASSERT_TRUE(runMainUntil([] { return !lines(CollectionRole::kPerfPath, "http_data").empty(); }, 30));
    auto http = lines(CollectionRole::kPerfPath, "http_data");
    EXPECT_TRUE(anyLineHas(http, apptest::kAppEcho)) << "the app's request after the sampling reply";
    EXPECT_FALSE(anyLineHas(http, "/lcportal/app/index.htm")) << "web views' own loads are not captured";
    ASSERT_TRUE(
        runMainUntil([] { return !lines(CollectionRole::kWebViewPath, "wv_webview_data").empty(); }, 30))
        << "the pages' timing at the web-view endpoint";
    auto webView = lines(CollectionRole::kWebViewPath, "wv_webview_data");
    EXPECT_TRUE(anyLineHas(webView, "wv_pageTiming_data#!#")) << webView.front();
    // The web view's delegate is the page's script bridge, which hands the calls on to the page.
    EXPECT_TRUE(anyLineHas(webView, "|WebViewJavascriptBridge|")) << webView.front();
    std::string wealth = QXIOSSystemInfo::shareInstance().encodeBase64Data(
        apptest::appServer().baseURL(HostRole::BackEnd, true) + "/lcportal/app/index.htm");
    EXPECT_TRUE(anyLineHas(webView, "|" + wealth + "|")) << "the wealth page's own timing";
    // Its marks are the load's own, on the clock of the run: watchTime|pageUrl|key|id, then the 22.
    std::vector<long long> marks;
    for (const auto& grouped : webView) {
        std::size_t at = 0;
        while (marks.empty() && (at = grouped.find("wv_pageTiming_data#!#", at)) != std::string::npos) {
            std::string line = grouped.substr(at, grouped.find("$^$", at) - at);
            at += 1;
            if (line.find("|" + wealth + "|") == std::string::npos)
                continue;
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
                fields.push_back(line.substr(start, bar - start));
            fields.push_back(line.substr(start));
            if (fields.size() == 26)
                for (std::size_t index = 4; index < fields.size(); ++index)
                    marks.push_back(std::stoll(fields[index]));
        }
    }
    ASSERT_EQ(marks.size(), 22u) << "the wealth page's timing line";
    long long navigationStart = marks[0], fetchStart = marks[5], responseEnd = marks[13],
              loadEventEnd = marks[20];
    EXPECT_GT(navigationStart, 1'700'000'000'000LL) << "milliseconds of the run's clock";
    EXPECT_LE(std::llabs(navigationStart - std::llround(clock().now() * 1000.0)), 400'000LL)
        << "taken in this run, within the tick";
    EXPECT_LE(navigationStart, fetchStart);
    EXPECT_LE(fetchStart, responseEnd);
    EXPECT_LE(responseEnd, loadEventEnd);

    // Going to the background sends the app use.
    platform::ui::Application::shared().resignActive();
    platform::ui::Application::shared().enterBackground();
    ASSERT_TRUE(
        runMainUntil([] { return !lines(CollectionRole::kCombinedPath, "info_useinfo").empty(); }, 30))
        << "the app-use record";
}

} // namespace

namespace {

// The session sampler names the interface's orientation: on "我的", a page that does not turn, the
// device laid on its side leaves the record portrait; on the home page, which turns, it follows.
TEST_F(AppMonitoringTest, TheSessionRecordKeepsPortraitWhileAPageThatDoesNotTurnRefusesTheTurn)
{
    auto& application = platform::ui::Application::shared();
    ASSERT_TRUE(application.rotateDevice(platform::ui::InterfaceOrientation::Portrait));
    launchAndSettle();
    auto& manager = qxPfWatchManager::shareInstance();
    application.becomeActive();
    runMainUntilIdle();
    auto orientation = [&manager] {
        manager.waitUntilFiled();
        auto extras = manager.dmcrashExtraWatchRecordsQueue();
        auto extra
            = extras.empty() ? nullptr : std::dynamic_pointer_cast<Qx_Pf_CrashExtraInfo>(extras.front());
        return extra ? extra->ScreenOrientation() : std::string("<no record>");
    };

    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    EXPECT_FALSE(application.rotateDevice(platform::ui::InterfaceOrientation::LandscapeLeft))
        << "the Mine tab stays upright";
    runMainUntilIdle();
    EXPECT_EQ(manager.appSessionHook().ScreenOrientation(), "UIInterfaceOrientationPortrait");
    EXPECT_EQ(orientation(), "UIInterfaceOrientationPortrait");

    // The phone upright again (the page, already upright, does not turn for it).
    (void)application.rotateDevice(platform::ui::InterfaceOrientation::Portrait);
    ASSERT_EQ(application.statusBarOrientation(), platform::ui::InterfaceOrientation::Portrait);
    ASSERT_TRUE(driver().tapText("首页")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(application.rotateDevice(platform::ui::InterfaceOrientation::LandscapeRight));
    runMainUntilIdle();
    EXPECT_EQ(manager.appSessionHook().ScreenOrientation(), "UIInterfaceOrientationLandscapeRight");
    EXPECT_EQ(orientation(), "UIInterfaceOrientationLandscapeRight");
    EXPECT_TRUE(application.rotateDevice(platform::ui::InterfaceOrientation::Portrait));
    runMainUntilIdle();
}

} // namespace

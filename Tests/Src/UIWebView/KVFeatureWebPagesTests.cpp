/*
 * Runs web pages against a local test server to check when they load an address themselves and
 * when they hand it on. The lottery page asks the member passport for a login first and passes its
 * target to a hook only if the answer allows it. The group purchase pages share one navigation
 * stack: the first page keeps the site's home, other addresses open a second page, and going home
 * from there returns to the first. The site addresses are process-wide settings, so each test sets
 * its own and the fixture resets them before and after.
 */
#include "Tests/Src/KVHttpClient/KVHttpClientTestSupport.h"

#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Src/Lottery/LotteryViewController.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"

#include <gtest/gtest.h>

namespace {

using kvhttptest::server;
using sandbox::HostRole;

// The lottery page with its signed-in hook recorded.
class RecordingLotteryPage : public LotteryViewController {
public:
    // Addresses passed to the hook, in order. An empty list means that no login has been accepted
    // yet.
    std::vector<std::string> changed;

protected:
    // Does not call the base class, so the address is recorded in place of the base class's own
    // handling.
    void changeLocationURL(const std::string& url) override { changed.push_back(url); }
};

// Owns the window for the length of a test, so pages put on screen by show() stay there after it
// returns.
class KVFeatureWebPagesTest : public kvhttptest::KVHttpClientTest {
protected:
    void SetUp() override
    {
        KVHttpClientTest::SetUp();
        KVWebSettings::reset();
        // Read after the base set-up; the group purchase addresses are all built from it.
        base = server().baseURL(HostRole::ContentHost);
    }
    void TearDown() override
    {
        // The window goes first, so that it lets go of its pages before the settings are reset and
        // the base class tears down.
        window.reset();
        KVWebSettings::reset();
        KVHttpClientTest::TearDown();
    }
    // The root is wrapped in a navigation controller because the pages under test push and pop
    // others. The stack is returned so that a test can watch its size.
    std::shared_ptr<platform::ui::NavigationController> show(
        const std::shared_ptr<platform::ui::ViewController>& root)
    {
        auto navigation = platform::ui::NavigationController::create(root);
        window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        runMainUntilIdle();
        return navigation;
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window;
    std::string base;
};

TEST_F(KVFeatureWebPagesTest, TheLotteryLoginHandsTheTargetOnOnlyForCodeZero)
{
    KVWebSettings::setMemberPassportBaseURL(server().baseURL(HostRole::MemberPassport) + "/ids");
    KVWebSettings::setLotterySiteURL("https://lottery.example.test/");
    // The handler holds this variable by reference, so changing it later changes the next answer
    // without registering the handler again.
    std::string code = "0";
    server().handle(HostRole::MemberPassport, "GET", "/ids/login", [&](const sandbox::SandboxRequest&) {
        return sandbox::SandboxReply::json(platform::Value::dictionary({ { "@code", code } }));
    });
    auto page = std::make_shared<RecordingLotteryPage>();
    EXPECT_EQ(LotteryViewController::create()->title(), "彩票");
    page->requestTrustLogin("https://lottery.example.test/home");
    ASSERT_TRUE(runUntil([&] { return !page->changed.empty(); }));
    // Comparing the whole list also shows that the hook was called just once.
    EXPECT_EQ(page->changed, std::vector<std::string> { "https://lottery.example.test/home" });
    auto request = server().lastRequest(HostRole::MemberPassport, "/ids/login");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("sysCode"), "tessaro");
    // The passport is given the lottery site's own login address, built from the site setting. The
    // page that was asked for is not sent as targetUrl; it goes to the hook after the login.
    EXPECT_EQ(request->field("targetUrl"), "https://lottery.example.test/user/mobileLogin2.go?json=1");
    code = "1";
    page->requestTrustLogin("https://lottery.example.test/again");
    // A refused login gives no event to wait for, so the loop is run until things settle before
    // checking that the count has not moved.
    settle();
    EXPECT_EQ(page->changed.size(), 1u);
}

TEST_F(KVFeatureWebPagesTest, GroupPurchasePagesKeepTheHomeOnTheFirstPage)
{
    KVWebSettings::setGroupPurchaseRootURL(base + "/gp/");
    for (const char* path : { "/gp/", "/gp/index.htm", "/gp/item.html" }) {
        std::string title = std::string("page ") + path;
        // The title is captured by value: the handler runs long after this pass of the loop and
        // its local string are gone.
        server().handle(HostRole::ContentHost, "GET", path, [title](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::text("<title>" + title + "</title>", "text/html");
        });
    }
    // Both the bare root and index.htm count as home, and a query after the name does not matter.
    EXPECT_TRUE(GroupPurchaseViewController::isHomePage(base + "/gp/"));
    EXPECT_TRUE(GroupPurchaseViewController::isHomePage(base + "/gp/index.htm?city=1"));
    EXPECT_FALSE(GroupPurchaseViewController::isHomePage(base + "/gp/item.html"));
    auto first = GroupPurchaseViewController::create(base + "/gp/");
    auto navigation = show(first);
    ASSERT_TRUE(runUntil([&] { return first->isLoadFinished(); }));
    EXPECT_EQ(first->homeUrl(), base + "/gp/");

    // Another page of the site opens a second-level page; the first keeps the home.
    first->webView()->stringByEvaluatingJavaScriptFromString("location.href = 'item.html'");
    // The script's relative address is resolved against /gp/, which makes it base +
    // "/gp/item.html". It is not a home page, so a second controller appears on the stack.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
    auto second
        = std::dynamic_pointer_cast<GroupPurchaseNextViewController>(navigation->viewControllers().back());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->webUrlStr(), base + "/gp/item.html");
    // The first page still shows its old document, so the new address was passed on and not loaded
    // here as well.
    EXPECT_EQ(first->webView()->title(), "page /gp/");
    // The next script runs in this page's document, so the page must have finished loading.
    ASSERT_TRUE(runUntil([&] { return second->isLoadFinished(); }));

    // Back home from the second-level page: the first page shows that address when it is seen again.
    second->webView()->stringByEvaluatingJavaScriptFromString("location.href = 'index.htm'");
    // Going to a home address closes the second page and does not open a third.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 1; }));
    EXPECT_EQ(first->webUrlStr(), base + "/gp/index.htm");
    // The address is already set on the first page, but its document loads only after the page is
    // shown again, so the title has to be waited for.
    ASSERT_TRUE(runUntil([&] { return first->webView()->title() == "page /gp/index.htm"; }));
}

} // namespace

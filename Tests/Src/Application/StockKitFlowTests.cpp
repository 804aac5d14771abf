/*
 * Drives the stock kit from the app's own screens and checks what passes between the two. One
 * plain test feeds rows straight to the kit page's parsers. The long flow test then goes from the
 * home grid through sign-in, kit page, trade login and account opening to leaving, with every
 * stage relying on the screen the one before it left. Two shorter tests cover a closed login page
 * and the share hook. The kit entry, account-opening engine and share recorder are process-wide
 * singletons, so the fixture resets them around the tests that read their records.
 */
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/HomeGridAppTest.h"
#include "Tests/Src/Application/ItemClickRecorder.h"

#include "Kits/OpenAccountKit/OpenAccountKit.h"
#include "Kits/StockKit/StockKit.h"
#include "Kits/StockKit/StockKitViewController.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/HomePage/Controller/KVAllAppItemViewController.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <algorithm>

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;

// The kit's page reads its watch list from the "code|name|market" rows after the header row.
TEST(StockKitPageTest, TheWatchListIsReadFromTheRowsAfterTheHeader)
{
    using Quote = StockKitViewController::Quote;
    using platform::Value;
    // Known market codes become labels (4353 gives 沪A, 4609 gives 深A), an unknown one such as 9999
    // stays as it came, and a missing third field gives an empty market. Rows with no code, no
    // name, no text at all or a non-string value are dropped. The first row is skipped whatever it
    // holds, so a lone quote row yields nothing, as does a bare string in place of an array.
    const struct {
        Value info;
        std::vector<Quote> quotes;
    } cases[] = {
        { Value::array({ "代码|名称|市场", "600600|青岛啤酒|4353", "000001|平安银行|4609" }),
            { { "600600", "青岛啤酒", "沪A" }, { "000001", "平安银行", "深A" } } },
        { Value::array({ "代码|名称|市场", "600601|青岛啤酒|9999", "600602|方正科技" }),
            { { "600601", "青岛啤酒", "9999" }, { "600602", "方正科技", "" } } },
        { Value::array({ "代码|名称|市场", "|无代码|4353", "600603|", "", Value(7) }), {} },
        { Value::array({ "600600|青岛啤酒|4353" }), {} },
        { Value("600600|青岛啤酒|4353"), {} },
        { Value(), {} },
    };
    for (const auto& c : cases) {
        // Puts the input into any failure message, since the cases share one expectation line.
        SCOPED_TRACE(c.info.description());
        EXPECT_EQ(StockKitViewController::quotesFrom(c.info), c.quotes);
    }
    // The flag is the string "1", either bare or as the first array element. The number 1 does not
    // count, and an empty array reads as false.
    EXPECT_TRUE(StockKitViewController::wantsBlackTitle(Value::array({ "1" })));
    EXPECT_TRUE(StockKitViewController::wantsBlackTitle(Value("1")));
    EXPECT_FALSE(StockKitViewController::wantsBlackTitle(Value::array({ "0" })));
    EXPECT_FALSE(StockKitViewController::wantsBlackTitle(Value::array()));
    EXPECT_FALSE(StockKitViewController::wantsBlackTitle(Value(1)));
}

// Adds clean kit, account-opening and share singletons to the home grid fixture, so that calls
// recorded by one test are not counted in the next.
class StockKitFlowTest : public apptest::HomeGridAppTest {
protected:
    void SetUp() override
    {
        HomeGridAppTest::SetUp();
        StockKitEntry::sharedEntry().reset();
        OpenAccountEngine::sharedEngine().reset();
        ShareKit::sharedInstance().clearShares();
    }
    void TearDown() override
    {
        // The app side is torn down first and the singletons reset after it, so anything they
        // record during teardown is wiped as well.
        HomeGridAppTest::TearDown();
        StockKitEntry::sharedEntry().reset();
        OpenAccountEngine::sharedEngine().reset();
    }
};

// ASSERT guards the steps that later lines build on, such as a page pointer or a tap; EXPECT is
// for facts whose failure still lets the rest of the flow run.
TEST_F(StockKitFlowTest, TheStockItemSignsInAndHandsTheAccountToTheKitWhichOpensAnAccountAndLeaves)
{
    ASSERT_TRUE(launch());
    settleLaunch();
    // The login page is expected further down only because the run starts signed out.
    ASSERT_FALSE(UserCenter::defaultCenter().isLogined());
    ASSERT_TRUE(tapTile(driver().findByText(KVAllAppItemViewController::kTitle)))
        << driver().describeScreen();
    std::shared_ptr<KVAllAppItemViewController> page;
    ASSERT_TRUE(runMainUntil(
        [&] {
            page = std::dynamic_pointer_cast<KVAllAppItemViewController>(home()->topViewController());
            // The page can be on top before its items have arrived, so the wait needs both. The
            // null check comes first because the cast yields null while another controller is on
            // top.
            return page && !page->itemDataArr().empty();
        },
        60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();

    // Recording has to begin before the tap on the stock item, or its click would be missed. The
    // reference points into the recorder, so it stays readable after stop().
    apptest::ItemClickRecorder recorder;
    auto& clicks = recorder.clicks;
    auto stockLabels = driver().findAllByText("股票");
    ASSERT_FALSE(stockLabels.empty()) << driver().describeScreen();
    // The text can match more than one label, and the last match is the one tapped. back() on an
    // empty vector is undefined, hence the assertion before it.
    ASSERT_TRUE(tapTile(stockLabels.back()));

    // Signed out: the login page first; nothing of the kit yet.
    auto login = logintest::waitForPresentedLoginPage(environment(), driver(), delegate_->tabBarVC());
    ASSERT_TRUE(login);
    EXPECT_TRUE(StockKitEntry::sharedEntry().calls().empty());
    advance(1);
    runMainUntilIdle();
    const auto demo = LoginRole::demoAccount();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, demo.loginName, demo.password));
    std::shared_ptr<StockKitViewController> kitPage;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The assignment is the condition: each poll stores the cast result, which stays null
            // until the kit's page is on top, and the pointer is kept for use after the wait.
            return static_cast<bool>(
                kitPage = std::dynamic_pointer_cast<StockKitViewController>(home()->topViewController()));
        },
        60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    recorder.stop();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/stock-kit-page.png"));

    // The kit ran in the order of the hand-over, with the new user's facts.
    EXPECT_EQ(StockKitEntry::sharedEntry().calls(),
        (std::vector<std::string> { "initAppSide", "setLogMask 1", "start" }));
    EXPECT_EQ(clicks, std::vector<std::string> { "clickno=500014" });
    EXPECT_TRUE(platform::ui::Application::shared().isIdleTimerDisabled());
    const auto& request = StockKitEntry::sharedEntry().request();
    EXPECT_EQ(request.appCode, "3400");
    EXPECT_EQ(request.navigationController, home());
    EXPECT_TRUE(request.keyWindow);
    EXPECT_TRUE(std::dynamic_pointer_cast<KVItemDealModel>(request.hook)) << "the dispatcher is the hook";
    // The expected values come from the same demo account that signed in, so this shows the
    // hand-over carries the current user and not fixed text.
    EXPECT_EQ(request.info["PluMoraAccount"].string(), demo.accountNo);
    EXPECT_EQ(request.info["PluMoraName"].string(), demo.loginName);
    EXPECT_EQ(request.info["PhoneNum"].string(), demo.bindMobile);

    // The kit's page reads as its quote centre: the watch list in rows, the linked account named but
    // not shown, the bar black as asked; nothing of the hand-over as raw text.
    const std::string screen = driver().describeScreen();
    // The header row and quote rows must appear split into cells: "代码" is found as a text of its
    // own, while the joined "代码|名称" is among the hidden strings below.
    for (const char* shown : { "600600", "600601", "青岛啤酒", "沪A", "代码", "名称", "市场",
             StockKitViewController::kAccountLinked, StockKitViewController::kTradeLoginTitle }) {
        EXPECT_TRUE(driver().findByText(shown)) << shown << "\n" << screen;
    }
    for (const std::string& hidden : { demo.accountNo, demo.bindMobile, demo.loginName, std::string("APP:"),
             std::string("BlackTitle"), std::string("StockInfo"), std::string("JYLOGIN"), std::string("3400"),
             std::string("代码|名称") }) {
        // A substring search over the whole screen description, so a hidden value fails even when
        // it sits inside a longer label.
        EXPECT_EQ(screen.find(hidden), std::string::npos) << hidden << "\n" << screen;
    }
    EXPECT_EQ(home()->navigationBar()->barStyle(), platform::ui::BarStyle::Black);
    EXPECT_FALSE(home()->navigationBar()->backgroundImageForBarMetrics())
        << "the app's bar picture covers the black bar";

    // The trade login reports to the app and the page shows the trade session it has.
    ASSERT_TRUE(driver().tapText(StockKitViewController::kTradeLoginTitle));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(StockKitViewController::kTradeLoggedInTitle))
        << driver().describeScreen();
    // The old title must be gone as well, which shows the page changed state and did not merely
    // add a label.
    EXPECT_FALSE(driver().findByText(StockKitViewController::kTradeLoginTitle)) << driver().describeScreen();

    // "开户" presents the account-opening kit's entry page.
    ASSERT_FALSE(delegate_->tabBarVC()->presentedViewController()) << "the login page has gone";
    ASSERT_TRUE(driver().tapText(StockKitViewController::kOpenAccountTitle));
    runMainUntilIdle();
    ASSERT_TRUE(OpenAccountEngine::sharedEngine().isStarted()) << "the hook ran";
    auto entry = std::dynamic_pointer_cast<OpenAccountEntryViewController>(
        delegate_->tabBarVC()->presentedViewController());
    ASSERT_TRUE(entry) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("channel_seq: test")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(std::string("sec_name_en: ") + StockKitEntry::kFirmName));
    // Compared with the setting read at run time, so the check follows the configured key.
    EXPECT_TRUE(driver().findByText("channel_key: " + KVWebSettings::openAccountChannelKey()));
    EXPECT_TRUE(OpenAccountEngine::sharedEngine().isStarted());
    EXPECT_EQ(entry->statusBarStyle(), 0);
    EXPECT_EQ(entry->statusBarBackgroundColor(), platform::gfx::Color::whiteColor());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/open-account-page.png"));
    ASSERT_TRUE(driver().tapText("关闭"));
    runMainUntilIdle();
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());

    // The leave button returns to the wealth tab and lets the dispatcher go; the bar has its own look
    // again.
    ASSERT_TRUE(driver().tapText(StockKitViewController::kLeaveTitle));
    runMainUntilIdle();
    EXPECT_EQ(home()->navigationBar()->barStyle(), platform::ui::BarStyle::Default);
    EXPECT_TRUE(home()->navigationBar()->backgroundImageForBarMetrics()) << "the app's bar picture is back";
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 1);
    // One controller left on the stack means the kit page and the all-items page beneath it were
    // both popped.
    EXPECT_EQ(home()->viewControllers().size(), 1u);
    EXPECT_FALSE(StockKitEntry::sharedEntry().isRunning());
}

// A login left without signing in starts nothing.
TEST_F(StockKitFlowTest, ACancelledLoginStartsNoKit)
{
    ASSERT_TRUE(launch());
    settleLaunch();
    ASSERT_TRUE(tapTile(driver().findByText(KVAllAppItemViewController::kTitle)))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto page = std::dynamic_pointer_cast<KVAllAppItemViewController>(home()->topViewController());
            return page && !page->itemDataArr().empty();
        },
        60));
    advance(1);
    runMainUntilIdle();
    auto stockLabels = driver().findAllByText("股票");
    ASSERT_FALSE(stockLabels.empty());
    ASSERT_TRUE(tapTile(stockLabels.back()));
    ASSERT_TRUE(
        runMainUntil([&] { return static_cast<bool>(presentedLoginPage(delegate_->tabBarVC())); }, 10));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("login.close"))) << driver().describeScreen();
    // Waits for the page to be really gone; the further advance and idle run then give a late kit
    // start the chance to show up before the checks.
    ASSERT_TRUE(runMainUntil([&] { return !presentedLoginPage(delegate_->tabBarVC()); }, 10));
    advance(1);
    runMainUntilIdle();
    // The call record and the top controller are both checked, as either one could change without
    // the other.
    EXPECT_TRUE(StockKitEntry::sharedEntry().calls().empty());
    EXPECT_FALSE(std::dynamic_pointer_cast<StockKitViewController>(home()->topViewController()));
}

// The share hook: the three ways, the link appended for the micro-blog only.
TEST_F(StockKitFlowTest, TheShareHookPicksTheWayByType)
{
    // The model is called directly, without launching the app; the fixture serves here for its
    // singleton resets.
    auto model = KVItemDealModel::create();
    struct Case {
        const char* type;
        int way;
        const char* content;
    };
    // The input order is title, content, link, type. Type "2" gives way 2 and the content "内容"
    // followed directly by the link, with no separator. An empty type falls to the same way, while
    // "0" and "1" leave the content as it was.
    const Case cases[] = { { "0", 0, "内容" }, { "1", 1, "内容" }, { "2", 2, "内容https://s.example/a" },
        { "", 2, "内容https://s.example/a" } };
    for (const auto& c : cases) {
        // Clearing in every round keeps the count at exactly one and makes shares()[0] the share
        // of the current case.
        ShareKit::sharedInstance().clearShares();
        model->callNativeShare(
            platform::Value::array({ "标题", "内容", "https://s.example/a", c.type }), nullptr);
        ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u) << c.type;
        const auto& share = ShareKit::sharedInstance().shares()[0];
        EXPECT_EQ(share.way, c.way) << c.type;
        EXPECT_EQ(share.title, "标题");
        EXPECT_EQ(share.content, c.content) << c.type;
        EXPECT_EQ(share.imageName, "iconShare.png");
        // The link is also passed in its own field for every type, including those where the
        // content already ends with it.
        EXPECT_EQ(share.url, "https://s.example/a");
    }
}

} // namespace

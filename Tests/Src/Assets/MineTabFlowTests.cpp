// The "我的" tab of the real app against the sandbox, as a finger uses it: what it offers signed out,
// the figures of a signed-in user and the eye that hides them, the asset analysis behind the total,
// the grid layout the server may choose, and the asset pages an entry opens.

#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Tests/Src/Assets/AssetsTestSupport.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/Assets/AssetsGridDemo.h"
#include "Src/Assets/Controller/AnalysisOfAssetsViewController.h"
#include "Src/Assets/Controller/AssetsGongGeViewController.h"
#include "Src/Assets/Controller/AssetsListHomepageViewController.h"
#include "Src/Assets/View/KVPieView.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using sandbox::AssetsRole;

// Drives the whole app by taps and swipes and checks what comes out on four sides: the texts on
// screen, the page on top of the tab's navigation, the click codes recorded by the base fixture,
// and the requests the sandbox received. Most tests start from openSignedIn, which returns once
// the demo total has loaded; those about the signed-out state or another account launch and sign
// in by themselves. What the server should answer is seeded before the launch. Answers and page
// changes arrive later, so they are polled for with a time limit.
class MineTabFlowTest : public assetstest::AssetsAppTest {
protected:
    // Looks through all the codes recorded since SetUp, so it proves that a click happened but not
    // when, nor how often.
    bool clicked(const std::string& code) const
    {
        return std::find(clicks_.begin(), clicks_.end(), code) != clicks_.end();
    }
    // A picture that cannot be saved fails the test but does not stop it.
    void screenshot(const std::string& name) { EXPECT_TRUE(driver().saveScreenshot(outputPath(name))); }
};

TEST_F(MineTabFlowTest, SignedOutTheHeadOffersTheLoginAndNothingIsAsked)
{
    launchApp();
    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("立即登录")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("开启财富新生活"));
    EXPECT_EQ(labelText("assets.total"), "----");
    // The balance row keeps its slogan.
    EXPECT_TRUE(driver().findByText("点滴耕耘")) << driver().describeScreen();
    // Counted after settling, so a request sent late by the tab's appearance would be caught too.
    EXPECT_EQ(requestsTo(AssetsRole::kOverviewPath), 0u);
    EXPECT_EQ(requestsTo(AssetsRole::kVariantPath), 0u);
    screenshot("mine-signed-out.png");

    ASSERT_TRUE(minetab::tapHeadRow(driver()));
    EXPECT_TRUE(clicked("190302")) << ::testing::PrintToString(clicks_);
    EXPECT_TRUE(
        runMainUntil([&] { return static_cast<bool>(presentedLoginPage(delegate_->tabBarVC())); }, 10));
}

TEST_F(MineTabFlowTest, AnAssetRowAsksForTheLoginThenOpensItsPage)
{
    launchApp();
    ASSERT_TRUE(minetab::openTab(driver()));
    settle();
    // Tapped while signed out: the click is recorded at once, before any login.
    ASSERT_TRUE(driver().tapText("基金")) << driver().describeScreen();
    settle();
    EXPECT_EQ(clicks_.back(), "190309");
    signInThroughLoginPage();
    std::shared_ptr<KVWebViewController> web;
    // Nothing is tapped after the login; the page the row was meant for must open by itself.
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The assignment inside the condition keeps the page that ended the wait, so the
            // checks below use that very object.
            return static_cast<bool>(web
                = std::dynamic_pointer_cast<KVWebViewController>(selectedNavigation()->topViewController()));
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), contentBase() + "fund/app/fund/categoriesHolding.htm");
    // The title becomes known after the page has loaded, later than the address, so it gets a wait
    // of its own.
    EXPECT_TRUE(runMainUntil([&] { return web->lastTitle() == "基金持仓"; }, 30)) << web->lastTitle();
}

TEST_F(MineTabFlowTest, SignedInTheFiguresShowAndTheEyeHidesThemAcrossARelaunch)
{
    openSignedIn();
    // 12,888.50 + 1,000.00 + 500.00.
    EXPECT_TRUE(runMainUntil([&] { return labelText("assets.total") == "14388.50"; }, 10))
        << labelText("assets.total");
    EXPECT_TRUE(driver().findByText("138******00")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("可用余额 12888.50"));
    EXPECT_EQ(labelText("assets.yesterday"), "1.30");
    // The figures came from this request, which must carry the signed-in user's name.
    const auto overview = lastPostFields(AssetsRole::kOverviewPath, "queryUserAccount");
    EXPECT_EQ(overview["channelId"].string(), "00");
    EXPECT_EQ(overview["userName"].string(), demo().loginName);
    screenshot("mine-signed-in.png");

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("assets.eye")));
    settle();
    EXPECT_TRUE(AssetsService::isHidden());
    // Both amounts turn into the same four asterisks, so not even their length shows.
    EXPECT_EQ(labelText("assets.total"), "****");
    EXPECT_EQ(labelText("assets.yesterday"), "****");
    EXPECT_FALSE(driver().findByText("可用余额 12888.50"));
    // Slogans are no amounts: they stay.
    EXPECT_TRUE(driver().findByText("高收益 更安心")) << driver().describeScreen();
    screenshot("mine-hidden.png");

    // Ending the process drops what was held in memory, so the hidden state found after the new
    // launch must have been stored.
    endProcess();
    ASSERT_TRUE(launch());
    signInDemo();
    settle();
    ASSERT_TRUE(minetab::openTab(driver()));
    settle();
    EXPECT_TRUE(AssetsService::isHidden());
    EXPECT_EQ(labelText("assets.total"), "****");
    // The second tap on the eye turns the stored choice back and shows the same total again.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("assets.eye")));
    settle();
    EXPECT_FALSE(AssetsService::isHidden());
    EXPECT_EQ(labelText("assets.total"), "14388.50");
}

TEST_F(MineTabFlowTest, FurtherDownThePolicyCountOpensThePolicyPage)
{
    openSignedIn();
    // A swipe up brings the lower rows into view, as the policy row lies further down the list.
    ASSERT_TRUE(driver().swipe(
        driver().findByAccessibilityId("assets.table"), platform::testing::SwipeDirection::Up));
    settle();
    EXPECT_TRUE(driver().findByText("惠分期 购无忧")) << driver().describeScreen();
    // The row is found by its count, which comes from the two policies of the demo data, so this
    // tap also proves the figure.
    ASSERT_TRUE(driver().tapText("2 张保单")) << driver().describeScreen();
    settle();
    EXPECT_TRUE(clicked("190213")) << ::testing::PrintToString(clicks_);
    std::shared_ptr<KVWebViewController> web;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(web
                = std::dynamic_pointer_cast<KVWebViewController>(selectedNavigation()->topViewController()));
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), contentBase() + "m/mobile/myPolicyList.htm");
}

TEST_F(MineTabFlowTest, TheTotalOpensTheAnalysisWithItsRingAndTheIncomeTab)
{
    openSignedIn();
    // The total's own label is tapped, and the touch must open the analysis.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("assets.total")));
    settle();
    auto analysis = std::dynamic_pointer_cast<AnalysisOfAssetsViewController>(
        selectedNavigation()->topViewController());
    ASSERT_TRUE(analysis) << driver().describeScreen();
    EXPECT_TRUE(clicked("190205")) << ::testing::PrintToString(clicks_);
    ASSERT_TRUE(waitForText("资产分布"));
    std::shared_ptr<KVPieView> pie;
    // Assigned inside the wait, so the chart is kept for the checks on both segments.
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(pie = driver().findByClass<KVPieView>()); }, 10))
        << driver().describeScreen();
    settle();
    // Balance, pay fund and crowdfunding hold money: three arcs with their gaps.
    EXPECT_EQ(pie->dataSource(), (std::vector<std::string> { "12888.50", "1000.00", "500.00" }));
    // Three slices alone make 3 entries; with a gap for each they make 6.
    EXPECT_EQ(pie->degreeArray().size(), pie->isShowSeperate() ? 6u : 3u);
    EXPECT_EQ(pie->subTitleLabel()->text(), "14388.50");
    screenshot("mine-analysis.png");

    ASSERT_TRUE(driver().tapText("收益分析")) << driver().describeScreen();
    settle();
    EXPECT_TRUE(clicked("190602"));
    ASSERT_TRUE(waitForText("历史累计收益")) << driver().describeScreen();
    // The 100.00 earned is the pay fund's income of 10000 fen seeded in SetUp.
    EXPECT_TRUE(waitForText("100.00")) << driver().describeScreen();
    // The pointer was taken under the first segment, so the income view must reuse the same ring
    // with a new title and not build another.
    EXPECT_EQ(pie->titleLabel()->text(), "昨日收益");
    const auto income = lastPostFields(AssetsRole::kIncomePath, "query_Income_Analysis");
    EXPECT_EQ(income["channelId"].string(), "00");
    screenshot("mine-income.png");
}

TEST_F(MineTabFlowTest, TheServersGridVariantSwapsTheLayoutAndIsStored)
{
    // Set before the launch, so the first answer the tab gets already names the grid.
    ASSERT_TRUE(AssetsRole::setVariant(store(), "B"));
    openSignedIn();
    auto page = minePage();
    ASSERT_TRUE(page);
    // Type 2 is the grid and type 1 the list; the server's letters "B" and "A" map to them.
    EXPECT_TRUE(runMainUntil([&] { return page->ABtype() == 2; }, 10)) << page->ABtype();
    EXPECT_EQ(AssetsService::storedChoice(), "B");
    EXPECT_TRUE(driver().findByClass<AssetsGongGeViewController>() || page->hasGridLayout());
    settle();
    EXPECT_TRUE(waitForText("普路摩余额")) << driver().describeScreen();
    screenshot("mine-grid.png");

    // Back to the list at the next appearance once the server says so.
    ASSERT_TRUE(AssetsRole::setVariant(store(), "A"));
    // Changing the server's variant does not reach the app by itself; leaving the tab and coming
    // back makes it ask again.
    ASSERT_TRUE(driver().tapText("首页"));
    settle();
    ASSERT_TRUE(minetab::openTab(driver()));
    // The container held since the start must change over: it swaps its layout inside and is not
    // replaced.
    EXPECT_TRUE(runMainUntil([&] { return page->ABtype() == 1; }, 10)) << page->ABtype();
    EXPECT_EQ(AssetsService::storedChoice(), "A");
}

// The host's grid account, seeded as the host seeds it: signed in from the tab's head row, its tab
// turns to the grid of tiles with the figures it holds, and a tile opens its business's page.
TEST_F(MineTabFlowTest, TheGridDemoAccountSignsInFromTheTabAndSeesItsTilesWithTheirFigures)
{
    std::string error;
    ASSERT_TRUE(sandbox::AssetsGridDemo::seed(store(), apptest::appLoginRole(), &error)) << error;
    const auto grid = sandbox::AssetsGridDemo::account();
    settleDeviceLock({ grid.loginName });
    // openSignedIn would not do here, since it signs in the demo user and waits for that user's
    // total.
    launchApp();
    ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
    settle();
    auto page = minePage();
    ASSERT_TRUE(page);
    // SetUp cleared the stored choice, so the list shown here is the default.
    EXPECT_EQ(page->ABtype(), 1) << "signed out, nothing asked: the list";
    ASSERT_TRUE(minetab::tapHeadRow(driver())) << driver().describeScreen();
    ASSERT_TRUE(logintest::signInOnPresentedLoginPage(
        environment(), driver(), delegate_->tabBarVC(), grid.loginName, grid.password));
    settle();
    // The variant is asked for once the user is known, so the tab turns to the grid after the
    // sign-in without being reopened.
    ASSERT_TRUE(runMainUntil([&] { return page->ABtype() == 2; }, 30)) << page->ABtype();
    EXPECT_EQ(AssetsService::storedChoice(), "B");
    EXPECT_TRUE(page->hasGridLayout());
    // Each tile with the account's own figure: the balance, the pay fund, wealth, funds, crowdfunding,
    // the consumer-credit limit.
    for (const char* text : { "8888.00", "3000.00", "2000.00", "1500.00", "300.00", "5000.00 可用" })
        EXPECT_TRUE(waitForText(text)) << text << "\n" << driver().describeScreen();
    // No further wait is needed for the names, as the figures beside them have already arrived.
    for (const char* name : { "普路摩余额", "澄苑", "定期理财", "基金", "众筹", "青禾" })
        EXPECT_TRUE(driver().findByText(name)) << name << "\n" << driver().describeScreen();
    screenshot("mine-grid-account.png");
    // Further down, the policy and the group-buy tiles.
    auto table
        = std::dynamic_pointer_cast<platform::ui::TableView>(driver().findByAccessibilityId("assets.table"));
    ASSERT_TRUE(table);
    // The lower tiles must be scrolled to before their texts are looked for; without animation the
    // table is at its place right away.
    table->scrollToRowAtIndexPath(
        platform::ui::IndexPath(0, 4), platform::ui::TableViewScrollPosition::Bottom, false);
    settle();
    for (const char* text : { "保险", "1 张保单", "欣栈", "欣然你我 栈享生活" })
        EXPECT_TRUE(waitForText(text)) << text << "\n" << driver().describeScreen();
    // Back to the top, so that the fund tile is on screen again for the tap below.
    table->scrollToRowAtIndexPath(
        platform::ui::IndexPath(0, 0), platform::ui::TableViewScrollPosition::Top, false);
    settle();

    ASSERT_TRUE(driver().tapText("基金")) << driver().describeScreen();
    // The grid's fund tile has its own code: 190409, where the list's row records 190309. Both
    // lead to the same page.
    EXPECT_TRUE(clicked("190409")) << ::testing::PrintToString(clicks_);
    std::shared_ptr<KVWebViewController> web;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(web
                = std::dynamic_pointer_cast<KVWebViewController>(selectedNavigation()->topViewController()));
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), contentBase() + "fund/app/fund/categoriesHolding.htm");
}

// The first-use guide points at the avatar: with the back end's switches as the host seeds them, a
// finger on it opens the picture choice with the back end's system avatars.
TEST_F(MineTabFlowTest, TheAvatarTheGuidePointsAtOpensThePictureChoice)
{
    // Seeded before the launch, so the app meets these switches from its first request on.
    ASSERT_TRUE(sandbox::SwitchesRole::seedDemo(apptest::appServer()));
    openSignedIn();
    // Noted before the tap, so that requests already made for other reasons do not count as the
    // page's own.
    const auto asked = requestsTo(sandbox::RegisterRole::kSystemHeadsPath);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("assets.face"))) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto top = selectedNavigation()->topViewController();
            // The page is known by its registered class name, and the null check covers a moment
            // with no page on top.
            return top && KVPageClassRegistry::classNameOf(*top) == "HeadIconSelectViewController";
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(runMainUntil([&] { return requestsTo(sandbox::RegisterRole::kSystemHeadsPath) > asked; }, 30))
        << "the choice asks for the system avatars";
    screenshot("mine-avatar-choice.png");
}

TEST_F(MineTabFlowTest, AfterALogoutTheTabOffersTheLoginOnceAndShowsNoFigures)
{
    openSignedIn();
    // Signed in, the same head row records 190202 and leads to the page with the logout; signed
    // out it records 190302 and offers the login.
    ASSERT_TRUE(minetab::tapHeadRow(driver())) << driver().describeScreen();
    EXPECT_TRUE(clicked("190202"));
    ASSERT_TRUE(driver().tapText("安全退出")) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("确定")) << driver().describeScreen();
    // Confirming the alert just starts the logout; the user centre tells when it has gone through.
    ASSERT_TRUE(runMainUntil([] { return !UserCenter::defaultCenter().isLogined(); }, 30));
    settle();
    // Back on the tab, the login comes up by itself once.
    std::shared_ptr<LoginViewController> login;
    ASSERT_TRUE(runMainUntil(
        [&] { return static_cast<bool>(login = presentedLoginPage(delegate_->tabBarVC())); }, 10))
        << driver().describeScreen();
    // The login is closed without signing in, so the tab must show its signed-out state and not
    // the last user's figures.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("login.close"))) << driver().describeScreen();
    settle();
    EXPECT_FALSE(presentedLoginPage(delegate_->tabBarVC()));
    EXPECT_EQ(labelText("assets.total"), "----");
    EXPECT_TRUE(driver().findByText("立即登录")) << driver().describeScreen();

    // Leaving and reopening the tab is what could bring the login up a second time.
    ASSERT_TRUE(driver().tapText("首页"));
    settle();
    ASSERT_TRUE(minetab::openTab(driver()));
    settle();
    EXPECT_FALSE(presentedLoginPage(delegate_->tabBarVC())) << "only once";
}

TEST_F(MineTabFlowTest, TheBalanceRowOpensTheBalancePage)
{
    openSignedIn();
    // The row opens a native page, so the top page's type is checked here and not a web address.
    ASSERT_TRUE(minetab::tapBalanceRow(driver()));
    EXPECT_TRUE(clicked("190206"));
    EXPECT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(std::dynamic_pointer_cast<KVBanlanceViewController>(
                selectedNavigation()->topViewController()));
        },
        30))
        << driver().describeScreen();
}

TEST_F(MineTabFlowTest, TheHeadButtonsOfAVerifiedUserOpenTheirFeaturesPages)
{
    openSignedIn();
    struct Case {
        const char* button;
        const char* pageClass;
    };
    for (const Case& c : { Case { "assets.bankCards", "KVNewBankManageRootViewController" },
             Case { "assets.coupons", "CouponViewController" } }) {
        // Adds the button's name to any failure in this round, as both rounds run the same lines.
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(c.button))) << driver().describeScreen();
        EXPECT_TRUE(runMainUntil(
            [&] {
                auto top = selectedNavigation()->topViewController();
                return top && KVPageClassRegistry::classNameOf(*top) == c.pageClass;
            },
            30))
            << driver().describeScreen();
        // Both buttons sit on the tab's first page, so the opened page must be gone before the
        // next one can be tapped.
        selectedNavigation()->popToRootViewControllerAnimated(false);
        settle();
    }
}

} // namespace

// The fund-backed loan as a user walks it: the home item "朔月", the sign-in, the introduction,
// "立即开通", the opening page and "确认开通", the limits; then "提高额度", 100 yuan into the pay fund
// through the cashier, "转入成功" and "完成", and 100.00 more available. The sandbox's loan and holding
// follow.

#include "Tests/Src/Fund/FundTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"
#include "Src/FundLoan/Controller/FundLoanOpenViewController.h"
#include "Src/FundLoan/Controller/FundLoanProtocolViewController.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/FundLoan/Controller/KVFundLoanRootViewController.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// Both tests start from the seeded holding of 1,000.00, where no loan has been opened yet, and
// reach the loan through the home tile. The shared walk ends with the loan page on top, whether
// its first reading succeeded or not.
class FundLoanFlowTest : public fundtest::FundAppTest {
protected:
    // The home item, the sign-in the protected page asks for, the loan home with its first answer.
    std::shared_ptr<platform::ui::NavigationController> openLoanHome()
    {
        // The tile is tapped while nobody is signed in, because the loan page is what brings up
        // the login page. Signing in first would leave signInThroughLoginPage() without a page to
        // fill.
        launchApp();
        EXPECT_TRUE(tapHomeTile("朔月"));
        signInThroughLoginPage();
        auto navigation = homeNavigation();
        // EXPECT is used here because gtest's ASSERT macros need a function that returns void, and
        // this one returns the navigation. A failed step therefore doesn't stop the walk, and the
        // caller's own ASSERT on the page text ends the test.
        EXPECT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName))
            << driver().describeScreen();
        settle();
        return navigation;
    }
};

// One test walks the whole chain, since each stage needs the state left by the one before: the
// opened loan gives the limits page, and the raise starts from there. After each step the page and
// the sandbox's store or last request are checked together, so a page that merely looks right
// doesn't pass.
TEST_F(FundLoanFlowTest, OpeningFromTheIntroductionShowsTheLimitsAndBuyingOneHundredRaisesTheAvailableLimit)
{
    auto navigation = openLoanHome();
    ASSERT_TRUE(waitForText("先买后付，购物理财两不误")) << driver().describeScreen();
    // The reading: GET with only the service and the sealed "userID=<account>".
    auto reading = lastRequest(FundRole::kLoanQueryPath);
    // The request is an optional that is empty if no reading was sent, so this must stop the test
    // before the dereferences below.
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->method, "GET");
    EXPECT_EQ(reading->queryFields.size(), 2u);
    EXPECT_EQ(reading->field("service"), "change_credit_query");
    // The account number is taken from the signed-in user, so this also shows that the reading
    // went out after the sign-in had filled the user record.
    EXPECT_EQ(lastDataText(FundRole::kLoanQueryPath),
        "userID=" + UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fundloan-introduction.png")));

    ASSERT_TRUE(driver().tapText("立即开通"));
    ASSERT_TRUE(waitForTop(navigation, FundLoanOpenViewController::kClassName)) << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("开通朔月"));
    EXPECT_EQ(labelText("fundLoanOpen.row0"), "138******00") << "the logon id masked as a mobile";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fundloan-open.png")));
    // The agreements: the sheet offers the loan's own, and the fund's to a user without a fund account.
    ASSERT_TRUE(driver().tapText("《服务协议》"));
    settle(2);
    auto sheets = platform::ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The button count includes "取消", which is not an agreement: two buttons mean one agreement,
    // four mean three.
    const long offered = sheets[0]->numberOfButtons() - 1;
    // The expected number follows the user record instead of a fixed value, matching the two lists
    // FundLoanOpenViewController::agreements() gives for a user with and without a fund account.
    EXPECT_EQ(offered, UserCenter::defaultCenter().userInfoDTO()->isOpenAccount() ? 1 : 3);
    EXPECT_EQ(sheets[0]->tag(), offered == 1 ? 666 : 888);
    ASSERT_TRUE(driver().tapText("朔月协议"));
    std::shared_ptr<FundLoanProtocolViewController> agreement;
    // The cast gives null until the agreement page is on top, so the assignment serves as the
    // wait's condition and also leaves the page in `agreement` for the checks below.
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(agreement
                = std::dynamic_pointer_cast<FundLoanProtocolViewController>(navigation->topViewController()));
        },
        10));
    EXPECT_EQ(agreement->title(), "朔月服务协议");
    // This is the address agreements() gives for a user who has a fund account. Without one, the
    // first entry points to another page, so changing the demo user's fund state affects this
    // check.
    EXPECT_EQ(agreement->requestHtml(),
        FundLoanOpenViewController::staticPageBase() + "/html/agreement/changeCrediNewPage.html");
    // Popping without animation brings back the opening page, whose confirm button is tapped next.
    navigation->popViewControllerAnimated(false);
    settle(12);
    ASSERT_TRUE(driver().tapText("确认开通"));
    ASSERT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName))
        << driver().describeScreen();
    // The loan home being on top doesn't mean that its new reading has been answered. Waiting for
    // the limit's label keeps the text checks below from running too early.
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByAccessibilityId("fundLoan.available") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(FundRole::hasLoan(store(), demo().loginName));
    // Applying names the account "memberID" while the reading names it "userID"; the value is the
    // same account number.
    EXPECT_EQ(lastDataText(FundRole::kLoanApplyPath),
        "memberID=" + UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO());
    // The demo holding of 1,000.00 is the limit, up to the bound of 50,000.
    EXPECT_EQ(labelText("fundLoan.available"), "1,000.00");
    // With nothing used yet, the total equals the available amount: 1,000.00 + 0.00 = 1,000.00.
    EXPECT_EQ(labelText("fundLoan.total"), "1,000.00元");
    EXPECT_EQ(labelText("fundLoan.used"), "0.00元");
    EXPECT_EQ(labelText("fundLoan.notice"), "朔月总额等于澄苑资产，充值澄苑可提高额度，最高上限50000元");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fundloan-limits.png")));

    // Raising the limit: the pay fund is open, so the purchase page buys into it at once.
    ASSERT_TRUE(driver().tapText("提高额度"));
    std::shared_ptr<FundProductSelectViewController> purchase;
    // The purchase page is kept from inside the wait in the same way as the agreement page above,
    // because its state and fund record are read directly.
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(purchase = std::dynamic_pointer_cast<FundProductSelectViewController>(
                                         navigation->topViewController()));
        },
        30))
        << driver().describeScreen();
    // State 2 is what raiseTarget() gives for a pay fund that is already open. A fund still to be
    // opened would give 1.
    EXPECT_EQ(purchase->fundSelectState(), 2);
    EXPECT_EQ(purchase->fundHomeDTO()->companyId(), "1");
    EXPECT_FALSE(purchase->isFromeLicai()) << "opened from the loan, not from the wealth pages";
    settle();
    // rfind with position 0 tests for a prefix, so the date after it can be any day. Until the
    // label exists labelText() returns "<no fundImport.date>", which doesn't match, and the wait
    // simply goes on.
    ASSERT_TRUE(
        runMainUntil([&] { return labelText("fundImport.date").rfind("预计收益到账时间：", 0) == 0; }, 30));
    typeInto("fundImport.amount", "100");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-in.png")));
    ASSERT_TRUE(driver().tapText("立即转入"));
    // The holding is counted in fen: 100000 from the seed plus 10000 for the 100 yuan typed makes
    // 110000. Waiting on the store shows that the payment reached the fund and not just the
    // cashier's page.
    payInCashier([&] { return holding() == 110000; });
    // openedFields() returns an empty Value when no such request was made, so a missing order
    // shows up as failed comparisons below.
    const Value order = openedFields(FundRole::kCreateOrderPath);
    EXPECT_EQ(order["accountNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    EXPECT_EQ(order["companyId"], Value("1"));
    EXPECT_EQ(order["productId"], Value("1"));
    // The page takes yuan and the order carries fen as text, so "100" becomes "10000".
    EXPECT_EQ(order["addAmount"], Value("10000"));
    EXPECT_EQ(order["channel"], Value("01"));
    EXPECT_EQ(order["receiveinfo"], Value(""));
    // The size is asserted first because the next line indexes the first order. It also shows that
    // one purchase made exactly one order.
    ASSERT_EQ(FundRole::orders(store(), demo().loginName).size(), 1u);
    EXPECT_EQ(FundRole::orders(store(), demo().loginName)[0]["status"], Value("paid"));

    ASSERT_TRUE(waitForTop(navigation, FundPurchaseSuccessViewController::kClassName))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("转入成功"));
    EXPECT_TRUE(driver().findByText("成功转入100.00元")) << driver().describeScreen();
    // With the back button hidden, the test leaves through "完成", which must lead to the loan home
    // and not back to the purchase page.
    EXPECT_TRUE(navigation->topViewController()->navigationItem()->hidesBackButton());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-in-success.png")));
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName))
        << driver().describeScreen();
    // The label may still hold the old "1,000.00" when the page returns to the top, so the test
    // waits for the new text instead of for the label: 110000 fen shows as 1,100.00.
    ASSERT_TRUE(runMainUntil([&] { return labelText("fundLoan.available") == "1,100.00"; }, 30))
        << labelText("fundLoan.available");
    EXPECT_EQ(labelText("fundLoan.total"), "1,100.00元");
}

// Four visits in one sign-in: a failed reading, a good one after "重新加载", a loan already at its
// bound, and a second failure left through "取消". The back end's handler is swapped between them,
// so the order of swaps and taps matters.
TEST_F(FundLoanFlowTest, AFailedReadingOffersToReadAgainAndCancelLeavesThePage)
{
    // The back end answers the reading with a code of neither kind, then recovers.
    const auto realReading
        = apptest::appServer().handlerFor(sandbox::HostRole::BackEnd, "GET", FundRole::kLoanQueryPath);
    // The genuine handler is kept so that it can be put back later. An empty one would make the
    // recovery step fail for the wrong reason.
    ASSERT_TRUE(realReading);
    // The override has to be in place before the page is opened, because the loan home sends its
    // reading as soon as it appears.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
        FundRole::kLoanQueryPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "忙" } }));
        });
    auto navigation = openLoanHome();
    ASSERT_TRUE(waitForText(KVFundLoanRootViewController::kRetryMessage, 30)) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("忙")) << "the server's text is not shown";
    // The real handler goes back before the tap; otherwise the second reading would get "9999"
    // again and the introduction would never come.
    sandboxtest::overrideHandler(
        apptest::appServer(), sandbox::HostRole::BackEnd, "GET", FundRole::kLoanQueryPath, realReading);
    ASSERT_TRUE(driver().tapText("重新加载"));
    ASSERT_TRUE(waitForText("先买后付，购物理财两不误", 30)) << driver().describeScreen();

    // Signed in with a loan that uses its whole bound: the raise is switched off.
    ASSERT_TRUE(FundRole::openLoan(store(), demo().loginName, 0));
    // The bound is in fen, so 100000 is 1,000 yuan, exactly the demo holding. Total and bound are
    // then equal, the edge at which the raise goes off.
    ASSERT_TRUE(FundRole::setSetting(store(), "loan.bound.fen", "100000"));
    // The page on screen still shows the introduction. Leaving and opening it again makes it read
    // the changed store, and no login page comes this time because the user is still signed in.
    navigation->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(tapHomeTile("朔月"));
    ASSERT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName));
    // The button and notice belong to the limits view, so they are looked up after the limit
    // itself has arrived.
    ASSERT_TRUE(runMainUntil([&] { return labelText("fundLoan.available") == "1,000.00"; }, 30));
    auto raise = std::dynamic_pointer_cast<platform::ui::Button>(
        driver().findByAccessibilityId("fundLoan.increase"));
    ASSERT_TRUE(raise);
    EXPECT_FALSE(raise->isEnabled()) << "1,000.00 of a 1,000 bound";
    EXPECT_EQ(labelText("fundLoan.notice"), "朔月总额等于澄苑资产，充值澄苑可提高额度，最高上限1000元");

    // This reply has no message at all, unlike the first failure, and the page must still show its
    // own retry text.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
        FundRole::kLoanQueryPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "responseCode", "9999" } }));
        });
    navigation->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(tapHomeTile("朔月"));
    ASSERT_TRUE(waitForText(KVFundLoanRootViewController::kRetryMessage, 30)) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("取消"));
    settle();
    // The check is just that the loan page is no longer on top, whichever page comes next.
    EXPECT_NE(topClass(navigation), KVFundLoanRootViewController::kClassName)
        << "cancel leaves the loan page";
}

} // namespace

namespace {

// The roads the back end's own data gives the loan: the all-apps page's investments and the wealth
// portal's link through the bridge unit "ShuoYue"; no test-only item.
class FundLoanRoadsTest : public fundtest::FundAppTest {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // has to be checked here before building on a half-made fixture.
        FundAppTest::SetUp();
        if (HasFatalFailure())
            return;
        // Only "全部应用" on the home grid: "朔月" comes from the all-apps items the back end seeds.
        sandbox::HomePageRole::clearIcons(apptest::appServer(), "homepage");
        // Since "朔月" is no longer on the home grid, the tile the first test taps can't be the home
        // one, and a pass proves the road through the all-apps page.
        ASSERT_TRUE(
            sandbox::HomePageRole::addIcon(apptest::appServer(), { "homepage", "", "more", "全部应用" }));
        sandbox::WebPagesRole::install(apptest::appServer());
        // The wealth portal's address is pointed at the sandbox's content host before the app is
        // launched, so the wealth tab loads its page from there.
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(
            apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true)));
    }
    void TearDown() override
    {
        // The settings are changed through static calls and would outlive this test, so the host
        // set in SetUp is undone before the base tears down.
        KVAppSettings::reset();
        FundAppTest::TearDown();
    }
};

TEST_F(FundLoanRoadsTest, TheAllAppsInvestmentsOpenTheLoanAndItsOpeningPageReadsEachAgreement)
{
    launchApp();
    auto navigation = homeNavigation();
    ASSERT_TRUE(tapHomeTile("全部应用"));
    ASSERT_TRUE(waitForTop(navigation, "KVAllAppItemViewController")) << driver().describeScreen();
    settle();
    ASSERT_TRUE(waitForText("投资理财")) << driver().describeScreen();
    // The same helper finds the item here because the all-apps page is now the one on screen.
    ASSERT_TRUE(tapHomeTile("朔月"));
    signInThroughLoginPage();
    ASSERT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName))
        << driver().describeScreen();
    ASSERT_TRUE(waitForText("先买后付，购物理财两不误")) << driver().describeScreen();
    // The introduction's text wraps onto three lines on this narrow screen and is shown whole.
    std::shared_ptr<platform::ui::Label> introduction;
    // The label is found by the start of its text, so the rest of the wording may change without
    // breaking the search.
    for (const auto& view : driver().visibleViews())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view);
            label && label->text().rfind("用现有澄苑资产进行质押", 0) == 0)
            introduction = label;
    ASSERT_TRUE(introduction) << driver().describeScreen();
    // sizeThatFits() is asked for the height the text needs at the label's present width, with
    // 1000 as ample room. A need greater than the frame's height would mean that lines are cut
    // off.
    EXPECT_LE(introduction->sizeThatFits({ introduction->frame().size.width, 1000 }).height,
        introduction->frame().size.height);
    ASSERT_TRUE(driver().tapText("立即开通"));
    ASSERT_TRUE(waitForTop(navigation, FundLoanOpenViewController::kClassName)) << driver().describeScreen();
    settle();

    // Every agreement the sheet offers loads from the back end with its own clauses.
    ASSERT_TRUE(driver().tapText("《服务协议》"));
    settle(2);
    auto sheets = platform::ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    std::vector<std::string> offered;
    // The titles are read from the sheet itself, leaving out "取消", so the loop below covers
    // whatever this user is offered.
    for (long i = 0; i < sheets[0]->numberOfButtons(); ++i)
        if (sheets[0]->buttonTitleAtIndex(i) != "取消")
            offered.push_back(sheets[0]->buttonTitleAtIndex(i));
    // An empty list would let the loop pass without testing anything.
    ASSERT_FALSE(offered.empty());
    ASSERT_TRUE(driver().tapText("取消"));
    settle(2);
    // Choosing an agreement leaves the sheet for the agreement page, so each round opens the sheet
    // anew.
    for (const auto& choice : offered) {
        SCOPED_TRACE(choice);
        ASSERT_TRUE(driver().tapText("《服务协议》"));
        settle(2);
        ASSERT_TRUE(driver().tapText(choice)) << driver().describeScreen();
        std::shared_ptr<FundLoanProtocolViewController> agreement;
        ASSERT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    agreement = std::dynamic_pointer_cast<FundLoanProtocolViewController>(
                        navigation->topViewController()));
            },
            10));
        // The page's title is set by the app and the web view's title comes from the loaded
        // document. When they agree, the document has loaded and is the one that was chosen.
        ASSERT_TRUE(runMainUntil(
            [&] { return agreement->fundLoanProtocolView()->title() == agreement->title(); }, 30))
            << agreement->requestHtml() << " titled " << agreement->fundLoanProtocolView()->title();
        // A matching title could come with an empty body, so the text must also contain its first
        // clause, "第一条".
        EXPECT_NE(agreement->fundLoanProtocolView()->bodyText().find("第一条"), std::string::npos)
            << agreement->fundLoanProtocolView()->bodyText();
        ASSERT_TRUE(driver().saveScreenshot(
            outputPath("fundloan-agreement-" + std::to_string(offered.size()) + ".png")));
        navigation->popViewControllerAnimated(false);
        settle(4);
    }
}

// The user signs in beforehand, so the link leads straight to the loan and no login page comes
// between.
TEST_F(FundLoanRoadsTest, TheWealthPortalsLoanLinkOpensTheLoanThroughTheBridge)
{
    launchApp();
    signInDemo();
    settle();
    ASSERT_TRUE(driver().tapText("理财")) << driver().describeScreen();
    auto wealth = delegate_->tabBarVC()->licaiRootVC();
    ASSERT_TRUE(wealth);
    // The link is part of the loaded web page, so it can't be found or tapped until loading has
    // finished.
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30)) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("朔月 · 澄苑资产先买后付")) << driver().describeScreen();
    // The loan is expected on the wealth tab's own navigation stack, not on the home tab's that
    // the other tests watch.
    auto navigation = wealth->navigationController();
    ASSERT_TRUE(navigation);
    ASSERT_TRUE(waitForTop(navigation, KVFundLoanRootViewController::kClassName)) << topClass(navigation);
    ASSERT_TRUE(waitForText("先买后付，购物理财两不误")) << driver().describeScreen();
}

} // namespace

// The fund home as a user walks it from the home grid's "澄苑": the held pay fund, the pay-fund switch
// (refused while only one fund is held, then moved once the second company's account is bought into),
// the not-opened page and its purchase, the details and yields pages, against the sandbox over HTTPS
// with the manual clock.

#include "Tests/Src/Fund/FundTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Controller/KVFundUnOpenViewController.h"
#include "Src/Fund/Controller/KVFundViewController.h"
#include "Src/Fund/Controller/PurchaseFundProtocolViewController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextView.h"
#include "Src/Fund/FundDetail/Controller/FundDetailRootViewController.h"
#include "Src/Fund/FundDetail/Controller/FundDetailViewController.h"
#include "Src/Fund/FundDetail/Controller/FundSevenDaysViewController.h"
#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/View/FreezePopInfoView.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/View/FundOpenView.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// Fixture for the walks that start at the home grid. openFundHome() has to run before navigation
// is used; the wealth walk starts at another tab and keeps its own navigation controller.
class FundHomeFlowTest : public fundtest::FundAppTest {
protected:
    void SetUp() override
    {
        FundAppTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tile has to be on the server before the app launches, because openFundHome() taps it
        // as soon as the home page is up.
        ASSERT_TRUE(sandbox::HomePageRole::addIcon(apptest::appServer(), { "homepage", "", "cyn", "澄苑" }));
    }
    // The home grid's "澄苑", the sign-in, the held pay fund on screen.
    std::shared_ptr<KVFundHomeViewController> openFundHome()
    {
        // Fund pages need a session, so tapping the tile leads to the login page first and the
        // fund home appears after the sign-in. The checks are EXPECT because an ASSERT cannot be
        // used in a function that returns a value; callers therefore test the returned pointer.
        launchApp();
        EXPECT_TRUE(tapHomeTile("澄苑"));
        signInThroughLoginPage();
        navigation = homeNavigation();
        EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName))
            << driver().describeScreen();
        auto home = std::dynamic_pointer_cast<KVFundHomeViewController>(navigation->topViewController());
        // The page is on screen before its figures have arrived, so the wait is for the holding
        // itself. A test that seeds its own holding must keep it at 1,000.00 yuan, or this wait
        // fails.
        EXPECT_TRUE(runMainUntil([&] { return labelText("fund.holding") == "1,000.00"; }, 30)) << labelText(
            "fund.holding") << "\n" << driver().describeScreen();
        settle();
        return home;
    }
    bool tapId(const std::string& id)
    {
        auto view = driver().findByAccessibilityId(id);
        EXPECT_TRUE(view) << id << "\n" << driver().describeScreen();
        // A missing view is reported above and then skipped, so the caller gets false rather than
        // a tap on null.
        const bool tapped = view && driver().tap(view);
        settle(2);
        return tapped;
    }
    // A finger on one segment of a segmented control.
    void tapSegment(const std::shared_ptr<platform::ui::SegmentedControl>& segment, long index)
    {
        ASSERT_TRUE(segment) << driver().describeScreen();
        // Works out the middle of a segment, assuming all are equally wide. For a control 300
        // wide, centred on x = 160, with four segments, left is 10 and each segment is 75, so
        // index 1 is tapped at 10 + 75 × 1.5 = 122.5.
        const auto centre = platform::testing::UIDriver::screenCenter(*segment);
        const double width = segment->frame().size.width / static_cast<double>(segment->numberOfSegments());
        const double left = centre.x - segment->frame().size.width / 2;
        ASSERT_TRUE(driver().tapAt({ left + width * (static_cast<double>(index) + 0.5), centre.y }))
            << driver().describeScreen();
        // Also lets any request caused by the tap go out, so callers can compare request counts
        // straight afterwards.
        settle(2);
    }
    // A finger on one half of the company bar.
    void chooseSegment(long index)
    {
        // The control is found by its segment titles joined with a space. If it is not there, the
        // cast gives null and tapSegment reports it.
        auto segment = std::dynamic_pointer_cast<platform::ui::SegmentedControl>(
            driver().findByText("广发货币基金 汇添富货币基金"));
        tapSegment(segment, index);
    }
    std::shared_ptr<platform::ui::NavigationController> navigation;
};

TEST_F(FundHomeFlowTest, TheOnlyFundKeepsPayingThenTheSecondIsBoughtAndTakesOver)
{
    auto home = openFundHome();
    ASSERT_TRUE(home);
    // The demo user starts with product 1 as the only holding, which is also the pay fund.
    EXPECT_EQ(home->shown(), KVFundHomeViewController::Choice::Held);
    EXPECT_EQ(home->fundSelectSegment()->selectedSegmentIndex(), 0);
    EXPECT_TRUE(home->fundOpenViewController()->fundOpenView()->isPayFundSelect());
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-held.png")));

    // Off is refused: the other company's account is not open.
    ASSERT_TRUE(tapId("fund.payFundSwitch"));
    // The switch sends nothing by itself; a confirmation comes first, and only its button makes
    // the request.
    ASSERT_TRUE(waitForText("关闭后将开启另一家基金的支付功能", 10)) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("确定关闭"));
    ASSERT_TRUE(waitForText(FundChangeService::kOnlyOneFund, 30)) << driver().describeScreen();
    // The user's tap had moved the switch, so after the refusal it has to return to on.
    EXPECT_TRUE(home->fundOpenViewController()->fundOpenView()->isPayFundSelect())
        << "back as the record says";
    // Switching off is sent as a change to the other company's product, so the request names 2
    // although page 1 is showing.
    EXPECT_TRUE(openedFields(FundRole::kQpayOpenPath)["productId"] == Value("2"))
        << "the other product was asked";
    // The alert must go before the company bar beneath it can be tapped.
    ASSERT_TRUE(driver().tapText("我知道了"));
    settle();
    EXPECT_TRUE(FundRole::isPayFund(store(), demo().loginName, "1"));

    // The second company: not held, its yields below the bar.
    chooseSegment(1);
    // The page changes only once the answer for product 2 is in, so the test waits for the state,
    // not just for the tap.
    ASSERT_TRUE(runMainUntil([&] { return home->shown() == KVFundHomeViewController::Choice::UnOpen; }, 30));
    settle();
    EXPECT_EQ(labelText("fundUnOpen.profit"), "3.7200%");
    EXPECT_EQ(labelText("fundUnOpen.million"), "1.0215");
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-unopened.png")));
    EXPECT_EQ(openedFields(FundRole::kHomePath)["productId"], Value("2"));
    // Counted just before tapping the segment that is already selected; an equal count afterwards
    // shows that no query went out.
    const auto beforeSame = requestsTo(FundRole::kHomePath);
    chooseSegment(1);
    EXPECT_EQ(requestsTo(FundRole::kHomePath), beforeSame) << "the shown segment asks nothing";

    // Buying into it opens its account first (state 1), then the cashier.
    const auto homeAsks = requestsTo(FundRole::kHomePath);
    ASSERT_TRUE(tapId("fundUnOpen.import"));
    ASSERT_TRUE(waitForTop(navigation, FundProductSelectViewController::kClassName))
        << driver().describeScreen();
    auto select = std::dynamic_pointer_cast<FundProductSelectViewController>(navigation->topViewController());
    ASSERT_TRUE(select);
    // State 1 belongs to a fund whose account is not open yet; the wealth walk below meets state 2
    // for an account that is open but empty.
    EXPECT_EQ(select->fundSelectState(), 1);
    EXPECT_EQ(select->fundHomeDTO()->productId(), "2");
    settle();
    // The field takes yuan while the store counts fen, so 50 becomes the 5000 awaited below.
    typeInto("fundImport.amount", "50");
    ASSERT_TRUE(driver().tapText("立即转入"));
    // The predicate reads the store, so the payment counts as done only when the back end has
    // booked the holding.
    payInCashier([&] { return holding("2") == 5000; });
    ASSERT_TRUE(waitForTop(navigation, FundPurchaseSuccessViewController::kClassName))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("转入成功")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName));
    // The return reloads the current product without the overlay: now held, not the pay fund.
    ASSERT_TRUE(runMainUntil([&] { return home->shown() == KVFundHomeViewController::Choice::Held; }, 30))
        << driver().describeScreen();
    // Compared with the count taken before the purchase: the held page must come from a new query,
    // not from what the app already had.
    EXPECT_GT(requestsTo(FundRole::kHomePath), homeAsks);
    EXPECT_TRUE(runMainUntil([&] { return labelText("fund.holding") == "50.00"; }, 30))
        << labelText("fund.holding");
    // Buying into a fund does not make it the pay fund; that takes the explicit switch that
    // follows.
    EXPECT_FALSE(home->fundOpenViewController()->fundOpenView()->isPayFundSelect());

    ASSERT_TRUE(tapId("fund.payFundSwitch"));
    ASSERT_TRUE(waitForText("开启后将关闭另一家基金的支付功能", 10));
    ASSERT_TRUE(driver().tapText("确定开启"));
    ASSERT_TRUE(waitForText(KVFundViewController::kSwitched, 30)) << driver().describeScreen();
    EXPECT_TRUE(FundRole::isPayFund(store(), demo().loginName, "2"));
    // The old fund has to lose the role in the same step, so that there is never more than one.
    EXPECT_FALSE(FundRole::isPayFund(store(), demo().loginName, "1"));
    EXPECT_TRUE(home->fundOpenViewController()->fundOpenView()->isPayFundSelect());
}

TEST_F(FundHomeFlowTest, ThePaymentAgreementsSwitchTabsAndTheCurrentTabLoadsNothing)
{
    auto home = openFundHome();
    ASSERT_TRUE(home);
    // The link sits under the agreements link at the foot of the held page.
    auto link = home->fundOpenViewController()->fundOpenView()->payProtocol();
    // The link starts below the visible area, so the page is scrolled and the link checked as
    // visible before it is tapped.
    ASSERT_TRUE(driver().scrollWheel({ 160, 400 }, 0, 600)) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().isVisible(*link)) << driver().describeScreen();
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-held-agreements.png")));
    ASSERT_TRUE(tapId("fund.payProtocol"));
    ASSERT_TRUE(waitForTop(navigation, PurchaseFundProtocolViewController::kClassName))
        << driver().describeScreen();
    settle();
    auto page
        = std::dynamic_pointer_cast<PurchaseFundProtocolViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "缴费服务协议");
    auto items = page->purchaseFundProtocolView();
    auto text = items->protocolTextView();
    // Both tabs share one title label and one text view, so title and text are checked together: a
    // switch that changed only one of them would fail.
    const auto shows = [&](const std::string& title, const std::string& line) {
        return labelText("purchaseProtocol.title") == title && text->text().find(line) != std::string::npos;
    };
    EXPECT_TRUE(shows(PurchaseFundProtocolViewController::kCashTitle, "缴费服务协议")) << text->text();
    EXPECT_EQ(items->currentItemType(), 0u);
    // The two images mark the selected tab, and exactly one may be visible at a time.
    EXPECT_TRUE(driver().isVisible(*items->firstImageView()));
    EXPECT_FALSE(driver().isVisible(*items->secondImageView()));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-pay-protocol.png")));

    ASSERT_TRUE(driver().tapText("天弘基金"));
    settle();
    EXPECT_EQ(items->currentItemType(), 1u);
    EXPECT_TRUE(shows(PurchaseFundProtocolViewController::kFundTitle, "实名规则")) << text->text();
    EXPECT_FALSE(driver().isVisible(*items->firstImageView()));
    EXPECT_TRUE(driver().isVisible(*items->secondImageView()));
    // The selected tab's title is black and the other one grey, so both buttons must be recoloured
    // on each switch.
    EXPECT_EQ(items->secondBtn()->titleColorForState(platform::ui::ControlStateNormal),
        std::optional(platform::gfx::Color::blackColor()));
    EXPECT_EQ(items->firstBtn()->titleColorForState(platform::ui::ControlStateNormal),
        std::optional(platform::gfx::Color::fromHex(0x999999)));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-pay-protocol-fund.png")));

    // The current tab again: the reader's place in the text stays where it was.
    text->setContentOffset({ 0, 120 });
    ASSERT_TRUE(driver().tapText("天弘基金"));
    settle();
    // 120 works as a marker: loading the text again would put the offset back to -30, as the
    // switch below shows.
    EXPECT_EQ(text->contentOffset().y, 120);
    EXPECT_TRUE(shows(PurchaseFundProtocolViewController::kFundTitle, "实名规则"));

    ASSERT_TRUE(driver().tapText("澄苑"));
    settle();
    EXPECT_EQ(items->currentItemType(), 0u);
    EXPECT_TRUE(shows(PurchaseFundProtocolViewController::kCashTitle, "缴费服务协议"));
    // A negative offset leaves a gap of 30 points above the first line.
    EXPECT_EQ(text->contentOffset().y, -30) << "a new text starts at its title";

    // A fixed point in the top left corner of the page, which leads back to the fund home.
    ASSERT_TRUE(driver().tapAt({ 20, 42 })) << driver().describeScreen();
    settle(2);
    EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName)) << driver().describeScreen();
}

TEST_F(FundHomeFlowTest, DetailsListPurchasesIncomesAndAFrozenItemsPopUp)
{
    // This item supplies the row and the pop-up, while the frozen amount in the holding below is
    // what lowers the available figure. The two are stored separately, so the test sets both to
    // 30000 fen.
    ASSERT_TRUE(FundRole::addFreezeItem(
        store(), demo().loginName, { "定期理财冻结", 30000, 30, "2027-01-16 09:00:00" }));
    FundRole::Holding held;
    held.companyId = "1";
    // Kept at 1,000.00 yuan because openFundHome() waits for that text. With 30000 fen frozen,
    // 70000 fen or 700.00 yuan remains available.
    held.holdingFen = 100000;
    held.frozenFen = 30000;
    held.payFund = true;
    ASSERT_TRUE(FundRole::setHolding(store(), demo().loginName, held));
    // A purchase paid earlier, as the cashier leaves it.
    ASSERT_TRUE(store().execute(
        "INSERT INTO fund_orders VALUES('CY1','F1',?,'1','1',12345,'paid')", { demo().loginName }));
    auto home = openFundHome();
    ASSERT_TRUE(home);
    EXPECT_EQ(labelText("fund.available"), "700.00可用");

    // Tapping the total amount on the held page opens the details.
    auto area = home->fundOpenViewController()->fundOpenView()->allMoneyView();
    ASSERT_TRUE(driver().tap(area));
    ASSERT_TRUE(waitForTop(navigation, FundDetailRootViewController::kClassName))
        << driver().describeScreen();
    auto details = std::dynamic_pointer_cast<FundDetailRootViewController>(navigation->topViewController());
    EXPECT_EQ(details->incomeSegment()->selectedSegmentIndex(), 1) << "the transfer-in tab first";
    EXPECT_EQ(details->incomeSegment()->numberOfSegments(), 4) << "a frozen part shows its tab";
    auto transfers = details->listAt(1);
    // A list is loaded when its tab is first shown, so each tab is waited for before its rows are
    // read.
    ASSERT_TRUE(runMainUntil([&] { return transfers->isFirstIn(); }, 30));
    settle();
    ASSERT_EQ(transfers->incomeArray().size(), 1u);
    // The seeded order of 12345 fen appears in yuan, with a plus sign because the money came in.
    EXPECT_TRUE(driver().findByText("+123.45")) << driver().describeScreen();
    // The tab position and the order type are separate: this is tab 1 and it asks for "01", while
    // the incomes are on tab 0.
    EXPECT_EQ(lastRequest(FundRole::kDateHandlePath)->field("orderType"), "01");

    tapSegment(details->incomeSegment(), 0);
    auto incomes = details->listAt(0);
    ASSERT_TRUE(runMainUntil([&] { return incomes->isFirstIn(); }, 30));
    settle();
    // The same seven days that the service test gets for this holding.
    EXPECT_EQ(incomes->incomeArray().size(), 7u);
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-details.png")));
    const auto asked = requestsTo(FundRole::kDateHandlePath);
    tapSegment(details->incomeSegment(), 0);
    EXPECT_EQ(requestsTo(FundRole::kDateHandlePath), asked) << "the shown tab asks nothing";

    // The last tab is there only because part of the holding is frozen.
    tapSegment(details->incomeSegment(), 3);
    auto frozen = details->listAt(3);
    ASSERT_TRUE(runMainUntil([&] { return frozen->isFirstIn(); }, 30));
    settle();
    auto row = driver().findByText("定期理财冻结");
    ASSERT_TRUE(row) << driver().describeScreen();
    // The tap goes to the label's place on the screen, so it reaches the list row as a finger
    // would.
    ASSERT_TRUE(driver().tapAt(platform::testing::UIDriver::screenCenter(*row))) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(frozen->freezeAlert());
    // The pop-up formats what the service delivers raw: 30000 fen becomes 300.00元, the day count
    // gets its unit and the end date loses its time of day.
    EXPECT_TRUE(driver().findByText("300.00元")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("30天"));
    EXPECT_TRUE(driver().findByText("2027-01-16"));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-freeze-popup.png")));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    // The amount in this form belongs to the pop-up, so its absence shows that the pop-up has
    // closed.
    EXPECT_FALSE(driver().findByText("300.00元"));
}

TEST_F(FundHomeFlowTest, YieldsSwitchFiguresWithoutAskingAndLoadTheNextPageAtTheEnd)
{
    auto home = openFundHome();
    ASSERT_TRUE(home);
    // The page opens on the figure that was tapped: the income per 10,000 units, profit type 1.
    ASSERT_TRUE(driver().tap(home->fundOpenViewController()->fundOpenView()->millionIncom()));
    ASSERT_TRUE(waitForTop(navigation, FundSevenDaysViewController::kClassName)) << driver().describeScreen();
    auto yields = std::dynamic_pointer_cast<FundSevenDaysViewController>(navigation->topViewController());
    ASSERT_TRUE(runMainUntil([&] { return yields->isReload(); }, 30));
    settle();
    EXPECT_EQ(yields->profitType(), 1);
    // Ten of the thirty days are loaded at first, hence three pages.
    ASSERT_EQ(yields->fundList().size(), 10u);
    EXPECT_EQ(yields->totalPage(), 3);
    // Taken from the loaded list, so the test does not depend on which days the clock yields.
    const std::string million = yields->fundList().front()->tenThoudBenifit();
    EXPECT_TRUE(driver().findByText(million)) << million << "\n" << driver().describeScreen();
    const auto asked = requestsTo(FundRole::kDateHandlePath);
    // Each row already has both figures, so changing the segment only redraws the table.
    tapSegment(yields->profitInfoSegment(), 0);
    EXPECT_EQ(yields->profitType(), 0);
    EXPECT_EQ(requestsTo(FundRole::kDateHandlePath), asked) << "switching asks nothing";
    EXPECT_FALSE(driver().findByText(million));
    EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-yields.png")));

    // Dragging past the end asks for page 2 and appends it.
    yields->loadMoreData();
    // 20 rows mean that page 2 was added after page 1; had it replaced the first page, the size
    // would have stayed at 10.
    ASSERT_TRUE(runMainUntil([&] { return yields->fundList().size() == 20u; }, 30));
    EXPECT_EQ(yields->currentPage(), 2);
    EXPECT_EQ(lastRequest(FundRole::kDateHandlePath)->field("page"), "2");
}

TEST_F(FundHomeFlowTest, AWealthPurchasePageBuysIntoTheNamedFundAndClosesBackToTheTab)
{
    FundRole::Holding second;
    second.companyId = "2";
    // An account that is open but empty, so the purchase below starts in state 2 and does not open
    // an account first.
    second.holdingFen = 0;
    ASSERT_TRUE(FundRole::setHolding(store(), demo().loginName, second));
    launchApp();
    signInDemo();
    settle();
    ASSERT_TRUE(driver().tapText("理财")) << driver().describeScreen();
    settle();
    auto tab = selectedNavigation();
    ASSERT_TRUE(tab);
    auto root = std::dynamic_pointer_cast<LicaiRootViewController>(tab->topViewController());
    ASSERT_TRUE(root) << topClass(tab);
    // The purchase address is made from the tab's own address by exchanging the page, so it keeps
    // the host; the host matters further down, where calls from another one are ignored.
    std::string buyAddress = root->address();
    const auto at = buyAddress.find(sandbox::WebPagesRole::kWealthPage);
    // find() may return npos, and replace() would then throw, so the test stops here instead.
    ASSERT_NE(at, std::string::npos) << buyAddress;
    buyAddress.replace(
        at, std::string(sandbox::WebPagesRole::kWealthPage).size(), sandbox::WebPagesRole::kWealthBuyPage);

    // A plain link stays in the tab; a marked one opens a new page and is refused in the tab.
    EXPECT_TRUE(
        root->shouldStartDecidePolicy(platform::net::URLRequest(*platform::net::URL::parse(buyAddress))));
    EXPECT_EQ(tab->viewControllers().size(), 1u);
    // The marker in the query makes the tab refuse the load and push a purchase page, so the stack
    // grows from one to two.
    EXPECT_FALSE(root->shouldStartDecidePolicy(
        platform::net::URLRequest(*platform::net::URL::parse(buyAddress + "?navigationType=LinkClicked"))));
    ASSERT_TRUE(runMainUntil([&] { return tab->viewControllers().size() == 2u; }, 10));
    auto buy = std::dynamic_pointer_cast<LicaiBuyWebViewController>(tab->topViewController());
    ASSERT_TRUE(buy);
    settle();

    // A page of another host is not heard.
    const auto homeAsks = requestsTo(FundRole::kHomePath);
    buy->fundZhuanRu(Value::dictionary({ { "jsonString", "2" } }), "https://elsewhere.example/buy.htm");
    // Gives an unwanted query time to go out before the count is compared.
    settle(2);
    EXPECT_EQ(requestsTo(FundRole::kHomePath), homeAsks);
    EXPECT_EQ(tab->topViewController(), buy);

    // The same call as before, now with the tab's own host as the origin; jsonString names the
    // product to buy.
    buy->fundZhuanRu(Value::dictionary({ { "jsonString", "2" } }), buyAddress);
    // Set as soon as the purchase starts, before the product page has appeared.
    EXPECT_TRUE(buy->isReloadWeb());
    ASSERT_TRUE(waitForTop(tab, FundProductSelectViewController::kClassName)) << driver().describeScreen();
    auto select = std::dynamic_pointer_cast<FundProductSelectViewController>(tab->topViewController());
    // The fund is queried first, and its open account gives state 2.
    EXPECT_EQ(select->fundSelectState(), 2);
    EXPECT_TRUE(select->isFromeLicai());
    EXPECT_EQ(select->fundHomeDTO()->productId(), "2");
    EXPECT_EQ(openedFields(FundRole::kHomePath)["productId"], Value("2"));
    settle();
    typeInto("fundImport.amount", "20");
    ASSERT_TRUE(driver().tapText("立即转入"));
    payInCashier([&] { return holding("2") == 2000; });
    ASSERT_TRUE(waitForTop(tab, FundPurchaseSuccessViewController::kClassName)) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("完成"));
    // The finish button returns to the page where the purchase began: here the wealth page,
    // whereas a purchase from the fund home ends there.
    ASSERT_TRUE(runMainUntil([&] { return tab->topViewController() == buy; }, 30)) << topClass(tab);
    settle();

    // "0" opens the company choice without a query.
    const auto asks = requestsTo(FundRole::kHomePath);
    buy->fundZhuanRu(Value::dictionary({ { "jsonString", "0" } }), buyAddress);
    ASSERT_TRUE(waitForTop(tab, FundProductSelectViewController::kClassName));
    // State 0 means that no company has been chosen yet, so there is no product to query.
    EXPECT_EQ(std::dynamic_pointer_cast<FundProductSelectViewController>(tab->topViewController())
                  ->fundSelectState(),
        0);
    EXPECT_EQ(requestsTo(FundRole::kHomePath), asks);
    // Takes the selection page off first, so that the purchase page is on top again when it is
    // told to close.
    tab->popViewControllerAnimated(false);
    settle();

    buy->closeWebView();
    ASSERT_TRUE(runMainUntil([&] { return tab->viewControllers().size() == 1u; }, 10));
    EXPECT_EQ(tab->topViewController(), root);
}

} // namespace

namespace {

// The wealth portal as the back end serves it: its "Finance" unit link opens the purchase page, whose
// buttons buy into the named fund.
class WealthFinanceUnitTest : public fundtest::FundAppTest {
protected:
    void SetUp() override
    {
        FundAppTest::SetUp();
        if (HasFatalFailure())
            return;
        // The pages and the address must be in place before launchApp(), because the wealth tab
        // loads from the address in the settings.
        sandbox::WebPagesRole::install(apptest::appServer());
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(
            apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true)));
    }
    void TearDown() override
    {
        // The settings are static and outlive the test, so they are put back before the base class
        // takes its environment down.
        KVAppSettings::reset();
        FundAppTest::TearDown();
    }
};

TEST_F(WealthFinanceUnitTest, TheFinanceUnitOpensThePurchasePageWhoseButtonsBuyIntoAFund)
{
    launchApp();
    signInDemo();
    settle();
    ASSERT_TRUE(driver().tapText("理财")) << driver().describeScreen();
    auto wealth = delegate_->tabBarVC()->licaiRootVC();
    ASSERT_TRUE(wealth);
    // The link is part of the loaded page, so it cannot be tapped before loading has finished.
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30)) << driver().describeScreen();
    settle();
    auto tab = wealth->navigationController();
    ASSERT_TRUE(tab);
    ASSERT_TRUE(driver().tapText("精选理财 · 货币基金")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return tab->viewControllers().size() == 2u; }, 10)) << topClass(tab);
    // A plain web page would also have made the stack two high; only the cast shows that the right
    // kind of page opened.
    auto buy = std::dynamic_pointer_cast<LicaiBuyWebViewController>(tab->topViewController());
    ASSERT_TRUE(buy) << "the purchase page, not a plain web page: " << topClass(tab);
    ASSERT_TRUE(runMainUntil([&] { return buy->isLoadFinished(); }, 30)) << driver().describeScreen();
    settle();
    // The purchase starts from the button in the page itself, where the walk above calls
    // fundZhuanRu directly, so this also covers the way from the page to the app.
    ASSERT_TRUE(driver().tapText("购买广发货币基金")) << driver().describeScreen();
    ASSERT_TRUE(waitForTop(tab, FundProductSelectViewController::kClassName)) << driver().describeScreen();
    auto select = std::dynamic_pointer_cast<FundProductSelectViewController>(tab->topViewController());
    ASSERT_TRUE(select);
    EXPECT_TRUE(select->isFromeLicai());
    // The product id comes from the button pressed, which names the first company's fund.
    EXPECT_EQ(select->fundHomeDTO()->productId(), "1");
}

} // namespace

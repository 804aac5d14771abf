// The coupon list as a user walks it: the "我的" tab's "电子券" row, the sign-in, the three refreshes,
// the tabs, the detail panel sliding over the tab bar and its activity page.

#include "Tests/Src/Coupon/CouponTestSupport.h"

#include "Platform/UI/SegmentedControl.h"
#include "Src/Coupon/View/CouponDetailView.h"
#include "Src/Coupon/View/CouponDetailViewS.h"
#include "Src/Coupon/View/CouponTableView.h"
#include "Src/More/Help/HelpCenterWebViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using platform::Value;
using sandbox::CouponRole;

// Opens the coupon page through the app and compares its lists, requests and detail panel with
// coupons that the tests change in the sandbox's store. Each tab has a list of its own that stays
// until that tab is refreshed, so a test changes the store, refreshes and only then looks.
// chooseTab() switches by touch and shownNames() reads the list behind the table. The detail tests
// let the panel's slide finish before they tap, because taps during the slide are ignored.
class CouponListFlowTest : public coupontest::CouponAppTest {
protected:
    // The control has three equal segments and the tap aims at the middle of one. With a width of
    // 300 centred at 150, index 0 gives 50, index 1 gives 150 and index 2 gives 250.
    void chooseTab(const std::shared_ptr<CouponViewController>& page, int index)
    {
        auto segment = page->segmentControl();
        const auto centre = platform::testing::UIDriver::screenCenter(*segment);
        const double width = segment->bounds().size.width;
        ASSERT_TRUE(driver().tapAt({ centre.x - width / 2 + width * (index + 0.5) / 3, centre.y }))
            << driver().describeScreen();
        runMainUntilIdle();
    }
    // Reads the records behind the table and not its cells, so coupons below the visible part
    // count too. The answer belongs to the tab shown at the time of the call.
    std::vector<std::string> shownNames(const std::shared_ptr<CouponViewController>& page)
    {
        std::vector<std::string> names;
        for (const auto& record : *page->couponTableView()->dataArray())
            names.push_back(record.name);
        return names;
    }
};

// Opening the page loads all three tabs at once, which is what lets the later switches do without
// requests.
TEST_F(CouponListFlowTest, TheRowSendsThreeRefreshesListsTheUnusedCouponsAndTabsSwitchWithoutRequests)
{
    auto page = openCoupons();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "电子券");
    auto statuses = listStatuses();
    ASSERT_EQ(statuses.size(), 3u);
    // Sorted because the test does not depend on the order in which the three refreshes reach the
    // server.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<std::string> { "couponStatus=2", "couponStatus=4", "couponStatus=5" }))
        << "each refresh carries its single status";
    const auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CouponRole::kAllListPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("service"), "queryAllCouponList");
    EXPECT_EQ(shownNames(page), (std::vector<std::string> { "澄苑理财券", "普路摩支付立减券" }));
    EXPECT_TRUE(driver().findByText("60.00")) << "a wealth coupon shows its balance on the unused tab";
    EXPECT_TRUE(driver().findByText(CouponViewController::kEndText));
    EXPECT_FALSE(page->tableFooterView()->isHidden());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("coupon-list.png")));

    // Taken after the opening refreshes, so whatever is counted beyond it comes from switching
    // tabs.
    const std::size_t asked = requestsTo(CouponRole::kAllListPath);
    chooseTab(page, 1);
    EXPECT_EQ(page->currentSegIndex(), 1);
    EXPECT_EQ(shownNames(page), (std::vector<std::string> { "话费充值折扣券" }));
    EXPECT_TRUE(driver().findByText("9.5折优惠券")) << "a discount coupon without face value";
    chooseTab(page, 2);
    EXPECT_EQ(shownNames(page), (std::vector<std::string> { "新人专享券" }))
        << "expired by the sandbox clock";
    chooseTab(page, 0);
    // Leaves time for a late request to arrive; compared right after the last tap, the count could
    // miss it.
    settle(2);
    EXPECT_EQ(requestsTo(CouponRole::kAllListPath), asked) << "switching tabs sends nothing";
}

// Plays three answers in a row, a changed list, an empty one and none at all. Each part starts
// from the lists the one before has left.
TEST_F(CouponListFlowTest, PullingRefreshesTheShownTabOnlyAndAFailureToastsTheServersMessage)
{
    auto page = openCoupons();
    ASSERT_TRUE(page);
    ASSERT_TRUE(store().execute("UPDATE wallet_coupons SET status = 'used' WHERE coupon_no = 'DEMO-W-0001'"));
    const std::size_t asked = requestsTo(CouponRole::kAllListPath);
    chooseTab(page, 1);
    // Calls the refresh directly instead of dragging the table.
    page->refreshData();
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CouponRole::kAllListPath) == asked + 1; }, 30));
    // The count rises when the request reaches the server; the reply still has to come back and be
    // put in the list.
    settle(2);
    EXPECT_EQ(listStatuses().back(), "couponStatus=4") << "the shown tab";
    // The one seeded used coupon plus the one just spent.
    EXPECT_EQ(shownNames(page).size(), 2u) << "the coupon spent meanwhile is on the used tab now";
    chooseTab(page, 0);
    // One of these two is already spent in the store, which shows that the refresh of tab 1 did
    // not touch this list.
    EXPECT_EQ(shownNames(page).size(), 2u) << "tab 0 keeps its last list until it refreshes";

    // An empty answer empties the slot and shows the empty state through a clear table.
    ASSERT_TRUE(store().execute("UPDATE wallet_coupons SET status = 'used' WHERE status = 'unused'"));
    page->refreshData();
    // The list held two coupons until now, so its becoming empty marks the handled reply and no
    // request needs counting.
    ASSERT_TRUE(runMainUntil([&] { return page->couponTableView()->dataArray()->empty(); }, 30));
    settle(2);
    EXPECT_TRUE(page->tableFooterView()->isHidden());
    EXPECT_TRUE(driver().findByText(CouponViewController::kEmptyText));

    // A dropped reply keeps the list and toasts the client's message.
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    // Limits the fault to one request.
    fault.times = 1;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, CouponRole::kAllListPath, fault);
    chooseTab(page, 1);
    page->refreshData();
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().describeScreen().find("请检查你的网络或稍后重试") != std::string::npos; }, 30))
        << driver().describeScreen();
    // The store by now has more than two used coupons, as the remaining unused ones were spent
    // above. A reply that got through would therefore have changed the count.
    EXPECT_EQ(shownNames(page).size(), 2u) << "the failed refresh left the list as it was";
}

// Follows the panel for a coupon with an activity link from the first moment of its slide to the
// page it opens.
TEST_F(CouponListFlowTest, ATapSlidesInThePanelOverTheTabBarWithItsRowsAndActivityPage)
{
    auto page = openCoupons();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().selectRow(page->couponTableView(), { 0, 0 }));
    auto panel = page->detailView();
    ASSERT_TRUE(panel);
    // Checked right after the tap, while the panel is still moving; the close tap that follows
    // needs this state.
    EXPECT_TRUE(panel->isAnimatiing());
    EXPECT_EQ(panel->superview(), delegate_->tabBarVC()->view()) << "over the tab bar's view";
    EXPECT_EQ(panel->detailView()->detailViewHeightConstraint(), 315) << "with an activity link";
    // A tap on the close button while it slides in does nothing.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("coupon.detail.close")));
    // Moves the clock just beyond the slide, so the close tap that was ignored had every chance to
    // show an effect.
    advance(0.31);
    runMainUntilIdle();
    EXPECT_FALSE(panel->isAnimatiing());
    EXPECT_TRUE(panel->superview()) << "the tap during the slide was ignored";
    EXPECT_EQ(panel->titleType(),
        (std::vector<std::string> {
            "券       号:", "面       额:", "券  类  型:", "使用终端:", "优惠说明:", "使用规则:" }));
    // Entry 1 belongs to title 1, the face value. With 60.00 left of 100.00 the coupon is partly
    // spent, which is also what brings up the usage hint.
    EXPECT_EQ(panel->contentType()[1], "100.00元，剩余60.00元");
    EXPECT_TRUE(driver().findByText("￥60.00"));
    EXPECT_TRUE(driver().findByText(CouponDetailView::kUsageHint)) << "partly spent";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("coupon-detail.png")));

    // Taken before the tap, as the activity page is pushed in the selected tab's navigation and
    // not in the panel.
    auto navigation = selectedNavigation();
    ASSERT_TRUE(driver().tap(panel->activityButton()));
    settle(2);
    EXPECT_FALSE(panel->superview()) << "the panel slid out and removed itself";
    auto web = std::dynamic_pointer_cast<HelpCenterWebViewController>(navigation->topViewController());
    ASSERT_TRUE(web) << driver().describeScreen();
    EXPECT_EQ(web->address(),
        apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true) + CouponRole::kActivityPage);
}

// The counterpart to the test above: no link, no discount description and nothing spent, so the
// panel is lower and has one row less.
TEST_F(CouponListFlowTest, AWalletCouponPanelIs270WithoutActivityButtonAndTheBackgroundClosesIt)
{
    auto page = openCoupons();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().selectRow(page->couponTableView(), { 1, 0 }));
    // Long enough for the slide to end; before that the tap on the background would be ignored.
    settle(1);
    auto panel = page->detailView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detailView()->detailViewHeightConstraint(), 270);
    EXPECT_TRUE(panel->activityButton()->isHidden());
    EXPECT_FALSE(panel->hasUsageHint()) << "an unused wallet coupon has no usage records";
    EXPECT_EQ(panel->titleType().size(), 5u) << "no discount description";
    // The dimmed background above the panel closes it.
    ASSERT_TRUE(driver().tapAt({ 160, 100 })) << driver().describeScreen();
    settle(1);
    EXPECT_FALSE(panel->superview());
}

// Tries a web page on another host and an address that is no web page at all. Both have to leave
// the navigation as it was.
TEST_F(CouponListFlowTest, ActivityAddressesOffTheConfiguredHostsOpenNothing)
{
    auto page = openCoupons();
    ASSERT_TRUE(page);
    auto navigation = selectedNavigation();
    const auto depth = navigation->viewControllers().size();
    for (const char* address : { "http://pages.elsewhere.example/a.html", "javascript:alert(1)" }) {
        // Adds the address to the messages of failures in this round, since both rounds run the
        // same lines.
        SCOPED_TRACE(address);
        ASSERT_TRUE(
            store().execute("UPDATE wallet_coupons SET activity_path = ? WHERE coupon_no = 'DEMO-L-0002'",
                { Value(address) }));
        const std::size_t asked = requestsTo(CouponRole::kAllListPath);
        // The page works from the list it has loaded, so the new address takes effect only after a
        // refresh.
        page->refreshData();
        ASSERT_TRUE(runMainUntil([&] { return requestsTo(CouponRole::kAllListPath) == asked + 1; }, 30));
        settle(2);
        // Makes sure the changed address has reached the first row. Otherwise the checks below
        // could pass with the coupon's former link or with another coupon.
        ASSERT_EQ(page->couponTableView()->dataArray()->at(0).activityUrl, address);
        ASSERT_TRUE(driver().selectRow(page->couponTableView(), { 0, 0 }));
        settle(1);
        ASSERT_TRUE(page->detailView());
        // The button is shown for these addresses too; the decision falls when it is tapped.
        EXPECT_FALSE(page->detailView()->activityButton()->isHidden());
        ASSERT_TRUE(driver().tap(page->detailView()->activityButton()));
        settle(2);
        EXPECT_EQ(navigation->viewControllers().size(), depth);
        // The tap closes the panel even though nothing opens, which leaves the list free for the
        // next round.
        EXPECT_FALSE(page->detailView()->superview());
    }
}

} // namespace

// The recharge as a user walks it: the account tab's balance row, the sign-in, the balance page, the
// recharge page, the amount, the legacy cashier with the six digits, the success page and its red
// packet; the sandbox credits the account by the signed amount.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Sandbox/Backend/Coupon/CouponRole.h"

#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextField.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;
using sandbox::CouponRole;

// The helpers follow the screens in order and hand the account tab's navigation controller from
// one to the next. holdBalance fixes the starting money in the store, openBalancePage launches and
// signs in on the way to the balance page, openRecharge goes on from there, and typeAmount fills
// in the field. One case checks where the form lies; the other pays 20 yuan and compares the app's
// figures with the sandbox's, then draws and shares the red packet.
class RechargeFlowTest : public moneytest::MoneyAppTest {
protected:
    // The login account and the payment account each keep a balance, so both rows get the same
    // amount; with one left out, the two sides would start from different money. Call it before
    // openBalancePage, so that the sign-in already finds the new figure.
    void holdBalance(long long fen)
    {
        ASSERT_TRUE(store().execute(
            "UPDATE login_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
        ASSERT_TRUE(store().execute(
            "UPDATE payment_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
    }
    // The account tab, its balance row, the sign-in, the balance page.
    std::shared_ptr<platform::ui::NavigationController> openBalancePage()
    {
        // Nobody is signed in after this launch, which is why the tap on the balance row brings up
        // the login page that signInThroughLoginPage expects.
        launchApp();
        EXPECT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
        signInThroughLoginPage();
        // Read once the account tab is selected, so this is that tab's stack, not the home one. It
        // may be null; topClass then gives an empty string, the wait below runs out, and the
        // caller's ASSERT_TRUE stops the test.
        auto navigation = selectedNavigation();
        EXPECT_TRUE(
            runMainUntil([&] { return topClass(navigation) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        return navigation;
    }
    // Needs the balance page on top, since it looks for that page's button. The cast gives null if
    // another page came up. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value, so callers must check the result.
    std::shared_ptr<RechargeViewController> openRecharge(
        const std::shared_ptr<platform::ui::NavigationController>& nav)
    {
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("balance.recharge")))
            << driver().describeScreen();
        settle();
        auto page = std::dynamic_pointer_cast<RechargeViewController>(nav->topViewController());
        EXPECT_TRUE(page) << driver().describeScreen();
        return page;
    }
    void typeAmount(const std::string& text)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.amount")))
            << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
};

// The form lies below the navigation bar on its road: the tip is in sight and a finger on the amount
// field's upper half lands in the field, not on the bar.
TEST_F(RechargeFlowTest, TheFormStartsBelowTheNavigationBar)
{
    auto navigation = openBalancePage();
    ASSERT_TRUE(navigation);
    auto page = openRecharge(navigation);
    ASSERT_TRUE(page);
    // The bar, the tip and the field are each converted with a null target, which puts their edges
    // in one coordinate space where they can be compared.
    const double barBottom = navigation->navigationBar()
                                 ->convertRectToView(navigation->navigationBar()->bounds(), nullptr)
                                 .maxY();
    auto tip = driver().findByText("请输入充值金额");
    ASSERT_TRUE(tip) << driver().describeScreen();
    EXPECT_GE(tip->convertRectToView(tip->bounds(), nullptr).minY(), barBottom) << driver().describeScreen();
    auto field = driver().findByAccessibilityId("recharge.amount");
    ASSERT_TRUE(field);
    const auto frame = field->convertRectToView(field->bounds(), nullptr);
    EXPECT_GE(frame.minY(), barBottom);
    // Aims 5 points below the field's top edge, at mid-width. If the bar overlapped the field
    // there, it would take the finger and the field would not get the focus.
    ASSERT_TRUE(driver().tapAt({ frame.midX(), frame.minY() + 5 })) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(field->isFirstResponder()) << "the field's top takes the finger";
}

TEST_F(RechargeFlowTest, TwentyYuanOnAHeldHundredPaidByCardGivesOneHundredTwentyAndTheSuccessPage)
{
    // 10000 fen, which the app shows as "100.00" after the sign-in.
    holdBalance(10000);
    auto navigation = openBalancePage();
    ASSERT_TRUE(navigation);
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->plumoraBalance(), "100.00");
    auto page = openRecharge(navigation);
    ASSERT_TRUE(page);
    typeAmount("20");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.next"))) << driver().describeScreen();
    const std::string order = page->orderInfo();
    // rfind with position 0 finds a match at the very start or none, so this tests a prefix. 20
    // yuan must appear as total_fee=2000, in fen, right before the signature, whose value is left
    // unchecked here.
    EXPECT_EQ(order.rfind("account_no=" + UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()
                      + "&title=普路摩账户充值&total_fee=2000&sign=",
                  0),
        0u)
        << order;
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("请输入普路摩支付密码") != nullptr; }, 60))
        << driver().describeScreen();
    // One second of clock after the prompt appears, before the picture is taken.
    settle(2);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("recharge-cashier.png")));
    EXPECT_FALSE(driver().findByText("账户余额")) << "a recharge is not paid from the balance";
    // The digits are typed with no tap on a field first and no confirming tap afterwards: the
    // complete password is enough to start the payment.
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(navigation) == KVRechargeSuccessViewController::kClassName; }, 60))
        << driver().describeScreen();
    // The app's own figure, 100.00 + 20.00, is compared first, then the sandbox's, 10000 + 2000 =
    // 12000 fen. Both are needed: the app could show a sum the server did not book, or keep an old
    // one.
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->plumoraBalance(), "120.00");
    EXPECT_EQ(sandboxBalance(demo().loginName), 12000) << "the sandbox credited 2000 fen";
    settle();
    EXPECT_TRUE(driver().findByText("成功充值20.00元")) << driver().describeScreen();

    // The activity applies to the paid recharge: the prompt, then the draw 2 s after its tap.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("立即去抢红包") != nullptr; }, 30))
        << driver().describeScreen();
    // The number of queries so far, read before the tap, so that any further request can be told
    // to be the draw.
    const std::size_t queries = requestsTo(CouponRole::kRechargeCouponsPath);
    EXPECT_NE(lastDataText(CouponRole::kRechargeCouponsPath).find("queryFlag=1"), std::string::npos);
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    // 1.9 s and then 0.2 s enclose the 2 s delay: at 1.9 s the count must not have moved, at 2.1 s
    // the draw is due.
    advance(1.9);
    runMainUntilIdle();
    EXPECT_EQ(requestsTo(CouponRole::kRechargeCouponsPath), queries) << "nothing before the 2 s";
    advance(0.2);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("2.50元") != nullptr; }, 30))
        << driver().describeScreen();
    // The last request is now the draw. It goes to the same path as the query before it and
    // differs by its flag, 2 instead of 1.
    const std::string draw = lastDataText(CouponRole::kRechargeCouponsPath);
    EXPECT_NE(draw.find("terminalId=12"), std::string::npos) << draw;
    EXPECT_NE(draw.find("queryFlag=2"), std::string::npos) << draw;
    ASSERT_TRUE(driver().saveScreenshot(outputPath("recharge-redpacket.png")));
    // The list is static and may hold entries from earlier tests in the same process, so the check
    // is for one more entry, not for a fixed size.
    const std::size_t shared = ShareWayView::sharedContents().size();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpacket.share")));
    ASSERT_EQ(ShareWayView::sharedContents().size(), shared + 1);
    const Value content = ShareWayView::sharedContents().back();
    EXPECT_EQ(content["shareTitleKey"], Value("折扣已很高,充值赚红包"));
    EXPECT_EQ(content["shareURLKey"],
        Value(apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true)
            + "/qavClientApp/html/coupsshare/index.html"))
        << "the static-page host's page";
    ASSERT_TRUE(ShareWayView::shownSheet()) << "the share sheet comes up";
    // The sheet has to be closed first; the red packet's card is still there beneath it, and its
    // finish button is tapped next.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("shareSheet.cancel")));
    runMainUntilIdle();
    EXPECT_FALSE(ShareWayView::shownSheet());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpacket.finish")));
    settle();
    // The recharge page was opened from the balance page, and finishing passes over it, so the
    // user does not land on the form again.
    EXPECT_EQ(topClass(navigation), KVBanlanceViewController::kClassName)
        << "完成 returns to the balance page";
}

} // namespace

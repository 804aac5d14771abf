// The fund-purchase reward on the success page: one prompt when the activity applies to the paid
// order, the draw 2 s after its button, the won amount; no prompt when it does not apply.

#include "Tests/Src/Fund/FundTestSupport.h"

#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"

#include <gtest/gtest.h>

namespace {

using sandbox::CouponRole;

// Each test here stores its activity before calling buyTen(), because the success page asks about
// the activity as soon as it is in front. The order and the draw then go through the sandbox
// server, so a test can check both what the page shows and what the server received.
class FundRewardFlowTest : public fundtest::FundAppTest {
protected:
    // Ten yuan into the held fund from the fund home, paid; the success page in front.
    std::shared_ptr<platform::ui::NavigationController> buyTen()
    {
        // The tile must be on the server before the app launches, or the home page has nothing to
        // tap. The checks in this helper are EXPECT because gtest's ASSERT only compiles in
        // functions returning void; a failed step is reported and the walk goes on.
        EXPECT_TRUE(sandbox::HomePageRole::addIcon(apptest::appServer(), { "homepage", "", "cyn", "澄苑" }));
        launchApp();
        EXPECT_TRUE(tapHomeTile("澄苑")) << driver().describeScreen();
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName));
        EXPECT_TRUE(
            runMainUntil([&] { return driver().findByAccessibilityId("fund.import") != nullptr; }, 30));
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("fund.import")));
        settle();
        typeInto("fundImport.amount", "10");
        EXPECT_TRUE(driver().tapText("立即转入"));
        // Amounts are in fen: the demo holding of 100000 plus ten yuan (1000) gives 101000, so the
        // wait ends only when the purchase has been booked.
        payInCashier([&] { return holding() == 101000; });
        EXPECT_TRUE(waitForTop(navigation, FundPurchaseSuccessViewController::kClassName));
        settle();
        return navigation;
    }
    // The statement matches the demo login's fund orders, not one order number, so it suits tests
    // that make a single purchase.
    static bool paidByQuickPay()
    {
        return store().execute(
            "UPDATE payment_orders SET pay_type_code = ? WHERE alias = ? AND kind = 'fund'",
            { std::string(sandbox::PaymentCashier::kQuickPayTypeCode), demo().loginName });
    }
    // Counts the draw requests that reached the server, whatever it answered; CouponRole::drawsOf
    // reads the store instead.
    std::size_t draws() const
    {
        return apptest::appServer()
            .receivedRequests(sandbox::HostRole::BackEnd, CouponRole::kFundResultPath)
            .size();
    }
};

TEST_F(FundRewardFlowTest, ThePromptsDrawComesTwoSecondsAfterItsButtonAndShowsTheWonYuan)
{
    CouponRole::Activity activity;
    activity.kind = "fund";
    // With a single prize of 1000 fen the won text is predictable: 1000 / 100 shows as "10元".
    activity.prizes = { { 1000, 1 } };
    ASSERT_TRUE(CouponRole::setActivity(store(), activity));
    auto navigation = buyTen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("立即去抢红包") != nullptr; }, 30))
        << driver().describeScreen();
    auto page = std::dynamic_pointer_cast<FundPurchaseSuccessViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->activeCode(), CouponRole::kFundActiveCode);
    EXPECT_EQ(lastDataText(CouponRole::kFundConfigPath), "orderNo=" + page->orderNo());
    // The text search stops at one match, so the prompts are counted by type to reveal a second
    // one.
    std::size_t prompts = 0;
    for (const auto& view : driver().visibleViews())
        prompts += std::dynamic_pointer_cast<RedPacketConnectView>(view) ? 1 : 0;
    EXPECT_EQ(prompts, 1u) << "one prompt";
    // The activity rewards quick-pay purchases only: the order counts as paid by a quick-pay card.
    ASSERT_TRUE(paidByQuickPay());
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    // 1.9 s stays short of the delay and the later 0.2 s brings the total to 2.1 s. Running the
    // main loop until idle in between gives an early draw the chance to go out, which makes the
    // zero count meaningful.
    advance(1.9);
    runMainUntilIdle();
    EXPECT_EQ(draws(), 0u) << "nothing before the 2 s";
    advance(0.2);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("10元") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(lastDataText(CouponRole::kFundResultPath),
        "orderNo=" + page->orderNo() + "&activeCode=" + CouponRole::kFundActiveCode);
    ASSERT_TRUE(page->redPacketContentView());
    // "01" is the card that contentTypeForResultCode gives for result code "1".
    EXPECT_EQ(page->redPacketContentView()->redpacketType(), "01");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-reward.png")));
}

TEST_F(FundRewardFlowTest, ABalancePaidPurchaseDrawsTheNotQuickPayCard)
{
    CouponRole::Activity activity;
    activity.kind = "fund";
    activity.prizes = { { 1000, 1 } };
    ASSERT_TRUE(CouponRole::setActivity(store(), activity));
    auto navigation = buyTen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("立即去抢红包") != nullptr; }, 30))
        << driver().describeScreen();
    auto page = std::dynamic_pointer_cast<FundPurchaseSuccessViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    advance(2.1);
    ASSERT_TRUE(runMainUntil([&] { return page->redPacketContentView() != nullptr; }, 30))
        << driver().describeScreen();
    // The pay type is left as the cashier set it, and that alone changes the card from "01" to
    // "08", the one for result code "-2".
    EXPECT_EQ(page->redPacketContentView()->redpacketType(), "08");
    EXPECT_FALSE(driver().findByText("10元"));
    // The refusal must leave no draw on record.
    EXPECT_EQ(CouponRole::drawsOf(store(), "fund"), 0);
}

TEST_F(FundRewardFlowTest, AnActivityThatDoesNotApplyShowsNoPrompt)
{
    CouponRole::Activity activity;
    activity.kind = "fund";
    activity.running = false;
    ASSERT_TRUE(CouponRole::setActivity(store(), activity));
    buyTen();
    // Leaves time for the answer and for a prompt to appear; checking at once would pass even if
    // one came later.
    settle(6);
    // Shows that the prompt is missing because of the server's answer, not because the page never
    // asked.
    EXPECT_TRUE(apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CouponRole::kFundConfigPath))
        << "asked";
    EXPECT_FALSE(driver().findByText("立即去抢红包"));
    EXPECT_TRUE(driver().findByText("成功转入10.00元"));
}

} // namespace

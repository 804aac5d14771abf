// The fund-purchase reward on the success page: one prompt when the activity applies to the paid
// order, the draw 2 s after its button, the won amount; no prompt when it does not apply.

#include "Tests/Src/Fund/FundTestSupport.h"

#include "Src/Balance/View/RedPacketViews.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"

#include <gtest/gtest.h>

namespace {

using sandbox::FundRewardHandlers;

class FundRewardFlowTest : public fundtest::FundAppTest {
protected:
    // Ten yuan into the held fund from the fund home, paid; the success page in front.
    std::shared_ptr<platform::ui::NavigationController> buyTen()
    {
        launchApp();
        EXPECT_TRUE(driver().tapText("我的"));
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("mine.fund")));
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName));
        EXPECT_TRUE(
            runMainUntil([&] { return driver().findByAccessibilityId("fundHome.in.1") != nullptr; }, 30));
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("fundHome.in.1")));
        settle();
        typeInto("fundImport.amount", "10");
        EXPECT_TRUE(driver().tapText("立即转入"));
        payInCashier([&] { return holding() == 101000; });
        EXPECT_TRUE(waitForTop(navigation, FundPurchaseSuccessViewController::kClassName));
        settle();
        return navigation;
    }
    std::size_t draws() const
    {
        return apptest::appServer()
            .receivedRequests(sandbox::HostRole::BackEnd, FundRewardHandlers::kResultPath)
            .size();
    }
};

TEST_F(FundRewardFlowTest, ThePromptsDrawComesTwoSecondsAfterItsButtonAndShowsTheWonYuan)
{
    ASSERT_TRUE(FundRewardHandlers::setOutcome(store(), "T", "ACT7", "1", "1000"));
    auto navigation = buyTen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("立即去抢红包") != nullptr; }, 30))
        << driver().describeScreen();
    auto page = std::dynamic_pointer_cast<FundPurchaseSuccessViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->activeCode(), "ACT7");
    EXPECT_EQ(lastDataText(FundRewardHandlers::kConfigPath), "orderNo=" + page->orderNo());
    std::size_t prompts = 0;
    for (const auto& view : driver().visibleViews())
        prompts += std::dynamic_pointer_cast<RedPacketConnectView>(view) ? 1 : 0;
    EXPECT_EQ(prompts, 1u) << "one prompt";
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    advance(1.9);
    runMainUntilIdle();
    EXPECT_EQ(draws(), 0u) << "nothing before the 2 s";
    advance(0.2);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("10元") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(draws(), 1u);
    EXPECT_EQ(
        lastDataText(FundRewardHandlers::kResultPath), "orderNo=" + page->orderNo() + "&activeCode=ACT7");
    ASSERT_TRUE(page->redPacketContentView());
    EXPECT_EQ(page->redPacketContentView()->redpacketType(), "01");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-reward.png")));
}

TEST_F(FundRewardFlowTest, AnActivityThatDoesNotApplyShowsNoPrompt)
{
    ASSERT_TRUE(FundRewardHandlers::setOutcome(store(), "F", "", "", ""));
    buyTen();
    settle(6);
    EXPECT_TRUE(apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, FundRewardHandlers::kConfigPath))
        << "asked";
    EXPECT_FALSE(driver().findByText("立即去抢红包"));
    EXPECT_TRUE(driver().findByText("成功转入10.00元"));
}

} // namespace

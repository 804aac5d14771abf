// Paying in instalments through the UI driver: the cashier, "支付方式", the consumer-credit method,
// "分期选项", a six-period row, back on the cashier with "青禾(6期)", the six digits, and the sandbox's
// credit plan.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Apps/WalletHost/WalletHostPayment.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQInstallmentController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPaySettingViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallMentCouponView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQInstallmentCell.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;

class CashierInstalmentTest : public CashierSandboxTest {
protected:
    sandbox::PaymentCashier::Account demo_;

    void SetUp() override
    {
        CashierSandboxTest::SetUp();
        demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo_));
    }

    // Hands an order of 600 yuan with a six-period coupon over and waits for the cashier.
    std::shared_ptr<WalletHostPaymentCaller> openCashier(const std::string& id)
    {
        sandbox::PaymentCashier::Order order;
        auto caller = std::shared_ptr<WalletHostPaymentCaller>();
        EXPECT_TRUE(sandbox::PaymentCashier::addPromotion(
            store(), { id, "CREDIT", "instalmentCoupon", "IC6", "6期手续费券", 300, "6" }));
        caller = payDemoOrder(store(), *caller_, id, 60000);
        EXPECT_TRUE(caller);
        EXPECT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }));
        driver().advance(1);
        return caller;
    }

    // Opens the pay-method list from the cashier's \"支付方式\" row and picks the credit method; answers the
    // instalment page once shown.
    std::shared_ptr<WQInstallmentController> pickCredit()
    {
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("WQCashierListView_clickButton")));
        driver().advance(1);
        EXPECT_TRUE(driver().findByText("选择支付方式")) << driver().describeScreen();
        EXPECT_TRUE(driver().findByText("﹢使用新的银行卡支付"));
        EXPECT_TRUE(driver().tapText("青禾 (0.00元可用)"));
        EXPECT_TRUE(runMainUntil([&] { return driver().findByText("分期选项") != nullptr; }));
        driver().advance(1);
        return installmentPage();
    }

    std::shared_ptr<WQInstallmentController> installmentPage()
    {
        for (auto& view : driver().visibleViews())
            for (auto r = view->nextResponder(); r; r = r->nextResponder())
                if (auto page = std::dynamic_pointer_cast<WQInstallmentController>(r))
                    return page;
        return nullptr;
    }
};

TEST_F(CashierInstalmentTest, SixPeriodsAreChosenInTheCashierAndPaidOnCredit)
{
    auto caller = openCashier("INST1");
    ASSERT_TRUE(caller);
    auto page = pickCredit();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->instalmentInfos().size(), 4u) << "1, 3, 6 and 12 periods";
    EXPECT_EQ(page->selectIndex(), 0) << "the mode's own count (1) preselected";
    EXPECT_TRUE(driver().findByText("30天免息"));
    EXPECT_TRUE(driver().findByText("分6期"));
    // 600 yuan over six: 100.00 plus 3.60 fee, the coupon's 3 yuan taking 0.50 off each fee.
    auto six = std::dynamic_pointer_cast<WQInstallmentCell>(
        page->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(2, 0)));
    ASSERT_TRUE(six);
    EXPECT_EQ(six->infoLabel()->attributedText().string(), "每期103.60元 (含手续费3.60元3.10)");
    EXPECT_FALSE(six->installMentFreeTicketIcon()->isHidden());
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(platform::ui::IndexPath(2, 0)).size.height, 65);
    driver().saveScreenshot(outputPath("cashier-instalments.png"));

    ASSERT_TRUE(driver().tapText("分6期"));
    driver().advance(1);
    EXPECT_FALSE(driver().findByText("分期选项")) << "back on the cashier";
    EXPECT_TRUE(driver().findByText("青禾(6期)")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("￥600.00"));
    driver().saveScreenshot(outputPath("cashier-instalments-chosen.png"));

    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().findByText("输入支付密码"));
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "INST1") == "paid"; }));
    runMainUntilIdle();
    driver().advance(3);
    runMainUntilIdle();
    EXPECT_EQ(caller->resultText(), "支付成功 INST1");

    auto plan = sandbox::PaymentCashier::creditPlan(store(), "INST1");
    EXPECT_EQ(plan["instalments"], platform::Value(6LL));
    EXPECT_EQ(plan["principal_fen"], platform::Value(60000LL));
    EXPECT_EQ(plan["fee_fen"], platform::Value(2160LL));
    EXPECT_EQ(plan["fee_discount_fen"], platform::Value(300LL));
    EXPECT_EQ(plan["coupon_code"], platform::Value("IC6"));
    EXPECT_EQ(sandbox::PaymentCashier::creditUsedFen(store(), demo_.alias), 60000);
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo_.alias), demo_.balanceFen)
        << "not the balance";
}

TEST_F(CashierInstalmentTest, TheCouponSwitchOffDropsTheTagsAndTheCouponFromThePayment)
{
    auto caller = openCashier("INST2");
    ASSERT_TRUE(caller);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQCashierListView_clickButton")));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("支付设置"));
    driver().advance(1);
    auto toggle = std::dynamic_pointer_cast<platform::ui::Switch>(
        driver().findByAccessibilityId("WQPaySettingSwitchTableViewCell_hintSwitch"));
    ASSERT_TRUE(toggle) << driver().describeScreen();
    EXPECT_TRUE(toggle->isOn()) << "on for every new order";
    EXPECT_TRUE(driver().findByText("默认使用"));
    ASSERT_TRUE(driver().tap(toggle)) << driver().describeScreen();
    EXPECT_FALSE(WQDataCenter::sharedInstance().isOpenInatallMentCoupon());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySettingViewController_back")));
    driver().advance(1);

    ASSERT_TRUE(driver().tapText("青禾 (0.00元可用)"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("分期选项") != nullptr; }));
    driver().advance(1);
    auto page = installmentPage();
    ASSERT_TRUE(page);
    auto six = std::dynamic_pointer_cast<WQInstallmentCell>(
        page->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(2, 0)));
    ASSERT_TRUE(six);
    EXPECT_TRUE(six->installMentFreeTicketIcon()->isHidden());
    EXPECT_EQ(six->infoLabel()->attributedText().string(), "每期103.60元 (含手续费3.60元)");
    EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(platform::ui::IndexPath(2, 0)).size.height, 50)
        << "15 points lower without the coupon";

    ASSERT_TRUE(driver().tapText("分6期"));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "INST2") == "paid"; }));
    auto plan = sandbox::PaymentCashier::creditPlan(store(), "INST2");
    EXPECT_EQ(plan["fee_discount_fen"], platform::Value(0LL));
    EXPECT_TRUE(plan["coupon_code"].isNull());
    runMainUntilIdle();
    driver().advance(3);
    runMainUntilIdle();
    EXPECT_FALSE(WQDataCenter::sharedInstance().isOpenInatallMentCoupon()) << "reset once the cashier closed";
}

} // namespace

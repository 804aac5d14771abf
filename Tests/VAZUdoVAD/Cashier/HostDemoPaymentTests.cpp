// The host's scripted payment, walked through the UI driver: an order made on the sandbox for the demo
// account is handed to the component over an ordinary page; the cashier, "确认支付", six digits, the
// check mark, the result on the host's page, and the sandbox's balance and bill afterwards.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Apps/WalletHost/WalletHostPayment.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;

class HostDemoPaymentTest : public CashierSandboxTest { };

TEST_F(HostDemoPaymentTest, TheDemoOrderIsPaidWithTheSixDigitsAndTheHostPageShowsTheResult)
{
    auto demo = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo));
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo.alias);

    auto caller = payDemoOrder(store(), *caller_, "DEMO1", 1288);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }));
    driver().advance(1);
    EXPECT_TRUE(driver().findByText("￥12.88")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().findByText("输入支付密码"));
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "DEMO1") == "paid"; }));
    runMainUntilIdle();
    driver().advance(1.0 + 0.5);
    EXPECT_TRUE(driver().findByText("支付成功")) << "the check mark's text, after the disc and the mark";
    driver().advance(0.5);
    driver().saveScreenshot(outputPath("host-demo-payment-success.png"));
    driver().advance(0.5 + 0.5);
    runMainUntilIdle();

    EXPECT_EQ(caller->resultText(), "支付成功 DEMO1");
    auto label = driver().findByAccessibilityId("WalletHostPaymentCaller_result");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->displayedText(), "支付成功 DEMO1");
    EXPECT_FALSE(driver().findByText("普路摩收银台")) << "the cashier has gone";
    driver().saveScreenshot(outputPath("host-demo-payment-result.png"));

    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo.alias), before - 1288);
    const auto bills = sandbox::PaymentCashier::bills(store(), demo.alias);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0]["amount_fen"].integerValue(), 1288);
    EXPECT_EQ(bills[0]["pay_order_id"].string(), "DEMO1");
}

TEST_F(HostDemoPaymentTest, TheLegacyDemoOrderIsPaidInTheLegacyCashier)
{
    auto demo = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo));
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo.alias);
    auto caller = payDemoOrder(store(), *caller_, "DEMO2", 650, WalletHostDemoOrderKind::Legacy);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("请输入普路摩支付密码") != nullptr; }));
    driver().advance(1);
    EXPECT_TRUE(driver().findByText("￥6.50"));
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "DEMO2") == "paid"; }));
    runMainUntilIdle();
    driver().advance(2.5);
    runMainUntilIdle();
    EXPECT_EQ(caller->resultText(), "支付成功 DEMO2");
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo.alias), before - 650);
}

TEST_F(HostDemoPaymentTest, TheTransferDemoOrderMovesTheMoneyToThePayee)
{
    auto demo = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), demo));
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo.alias);
    auto caller = payDemoOrder(store(), *caller_, "DEMO3", 2000, WalletHostDemoOrderKind::Transfer);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }));
    driver().advance(1);
    EXPECT_TRUE(driver().findByText("￥20.00"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "DEMO3") == "paid"; }));
    for (int i = 0; i < 6; ++i) {
        driver().advance(0.5);
        runMainUntilIdle();
    }
    EXPECT_EQ(caller->resultText(), "支付成功 DEMO3");
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo.alias), before - 2000);
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), "13900001111"), 2000);
    EXPECT_EQ(sandbox::PaymentCashier::bills(store(), "13900001111").size(), 1u);
}

} // namespace

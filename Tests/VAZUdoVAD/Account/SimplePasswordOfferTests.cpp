// The six-digit simple password offered after a payment in the 2.0 cashier on the sandbox: the offer,
// the explanation page, the digits twice and their registration; every way out reports the order paid
// once.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQChangeSimplePwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQGuideSimPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQRegisitSimplePwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQRegistSimplePwdModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;
using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentPasswordReset;
using sandbox::PaymentServer;

TEST(SimplePasswordRecords, TheRegistrationHasExactlyThreeKeysAndNoNulls)
{
    struct ModelCase {
        std::optional<std::string> uuid;
        std::optional<std::string> pwd;
        std::string json;
    };
    const std::vector<ModelCase> cases = {
        { std::string("U1"), std::string("abc"),
            R"({"payOrderId":"","paymentSimplepwd":"abc","uuid":"U1"})" },
        { std::nullopt, std::string("(null)"), R"({"payOrderId":"","paymentSimplepwd":"","uuid":""})" },
        { std::string("null"), std::nullopt, R"({"payOrderId":"","paymentSimplepwd":"","uuid":""})" },
    };
    for (const auto& c : cases) {
        WQRegistSimplePwdModel model;
        model.setUuid(c.uuid);
        model.setPaymentSimplepwd(c.pwd);
        EXPECT_EQ(model.toDictionary().toJSON(), c.json);
    }
}

TEST(SimplePasswordRecords, TheOfferShowsTheAmountPaidInYuan)
{
    const std::vector<std::pair<std::string, std::string>> cases
        = { { "1234", "成功支付12.34元" }, { "5", "成功支付0.05元" }, { "", "成功支付0.00元" } };
    for (const auto& [fen, text] : cases)
        EXPECT_EQ(WQGuideSimPwdViewController::successText(fen).string(), text) << fen;
}

class SimplePasswordOfferTest : public CashierSandboxTest {
protected:
    // A demo order paid with the complex password by an account that has not been offered the six
    // digits yet; the offer shows.
    void payAndReachTheOffer(const std::string& payOrderId)
    {
        openDemoOrder(payOrderId, 1234, false, [](PaymentCashier::Account& account, auto&) {
            account.firstSimplePwd = false;
            account.cards.clear();
        });
        ASSERT_TRUE(driver().tapText("确认支付"));
        driver().advance(1);
        ASSERT_TRUE(driver().typeText(demo_.complexPassword));
        ASSERT_TRUE(driver().tapText("付款"));
        driver().advance(0.15);
        ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), payOrderId) == "paid"; }));
        ASSERT_TRUE(runMainUntil([&] { return presentedTop<WQGuideSimPwdViewController>() != nullptr; }))
            << driver().describeScreen();
        driver().advance(1);
    }

    void typeSixDigits(const std::string& digits)
    {
        ASSERT_TRUE(driver().typeText(digits));
        driver().advance(WQPasscodeField::CompletionDelay);
        runMainUntilIdle();
        driver().advance(1);
    }

    void waitForTheEnd()
    {
        for (int i = 0; i < 5 && caller_->finished.empty(); ++i) {
            runMainUntilIdle();
            driver().advance(1);
        }
    }
};

TEST_F(SimplePasswordOfferTest, SettingTheDigitsRegistersTheirMd5AndEndsThePaymentOnce)
{
    payAndReachTheOffer("P9201");
    EXPECT_TRUE(driver().findByText("成功支付12.34元")) << driver().describeScreen();
    EXPECT_TRUE(caller_->finished.empty()) << "the offer comes before the end";
    driver().saveScreenshot(outputPath("simple-password-offer.png"));

    ASSERT_TRUE(driver().tapText("马上设置"));
    driver().advance(1);
    auto explanation = presentedTop<WQRegisitSimplePwdViewController>();
    ASSERT_TRUE(explanation) << driver().describeScreen();
    driver().saveScreenshot(outputPath("simple-password-explanation.png"));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQBase_backButton")));
    driver().advance(1);
    EXPECT_TRUE(presentedTop<WQGuideSimPwdViewController>()) << "back pops the explanation";
    ASSERT_TRUE(driver().tapText("马上设置"));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("确认开通"));
    driver().advance(1);
    auto first = presentedTop<WQChangeSimplePwdViewController>();
    ASSERT_TRUE(first) << driver().describeScreen();
    driver().saveScreenshot(outputPath("simple-password-digits.png"));
    typeSixDigits("123456");
    ASSERT_NE(presentedTop<WQChangeSimplePwdViewController>(), first);
    typeSixDigits("123456");
    ASSERT_TRUE(runMainUntil([&] {
        return !PaymentServer::receivedTexts(store(), PaymentPasswordReset::kRegistSimplePath).empty();
    }));
    const auto sent
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kRegistSimplePath)[0])
              .value_or(Value());
    const auto paid
        = store().queryRow("SELECT pay_uuid FROM payment_orders WHERE pay_order_id = ?", { "P9201" });
    EXPECT_EQ(sent.toJSON(),
        Value::dictionary(
            { { "payOrderId", "P9201" }, { "paymentSimplepwd", "e10adc3949ba59abbe56e057f20f883e" },
                { "uuid", paid["pay_uuid"] } })
            .toJSON());
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("设置简密成功") != nullptr; }));
    EXPECT_TRUE(caller_->finished.empty()) << "two seconds of the success first";
    driver().advance(2);
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P9201");
    EXPECT_FALSE(presentedNavigation());
    EXPECT_FALSE(wq_popupViewController(*caller_));
    const auto account = store().queryRow(
        "SELECT simple_salt, simple_hash, first_simple_pwd FROM payment_accounts WHERE alias = ?",
        { demo_.alias });
    EXPECT_EQ(account["simple_hash"].string(),
        PaymentCashier::passwordHash(
            account["simple_salt"].string(), PaymentCashier::simpleWireForm("123456")));
    EXPECT_EQ(account["first_simple_pwd"].integerValue(), 1) << "not offered again";
    driver().advance(5);
    EXPECT_EQ(caller_->finished.size(), 1u);
}

TEST_F(SimplePasswordOfferTest, ARefusedRegistrationShowsTheMessageAndStillEndsThePaymentOnce)
{
    payAndReachTheOffer("P9202");
    PaymentServer::setReply(store(), PaymentPasswordReset::kRegistSimplePath,
        cashiertest::refusal("SP01", "注册失败，请稍后再试"));
    ASSERT_TRUE(driver().tapText("马上设置"));
    driver().advance(1);
    ASSERT_TRUE(driver().tapText("确认开通"));
    driver().advance(1);
    typeSixDigits("123456");
    typeSixDigits("123456");
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_FALSE(presentedNavigation()) << "the pages have gone";
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u) << "the alert outlives them";
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), "注册失败，请稍后再试");
    ASSERT_TRUE(driver().tapAlertButton("确认"));
    driver().advance(2);
    EXPECT_EQ(caller_->finished.size(), 1u);
}

TEST_F(SimplePasswordOfferTest, SkippingEndsThePaymentOnceAfterBothLayersHaveGone)
{
    payAndReachTheOffer("P9203");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQGuideSimPwd.skip")));
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_FALSE(presentedNavigation());
    EXPECT_FALSE(wq_popupViewController(*caller_));
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kRegistSimplePath).empty());
}

} // namespace

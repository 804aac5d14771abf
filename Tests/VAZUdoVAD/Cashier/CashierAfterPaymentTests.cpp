// What follows a payment on the sandbox's cashier: the feedback coupon, the binding offer, the SMS step
// of a card that wants one, and pay-password recovery from the password page.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindPhonePaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQCouponSuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordConvenientCardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;
using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

// Drives a payment to its end and then checks which page took over and what caller_ recorded. The
// follow-up can sit in two places: in the popup over caller_, where the cashier and the coupon
// page live, or in a presented page, where the binding, SMS and recovery pages live. The helpers
// below read one place each. An order counts as ended only when it appears in caller_->finished,
// so most checks pair a visible page with the size of that list.
class CashierAfterPaymentTest : public CashierSandboxTest {
protected:
    // Gives null when no popup is up, when the popup is no cashier container (the coupon page, for
    // one), or when the container has no navigation stack. A null therefore doesn't tell these
    // cases apart.
    std::shared_ptr<platform::ui::ViewController> topOfCashier()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c && c->nav() ? c->nav()->topViewController() : nullptr;
    }
    // Unwraps a navigation controller to its first page, so a test can cast straight to the page
    // type it expects. A page presented bare, or a navigation controller with an empty stack, is
    // returned as it is.
    std::shared_ptr<platform::ui::ViewController> presentedRoot()
    {
        auto page = presentedPage();
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(page);
        return nav && !nav->viewControllers().empty() ? nav->viewControllers().front() : page;
    }
    // "确认支付", the demo's six digits, the check mark, the pause and the popup's exit.
    void payWithSixDigits()
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The caller then
        // runs on, and its own checks on the popup or on caller_->finished fail as well.
        ASSERT_TRUE(driver().tapText("确认支付"));
        driver().advance(1);
        ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
        driver().advance(0.15);
        // The submission goes out from the main loop, so the helper polls for it before the
        // closing animations are advanced.
        ASSERT_TRUE(runMainUntil([&] { return !lastSubmission().isNull(); }));
        runMainUntilIdle();
        // The steps add up to 3 s. The loop is drained before and after them because work queued
        // by one stage, such as a reply, can start the next; the last second lets the page that
        // follows settle.
        driver().advance(1.0 + 0.5 + 0.5 + 0.5 + 0.5);
        runMainUntilIdle();
        driver().advance(1);
    }
};

TEST_F(CashierAfterPaymentTest, AWonFeedbackCouponIsQueriedAndShownInsteadOfTheEnd)
{
    // The lambda adjusts the sandbox's account and order before the cashier opens. Here it leaves
    // the account alone and only marks the order's activity, which this file's coupon tests all do
    // to get the query sent.
    openDemoOrder(
        "P8001", 2000, true, [](auto&, PaymentCashier::Order& order) { order.activityIdentify = "2"; });
    // Must be in the store before paying, because the query goes out during payWithSixDigits. The
    // next test leaves this line out and ends without a coupon page.
    ASSERT_TRUE(PaymentCashier::setOfflineCoupon(store(), "P8001", 300, "1"));
    payWithSixDigits();
    const auto queries = PaymentServer::receivedTexts(store(), "coupons/queryOfflineCoupon.do");
    ASSERT_EQ(queries.size(), 1u);
    // Text that doesn't parse becomes a null Value, so the field checks below fail one by one
    // instead of the test dereferencing an empty optional.
    auto query = Value::fromJSON(queries[0]).value_or(Value());
    EXPECT_EQ(query["memberId"], Value(demo_.memberId));
    EXPECT_EQ(query["payOrderId"], Value("P8001"));
    // The amount travels as text, although the order was opened with the number 2000.
    EXPECT_EQ(query["payMoney"], Value("2000"));
    EXPECT_EQ(query["deviceId"], Value(WQDeviceInfo::deviceID()));
    auto coupon = std::dynamic_pointer_cast<WQCouponSuccessViewController>(wq_popupViewController(*caller_));
    ASSERT_TRUE(coupon) << "the coupon page replaces the cashier";
    EXPECT_FALSE(coupon->discountAmount().isNull());
    EXPECT_TRUE(caller_->finished.empty()) << "the coupon page ends the order itself";
}

TEST_F(CashierAfterPaymentTest, AFailedCouponQueryStillEndsWithTheSuccess)
{
    openDemoOrder(
        "P8002", 2000, true, [](auto&, PaymentCashier::Order& order) { order.activityIdentify = "2"; });
    payWithSixDigits();
    // The query is still sent once for P8002; with no coupon stored for it, the payment's success
    // is reported straight away and no page stands in between.
    EXPECT_EQ(PaymentServer::receivedTexts(store(), "coupons/queryOfflineCoupon.do").size(), 1u);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8002");
}

TEST_F(CashierAfterPaymentTest, AnAccountThatMayBindGetsTheBindingPageWhichEndsTheOrder)
{
    openDemoOrder(
        "P8003", 900, true, [](PaymentCashier::Account& account, auto&) { account.canBindQavUser = true; });
    payWithSixDigits();
    auto binding = std::dynamic_pointer_cast<WQBindPhonePaySuccessViewController>(presentedRoot());
    ASSERT_TRUE(binding);
    EXPECT_TRUE(caller_->finished.empty());
    // Calls the page's refusal action directly. The order ends only through this page, so finished
    // is empty before the call and holds P8003 once the page has had a second to close.
    binding->donotOpenAction();
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8003");
}

TEST_F(CashierAfterPaymentTest, ACardThatWantsAnSmsCodeIsPaidWithTheCodeTheServerSent)
{
    // Without this wrapper a fatal failure in the helper would return from the helper alone, and
    // the wait below would run on a payment that never started.
    ASSERT_NO_FATAL_FAILURE(payWithCardThatWantsSms("P8004", 1500));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQPaySMSValidationViewController>(presentedRoot()) != nullptr;
    }));
    driver().advance(1);
    auto sms = std::dynamic_pointer_cast<WQPaySMSValidationViewController>(presentedRoot());
    EXPECT_EQ(sms->validationType(), 1);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "the cashier has closed";
    // The submission by itself doesn't pay: the order turns to paid only after the code is handed
    // in.
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P8004"), "unpaid");
    // Reads the code from the sandbox's store by mobile number and scene, so the test enters what
    // was really issued and not a fixed value.
    const auto code = PaymentCashier::latestSmsCode(store(), demo_.mobile, PaymentCashier::kPaySmsScene);
    ASSERT_TRUE(code);
    sms->doValidateSmsAndPays(*code);
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8004") == "paid"; }));
    runMainUntilIdle();
    // The server already says paid here, but the caller hasn't been told. The 2 s advance covers
    // the success view, and the further second covers its closing.
    EXPECT_TRUE(caller_->finished.empty()) << "the success view shows for 2 s first";
    driver().advance(2);
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8004");
}

TEST_F(CashierAfterPaymentTest, ForgettingThePasswordAsksForTheRuleAndOpensTheCardRecovery)
{
    openDemoOrder("P8005", 700);
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier()));
    ASSERT_TRUE(driver().tapText("忘记密码"));
    ASSERT_TRUE(runMainUntil([&] { return presentedRoot() != nullptr; }));
    driver().advance(1);
    // One request for the rule, naming this order, must have gone out by the time the recovery
    // page is up.
    auto rule = PaymentServer::receivedTexts(store(), "sdkResetPwd/getValidateRule.do");
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(Value::fromJSON(rule[0]).value_or(Value())["payOrderId"], Value("P8005"));
    auto recovery = std::dynamic_pointer_cast<WQFindPasswordConvenientCardViewController>(presentedRoot());
    ASSERT_TRUE(recovery) << "the demo account has a quick-pay card";
    EXPECT_FALSE(recovery->bankCardList().empty());
    // Leaving for recovery neither completes nor fails the order, so the sum of both lists is
    // zero.
    EXPECT_EQ(caller_->finished.size() + caller_->failures.size(), 0u);
}

TEST_F(CashierAfterPaymentTest, TheCouponCardClosesByItsButtonOrATapOutsideAndThenEndsTheOrder)
{
    struct ValueCase {
        Value amount;
        const char* shown;
    };
    // Amounts count hundredths and may be text or a number: "2000" gives 20.00, 150 gives 1.50 and
    // "5" is padded to 0.05. Unreadable text and null both fall back to 0.00.
    const ValueCase values[] = { { Value("2000"), "20.00" }, { Value(150LL), "1.50" },
        { Value("abc"), "0.00" }, { Value(), "0.00" }, { Value("5"), "0.05" } };
    for (const auto& v : values)
        EXPECT_EQ(WQCouponSuccessViewController::couponValueText(v.amount), v.shown)
            << v.amount.description();

    // Both rounds run on the same caller_, so each needs its own order id, and finished keeps the
    // first round's entry during the second.
    for (const bool outside : { false, true }) {
        SCOPED_TRACE(outside ? "tap outside" : "button");
        const std::string id = outside ? "P8011" : "P8010";
        openDemoOrder(
            id, 2000, true, [](auto&, PaymentCashier::Order& order) { order.activityIdentify = "2"; });
        ASSERT_TRUE(PaymentCashier::setOfflineCoupon(store(), id, 1250, "满减券"));
        // Taken before paying, so the check at the end proves exactly one new ending per round.
        const auto before = caller_->finished.size();
        payWithSixDigits();
        auto coupon
            = std::dynamic_pointer_cast<WQCouponSuccessViewController>(wq_popupViewController(*caller_));
        ASSERT_TRUE(coupon);
        EXPECT_TRUE(driver().findByText("恭喜获得"));
        EXPECT_TRUE(driver().findByText("12.50"));
        EXPECT_EQ(coupon->couponCategoryButton()->titleForState(platform::ui::ControlStateNormal), "满减券");
        driver().saveScreenshot(outputPath("cashier-coupon-won.png"));
        // A tap on the card, off the button, does nothing.
        const auto card = platform::testing::UIDriver::screenCenter(*coupon->couponValueLabel());
        ASSERT_TRUE(driver().tapAt(card)) << driver().describeScreen();
        driver().advance(1);
        EXPECT_EQ(wq_popupViewController(*caller_), coupon);
        // The point (5, 5) lies in the screen's corner, away from the centred card.
        if (outside)
            ASSERT_TRUE(driver().tapAt({ 5, 5 })) << driver().describeScreen();
        else
            ASSERT_TRUE(driver().tap(coupon->watchCouponButton()));
        driver().advance(1);
        runMainUntilIdle();
        EXPECT_EQ(wq_popupViewController(*caller_), nullptr);
        ASSERT_EQ(caller_->finished.size(), before + 1) << "the success end, once";
        EXPECT_EQ(caller_->finished.back()->payOrderID(), id);
    }
}

} // namespace

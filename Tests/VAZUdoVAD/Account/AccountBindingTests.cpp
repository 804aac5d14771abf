// Login-free payment after a payment, on the sandbox: the offer page, the binding page with and without
// the SMS code, what is sent and what the server stores, and every way out, each reporting the paid
// order once.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindAccountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBindPhonePaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentPasswordReset;
using sandbox::PaymentServer;

constexpr const char* kBindLoginPassword = "Wallet2026";

std::string bindingMd5(const std::string& text)
{
    return platform::DataEncoding::hexString(
        platform::Digest::md5(text), platform::DataEncoding::HexCase::Lower);
}

class AccountBindingTest : public cashiertest::CashierSandboxTest {
protected:
    std::vector<Value> sentBindings()
    {
        std::vector<Value> sent;
        for (const auto& text : PaymentServer::receivedTexts(store(), PaymentPasswordReset::kBindQavUserPath))
            sent.push_back(Value::fromJSON(text).value_or(Value()));
        return sent;
    }

    // An order of the demo account that may be bound, paid with its six digits in the 2.0 cashier; the
    // offer page follows the payment.
    void payAndReachTheOffer(const std::string& id, long long fen, bool smsSwitch)
    {
        openDemoOrder(
            id, fen, true, [](PaymentCashier::Account& account, auto&) { account.canBindQavUser = true; });
        ASSERT_TRUE(PaymentPasswordReset::setLoginPassword(store(), demo_.alias, kBindLoginPassword));
        ASSERT_TRUE(PaymentPasswordReset::setBindSmsSwitch(store(), demo_.alias, smsSwitch));
        ASSERT_TRUE(driver().tapText("确认支付"));
        driver().advance(1);
        ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
        driver().advance(0.15);
        ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), id) == "paid"; }));
        runMainUntilIdle();
        driver().advance(1.0 + 0.5 + 0.5 + 0.5 + 0.5);
        runMainUntilIdle();
        driver().advance(1);
        ASSERT_TRUE(presentedTop<WQBindPhonePaySuccessViewController>()) << driver().describeScreen();
    }

    // "确定开启", then the login password typed into the binding page.
    std::shared_ptr<WQBindAccountViewController> openBindingAndType(const std::string& password)
    {
        EXPECT_TRUE(driver().tapText("确定开启"));
        driver().advance(1);
        auto page = presentedTop<WQBindAccountViewController>();
        EXPECT_TRUE(page) << driver().describeScreen();
        if (!page)
            return nullptr;
        EXPECT_TRUE(driver().tap(page->loginPwdInputView()->inputField()));
        EXPECT_TRUE(driver().typeText(password));
        runMainUntilIdle();
        page->view()->endEditing(true);
        driver().advance(0.5);
        return page;
    }
};

TEST_F(AccountBindingTest, TheOfferShowsThePaymentAndNotNowReportsThePaidOrderOnce)
{
    payAndReachTheOffer("BD1", 1, false);
    auto offer = presentedTop<WQBindPhonePaySuccessViewController>();
    EXPECT_TRUE(driver().findByText("支付成功"));
    EXPECT_TRUE(driver().findByText("开启免登录支付功能"));
    EXPECT_EQ(offer->amountLabel()->attributedText().string(), "成功支付0.01元") << "1 fen is 0.01 yuan";
    const std::string masked = offer->bindingLabel()->text();
    EXPECT_NE(masked.find("确认开启后普路摩账号"), std::string::npos);
    EXPECT_EQ(masked.find(demo_.alias), std::string::npos) << "the account shows masked";
    EXPECT_TRUE(caller_->finished.empty()) << "the offer waits for the payer";
    driver().saveScreenshot(outputPath("binding-offer.png"));

    ASSERT_TRUE(driver().tapText("暂不开启"));
    offer->donotOpenAction();
    driver().advance(1);
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "BD1");
    EXPECT_FALSE(presentedNavigation());
    EXPECT_TRUE(sentBindings().empty());
    EXPECT_FALSE(PaymentPasswordReset::isBound(store(), demo_.alias));
}

TEST_F(AccountBindingTest, ThePasswordAloneBindsTheAccountAndTheNextPaymentIsNotOfferedItAgain)
{
    payAndReachTheOffer("BD2", 900, false);
    auto page = openBindingAndType("Walle");
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("绑定账号"));
    EXPECT_TRUE(driver().findByText("请输入您的普路摩登录密码"));
    EXPECT_EQ(page->tableViewDataSource().size(), 1u) << "no SMS row without the switch";
    EXPECT_FALSE(driver().findByText("获取验证码"));
    EXPECT_FALSE(page->compeleteBtn()->isEnabled()) << "five characters";

    // A wrong password is the server's plain refusal: a toast, the page stays for another try.
    ASSERT_TRUE(driver().tap(page->loginPwdInputView()->inputField()));
    ASSERT_TRUE(driver().typeText("x"));
    page->view()->endEditing(true);
    driver().advance(0.5);
    EXPECT_TRUE(page->compeleteBtn()->isEnabled()) << "six characters";
    ASSERT_TRUE(driver().tap(page->compeleteBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("登录密码不正确") != nullptr; }))
        << driver().describeScreen();
    driver().advance(3);
    EXPECT_TRUE(caller_->finished.empty());
    EXPECT_EQ(presentedTop<WQBindAccountViewController>(), page);

    page->loginPwdInputView()->inputField()->setText("");
    ASSERT_TRUE(driver().tap(page->loginPwdInputView()->inputField()));
    ASSERT_TRUE(driver().typeText(kBindLoginPassword));
    page->view()->endEditing(true);
    driver().advance(0.5);
    driver().saveScreenshot(outputPath("binding-password.png"));
    ASSERT_TRUE(driver().tap(page->compeleteBtn()));
    ASSERT_TRUE(runMainUntil([&] { return PaymentPasswordReset::isBound(store(), demo_.alias); }));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("绑定成功"));
    const auto sent = sentBindings();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].size(), 2u);
    EXPECT_EQ(sent[1]["loginPWD"], Value(bindingMd5(kBindLoginPassword)));
    EXPECT_EQ(sent[1]["smsCode"], Value("")) << "sent empty when no code is asked for";
    EXPECT_EQ(sent[0]["loginPWD"], Value(bindingMd5("Wallex")));
    EXPECT_TRUE(caller_->finished.empty()) << "the pages close two seconds later";
    driver().advance(2.5);
    runMainUntilIdle();
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "BD2");
    EXPECT_FALSE(presentedNavigation());

    // Bound once: the next payment of the account ends without the offer.
    openDemoOrder(
        "BD3", 500, true, [](PaymentCashier::Account& account, auto&) { account.canBindQavUser = true; });
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "BD3") == "paid"; }));
    runMainUntilIdle();
    driver().advance(4);
    runMainUntilIdle();
    EXPECT_FALSE(presentedTop<WQBindPhonePaySuccessViewController>());
    ASSERT_EQ(caller_->finished.size(), 2u);
    EXPECT_EQ(caller_->finished[1]->payOrderID(), "BD3");
}

TEST_F(AccountBindingTest, WithTheSwitchTheCodeIsAskedForCountedDownAndSentWithThePassword)
{
    payAndReachTheOffer("BD4", 1200, true);
    auto page = openBindingAndType(kBindLoginPassword);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->tableViewDataSource().size(), 2u);
    EXPECT_FALSE(page->compeleteBtn()->isEnabled()) << "the password alone is not enough";
    auto button = page->fetchVerifyCodeBtn();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->currentTitle(), "获取验证码");

    // A refused request shows the message and starts no wait.
    ASSERT_TRUE(PaymentServer::setReply(
        store(), PaymentPasswordReset::kSendBindSmsPath, cashiertest::refusal("SMS009", "短信发送过于频繁")));
    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("短信发送过于频繁") != nullptr; }));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(page->countdown().isRunning());
    driver().advance(3);
    ASSERT_TRUE(store().execute("DELETE FROM payment_replies WHERE path = ?",
        { std::string(PaymentPasswordReset::kSendBindSmsPath) }));

    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(runMainUntil([&] { return !button->isEnabled(); })) << driver().describeScreen();
    EXPECT_EQ(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kSendBindSmsPath).size(), 2u);
    EXPECT_EQ(button->titleForState(platform::ui::ControlStateDisabled), std::optional<std::string>("60S"));
    driver().advance(14);
    EXPECT_EQ(page->countdown().remainSeconds(), 45);
    auto& application = platform::ui::Application::shared();
    application.enterBackground();
    driver().advance(10);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_EQ(button->titleForState(platform::ui::ControlStateDisabled), std::optional<std::string>("35S"));
    driver().advance(36);
    EXPECT_TRUE(button->isEnabled()) << "usable again 60 s after the code was sent";
    EXPECT_EQ(
        button->titleForState(platform::ui::ControlStateNormal), std::optional<std::string>("获取验证码"));

    const auto code
        = PaymentCashier::latestSmsCode(store(), demo_.mobile, PaymentPasswordReset::kBindSmsScene);
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver().tap(page->verifyCodeTextField()));
    ASSERT_TRUE(driver().typeText(*code));
    page->view()->endEditing(true);
    driver().advance(0.5);
    EXPECT_TRUE(page->compeleteBtn()->isEnabled());
    driver().saveScreenshot(outputPath("binding-code.png"));
    ASSERT_TRUE(driver().tap(page->compeleteBtn()));
    ASSERT_TRUE(runMainUntil([&] { return PaymentPasswordReset::isBound(store(), demo_.alias); }))
        << driver().describeScreen();
    const auto sent = sentBindings();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["smsCode"], Value(*code));
    EXPECT_EQ(sent[0]["loginPWD"], Value(bindingMd5(kBindLoginPassword)));
    driver().advance(3.5);
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_FALSE(presentedNavigation());
}

TEST_F(AccountBindingTest, GoingBackClearsWhatWasTypedAndStopsTheWait)
{
    payAndReachTheOffer("BD6", 800, true);
    std::weak_ptr<WQBindAccountViewController> weak;
    std::shared_ptr<platform::ui::TextField> password;
    std::shared_ptr<platform::ui::TextField> code;
    {
        auto page = openBindingAndType(kBindLoginPassword);
        ASSERT_TRUE(page);
        weak = page;
        password = page->loginPwdInputView()->inputField();
        code = page->verifyCodeTextField();
        ASSERT_TRUE(driver().tap(page->fetchVerifyCodeBtn()));
        ASSERT_TRUE(runMainUntil([&] { return page->countdown().isRunning(); }));
        ASSERT_TRUE(driver().tap(code));
        ASSERT_TRUE(driver().typeText("123456"));
        page->view()->endEditing(true);
        driver().advance(0.5);
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQBase_backButton")));
    }
    driver().advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(presentedTop<WQBindPhonePaySuccessViewController>()) << "back to the offer";
    EXPECT_TRUE(weak.expired()) << "the page went";
    EXPECT_EQ(password->text(), "");
    EXPECT_EQ(code->text(), "");
    driver().advance(70); // the wait's timer went with the page
    EXPECT_TRUE(sentBindings().empty());
    ASSERT_TRUE(driver().tapText("暂不开启"));
    driver().advance(1);
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "BD6");
}

TEST_F(AccountBindingTest, TheEndingRefusalsCloseThePagesAndReportOnceWithNoLaterBinding)
{
    struct Case {
        const char* code;
        bool alert;
    };
    const Case cases[] = { { "0314", false }, { "0215", true }, { "0217", true }, { "PAY005", true },
        { "PAY003", true }, { "QAVMBR_ERR0050", true } };
    std::size_t reports = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::string id = std::string("BDR-") + c.code;
        payAndReachTheOffer(id, 300, false);
        const std::string message = std::string("拒绝") + c.code;
        ASSERT_TRUE(PaymentPasswordReset::seedBindingRefusal(store(), demo_.alias, c.code, message));
        auto page = openBindingAndType(kBindLoginPassword);
        ASSERT_TRUE(page);
        const auto before = sentBindings().size();
        ASSERT_TRUE(driver().tap(page->compeleteBtn()));
        ASSERT_TRUE(runMainUntil([&] { return sentBindings().size() == before + 1; }));
        runMainUntilIdle();
        if (c.alert) {
            ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
            auto alert = platform::ui::AlertView::visibleAlerts().back();
            EXPECT_EQ(alert->message(), message);
            EXPECT_EQ(alert->tag(), WQBindAccountViewController::kRefusalAlertTag);
            driver().advance(3);
            EXPECT_EQ(caller_->finished.size(), reports) << "the alert's button ends the order";
        } else {
            EXPECT_TRUE(driver().findByText(message));
            EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
        }
        // The order has ended: another "确定" sends nothing for it.
        page->nextStepAction();
        runMainUntilIdle();
        EXPECT_EQ(sentBindings().size(), before + 1);
        if (c.alert) {
            ASSERT_TRUE(driver().tapAlertButton("确认")) << driver().describeScreen();
        } else {
            EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << driver().describeScreen();
        }
        driver().advance(2.5);
        runMainUntilIdle();
        driver().advance(1);
        ++reports;
        ASSERT_EQ(caller_->finished.size(), reports);
        EXPECT_EQ(caller_->finished.back()->statusCode(), "0000");
        EXPECT_EQ(caller_->finished.back()->payOrderID(), id);
        EXPECT_FALSE(presentedNavigation()) << "the pages close before the report";
        EXPECT_FALSE(PaymentPasswordReset::isBound(store(), demo_.alias));
        ASSERT_TRUE(PaymentPasswordReset::seedBindingRefusal(store(), demo_.alias, "", ""));
    }
}

TEST_F(AccountBindingTest, TheServerBindsOnlyAfterThePaymentAndStopsAfterFiveWrongPasswords)
{
    openDemoOrder(
        "BD5", 700, true, [](PaymentCashier::Account& account, auto&) { account.canBindQavUser = true; });
    ASSERT_TRUE(PaymentPasswordReset::setLoginPassword(store(), demo_.alias, kBindLoginPassword));
    struct Reply {
        std::string code = "none";
    };
    auto bind = [&](const std::string& password) {
        Reply reply;
        bool done = false;
        WQNetWorkClient::bindQavUserParameters(
            WQBindAccountViewController::bindParameters(password, ""),
            [&](const Value&) {
                reply.code = "0000";
                done = true;
            },
            [&](const std::string& code, const std::optional<std::string>&) {
                reply.code = code;
                done = true;
            });
        EXPECT_TRUE(runMainUntil([&] { return done; }));
        return reply.code;
    };
    EXPECT_EQ(bind(kBindLoginPassword), PaymentPasswordReset::kUnknownPaymentCode) << "the order is not paid";
    ASSERT_TRUE(
        store().execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = ?", { "BD5" }));
    for (int i = 0; i < PaymentPasswordReset::kMaxWrongLoginTries; ++i)
        EXPECT_EQ(bind("wrong-password"), PaymentPasswordReset::kWrongLoginPasswordCode);
    EXPECT_EQ(bind(kBindLoginPassword), PaymentPasswordReset::kBindLockedCode) << "guessing stops";
    EXPECT_TRUE(WQBindAccountViewController::isAlertRefusal(PaymentPasswordReset::kBindLockedCode));
    EXPECT_FALSE(PaymentPasswordReset::isBound(store(), demo_.alias));
    // The wallet's new login password is the one the binding checks.
    ASSERT_TRUE(PaymentPasswordReset::setLoginPassword(store(), demo_.alias, "NewWallet1"));
    EXPECT_EQ(bind(kBindLoginPassword), PaymentPasswordReset::kWrongLoginPasswordCode);
    EXPECT_EQ(bind("NewWallet1"), "0000");
    EXPECT_TRUE(PaymentPasswordReset::isBound(store(), demo_.alias));
    EXPECT_EQ(bind("NewWallet1"), PaymentPasswordReset::kAlreadyBoundCode) << "bound once";
}

} // namespace

// The wallet login inside the payment component: an order without a payer answers "0405", the
// component's login takes the account and the pay password and the cashier opens on the order's new
// cashier data; walked through the UI driver against the sandbox.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Apps/WalletHost/WalletHostPayment.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQInputPayPassWordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQLoginViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQLoginInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

class ComponentLoginTest : public cashiertest::CashierSandboxTest {
protected:
    // The demo account on the payment server (six digits unless `complex` is given) and an order of
    // `fen` made without a payer, handed to the 2.0 cashier by the host's caller; waits for the login.
    std::shared_ptr<WalletHostPaymentCaller> openGuestOrder(
        const std::string& id, long long fen, const std::string& complex = {})
    {
        demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        if (!complex.empty()) {
            demo_.simplePassword.clear();
            demo_.complexPassword = complex;
        }
        EXPECT_TRUE(PaymentCashier::seedAccount(store(), demo_));
        auto caller = payDemoOrder(store(), *caller_, id, fen, WalletHostDemoOrderKind::Guest);
        EXPECT_TRUE(caller);
        EXPECT_TRUE(runMainUntil([&] { return login() != nullptr; })) << driver().describeScreen();
        driver().advance(1);
        return caller;
    }

    std::shared_ptr<WQLoginViewController> login()
    {
        auto nav = presentedNavigation();
        return nav ? std::dynamic_pointer_cast<WQLoginViewController>(nav->viewControllers().front())
                   : nullptr;
    }

    std::shared_ptr<WQInputPayPassWordViewController> passwordPage()
    {
        auto nav = presentedNavigation();
        return nav ? std::dynamic_pointer_cast<WQInputPayPassWordViewController>(nav->topViewController())
                   : nullptr;
    }

    void enterAccount(const std::string& account)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQLogin.account")));
        ASSERT_TRUE(driver().typeText(account));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("下一步"));
    }

    // The account goes to the server and its password form opens.
    void reachPasswordPage(const std::string& account)
    {
        enterAccount(account);
        ASSERT_TRUE(runMainUntil([&] { return passwordPage() != nullptr; })) << driver().describeScreen();
        driver().advance(1);
    }

    Value lastSentTo(const char* path)
    {
        auto texts = PaymentServer::receivedTexts(store(), path);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }
};

TEST_F(ComponentLoginTest, AnOrderWithoutAPayerSignsInWithTheSixDigitsAndIsPaidInTheCashier)
{
    auto caller = openGuestOrder("CL1", 1288);
    ASSERT_TRUE(caller);
    const long long before = PaymentCashier::balanceFen(store(), demo_.alias);
    EXPECT_TRUE(driver().findByText(WQLoginViewController::kTitle));
    EXPECT_TRUE(driver().findByText("请登录您的普路摩账号进行支付"));
    driver().saveScreenshot(outputPath("component-login.png"));
    auto next = login()->nextBtn();
    EXPECT_FALSE(next->isEnabled()) << "nothing typed yet";

    reachPasswordPage(" 13800138000 ");
    EXPECT_EQ(
        lastSentTo(PaymentCashier::kValidateMemberPath), Value::dictionary({ { "memberID", "13800138000" } }))
        << "trimmed, and nothing else";
    auto password = passwordPage();
    EXPECT_TRUE(password->isSample()) << "the account pays with six digits";
    EXPECT_EQ(password->memberID(), "13800138000");
    EXPECT_TRUE(password->samplepasscodeTextField());
    EXPECT_TRUE(driver().findByText("密码验证通过后进入普路摩收银台"));
    driver().saveScreenshot(outputPath("component-login-six-digits.png"));

    ASSERT_TRUE(driver().typeText(demo_.simplePassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }))
        << driver().describeScreen();
    driver().advance(1);
    const Value sent = lastSentTo(PaymentCashier::kLoginAndShowPath);
    EXPECT_EQ(sent["platformInfo"],
        Value::dictionary(
            { { "appId", "120001" }, { "sdkVersoin", "2.4.1" }, { "builderVersion", "1007" } }));
    EXPECT_EQ(sent["platformType"], Value("00"));
    EXPECT_EQ(sent["authInfo"]["memberID"], Value("13800138000"));
    EXPECT_EQ(sent["authInfo"]["payPWD"], Value("******")) << "the server's record never keeps the password";
    EXPECT_FALSE(presentedNavigation() && login()) << "the login has closed";
    ASSERT_TRUE(WQDataCenter::sharedInstance().cashierInitModel());

    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(demo_.simplePassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "CL1") == "paid"; }));
    runMainUntilIdle();
    driver().advance(3);
    runMainUntilIdle();
    EXPECT_EQ(caller->resultText(), "支付成功 CL1");
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo_.alias), before - 1288);
    EXPECT_EQ(store().queryRow("SELECT alias FROM payment_orders WHERE pay_order_id = 'CL1'", {})["alias"],
        Value(demo_.alias))
        << "the order became the signed-in account's";
    const auto bills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0]["pay_order_id"], Value("CL1"));
    EXPECT_EQ(bills[0]["amount_fen"].integerValue(), 1288);
}

TEST_F(ComponentLoginTest, TenDigitsAreRefusedOnThePageAndNothingIsSent)
{
    openGuestOrder("CL2", 100);
    enterAccount("1380013800");
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(WQLoginViewController::kElevenDigitsToast)) << driver().describeScreen();
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentCashier::kValidateMemberPath).empty());
    EXPECT_EQ(presentedNavigation()->topViewController(), login());
    // An unknown account is the server's refusal, shown as a toast; the page stays.
    driver().advance(3);
    login()->loginInputView()->accountInputView()->inputField()->setText("nobody@example.com");
    login()->nextAction();
    ASSERT_TRUE(runMainUntil(
        [&] { return !PaymentServer::receivedTexts(store(), PaymentCashier::kValidateMemberPath).empty(); }));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("该账户不存在，请确认后重新输入")) << driver().describeScreen();
    EXPECT_EQ(presentedNavigation()->topViewController(), login());
}

TEST(ComponentLoginAccountTest, TheSentAccountIsTrimmedAndAllDigitsMustBeElevenLong)
{
    struct Case {
        const char* typed;
        std::optional<std::string> sent;
    };
    const Case cases[] = {
        { "1380013800", std::nullopt },
        { "138001380001", std::nullopt },
        { " 13800138000 ", "13800138000" },
        { "13800138000\n", "13800138000" },
        { "wang01", "wang01" },
        { " a@b.cn ", "a@b.cn" },
        { "   ", "" },
        { "null", "" },
        { "(null)", "" },
        { "１２３", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WQLoginViewController::memberIDForAccount(c.typed), c.sent);
    }
}

TEST(ComponentLoginPasswordTest, SixDigitsTravelAsTheirMd5AndAComplexPasswordAsTyped)
{
    const Value six = WQInputPayPassWordViewController::loginParameters("13800138000", "135790", true);
    EXPECT_EQ(six["authInfo"]["payPWD"], Value(PaymentCashier::simpleWireForm("135790")))
        << "lower-case hex MD5, as the server computes it";
    EXPECT_EQ(six["authInfo"]["payPWD"].string().size(), 32u);
    EXPECT_EQ(six["authInfo"]["orderInfo"], Value(""));
    const Value complex = WQInputPayPassWordViewController::loginParameters("a@b.cn", " Pa$$w0rd ", false);
    EXPECT_EQ(complex["authInfo"]["payPWD"], Value(" Pa$$w0rd ")) << "untrimmed";
    EXPECT_EQ(complex["authInfo"]["memberID"], Value("a@b.cn"));
    EXPECT_TRUE(complex["deviceInfo"]["deviceName"].isString());

    struct Case {
        const char* code;
        long tag;
    };
    for (const Case& c : { Case { "0215", 1112 }, Case { "0217", 1112 }, Case { "PAY005", 1112 },
             Case { "PAY003", 1112 }, Case { "QAVMBR_ERR0050", 1112 }, Case { "0214", 1111 },
             Case { "0216", 1111 }, Case { "PAY006", 1111 }, Case { "PAY004", 1111 }, Case { "pay004", 0 },
             Case { "0405", 0 }, Case { "404501", 0 }, Case { "", 0 } }) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WQInputPayPassWordViewController::alertTagForCode(c.code), c.tag);
    }
}

TEST_F(ComponentLoginTest, TheComplexFormRetriesAWrongPasswordAndALockedOneEndsTheOrder)
{
    auto caller = openGuestOrder("CL3", 500, "Secret77");
    reachPasswordPage("13800138000");
    auto password = passwordPage();
    ASSERT_TRUE(password);
    EXPECT_FALSE(password->isSample());
    ASSERT_TRUE(password->complexPwdTextField());
    auto enter = password->completeBtn();
    ASSERT_TRUE(driver().typeText("Wrong"));
    runMainUntilIdle();
    EXPECT_FALSE(enter->isEnabled()) << "five characters";
    ASSERT_TRUE(driver().typeText("1"));
    runMainUntilIdle();
    EXPECT_TRUE(enter->isEnabled()) << "six characters";
    driver().saveScreenshot(outputPath("component-login-complex.png"));
    ASSERT_TRUE(driver().tap(enter));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), WQInputPayPassWordViewController::kTagRetry);
    EXPECT_NE(alert->message().find("还可以输入4次"), std::string::npos) << alert->message();
    EXPECT_EQ(PaymentCashier::wrongTries(store(), demo_.alias), 1) << "counted as at the cashier";
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    driver().advance(1);
    EXPECT_EQ(password->complexPwdTextField()->inputField()->text(), "") << "emptied for another try";
    EXPECT_FALSE(enter->isEnabled());

    // The server locks the account: the only button ends the order, which is cancelled and cleared.
    PaymentServer::setReply(store(), PaymentCashier::kLoginAndShowPath,
        cashiertest::refusal("PAY003", "支付密码输入错误次数过多，已被锁定，请找回密码"));
    ASSERT_TRUE(driver().typeText("Wrong22"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(enter));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->tag(),
        WQInputPayPassWordViewController::kTagCancel);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(2);
    runMainUntilIdle();
    EXPECT_EQ(caller->resultText(), "支付已取消");
    EXPECT_FALSE(presentedNavigation()) << "the login has gone";
    EXPECT_FALSE(WQDataCenter::sharedInstance().delegate()) << "the order state is cleared";
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "CL3"), "unpaid");
}

TEST_F(ComponentLoginTest, OtherFailuresToastAndTheFieldIsArmedAgainTwoSecondsLater)
{
    openGuestOrder("CL4", 500, "Secret77");
    reachPasswordPage("13800138000");
    auto password = passwordPage();
    PaymentServer::setReply(
        store(), PaymentCashier::kLoginAndShowPath, cashiertest::refusal("N003", "系统繁忙"));
    ASSERT_TRUE(driver().typeText("Secret77"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(password->completeBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] { return !PaymentServer::receivedTexts(store(), PaymentCashier::kLoginAndShowPath).empty(); }));
    runMainUntilIdle();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "a toast, no alert";
    auto field = password->complexPwdTextField()->inputField();
    driver().advance(1.9);
    EXPECT_EQ(field->text(), "Secret77") << "not yet";
    driver().advance(0.2);
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_FALSE(password->completeBtn()->isEnabled());
    EXPECT_EQ(presentedNavigation()->topViewController(), password) << "the order goes on";
}

TEST_F(ComponentLoginTest, TheRegistrationLinkOpensOnlyTheConfiguredAddressAndCancelsTheOrder)
{
    auto caller = openGuestOrder("CL5", 500);
    auto page = login();
    ASSERT_TRUE(page);
    const std::string registration = VAZUdoVADSettings::shared().registrationURL();
    const auto hint = page->bottomHintLabel()->attributedText();
    EXPECT_EQ(hint.string(), WQLoginViewController::kHintText);
    platform::gfx::TextRange range;
    EXPECT_EQ(hint.attributesAtIndex(10, &range).link, std::optional<std::string>(registration));
    EXPECT_EQ(range.location, 8);
    EXPECT_EQ(range.length, 5) << "普路摩门户";
    EXPECT_FALSE(hint.attributesAtIndex(7).link);
    EXPECT_FALSE(hint.attributesAtIndex(13).link);

    auto& application = platform::ui::Application::shared();
    const auto opened = application.openedURLs().size();
    // A look-alike address is never handed to the browser; the order ends all the same.
    page->linkTapped(registration + "?next=https://elsewhere.example");
    driver().advance(2);
    runMainUntilIdle();
    EXPECT_EQ(application.openedURLs().size(), opened);
    EXPECT_EQ(caller->resultText(), "支付已取消");
    EXPECT_FALSE(presentedNavigation());

    auto again = openGuestOrder("CL6", 500);
    login()->linkTapped(registration);
    driver().advance(2);
    runMainUntilIdle();
    ASSERT_EQ(application.openedURLs().size(), opened + 1);
    EXPECT_EQ(application.openedURLs().back(), registration);
    EXPECT_EQ(again->resultText(), "支付已取消");
}

} // namespace

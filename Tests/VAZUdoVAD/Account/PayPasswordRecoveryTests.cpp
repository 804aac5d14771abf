// Pay-password recovery from the 2.0 cashier against the sandbox: the rule, the card and ID-and-code
// checks, the code button's wait on the manual clock, and the two new-password pages; the next payment
// takes only the new password.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordComplexKeyboardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordConvenientCardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordSimpleKeyboardViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQFindPasswordValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQFindPwdGetValidationRuleResponse.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Digest.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;
using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentPasswordReset;
using sandbox::PaymentServer;

constexpr const char* kRecoveryCertNo = "11010119900307231X";

std::string recoveryMd5(const std::string& digits)
{
    return platform::DataEncoding::hexString(
        platform::Digest::md5(digits), platform::DataEncoding::HexCase::Lower);
}

TEST(PayPasswordRecoveryRecords, TheRequestCarriesOnlyTheFieldsThatAreSet)
{
    struct RequestCase {
        std::function<void(WQFindPwdGetValidationRuleRequest&)> fill;
        std::string json;
    };
    const std::vector<RequestCase> cases = {
        { [](auto& r) { r.setPayOrderId(std::string("P1")); }, R"({"payOrderId":"P1"})" },
        { [](auto& r) {
             r.setPayOrderId(std::string(""));
             r.setMerchantOrderIds({ Value("M1"), Value("M2") });
             r.setCardNo(std::string("6222000000000000"));
         },
            R"({"payOrderId":"","cardNo":"6222000000000000","merchantOrderIds":["M1","M2"]})" },
        { [](auto& r) {
             r.setPassWord(std::string("abc"));
             r.setPwdType(std::string("2"));
             r.setMerchantOrderIds({});
         },
            R"({"passWord":"abc","pwdType":"2"})" },
        { [](auto& r) {
             r.setCertNo(std::string(""));
             r.setSmsCode(std::string("123456"));
         },
            R"({"certNo":"","smsCode":"123456"})" },
    };
    for (const auto& c : cases) {
        WQFindPwdGetValidationRuleRequest request;
        c.fill(request);
        EXPECT_EQ(request.toDictonary().toJSON(), c.json);
        request.wipe();
        EXPECT_FALSE(request.cardNo() || request.certNo() || request.smsCode() || request.passWord());
    }
}

TEST(PayPasswordRecoveryRecords, TheRuleReplyReadsBooleansAndSkipsOddCards)
{
    struct BoolCase {
        Value value;
        bool yes;
    };
    const std::vector<BoolCase> cases = { { Value(true), true }, { Value(false), false }, { Value(2), true },
        { Value(0), false }, { Value("Yes"), true }, { Value("true"), true }, { Value("1"), true },
        { Value("0"), false }, { Value("no"), false }, { Value(""), false }, { Value(), false } };
    for (const auto& c : cases) {
        WQFindPwdGetValidationRuleResponse rule(
            Value::dictionary({ { "quickCard", c.value }, { "sendSMS", c.value } }));
        EXPECT_EQ(rule.isQuickCard(), c.yes) << c.value.toJSON();
        EXPECT_EQ(rule.isSendSMS(), c.yes) << c.value.toJSON();
        EXPECT_EQ(
            WQResetPwdSendSMSResponse(Value::dictionary({ { "sendSMS", c.value } })).isSendSMS(), c.yes);
    }
    WQFindPwdGetValidationRuleResponse mixed(Value::dictionary({ { "quickCard", true },
        { "quickPayAuthInfo",
            Value::array(
                { Value("odd"), Value::dictionary({ { "cardNo", "6222****1234" }, { "bankName", "工行" } }),
                    Value(5), Value::array() }) } }));
    ASSERT_EQ(mixed.quickPayAuthInfoList().size(), 1u);
    EXPECT_EQ(mixed.quickPayAuthInfoList()[0].bankName(), std::optional<std::string>("工行"));
    EXPECT_EQ(mixed.quickPayAuthInfoList()[0].cardNo(), std::optional<std::string>("6222****1234"));
    EXPECT_TRUE(WQFindPwdGetValidationRuleResponse(Value::dictionary({ { "quickPayAuthInfo", "x" } }))
                    .quickPayAuthInfoList()
                    .empty());
}

class PayPasswordRecoveryTest : public CashierSandboxTest {
protected:
    std::shared_ptr<platform::ui::ViewController> topOfCashier()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c && c->nav() ? c->nav()->topViewController() : nullptr;
    }

    // The demo order in the cashier, "确认支付", then the password page's "忘记密码".
    void openRecovery(const std::string& payOrderId, bool sixDigits, bool withCard)
    {
        openDemoOrder(payOrderId, 600, sixDigits, [withCard](PaymentCashier::Account& account, auto&) {
            if (!withCard)
                account.cards.clear();
        });
        ASSERT_TRUE(PaymentPasswordReset::setCertNo(store(), demo_.alias, kRecoveryCertNo));
        ASSERT_TRUE(driver().tapText("确认支付"));
        driver().advance(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier()));
        ASSERT_TRUE(driver().tapText("忘记密码"));
        ASSERT_TRUE(runMainUntil([&] { return presentedNavigation() != nullptr; }));
        driver().advance(1);
    }

    std::string latestCode()
    {
        return PaymentCashier::latestSmsCode(store(), demo_.mobile, PaymentPasswordReset::kSmsScene)
            .value_or("");
    }

    Value lastSent(const std::string& path)
    {
        auto texts = PaymentServer::receivedTexts(store(), path);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }

    void typeInto(const std::shared_ptr<platform::ui::View>& field, const std::string& text)
    {
        ASSERT_TRUE(field);
        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }

    // The ID number and the sandbox's code on the ID-and-code page, then "下一步" and the reply.
    void proveIdentity(const std::string& certNo)
    {
        auto page = presentedTop<WQFindPasswordValidationViewController>();
        ASSERT_TRUE(page);
        typeInto(page->personalIDTextField(), certNo);
        typeInto(page->verifyCodeTextField(), latestCode());
        ASSERT_TRUE(page->compeleteBtn()->isEnabled());
        const auto before = PaymentServer::receivedTexts(store(), PaymentPasswordReset::kIdentityPath).size();
        ASSERT_TRUE(driver().tap(page->compeleteBtn()));
        ASSERT_TRUE(runMainUntil([&] {
            return PaymentServer::receivedTexts(store(), PaymentPasswordReset::kIdentityPath).size() > before;
        }));
        runMainUntilIdle();
        driver().advance(1);
    }

    void typeSixDigits(const std::string& digits)
    {
        ASSERT_TRUE(driver().typeText(digits));
        driver().advance(WQPasscodeField::CompletionDelay);
        runMainUntilIdle();
        driver().advance(1);
    }

    static std::string disabledTitle(const std::shared_ptr<platform::ui::Button>& button)
    {
        return button ? button->titleForState(platform::ui::ControlStateDisabled).value_or("") : "";
    }
};

TEST_F(PayPasswordRecoveryTest, TheDirectRouteSetsANewSixDigitPasswordThatTheNextPaymentNeeds)
{
    openRecovery("P9101", true, false);
    auto page = presentedTop<WQFindPasswordValidationViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_TRUE(page->isSendsmsSuccess()) << "the rule sent the code already";
    EXPECT_FALSE(page->fetchVerifyCodeBtn()->isEnabled());
    EXPECT_EQ(disabledTitle(page->fetchVerifyCodeBtn()), "59S") << "one second after it showed";
    EXPECT_FALSE(page->compeleteBtn()->isEnabled());
    driver().saveScreenshot(outputPath("recovery-identity.png"));

    proveIdentity(kRecoveryCertNo);
    const Value check = lastSent(PaymentPasswordReset::kIdentityPath);
    EXPECT_EQ(check["certNo"], Value(kRecoveryCertNo)) << "18 characters without the blanks";
    EXPECT_EQ(check["payOrderId"], Value("P9101"));
    EXPECT_TRUE(check["cardNo"].isNull()) << "no card on the direct route";

    auto first = presentedTop<WQFindPasswordSimpleKeyboardViewController>();
    ASSERT_TRUE(first) << driver().describeScreen();
    EXPECT_EQ(first->tipFstLineLabel()->text(), WQFindPasswordSimpleKeyboardViewController::kFirstPrompt);
    driver().saveScreenshot(outputPath("recovery-six-digits.png"));
    typeSixDigits("246810");
    auto confirm = presentedTop<WQFindPasswordSimpleKeyboardViewController>();
    ASSERT_TRUE(confirm && confirm != first);
    EXPECT_EQ(confirm->tipFstLineLabel()->text(), WQFindPasswordSimpleKeyboardViewController::kConfirmPrompt);
    typeSixDigits("246810");
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), "六位数支付密码设置成功");
    EXPECT_EQ(lastSent(PaymentPasswordReset::kResetPath).toJSON(),
        Value::dictionary({ { "passWord", recoveryMd5("246810") }, { "pwdType", "1" } }).toJSON());
    ASSERT_TRUE(driver().tapAlertButton("确认"));
    driver().advance(1);
    EXPECT_FALSE(presentedNavigation()) << "the whole recovery has closed";
    ASSERT_TRUE(std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier()));

    // The old digits are refused now; the new ones pay.
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(driver().tap(password->passcodeTextField()));
    ASSERT_TRUE(driver().typeText(demo_.simplePassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P9101"), "unpaid");
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText("246810"));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P9101") == "paid"; }));
    // The success page shows its check mark and then closes the cashier: nothing is left waiting.
    EXPECT_TRUE(paidCashierCloses());
}

TEST_F(PayPasswordRecoveryTest, TheCodeButtonKeepsItsDeadlineAwayAndBehindTheNextPage)
{
    openRecovery("P9102", true, false);
    auto page = presentedTop<WQFindPasswordValidationViewController>();
    ASSERT_TRUE(page);
    auto button = page->fetchVerifyCodeBtn();
    driver().advance(13);
    EXPECT_EQ(disabledTitle(button), "46S");
    EXPECT_EQ(page->countdown().remainSeconds(), 45);
    auto& application = platform::ui::Application::shared();
    application.enterBackground();
    driver().advance(10);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_EQ(disabledTitle(button), "35S");
    EXPECT_FALSE(button->isEnabled());

    // The new-password page covers this one (pushed one second before proveIdentity returns).
    proveIdentity(kRecoveryCertNo);
    ASSERT_TRUE(presentedTop<WQFindPasswordSimpleKeyboardViewController>());
    const int left = page->countdown().remainSeconds();
    const std::string shown = disabledTitle(button);
    driver().advance(20);
    EXPECT_EQ(disabledTitle(button), shown) << "no count runs for a hidden page";
    presentedNavigation()->popViewControllerAnimated(false);
    runMainUntilIdle();
    EXPECT_EQ(page->countdown().remainSeconds(), left - 21) << "the deadline held while the next page showed";
    EXPECT_EQ(disabledTitle(button), std::to_string(left - 21) + "S");
    driver().advance(left - 21 + 1);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(
        button->titleForState(platform::ui::ControlStateNormal), std::optional<std::string>("获取校验码"));

    // A new code starts a new wait; a longer absence than is left ends it at once.
    const auto sent = PaymentServer::receivedTexts(store(), PaymentPasswordReset::kSendSmsPath).size();
    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(runMainUntil([&] {
        return PaymentServer::receivedTexts(store(), PaymentPasswordReset::kSendSmsPath).size() > sent;
    }));
    ASSERT_TRUE(runMainUntil([&] { return !button->isEnabled(); })) << driver().describeScreen();
    EXPECT_EQ(lastSent(PaymentPasswordReset::kSendSmsPath).toJSON(), "{}");
    EXPECT_EQ(disabledTitle(button), "60S");
    application.enterBackground();
    driver().advance(90);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(PayPasswordRecoveryTest, ThreeMismatchesLeadBackToAnEmptiedFirstPage)
{
    openRecovery("P9103", true, false);
    proveIdentity(kRecoveryCertNo);
    auto first = presentedTop<WQFindPasswordSimpleKeyboardViewController>();
    ASSERT_TRUE(first);
    typeSixDigits("135246");
    auto confirm = presentedTop<WQFindPasswordSimpleKeyboardViewController>();
    ASSERT_TRUE(confirm && confirm != first);
    const std::vector<std::string> toasts
        = { "两次输入密码不一致", "两次输入密码不一致", "两次输入密码不一致超过3次,请重新输入" };
    for (std::size_t i = 0; i < toasts.size(); ++i) {
        typeSixDigits("99999" + std::to_string(i));
        EXPECT_TRUE(driver().findByText(toasts[i])) << i << driver().describeScreen();
        EXPECT_EQ(confirm->inputCount(), static_cast<int>(i + 1));
        driver().advance(WQFindPasswordSimpleKeyboardViewController::kToastPause);
        runMainUntilIdle();
        driver().advance(1);
        if (i + 1 < toasts.size()) {
            EXPECT_TRUE(confirm->simplePwdTextField()->passcode().empty()) << "emptied for another try";
            EXPECT_EQ(presentedTop<WQFindPasswordSimpleKeyboardViewController>(), confirm);
        }
    }
    EXPECT_EQ(presentedTop<WQFindPasswordSimpleKeyboardViewController>(), first);
    EXPECT_TRUE(first->simplePwdTextField()->passcode().empty());
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kResetPath).empty());
    // A fresh confirmation page counts from nothing.
    typeSixDigits("135246");
    auto again = presentedTop<WQFindPasswordSimpleKeyboardViewController>();
    ASSERT_TRUE(again && again != first);
    EXPECT_EQ(again->inputCount(), 0);
}

TEST_F(PayPasswordRecoveryTest, TheComplexPageTakesARuleAbidingPasswordAsTyped)
{
    openRecovery("P9104", false, false);
    proveIdentity(kRecoveryCertNo);
    auto page = presentedTop<WQFindPasswordComplexKeyboardViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    auto field = page->complexPwdTextField()->passcodeTextField();
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isSecureTextEntry());
    driver().saveScreenshot(outputPath("recovery-complex.png"));

    ASSERT_TRUE(driver().typeText("Ab123"));
    EXPECT_FALSE(page->shouldChangeCharactersInRange(*field, platform::Range { 5, 0 }, "\n"))
        << "no line feed";
    EXPECT_FALSE(page->nextButton()->isEnabled()) << "5 characters";
    ASSERT_TRUE(driver().typeText("4567890123456789"));
    EXPECT_EQ(platform::Text::length(field->text()), 20) << "the 21st is not taken";
    EXPECT_TRUE(page->nextButton()->isEnabled());

    auto showSwitch = page->switchButton();
    showSwitch->setOn(true);
    page->switchButtonTapped();
    EXPECT_FALSE(field->isSecureTextEntry());
    showSwitch->setOn(false);
    page->switchButtonTapped();
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(platform::Text::length(field->text()), 20) << "the text stays";

    for (const std::string refused : { "12345678", "abcdefgh", "abc 1234" }) {
        field->setText(refused);
        page->setNextButtonStaus();
        ASSERT_TRUE(driver().tap(page->nextButton()));
        runMainUntilIdle();
        EXPECT_TRUE(driver().findByText(WQFindPasswordComplexKeyboardViewController::kRuleToast)) << refused;
        driver().advance(7);
    }
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kResetPath).empty());

    field->setText("New2027pwd");
    page->setNextButtonStaus();
    ASSERT_TRUE(driver().tap(page->nextButton()));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), "新支付密码设置成功");
    EXPECT_EQ(
        lastSent(PaymentPasswordReset::kResetPath).toJSON(), R"({"passWord":"New2027pwd","pwdType":"2"})");
    ASSERT_TRUE(driver().tapAlertButton("确认"));
    driver().advance(1);
    EXPECT_FALSE(presentedNavigation());
    auto row = store().queryRow(
        "SELECT complex_salt, complex_hash FROM payment_accounts WHERE alias = ?", { demo_.alias });
    EXPECT_EQ(row["complex_hash"].string(),
        PaymentCashier::passwordHash(row["complex_salt"].string(), "New2027pwd"));
}

TEST_F(PayPasswordRecoveryTest, TheCardRouteProvesAHeldCardAndSendsItWithTheIdentity)
{
    openRecovery("P9105", true, true);
    auto cards = presentedTop<WQFindPasswordConvenientCardViewController>();
    ASSERT_TRUE(cards) << driver().describeScreen();
    const std::string cardNo = sandbox::PayPasswordRole::cardNumber(store(), "QA6688", "6688");
    const std::string masked = cardNo.substr(0, 4) + "****" + cardNo.substr(cardNo.size() - 4);
    EXPECT_TRUE(driver().findByText("中国银行(" + masked + ")")) << driver().describeScreen();
    driver().saveScreenshot(outputPath("recovery-card.png"));

    typeInto(cards->cardTextField(), "6222000000000");
    EXPECT_FALSE(cards->completeBtn()->isEnabled()) << "13 digits";
    cards->cardTextField()->setText("");
    typeInto(cards->cardTextField(), "62220000000000");
    EXPECT_TRUE(cards->completeBtn()->isEnabled()) << "14 digits";
    ASSERT_TRUE(driver().tap(cards->completeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return !lastSent(PaymentPasswordReset::kCardPath).isNull(); }));
    runMainUntilIdle();
    EXPECT_EQ(lastSent(PaymentPasswordReset::kCardPath)["cardNo"].toJSON(), R"("62220000000000")");
    EXPECT_EQ(presentedTop<WQFindPasswordConvenientCardViewController>(), cards)
        << "a card the account lacks" << driver().describeScreen();
    driver().advance(7);

    cards->cardTextField()->setText("");
    typeInto(cards->cardTextField(), cardNo);
    ASSERT_TRUE(driver().tap(cards->completeBtn()));
    ASSERT_TRUE(
        runMainUntil([&] { return presentedTop<WQFindPasswordValidationViewController>() != nullptr; }));
    driver().advance(1);
    auto identity = presentedTop<WQFindPasswordValidationViewController>();
    EXPECT_EQ(identity->quickCardNo(), std::optional<std::string>(cardNo));
    EXPECT_EQ(disabledTitle(identity->fetchVerifyCodeBtn()), "59S") << "the card check sent the code";
    const Value cardCheck = lastSent(PaymentPasswordReset::kCardPath);
    EXPECT_EQ(cardCheck["payOrderId"], Value("P9105"));
    EXPECT_EQ(cardCheck["cardNo"], Value(cardNo));

    proveIdentity(kRecoveryCertNo);
    EXPECT_EQ(lastSent(PaymentPasswordReset::kIdentityPath)["cardNo"], Value(cardNo));
    EXPECT_TRUE(presentedTop<WQFindPasswordSimpleKeyboardViewController>()) << driver().describeScreen();
}

TEST_F(PayPasswordRecoveryTest, TheCardListShowsThreeAndTheRestAfterMore)
{
    struct ListCase {
        std::size_t cards;
        long sections;
        long shortRows;
        bool more;
    };
    const std::vector<ListCase> cases = { { 0, 0, 0, false }, { 3, 1, 3, false }, { 4, 1, 3, true } };
    for (const auto& c : cases) {
        std::vector<WQQuickPayAuthInfo> list;
        for (std::size_t i = 0; i < c.cards; ++i)
            list.emplace_back(Value::dictionary(
                { { "cardNo", "6222****000" + std::to_string(i) }, { "bankName", "工行" } }));
        auto page = WQFindPasswordConvenientCardViewController::create();
        page->setBankCardList(list);
        caller_->presentViewController(WQBaseNavgationController::create(page), false);
        runMainUntilIdle();
        auto& table = *page->tableView();
        EXPECT_EQ(page->numberOfSectionsInTableView(table), c.sections) << c.cards;
        if (c.sections > 0) {
            EXPECT_EQ(page->numberOfRowsInSection(table, 0), c.shortRows) << c.cards;
        }
        EXPECT_EQ(table.tableFooterView() != nullptr, c.more) << c.cards;
        if (c.more) {
            ASSERT_TRUE(driver().tapText("更多"));
            EXPECT_EQ(page->numberOfRowsInSection(table, 0), static_cast<long>(c.cards));
            EXPECT_EQ(table.tableFooterView(), nullptr);
        }
        caller_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

} // namespace

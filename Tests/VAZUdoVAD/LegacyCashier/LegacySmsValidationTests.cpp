/*
 * Drives the legacy cashier's SMS validation page as a user would and checks three sides of each
 * step: what the screen shows, what the payment server received and stored, and what the caller's
 * page was told. The flow tests open an order through the inherited fixture, reach the page, type
 * a code and wait for the reply. Waits, toasts and closing delays pass through driver().advance,
 * so a test's timing is the sum of those calls. The page tests load or query a page without
 * presenting it, and the record tests build models straight from dictionaries. WQDataCenter, the
 * list of visible alerts and the recorded openings are shared state, which is why tests reset or
 * clear them around the steps they measure.
 */
#include "Tests/VAZUdoVAD/LegacyCashier/LegacyCashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSetPayPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSignQuickPay.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

// Keeps no state of its own; caller_, navigation_ and demo_ come from the base fixture. The
// helpers look the page up afresh on each call, so comparing smsPage() with a pointer taken
// earlier shows that the very same page is still up and was not replaced by a new one.
class LegacySmsValidationTest : public legacytest::LegacyCashierFlowTest {
protected:
    // A 1.x order paid with the demo account's bound card, whose bank asks for a code; the six digits
    // go and the SMS page is up.
    void openSmsPage(const std::string& payOrderId, long long totalFen)
    {
        // The account is changed through the callback: an empty balance leaves the bound card to
        // pay, and needsSms makes the card's bank ask for a code.
        openLegacyOrder(payOrderId, totalFen, [](PaymentCashier::Account& account) {
            account.balanceFen = 0;
            // A failed ASSERT leaves only the function it stands in, here the lambda, and those
            // further down leave only openSmsPage. The calling tests therefore check the page
            // pointer again before using it.
            ASSERT_FALSE(account.cards.empty());
            account.cards[0].needsSms = true;
        });
        ASSERT_TRUE(cashier());
        typeDigits("135790");
        ASSERT_TRUE(runMainUntil([&] { return smsPage() != nullptr; })) << driver().describeScreen();
        // One second of the wait has gone when this helper returns. Tests that check the countdown
        // have to count from here, not from zero.
        driver().advance(1);
    }

    // Null while nothing is presented or while another kind of page is up, so it can serve as the
    // condition of a polling wait. The page is looked for at the bottom of the navigation stack; a
    // page pushed on top of it would not hide it.
    std::shared_ptr<QAVPaySMSValidationViewController> smsPage()
    {
        auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
        if (!nav || nav->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(nav->viewControllers().front());
    }

    // What the caller's page presents (its navigation controller presents for it).
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        // The caller's own presentation comes first and the navigation controller's is the
        // fallback. Null means that neither presents anything, which is how the tests see that the
        // page has closed.
        auto own = caller_->presentedViewController();
        return own ? own : navigation_->presentedViewController();
    }

    void typeCode(const std::string& code)
    {
        // Nothing empties the field here. A test that types a second code deletes the old
        // characters first.
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("QAVPaySMSValidation.code")));
        ASSERT_TRUE(driver().typeText(code));
        runMainUntilIdle();
    }

    // Read from the store at the moment of the call, so a test has to ask again after a resend.
    // Empty text means no payment code is on record for the demo phone.
    std::string currentCode()
    {
        return PaymentCashier::latestSmsCode(store(), demo_.mobile, PaymentCashier::kPaySmsScene)
            .value_or("");
    }

    // The newest body received on that path, parsed. A null Value stands both for "nothing was
    // received" and for a body that is not JSON, so tests wait for the request or its effect
    // before they look at fields.
    Value lastSent(const std::string& path)
    {
        auto texts = PaymentServer::receivedTexts(store(), path);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }
};

TEST_F(LegacySmsValidationTest, TheBanksCodePaysTheOrderAndTheCallerHearsTheSuccessTwoSecondsLater)
{
    openSmsPage("P8101", 880);
    auto page = smsPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("填写手机校验码"));
    // Type 1 is the paying use of the page; the binding test further down opens it with type 2.
    EXPECT_EQ(page->validationType(), 1);
    EXPECT_EQ(page->payModel(), std::optional<std::string>("QuickPay"));
    EXPECT_EQ(page->authPk(), std::optional<std::string>(demo_.cards[0].quikAuthId));
    // The mask keeps the first three digits and everything from index 7 on: 13812345678 would read
    // 138****5678.
    const std::string masked = demo_.mobile.substr(0, 3) + "****" + demo_.mobile.substr(7);
    EXPECT_EQ(page->messageToastLable()->text(),
        "已向" + masked + "发送校验码，请在输入框中填写校验码，切勿泄露。");
    EXPECT_FALSE(page->verifyButton()->isEnabled()) << "the code went with the submission: the wait runs";
    // The remaining seconds are the title of the disabled state. The wait starts at 60 and
    // openSmsPage let one second pass, hence 59S.
    EXPECT_EQ(page->verifyButton()->titleForState(platform::ui::ControlStateDisabled),
        std::optional<std::string>("59S"));
    EXPECT_FALSE(page->nextStepButton()->isEnabled());
    driver().saveScreenshot(outputPath("legacy-sms.png"));

    typeCode(currentCode());
    EXPECT_TRUE(page->nextStepButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8101") == "paid"; }));
    // The order can be paid in the store before the page has handled the reply, so the main queue
    // is run dry before the success text is looked for.
    runMainUntilIdle();
    const Value sent = lastSent(PaymentCashier::kLegacyValidateSmsPath);
    EXPECT_EQ(sent["payOrderId"], Value("P8101"));
    EXPECT_EQ(sent["payMode"], Value("QuickPay"));
    EXPECT_EQ(sent["instalments"].integerValue(), 1);
    EXPECT_EQ(sent["quickPayInfo"]["authPK"], Value(demo_.cards[0].quikAuthId));
    // Only the presence of the security text is checked, not its content.
    EXPECT_FALSE(sent["securityStr"].string().empty());
    EXPECT_TRUE(driver().findByText("支付成功"));
    EXPECT_TRUE(caller_->finished.empty()) << "not before the 2 s";

    bool destroyed = false;
    // Registered before time moves on, because the notification is expected during the delay that
    // follows.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WQPayCommon::kDestoryCashierDeskNotification, nullptr,
        [&](const platform::Notification&) { destroyed = true; });
    driver().advance(QAVPaySMSValidationViewController::kSuccessDelay);
    runMainUntilIdle();
    // The extra second leaves time for the dismissal that presented() is checked for below.
    driver().advance(1);
    // The observer writes to a local variable by reference. It is removed before the first ASSERT
    // below, since an early return would otherwise leave it registered with a dangling reference.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_TRUE(destroyed);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8101");
    EXPECT_FALSE(presented()) << "the SMS page's navigation has gone";
    const auto bills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(bills.empty());
    // Amounts are whole fen: 880 is 8.80 yuan, the same figure the order was opened with.
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 880);
    EXPECT_EQ(bills.back()["pay_type_code"], Value(PaymentCashier::kQuickPayTypeCode));
}

TEST_F(LegacySmsValidationTest, AWrongCodeStaysOnThePageAndAResendsSessionGoesWithTheNextCode)
{
    openSmsPage("P8102", 500);
    auto page = smsPage();
    ASSERT_TRUE(page);
    const std::string first = currentCode();
    // Picks a code that is sure to be wrong: 000000, unless that happens to be the real one, in
    // which case 111111 is typed.
    typeCode(first == "000000" ? "111111" : "000000");
    ASSERT_TRUE(driver().tapText("下一步"));
    // A refused code leaves the order unpaid, so its status cannot signal that the reply came. The
    // arrival of the request at the server is awaited instead.
    ASSERT_TRUE(runMainUntil([&] {
        return !PaymentServer::receivedTexts(store(), PaymentCashier::kLegacyValidateSmsPath).empty();
    }));
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "PAY009 is a toast";
    EXPECT_TRUE(driver().findByText("短信验证码错误，请重新输入"));
    EXPECT_EQ(smsPage(), page) << "the page stays for another code";
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P8102"), "unpaid");

    // "获取校验码" comes back 60 s after the start.
    driver().advance(58);
    // The advances so far add up to 1 + 0.5 + 58 = 59.5 s, just short of the minute. Two more make
    // 61.5 s, and the button is back.
    EXPECT_FALSE(page->verifyButton()->isEnabled());
    driver().advance(2);
    ASSERT_TRUE(page->verifyButton()->isEnabled());
    EXPECT_EQ(page->verifyButton()->titleForState(platform::ui::ControlStateNormal),
        std::optional<std::string>("获取校验码"));
    ASSERT_TRUE(driver().tapText("获取校验码"));
    // The page has no updated session until the resend's reply has been handled, so its appearance
    // marks the end of the request.
    ASSERT_TRUE(runMainUntil([&] { return page->updatedSmsSessionId().has_value(); }));
    runMainUntilIdle();
    const Value resend = lastSent(PaymentCashier::kLegacySendSmsPath);
    EXPECT_EQ(resend["smsType"], Value("quickPay"));
    EXPECT_EQ(resend["payMode"], Value("QuickPay"));
    EXPECT_EQ(resend["quickPayInfo"]["authPK"], Value(demo_.cards[0].quikAuthId));
    EXPECT_TRUE(driver().findByText("短信发送成功"));
    EXPECT_FALSE(page->verifyButton()->isEnabled()) << "a new wait";
    // Taken after the resend, which is when the new code is on record; the one read at the start
    // belongs to the first session.
    const std::string second = currentCode();

    driver().advance(2.5); // the sheet goes
    ASSERT_TRUE(driver().tap(page->codeField()));
    // Six deletions remove the six digits of the refused code, so that the second code stands
    // alone in the field.
    ASSERT_TRUE(driver().deleteBackward(6));
    typeCode(second);
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8102") == "paid"; }));
    EXPECT_EQ(
        lastSent(PaymentCashier::kLegacyValidateSmsPath)["smsSessionId"], Value(*page->updatedSmsSessionId()))
        << "the resend's session, not the submission's";
}

TEST_F(LegacySmsValidationTest, CodesTheUserCanFixByTypingAgainAreToastsAndKeepThePage)
{
    // Gives each pass an order of its own: P8120, P8121 and P8122.
    int index = 0;
    for (const char* code : { "PAY007", "PAY010", "70015" }) {
        SCOPED_TRACE(code);
        // The error code is part of the message, for example 请重新输入PAY007, so a toast left from an
        // earlier pass cannot satisfy the wait of the next one.
        const std::string message = std::string("请重新输入") + code;
        ASSERT_TRUE(PaymentServer::setReply(store(), PaymentCashier::kLegacyValidateSmsPath,
            Value::dictionary({ { "success", false }, { "errorCode", code }, { "message", message } })));
        openSmsPage("P812" + std::to_string(index++), 300);
        auto page = smsPage();
        ASSERT_TRUE(page);
        typeCode("123456");
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText(message) != nullptr; }));
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "a toast, no alert";
        EXPECT_EQ(smsPage(), page) << "the page stays";
        EXPECT_EQ(caller_->cancels, 0);
        EXPECT_TRUE(caller_->finished.empty());
        driver().advance(3);
        // The page may have been presented by the navigation controller or by the caller, as
        // presented() allows for, so both are told to dismiss. The next pass must start with
        // nothing up, or smsPage() could find the old page.
        navigation_->dismissViewControllerAnimated(false);
        caller_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// PAY099 is not one of the codes answered with a toast. The page puts the server's message in an
// alert with two ways out: choosing another payment method, which tells the caller nothing, or
// cancelling, which reports one cancel.
TEST_F(LegacySmsValidationTest, OtherRefusalsOfferAnotherPayMethodWithNoModeMarkedOrCancel)
{
    struct Case {
        const char* button;
        bool reopens;
    };
    for (const Case& c : { Case { "其他付款方式", true }, Case { "取消", false } }) {
        SCOPED_TRACE(c.button);
        const std::string id = c.reopens ? "P8103" : "P8104";
        ASSERT_TRUE(PaymentServer::setReply(store(), PaymentCashier::kLegacyValidateSmsPath,
            Value::dictionary(
                { { "success", false }, { "errorCode", "PAY099" }, { "message", "银行系统繁忙" } })));
        openSmsPage(id, 300);
        // Cleared after the page is up, so that the list compared below holds what the alert's
        // button opened and nothing recorded while the order was being opened.
        QAVPayCommon::clearRecordedOpenings();
        typeCode("123456");
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
        auto alert = platform::ui::AlertView::visibleAlerts().front();
        EXPECT_EQ(alert->tag(), QAVPaySMSValidationViewController::kOtherPayMethodAlertTag);
        EXPECT_EQ(alert->message(), "银行系统繁忙");
        // The count runs on through both passes, so the check is on the change and not on a fixed
        // number.
        const int cancelsBefore = caller_->cancels;
        ASSERT_TRUE(driver().tapAlertButton(c.button));
        driver().advance(1);
        EXPECT_FALSE(presented());
        if (c.reopens) {
            EXPECT_EQ(
                QAVPayCommon::recordedOpenings(), std::vector<std::string> { "showPayModeSelectedView" });
            // The selection page must open without a mark on the refused card or another mode; the
            // user has to make a new choice.
            for (const auto& mode : WQDataCenter::sharedInstance().cashierInitModel()->payModeStamp())
                EXPECT_FALSE(mode->isChecked());
            EXPECT_EQ(caller_->cancels, cancelsBefore);
        } else {
            EXPECT_TRUE(QAVPayCommon::recordedOpenings().empty());
            EXPECT_EQ(caller_->cancels, cancelsBefore + 1);
        }
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "unpaid");
        // The list of alerts is shared, and the next pass waits for it to become non-empty. A
        // leftover alert would end that wait too early.
        platform::ui::AlertView::removeAll();
    }
}

TEST_F(LegacySmsValidationTest, TheWaitLosesTheTimeSpentInTheBackgroundAndEndsWhenItRanOut)
{
    openSmsPage("P8105", 300);
    auto page = smsPage();
    ASSERT_TRUE(page);
    auto button = page->verifyButton();
    // Opened 1 s ago: 59S shown. 14 s more show 45S; the count then stands at 44.
    driver().advance(14);
    EXPECT_EQ(button->titleForState(platform::ui::ControlStateDisabled), std::optional<std::string>("45S"));
    auto& application = platform::ui::Application::shared();
    application.enterBackground();
    // On return the 20 s away are taken off the 44 that were left: 44 - 20 = 24, shown at once as
    // 24S and without waiting for the next tick.
    driver().advance(20);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_EQ(button->titleForState(platform::ui::ControlStateDisabled), std::optional<std::string>("24S"));
    EXPECT_FALSE(button->isEnabled());
    application.enterBackground();
    // 120 s is more than what is left of the wait. Returning then ends the countdown and frees the
    // button instead of showing a negative number.
    driver().advance(120);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(page->countdown().isRunning());
}

TEST_F(LegacySmsValidationTest, LeavingAsksWhetherToGiveThePaymentUpAndYesCancels)
{
    openSmsPage("P8106", 300);
    auto page = smsPage();
    ASSERT_TRUE(page);
    page->backAction();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), 1110);
    EXPECT_EQ(alert->message(), "付款未完成，是否放弃支付?\n\n");
    // "No" closes the question and nothing else, so the second backAction has to ask again before
    // "yes" can cancel.
    ASSERT_TRUE(driver().tapAlertButton("否"));
    EXPECT_TRUE(presented());
    page->backAction();
    ASSERT_TRUE(driver().tapAlertButton("是"));
    driver().advance(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(caller_->cancels, 1);
    std::weak_ptr<QAVPaySMSValidationViewController> gone = page;
    // The test's own strong reference has to go first, otherwise the weak pointer could not expire
    // whatever the page's timer does.
    page.reset();
    runMainUntilIdle();
    EXPECT_TRUE(gone.expired()) << "no timer keeps the page";
}

// Follows a card that is not yet bound: its signing SMS is requested directly, the page is built
// from the reply, and the code then signs the card and pays the order in one request.
TEST_F(LegacySmsValidationTest, ANewCardsSigningCodeSignsItAndPaysAndARuleRefusesAWrongShapeFirst)
{
    // Without balance or bound cards, the order is left for the new card to pay.
    openLegacyOrder("P8107", 1800, [](PaymentCashier::Account& account) {
        account.balanceFen = 0;
        account.cards.clear();
    });
    // Closes what opening the order put on screen, so the page presented later is the one
    // presented() finds. The order itself stays unpaid.
    wq_dismissPopupViewController(*caller_);
    navigation_->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    // What the signing form sends for the new card, and the page it pushes on the reply.
    const Value card = Value::dictionary({ { "cardNo", "6222021234567890" }, { "cellPhone", "139 2222 4444" },
        { "fullName", "张三" }, { "credentialsNo", "110101199001011234" } });
    // A success without text is stored as "{}", so the optional is filled on success in each case
    // and the wait below ends with one of the two callbacks.
    std::optional<std::string> replyText;
    bool failed = false;
    WQHTTPClient::sendQuickSmsWith(
        Value::dictionary({ { "smsType", "signQuickPay" }, { "payOrderId", "P8107" }, { "orderType", "" },
            { "tradeOrderId", "M-P8107" }, { "payMode", "SignQuickPay" },
            { "quickPayInfo", Value::dictionary({ { "authPK", "" }, { "bankRescId", "102" } }) },
            { "bankSigningInfo", card } }),
        [&](const std::optional<std::string>& text) { replyText = text.value_or("{}"); },
        [&](const WQError&) { failed = true; });
    ASSERT_TRUE(runMainUntil([&] { return replyText || failed; }));
    ASSERT_FALSE(failed);
    auto dto = std::make_shared<WQMSignQuickPay>(Value::fromJSON(*replyText).value_or(Value()));
    // The bank's id is set on the record by the test; it comes back as bankRescId in the signing
    // request checked at the end.
    dto->setBankRescId(std::string("102"));
    EXPECT_EQ(dto->maskPhone(), std::optional<std::string>("139****4444"));
    auto page = QAVPaySMSValidationViewController::create();
    // The page gets its mode, record, card and rule before it is presented, because the mask in
    // the record decides on loading whether the wait starts.
    page->setValidationType(1);
    page->setPayModel(std::string(QAVPaySMSValidationViewController::kSignQuickPay));
    page->setSignQuickPayDto(dto);
    page->setBankSigningInfoDic(card);
    page->setValidateRule(std::string("^\\d{6}$"));
    navigation_->presentViewController(QAVBaseNavgationController::create(page), false);
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_FALSE(page->verifyButton()->isEnabled()) << "a real mask: the signing SMS went";
    EXPECT_EQ(page->phoneDescription(), "139****4444");

    // Letters and digits are enough to enable the button; the rule is applied when it is tapped.
    // "12ab" fails ^\d{6}$ twice over, being four characters long and holding letters.
    typeCode("12ab");
    ASSERT_TRUE(driver().tapText("下一步"));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("请输入正确的验证码"));
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentCashier::kLegacySignPath).empty())
        << "refused before sending";
    driver().advance(2.5);

    ASSERT_TRUE(driver().tap(page->codeField()));
    ASSERT_TRUE(driver().deleteBackward(4));
    // The form's phone was sent with blanks, 139 2222 4444, while the code is found under the bare
    // digits.
    const std::string code
        = PaymentCashier::latestSmsCode(store(), "13922224444", PaymentCashier::kPaySmsScene).value_or("");
    // Stops here if no code was found: the empty fallback would fail the page's own check and hide
    // the real cause behind a timeout.
    ASSERT_EQ(code.size(), 6u);
    typeCode(code);
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8107") == "paid"; }));
    runMainUntilIdle();
    const Value sent = lastSent(PaymentCashier::kLegacySignPath);
    EXPECT_EQ(sent["payMode"], Value("SignQuickPay"));
    EXPECT_EQ(sent["bankRescId"], Value("102"));
    EXPECT_EQ(sent["smsSessionId"], Value(dto->smsSessionId().value_or("")));
    EXPECT_EQ(sent["payOrderId"], Value("P8107")) << "a record without a numeric id leaves the order's own";
    driver().advance(QAVPaySMSValidationViewController::kSuccessDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u) << "an activated account ends with the success";
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8107");
    const auto bills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 1800);
}

TEST_F(LegacySmsValidationTest, AnEndedSessionShowsItsMessageInAnAlertThatOnlyTells)
{
    openSmsPage("P8108", 300);
    auto page = smsPage();
    ASSERT_TRUE(page);
    // Switched on once the page is up, so that it is the validation request, and not the opening
    // of the order, that meets the ended session.
    ASSERT_TRUE(
        PaymentServer::setSetting(store(), PaymentServer::kSessionTimeoutSetting, std::string("true")));
    typeCode("123456");
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->message(), WQHTTPClient::kSessionTimeOutMessage);
    EXPECT_EQ(alert->numberOfButtons(), 1);
    // With no delegate there is nobody to act on the button: pressing it closes the alert and
    // leaves page and order alone.
    EXPECT_FALSE(alert->delegate());
    EXPECT_FALSE(driver().findByText("支付成功"));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    EXPECT_EQ(smsPage(), page) << "the page stays; the user closes it";
    // Neither number can be negative, so a sum of zero proves that the caller heard of no cancel
    // and no success.
    EXPECT_EQ(caller_->cancels + static_cast<int>(caller_->finished.size()), 0);
    PaymentServer::setSetting(store(), PaymentServer::kSessionTimeoutSetting, std::nullopt);
}

// Covers the page's second use, after a paid order: a code proves the new phone, the payment
// password is set, and one request carries phone, code and password together. The caller hears of
// the paid order at the end of that activation.
TEST_F(LegacySmsValidationTest, ABindingCodeGoesToTheShownPhoneAndLeadsToThePayPasswordSetting)
{
    openLegacyOrder("P8109", 100);
    wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    // The order went through; the binding page chose the new phone.
    ASSERT_TRUE(store().execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = 'P8109'"));
    // The number is held in two places, the shared data centre and the page, and both are given
    // the same one here.
    WQDataCenter::sharedInstance().setBingdingPhoneNum(std::string("13911115555"));
    auto page = QAVPaySMSValidationViewController::create();
    page->setValidationType(2);
    page->setPhoneNum(std::string("13911115555"));
    navigation_->presentViewController(QAVBaseNavgationController::create(page), false);
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_FALSE(page->notReceiveSMS()) << "no help link while a phone is bound";
    EXPECT_TRUE(page->verifyButton()->isEnabled()) << "the binding page's opening starts no wait";
    ASSERT_TRUE(driver().tapText("获取校验码"));
    ASSERT_TRUE(runMainUntil(
        [&] { return !PaymentServer::receivedTexts(store(), PaymentCashier::kSendBindCodePath).empty(); }));
    runMainUntilIdle();
    EXPECT_EQ(lastSent(PaymentCashier::kSendBindCodePath)["mobilenum"], Value("13911115555"));
    EXPECT_TRUE(driver().findByText("已向139****5555发送短信校验码"));
    driver().advance(2.5);
    // Codes are filed by scene as well as by phone, so the binding code has to be asked for under
    // the binding scene, not the payment one used by currentCode().
    const std::string code
        = PaymentCashier::latestSmsCode(store(), "13911115555", PaymentCashier::kBindSmsScene).value_or("");
    typeCode(code);
    ASSERT_TRUE(driver().tapText("下一步"));
    // Looks at the top of the stack, unlike smsPage(), which looks at the bottom: the password
    // page has to be the one the user now sees.
    ASSERT_TRUE(runMainUntil([&] {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented());
        return nav && std::dynamic_pointer_cast<QAVSetPayPwdViewController>(nav->topViewController());
    }));
    // The code is kept in the data centre because the password page needs it later: the completing
    // request sends it again as smsCode.
    EXPECT_EQ(WQDataCenter::sharedInstance().smsCode(), std::optional<std::string>(code));
    driver().advance(1);
    for (const char* id : { "QAVSetPayPwd.password", "QAVSetPayPwd.confirm" }) {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(id)));
        // Seven characters with both letters and digits, which meets the length and mixture rules
        // the next test tries out.
        ASSERT_TRUE(driver().typeText("pay2024"));
        runMainUntilIdle();
    }
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("账户激活成功") != nullptr; }));
    const Value completed = lastSent(PaymentCashier::kCompleteUserInfoPath);
    EXPECT_EQ(completed["phoneNo"], Value("13911115555"));
    EXPECT_EQ(completed["smsCode"], Value(code));
    EXPECT_EQ(completed["payOrderId"], Value("P8109"));
    EXPECT_EQ(completed["payPwd"], Value("******")) << "the server keeps no password in its record";
    EXPECT_TRUE(caller_->finished.empty()) << "2 s first";
    driver().advance(QAVSetPayPwdViewController::kCloseDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u) << "the activation's end reports the paid order";
    const Value account = store().queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { demo_.alias });
    EXPECT_EQ(account["is_activate"].integerValue(), 1);
    EXPECT_EQ(account["mobile"], Value("13911115555"));
}

TEST_F(LegacySmsValidationTest, ThePayPasswordSettingRefusesMismatchesAndPasswordsOfOneKindOnly)
{
    openLegacyOrder("P8130", 100);
    wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    struct Case {
        const char* password;
        const char* confirm;
        bool enabled;
        const char* toast;
    };
    // The button and the tap check different things. Five characters, "ab12c", leave the button
    // disabled, so there is no toast to expect. Six enable it even when the two entries differ or
    // hold one kind of character; those faults are found when the next step is taken.
    for (const Case& c : { Case { "ab12c", "ab12c", false, nullptr },
             Case { "abc123", "abc124", true, "两次输入密码输入不一致，请重新输入" },
             Case { "abcdef", "abcdef", true, "密码不能为纯字母或数字" },
             Case { "123456", "123456", true, "密码不能为纯字母或数字" } }) {
        SCOPED_TRACE(c.password);
        auto page = QAVSetPayPwdViewController::create();
        navigation_->presentViewController(QAVBaseNavgationController::create(page), false);
        runMainUntilIdle();
        page->pwdTextField()->setText(c.password);
        page->confirmTextField()->setText(c.confirm);
        // The texts are set from code, so the page's check is called by hand before the button's
        // state is read.
        page->verifyPwd();
        auto next = std::dynamic_pointer_cast<platform::ui::Button>(
            page->contentBgView()->viewWithTag(QAVBaseTableViewController::kNextStepButtonTag));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->isEnabled(), c.enabled);
        if (c.toast) {
            page->nextStepAction();
            runMainUntilIdle();
            EXPECT_TRUE(driver().findByText(c.toast));
        }
        // Holds for each case: a refused password never leaves the page.
        EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentCashier::kCompleteUserInfoPath).empty());
        // Lets the toast go before the next case. The last two cases expect the same words, so one
        // still showing would prove nothing.
        driver().advance(7);
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(LegacySmsValidationTest, TheHelpCardShowsTheBanksHelpPageOnLightGreyAndDoneClosesIt)
{
    openSmsPage("P8110", 300);
    auto page = smsPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tapText("收不到短信验证码?"));
    driver().advance(1);
    // The help card is a popup over the SMS page and not a page in its navigation, which is why
    // smsPage() still finds the page after it closes.
    auto help = std::dynamic_pointer_cast<QAVMessageToastView>(wq_popupViewController(*page));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->url(),
        paymenttest::server().baseURL(sandbox::HostRole::StaticResources, true)
            + "/qavClientApp/html/remind/bankMobile.html")
        << "a card's code went to the phone the bank has";
    auto web = help->messageContent();
    // The help page loads on its own time; its text is awaited before the document is examined.
    ASSERT_TRUE(runMainUntil([&] { return web->bodyText().find("银行预留") != std::string::npos; }));
    runMainUntilIdle();
    // The first child of the html element is the head, and the last node in it is where the view's
    // added style is expected. Its text must equal the constant exactly.
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(
                  "document.documentElement.firstChild.lastChild.textContent"),
        QAVMessageToastView::kBackgroundStyle);
    EXPECT_TRUE(driver().findByText("收不到验证码?"));
    ASSERT_TRUE(driver().tapText("完成"));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*page));
    EXPECT_EQ(smsPage(), page);
}

// Pages built without presenting them: what the message line, the session, the help path and the
// next-step rule make of their openings.
class LegacySmsPageTest : public WQKitTest { };

TEST_F(LegacySmsPageTest, TheMessageLineNamesWhereTheCodeWent)
{
    struct Case {
        const char* name;
        std::optional<std::string> phone;
        Value signReply;
        Value submitReply;
        std::string expected;
    };
    const Value none;
    // Each case fills at most one source, so the table shows what a source yields by itself and
    // does not settle which wins when several are present. A ten-digit number is not masked but
    // replaced by the general wording for the bank's phone, and the text "null" counts as no mask.
    const std::vector<Case> cases = {
        { "an 11-digit phone", std::string("13812345678"), none, none, "138****5678" },
        { "a short phone", std::string("1381234567"), none, none, "银行预留手机" },
        { "a signing reply's mask", std::nullopt, Value::dictionary({ { "maskPhone", "139****0000" } }), none,
            "139****0000" },
        { "a signing reply's null mask", std::nullopt, Value::dictionary({ { "maskPhone", "null" } }), none,
            "银行预留手机" },
        { "a submission's mask", std::nullopt, none,
            Value::dictionary({ { "smsInfo", Value::dictionary({ { "maskPhone", "137****1111" } }) } }),
            "137****1111" },
        { "a submission's SMS type", std::nullopt, none,
            Value::dictionary({ { "smsInfo", Value::dictionary({ { "smsType", "QAV" } }) } }), "预留手机" },
        { "a bank SMS type", std::nullopt, none,
            Value::dictionary({ { "smsInfo", Value::dictionary({ { "smsType", "quickPay" } }) } }),
            "银行预留手机" },
        { "an unknown SMS type", std::nullopt, none,
            Value::dictionary({ { "smsInfo", Value::dictionary({ { "smsType", "X" } }) } }), "预留手机" },
        { "nothing", std::nullopt, none, none, "手机" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = QAVPaySMSValidationViewController::create();
        page->setPhoneNum(c.phone);
        // The records are built only when a case supplies a reply, so the last case runs with
        // neither record and falls to the plainest wording.
        if (!c.signReply.isNull())
            page->setSignQuickPayDto(std::make_shared<WQMSignQuickPay>(c.signReply));
        if (!c.submitReply.isNull())
            page->setPayResultModel(std::make_shared<WQMPayResultModel>(c.submitReply));
        EXPECT_EQ(page->phoneDescription(), c.expected);
    }
}

TEST_F(LegacySmsPageTest, SigningRepliesStartTheWaitOnlyWithARealMaskAndTheHelpPageFollowsTheSmsType)
{
    auto signing = QAVPaySMSValidationViewController::create();
    signing->setValidationType(1);
    signing->setPayModel(std::string(QAVPaySMSValidationViewController::kSignQuickPay));
    signing->setSignQuickPayDto(std::make_shared<WQMSignQuickPay>(
        Value::dictionary({ { "maskPhone", "null" }, { "smsSessionId", "S-SIGN" } })));
    // Builds the view without presenting it, which is enough to settle the button and the
    // countdown.
    signing->loadViewIfNeeded();
    EXPECT_TRUE(signing->verifyButton()->isEnabled()) << "a null mask: no code was sent";
    EXPECT_FALSE(signing->countdown().isRunning());
    // The session is kept although the mask is missing: the two fields of the reply are judged
    // separately.
    EXPECT_EQ(signing->smsSessionIdToSend(), "S-SIGN");
    EXPECT_EQ(signing->helpPagePath(), "/html/remind/bankMobile.html");

    struct Case {
        const char* smsType;
        const char* payMode;
        const char* path;
    };
    // For the type SDK the pay mode decides: QuickPay leads to the bank's page and BalancePay to
    // the other one. With the same QuickPay mode, the types QAV and quickPay lead to different
    // pages, so there the type itself decides.
    for (const Case& c : { Case { "SDK", "QuickPay", "/html/remind/bankMobile.html" },
             Case { "SDK", "BalancePay", "/html/remind/QAVMobile.html" },
             Case { "QAV", "QuickPay", "/html/remind/QAVMobile.html" },
             Case { "quickPay", "QuickPay", "/html/remind/bankMobile.html" } }) {
        SCOPED_TRACE(c.smsType + std::string("/") + c.payMode);
        auto page = QAVPaySMSValidationViewController::create();
        page->setPayModel(std::string(c.payMode));
        page->setPayResultModel(
            std::make_shared<WQMPayResultModel>(Value::dictionary({ { "sendSmsCodeSucces", false },
                { "smsInfo", Value::dictionary({ { "smsType", c.smsType } }) } })));
        EXPECT_EQ(page->helpPagePath(), c.path);
        EXPECT_EQ(page->smsSessionIdToSend(), "") << "a submission without a session sends the empty text";
    }
}

TEST_F(LegacySmsPageTest, TheNextStepWantsALetterOrDigitForASingleCharacter)
{
    auto page = QAVPaySMSValidationViewController::create();
    page->setValidationType(1);
    page->loadViewIfNeeded();
    auto field = page->codeField();
    ASSERT_TRUE(field);
    struct Case {
        const char* text;
        bool enabled;
    };
    // The letter-or-digit demand applies to a single character: "#" is refused, while "#1" passes
    // because of its length. A code's real shape is checked later, when the next step is taken.
    for (const Case& c : { Case { "", false }, Case { "#", false }, Case { "7", true }, Case { "a", true },
             Case { "#1", true }, Case { "123456", true } }) {
        SCOPED_TRACE(c.text);
        field->setText(c.text);
        // Setting the text from code is followed by an explicit call of the page's own check, so
        // the result does not depend on an editing event.
        page->setNextButtonStaus(field.get());
        EXPECT_EQ(page->nextStepButton()->isEnabled(), c.enabled);
    }
}

TEST(LegacySmsRecordsTest, TheSmsInfoTakesOverAChangedPayOrderIdAndWritesOnlyWhereTheCodeWent)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    // The data centre is a single shared object. It is reset here and again at the end so that
    // order ids do not pass between tests.
    dataCenter.resetForTesting();
    dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(
        Value::dictionary({ { "orderInfo", Value::dictionary({ { "payOrderId", "P1" } }) } })));
    // Building the record has a side effect: a usable payOrderId is written to the data centre.
    // The text "null" is not usable, so P1 stays, and that has to be checked before the next
    // record is built.
    const WQMSmsInfo keeps(Value::dictionary({ { "maskPhone", "138****0000" }, { "payOrderId", "null" } }));
    EXPECT_EQ(dataCenter.orderInfo_payOrderId(), "P1");
    const WQMSmsInfo changes(
        Value::dictionary({ { "smsType", "SDK" }, { "smsSessionId", "S" }, { "payOrderId", "P2" } }));
    EXPECT_EQ(dataCenter.orderInfo_payOrderId(), "P2");
    // Neither the session nor the order id is written back out; of the fields given here, only the
    // mask and the SMS type are.
    EXPECT_EQ(keeps.toDictionary(), Value::dictionary({ { "maskPhone", "138****0000" } }));
    EXPECT_EQ(changes.toDictionary(), Value::dictionary({ { "smsType", "SDK" } }));
    // A numeric id is accepted and turned into the text "12345". Unlike the SMS record above, this
    // one also writes the order id back out.
    const WQMSignQuickPay sign(
        Value::dictionary({ { "authPK", "88" }, { "payOrderId", 12345 }, { "maskPhone", "m" } }));
    EXPECT_EQ(sign.authPK(), std::optional<std::string>("88"));
    EXPECT_EQ(dataCenter.orderInfo_payOrderId(), "12345");
    EXPECT_EQ(sign.toDictionary(),
        Value::dictionary({ { "authPK", "88" }, { "payOrderId", "12345" }, { "maskPhone", "m" } }));
    dataCenter.resetForTesting();
}

// The signing reply's key and pay order id are the server's texts: an id that is not a number, or is
// longer than a 64-bit integer, is kept whole; a missing, null or empty one is absent and the order keeps
// its own id.
TEST(LegacySmsRecordsTest, TheSigningReplyKeepsItsIdentifiersAsTexts)
{
    struct Case {
        const char* name;
        Value authPK;
        Value payOrderId;
        std::optional<std::string> expectedAuthPK;
        std::string expectedOrderId;
    };
    // The long ids have 24 and 20 digits, while the largest signed 64-bit integer has 19, so a
    // detour through an integer would overflow or cut them. Short numbers still become texts: 7
    // turns into "7".
    const Case cases[] = {
        { "texts", Value("A-77"), Value("PO-2026-0001"), "A-77", "PO-2026-0001" },
        { "long digits", Value("123456789012345678901234"), Value("98765432109876543210"),
            "123456789012345678901234", "98765432109876543210" },
        { "numbers", Value(7LL), Value(4242LL), "7", "4242" },
        { "absent", Value(), Value(), std::nullopt, "P1" },
        { "empty and null marker", Value(""), Value("null"), std::nullopt, "P1" },
    };
    auto& dataCenter = WQDataCenter::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Building the record below overwrites the order id in the shared data centre, so each
        // case starts again from P1. Without this, the cases that expect P1 would see the id of an
        // earlier one.
        dataCenter.resetForTesting();
        dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(
            Value::dictionary({ { "orderInfo", Value::dictionary({ { "payOrderId", "P1" } }) } })));
        Value reply = Value::dictionary({ { "smsSessionId", "S1" } });
        // A null Value leaves the key out altogether, so the "absent" case tests a missing key,
        // while the last case sends keys whose contents count as nothing.
        if (!c.authPK.isNull())
            reply.set("authPK", c.authPK);
        if (!c.payOrderId.isNull())
            reply.set("payOrderId", c.payOrderId);
        const WQMSignQuickPay sign(reply);
        EXPECT_EQ(sign.authPK(), c.expectedAuthPK);
        EXPECT_EQ(dataCenter.orderInfo_payOrderId(), c.expectedOrderId);
        // An absent key must stay absent on the way out too, rather than being written as an empty
        // text.
        EXPECT_EQ(sign.toDictionary().contains("authPK"), c.expectedAuthPK.has_value());
    }
    dataCenter.resetForTesting();
}

} // namespace

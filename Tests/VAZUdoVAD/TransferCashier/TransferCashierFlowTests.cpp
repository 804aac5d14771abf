/*
 * Drives the transfer cashier from the merchant's call to the caller's outcome, against the
 * sandbox payment server and under a manual clock. A test seeds accounts and an order, opens the
 * popup, taps and types through the `driver`, and then compares three sides: the request the
 * server recorded, the balances and bills in the store, and what the caller heard. Waiting has two
 * parts: the main loop runs until the server has a request, and the clock is moved by hand for
 * animations and delays. The later plain tests check row arithmetic, texts, flags and alerts
 * without a server.
 */
#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayAmountView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/View/WQTransMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransBankListController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankListCell.h"
#include "Platform/UI/ImageView.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransQuickSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "Sandbox/PaymentServer/PaymentCards.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/LinkLabel.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

// Serves as the payee's alias and mobile number alike, so the order's `payee` and the balance and
// bill lookups all use this one value.
constexpr const char* kPayee = "13900001111";

// Fixture for a transfer from the demo account to a fixed payee. `openTransfer` comes first in a
// test, because it fills `demo_`, which the money checks read for the payer's alias and starting
// balance. A test whose order needs a field that `openTransfer` does not offer builds the order
// itself.
class TransferCashierFlowTest : public cashiertest::CashierSandboxTest {
protected:
    // The demo account pays a transfer of `fen` to the payee through the transfer entry; waits until the
    // transfer cashier data has been answered.
    void openTransfer(const std::string& id, long long fen,
        const std::function<void(PaymentCashier::Account&)>& adjust = {})
    {
        demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        // The account is changed before it is seeded, since the store gets what `demo_` holds at
        // that moment. `demo_` also keeps the changed values, so `demo_.balanceFen` read
        // afterwards is the balance before the payment.
        if (adjust)
            adjust(demo_);
        ASSERT_TRUE(PaymentCashier::seedAccount(store(), demo_));
        PaymentCashier::Account payee;
        payee.alias = kPayee;
        payee.mobile = kPayee;
        payee.memberId = "M-PAYEE";
        // `expectMoneyMoved` counts on this starting balance: a transfer of 5000 must leave the
        // payee with 100 + 5000 = 5100.
        payee.balanceFen = 100;
        ASSERT_TRUE(PaymentCashier::seedAccount(store(), payee));
        PaymentCashier::Order order;
        order.payOrderId = id;
        order.merchantOrderId = "M-" + id;
        // The text handed to the SDK below must equal this one, because it is how the server finds
        // the order. The order number itself is not passed by the merchant.
        order.orderText = "transfer-" + id;
        order.kind = "transfer";
        order.title = "转账";
        order.alias = demo_.alias;
        order.totalFen = fen;
        order.payee = kPayee;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
        KvpaySDK::transQavOrderWith(std::string("transfer-" + id), std::string("120001"), caller_);
        // The server's record of the request is the sign that the cashier data was asked for. The
        // reply still has to come back through the main loop, and the popup's entry needs the
        // clock, hence the two steps after it.
        ASSERT_TRUE(runMainUntil([&] {
            return !PaymentServer::receivedTexts(store(), PaymentCashier::kTransCashierPath).empty();
        }));
        runMainUntilIdle();
        driver().advance(1);
    }

    // The page now in front inside the popup. It is null when there is no popup, when the popup is
    // not the cashier's container, or when the container has no navigation. A card or verification
    // page shown in another way is therefore not found here.
    std::shared_ptr<platform::ui::ViewController> topOfPopup()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c && c->nav() ? c->nav()->topViewController() : nullptr;
    }

    // Looks at the container's root instead of its top page, so the cashier is still found while
    // another page lies over it. It is null when the flow started on a different page, such as the
    // list of pay methods.
    std::shared_ptr<WQTransCashierController> cashier()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c ? std::dynamic_pointer_cast<WQTransCashierController>(c->rootViewController()) : nullptr;
    }

    // The newest submission as the server opened it. No submission and a text that is not JSON
    // both give a default `Value`, so call `waitForSubmission` first.
    Value lastTransSubmission()
    {
        auto texts = PaymentServer::receivedTexts(store(), PaymentCashier::kTransSubmitPath);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }

    // `count` is the total recorded in the store, not the number of new requests. After a refused
    // first try the second one is awaited with 2; a test that wants to start again from 1 must
    // delete the records first.
    void waitForSubmission(std::size_t count)
    {
        ASSERT_TRUE(runMainUntil([&] {
            return PaymentServer::receivedTexts(store(), PaymentCashier::kTransSubmitPath).size() >= count;
        }));
        runMainUntilIdle();
        driver().advance(0.5);
    }

    // The check mark's animation, the pause and the popup's exit.
    void waitForTheEnd()
    {
        // Moves the clock 3 s in steps of 0.5 s. The main loop runs after each step, so work that
        // one timer starts is in place before the next step; a single jump would leave it no
        // chance to start the following one.
        for (int i = 0; i < 6; ++i) {
            driver().advance(0.5);
            runMainUntilIdle();
        }
    }

    // Checks both ends of a transfer from the store, not from the screen. `payerBefore` is the
    // payer's balance before paying. It fits payments from the balance; a card payment does not
    // follow this sum.
    void expectMoneyMoved(const std::string& id, long long fen, long long payerBefore)
    {
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "paid");
        EXPECT_EQ(PaymentCashier::balanceFen(store(), demo_.alias), payerBefore - fen);
        EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayee), 100 + fen);
        const auto payerBills = PaymentCashier::bills(store(), demo_.alias);
        const auto payeeBills = PaymentCashier::bills(store(), kPayee);
        ASSERT_FALSE(payerBills.empty());
        // The payee starts without bills, so exactly one means the transfer was booked once and
        // not twice.
        ASSERT_EQ(payeeBills.size(), 1u);
        EXPECT_EQ(payerBills.back()["amount_fen"].integerValue(), fen);
        // The amount has no sign: payer and payee both have the positive sum, and the balances
        // above show the direction.
        EXPECT_EQ(payeeBills.back()["amount_fen"].integerValue(), fen);
        EXPECT_EQ(payeeBills.back()["pay_order_id"], Value(id));
    }

    // The data center is shared by the whole program, so whatever an order leaves in it would be
    // seen by the next one. Call this after the popup has ended; while the cashier is open these
    // fields are in use.
    void expectOrderStateCleared()
    {
        auto& center = WQDataCenter::sharedInstance();
        EXPECT_FALSE(center.cashierInitModel());
        EXPECT_FALSE(center.delegate());
        EXPECT_FALSE(center.payMoney());
        EXPECT_FALSE(center.simPassMode());
        EXPECT_FALSE(center.globalContainerController());
        EXPECT_FALSE(center.isNeedcompleteUserInfoSwitch());
    }
};

// The plain path with a password of six digits: cashier, password, submission, check mark, end of
// the popup, report to the caller. The checks in between pin the order: the money moves first, and
// the caller hears of it when the popup is gone.
TEST_F(TransferCashierFlowTest, SixDigitsPayTheTransferTheCheckMarkClosesAndTheStateIsCleared)
{
    openTransfer("T101", 5000);
    const long long before = demo_.balanceFen;
    auto page = cashier();
    ASSERT_TRUE(page) << "an activated account with a usable mode opens on the cashier";
    EXPECT_TRUE(driver().findByText("普路摩收银台"));
    EXPECT_TRUE(driver().findByText("￥50.00"));
    driver().saveScreenshot(outputPath("transfer-cashier.png"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    // The password page lies over the cashier in the same popup, which is why it is looked up as
    // the top page.
    auto password = std::dynamic_pointer_cast<WQTransEnterPayPasswordViewController>(topOfPopup());
    ASSERT_TRUE(password) << "scheme 0 asks for the six digits";
    EXPECT_TRUE(driver().findByText("输入支付密码"));
    EXPECT_FALSE(password->confirmPaymentButton()->superview()) << "the sixth digit submits";

    // The sink goes in before the password is typed, so it collects the log lines from the
    // submission to the end of the popup. They are counted in the last lines of the test.
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    WQSetDebugMode(true);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    // No button is tapped here. The short step of the clock lets timed work after the sixth digit
    // run, and the submission follows from it.
    driver().advance(0.15);
    waitForSubmission(1);
    const Value sent = lastTransSubmission();
    EXPECT_EQ(sent["orderType"], Value("00"));
    EXPECT_EQ(sent["simplePass"], Value("1"));
    EXPECT_EQ(sent["payPwd"], Value("******")) << "a password went (the server masks it in its record)";
    ASSERT_TRUE(sent["payMode"].isArray());
    ASSERT_EQ(sent["payMode"].size(), 1u);
    EXPECT_EQ(sent["payMode"][0]["payMoney"], Value(5000LL)) << "the total as a number";
    expectMoneyMoved("T101", 5000, before);
    // At this point the money has moved and the success page is in front, yet the caller has heard
    // nothing. The report belongs to the end of the popup, not to the server's answer.
    EXPECT_TRUE(std::dynamic_pointer_cast<WQTransHalfScreenSuccessfulViewController>(topOfPopup()));
    EXPECT_TRUE(caller_->finished.empty()) << "the caller hears of it once the popup is gone";

    waitForTheEnd();
    WQSetDebugMode(false);
    platform::Logger::removeSink(sink);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "T101");
    expectOrderStateCleared();
    int destroyed = 0;
    // Counts the lines with the closing message; a match adds 1. Zero would mean the cashier is
    // still held somewhere, and two that more than one was built for this order.
    for (const auto& line : sink->lines())
        destroyed += line.find("----收银台已销毁-----") != std::string::npos;
    EXPECT_EQ(destroyed, 1);
}

// The account allows small payments without a password up to 5000 fen and the order is 3000, so
// tapping the pay button submits at once and no password page comes up.
TEST_F(TransferCashierFlowTest, WithinTheNoPasswordLimitTheCashierSubmitsItselfWithAnEmptyPassword)
{
    openTransfer("T102", 3000, [](PaymentCashier::Account& account) {
        account.openJotPay = true;
        account.jotAmountFen = 5000;
    });
    const long long before = demo_.balanceFen;
    ASSERT_TRUE(cashier());
    ASSERT_TRUE(driver().tapText("确认支付"));
    waitForSubmission(1);
    const Value sent = lastTransSubmission();
    // An empty password is sent as an empty text and the key is not left out. `simplePass` is "2"
    // here although no complex password was typed.
    EXPECT_EQ(sent["payPwd"], Value(""));
    EXPECT_EQ(sent["simplePass"], Value("2"));
    EXPECT_EQ(sent["orderType"], Value("00"));
    EXPECT_EQ(sent["payMode"][0]["payMoney"], Value(3000LL));
    // These fields must be present as texts even when the mode has nothing to put in them. A null
    // or absent one would fail `isString`.
    for (const char* key :
        { "rcsCode", "quickAuthId", "providerCode", "payTypeCode", "payChannelCode", "bankName" })
        EXPECT_TRUE(sent["payMode"][0][key].isString()) << key;
    expectMoneyMoved("T102", 3000, before);
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    expectOrderStateCleared();
}

// With the six-digit password switched off, the page shows scheme 1: free text and a pay button.
// The first try is refused and the second paid, so the test also covers that the page can be used
// again after a refusal.
TEST_F(TransferCashierFlowTest, TheComplexPasswordIsSentAsTypedFromSixCharactersAndRetryClearsTheField)
{
    openTransfer("T103", 1200, [](PaymentCashier::Account& account) { account.openPhonePwd = false; });
    const long long before = demo_.balanceFen;
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    auto password = std::dynamic_pointer_cast<WQTransEnterPayPasswordViewController>(topOfPopup());
    ASSERT_TRUE(password);
    // Scheme 1 differs from scheme 0 in who submits: there the last digit does, here the button,
    // which is why it must be on the page.
    EXPECT_EQ(password->currentViewScheme(), 1);
    auto pay = password->confirmPaymentButton();
    ASSERT_TRUE(pay->superview());
    // The limit is tested from both sides: "wrong" has 5 characters and keeps the button off, the
    // added "x" makes 6 and turns it on.
    ASSERT_TRUE(driver().typeText("wrong"));
    EXPECT_FALSE(pay->isEnabled()) << "five characters";
    ASSERT_TRUE(driver().typeText("x"));
    EXPECT_TRUE(pay->isEnabled()) << "six characters";
    ASSERT_TRUE(driver().tapText("付款"));
    waitForSubmission(1);
    EXPECT_EQ(lastTransSubmission()["simplePass"], Value("2"));
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), WQTransCommon::kTagRetryOrForget);
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    driver().advance(0.5);
    // Retrying empties the field, and the button goes off with it, because the length is 0 again.
    // Otherwise the refused password could be sent again with one tap.
    EXPECT_TRUE(password->passcodeTextField()->passcodeTextField()->text().empty());
    EXPECT_FALSE(pay->isEnabled());
    // A refused password leaves the order open, which the second try below depends on.
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "T103"), "unpaid");

    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().payPassword));
    ASSERT_TRUE(driver().tapText("付款"));
    // The refused submission was recorded too, so the second is awaited by a total of two.
    waitForSubmission(2);
    expectMoneyMoved("T103", 1200, before);
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
}

// With the six-digit password off and `faceFree` on, the page takes scheme 3. It looks and submits
// like scheme 1, with typed password and pay button, and the server gets `simplePass` "2" as well.
TEST_F(TransferCashierFlowTest, AFaceFreeOrderIsPaidAsTheComplexSchemeWithSimplePassTwo)
{
    openTransfer("T104", 900, [](PaymentCashier::Account& account) {
        account.openPhonePwd = false;
        account.faceFree = true;
    });
    const long long before = demo_.balanceFen;
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    auto password = std::dynamic_pointer_cast<WQTransEnterPayPasswordViewController>(topOfPopup());
    ASSERT_TRUE(password);
    EXPECT_EQ(password->currentViewScheme(), 3);
    ASSERT_TRUE(password->confirmPaymentButton()->superview())
        << "without \"付款\" the order could not be paid";
    // The full password and not the six digits: this scheme checks the typed text.
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().payPassword));
    ASSERT_TRUE(password->confirmPaymentButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("付款"));
    waitForSubmission(1);
    EXPECT_EQ(lastTransSubmission()["simplePass"], Value("2"));
    expectMoneyMoved("T104", 900, before);
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "T104");
}

// Emptying the balance makes the card the chosen mode, and the card wants a code. The first
// submission therefore does not pay: the popup closes, a separate page asks for the code, and the
// order is paid from there.
TEST_F(TransferCashierFlowTest, ACardThatWantsACodeIsPaidOnTheTransferSmsPageAndTheEndClearsTheOrder)
{
    openTransfer("T105", 2200, [](PaymentCashier::Account& account) {
        account.balanceFen = 0;
        // ASSERT macros leave the function with a bare `return`, so they fit in this lambda
        // because it returns nothing. It guards the access to the first card.
        ASSERT_FALSE(account.cards.empty());
        account.cards[0].needsSms = true;
    });
    ASSERT_TRUE(cashier());
    ASSERT_EQ(cashier()->payModeStamp()->payMode(), std::optional<std::string>("QuickPay"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    waitForSubmission(1);
    // The code page is presented over the app and is not part of the popup. Either the navigation
    // controller or the caller may be the one presenting it, so both are tried.
    auto presentedNav = std::dynamic_pointer_cast<platform::ui::NavigationController>(
        navigation_->presentedViewController() ? navigation_->presentedViewController()
                                               : caller_->presentedViewController());
    ASSERT_TRUE(presentedNav);
    auto sms
        = std::dynamic_pointer_cast<WQTransSMSValidationController>(presentedNav->viewControllers().front());
    ASSERT_TRUE(sms);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "the cashier closed first";
    // A code was already sent with the submission, so the button for another one starts off
    // disabled.
    EXPECT_FALSE(sms->verifyButton()->isEnabled()) << "the code went: the wait runs";
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "T105"), "unpaid");

    // Moves past the wait, after which the button takes a tap and asks for a new code.
    driver().advance(61);
    ASSERT_TRUE(driver().tapText("获取校验码"));
    ASSERT_TRUE(runMainUntil(
        [&] { return !PaymentServer::receivedTexts(store(), PaymentCashier::kTransSendSmsPath).empty(); }));
    runMainUntilIdle();
    const Value resend
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCashier::kTransSendSmsPath).back())
              .value_or(Value());
    EXPECT_FALSE(resend.contains("bankCardInfo")) << "a payment's resend carries no card record";
    EXPECT_TRUE(resend["payMode"].isArray());
    driver().advance(2.5);

    // Read after the second sending, so it is the newest code for this phone and purpose. An older
    // one could already be replaced.
    const std::string code
        = PaymentCashier::latestSmsCode(store(), demo_.mobile, PaymentCashier::kPaySmsScene).value_or("");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySMSValidation.code")));
    ASSERT_TRUE(driver().typeText(code));
    ASSERT_TRUE(driver().tapText("下一步"));
    // Waits for the store and not for the screen: the payment itself is what must have happened.
    // The caller's report still hangs on the delay of the success view.
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "T105") == "paid"; }));
    runMainUntilIdle();
    EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayee), 100 + 2200) << "the payee is credited";
    EXPECT_TRUE(caller_->finished.empty()) << "the success view shows for 2 s first";
    // One second more than the page's own delay, so the test follows that constant if it changes.
    driver().advance(WQPaySMSValidationViewController::kSuccessDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "T105");
    expectOrderStateCleared();
}

// Runs one transfer per refusal code and checks three things: how the message is shown, whom the
// button informs, and whether the popup closes. A closed popup must also have cleared the order's
// state.
TEST_F(TransferCashierFlowTest, RefusalsEndByTheirCodes)
{
    // One refusal: the code, the expected alert tag, the button to tap, the calls the caller
    // should have received by then, and whether the popup is gone.
    struct Case {
        const char* code;
        long tag; // -1: a toast
        const char* tap;
        int finished;
        int failures;
        int cancels;
        bool closes;
    };
    // The code decides the outcome, not the fact of a refusal. 0234 reports the order as finished,
    // 0235 as failed and 0206 as cancelled. The first two rows and 404501 leave the cashier open
    // without telling the caller anything. 0399 ends in a cancel because "取消" is tapped.
    const std::vector<Case> cases = {
        { "404500", -1, nullptr, 0, 0, 0, false },
        { "0214", WQTransCommon::kTagRetryOrForget, "重试", 0, 0, 0, false },
        { "0234", WQTransCommon::kTagPaidAnyway, "确定", 1, 0, 0, true },
        { "0235", WQTransCommon::kTagFailed, "确定", 0, 1, 0, true },
        { "0206", WQTransCommon::kTagCancelPay, "确定", 0, 0, 1, true },
        { "404501", 0, "确定", 0, 0, 0, false },
        { "0399", WQTransCommon::kTagOtherPayMethod, "取消", 0, 0, 1, true },
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The stored reply stands in for the server's own handling of the submission, so the code
        // is known in advance and no money moves.
        ASSERT_TRUE(PaymentServer::setReply(store(), PaymentCashier::kTransSubmitPath,
            Value::dictionary({ { "responseCode", c.code }, { "responseMsg", "转账未成功" } })));
        // The store is kept through the loop, so every round needs an order number of its own:
        // T210, T211 and on to T216.
        const std::string id = "T2" + std::to_string(10 + index++);
        // The order of 800 fen lies within the limit of 5000, so the submission follows the tap
        // directly and no round has to go through the password page.
        openTransfer(id, 800, [](PaymentCashier::Account& account) {
            account.openJotPay = true;
            account.jotAmountFen = 5000;
        });
        ASSERT_TRUE(cashier());
        // The caller object is shared by the rounds too. Without clearing it, the outcome of one
        // code would be counted for the next.
        caller_->finished.clear();
        caller_->failures.clear();
        caller_->cancels = 0;
        // Removes the submissions of earlier rounds. Otherwise `waitForSubmission(1)` would be
        // satisfied at once by an old record, before this round's reply had arrived.
        store().execute(
            "DELETE FROM payment_requests WHERE path = ?", { Value(PaymentCashier::kTransSubmitPath) });
        ASSERT_TRUE(driver().tapText("确认支付"));
        waitForSubmission(1);
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        if (c.tag < 0) {
            EXPECT_TRUE(alerts.empty());
            EXPECT_TRUE(driver().findByText("转账未成功"));
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts.front()->tag(), c.tag);
            EXPECT_EQ(alerts.front()->message(), "转账未成功");
            // The 404501 alert has no delegate, so its button does nothing but close it. With the
            // other alerts a missing delegate would leave the tap without any effect on the order.
            EXPECT_EQ(alerts.front()->delegate() == nullptr, std::string(c.code) == "404501");
            ASSERT_TRUE(driver().tapAlertButton(c.tap));
            driver().advance(1);
        }
        EXPECT_EQ(static_cast<int>(caller_->finished.size()), c.finished);
        EXPECT_EQ(static_cast<int>(caller_->failures.size()), c.failures);
        if (c.failures) {
            EXPECT_FALSE(caller_->failures[0]) << "the failure has no message";
        }
        EXPECT_EQ(caller_->cancels, c.cancels);
        EXPECT_EQ(wq_popupViewController(*caller_) == nullptr, c.closes);
        if (c.closes)
            expectOrderStateCleared();
        if (c.finished) {
            EXPECT_EQ(caller_->finished[0]->payOrderID(), id);
        }
        // Rounds that leave the cashier open must not hand their popup or alert to the next one,
        // which expects exactly one alert and opens a popup of its own.
        platform::ui::AlertView::removeAll();
        if (wq_popupViewController(*caller_))
            wq_dismissPopupViewController(*caller_);
        runMainUntilIdle();
    }
}

// The order demands an advanced real name and the account has `realName` "0", which gives 0053:
// there is nothing to verify, so the one button can only end the order.
TEST_F(TransferCashierFlowTest, AnAdvancedRealNameRefusalOfTheInitAsksAndItsOnlyButtonCancelsAndClears)
{
    demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    demo_.realName = "0";
    ASSERT_TRUE(PaymentCashier::seedAccount(store(), demo_));
    // Built by hand because `openTransfer` lets a test change the account but not the order, and
    // `advancedRealName` belongs to the order.
    PaymentCashier::Order order;
    order.payOrderId = "T301";
    order.orderText = "transfer-T301";
    order.kind = "transfer";
    order.alias = demo_.alias;
    order.totalFen = 100;
    order.advancedRealName = true;
    ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
    KvpaySDK::transQavOrderWith(std::string("transfer-T301"), std::string("120001"), caller_);
    // Waits for the alert, since the refusal comes at the initialisation and no cashier appears
    // that could be awaited.
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    ASSERT_EQ(alert->numberOfButtons(), 1) << "0053 offers no verification";
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    // The dialog controller is the popup itself while the alert lies over it. Ending the order
    // must remove both, which the checks after the tap confirm.
    auto dialog = std::dynamic_pointer_cast<WQAMLDialogController>(wq_popupViewController(*caller_));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type(), 2);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    expectOrderStateCleared();
}

// The counterpart with `realName` "1", which gives 0052 and a button that opens the verification
// page. Finishing there does not resume the transfer: the return page ends it, and the caller
// hears a cancel.
TEST_F(TransferCashierFlowTest, TheAdvancedRealNamePageEndsTheTransferAsCancelledOnItsReturnPage)
{
    demo_ = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    demo_.realName = "1";
    ASSERT_TRUE(PaymentCashier::seedAccount(store(), demo_));
    PaymentCashier::Order order;
    order.payOrderId = "T302";
    order.orderText = "transfer-T302";
    order.kind = "transfer";
    order.alias = demo_.alias;
    order.totalFen = 100;
    order.advancedRealName = true;
    ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
    KvpaySDK::transQavOrderWith(std::string("transfer-T302"), std::string("120001"), caller_);
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    ASSERT_TRUE(driver().tapAlertButton("立即高级实名")) << "0052 offers the verification";
    driver().advance(1);
    // The popup is now a navigation controller and no longer the cashier's container, so
    // `topOfPopup` would return null here.
    auto nav
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(wq_popupViewController(*caller_));
    ASSERT_TRUE(nav);
    auto web = std::dynamic_pointer_cast<WQAMLWebViewController>(nav->topViewController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->type(), 2);
    // The bar stays, untitled, with the second back arrow at its own size.
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(web->title(), "");
    const auto arrow = kvmpImageForName("WQ_backbtn2_icon");
    ASSERT_TRUE(arrow && web->navigationItem()->leftBarButtonItem());
    const auto back = std::dynamic_pointer_cast<platform::ui::Button>(
        web->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->imageForState(platform::ui::ControlStateNormal), arrow);
    EXPECT_EQ(back->frame().size, arrow->size());
    // Links exist once the page has loaded, and one of them is needed below to reach the return
    // page.
    ASSERT_TRUE(runMainUntil([&] { return !web->webView()->links().empty(); }));
    EXPECT_EQ(web->webView()->request().url().absoluteString(), WQAMLWebViewController::requestURL());
    // Going from the dialog to the page replaces the popup without ending the order, so no cancel
    // may have been reported yet.
    EXPECT_EQ(caller_->cancels, 0);

    // The back question's "取消" keeps the page.
    web->backAction();
    // Going back asks first. Choosing "取消" in the question refuses the going back, not the order,
    // so the same popup must still be there.
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(
        platform::ui::AlertView::visibleAlerts().front()->message(), WQAMLWebViewController::kBackQuestion);
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    EXPECT_EQ(wq_popupViewController(*caller_), nav);

    // The first link leads to the return page. The controller recognises it while loading and
    // closes the popup, without any further tap.
    web->webView()->followLink(web->webView()->links().front().href);
    runMainUntilIdle();
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "the return page closes the popup";
    EXPECT_EQ(caller_->cancels, 1);
    expectOrderStateCleared();
}

// Changes the mode from balance to card in the list and pays with it. The choice has to arrive in
// three places: the cashier's model, its label and the submission.
TEST_F(TransferCashierFlowTest, ThePayMethodListSwitchesTheTransferToTheCardAndBackToTheCashier)
{
    openTransfer("T106", 1500);
    auto desk = cashier();
    ASSERT_TRUE(desk);
    ASSERT_EQ(
        desk->payModeStamp()->payTypeCode(), std::optional<std::string>(PaymentCashier::kBalanceTypeCode));
    ASSERT_TRUE(driver().tap(desk->payMethodView()->clickButton()));
    driver().advance(1);
    auto list = std::dynamic_pointer_cast<WQTransSelectPayMethodController>(topOfPopup());
    ASSERT_TRUE(list);
    EXPECT_FALSE(list->isFirstIn());
    EXPECT_TRUE(driver().findByText("选择支付方式"));
    driver().saveScreenshot(outputPath("transfer-pay-methods.png"));
    // The list also holds an empty entry for the new-card row, so each entry is checked before
    // use. If several cards match, the last one wins; -1 means none was found.
    long cardRow = -1;
    for (long i = 0; i < static_cast<long>(list->payMehtodItems().size()); ++i)
        if (list->payMehtodItems()[i]
            && list->payMehtodItems()[i]->payTypeCode()
                == std::optional<std::string>(PaymentCashier::kQuickPayTypeCode))
            cardRow = i;
    ASSERT_GE(cardRow, 0);
    // `IndexPath` takes the row first and the section second.
    ASSERT_TRUE(driver().tap(list->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(cardRow, 0))));
    driver().advance(1);
    // The very same cashier object is in front again. The list goes away over it, so the cashier
    // keeps its state and just takes the new mode.
    EXPECT_EQ(topOfPopup(), desk) << "the choice goes back to the cashier";
    ASSERT_EQ(
        desk->payModeStamp()->payTypeCode(), std::optional<std::string>(PaymentCashier::kQuickPayTypeCode));
    EXPECT_EQ(desk->payMethodView()->midLabel()->text(), desk->payModeStamp()->payModeTitle());
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    waitForSubmission(1);
    // The screen could show the card while the old mode is sent, so the chosen type is checked in
    // the request as well.
    EXPECT_EQ(lastTransSubmission()["payMode"][0]["payTypeCode"], Value(PaymentCashier::kQuickPayTypeCode));
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "T106"), "paid");
    // The check mark plays out and the success page reports, so nothing of the flow stays pending.
    waitForTheEnd();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "T106");
}

// An account that is not activated begins with the list, so no cashier lies beneath it. Closing it
// therefore ends the order with a cancel, where closing the list opened from the cashier would
// return there.
TEST_F(TransferCashierFlowTest, AnAccountToActivateChoosesFirstAndClosingTheListCancelsAndClears)
{
    openTransfer("T107", 500, [](PaymentCashier::Account& account) { account.activated = false; });
    auto list = std::dynamic_pointer_cast<WQTransSelectPayMethodController>(topOfPopup());
    ASSERT_TRUE(list) << "not activated: the list is the first screen";
    EXPECT_TRUE(list->isFirstIn());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQTransSelectPayMethod.back")));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    EXPECT_EQ(caller_->cancels, 1);
    expectOrderStateCleared();
}

// The row is the index of the first unusable mode, or the number of modes if all can be used. It
// is not the count of usable ones: for {false, true} that would be 1, but the row is 0.
TEST(TransferPayMethodListTest, TheNewCardRowSitsBetweenTheUsableAndTheUnusableModes)
{
    struct Case {
        std::vector<bool> usable;
        std::size_t row;
    };
    for (const Case& c : { Case { { true, true, false }, 2 }, Case { { true, true }, 2 },
             Case { { false, true }, 0 }, Case { {}, 0 } }) {
        SCOPED_TRACE(c.usable.size());
        EXPECT_EQ(WQTransSelectPayMethodController::newCardRowFor(c.usable), c.row);
    }
}

// Rows past the new-card row show the mode before them: the order state and the cashier must hear the
// pay mode's own index, whichever side of that row it is on.
TEST(TransferPayMethodListTest, RowsPastTheNewCardRowAreReportedAsTheirPayModesIndex)
{
    struct Case {
        long row;
        long newCardRow;
        long index;
    };
    // Below the new-card row the index equals the row; on it the answer is -1, as no mode belongs
    // to it; above it one is taken off. With the new-card row at 2, row 1 stays 1, row 2 gives -1
    // and row 3 gives 2.
    for (const Case& c : { Case { 0, 2, 0 }, Case { 1, 2, 1 }, Case { 2, 2, -1 }, Case { 3, 2, 2 },
             Case { 0, 0, -1 }, Case { 1, 0, 0 }, Case { 4, 0, 3 } }) {
        SCOPED_TRACE(std::to_string(c.row) + " with the new-card row at " + std::to_string(c.newCardRow));
        EXPECT_EQ(WQTransSelectPayMethodController::payModeIndexForRow(c.row, c.newCardRow), c.index);
    }
}

// The same shift inside a live list, where a row and an index are easily mixed up. This test has
// no fixture, so it resets the UI and the data center itself, at the start and at the end.
TEST(TransferPayMethodListTest, ATapPastTheNewCardRowChecksThatModeAndReportsItsIndex)
{
    platform::testing::UIDriver::resetUI();
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.resetForTesting();
    // Not grouped: an unusable mode first puts the new-card row at the top, the usable one on row 2.
    dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(Value::dictionary({ { "payModeStamp",
        Value::array({ cashiertest::payMode("余额", false, "100", true),
            cashiertest::payMode("银行卡", true, "100") }) } })));
    auto list = WQTransSelectPayMethodController::create();
    std::vector<long> heard;
    // Collects every index the list reports, so that both the values and the number of reports can
    // be compared.
    list->setSelectionPayMethodHandler([&](long index) { heard.push_back(index); });
    auto holder = platform::ui::NavigationController::create(list);
    list->loadViewIfNeeded();
    // The page is not shown in a window here, so its appearance is played by hand to run the work
    // it does when it comes up.
    list->beginAppearanceTransition(true, false);
    list->endAppearanceTransition();
    // Two modes and the empty entry of the new-card row give three rows.
    ASSERT_EQ(list->payMehtodItems().size(), 3u);
    EXPECT_FALSE(list->payMehtodItems()[0]) << "the new-card row";
    // The checked mode has index 0 but sits on row 1, since the new-card row comes before it.
    // `selectIndex` of the list is a row; `selectIndex` of the data center, checked below, is an
    // index.
    EXPECT_EQ(list->selectIndex(), 1) << "the checked mode's row";
    // Row 2 with the new-card row at 0 is mode 2 - 1 = 1. Taking the row as an index would point
    // past the two modes.
    list->selectRow(2);
    const auto& modes = dataCenter.cashierInitModel()->payModeStamp();
    EXPECT_FALSE(modes[0]->isChecked()) << "the old mode (row 1, index 0) is unchecked";
    EXPECT_TRUE(modes[1]->isChecked()) << "the tapped mode (row 2, index 1) is checked";
    EXPECT_EQ(dataCenter.selectIndex(), 1);
    EXPECT_EQ(heard, std::vector<long>({ 1 }));
    // Closing reports the choice once more, so the handler must cope with hearing the same index
    // twice.
    list->backToCashierDeskView();
    EXPECT_EQ(heard, std::vector<long>({ 1, 1 })) << "closing reports the pay mode, not its row";
    dataCenter.resetForTesting();
    platform::testing::UIDriver::resetUI();
}

// Checks the three texts of a row from the mode's data alone, without building a cell. Money
// arrives in fen as text and is shown in yuan: a single limit of "500000" becomes 5000元 and a
// balance of "1234" becomes 12.34元.
TEST(TransferPayMethodListTest, TheRowTextsFollowTheModesKindAndUsability)
{
    // `limit` without a value means the row has no second line at all, which is not the same as an
    // empty one.
    struct Case {
        const char* name;
        Value mode;
        std::string title;
        std::string more;
        std::optional<std::string> limit;
    };
    // For a card the extra text is the tail of its number without the stars: "**1234" gives
    // "(1234)". An unusable mode shows its tips and the highlighted part joined by a space, and
    // without tips it shows nothing instead.
    const std::vector<Case> cases = {
        { "card",
            Value::dictionary({ { "isUsable", true }, { "singleLimit", "500000" }, { "dayLimit", "2000000" },
                { "qpayStamp",
                    Value::dictionary(
                        { { "bankName", "工商银行" }, { "typecn", "储蓄卡" }, { "endNum", "**1234" } }) } }),
            "工商银行  储蓄卡 ", "(1234)", std::string("限额：5000元/笔,20000元/日") },
        { "instalment credit",
            Value::dictionary({ { "isUsable", true }, { "name", "青禾" }, { "payChannelCode", "BOSH" },
                { "balance", "0" } }),
            "青禾 ", "(0.00元可用)", std::string("支持分期付款") },
        { "balance",
            Value::dictionary({ { "isUsable", true }, { "name", "账户余额" }, { "balance", "1234" } }),
            "账户余额 ", "(12.34元可用)", std::nullopt },
        { "unusable with tips",
            Value::dictionary({ { "isUsable", false }, { "name", "账户余额" }, { "balance", "0" },
                { "tips", "余额不足" }, { "highlightTips", "升级账户" } }),
            "账户余额 ", "(0.00元可用)", std::string("余额不足 升级账户") },
        { "unusable without tips",
            Value::dictionary({ { "isUsable", false }, { "name", "账户余额" }, { "balance", "0" } }),
            "账户余额 ", "(0.00元可用)", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WQMPayModeStamp mode(c.mode);
        EXPECT_EQ(WQTransMethodCell::payModelText(mode), c.title);
        EXPECT_EQ(WQTransMethodCell::moreInfoText(mode), c.more);
        EXPECT_EQ(WQTransMethodCell::limitText(mode), c.limit);
    }
}

// The highlighted part of the tips is a link to the page about account categories. The test checks
// the text, the link in it and what following a link does, each with the cell on its own.
TEST_F(TransferCashierFlowTest, AnUnusableModesHighlightedTipsLinkToTheAccountCategoryPage)
{
    // Opening a link presents a page over the app, so there has to be an open cashier; it must
    // stay beneath.
    openTransfer("T108", 500);
    auto cell = WQTransMethodCell::create();
    cell->setInfoModel(
        std::make_shared<WQMPayModeStamp>(Value::dictionary({ { "isUsable", false }, { "name", "账户余额" },
            { "balance", "0" }, { "tips", "当前账户类别不支持" }, { "highlightTips", "升级账户" } })));
    const auto text = cell->limitLable()->attributedText();
    EXPECT_EQ(text.string(), "当前账户类别不支持 升级账户");
    // Stays false when no part of the text has a link, so a highlight that is merely coloured
    // fails.
    bool linked = false;
    for (const auto& run : text.runs())
        if (run.attributes.link)
            linked = *run.attributes.link == WQPayMethodCell::accountCategoryURL();
    EXPECT_TRUE(linked) << "the highlight is the account-category link";
    // An address other than the account-category one must be ignored, so text from a reply cannot
    // open any page it likes.
    WQTransMethodCell::openLink("https://elsewhere.example/page.html");
    EXPECT_FALSE(navigation_->presentedViewController() || caller_->presentedViewController())
        << "no other link opens";
    WQTransMethodCell::openLink(WQPayMethodCell::accountCategoryURL());
    driver().advance(1);
    auto shown = navigation_->presentedViewController() ? navigation_->presentedViewController()
                                                        : caller_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQUpgradeAccountLevelWebViewController>(nav->topViewController()));
    EXPECT_TRUE(wq_popupViewController(*caller_)) << "the popup stays";
}

// With an empty list of pay modes there is nothing to choose in a cashier, so the flow goes
// straight to adding a card, outside the popup.
TEST_F(TransferCashierFlowTest, ATransferWithoutPayModesOpensTheCardAddingAndNoPopup)
{
    // Repeats the number and sum given to `openTransfer` below, so that the stored reply and the
    // order in the store describe the same transfer.
    const Value data = Value::dictionary({ { "payModeStamp", Value::array() },
        { "orderInfo",
            Value::dictionary(
                { { "payOrderId", "T109" }, { "totalFee", "300" }, { "supportPayChannel", "00" } }) },
        { "qavAccountUserInfoList", Value::array({ Value::dictionary({ { "isActivate", true } }) }) },
        { "security", Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } }) } });
    // Must be stored before `openTransfer`, which already asks for the cashier data and waits for
    // it.
    ASSERT_TRUE(PaymentServer::setReply(store(), PaymentCashier::kTransCashierPath,
        Value::dictionary(
            { { "responseCode", "0000" }, { "responseMsg", "成功" }, { "responseData", data } })));
    openTransfer("T109", 300);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    auto shown = navigation_->presentedViewController() ? navigation_->presentedViewController()
                                                        : caller_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(shown);
    ASSERT_TRUE(nav);
    auto adding = std::dynamic_pointer_cast<WQTransAddBankCardController>(nav->topViewController());
    ASSERT_TRUE(adding);
    ASSERT_TRUE(adding->debitOnlyLabel()) << "debit cards only";
    EXPECT_EQ(adding->bankCardInputItemView()->frame().origin.y, 45) << "the field moves under the note";
}

// The longest path: an account without money and cards opens the cashier, adds a card, has its
// number checked, signs it with a code and pays in the same step. The card number, phone and sum
// typed or seeded at the start are followed into the later requests.
TEST_F(TransferCashierFlowTest, ANewCardIsCheckedSignedWithItsCodeAndPaysTheTransferToThePayee)
{
    // Unlike the test before, the reply is the server's own. Even without balance and cards it
    // brings a mode to show, so the cashier opens.
    openTransfer("T110", 3300, [](PaymentCashier::Account& account) {
        account.balanceFen = 0;
        account.cards.clear();
    });
    auto desk = cashier();
    ASSERT_TRUE(desk);
    ASSERT_TRUE(driver().tap(desk->payMethodView()->clickButton()));
    driver().advance(1);
    // The row closes the cashier inside the tap.
    ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付")) << driver().describeScreen();
    driver().advance(1);
    // A function and not a stored pointer, because it is asked again after each change of page. It
    // gives null while nothing is presented.
    auto shown = [&] {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            navigation_->presentedViewController() ? navigation_->presentedViewController()
                                                   : caller_->presentedViewController());
    };
    ASSERT_TRUE(shown());
    auto adding = std::dynamic_pointer_cast<WQTransAddBankCardController>(shown()->topViewController());
    ASSERT_TRUE(adding) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("添加新卡"));
    EXPECT_TRUE(driver().findByText("(暂不支持境外卡)"));

    // The supported banks first, then back to the number.
    ASSERT_TRUE(driver().tapText("支持银行列表"));
    // Waits for the list's content as well as for the page: it opens before the banks have
    // arrived.
    ASSERT_TRUE(runMainUntil([&] {
        auto list = std::dynamic_pointer_cast<WQTransBankListController>(shown()->topViewController());
        return list && !list->cardTypeList().empty();
    }));
    driver().advance(0.5);
    EXPECT_TRUE(driver().findByText("招商银行"));
    ASSERT_TRUE(driver().tapText("关闭"));
    driver().advance(1);
    // The same page object comes back, so a number already typed there would still be in it.
    ASSERT_EQ(shown()->topViewController(), adding);

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQTransAddBankCard.number")));
    // Twelve digits are one too few; the thirteenth, typed further down, turns the button on.
    ASSERT_TRUE(driver().typeText("622202123456"));
    runMainUntilIdle();
    auto next = std::dynamic_pointer_cast<platform::ui::Button>(
        driver().findByAccessibilityId("WQTransAddBankCard.next"));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled()) << "twelve digits";
    // Empties the field first, as typing appends. Otherwise the second number would be added to
    // the first.
    adding->bankCardInputItemView()->setText("");
    ASSERT_TRUE(driver().tap(adding->bankCardInputItemView()));
    ASSERT_TRUE(driver().typeText("6222021234567"));
    runMainUntilIdle();
    EXPECT_TRUE(next->isEnabled()) << "thirteen digits";
    ASSERT_TRUE(driver().tapText("下一步"));
    // The next page appears after the server has answered the check of the number, so the tap
    // alone is not enough.
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQTransQuickSignController>(shown()->topViewController()) != nullptr;
    }));
    driver().advance(0.5);
    const Value checked = Value::fromJSON(
        PaymentServer::receivedTexts(store(), sandbox::PaymentCards::kTransCardBinPath).back())
                              .value_or(Value());
    EXPECT_EQ(checked["cardNo"], Value("6222021234567"));
    EXPECT_EQ(checked["payOrderId"], Value("T110"));
    EXPECT_TRUE(checked["merchantOrderIds"].isArray());

    auto form = std::dynamic_pointer_cast<WQTransQuickSignController>(shown()->topViewController());
    // The tail is the last four digits of the number typed: 6222021234567 gives 4567. The header
    // takes the bank's name from the server's check and shows the 3300 fen as 33.00元.
    EXPECT_EQ(form->bankBinVerityInfoDto()->cardTailNum(), std::optional<std::string>("4567"));
    EXPECT_EQ(form->headerLabel()->text(), "中国工商银行储蓄卡 ( 尾号4567 ) \n支付:33.00元");
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled());
    // The button needs all three fields, so it is checked before the loop and after it. The main
    // loop runs after each text to let the form take notice of the change.
    for (const auto& [key, text] : std::vector<std::pair<std::string, std::string>> { { "fullName", "张三" },
             { "credentialsNo", "110101199001011234" }, { "cellPhone", "13922226666" } }) {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQTransQuickSign." + key))) << key;
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    EXPECT_TRUE(form->confirmToPayButton()->isEnabled());
    driver().saveScreenshot(outputPath("transfer-sign-form.png"));
    ASSERT_TRUE(driver().tapText("确认开通并支付"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQTransSMSValidationController>(shown()->topViewController())
            != nullptr;
    })) << driver().describeScreen();
    // The request for the code. It has the card record with it, in contrast to the resend for a
    // card already known, which goes without one.
    const Value asked
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCashier::kTransSendSmsPath).back())
              .value_or(Value());
    EXPECT_EQ(asked["smsType"], Value("SVS"));
    ASSERT_TRUE(asked["payMode"].isArray());
    ASSERT_EQ(asked["payMode"].size(), 1u);
    EXPECT_EQ(asked["payMode"][0]["payMoney"].integerValue(), 3300);
    // The sum has to go as a number and not as text, which the value alone would not show.
    EXPECT_TRUE(asked["payMode"][0]["payMoney"].isNumber());
    EXPECT_EQ(asked["payMode"][0]["quickPayScene"], Value("QuickSignPay"));
    EXPECT_EQ(asked["bankCardInfo"]["cardNo"], Value("6222021234567"));
    EXPECT_EQ(asked["bankCardInfo"]["mobileNo"], Value("13922226666"));
    EXPECT_EQ(asked["bankCardInfo"]["bankName"], Value("中国工商银行"));
    // Fixes the number of fields in the card record, so a field added or dropped by mistake is
    // noticed even if the others are right.
    EXPECT_EQ(asked["bankCardInfo"].size(), 9u);

    driver().advance(2.5);
    // The code goes to the phone typed for the new card and not to the account's own, so it is
    // looked up under that number.
    const std::string code
        = PaymentCashier::latestSmsCode(store(), "13922226666", PaymentCashier::kPaySmsScene).value_or("");
    ASSERT_EQ(code.size(), 6u);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySMSValidation.code")));
    ASSERT_TRUE(driver().typeText(code));
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "T110") == "paid"; }));
    runMainUntilIdle();
    // The order was paid by the request that signs the card. This transfer never goes through the
    // password page.
    EXPECT_FALSE(PaymentServer::receivedTexts(store(), PaymentCashier::kTransSignQuickPaysPath).empty());
    EXPECT_EQ(PaymentCashier::balanceFen(store(), kPayee), 100 + 3300) << "the payee is credited";
    const auto payerBills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(payerBills.empty());
    EXPECT_EQ(payerBills.back()["amount_fen"].integerValue(), 3300);
    EXPECT_FALSE(PaymentCashier::bills(store(), kPayee).empty());
    driver().advance(WQPaySMSValidationViewController::kSuccessDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "T110");
    expectOrderStateCleared();
}

// Going back from the card page depends on whether the order has pay modes. Here it has, so the
// cashier returns without a question and without a cancel; the order goes on.
TEST_F(TransferCashierFlowTest, BackFromTheCardAddingOfAnOrderWithPayModesReturnsToTheCashier)
{
    openTransfer("T111", 800);
    ASSERT_TRUE(cashier());
    ASSERT_TRUE(driver().tap(cashier()->payMethodView()->clickButton()));
    driver().advance(1);
    // The row closes the cashier inside the tap.
    ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付")) << driver().describeScreen();
    driver().advance(1);
    // The cashier closes while the card page is up, so its return below is a new popup and not one
    // that had stayed.
    EXPECT_FALSE(wq_popupViewController(*caller_));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQBase_backButton")));
    driver().advance(1);
    auto shown = navigation_->presentedViewController() ? navigation_->presentedViewController()
                                                        : caller_->presentedViewController();
    // The cast is null both when nothing is presented and when it is something other than a
    // navigation controller, so either counts as gone.
    EXPECT_FALSE(std::dynamic_pointer_cast<platform::ui::NavigationController>(shown))
        << "the card adding went";
    EXPECT_TRUE(wq_popupViewController(*caller_)) << "the cashier is back";
    EXPECT_EQ(caller_->cancels, 0);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "no question: the order has pay modes";
}

// Feeds the list a reply made for the purpose, in which neither the letters nor the kinds of card
// are in the order the page must show.
TEST_F(TransferCashierFlowTest, TheBankListShowsItsOwnNamesWithLogosSortedLettersAndCreditCardsFirst)
{
    openTransfer("TB1", 500);
    // The cashier's popup is taken away first, so the bank list can be presented by itself.
    if (wq_popupViewController(*caller_))
        wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    auto list = WQTransBankListController::initWithOrder(std::nullopt);
    auto nav = platform::ui::NavigationController::create(list);
    navigation_->presentViewController(nav, false);
    // The page's own request goes out and is answered first; the reply under test comes after it.
    ASSERT_TRUE(runMainUntil([&] {
        return !sandbox::PaymentServer::receivedTexts(store(), sandbox::PaymentCards::kTransBankListPath)
                    .empty();
    }));
    runMainUntilIdle();
    // The page was made without an order, yet the request still has its list of order numbers as
    // an array.
    const Value sent = Value::fromJSON(
        sandbox::PaymentServer::receivedTexts(store(), sandbox::PaymentCards::kTransBankListPath).back())
                           .value_or(Value());
    EXPECT_TRUE(sent["merchantOrderIds"].isArray());
    auto bank = [](const char* name) {
        return Value::dictionary({ { "bankRescName", name }, { "bankIconUrl", "" } });
    };
    // The letters are given unsorted and with numbers among them, so sorting must come from the
    // page. The banks of a letter, on the other hand, must stay as they arrive.
    list->handleReply(
        Value::dictionary({ { "creditBank",
                                Value::dictionary({ { "B", Value::array({ bank("北京银行") }) },
                                    { "A", Value::array({ bank("安徽银行"), bank("鞍山银行") }) },
                                    { "10", Value::array({ bank("十号银行") }) },
                                    { "9", Value::array({ bank("九号银行") }) } }) },
            { "depositBank", Value::dictionary({ { "G", Value::array({ bank("中国工商银行") }) } }) } }));
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_EQ(list->cardTypeList(),
        std::vector<long>({ WQBankListBaseController::kCreditCard, WQBankListBaseController::kDebitCard }));
    // Numbers come first and by value, then letters. Sorted as plain text, "10" would stand before
    // "9".
    EXPECT_EQ(list->indexSource(), std::vector<std::string>({ "9", "10", "A", "B" }));
    ASSERT_TRUE(list->segmentView());
    EXPECT_TRUE(driver().findByText("信用卡"));
    EXPECT_TRUE(driver().findByText("储蓄卡"));
    ASSERT_TRUE(list->tableView());
    // Row 1 of section 2: the sections are "9", "10", "A" and "B", so this is the second bank
    // under "A".
    auto cell = std::dynamic_pointer_cast<WQBankListCell>(
        list->cellForRowAtIndexPath(*list->tableView(), platform::ui::IndexPath(1, 2)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bankNameLabel()->text(), "鞍山银行") << "the letter's banks keep the reply's order";
    EXPECT_TRUE(driver().findByText("九号银行"));
    // Segment 0 is the credit cards and segment 1 the debit cards, as in the list of kinds above.
    // Switching replaces the letters too.
    list->didSelectedSegmentAtIndex(*list->segmentView(), 1);
    EXPECT_EQ(list->indexSource(), std::vector<std::string>({ "G" }));
    driver().saveScreenshot(outputPath("transfer-bank-list.png"));
    // The page was presented by the test itself, so the test also takes it away.
    navigation_->dismissViewControllerAnimated(false);
    runMainUntilIdle();
}

// The switch can arrive as a boolean, a number or a text, and a text may spell out a null. A real
// value sets the flag either way; the others must leave it alone, since "not said" is not "false".
TEST(TransferFlagTest, ARealCompleteUserInfoSwitchSetsTheFlagAndAbsentOrNullKeepsIt)
{
    struct Case {
        const char* name;
        Value reply;
        bool before;
        bool after;
    };
    // The starting value is chosen so that a mistake shows: the clearing cases and the keeping
    // cases both begin with true and the setting cases with false. A null taken for false would
    // clear the flag and fail.
    const std::vector<Case> cases = {
        { "false clears", Value::dictionary({ { "completeUserInfoSwitch", "false" } }), true, false },
        { "false boolean clears", Value::dictionary({ { "completeUserInfoSwitch", false } }), true, false },
        { "true sets", Value::dictionary({ { "completeUserInfoSwitch", "true" } }), false, true },
        { "1 sets", Value::dictionary({ { "completeUserInfoSwitch", 1 } }), false, true },
        { "null keeps", Value::dictionary({ { "completeUserInfoSwitch", "null" } }), true, true },
        { "(null) keeps", Value::dictionary({ { "completeUserInfoSwitch", "(null)" } }), true, true },
        { "empty keeps", Value::dictionary({ { "completeUserInfoSwitch", "" } }), true, true },
        { "JSON null keeps", Value::dictionary({ { "completeUserInfoSwitch", Value() } }), true, true },
        { "absent keeps", Value::dictionary(), true, true },
    };
    auto& center = WQDataCenter::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set afresh for each case, as the flag is shared and would otherwise still hold the
        // result of the case before.
        center.setIsNeedcompleteUserInfoSwitch(c.before);
        WQTransNetWorkClient::updateFlagAfterTransSuccess(c.reply);
        EXPECT_EQ(center.isNeedcompleteUserInfoSwitch(), c.after);
    }
    center.resetForTesting();
}

// Checks the table behind the alerts: a code decides the tag and the buttons, and whoever handles
// the tap goes by the tag. A changed tag would send the tap to another outcome.
TEST(TransferAlertTest, TheTransferCodesPickTheirButtonsAndTags)
{
    struct Case {
        const char* code;
        long tag;
        std::vector<std::string> buttons;
    };
    // Codes can share a tag, as 404500 and 0217 do. A code without a rule of its own, here 9999,
    // gets 1113 with the offer of another way to pay. The alert is asked for directly; in the
    // cashier 404500 appears as a toast instead.
    const std::vector<Case> cases = {
        { "0216", 1111, { "重试", "忘记密码" } },
        { "404500", 1112, { "取消", "找回密码" } },
        { "0217", 1112, { "取消", "找回密码" } },
        { "PAY008", 1115, { "确定" } },
        { "A9009", 1116, { "确定" } },
        { "0028", 1117, { "取消", "确定" } },
        { "0234", 1118, { "确定" } },
        { "0235", 1119, { "确定" } },
        { "0236", 1120, { "确定" } },
        { "404501", 0, { "确定" } },
        { "9999", 1113, { "取消", "其他付款方式" } },
    };
    auto target = std::make_shared<platform::ui::AlertViewDelegate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto alert = WQTransCommon::showErrorAlertViewWith(WQError(c.code, std::string("消息")), target);
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alert->title(), "  ");
        // The count is asserted first, so the loop below does not ask for a button that is not
        // there.
        ASSERT_EQ(alert->numberOfButtons(), static_cast<long>(c.buttons.size()));
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(alert->buttonTitleAtIndex(static_cast<long>(i)), c.buttons[i]);
    }
    // The alerts were really shown, and there is no fixture to remove them; tests that count
    // visible alerts would find them.
    platform::ui::AlertView::removeAll();
}

} // namespace

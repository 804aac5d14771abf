// The 2.0 cashier against the sandbox's payment server over real HTTPS, walked through the UI driver
// with the manual clock: opening, the cashier's look, the password schemes, the submission's replies,
// the success page and the refusals the opening routes.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Keyboard.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayEnterPayPasswordViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayAmountView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQCompeleteOverseaDataViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQLoginViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"

#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewAnimator.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::cashierData;
using cashiertest::CashierSandboxTest;
using cashiertest::kInitPath;
using cashiertest::kSubmitPath;
using cashiertest::okReply;
using cashiertest::payMode;
using cashiertest::refusal;
using platform::Value;
using sandbox::PaymentServer;

class CashierFlowTest : public CashierSandboxTest {
protected:
    std::shared_ptr<WQContaintViewController> container()
    {
        return std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
    }
    std::shared_ptr<WQSampleCashierController> cashier()
    {
        auto c = container();
        return c ? std::dynamic_pointer_cast<WQSampleCashierController>(c->rootViewController()) : nullptr;
    }
    std::shared_ptr<platform::ui::ViewController> topOfCashier()
    {
        auto c = container();
        return c && c->nav() ? c->nav()->topViewController() : nullptr;
    }
    void openWithOneBalanceMode(Value security = {})
    {
        PaymentServer::setReply(store(), kInitPath,
            okReply(
                cashierData(Value::array({ payMode("账户余额", true, "1234", true) }), std::move(security))));
        open();
    }
    static Value noPassword()
    {
        return Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true },
            { "isOpenJotPay", true }, { "jotAmount", "99999" } });
    }
    int outcomes() const
    {
        return static_cast<int>(caller_->finished.size() + caller_->failures.size()) + caller_->cancels;
    }
    // The check mark's three steps, the pause and the popup's slide-out.
    void playSuccess() { driver().advance(1.0 + 0.5 + 0.5 + 0.5 + 0.5); }
};

TEST_F(CashierFlowTest, OpeningGroupsUsableModesFirstChecksTheFirstAndSlidesTheCashierIn)
{
    PaymentServer::setReply(store(), kInitPath,
        okReply(cashierData(Value::array({ payMode("A", false, "100"), payMode("B", true, "1234"),
            payMode("C", false, "100"), payMode("D", true, "1000") }))));
    WQPayPortal::submitOrder(description(), 7, caller_);
    EXPECT_TRUE(WQDataCenter::sharedInstance().isOpenInatallMentCoupon());
    EXPECT_TRUE(WQDataCenter::sharedInstance().cacheOrderInfo());
    EXPECT_EQ(WQDataCenter::sharedInstance().cacheCashierType(), 7);
    EXPECT_TRUE(platform::ui::ProgressHUD::HUDForView(*navigation_->view())) << "the logo overlay";
    ASSERT_TRUE(runMainUntil([&] { return container() != nullptr; }));
    EXPECT_EQ(PaymentServer::receivedTexts(store(), kInitPath).size(), 1u) << "kind 7 uses the default path";
    auto page = cashier();
    ASSERT_TRUE(page);
    EXPECT_TRUE(platform::ui::ViewAnimator::shared().hasAnimations(*page->cashierContentView()))
        << "it slides in";
    driver().advance(0.3);
    EXPECT_EQ(page->cashierContentView()->frame().origin.y, 0);
    driver().advance(1);
    EXPECT_FALSE(platform::ui::ProgressHUD::HUDForView(*navigation_->view()));

    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    ASSERT_EQ(model->payModeStamp().size(), 4u);
    std::string order;
    for (const auto& mode : model->payModeStamp())
        order += mode->name().value_or("?");
    EXPECT_EQ(order, "BDAC");
    EXPECT_TRUE(model->payModeStamp()[0]->isChecked());
    EXPECT_EQ(WQDataCenter::sharedInstance().payMoney(), std::optional<std::string>("1234"));
    EXPECT_EQ(
        WQDataCenter::sharedInstance().delegate(), std::static_pointer_cast<VAZUdoVADDelegate>(caller_));

    EXPECT_TRUE(driver().findByText("普路摩收银台"));
    EXPECT_TRUE(driver().findByText("￥12.34"));
    EXPECT_TRUE(driver().findByText("确认支付"));
    EXPECT_EQ(page->payMethodView()->midLabel()->text(), "B");
    EXPECT_TRUE(page->payMethodView()->redDotView()->isHidden());
    driver().saveScreenshot(outputPath("cashier-half-screen.png"));
}

TEST_F(CashierFlowTest, AnEmptyPayModeListOpensTheAddCardPageAndAnInactiveAccountThePayMethodList)
{
    PaymentServer::setReply(store(), kInitPath, okReply(cashierData(Value::array())));
    open();
    auto page = presentedPage();
    ASSERT_TRUE(page);
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(page);
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->viewControllers().front()));
    EXPECT_FALSE(container());
}

TEST_F(CashierFlowTest, AnInactiveAccountSeesThePayMethodListFirst)
{
    auto data = cashierData(Value::array({ payMode("B", true, "1234", true) }));
    data.set("qavAccountUserInfoList", Value::array({ Value::dictionary({ { "isActivate", false } }) }));
    PaymentServer::setReply(store(), kInitPath, okReply(data));
    open();
    ASSERT_TRUE(container());
    EXPECT_TRUE(std::dynamic_pointer_cast<WQSelectPayMethodController>(topOfCashier()));
    EXPECT_TRUE(cashier()->selectPayMethodController()->isFirstIn());
    EXPECT_EQ(cashier()->view()->tag(), 1);
}

TEST_F(CashierFlowTest, SixDigitsPayTheOrderAndTheCallerHearsTheSuccessAfterTheCheckMark)
{
    openDemoOrder("P7001", 1234);
    const long long before = demo_.balanceFen;
    ASSERT_TRUE(cashier());
    EXPECT_TRUE(driver().findByText("￥12.34"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(password);
    EXPECT_TRUE(driver().findByText("输入支付密码"));
    EXPECT_EQ(password->parameters()["payPwd"], Value("")) << "the page gets no password";
    EXPECT_FALSE(password->confirmPaymentButton()->superview()) << "scheme 0 has no pay button";
    ASSERT_TRUE(driver().typeText("13578"));
    ASSERT_TRUE(driver().deleteBackward(1));
    ASSERT_TRUE(driver().typeText("91"));
    driver().advance(0.1);
    ASSERT_TRUE(driver().deleteBackward(1)) << "an edit inside the 0.15 s";
    ASSERT_TRUE(driver().typeText("0"));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return !password->isSubmitting() && !lastSubmission().isNull(); }));
    runMainUntilIdle();
    EXPECT_EQ(PaymentServer::receivedTexts(store(), kSubmitPath).size(), 1u) << "one submission";
    auto sent = lastSubmission();
    EXPECT_EQ(sent["payPwd"], Value("******")) << "a password was sent (the server masks it in its record)";
    EXPECT_EQ(sent["simplePass"], Value("1"));
    EXPECT_EQ(sent["orderType"], Value("00"));
    EXPECT_EQ(sent["installment"], Value("1"));
    EXPECT_EQ(sent["payOrderId"], Value("P7001"));
    EXPECT_TRUE(password->passcodeTextField()->passcode().empty()) << "the digits are gone after sending";
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), "P7001"), "paid")
        << "the digits shown, hashed, paid it";

    auto success = std::dynamic_pointer_cast<WQPayHalfScreenSuccessfulViewController>(topOfCashier());
    ASSERT_TRUE(success);
    EXPECT_EQ(success->hintView()->currentStep(), 1);
    driver().advance(1.0);
    EXPECT_EQ(success->hintView()->currentStep(), 2);
    driver().saveScreenshot(outputPath("cashier-success.png"));
    driver().advance(1.0);
    EXPECT_FALSE(success->hintView()->isRuning());
    driver().saveScreenshot(outputPath("cashier-success-done.png"));
    EXPECT_TRUE(caller_->finished.empty()) << "nothing before the popup has gone";
    driver().advance(0.5);
    driver().advance(0.5);
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->statusMessage(), "未知错误。");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P7001");
    EXPECT_FALSE(wq_popupViewController(*caller_));
    EXPECT_FALSE(WQDataCenter::sharedInstance().delegate());
    WQPayCommon::prepareToCloseCashier();
    EXPECT_EQ(caller_->finished.size(), 1u) << "a second end sends nothing";
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), "13800138000"), before - 1234);
    const auto bills = sandbox::PaymentCashier::bills(store(), "13800138000");
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 1234);
}

// A quick finger confirms while the cashier is still sliding in: the password page still comes up
// with its six-digit keys, and the digits typed pay the order.
TEST_F(CashierFlowTest, ConfirmingWhileTheCashierSlidesInBringsUpTheSixDigitKeys)
{
    startDemoOrder("P7002", 500);
    // Small steps of the clock, so the tap comes within the slide's first moments.
    for (int step = 0; step < 500 && !(cashier() && driver().findByText("确认支付")); ++step) {
        driver().advance(0.02);
    }
    ASSERT_EQ(container()->appearance(), platform::ui::ViewController::Appearance::Appearing)
        << "the cashier is still on its way in";
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(password);
    EXPECT_EQ(password->appearance(), platform::ui::ViewController::Appearance::Appeared);
    EXPECT_TRUE(password->passcodeTextField()->passcodeTextField()->isFirstResponder());
    EXPECT_TRUE(platform::ui::Keyboard::shared().isVisible()) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("135790"));
    driver().advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "P7002") == "paid"; }));
    EXPECT_TRUE(paidCashierCloses());
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
}

TEST_F(CashierFlowTest, TheComplexPasswordGoesAsTypedOnceSixCharactersEnableTheButton)
{
    openDemoOrder("P7002", 500, false);
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(password);
    auto button = password->confirmPaymentButton();
    ASSERT_TRUE(driver().typeText("Pay20"));
    EXPECT_FALSE(button->isEnabled());
    ASSERT_TRUE(driver().typeText("26pwd"));
    EXPECT_TRUE(button->isEnabled());
    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(runMainUntil([&] { return !lastSubmission().isNull() && !password->isSubmitting(); }));
    EXPECT_EQ(lastSubmission()["simplePass"], Value("2"));
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), "P7002"), "paid")
        << "the password as typed paid it";
    // The check mark plays out and the success page reports, so nothing of the flow stays pending.
    playSuccess();
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P7002");
}

TEST_F(CashierFlowTest, WithinTheNoPasswordLimitTheCashierSubmitsAtOnceShowingPaying)
{
    openWithOneBalanceMode(Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true },
        { "isOpenJotPay", true }, { "jotAmount", "2000" } }));
    auto page = cashier();
    page->submitToPayAction();
    EXPECT_EQ(page->confirmPaymentButton()->displayedText(), "支付中...");
    EXPECT_FALSE(page->confirmPaymentButton()->isEnabled());
    ASSERT_TRUE(runMainUntil([&] { return !lastSubmission().isNull(); }));
    EXPECT_EQ(lastSubmission()["payPwd"], Value(""));
    EXPECT_EQ(lastSubmission()["simplePass"], Value(""));
}

TEST_F(CashierFlowTest, FaceFreeAccountsSubmitWithSchemeThree)
{
    openWithOneBalanceMode(Value::dictionary({ { "isReqPaymentPwd", true }, { "isFaceFreePwd", true } }));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] { return !lastSubmission().isNull(); }));
    EXPECT_EQ(lastSubmission()["simplePass"], Value("3"));
}

TEST_F(CashierFlowTest, ADoubleTapOnConfirmSendsOneSubmission)
{
    openWithOneBalanceMode(Value::dictionary({ { "isReqPaymentPwd", true }, { "isFaceFreePwd", true } }));
    // The answer takes a while, so the submission is still in flight when the second finger lands.
    sandbox::SandboxServer::Fault slow;
    slow.delaySeconds = 0.5;
    paymenttest::server().setFault(
        sandbox::HostRole::PaymentServer, std::string(PaymentServer::kBasePath) + "/" + kSubmitPath, slow);
    auto page = cashier();
    ASSERT_TRUE(page);
    auto button = page->confirmPaymentButton();
    auto window = std::dynamic_pointer_cast<platform::ui::View>(button->window());
    ASSERT_TRUE(window);
    const auto bounds = button->bounds();
    const auto point = button->convertPointToView(
        { bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2 }, window.get());
    // Two fingers in quick succession, both before the reply (the driver's own taps wait for it).
    platform::ui::EventDispatcher::tap(window, point);
    platform::ui::EventDispatcher::tap(window, point);
    // And the action itself, sent again in the same turn.
    page->submitToPayAction();
    EXPECT_EQ(page->confirmPaymentButton()->displayedText(), "支付中...");
    ASSERT_TRUE(runMainUntil([&] { return !page->confirmPaymentButton()->isLoading(); }));
    runMainUntilIdle();
    EXPECT_EQ(PaymentServer::receivedTexts(store(), kSubmitPath).size(), 1u);
}

TEST_F(CashierFlowTest, AWrongPasswordOffersRetryOrRecoveryAndRetryClearsTheField)
{
    openWithOneBalanceMode();
    PaymentServer::setReply(store(), kSubmitPath, refusal("PAY004", "支付密码错误，还可以输入2次"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText("111111"));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), 1111);
    EXPECT_EQ(alert->message(), "支付密码错误，还可以输入2次");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "重试");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "忘记密码");
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(password);
    EXPECT_TRUE(password->passcodeTextField()->passcode().empty());
    EXPECT_TRUE(password->passcodeTextField()->passcodeTextField()->isFirstResponder());
    EXPECT_EQ(outcomes(), 0);
}

TEST_F(CashierFlowTest, ANetworkFailureGivesAToastAndAFreshFieldWithoutAlert)
{
    openWithOneBalanceMode();
    PaymentServer::setRawReply(store(), kSubmitPath, "not json");
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText("111111"));
    driver().advance(0.15);
    auto password = std::dynamic_pointer_cast<WQPayEnterPayPasswordViewController>(topOfCashier());
    ASSERT_TRUE(password);
    ASSERT_TRUE(runMainUntil([&] { return !password->isSubmitting(); }));
    runMainUntilIdle();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_TRUE(driver().findByText(WQNetWorkClient::kNotJSONMessage)) << driver().describeScreen();
    EXPECT_TRUE(password->passcodeTextField()->passcodeTextField()->isFirstResponder());
}

TEST_F(CashierFlowTest, NeedSmsClosesTheCashierAndPresentsTheSmsPage)
{
    openWithOneBalanceMode(Value::dictionary(
        { { "isReqPaymentPwd", true }, { "isOpenJotPay", true }, { "jotAmount", "99999" } }));
    PaymentServer::setReply(store(), kSubmitPath,
        okReply(Value::dictionary({ { "needSms", true }, { "payOrderId", "P5" },
            { "smsInfo", Value::dictionary({ { "hidePhone", "138****0000" } }) } })));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] { return presentedPage() != nullptr; }));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
    ASSERT_TRUE(nav);
    auto sms = std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->viewControllers().front());
    ASSERT_TRUE(sms);
    EXPECT_EQ(sms->validationType(), 1);
    ASSERT_EQ(sms->smsPaymodeList().size(), 1u);
    EXPECT_EQ(sms->smsPaymodeList()[0]["payMoney"], Value("1234"));
    ASSERT_TRUE(sms->paysModel());
    EXPECT_TRUE(sms->paysModel()->needSms());
    EXPECT_EQ(WQDataCenter::sharedInstance().orderInfo_payOrderId(), "P5");
}

struct AlertCase {
    const char* code;
    long tag;
    std::vector<std::string> buttons;
};

TEST_F(CashierFlowTest, TheErrorAlertChoosesButtonsAndTagByCode)
{
    const std::vector<AlertCase> cases = {
        { "PAY004", 1111, { "重试", "忘记密码" } },
        { "0216", 1111, { "重试", "忘记密码" } },
        { "PAY003", 1112, { "取消", "找回密码" } },
        { "QAVMBR_ERR0050", 1112, { "取消", "找回密码" } },
        { "PAY008", 1115, { "确定" } },
        { "A9009", 1116, { "确定" } },
        { "0234", 1118, { "确定" } },
        { "0235", 1119, { "确定" } },
        { "0236", 1120, { "确定" } },
        { "404501", 0, { "确定" } },
        { "XYZ", 1113, { "取消", "其他付款方式" } },
    };
    auto target = WQSampleCashierController::create();
    for (const auto& c : cases) {
        auto alert = WQPayCommon::showErrorAlertViewWith(WQError(c.code, std::string("m")), target);
        EXPECT_EQ(alert->title(), "  ") << c.code;
        EXPECT_EQ(alert->tag(), c.tag) << c.code;
        ASSERT_EQ(alert->numberOfButtons(), static_cast<long>(c.buttons.size())) << c.code;
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(alert->buttonTitleAtIndex(static_cast<long>(i)), c.buttons[i]) << c.code;
        EXPECT_EQ(alert->delegate() != nullptr, std::string(c.code) != "404501") << c.code;
        platform::ui::AlertView::removeAll();
    }
}

TEST_F(CashierFlowTest, PaidAnywayAndFailedRepliesEndTheOrder)
{
    openWithOneBalanceMode(noPassword());
    PaymentServer::setReply(store(), kSubmitPath, refusal("0235", "失败"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    ASSERT_EQ(caller_->failures.size(), 1u);
    EXPECT_EQ(caller_->failures[0], std::nullopt);
    EXPECT_FALSE(wq_popupViewController(*caller_));

    openWithOneBalanceMode(noPassword());
    PaymentServer::setReply(store(), kSubmitPath, refusal("0234", "处理中"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P100");
}

TEST_F(CashierFlowTest, OtherPayMethodOpensTheListAndCancelEndsTheOrder)
{
    openWithOneBalanceMode(noPassword());
    PaymentServer::setReply(store(), kSubmitPath, refusal("9999", "余额不足"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    ASSERT_TRUE(driver().tapAlertButton("其他付款方式"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQSelectPayMethodController>(topOfCashier()));
    EXPECT_EQ(outcomes(), 0);
    // The list lies over the cashier: back to it, then its close button.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQSelectPayMethodController_back")))
        << driver().describeScreen();
    driver().advance(1);
    ASSERT_TRUE(
        driver().tap(driver().findByAccessibilityId("WQSampleCashierController_closeCashierDeskButton")))
        << driver().describeScreen();
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 1);
}

TEST_F(CashierFlowTest, TheSuccessIsReportedOnceEvenWhenThePopupIsTornDownFirst)
{
    openWithOneBalanceMode(noPassword());
    PaymentServer::setReply(store(), kSubmitPath, okReply(Value::dictionary({ { "payOrderId", "P9" } })));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQPayHalfScreenSuccessfulViewController>(topOfCashier()) != nullptr;
    }));
    std::weak_ptr<WQPayHalfScreenSuccessfulViewController> weakSuccess
        = std::dynamic_pointer_cast<WQPayHalfScreenSuccessfulViewController>(topOfCashier());
    wq_dismissPopupViewController(*caller_);
    WQDataCenter::sharedInstance().setGlobalContainerController(nullptr);
    runMainUntilIdle();
    EXPECT_FALSE(weakSuccess.expired()) << "the page waits to report";
    playSuccess();
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P9");
    driver().advance(5);
    EXPECT_EQ(caller_->finished.size(), 1u);
    EXPECT_TRUE(weakSuccess.expired()) << "and goes once it has";
}

TEST_F(CashierFlowTest, RefusalsOpenThePageThatResolvesThem)
{
    PaymentServer::setReply(store(), kInitPath, refusal("0028", "未实名"));
    open();
    auto prompt
        = std::dynamic_pointer_cast<WQCompeleteOverseaDataViewController>(wq_popupViewController(*caller_));
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->errorType(), 28);
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(),
        WQCompeleteOverseaDataViewController::messageForType(28));
    EXPECT_TRUE(caller_->failures.empty());
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    EXPECT_EQ(caller_->cancels, 0) << "only once the popup has gone";
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 1);

    PaymentServer::setReply(store(), kInitPath, refusal("0052", "需要高级实名"));
    open();
    auto aml = std::dynamic_pointer_cast<WQAMLDialogController>(wq_popupViewController(*caller_));
    ASSERT_TRUE(aml);
    EXPECT_EQ(aml->type(), 1);
    EXPECT_EQ(aml->code(), "0052");
    EXPECT_EQ(aml->msg(), std::optional<std::string>("需要高级实名"));
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    driver().advance(1);
    EXPECT_EQ(caller_->cancels, 2);

    PaymentServer::setReply(store(), kInitPath, refusal("0405", "请登录"));
    open();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQLoginViewController>(nav->viewControllers().front()));
    navigation_->dismissViewControllerAnimated(false);
    driver().advance(1);

    PaymentServer::setReply(store(), kInitPath, refusal("7777", "订单不存在"));
    WQDataCenter::sharedInstance().setDelegate(nullptr);
    open();
    ASSERT_EQ(caller_->failures.size(), 1u);
    EXPECT_EQ(caller_->failures[0], std::optional<std::string>("订单不存在"));
    EXPECT_FALSE(presentedPage());
    EXPECT_FALSE(wq_popupViewController(*caller_));
    EXPECT_FALSE(WQDataCenter::sharedInstance().delegate()) << "the caller is not stored on this route";
}

TEST_F(CashierFlowTest, GoingOnFromTheOverseasPromptLogsInOnTrustAndOpensTheWebPage)
{
    PaymentServer::setReply(store(), kInitPath, refusal("0027", "未激活"));
    open();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(runMainUntil([&] { return presentedPage() != nullptr; }));
    driver().advance(1);
    const auto trust = paymenttest::server().receivedRequests(sandbox::HostRole::Passport, "/ids/trustLogin");
    ASSERT_EQ(trust.size(), 1u) << "the trust-login GET";
    EXPECT_EQ(trust[0].query,
        "sysCode=qav&mode=restrict&targetUrl=" + WQURLEncoding(WQPayCommon::trustLoginTargetForType(27)))
        << "the target travels encoded, so its own query stays inside it";
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
    ASSERT_TRUE(nav);
    auto web = std::dynamic_pointer_cast<WQWebViewController>(nav->viewControllers().front());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url(), WQPayCommon::webPageURLForType(27));
    EXPECT_NE(web->url().find("complete/doCompleteUserInfoInit.htm?backUrl=https://"), std::string::npos);
    EXPECT_NE(web->url().find("/paysdk/activate/success.html"), std::string::npos);
}

} // namespace

namespace {

Value wqCreditMode(const Value& installments, bool checked)
{
    return Value::dictionary({ { "name", "青禾" }, { "payTypeCode", "QAV_CREDITPAYMENT" },
        { "payChannelCode", "CREDIT" }, { "isUsable", true }, { "isChecked", checked },
        { "canInstallment", true }, { "supportInstallments", true }, { "finalPayAmount", "1234" },
        { "installments", installments }, { "protocolUrl", "https://a.example/credit" },
        { "activeStatus", "00" }, { "autoRepayStatus", "01" } });
}

TEST_F(CashierFlowTest, TheCreditMethodShowsItsHintAndAgreementAndTheButtonAsksToAgree)
{
    struct HintCase {
        Value installments;
        std::string hint;
        long kept;
    };
    for (const auto& c : { HintCase { Value("null"), "青禾(30天免息)", 1 },
             HintCase { Value(), "青禾(30天免息)", 1 }, HintCase { Value("6"), "青禾(6期)", 6 } }) {
        PaymentServer::setReply(
            store(), kInitPath, okReply(cashierData(Value::array({ wqCreditMode(c.installments, true) }))));
        open();
        auto page = cashier();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->payMethodView()->midLabel()->attributedText().string(), c.hint);
        EXPECT_EQ(page->currentSelectinstallments(), c.kept);
        EXPECT_EQ(page->confirmPaymentButton()->displayedText(), "同意协议并支付");
        EXPECT_TRUE(driver().findByText("《青禾使用协议》"));
        page->canclePayment();
        driver().advance(1);
    }
}

TEST_F(CashierFlowTest, AFixedSaleStrikesTheTotalThroughAndFillsTheDiscountRow)
{
    auto mode = payMode("账户余额", true, "1034", true);
    mode.set("promotion",
        Value::dictionary(
            { { "qavSalesInfo",
                  Value::dictionary({ { "totalAmount", "200" },
                      { "salesInfo",
                          Value::array({ Value::dictionary({ { "activityName", "立减2元" },
                              { "orderSaleAmount", "200" }, { "isChannelSale", false } }) }) } }) },
                { "qavCouponsInfo",
                    Value::dictionary({ { "totalAmount", "300" },
                        { "couponsInfo",
                            Value::array({ Value::dictionary(
                                { { "couponName", "满减券" }, { "showAmount", "300" } }) }) } }) } }));
    auto other = payMode("银行卡", true, "1234");
    PaymentServer::setReply(store(), kInitPath, okReply(cashierData(Value::array({ mode, other }))));
    open();
    auto page = cashier();
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("￥10.34"));
    EXPECT_EQ(page->paymentAmountView()->originalCostLabel()->attributedText().string(), "￥12.34");
    EXPECT_TRUE(driver().findByText("优惠信息"));
    EXPECT_TRUE(driver().findByText("-2.00"));
    EXPECT_TRUE(driver().findByText("-3.00"));
    driver().saveScreenshot(outputPath("cashier-with-discounts.png"));
    // Picking the other mode re-runs the layout: no discount, no struck price.
    page->setDefaultPayModeWith(1, false);
    EXPECT_TRUE(driver().findByText("￥12.34"));
    EXPECT_FALSE(driver().findByText("-2.00"));
}

TEST_F(CashierFlowTest, PickingAModeWithinTheNoPasswordLimitSwitchesTheConfirmAction)
{
    auto dear = payMode("银行卡", true, "5000", true);
    auto cheap = payMode("账户余额", true, "800");
    PaymentServer::setReply(store(), kInitPath,
        okReply(cashierData(Value::array({ dear, cheap }),
            Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true },
                { "isOpenJotPay", true }, { "jotAmount", "1000" } }))));
    open();
    auto page = cashier();
    ASSERT_TRUE(page);
    EXPECT_EQ(WQDataCenter::sharedInstance().cashierInitModel()->currentViewScheme(), 0);
    WQDataCenter::sharedInstance().cashierInitModel()->payModeStamp()[0]->setIsChecked(false);
    page->setDefaultPayModeWith(1, false);
    EXPECT_EQ(WQDataCenter::sharedInstance().cashierInitModel()->currentViewScheme(), 2);
    page->submitToPayAction();
    ASSERT_TRUE(runMainUntil([&] { return !lastSubmission().isNull(); }));
    EXPECT_EQ(lastSubmission()["simplePass"], Value(""));
    EXPECT_EQ(lastSubmission()["payMode"][0]["payMoney"], Value("800"));
}

} // namespace

namespace {

TEST_F(CashierFlowTest, OpeningClosesTheKeyboardOfThePageFirst)
{
    auto field = platform::ui::TextField::create(platform::gfx::Rect(10, 100, 200, 30));
    caller_->view()->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    PaymentServer::setReply(store(), kInitPath, refusal("7777", "订单不存在"));
    WQPayPortal::submitOrder(description(), 0, caller_);
    EXPECT_FALSE(field->isFirstResponder()) << "at once, before the cashier data is asked for";
    ASSERT_TRUE(runMainUntil([&] { return !caller_->failures.empty(); }));
}

} // namespace

namespace {

TEST_F(CashierFlowTest, TheRedDotShowsOnlyForDiscountsBeyondTheChosenMethods)
{
    auto withChannelSale = [](const std::string& name, bool checked) {
        auto mode = payMode(name, true, "1000", checked);
        mode.set("promotion",
            Value::dictionary({ { "qavSalesInfo",
                Value::dictionary({ { "salesInfo",
                    Value::array({ Value::dictionary({ { "activityName", "渠道立减" },
                        { "orderSaleAmount", "234" }, { "isChannelSale", true } }) }) } }) } }));
        return mode;
    };
    PaymentServer::setReply(
        store(), kInitPath, okReply(cashierData(Value::array({ withChannelSale("甲", true) }))));
    open();
    ASSERT_TRUE(cashier());
    EXPECT_TRUE(cashier()->payMethodView()->redDotView()->isHidden())
        << "the one discount is the chosen method's";
    cashier()->canclePayment();
    driver().advance(1);

    PaymentServer::setReply(store(), kInitPath,
        okReply(cashierData(Value::array({ withChannelSale("甲", true), withChannelSale("乙", false) }))));
    open();
    ASSERT_TRUE(cashier());
    EXPECT_FALSE(cashier()->payMethodView()->redDotView()->isHidden()) << "another method has a discount too";
    cashier()->changePayMethod();
    EXPECT_TRUE(cashier()->payMethodView()->redDotView()->isHidden()) << "opening the list hides it";
}

} // namespace

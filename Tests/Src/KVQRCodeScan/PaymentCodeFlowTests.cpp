// The payment code as a user reaches it: the home's "付款码" button, the code switched on with the
// six-digit pay password, the code read off the rendered page, taken by a merchant for an amount and
// paid in the cashier; then the bills. Against the sandbox over HTTPS on the manual clock.

#include "Tests/Src/KVQRCodeScan/PayContainerAppTest.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/KVQRCodeScan/QRCodeTestTables.h"

#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Coupon/Controller/KVCouponSuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/Model/KVSetBrightNessOperationModel.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/KVQRCodeScan/View/ShowImageFullScreen.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/Device/Screen.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"

#include <algorithm>

namespace {

using platform::gfx::CodeType;
using sandbox::QRCodeRole;

class PaymentCodeFlowTest : public paycodetest::PayContainerAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        if (HasFatalFailure())
            return;
        QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
        // The bill detail the home tab opens after a payment asks the bill role.
        sandbox::BillListRole::install(apptest::appServer(), apptest::appEnvelope());
        setOfflinePaymentCodeTables(madeUpOfflineTables());
        ASSERT_TRUE(QRCodeRole::setSetting(
            store(), QRCodeRole::kOfflineTablesSetting, madeUpOfflineTables().toValue().toJSON()));
    }
    void TearDown() override
    {
        setOfflinePaymentCodeTables(std::nullopt);
        MoneyAppTest::TearDown();
    }

    // From the home's button to the container with the code switched on with the six digits.
    std::shared_ptr<PayCodeContainerCommonViewController> openCodeSwitchedOn()
    {
        launchApp();
        signInDemo();
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode")))
            << driver().describeScreen();
        std::shared_ptr<PayCodeContainerCommonViewController> container;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    container = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
                        homeNavigation()->topViewController()));
            },
            10));
        if (!container)
            return nullptr;
        EXPECT_TRUE(waitForText(KVPasscodeView::kTitle)) << driver().describeScreen();
        EXPECT_EQ(container->title(), "开启付款码");
        EXPECT_FALSE(container->payCodeNoLoadView()->isHidden());
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(driver().typeText(demo().simplePayPassword));
        EXPECT_TRUE(
            runMainUntil([&] { return !container->paymentCodecontroller()->currentCode().empty(); }, 30))
            << driver().describeScreen();
        settle(2);
        return container;
    }

    // The next unpaid-order query opens the cashier for the taken order (both timers stop); the six
    // digits pay it.
    void payInCashierWithinTheNextQuery(
        const std::shared_ptr<PaymentCodeViewController>& page, const std::string& payOrderId)
    {
        advance(2);
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
            << driver().describeScreen();
        EXPECT_FALSE(page->isRefreshTimerRunning());
        EXPECT_FALSE(page->isQueryTimerRunning());
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        advance(1);
        ASSERT_TRUE(driver().findByText("输入支付密码")) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(
            [&] { return sandbox::PaymentCashier::orderStatus(store(), payOrderId) == "paid"; }, 60));
    }

    // The pay-password recovery that a "忘记密码" starts: its security-type query (the one after the
    // `asked` ones before it) sent, then its flow on top of the screen, settled a second; none, with a
    // failure, when either did not come.
    std::shared_ptr<KVProtocolNavigationController> waitForRecoveryFlow(std::size_t asked)
    {
        if (!runMainUntil(
                [&] { return requestsTo("/ridozaze/paymentPwd/querySecurityType.do") == asked + 1; }, 30)) {
            ADD_FAILURE() << "the recovery did not ask the security type";
            return nullptr;
        }
        std::shared_ptr<KVProtocolNavigationController> flow;
        if (!runMainUntil(
                [&] {
                    auto top = driver().topPage();
                    return top
                        && static_cast<bool>(flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(
                                                 top->navigationController()));
                },
                30)) {
            ADD_FAILURE() << "the recovery's pages did not come up\n" << driver().describeScreen();
            return nullptr;
        }
        settle(1);
        return flow;
    }

    // Time passing second by second, as it does on a phone, so each query is answered before the next.
    void passTime(double seconds)
    {
        for (double passed = 0; passed < seconds; passed += 1) {
            advance(1);
            runMainUntilIdle();
        }
    }

    // The QR code and the bar code read off the rendered screen.
    std::vector<platform::gfx::CodeReading> readScreen(const std::string& png)
    {
        auto picture = driver().snapshotScreen();
        EXPECT_TRUE(picture);
        if (!picture)
            return {};
        (void)picture->writePNG(outputPath(png));
        return platform::gfx::Codes::readCodes(*picture);
    }
    // A merchant takes the code and its till charges the order without this page's cashier: the payment
    // server's record of it, the order paid and the member's bill.
    QRCodeRole::Taken paidAtTheTill(const std::string& code, long long fen)
    {
        auto taken = QRCodeRole::takeCode(store(), code, fen);
        if (!taken.ok())
            return taken;
        EXPECT_TRUE(store().execute(
            "UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = ?", { taken.payOrderId }));
        EXPECT_TRUE(
            store().execute("INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, "
                            "kind, created_at) VALUES (?, ?, '商户消费', ?, ?, 'merchant', 0)",
                { demo().loginName, taken.payOrderId, fen, sandbox::PaymentCashier::kBalanceTypeCode }));
        return taken;
    }

    // The home tab's bill detail of a paid order, whole: its table shows the amount, the status and the
    // order's rows, and no refusal sheet stands over a grey page.
    void expectWholeBillDetail(const std::string& amount)
    {
        ASSERT_TRUE(
            runMainUntil([&] { return topClass(homeNavigation()) == "KVBillDetailViewController"; }, 30))
            << topClass(homeNavigation()) << "\n"
            << driver().describeScreen();
        auto detail
            = std::dynamic_pointer_cast<KVBillDetailViewController>(homeNavigation()->topViewController());
        ASSERT_TRUE(detail);
        EXPECT_TRUE(runMainUntil([&] { return !detail->myTableView()->isHidden(); }, 30))
            << driver().describeScreen();
        settle(1);
        for (const std::string& text : { "-" + amount, std::string("交易成功"), std::string("订单金额"),
                 std::string("支付方式"), amount })
            EXPECT_TRUE(driver().findByText(text)) << text << "\n" << driver().describeScreen();
        EXPECT_FALSE(driver().findByText("订单不存在")) << driver().describeScreen();
    }

    static std::string textOf(const std::vector<platform::gfx::CodeReading>& readings, CodeType type)
    {
        for (const auto& reading : readings)
            if (reading.type == type)
                return reading.text;
        return {};
    }
};

TEST_F(PaymentCodeFlowTest, ACodeReadOffThePageIsTakenByAMerchantAndPaidInTheCashier)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    EXPECT_EQ(container->title(), "付款");
    EXPECT_TRUE(container->payCodeNoLoadView()->isHidden());
    EXPECT_EQ(QRCodeRole::state(store(), demo().loginName), "1");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(
                  PayCodeContainerCommonViewController::openStateKey(Config::currentConfig().accountNo())),
        PayCodeContainerCommonViewController::kOpenValue);
    // The six digits went as their lower-case MD5, inside the encrypted data.
    const auto switched = lastFields(QRCodeRole::kSettingPath, "userSettingPayment");
    EXPECT_EQ(switched["state"].string(), "1");
    EXPECT_EQ(switched["pwd"].string(), sandbox::PaymentCashier::simpleWireForm(demo().simplePayPassword));

    const std::string code = page->currentCode();
    ASSERT_EQ(code.size(), 19u) << code;
    EXPECT_EQ(code[0], '8');
    EXPECT_EQ(page->barCodeLbl()->text(),
        code.substr(0, 4) + " " + code.substr(4, 4) + " " + code.substr(8, 4) + " " + code.substr(12));
    EXPECT_EQ(page->barImage()->pixelWidth(), 332);
    const auto readings = readScreen("payment-code.png");
    EXPECT_EQ(textOf(readings, CodeType::QR), code);
    EXPECT_EQ(textOf(readings, CodeType::Code128), code) << readings.size();
    EXPECT_TRUE(page->isRefreshTimerRunning());
    EXPECT_TRUE(page->isQueryTimerRunning());
    // Each footer icon's label stands whole under its picture (the top 36 points of the 36 × 56 icon).
    for (const auto& icon : { container->payCodeButn(), container->scanQRCodeBtn() }) {
        icon->layoutIfNeeded();
        const auto label = icon->titleLabel()->frame();
        EXPECT_GE(label.minY(), 36) << icon->currentTitle();
        EXPECT_LE(label.maxY(), icon->bounds().size.height) << icon->currentTitle();
        EXPECT_GE(label.size.width + 0.5, icon->titleLabel()->intrinsicContentSize().width)
            << icon->currentTitle();
    }
    // The pay-method line's grey name and blue "| 更换" stand on white (on the page's blue they could
    // not be read), whole, and nothing covers it.
    auto line = std::dynamic_pointer_cast<platform::ui::Button>(
        driver().findByAccessibilityId("paymentcode.payMethod"));
    ASSERT_TRUE(line) << driver().describeScreen();
    EXPECT_EQ(line->currentTitle(), "账户余额 | 更换");
    EXPECT_EQ(line->backgroundColor(), std::optional(platform::gfx::Color::whiteColor()));
    line->layoutIfNeeded();
    EXPECT_GE(line->titleLabel()->frame().size.width + 0.5, line->titleLabel()->intrinsicContentSize().width);
    EXPECT_EQ(driver().hitTest(platform::testing::UIDriver::screenCenter(*line)), line);
    // The screen was at 0.5 when the page appeared; a shown code raises it to 0.8.
    KVSetBrightNessOperationModel::shareInstance().waitForRamps();
    EXPECT_NEAR(platform::device::Screen::brightness(), 0.8, 1e-9);

    // A merchant takes the code read off the screen for 12.34.
    const long long before = sandboxBalance(demo().loginName);
    const auto taken = QRCodeRole::takeCode(store(), textOf(readings, CodeType::QR), 1234);
    ASSERT_TRUE(taken.ok()) << taken.message;
    // The same code does not pay twice.
    EXPECT_FALSE(QRCodeRole::takeCode(store(), code, 1234).ok());

    payInCashierWithinTheNextQuery(page, taken.payOrderId);
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 1234);

    // No result page for it: the home tab opens the order's bill detail.
    ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == "KVBillDetailViewController"; }, 30))
        << topClass(homeNavigation()) << "\n"
        << driver().describeScreen();
    const auto asked = lastFields(QRCodeRole::kPaySuccessPath, "queryPaySuccess");
    EXPECT_EQ(asked["merchantOrderId"].string(), taken.merchantOrderId);
    // The detail asks for that bill by the pay order's number, which names the member's bill.
    ASSERT_TRUE(runMainUntil(
        [&] {
            return apptest::appServer()
                .lastRequest(sandbox::HostRole::BackEnd, "/ridozaze/paymentOrder/queryOrderDetailInfo.do")
                .has_value();
        },
        30));
    EXPECT_EQ(lastFields(
                  "/ridozaze/paymentOrder/queryOrderDetailInfo.do", "queryOrderDetailInfo")["merchantOrderId"]
                  .string(),
        taken.payOrderId);
    expectWholeBillDetail("12.34");
    // Gone from the screen, the page has brought the brightness back to what it was.
    KVSetBrightNessOperationModel::shareInstance().waitForRamps();
    EXPECT_NEAR(platform::device::Screen::brightness(), 0.5, 1e-9);
}

TEST_F(PaymentCodeFlowTest, APaidOrderWithAResultLinkShowsItsResultPageLeftOnlyByFinish)
{
    const std::string link = apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true)
        + "/qavClientApp/payResult.html?from=qr";
    ASSERT_TRUE(QRCodeRole::setSetting(store(), QRCodeRole::kResultLinkSetting, link));
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    const auto taken = QRCodeRole::takeCode(store(), page->currentCode(), 800);
    ASSERT_TRUE(taken.ok()) << taken.message;
    payInCashierWithinTheNextQuery(page, taken.payOrderId);
    std::shared_ptr<KVPaySuccessViewController> result;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(result = std::dynamic_pointer_cast<KVPaySuccessViewController>(
                                         homeNavigation()->topViewController()));
        },
        30))
        << topClass(homeNavigation());
    settle();
    // The link's own query is kept and joined with "&"; the paying page's navigation was popped to its root.
    EXPECT_EQ(result->webUrlStr(), link + "&channelCode=01&acqId=" + taken.merchantOrderId + "&acqType=01");
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 2u);
    EXPECT_TRUE(result->navigationItem()->leftBarButtonItems().empty());
    ASSERT_TRUE(result->finishButton());
    ASSERT_TRUE(driver().tap(result->finishButton())) << driver().describeScreen();
    settle();
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
}

TEST_F(PaymentCodeFlowTest, AWrongPayPasswordIsCountedAndTheSheetStaysForAnotherTry)
{
    auto container = openPayContainerAsking(KVPasscodeView::kTitle);
    ASSERT_TRUE(container);
    advance(1);
    runMainUntilIdle();
    const std::string wrong = demo().simplePayPassword == "111111" ? "222222" : "111111";
    ASSERT_TRUE(driver().typeText(wrong));
    ASSERT_TRUE(runMainUntil(
        [&] { return sandbox::PaymentCashier::wrongTries(store(), demo().loginName) == 1; }, 30));
    settle(2);
    EXPECT_NE(QRCodeRole::state(store(), demo().loginName), "1");
    EXPECT_TRUE(container->paymentCodecontroller()->currentCode().empty());
    EXPECT_TRUE(driver().findByText(KVPasscodeView::kTitle)) << "the sheet stays, emptied";
    EXPECT_EQ(container->title(), "开启付款码");
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return !container->paymentCodecontroller()->currentCode().empty(); }, 30))
        << driver().describeScreen();
    EXPECT_EQ(sandbox::PaymentCashier::wrongTries(store(), demo().loginName), 0);
    EXPECT_EQ(container->title(), "付款");
    // The sheet's closing and its tip run out before the test ends.
    settle(6);
    EXPECT_FALSE(driver().findByText(KVPasscodeView::kTitle));
}

// The sheet lies on the tab bar's view: a page sent away under it (the navigation reset to its root, as
// a sign-out or an expired session does) must not leave the sheet and its keyboard over the home page.
TEST_F(PaymentCodeFlowTest, ThePagesGoingTakesItsSixDigitSheetAndKeyboardAlong)
{
    ASSERT_TRUE(openPayContainerAsking(KVPasscodeView::kTitle));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(platform::ui::Keyboard::shared().isVisible());
    homeNavigation()->popToRootViewControllerAnimated(false);
    settle(1);
    EXPECT_FALSE(driver().findByText(KVPasscodeView::kTitle)) << driver().describeScreen();
    EXPECT_FALSE(driver().findByClass<KVPasscodeView>());
    EXPECT_FALSE(platform::ui::Keyboard::shared().isVisible());
}

// Six digits typed while the sheet still slides up, and answered before the slide ends: the sheet still
// goes once it is up, and the keyboard with it, instead of staying over the code.
TEST_F(PaymentCodeFlowTest, DigitsAnsweredWhileTheSheetSlidesUpStillCloseTheSheet)
{
    auto container = openPayContainerAsking(KVPasscodeView::kTitle);
    ASSERT_TRUE(container);
    ASSERT_TRUE(container->payCodePopView());
    ASSERT_TRUE(container->payCodePopView()->isAnimatiing()) << "the sheet is still sliding up";
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    // The reply comes back on real time while the manual clock stays inside the slide.
    platform::RunLoop::beginBackgroundWork();
    const bool answered = runMainUntil([&] { return container->payCodeNoLoadView()->isHidden(); }, 30);
    platform::RunLoop::endBackgroundWork();
    ASSERT_TRUE(answered);
    EXPECT_TRUE(container->payCodePopView()->isAnimatiing()) << "answered within the slide";
    settle(2);
    EXPECT_FALSE(container->paymentCodecontroller()->currentCode().empty());
    EXPECT_FALSE(driver().findByText(KVPasscodeView::kTitle)) << driver().describeScreen();
    EXPECT_FALSE(platform::ui::Keyboard::shared().isVisible());
}

TEST_F(PaymentCodeFlowTest, ForgottenDigitsOpenTheRecoveryAndTheSheetComesBackAfterIt)
{
    auto container = openPayContainerAsking(KVPasscodeView::kTitle);
    ASSERT_TRUE(container);
    settle(1);
    const std::size_t asked = requestsTo("/ridozaze/paymentPwd/querySecurityType.do");
    auto sheet = container->payCodePopView();
    ASSERT_TRUE(sheet && sheet->findPwdButton());
    // The sheet's "忘记密码?" sits under the keypad's window; the sheet tells the container.
    container->findPwdBtnClicked(*sheet->findPwdButton());
    auto flow = waitForRecoveryFlow(asked);
    ASSERT_TRUE(flow);
    EXPECT_TRUE(flow->userInfo()["FindPayPasswordDTO"].isDictionary());
    EXPECT_FALSE(driver().findByText(KVPasscodeView::kTitle)) << "the sheet went before the recovery";

    // Leaving the recovery shows the same entry again, and the digits still switch the code on.
    flow->dismissViewControllerAnimated(true);
    settle(2);
    ASSERT_TRUE(waitForText(KVPasscodeView::kTitle)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return !container->paymentCodecontroller()->currentCode().empty(); }, 30))
        << driver().describeScreen();
    settle(6);
}

TEST_F(PaymentCodeFlowTest, TheComplexPromptsForgottenPasswordOpensTheRecoveryAndThePromptComesBack)
{
    // An account without the six-digit password is asked its long one.
    ASSERT_TRUE(store().execute("UPDATE payment_accounts SET open_phone_pwd = 0 WHERE alias = ?",
        { platform::Value(demo().loginName) }));
    auto container = openPayContainerAsking(PayCodeContainerCommonViewController::kComplexPrompt);
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->isSimplePassword());
    settle(1);
    const std::size_t asked = requestsTo("/ridozaze/paymentPwd/querySecurityType.do");
    ASSERT_TRUE(driver().tapText(PayCodeContainerCommonViewController::kForgetTitle))
        << driver().describeScreen();
    auto flow = waitForRecoveryFlow(asked);
    ASSERT_TRUE(flow);
    EXPECT_FALSE(driver().findByText(PayCodeContainerCommonViewController::kComplexPrompt));
    flow->dismissViewControllerAnimated(true);
    settle(2);
    EXPECT_TRUE(waitForText(PayCodeContainerCommonViewController::kComplexPrompt))
        << driver().describeScreen();
    EXPECT_EQ(homeNavigation()->topViewController(), container);
}

TEST_F(PaymentCodeFlowTest, EitherCodeGoesFullScreenFollowsTheRenewalAndATapHidesIt)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("paymentcode.qr.tap")))
        << driver().describeScreen();
    auto cover = ShowImageFullScreen::fullScreenView();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(driver().isVisible(*cover));
    EXPECT_EQ(ShowImageFullScreen::qrImageView()->image(), page->qrImage());
    EXPECT_EQ(textOf(readScreen("paycode-fullscreen-qr.png"), CodeType::QR), page->currentCode());

    // A renewal reaches the code on show.
    const std::string first = page->currentCode();
    passTime(PaymentCodeViewController::kRefreshInterval + 1);
    ASSERT_NE(page->currentCode(), first);
    EXPECT_EQ(ShowImageFullScreen::qrImageView()->image(), page->qrImage());
    EXPECT_EQ(textOf(readScreen("paycode-fullscreen-qr-renewed.png"), CodeType::QR), page->currentCode());

    ASSERT_TRUE(driver().tap(cover));
    EXPECT_FALSE(ShowImageFullScreen::fullScreenView());
    EXPECT_FALSE(cover->superview());
    ShowImageFullScreen::hideFullScreenView(); // a second hide does nothing

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("paymentcode.bar.tap")));
    ASSERT_TRUE(ShowImageFullScreen::fullScreenView());
    EXPECT_EQ(ShowImageFullScreen::barLabel()->text(), page->barCodeLbl()->text());
    EXPECT_EQ(textOf(readScreen("paycode-fullscreen-bar.png"), CodeType::Code128), page->currentCode());
    ShowImageFullScreen::hideFullScreenView();
}

TEST_F(PaymentCodeFlowTest, ThePayMethodLineNamesTheFirstPayTypeAndAReLoginRenewsAtOnce)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    ASSERT_TRUE(runMainUntil([&] { return !page->chanageBankBtn()->isHidden(); }, 10))
        << driver().describeScreen();
    const auto title = page->chanageBankBtn()->attributedTitleForState(platform::ui::ControlStateNormal);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->string(), "账户余额 | 更换");

    const std::size_t asked = requestsTo(QRCodeRole::kOnlineCodePath);
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(PaymentCodeViewController::kLoginOKNotification, nullptr,
        platform::Value::dictionary({ { "LoginSuccessType", platform::Value(1LL) } }));
    settle(1);
    EXPECT_EQ(requestsTo(QRCodeRole::kOnlineCodePath), asked) << "only the time-out's sign-in renews";
    center.post(PaymentCodeViewController::kLoginOKNotification, nullptr,
        platform::Value::dictionary({ { "LoginSuccessType", platform::Value(4LL) } }));
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(QRCodeRole::kOnlineCodePath) == asked + 1; }, 10));
    EXPECT_TRUE(page->isRefreshTimerRunning());
}

TEST(PaymentCodePayTypeTest, TheLineNamesEachKindOfPayType)
{
    using platform::Value;
    struct Case {
        const char* rcrCode;
        const char* expected;
    };
    const Case cases[] = {
        { "QAV_BALANCE", "账户余额" },
        { "ZOZ_BALANCE", "澄苑" },
        { "ZOZ_CREDITPAYMENT", "朔月" },
        { "QAV_CREDITPAYMENT", "青禾" },
        { "DEBIT_QUICKPAYMENT", "招商银行储蓄卡1234" },
        { "CREDIT_QUICKPAYMENT", "招商银行信用卡1234" },
        { "SOMETHING_NEW", "招商银行" },
    };
    for (const Case& c : cases) {
        const Value type = Value::dictionary(
            { { "rcrCode", c.rcrCode }, { "bankName", "招商银行" }, { "cardNoLater", "1234" } });
        EXPECT_EQ(PaymentCodeViewController::getFirstPayTypeName(type), c.expected) << c.rcrCode;
    }
}

TEST_F(PaymentCodeFlowTest, TheMenuFollowsReachabilityAndStaysSingle)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto& reach = platform::net::Reachability::shared();
    EXPECT_TRUE(container->hasMenuButton());
    reach.setStatus(platform::net::Reachability::Status::NotReachable);
    settle(1);
    EXPECT_FALSE(container->hasMenuButton());
    reach.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    settle(1);
    reach.setStatus(platform::net::Reachability::Status::ReachableViaWWAN);
    settle(1);
    EXPECT_EQ(container->navigationItem()->rightBarButtonItems().size(), 1u);
    // On the scan tab the menu goes whatever the network says.
    ASSERT_TRUE(driver().tap(container->scanQRCodeBtn()));
    settle(1);
    reach.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    settle(1);
    EXPECT_FALSE(container->hasMenuButton());
    ASSERT_TRUE(driver().tap(container->payCodeButn()));
    settle(1);
    EXPECT_TRUE(container->hasMenuButton());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("paycontainer.menu")));
    settle(1);
    EXPECT_TRUE(driver().findByText(PayCodeContainerCommonViewController::kPauseTitle))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapText(PayCodeContainerCommonViewController::kHelpTitle));
    settle(2);
    auto help = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(help) << driver().describeScreen();
    EXPECT_EQ(help->webUrlStr(), PayCodeContainerCommonViewController::helpURL());
    EXPECT_TRUE(help->webUrlStr().ends_with("/qavClientApp/html/help/index.html?helpType=11#0"));
}

TEST_F(PaymentCodeFlowTest, PausingTheCodeAsksFirstThenSwitchesItOffAndLeaves)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    ASSERT_TRUE(container->hasMenuButton());
    container->menuAction();
    settle(1);
    ASSERT_TRUE(driver().tapText(PayCodeContainerCommonViewController::kPauseTitle))
        << driver().describeScreen();
    settle(1);
    ASSERT_TRUE(waitForText(PayCodeContainerCommonViewController::kPauseConfirm))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() != container; }, 30));
    EXPECT_EQ(QRCodeRole::state(store(), demo().loginName), "0");
    const auto paused = lastFields(QRCodeRole::kSettingPath, "userSettingPayment");
    EXPECT_EQ(paused["state"].string(), "0");
    EXPECT_EQ(paused["pwd"].string(), "");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(
                  PayCodeContainerCommonViewController::openStateKey(Config::currentConfig().accountNo())),
        PayCodeContainerCommonViewController::kCloseValue);
}

TEST_F(PaymentCodeFlowTest, AFailedPauseOfACodeOnAtEntryTellsTheContainer)
{
    ASSERT_TRUE(QRCodeRole::setState(store(), demo().loginName, "1"));
    auto container = openPayContainerUntil([](PayCodeContainerCommonViewController& shown) {
        return !shown.paymentCodecontroller()->currentCode().empty();
    });
    ASSERT_TRUE(container);
    EXPECT_FALSE(container->payCodePopView()) << "no password asked for a code already on";
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
        QRCodeRole::kSettingPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(platform::Value::dictionary(
                { { "responseCode", "0009" }, { "responseMsg", "暂停失败，请稍后再试" } }));
        });
    container->confirmPause();
    settle(1);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(waitForText("暂停失败，请稍后再试")) << driver().describeScreen();
    EXPECT_EQ(homeNavigation()->topViewController(), container);
    EXPECT_EQ(QRCodeRole::state(store(), demo().loginName), "1");
}

TEST_F(PaymentCodeFlowTest, OfflineTheStoredOpenStateDecidesWithoutAsking)
{
    launchApp();
    signInDemo();
    settle();
    const std::string key
        = PayCodeContainerCommonViewController::openStateKey(Config::currentConfig().accountNo());
    auto& defaults = platform::UserDefaults::standard();
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::NotReachable);
    settle(1);
    const std::size_t asked = requestsTo(QRCodeRole::kQuerySettingPath);

    // Stored open: the code side shows at once, without the state query and without the menu.
    defaults.setObject(platform::Value(PayCodeContainerCommonViewController::kOpenValue), key);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode")));
    std::shared_ptr<PayCodeContainerCommonViewController> container;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(
                container = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
                    homeNavigation()->topViewController()));
        },
        10));
    settle(2);
    EXPECT_EQ(container->title(), "付款");
    EXPECT_TRUE(container->payCodeNoLoadView()->isHidden());
    EXPECT_FALSE(container->hasMenuButton());
    EXPECT_EQ(requestsTo(QRCodeRole::kQuerySettingPath), asked);
    homeNavigation()->popToRootViewControllerAnimated(false);
    settle(8);

    // Stored closed: the placeholder and the network alert; "重试" asks even without the network.
    defaults.setObject(platform::Value(PayCodeContainerCommonViewController::kCloseValue), key);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode"))) << driver().describeScreen();
    ASSERT_TRUE(waitForText(PayCodeContainerCommonViewController::kNetworkAlert))
        << driver().describeScreen();
    container = std::dynamic_pointer_cast<PayCodeContainerCommonViewController>(
        homeNavigation()->topViewController());
    ASSERT_TRUE(container);
    EXPECT_EQ(container->title(), "开启付款码");
    EXPECT_FALSE(container->payCodeNoLoadView()->isHidden());
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(QRCodeRole::kQuerySettingPath) > asked; }, 30));
    // The code is off on the back end: the pay password is asked next.
    ASSERT_TRUE(waitForText(KVPasscodeView::kTitle)) << driver().describeScreen();
    // Coming back online signs in again in the background: a query that left under the old session
    // is answered "session timed out" and sent once more under the new one, never more often.
    const std::size_t queries = requestsTo(QRCodeRole::kQuerySettingPath) - asked;
    const std::size_t renewals = requestsTo(sandbox::LoginRole::kRememberMePath);
    EXPECT_GE(queries, 1u);
    EXPECT_LE(queries, 1 + renewals);
    EXPECT_LE(renewals, 1u);
    container->payCodePopView()->dismissAnimated(false, 0, nullptr);
    settle(2);
}

TEST_F(PaymentCodeFlowTest, AnOrderPaidWithADiscountShowsItsCouponThenTheResultOnce)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    // The merchant's till charged it without the cashier (a small no-password payment), with a discount.
    const auto taken = paidAtTheTill(page->currentCode(), 1000);
    ASSERT_TRUE(taken.ok()) << taken.message;
    ASSERT_TRUE(QRCodeRole::setOrderCoupon(store(), taken.merchantOrderId, "200", "立减券"));
    advance(2);
    std::shared_ptr<KVCouponSuccessViewController> coupon;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(
                coupon = std::dynamic_pointer_cast<KVCouponSuccessViewController>(
                    container->presentedViewController() ? container->presentedViewController()
                                                         : delegate_->tabBarVC()->presentedViewController()));
        },
        30))
        << driver().describeScreen();
    settle(1);
    EXPECT_TRUE(driver().findByText("恭喜获得")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("2.00")) << "the fen as yuan";
    EXPECT_TRUE(driver().findByText("立减券"));
    EXPECT_TRUE(container->view()->window()) << "the paying page stays on the screen under the grey";
    const std::size_t asked = requestsTo(QRCodeRole::kPaySuccessPath);
    ASSERT_TRUE(driver().tap(coupon->closeButton()));
    ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == "KVBillDetailViewController"; }, 30))
        << topClass(homeNavigation());
    EXPECT_EQ(requestsTo(QRCodeRole::kPaySuccessPath), asked + 1);
}

// An order that the merchant's till charged without this page's cashier comes back paid ("S") in the
// next query; without a result link the page has only the merchant's order number to go on, and the
// bill detail it opens is still the whole bill of that payment.
TEST_F(PaymentCodeFlowTest, AnOrderPaidWithoutTheCashierOpensItsWholeBillByTheMerchantsNumber)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    const auto taken = paidAtTheTill(page->currentCode(), 2050);
    ASSERT_TRUE(taken.ok()) << taken.message;
    advance(2);
    expectWholeBillDetail("20.50");
    EXPECT_EQ(lastFields(
                  "/ridozaze/paymentOrder/queryOrderDetailInfo.do", "queryOrderDetailInfo")["merchantOrderId"]
                  .string(),
        taken.merchantOrderId);
    EXPECT_EQ(driver().findByText("普路摩收银台"), nullptr) << "a paid order opens no cashier";
}

TEST_F(PaymentCodeFlowTest, AScreenshotOfTheCodeWarnsOnce)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    platform::NotificationCenter::defaultCenter().post(PaymentCodeViewController::kScreenshotNotification);
    platform::NotificationCenter::defaultCenter().post(PaymentCodeViewController::kScreenshotNotification);
    runMainUntilIdle();
    EXPECT_EQ(driver().findAllByText(PaymentCodeViewController::kScreenshotWarning).size(), 1u);
    ASSERT_TRUE(driver().tapAlertButton("绝对不给"));
    settle(2);
    EXPECT_FALSE(driver().findByText(PaymentCodeViewController::kScreenshotWarning));
}

TEST_F(PaymentCodeFlowTest, AGrantedDeviceMakesItsOwnCodesWhichTheSandboxDecodes)
{
    ASSERT_TRUE(QRCodeRole::setOfflineAllowed(store(), demo().loginName, true));
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    // The first online reply granted the authorisation; the page keeps it in the keychain and makes
    // the code itself from then on.
    const std::string authorisation = QRCodeRole::authorisation(store(), demo().loginName);
    ASSERT_FALSE(authorisation.empty());
    EXPECT_TRUE(page->isHaveAuthCode());
    EXPECT_EQ(PaymentCodeService::storedAuthorisation(Config::currentConfig().accountNo()).value_or(""),
        authorisation);
    const std::string first = page->currentCode();
    ASSERT_EQ(first.size(), 19u);
    const std::size_t online = requestsTo(QRCodeRole::kOnlineCodePath);
    const auto decoded = QRCodeRole::decodeOffline(first.substr(1), madeUpOfflineTables().toValue());
    ASSERT_TRUE(decoded) << first;
    EXPECT_EQ(std::to_string(decoded->authorisation), authorisation);

    // A minute later the renewal makes a new code on the device, without asking the back end.
    passTime(60);
    EXPECT_NE(page->currentCode(), first);
    EXPECT_EQ(requestsTo(QRCodeRole::kOnlineCodePath), online);
    EXPECT_EQ(textOf(readScreen("payment-code-offline.png"), CodeType::QR), page->currentCode());

    // A code older than the window no longer pays.
    passTime(QRCodeRole::kOfflineWindow + 60);
    EXPECT_FALSE(QRCodeRole::takeCode(store(), first, 500).ok());
    // The device's latest code is fresh; after the withdrawal it is refused all the same.
    const std::string offline = page->currentCode();

    // The back end withdraws the authorisation: the next query says so, the page forgets it and asks
    // for online codes again; the device's codes no longer pay.
    ASSERT_TRUE(QRCodeRole::withdrawAuthorisation(store(), demo().loginName));
    passTime(3);
    EXPECT_FALSE(page->isHaveAuthCode());
    EXPECT_FALSE(PaymentCodeService::storedAuthorisation(Config::currentConfig().accountNo()));
    EXPECT_GT(requestsTo(QRCodeRole::kOnlineCodePath), online);
    EXPECT_NE(page->currentCode(), offline);
    EXPECT_FALSE(QRCodeRole::takeCode(store(), offline, 500).ok());
    const auto taken = QRCodeRole::takeCode(store(), page->currentCode(), 500);
    EXPECT_TRUE(taken.ok()) << taken.message;
}

// The refresh button draws its picture beside its title: the arrow while the code renews itself, the
// tick for the 2 s of "已更新" after a tap, then the arrow again.
TEST(PaymentCodeFlowStandaloneTest, TheRefreshPicturesAreInTheBundle)
{
    for (const char* name :
        { PaymentCodeViewController::kRefreshImage, PaymentCodeViewController::kRefreshedImage })
        EXPECT_TRUE(platform::gfx::Image::imageNamed(name)) << name;
}

TEST_F(PaymentCodeFlowTest, TheRefreshButtonDrawsTheArrowThenTheTickAfterATap)
{
    auto container = openCodeSwitchedOn();
    ASSERT_TRUE(container);
    auto page = container->paymentCodecontroller();
    auto button = page->refreshBtn();
    const auto arrow = platform::gfx::Image::imageNamed(PaymentCodeViewController::kRefreshImage);
    const auto tick = platform::gfx::Image::imageNamed(PaymentCodeViewController::kRefreshedImage);
    ASSERT_TRUE(arrow && tick);
    passTime(3);
    EXPECT_EQ(button->currentImage(), arrow);
    EXPECT_EQ(button->currentTitle(), PaymentCodeViewController::kRefreshTitle);
    ASSERT_TRUE(driver().tap(button));
    runMainUntilIdle();
    EXPECT_EQ(button->currentImage(), tick);
    EXPECT_EQ(button->currentTitle(), PaymentCodeViewController::kRefreshedTitle);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("paycode-refreshed.png")));
    passTime(3);
    EXPECT_EQ(button->currentImage(), arrow);
    EXPECT_EQ(button->currentTitle(), PaymentCodeViewController::kRefreshTitle);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("paycode-refresh.png")));
}

} // namespace

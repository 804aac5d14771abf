#include "Tests/VAZUdoVAD/LegacyCashier/LegacyCashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentServer;

namespace {

using legacytest::LegacyCashierFlowTest;

TEST_F(LegacyCashierFlowTest, SixDigitsPayTheLegacyOrderAndTheCallerHearsTheSuccessTwoSecondsLater)
{
    openLegacyOrder("P8001", 1234);
    const long long before = demo_.balanceFen;
    auto page = cashier();
    ASSERT_TRUE(page) << "a checked pay mode of an activated account opens the legacy cashier";
    EXPECT_TRUE(driver().findByText("￥12.34"));
    EXPECT_TRUE(driver().findByText("请输入普路摩支付密码"));
    ASSERT_TRUE(page->payModeStamp());
    EXPECT_EQ(page->payMethodLable()->text(), "使用" + page->payModeStamp()->payModeTitle() + "支付");
    EXPECT_FALSE(page->confirmPaymentButton()->superview()) << "the sixth digit submits";
    driver().saveScreenshot(outputPath("legacy-cashier.png"));

    typeDigits("135790");
    auto sent = lastLegacySubmission();
    ASSERT_TRUE(sent.isDictionary());
    EXPECT_EQ(PaymentServer::receivedTexts(store(), QAVCashierController::kSubmitPath).size(), 1u);
    EXPECT_EQ(sent["payOrderId"], Value("P8001"));
    EXPECT_EQ(sent["payPwd"], Value("******")) << "a password went (the server masks it in its record)";
    EXPECT_EQ(page->makeSubmitPayParameters()["payPwd"], Value(wqMD5Hash("135790")))
        << "the digits go as their lower-case hex MD5";
    EXPECT_EQ(sent["instalments"].integerValue(), 1) << "no instalments chosen sends 1";
    EXPECT_TRUE(sent["quickPayInfo"].isDictionary());
    EXPECT_EQ(sent["quickPayInfo"]["bankRescId"], Value(""));
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), "P8001"), "paid")
        << "the MD5 of the six digits paid it";
    EXPECT_TRUE(driver().findByText("支付成功"));
    EXPECT_TRUE(caller_->finished.empty()) << "nothing before the 2 s";

    driver().advance(QAVCashierController::kSuccessDelay);
    runMainUntilIdle();
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8001");
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "the cashier has closed";
    EXPECT_EQ(WQDataCenter::sharedInstance().delegate(), std::static_pointer_cast<VAZUdoVADDelegate>(caller_))
        << "the legacy end clears nothing";
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo_.alias), before - 1234);
    const auto bills = sandbox::PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 1234);
}

TEST_F(LegacyCashierFlowTest, AHandOverDropsTheEarlierOrdersCardKeyPhoneAndCode)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setAuthPk(std::string("AUTH-OLD"));
    dataCenter.setBingdingPhoneNum(std::string("13900000000"));
    dataCenter.setSmsCode(std::string("654321"));
    openLegacyOrder("P8005", 300);
    ASSERT_TRUE(cashier());
    EXPECT_FALSE(dataCenter.authPk());
    EXPECT_FALSE(dataCenter.bingdingPhoneNum());
    EXPECT_FALSE(dataCenter.smsCode());
    EXPECT_EQ(dataCenter.orderInfo_payOrderId(), "P8005") << "the new model and delegate stay";
    EXPECT_EQ(dataCenter.delegate(), std::static_pointer_cast<VAZUdoVADDelegate>(caller_));
}

TEST_F(LegacyCashierFlowTest, WrongPasswordsGiveRetryThenRecoveryAndRetryClearsTheField)
{
    openLegacyOrder("P8002", 500);
    // Four wrong entries leave one try; the fifth locks the account.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        SCOPED_TRACE(attempt);
        typeDigits("111111");
        ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
        auto alert = platform::ui::AlertView::visibleAlerts().front();
        if (attempt < 5) {
            EXPECT_EQ(alert->tag(), QAVPayCommon::kTagRetryOrForget);
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "重试");
            EXPECT_EQ(alert->buttonTitleAtIndex(1), "忘记密码");
            ASSERT_TRUE(driver().tapAlertButton("重试"));
            driver().advance(0.5);
            ASSERT_TRUE(cashier());
            EXPECT_TRUE(cashier()->passcodeTextField()->passcode().empty());
            EXPECT_TRUE(cashier()->passcodeTextField()->passcodeTextField()->isFirstResponder());
        } else {
            EXPECT_EQ(alert->tag(), QAVPayCommon::kTagCancelOrRecover);
            EXPECT_EQ(alert->buttonTitleAtIndex(0), "取消");
            EXPECT_EQ(alert->buttonTitleAtIndex(1), "找回密码");
            ASSERT_TRUE(driver().tapAlertButton("取消"));
            driver().advance(1);
        }
    }
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), "P8002"), "unpaid");
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_TRUE(caller_->finished.empty());
    EXPECT_FALSE(wq_popupViewController(*caller_));
}

TEST_F(LegacyCashierFlowTest, ForgottenPasswordOpensTheWalletPageHalfASecondLaterAndCancels)
{
    openLegacyOrder("P8003", 500);
    typeDigits("222222");
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto& application = platform::ui::Application::shared();
    application.setInstalledSchemes({ "kvmpaypwd" });
    ASSERT_TRUE(driver().tapAlertButton("忘记密码"));
    driver().advance(0.4);
    EXPECT_EQ(caller_->cancels, 0) << "not before the half second";
    driver().advance(0.2);
    runMainUntilIdle();
    ASSERT_FALSE(application.openedURLs().empty());
    EXPECT_EQ(application.openedURLs().back(), "kvmpaypwd://?passcodetype=sample");
    EXPECT_EQ(caller_->cancels, 1);
    application.setInstalledSchemes({});
}

TEST_F(LegacyCashierFlowTest, ACardThatWantsAnSmsCodeClosesTheCashierWithoutSuccessAndHandsOverTheSession)
{
    // No balance: the bound card is the checked pay mode, and its bank asks for a code.
    openLegacyOrder("P8004", 800, [](sandbox::PaymentCashier::Account& account) {
        account.balanceFen = 0;
        ASSERT_FALSE(account.cards.empty());
        account.cards[0].needsSms = true;
    });
    auto page = cashier();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->payModeStamp());
    EXPECT_EQ(page->payModeStamp()->payMode().value_or(""), "QuickPay");
    QAVPayCommon::clearRecordedOpenings();
    typeDigits("135790");
    const auto sent = lastLegacySubmission();
    EXPECT_EQ(sent["payMode"], Value("QuickPay"));
    EXPECT_EQ(sent["quickPayInfo"]["authPK"], Value(demo_.cards[0].quikAuthId));
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), "P8004"), "unpaid") << "not before the code";
    EXPECT_TRUE(sandbox::PaymentCashier::latestSmsCode(store(), demo_.mobile, "pay")) << "a code was sent";
    EXPECT_FALSE(driver().findByText("支付成功"));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "the SMS step takes over from the cashier";
    EXPECT_EQ(QAVPayCommon::recordedOpenings(), std::vector<std::string> { "showSmsValidation:0:0:sent" });
    EXPECT_EQ(caller_->cancels + static_cast<int>(caller_->finished.size()), 0) << "no end yet";
}

TEST_F(LegacyCashierFlowTest, TheComplexPasswordGoesAsItsMD5BehindTheConfirmButton)
{
    openLegacyOrder(
        "P8006", 700, [](sandbox::PaymentCashier::Account& account) { account.openPhonePwd = false; });
    const long long before = demo_.balanceFen;
    auto page = cashier();
    ASSERT_TRUE(page);
    auto confirm = page->confirmPaymentButton();
    ASSERT_TRUE(confirm->superview()) << "the complex scheme confirms with its button";
    EXPECT_FALSE(confirm->isEnabled());
    const std::string password = sandbox::LoginRole::demoAccount().payPassword;
    ASSERT_GE(password.size(), 6u);
    ASSERT_TRUE(driver().typeText("abcde"));
    EXPECT_FALSE(confirm->isEnabled()) << "five characters";
    ASSERT_TRUE(driver().typeText("f"));
    EXPECT_TRUE(confirm->isEnabled());
    EXPECT_EQ(page->makeSubmitPayParameters()["payPwd"], Value(wqMD5Hash("abcdef")));
    ASSERT_TRUE(driver().tapText("确认付款"));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->tag(), QAVPayCommon::kTagRetryOrForget);
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    driver().advance(0.5);
    EXPECT_FALSE(confirm->isEnabled()) << "a retry starts from an empty field";
    EXPECT_TRUE(page->passcodeTextField()->passcodeTextField()->text().empty());

    ASSERT_TRUE(driver().typeText(password));
    ASSERT_TRUE(driver().tapText("确认付款"));
    ASSERT_TRUE(runMainUntil([&] {
        return sandbox::PaymentCashier::orderStatus(store(), "P8006") == "paid";
    })) << "the MD5 of the complex password paid it";
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo_.alias), before - 700);
    runMainUntilIdle();
    driver().advance(QAVCashierController::kSuccessDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u);
}

TEST(LegacyCashierAlertTest, CodesPickTheirButtonsAndTags)
{
    struct Case {
        const char* code;
        long tag;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        { "PAY004", 1111, { "重试", "忘记密码" } },
        { "PAY006", 1111, { "重试", "忘记密码" } },
        { "PAY003", 1112, { "取消", "找回密码" } },
        { "QAVMBR_ERR0050", 1112, { "取消", "找回密码" } },
        { "PAY008", 1115, { "确定" } },
        { "0214", 1113, { "取消", "其他付款方式" } },
        { "PAY009", 1113, { "取消", "其他付款方式" } },
        { "WQSDKSessionTimeOutErrorCode", 0, { "确定" } },
    };
    auto target = std::make_shared<platform::ui::AlertViewDelegate>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto alert = QAVPayCommon::showErrorAlertViewWith(WQError(c.code, std::string("消息")), target);
        EXPECT_EQ(alert->tag(), c.tag);
        EXPECT_EQ(alert->message(), "消息");
        ASSERT_EQ(alert->numberOfButtons(), static_cast<long>(c.buttons.size()));
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            EXPECT_EQ(alert->buttonTitleAtIndex(static_cast<long>(i)), c.buttons[i]);
        EXPECT_EQ(alert->delegate() != nullptr, std::string(c.code) != "WQSDKSessionTimeOutErrorCode")
            << "an ended session's alert has no delegate";
    }
    platform::ui::AlertView::removeAll();
}

TEST(LegacyCashierLayoutTest, SchemesAndTheInstalmentLinePickTheFrames)
{
    struct Case {
        const char* name;
        Value security;
        bool credit;
        platform::gfx::Rect desk;
        platform::gfx::Point centre;
        platform::gfx::Rect confirm;
        platform::gfx::Rect payMethod;
    };
    const Value simple = Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } });
    const Value complex = Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", false } });
    const Value none = Value::dictionary({ { "isReqPaymentPwd", false } });
    const Value faceFree = Value::dictionary({ { "isReqPaymentPwd", true }, { "isFaceFreePwd", true } });
    const std::vector<Case> cases = {
        { "simple", simple, false, { 0, 0, 300, 191.5 }, { 150, 124 }, { 0, 0, 0, 0 },
            { 15, 161.5, 240, 30 } },
        { "simple, instalments", simple, true, { 0, 0, 300, 209.5 }, { 150, 142 }, { 0, 0, 0, 0 },
            { 15, 179.5, 240, 30 } },
        { "complex", complex, false, { 0, 0, 300, 241.5 }, { 150, 124 }, { 0, 191.5, 300, 50 },
            { 15, 161.5, 240, 30 } },
        { "complex, instalments", complex, true, { 0, 0, 300, 259.5 }, { 150, 142 }, { 0, 209.5, 300, 50 },
            { 15, 179.5, 240, 30 } },
        { "face-free counts as complex", faceFree, false, { 0, 0, 300, 241.5 }, { 150, 124 },
            { 0, 191.5, 300, 50 }, { 15, 161.5, 240, 30 } },
        { "no password", none, false, { 0, 0, 300, 241.5 }, { 0, 0 }, { 0, 191.5, 300, 50 },
            { 15, 161.5, 240, 30 } },
        { "no password, instalments", none, true, { 0, 0, 300, 259.5 }, { 0, 0 }, { 0, 209.5, 300, 50 },
            { 15, 179.5, 240, 30 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value mode = Value::dictionary({ { "isChecked", true }, { "isUsable", true },
            { "payMode", c.credit ? "CreditPay" : "BalancePay" }, { "canInstallment", c.credit },
            { "finalPayAmount", "100" } });
        auto model = std::make_shared<WQMCashierInitModel>(
            Value::dictionary({ { "payModeStamp", Value::array({ mode }) },
                { "orderInfo", Value::dictionary({ { "payOrderId", "P1" }, { "totalFee", "100" } }) },
                { "security", c.security } }));
        QAVCashierContentFrame frame;
        frame.setCashierViewModel(model);
        EXPECT_EQ(frame.cashierDeskF(), c.desk);
        EXPECT_EQ(frame.passcodeTextFieldC().x, c.centre.x);
        EXPECT_EQ(frame.passcodeTextFieldC().y, c.centre.y);
        EXPECT_EQ(frame.confiremPaymentButtonF(), c.confirm);
        EXPECT_EQ(frame.payMethodLableF(), c.payMethod);
        EXPECT_EQ(frame.changePayMethodButtonContentEdgeInsets().left, 251);
        if (c.credit)
            EXPECT_EQ(frame.installmentButtonF().maxY() - 30, frame.paymentAmountLableF().maxY() - 12);
        else
            EXPECT_EQ(frame.installmentButtonF(), platform::gfx::Rect(0, 0, 0, 0));
    }
}

TEST(LegacyPayResultTest, ReadsTheFourKeysAndWritesOnlyWhatIsSet)
{
    const WQMPayResultModel full(
        Value::dictionary({ { "reqCheckSmsCode", "true" }, { "sendSmsCodeSucces", true },
            { "securityStr", "S1" }, { "smsInfo", Value::dictionary({ { "smsSessionId", "X" } }) } }));
    EXPECT_TRUE(full.reqCheckSmsCode());
    EXPECT_TRUE(full.sendSmsCodeSucces());
    EXPECT_EQ(full.toDictionary()["securityStr"], Value("S1"));
    EXPECT_EQ(full.toDictionary()["smsInfo"]["smsSessionId"], Value("X"));
    const WQMPayResultModel bare(Value::dictionary({ { "securityStr", "null" } }));
    EXPECT_FALSE(bare.reqCheckSmsCode());
    const Value written = bare.toDictionary();
    EXPECT_EQ(written["reqCheckSmsCode"], Value(false));
    EXPECT_FALSE(written.contains("securityStr")) << "a null marker is no token";
    EXPECT_FALSE(written.contains("smsInfo"));
}

} // namespace

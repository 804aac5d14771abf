#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQMessageToastView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/WebView/WebView.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

constexpr const char* kValidatePath = "pays/validateSmsAndPays.do";
constexpr const char* kResendPath = "sdkSendSms/sendSms.do";

class WQSmsPageTest : public cashiertest::CashierSandboxTest {
protected:
    std::shared_ptr<WQPaySMSValidationViewController> smsPage()
    {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
        return nav && !nav->viewControllers().empty()
            ? std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->viewControllers().front())
            : nullptr;
    }

    // A 2.0 order paid with the demo account's card, whose bank wants a code: the card is chosen, the
    // six digits go and the SMS page is up.
    void openSmsPayment(const std::string& payOrderId, long long totalFen)
    {
        ASSERT_NO_FATAL_FAILURE(payWithCardThatWantsSms(payOrderId, totalFen));
        ASSERT_TRUE(runMainUntil([&] { return smsPage() != nullptr; }));
        driver().advance(1);
    }

    // Shows a page the way a signing form or a binding page would, as the root of the component's
    // navigation controller over the caller.
    void present(const std::shared_ptr<WQPaySMSValidationViewController>& page)
    {
        navigation_->presentViewController(WQBaseNavgationController::create(page), false);
        runMainUntilIdle();
        driver().advance(0.5);
    }

    void typeCode(const std::string& code)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySMSValidation.code")));
        ASSERT_TRUE(driver().typeText(code));
        runMainUntilIdle();
    }

    std::string codeFor(const std::string& mobile, const char* scene = PaymentCashier::kPaySmsScene)
    {
        return PaymentCashier::latestSmsCode(store(), mobile, scene).value_or("");
    }

    Value lastSent(const std::string& path)
    {
        auto texts = PaymentServer::receivedTexts(store(), path);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }
};

TEST_F(WQSmsPageTest, TheCodeConfirmsThePaymentAndTwoSecondsLaterThePageGoesAndTheOrderEnds)
{
    openSmsPayment("P8201", 1500);
    auto page = smsPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("填写手机校验码"));
    EXPECT_EQ(page->messageToastLable()->text(),
        "已向" + demo_.mobile.substr(0, 3) + "****" + demo_.mobile.substr(7)
            + "发送校验码，请在输入框中填写校验码，切勿泄露。");
    EXPECT_FALSE(page->verifyButton()->isEnabled()) << "the reply says the code was sent: the wait runs";
    driver().saveScreenshot(outputPath("sms-2.0.png"));

    typeCode(codeFor(demo_.mobile));
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8201") == "paid"; }));
    runMainUntilIdle();
    const Value sent = lastSent(kValidatePath);
    EXPECT_EQ(sent["payOrderId"], Value("P8201"));
    EXPECT_EQ(sent["installment"], Value("1")) << "no instalments chosen sends 1";
    EXPECT_TRUE(sent["orderType"].isString());
    EXPECT_TRUE(sent["simplePass"].isString());
    EXPECT_TRUE(sent["payMode"].isArray());
    ASSERT_TRUE(sent["smsInfo"].isDictionary());
    EXPECT_EQ(sent["smsInfo"].dictionaryItems().size(), 4u);
    for (const char* key : { "smsType", "smsCode", "smsSessionId", "paySerialNum" })
        EXPECT_TRUE(sent["smsInfo"][key].isString()) << key;
    EXPECT_TRUE(caller_->finished.empty()) << "the success view shows for 2 s first";

    bool destroyed = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WQPayCommon::kDestoryCashierDeskNotification, nullptr,
        [&](const platform::Notification&) { destroyed = true; });
    driver().advance(WQPaySMSValidationViewController::kSuccessDelay);
    runMainUntilIdle();
    driver().advance(1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(smsPage()) << "the page's presentation has gone";
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8201");
}

TEST_F(WQSmsPageTest, ACodeNotSentYetIsSentOnTapWithThePayModesAndAnEmptyCardRecord)
{
    openSmsPayment("P8202", 800);
    auto first = smsPage();
    ASSERT_TRUE(first);
    // The same reply, as a server that had not sent the code yet would give it.
    auto paysModel = first->paysModel();
    ASSERT_TRUE(paysModel && paysModel->smsInfo());
    paysModel->smsInfo()->setSendSmsStatus(false);
    auto page = WQPaySMSValidationViewController::create();
    page->setValidationType(1);
    page->setPaysModel(paysModel);
    page->setSmsPaymodeList(first->smsPaymodeList());
    navigation_->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    present(page);
    ASSERT_TRUE(page->verifyButton()->isEnabled());
    EXPECT_FALSE(page->countdown().isRunning());

    const std::string before = codeFor(demo_.mobile);
    ASSERT_TRUE(driver().tapText("获取校验码"));
    ASSERT_TRUE(runMainUntil([&] { return !PaymentServer::receivedTexts(store(), kResendPath).empty(); }));
    runMainUntilIdle();
    const Value sent = lastSent(kResendPath);
    EXPECT_EQ(sent["payOrderId"], Value("P8202"));
    EXPECT_TRUE(sent["orderType"].isString());
    EXPECT_EQ(sent["smsType"], Value(paysModel->smsType().value_or("")));
    EXPECT_EQ(sent["payMode"], Value(Value::Array(first->smsPaymodeList())));
    EXPECT_EQ(sent["bankCardInfo"], Value::dictionary()) << "no card record: an empty one";
    EXPECT_TRUE(driver().findByText("短信发送成功"));
    EXPECT_FALSE(page->verifyButton()->isEnabled());
    EXPECT_NE(codeFor(demo_.mobile), before) << "a new code";
    driver().advance(60);
    EXPECT_TRUE(page->verifyButton()->isEnabled());
}

TEST_F(WQSmsPageTest, RefusalsAreToastsOrAlertsByCode)
{
    struct Case {
        const char* code;
        long tag; // -1: a toast, the page stays
        std::vector<std::string> buttons;
        const char* tap;
        int cancels;
        bool reopens;
    };
    const std::vector<Case> cases = {
        { "PAY009", -1, {}, nullptr, 0, false },
        { "0218", -1, {}, nullptr, 0, false },
        { "404501", 0, { "确定" }, "确定", 0, false },
        { "A9002", 1116, { "确定" }, "确定", 1, false },
        { "0301", 1113, { "取消", "其他付款方式" }, "其他付款方式", 0, true },
        { "0302", 1113, { "取消", "其他付款方式" }, "取消", 1, false },
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(PaymentServer::setReply(store(), kValidatePath,
            Value::dictionary({ { "responseCode", c.code }, { "responseMsg", "被拒绝了" } })));
        const std::string id = "P83" + std::to_string(10 + index++);
        openSmsPayment(id, 300);
        auto page = smsPage();
        ASSERT_TRUE(page);
        const int cancels = caller_->cancels;
        typeCode("123456");
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(
            runMainUntil([&] { return !PaymentServer::receivedTexts(store(), kValidatePath).empty(); }));
        runMainUntilIdle();
        driver().advance(0.5);
        const auto alerts = platform::ui::AlertView::visibleAlerts();
        if (c.tag < 0) {
            EXPECT_TRUE(alerts.empty());
            EXPECT_TRUE(driver().findByText("被拒绝了"));
            EXPECT_EQ(smsPage(), page);
        } else {
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_EQ(alerts.front()->tag(), c.tag);
            EXPECT_EQ(alerts.front()->message(), "被拒绝了");
            ASSERT_EQ(alerts.front()->numberOfButtons(), static_cast<long>(c.buttons.size()));
            for (std::size_t i = 0; i < c.buttons.size(); ++i)
                EXPECT_EQ(alerts.front()->buttonTitleAtIndex(static_cast<long>(i)), c.buttons[i]);
            EXPECT_EQ(alerts.front()->delegate() == nullptr, std::string(c.code) == "404501");
            ASSERT_TRUE(driver().tapAlertButton(c.tap));
            driver().advance(1);
            EXPECT_EQ(caller_->cancels - cancels, c.cancels);
            if (std::string(c.code) == "404501")
                EXPECT_EQ(smsPage(), page) << "the alert only tells";
            else
                EXPECT_FALSE(smsPage());
            EXPECT_EQ(cashier() != nullptr, c.reopens) << "another pay method opens a new cashier";
        }
        EXPECT_EQ(PaymentCashier::orderStatus(store(), id), "unpaid");
        platform::ui::AlertView::removeAll();
        navigation_->dismissViewControllerAnimated(false);
        if (cashier())
            wq_dismissPopupViewController(*caller_);
        runMainUntilIdle();
        PaymentServer::receivedTexts(store(), kValidatePath); // kept for the next case's wait
        store().execute("DELETE FROM payment_requests WHERE path = ?", { Value(kValidatePath) });
    }
}

TEST_F(WQSmsPageTest, ANewCardsSigningCodeSignsItAndPaysAndAnAccountToCompleteGoesOnToItsPage)
{
    struct Case {
        const char* name;
        bool activated;
    };
    int index = 0;
    for (const Case& c : { Case { "activated", true }, Case { "to complete", false } }) {
        SCOPED_TRACE(c.name);
        const std::string id = "P84" + std::to_string(10 + index++);
        const bool activated = c.activated;
        openDemoOrder(id, 2600, true, [activated](PaymentCashier::Account& account, auto&) {
            account.activated = activated;
            account.balanceFen = 0;
        });
        // Whatever the opening showed first (the cashier, or the card adding of an account to activate)
        // gives way to the signing SMS page.
        if (cashier())
            wq_dismissPopupViewController(*caller_);
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        auto& dataCenter = WQDataCenter::sharedInstance();
        // What the signing form sends for the new card, and the page it opens on the reply.
        const auto signing = signingSmsForNewCard(id);
        ASSERT_TRUE(signing.page);
        const auto& page = signing.page;
        const Value& payModes = signing.payModes;
        const Value& reply = signing.reply;
        present(page);
        EXPECT_FALSE(page->verifyButton()->isEnabled()) << "a signing always opens counting";

        typeCode(codeFor("13922223333"));
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), id) == "paid"; }));
        runMainUntilIdle();
        const Value sent = lastSent(PaymentCashier::kSignQuickPaysPath);
        EXPECT_EQ(sent["payMode"], payModes);
        EXPECT_EQ(sent["smsInfo"]["smsSessionId"], reply["smsSessionId"]);
        EXPECT_TRUE(dataCenter.isFirstQuikpay());
        const auto bills = PaymentCashier::bills(store(), demo_.alias);
        ASSERT_FALSE(bills.empty());
        EXPECT_EQ(bills.back()["pay_type_code"], Value(PaymentCashier::kQuickPayTypeCode));
        driver().advance(WQPaySMSValidationViewController::kSuccessDelay);
        runMainUntilIdle();
        driver().advance(1);
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
        EXPECT_EQ(dataCenter.isNeedcompleteUserInfoSwitch(), !c.activated) << "the server's answer";
        if (!c.activated) {
            ASSERT_TRUE(nav);
            EXPECT_TRUE(
                std::dynamic_pointer_cast<WQNoActivationPaySuccessViewController>(nav->topViewController()));
            EXPECT_TRUE(caller_->finished.empty()) << "the completion page ends the order";
            navigation_->dismissViewControllerAnimated(false);
            runMainUntilIdle();
        } else {
            EXPECT_FALSE(nav);
            ASSERT_EQ(caller_->finished.size(), 1u);
            EXPECT_EQ(caller_->finished[0]->payOrderID(), id);
        }
        caller_->finished.clear();
    }
}

TEST_F(WQSmsPageTest, ABindingSendsToTheShownPhoneAndItsCodeLeadsToTheAccountPage)
{
    openDemoOrder("P8501", 100);
    wq_dismissPopupViewController(*caller_);
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setBingdingPhoneNum(std::string("13700000000")); // an earlier binding's number
    auto page = WQPaySMSValidationViewController::create();
    page->setValidationType(2);
    page->setPhoneNum(std::string("13911112222"));
    present(page);
    EXPECT_EQ(
        page->messageToastLable()->text(), "已向139****2222发送校验码，请在输入框中填写校验码，切勿泄露。");
    EXPECT_FALSE(page->verifyButton()->isEnabled()) << "the binding page sent the code";
    driver().advance(61);
    ASSERT_TRUE(driver().tapText("获取校验码"));
    ASSERT_TRUE(runMainUntil([&] { return !codeFor("13911112222", PaymentCashier::kBindSmsScene).empty(); }));
    runMainUntilIdle();
    EXPECT_EQ(lastSent(PaymentCashier::kSendBindCodePath)["mobilenum"], Value("13911112222"));
    EXPECT_TRUE(driver().findByText("已向139****2222发送短信校验码"));
    EXPECT_TRUE(codeFor("13700000000", PaymentCashier::kBindSmsScene).empty());
    driver().advance(2.5);

    const std::string code = codeFor("13911112222", PaymentCashier::kBindSmsScene);
    typeCode(code);
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
        return nav && std::dynamic_pointer_cast<WQActiveAcountViewController>(nav->topViewController());
    }));
    driver().advance(1);
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
    auto account = std::dynamic_pointer_cast<WQActiveAcountViewController>(nav->topViewController());
    EXPECT_EQ(account->willBeBindPhone(), std::optional<std::string>("13911112222"));
    EXPECT_EQ(dataCenter.smsCode(), std::optional<std::string>(code));
    // Back from the account page to the SMS page, and back from there without a question.
    nav->popViewControllerAnimated(false);
    runMainUntilIdle();
    page->backAction();
    driver().advance(1);
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_FALSE(presentedPage());
}

TEST_F(WQSmsPageTest, TheHelpCardShowsTheStaticHelpPageOnLightGreyAndItsButtonClosesIt)
{
    openSmsPayment("P8601", 300);
    auto page = smsPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tapText("收不到短信验证码?"));
    driver().advance(1);
    auto help = std::dynamic_pointer_cast<WQMessageToastView>(wq_popupViewController(*page));
    ASSERT_TRUE(help);
    EXPECT_EQ(help->url(),
        paymenttest::server().baseURL(sandbox::HostRole::StaticResources, true)
            + "/qavClientApp/html/remind/MobileMsg.html");
    ASSERT_TRUE(runMainUntil([&] { return !help->loadedMimeType().empty(); }));
    runMainUntilIdle();
    EXPECT_EQ(help->loadedMimeType(), "text/html");
    auto web = help->messageContent();
    EXPECT_NE(web->bodyText().find("银行预留手机号"), std::string::npos);
    EXPECT_EQ(web->stringByEvaluatingJavaScriptFromString(
                  "document.documentElement.firstChild.lastChild.textContent"),
        WQMessageToastView::kBackgroundStyle)
        << "the grey background goes last in the head, after the page's own";
    EXPECT_TRUE(driver().findByText("收不到验证码?"));
    ASSERT_TRUE(driver().tapText("完成"));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*page));
    EXPECT_EQ(smsPage(), page);
}

TEST_F(WQSmsPageTest, AHelpPageServedWithoutAMimeTypeIsShownAsHtmlAndWithoutADismissBlockDoneDoesNothing)
{
    paymenttest::server().handle(sandbox::HostRole::ContentHost, "GET",
        "/helpless/html/remind/MobileMsg.html", [](const sandbox::SandboxRequest&) {
            sandbox::SandboxReply reply;
            reply.contentType = "";
            reply.body = "<html><head></head><body><p>无类型</p></body></html>";
            return reply;
        });
    auto& settings = VAZUdoVADSettings::shared();
    auto values = settings.environment(3);
    values.staticPageBase = paymenttest::server().baseURL(sandbox::HostRole::ContentHost, true) + "/helpless";
    settings.setEnvironment(3, values);
    WQEnvironment::reset();
    VAZUdoVAD::setSDKRemoteAPIEnv(3);
    auto help = WQMessageToastView::initWithURL(WQMessageToastView::kHelpPath);
    presentPopupViewController(*caller_, help, WQPopupViewAnimationSlideBottomBottom);
    ASSERT_TRUE(runMainUntil([&] { return !help->loadedMimeType().empty(); }));
    runMainUntilIdle();
    EXPECT_EQ(help->loadedMimeType(), "text/html");
    EXPECT_NE(help->messageContent()->bodyText().find("无类型"), std::string::npos);
    ASSERT_TRUE(driver().tapText("完成"));
    driver().advance(1);
    EXPECT_EQ(wq_popupViewController(*caller_), help) << "nothing to run: the card stays";
}

} // namespace

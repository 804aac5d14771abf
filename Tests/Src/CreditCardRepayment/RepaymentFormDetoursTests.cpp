// The repayment form's side roads, signed in against the sandbox: a refusal over the real-name
// level's monthly limit offers "去实名认证", which asks the real-name status and opens the real-name
// home page in the state it maps to; a senior account over a limit is told that limit; the agreement
// link shows the bundled agreement and nothing else.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/Backend/RealName/RealNameRole.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardProtocolViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"

namespace {

using sandbox::CreditRepaymentRole;
using sandbox::HostRole;
using sandbox::RealNameRole;

class RepaymentDetourTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        realName_ = std::make_unique<RealNameRole>(apptest::appServer(), apptest::appEnvelope());
        realName_->install();
    }
    void start()
    {
        launchApp();
        signInDemo();
    }
    void TearDown() override
    {
        RepaymentAppTest::TearDown();
        realName_.reset();
    }

    // The form for the demo's first saved card, pushed on the home tab as the card list does.
    std::shared_ptr<KVCCRViewController> openForm()
    {
        auto card = std::make_shared<KVMyCreditCardQueryDTO>();
        card->remindId = "R0001";
        card->productId = "P_CMB";
        card->bankCode = "CMB";
        card->bankName = "招商银行";
        card->cardNo = "6225750012345678";
        card->cardHolderName = "王小明";
        auto form = KVCCRViewController::create();
        form->setRepaymentDTO(card);
        home()->pushViewController(form, false);
        EXPECT_TRUE(runMainUntil([&] { return !form->repaymentView()->noteLabel()->text().empty(); }, 30))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        return form;
    }
    void repay(const std::shared_ptr<KVCCRViewController>& form, const std::string& amount)
    {
        if (!amount.empty()) {
            ASSERT_TRUE(driver().tap(form->repaymentView()->amountField()));
            ASSERT_TRUE(driver().typeText(amount));
        }
        ASSERT_TRUE(driver().tapText("确认还款")) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }, 30))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    size_t statusQueries() const
    {
        return apptest::appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kStatusPath).size();
    }

    std::unique_ptr<RealNameRole> realName_;
};

TEST_F(RepaymentDetourTest, AnOverLimitRefusalOffersTheRealNamePagesInTheStateOfTheStatusQuery)
{
    // A primary real name whose certificate copy is still to be filed, over its monthly limit.
    ASSERT_TRUE(RealNameRole::setLevel(store(), demo().loginName, "01", "-1"));
    store().execute("UPDATE payment_accounts SET real_name = '1' WHERE alias = ?", { demo().loginName });
    ASSERT_TRUE(CreditRepaymentRole::setMonthLimit(store(), "01", 100, "0P_1M_2CJRZ"));
    start();
    auto form = openForm();
    ASSERT_TRUE(form);

    repay(form, "5");
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->tag(), 1000);
    EXPECT_EQ(alert->message(), "超出本月还款限额，请提升实名认证等级");
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), form) << "cancel keeps the form";
    EXPECT_EQ(statusQueries(), 0u);
    EXPECT_TRUE(CreditRepaymentRole::orders(store(), demo().loginName).empty());

    repay(form, "");
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    std::shared_ptr<RealNameHomePageViewController> realNamePage;
    ASSERT_TRUE(runMainUntil(
        [&] {
            realNamePage
                = std::dynamic_pointer_cast<RealNameHomePageViewController>(home()->topViewController());
            return static_cast<bool>(realNamePage);
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(statusQueries(), 1u);
    EXPECT_EQ(realNamePage->realNameType(), 5) << "primary with the certificate copy to file";
    advance(1);
    runMainUntilIdle();
    driver().saveScreenshot(outputPath("ccr-realname.png"));

    // Back on the form, a failing status query is a tip and no page.
    home()->popViewControllerAnimated(false);
    runMainUntilIdle();
    sandboxtest::overrideHandler(apptest::appServer(), HostRole::BackEnd, "GET", RealNameRole::kStatusPath,
        [](const sandbox::SandboxRequest& request) {
            return apptest::appEnvelope().encryptedReply(request,
                platform::Value::dictionary({ { "responseCode", "1001" }, { "responseMsg", "(null)" } }));
        });
    repay(form, "");
    EXPECT_EQ(form->repaymentView()->amountField()->text(), "5.00") << "the amount stays";
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    ASSERT_TRUE(runMainUntil([&] { return statusQueries() == 2u && driver().findByText("未知错误"); }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(home()->topViewController(), form);
}

// A senior account is at the top of the real-name levels: over one repayment's ceiling it is told the
// ceiling, over its month it is told the month, and neither sends it to raise its level. The amount is
// typed on the screen's decimal pad, and the button is grey while there is none.
TEST_F(RepaymentDetourTest, ASeniorAccountOverALimitIsToldTheLimitAndNotSentToRaiseItsLevel)
{
    // Senior everywhere the sandbox keeps it: the login's level and the payment server's mark.
    ASSERT_TRUE(RealNameRole::setLevel(store(), demo().loginName, "02"));
    start();
    auto form = openForm();
    ASSERT_TRUE(form);
    auto button = form->repaymentView()->repaymentButton();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_NE(
        button->currentBackgroundImage(), button->backgroundImageForState(platform::ui::ControlStateNormal))
        << "an empty amount shows a grey button";
    driver().saveScreenshot(outputPath("ccr-form-empty.png"));

    struct Case {
        std::vector<std::string> keys;
        long long monthLimitFen;
        std::string tip;
    };
    const std::vector<Case> cases {
        { { "6", "0", "0", "0", "0", ".", "5" }, 20000000, "超出单笔还款限额，单笔最高5万元" },
        { { "5", "0", "0", "0", "0" }, 100, "超出本月还款限额" },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(CreditRepaymentRole::setMonthLimit(store(), "02", c.monthLimitFen, ""));
        auto field = form->repaymentView()->amountField();
        field->setText("");
        ASSERT_TRUE(driver().tap(field));
        advance(0.3);
        for (const auto& key : c.keys)
            ASSERT_TRUE(driver().tapKey(key)) << key << " on the pad";
        EXPECT_TRUE(button->isEnabled());
        ASSERT_TRUE(driver().tap(button));
        ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(driver().findByText(c.tip)); }, 30))
            << c.tip << "\n"
            << driver().describeScreen();
        EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << "no real-name alert for " << c.tip;
        EXPECT_FALSE(driver().findByText("超出本月还款限额，请提升实名认证等级"));
        EXPECT_TRUE(CreditRepaymentRole::orders(store(), demo().loginName).empty());
        advance(4);
        runMainUntilIdle();
    }
}

// The demo user is advanced ("高级实名") as the sandbox seeds it, at its login and on the payment
// server alike: 20,000 yuan, within one repayment's ceiling and over only the verified level's month,
// goes to the cashier without being told to raise a level it already has.
TEST_F(RepaymentDetourTest, TheSeededAdvancedDemoUserRepaysOverTheVerifiedLevelsMonth)
{
    EXPECT_EQ(store().queryRow("SELECT real_name FROM payment_accounts WHERE alias = ?",
                  { demo().loginName })["real_name"],
        platform::Value("2"));
    start();
    auto form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver().tap(form->repaymentView()->amountField()));
    ASSERT_TRUE(driver().typeText("20000"));
    ASSERT_TRUE(driver().tapText("确认还款")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            return driver().findByText("普路摩收银台") != nullptr
                || !platform::ui::AlertView::visibleAlerts().empty();
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(platform::ui::AlertView::visibleAlerts().empty()) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("超出本月还款限额，请提升实名认证等级"));
    const auto orders = CreditRepaymentRole::orders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["amount_fen"].integerValue(), 2000000);
}

TEST_F(RepaymentDetourTest, TheAgreementShowsOnlyTheBundledFileAndCloses)
{
    start();
    auto form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver().tapText("《信用卡还款协议》")) << driver().describeScreen();
    std::shared_ptr<KVCreditCardProtocolViewController> agreement;
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto presented = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                delegate_->tabBarVC()->presentedViewController());
            agreement = presented ? std::dynamic_pointer_cast<KVCreditCardProtocolViewController>(
                            presented->topViewController())
                                  : nullptr;
            return agreement && agreement->protocolWebView() && !agreement->protocolWebView()->isLoading();
        },
        30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(agreement->title(), "信用卡还款协议");
    EXPECT_FALSE(agreement->navigationItem()->leftBarButtonItem()) << "no back button";
    auto web = agreement->protocolWebView();
    EXPECT_FALSE(web->scalesPageToFit());
    EXPECT_EQ(web->request().url().absoluteString(), KVCreditCardProtocolViewController::protocolFileURL());
    EXPECT_NE(web->bodyText().find("本人名下信用卡"), std::string::npos) << web->bodyText();
    driver().saveScreenshot(outputPath("ccr-agreement.png"));

    // Away from the file: a followed link and a script's navigation are both refused.
    web->followLink(apptest::appServer().baseURL(HostRole::StaticResources, true) + "/elsewhere.html");
    web->stringByEvaluatingJavaScriptFromString("location.href = 'https://127.0.0.1:1/x.html'");
    runMainUntilIdle();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(web->request().url().absoluteString(), KVCreditCardProtocolViewController::protocolFileURL());
    EXPECT_NE(web->bodyText().find("本人名下信用卡"), std::string::npos);

    ASSERT_TRUE(driver().tapText("关闭"));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_EQ(home()->topViewController(), form);
}

TEST_F(RepaymentDetourTest, WithThePaymentSwitchOffTheOrderIsMadeButTheCashierStaysShut)
{
    ASSERT_TRUE(sandbox::SwitchesRole::setModule(apptest::appServer(), "paySDK", "close", "支付系统维护中"));
    start();
    auto form = openForm();
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver().tap(form->repaymentView()->amountField()));
    ASSERT_TRUE(driver().typeText("12"));
    ASSERT_TRUE(driver().tapText("确认还款"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("支付系统维护中") != nullptr; }, 30))
        << driver().describeScreen();
    const auto tip = driver().findByText("支付系统维护中");
    EXPECT_GE(tip->convertRectToView(tip->bounds(), form->view().get()).minY(),
        form->view()->bounds().size.height / 2 - 1)
        << "the tip's top at half the page's height";
    advance(2);
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText("普路摩收银台"));
    const auto orders = CreditRepaymentRole::orders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u) << "the order is made";
    EXPECT_EQ(orders[0]["status"].string(), "00");
    EXPECT_EQ(home()->topViewController(), form);
    EXPECT_EQ(form->repaymentView()->amountField()->text(), "12.00");
}

} // namespace

// The activation form after a payment by an account that is not activated yet, on the sandbox: the
// rows and their rules, the nine keys sent, the account activated in the store, and the server's coded
// refusal, which still ends the paid order once.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "Sandbox/PaymentServer/PaymentPasswordReset.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQActiveAcountViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQAreaModels.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQActiveAccountRowViews.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAreaPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQCannotPerfrormActionTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQOccupationPickerView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQNoActivationPaySuccessViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQTTInputTitleView.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentPasswordReset;
using sandbox::PaymentServer;

TEST(ActivationRecords, TheNineKeysFollowTheAreaKindAndSendNoNullMarkers)
{
    struct Case {
        const char* name;
        WQAreapickerResult area;
        std::optional<std::string> phone;
        std::string city;
        std::string district;
    };
    const std::vector<Case> cases = {
        { "municipality", { "北京市", "朝阳区", "", true }, std::string("13955556666"), "北京市", "朝阳区" },
        { "province", { "广东省", "广州市", "天河区", false }, std::nullopt, "广州市", "天河区" },
        { "city without districts", { "广东省", "东莞市", "", false }, std::string("null"), "东莞市", "" },
        { "place without cities", { "海外", "", "", true }, std::string("(null)"), "海外", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value sent = WQActiveAcountViewController::completeParameters(
            std::string("AUTH1"), "abc123", c.phone, std::nullopt, c.area, "望京街1号", "公务员");
        EXPECT_EQ(sent.size(), 9u);
        EXPECT_EQ(sent["province"], Value(c.area.provinceName));
        EXPECT_EQ(sent["city"], Value(c.city));
        EXPECT_EQ(sent["district"], Value(c.district));
        EXPECT_EQ(
            sent["phoneNo"], Value(c.phone && *c.phone != "null" && *c.phone != "(null)" ? *c.phone : ""));
        EXPECT_EQ(sent["smsCode"], Value(""));
        EXPECT_EQ(sent["quickAuthId"], Value("AUTH1"));
        EXPECT_EQ(sent["payPwd"], Value("abc123")) << "as typed: the envelope protects it";
        EXPECT_EQ(sent["address"], Value("望京街1号"));
        EXPECT_EQ(sent["occupation"], Value("公务员"));
    }
}

class ActivationPageTest : public cashiertest::CashierSandboxTest {
protected:
    std::shared_ptr<WQActiveAcountViewController> activationPage()
    {
        auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presentedPage());
        return nav ? std::dynamic_pointer_cast<WQActiveAcountViewController>(nav->topViewController())
                   : nullptr;
    }

    Value accountRow()
    {
        return store().queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { demo_.alias });
    }

    // A new card's signing code pays the order of an account that is not activated yet; the success
    // page's "马上设置" opens the form.
    void payAndReachTheForm(const std::string& id)
    {
        openDemoOrder(id, 2600, true, [](PaymentCashier::Account& account, auto&) {
            account.activated = false;
            account.balanceFen = 0;
        });
        if (cashier())
            wq_dismissPopupViewController(*caller_);
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        auto sms = signingSmsForNewCard(id).page;
        ASSERT_TRUE(sms);
        navigation_->presentViewController(WQBaseNavgationController::create(sms), false);
        runMainUntilIdle();
        driver().advance(0.5);
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySMSValidation.code")));
        ASSERT_TRUE(driver().typeText(
            PaymentCashier::latestSmsCode(store(), "13922223333", PaymentCashier::kPaySmsScene)
                .value_or("")));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), id) == "paid"; }));
        driver().advance(WQPaySMSValidationViewController::kSuccessDelay);
        runMainUntilIdle();
        driver().advance(1);
        ASSERT_TRUE(driver().findByText("马上设置")) << driver().describeScreen();
        ASSERT_TRUE(driver().tapText("马上设置"));
        ASSERT_TRUE(runMainUntil([&] { return activationPage() != nullptr; })) << driver().describeScreen();
        driver().advance(1);
    }

    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }

    // Beijing and its Chaoyang district on the wheels (the file opens at its second province), then
    // "完成"; the address and an occupation from the sheet.
    void fillAllButThePassword(WQActiveAcountViewController& page)
    {
        auto area = page.addressView()->areaInputView();
        ASSERT_TRUE(driver().tap(area->areaInputfeild()));
        runMainUntilIdle();
        auto picker = area->pickerview();
        ASSERT_TRUE(picker->model());
        long beijing = -1;
        for (std::size_t i = 0; i < picker->model()->provincelist().size(); ++i)
            if (picker->model()->provincelist()[i].name() == std::optional<std::string>("北京市"))
                beijing = static_cast<long>(i);
        ASSERT_GE(beijing, 0);
        picker->didSelectRow(*picker, beijing, 0);
        long chaoyang = -1;
        for (long row = 0; row < picker->numberOfRowsInComponent(1); ++row)
            if (picker->titleForRow(*picker, row, 1) == std::optional<std::string>("朝阳区"))
                chaoyang = row;
        ASSERT_GE(chaoyang, 0);
        picker->didSelectRow(*picker, chaoyang, 1);
        ASSERT_TRUE(driver().tapText("完成"));
        runMainUntilIdle();
        EXPECT_EQ(area->areaInputfeild()->text(), "北京市朝阳区");

        typeInto(page.addressView()->detailAddressInputView()->inputField(), "望京街1号");
        page.view()->endEditing(true);
        driver().advance(0.5);
        ASSERT_TRUE(driver().tap(page.professionView()->professionInputView()->professionInputfeild()));
        driver().advance(0.5);
        ASSERT_TRUE(driver().tapText("餐饮/旅游"));
        driver().advance(0.5);
    }
};

TEST_F(ActivationPageTest, ARuleBreakingPasswordIsRefusedAndAValidFormActivatesTheAccount)
{
    payAndReachTheForm("AC1");
    auto page = activationPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("补全资料"));
    EXPECT_TRUE(driver().findByText("普路摩账号:"));
    auto password = page->complexPwdInputView()->complexPwdTextField()->passcodeTextField();
    EXPECT_EQ(password->placeholder(), "6-20位数字、字母、符号的组合");
    EXPECT_FALSE(page->completeBtn()->isEnabled());

    fillAllButThePassword(*page);
    EXPECT_EQ(page->professionView()->professionInputView()->professionInputfeild()->text(), "餐饮/旅游");
    EXPECT_FALSE(page->completeBtn()->isEnabled()) << "no password yet";
    typeInto(password, "12345");
    EXPECT_FALSE(page->completeBtn()->isEnabled()) << "five characters";
    typeInto(password, "6");
    EXPECT_TRUE(page->completeBtn()->isEnabled()) << "six characters";
    page->view()->endEditing(true);
    driver().advance(0.5);
    driver().saveScreenshot(outputPath("activation-form.png"));

    page->view()->endEditing(true);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(page->completeBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(WQActiveAcountViewController::kPasswordRuleText))
        << driver().describeScreen();
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentPasswordReset::kCompleteUserInfoPath).empty())
        << "nothing is sent for a digits-only password";
    driver().advance(6.5);

    password->setText("");
    typeInto(password, "abc12345678901234567");
    ASSERT_TRUE(driver().typeText("8"));
    EXPECT_EQ(password->text(), "abc12345678901234567") << "a 21st character is refused";
    page->view()->endEditing(true);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(page->completeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return accountRow()["is_activate"] == Value(1); }))
        << driver().describeScreen();
    const auto texts = PaymentServer::receivedTexts(store(), PaymentPasswordReset::kCompleteUserInfoPath);
    ASSERT_EQ(texts.size(), 1u);
    const Value sent = Value::fromJSON(texts[0]).value_or(Value());
    EXPECT_EQ(sent.size(), 9u);
    EXPECT_EQ(sent["province"], Value("北京市"));
    EXPECT_EQ(sent["city"], Value("北京市"));
    EXPECT_EQ(sent["district"], Value("朝阳区"));
    EXPECT_EQ(sent["address"], Value("望京街1号"));
    EXPECT_EQ(sent["occupation"], Value("餐饮/旅游"));
    EXPECT_EQ(sent["phoneNo"], Value(page->willBeBindPhone().value_or("")));
    const Value profile = store().queryRow("SELECT * FROM payment_profiles WHERE alias = ?", { demo_.alias });
    EXPECT_EQ(profile["district"], Value("朝阳区"));
    EXPECT_EQ(profile["occupation"], Value("餐饮/旅游"));

    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("账户激活成功"));
    EXPECT_TRUE(caller_->finished.empty()) << "the pages close two seconds later";
    driver().advance(2.5);
    runMainUntilIdle();
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "AC1");
    EXPECT_FALSE(presentedPage());
}

TEST_F(ActivationPageTest, ACodedRefusalShowsTheServersMessageAndStillReportsThePaidOrderOnce)
{
    payAndReachTheForm("AC2");
    ASSERT_TRUE(PaymentPasswordReset::seedActivationRefusal(
        store(), demo_.alias, "0043", "该手机号已被其他账户绑定"));
    auto page = activationPage();
    ASSERT_TRUE(page);
    fillAllButThePassword(*page);
    typeInto(page->complexPwdInputView()->complexPwdTextField()->passcodeTextField(), "pay2pay2");
    page->view()->endEditing(true);
    driver().advance(0.5);
    ASSERT_TRUE(driver().tap(page->completeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().back();
    EXPECT_EQ(alert->title(), " ");
    EXPECT_EQ(alert->message(), "该手机号已被其他账户绑定");
    EXPECT_TRUE(caller_->finished.empty()) << "the alert's button ends the order";
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    runMainUntilIdle();
    driver().advance(1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(accountRow()["is_activate"], Value(0)) << "a refused activation changes nothing";
    EXPECT_FALSE(presentedPage());
}

} // namespace

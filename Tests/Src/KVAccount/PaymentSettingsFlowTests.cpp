#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Src/KVAccount/Controller/KVPaymentManageViewController.h"
#include "Src/KVAccount/Controller/SmallPaySetViewController.h"
#include "Src/KVAccount/Controller/SortBankCardViewController.h"
#include "Src/KVAccount/View/SmallPaySetView.h"
#include "Src/KVAccount/View/SortBankTableViewCell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/SecuritySettings/Controller/SecuritySettingsViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Where the tests leave their screenshots.
std::string screenshotPath(const std::string& name)
{
    std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
    return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
}

using apptest::appServer;
using apptest::lastRsaText;
using platform::Value;
using sandbox::HostRole;

TEST(PaymentSettingsTextsTest, PayMethodRowsReadTheirCodes)
{
    struct Case {
        const char* json;
        const char* name;
        const char* card;
    };
    const Case cases[] = {
        { R"({"rcrCode":"QAV_BALANCE"})", "账户余额", "" },
        { R"({"rcrCode":"ZOZ_BALANCE"})", "澄苑", "" },
        { R"({"rcrCode":"ZOZ_CREDITPAYMENT"})", "朔月", "" },
        { R"({"rcrCode":"QAV_CREDITPAYMENT"})", "青禾", "" },
        { R"({"rcrCode":"DEBIT_QUICKPAYMENT","bankName":"工商银行","cardNoLater":"1234"})", "工商银行",
            "储蓄卡(1234)" },
        { R"({"rcrCode":"CREDIT_QUICKPAYMENT","bankName":"招商银行","cardNoLater":"9876"})", "招商银行",
            "信用卡(9876)" },
        { R"({"rcrCode":"SOMETHING_ELSE","bankName":"x"})", "", "" },
    };
    for (const auto& c : cases) {
        auto entry = Value::fromJSON(c.json);
        ASSERT_TRUE(entry) << c.json;
        const auto [name, card] = SortBankTableViewCell::textsFor(*entry);
        EXPECT_EQ(name, c.name) << c.json;
        EXPECT_EQ(card, c.card) << c.json;
    }
}

TEST(PaymentSettingsTextsTest, LimitsDefaultsAndPasswordTexts)
{
    // The second limit when there are two or more, the only one when one, none without.
    EXPECT_EQ(SmallPaySetViewController::defaultIndex(4), 1);
    EXPECT_EQ(SmallPaySetViewController::defaultIndex(2), 1);
    EXPECT_EQ(SmallPaySetViewController::defaultIndex(1), 0);
    EXPECT_EQ(SmallPaySetViewController::defaultIndex(0), -1);
    EXPECT_EQ(SmallPaySetView::limitText("800"), "使用手机付款≤800元/笔时，无需输入支付密码");
    EXPECT_EQ(SmallPaySetViewController::wrongPasswordPlaceholder("密码不正确，还可以输入2次"),
        "支付密码错误,密码不正确");
    EXPECT_EQ(SmallPaySetViewController::wrongPasswordPlaceholder("密码不正确"), "支付密码错误,密码不正确");
    // The MD5 hex is left as it is by the escaping every query password gets.
    EXPECT_EQ(KVPaymentManageViewController::faceToFacePassword("135790"), md5HexDigest("135790"));
}

// The signed-in demo user (six-digit password on) with the payment settings against the sandbox.
class PaymentSettingsFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        ASSERT_TRUE(launch());
        signInDemo();
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    std::string demoAlias() const { return sandbox::LoginRole::demoAccount().loginName; }
    // Taps the table row that shows the text (its labels leave the touch to the row).
    bool tapRow(const std::string& text) { return minetab::tapRow(driver(), text); }
    std::size_t count(const std::string& path)
    {
        return appServer().receivedRequests(HostRole::BackEnd, path).size();
    }
    // "我的" -> the head row -> "支付设置", the page's first answers in.
    std::shared_ptr<KVPaymentManageViewController> openPaymentSettings()
    {
        EXPECT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
        EXPECT_TRUE(waitFor<AccountViewController>());
        EXPECT_TRUE(driver().tapText("支付设置")) << driver().describeScreen();
        auto page = waitFor<KVPaymentManageViewController>();
        runMainUntil([&] { return count("/ridozaze/user/faceAccountQuery.do") > 0; }, 30);
        advance(1);
        runMainUntilIdle();
        return page;
    }
    Value payAccount()
    {
        return appServer().store().queryRow(
            "SELECT open_jot_pay, jot_amount_fen, face_free FROM payment_accounts WHERE alias = ?",
            { demoAlias() });
    }
    // The JSON object of the last PBE request to a path.
    Value lastPbeObject(const std::string& path)
    {
        const auto requests = appServer().receivedRequests(HostRole::BackEnd, path);
        if (requests.empty())
            return Value();
        std::string sealed = requests.back().field("data");
        if (sealed.find('%') != std::string::npos)
            sealed = platform::net::URL::percentDecode(sealed);
        auto plain = KVPBEUtil::pbeDecryptString(sealed);
        auto object = plain ? Value::fromJSON(*plain) : std::nullopt;
        return object.value_or(Value());
    }
    void answerFaceSetting(const std::string& code, const std::string& message)
    {
        sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "POST",
            "/ridozaze/user/faceAccountSetting.do", [code, message](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::json(
                    Value::dictionary({ { "success", "0" }, { "errorCode", code }, { "desc", message } }));
            });
    }
    // Face-to-face on with six digits the server refuses as wrong (7404): its alert with "重试" and
    // "忘记密码" shows.
    void enterRefusedSixDigits(KVPaymentManageViewController& page)
    {
        answerFaceSetting("7404", "支付密码错误，还可以输入2次");
        tapFaceSwitch(page);
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText("111111"));
        ASSERT_TRUE(waitForText("忘记密码")) << driver().describeScreen();
    }
    // Turns the face-to-face switch from on to off and back on, as the finger does.
    void tapFaceSwitch(KVPaymentManageViewController& page)
    {
        auto control = page.faceToFaceNoSecretUISwitch();
        ASSERT_TRUE(control);
        ASSERT_TRUE(driver().tap(control)) << driver().describeScreen();
        runMainUntilIdle();
    }
};

TEST_F(PaymentSettingsFlowTest, SmallPaymentsOfOneThousandAreSavedWithTheSixDigits)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("payment-settings.png")));
    ASSERT_TRUE(tapRow("小额免密支付"));
    auto small = waitFor<SmallPaySetViewController>();
    ASSERT_TRUE(small);
    ASSERT_TRUE(runMainUntil([&] { return small->acuontmainList().size() == 4; }, 30));
    runMainUntil([&] { return small->isSimplePwdReachable(); }, 30);
    ASSERT_TRUE(small->isSimplePwdReachable()) << "the demo user's six digits are on";
    // Off on the server: the second limit is prepared; the switch shows the chooser.
    EXPECT_EQ(small->smallPayStatus(), "0");
    EXPECT_EQ(small->smallPayAcount(), "500");
    ASSERT_TRUE(driver().tap(small->smallPaySetView()->smallPaySwitch()));
    advance(1);
    EXPECT_EQ(small->smallPayStatus(), "1");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("smallPay.amount.1000")))
        << driver().describeScreen();
    EXPECT_EQ(small->smallPayAcount(), "1000");
    EXPECT_NE(driver().findByText(SmallPaySetView::limitText("1000")), nullptr);
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("small-pay.png")));
    ASSERT_TRUE(driver().tapText("保存"));
    ASSERT_TRUE(waitForText(KVPasscodeView::kTitle)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return count("/ridozaze/paytype/setJotPay.do") == 1; }, 30));
    advance(2);
    runMainUntilIdle();
    const Value sent = lastPbeObject("/ridozaze/paytype/setJotPay.do");
    EXPECT_EQ(sent["amount"].string(), "100000");
    EXPECT_EQ(sent["status"].string(), "1");
    EXPECT_EQ(sent["passwordType"].string(), "00");
    EXPECT_EQ(sent["password"].string(), md5HexDigest(sandbox::LoginRole::demoAccount().simplePayPassword));
    const Value account = payAccount();
    EXPECT_EQ(account["open_jot_pay"].integerValue(), 1);
    EXPECT_EQ(account["jot_amount_fen"].integerValue(), 100000);
    EXPECT_TRUE(std::dynamic_pointer_cast<KVPaymentManageViewController>(driver().topPage()))
        << "the small-payment page left after the save";

    // The success tip leaves on its own.
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(SmallPaySetViewController::kOpenedText) == nullptr; }, 30));
    // Shown again: the server's "open" with 1000 selects the fourth limit.
    ASSERT_TRUE(tapRow("小额免密支付")) << driver().describeScreen();
    small = waitFor<SmallPaySetViewController>();
    ASSERT_TRUE(small);
    ASSERT_TRUE(runMainUntil([&] { return small->smallPayStatus() == "1"; }, 30));
    EXPECT_EQ(small->smallPayAcount(), "1000");
    ASSERT_EQ(small->smallPaySetView()->payBtnList().size(), 4u);
    EXPECT_TRUE(small->smallPaySetView()->payBtnList()[3]->isSelected());
    EXPECT_FALSE(small->smallPaySetView()->payBtnList()[1]->isSelected());
}

TEST_F(PaymentSettingsFlowTest, FewerLimitsGiveOneButtonEachAndNoLimitsAreRefused)
{
    auto graduates = std::make_shared<Value>(Value::array({ Value(20000) }));
    sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "GET", "/ridozaze/paytype/queryJotPay.do",
        [graduates](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(Value::dictionary({ { "responseCode", "0000" },
                { "status", "0" }, { "amount", "0" }, { "graduates", *graduates } }));
        });
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapRow("小额免密支付"));
    auto small = waitFor<SmallPaySetViewController>();
    ASSERT_TRUE(small);
    ASSERT_TRUE(runMainUntil([&] { return small->acuontmainList().size() == 1; }, 30));
    EXPECT_EQ(small->smallPaySetView()->payBtnList().size(), 1u);
    EXPECT_EQ(small->smallPayAcount(), "200") << "the only limit is the default";

    *graduates = Value::array();
    small->navigationController()->popViewControllerAnimated(false);
    advance(1);
    ASSERT_TRUE(tapRow("小额免密支付"));
    small = waitFor<SmallPaySetViewController>();
    ASSERT_TRUE(small);
    EXPECT_TRUE(waitForText("抱歉，服务器忙，请稍后重试。")) << driver().describeScreen();
    EXPECT_TRUE(small->acuontmainList().empty());
}

TEST_F(PaymentSettingsFlowTest, TurningFaceToFaceOnSendsTheEscapedDigestAndClosingThePopUpSendsNothing)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    auto control = page->faceToFaceNoSecretUISwitch();
    ASSERT_TRUE(control);
    // The demo account starts with face-to-face off.
    ASSERT_EQ(page->serverConfigureFileValue(), "20");
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(page->displayPasswordType(), "10");

    // On, then the pop-up closed: nothing is sent and the switch is off again.
    tapFaceSwitch(*page);
    ASSERT_TRUE(page->passwordInputBox());
    EXPECT_EQ(page->passwordInputBox()->type(), 0);
    advance(1);
    ASSERT_TRUE(driver().tap(page->passwordInputBox()->closeButton()));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(control->isOn());
    EXPECT_EQ(count("/ridozaze/user/faceAccountSetting.do"), 0u);

    // On with the six digits.
    tapFaceSwitch(*page);
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    ASSERT_TRUE(runMainUntil([&] { return count("/ridozaze/user/faceAccountSetting.do") == 1; }, 30));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(lastRsaText("/ridozaze/user/faceAccountSetting.do"),
        "flag=bzo&simplePwdFlag=10&password="
            + md5HexDigest(sandbox::LoginRole::demoAccount().simplePayPassword) + "&faceToFacePay=10");
    EXPECT_EQ(payAccount()["face_free"].integerValue(), 1);
    EXPECT_EQ(page->serverConfigureFileValue(), "10");
    EXPECT_TRUE(page->faceToFaceNoSecretUISwitch()->isOn());

    // Off at once, without a password.
    tapFaceSwitch(*page);
    ASSERT_TRUE(runMainUntil([&] { return count("/ridozaze/user/faceAccountSetting.do") == 2; }, 30));
    advance(1);
    EXPECT_EQ(lastRsaText("/ridozaze/user/faceAccountSetting.do"),
        "flag=bzo&simplePwdFlag=10&password=&faceToFacePay=20");
    EXPECT_EQ(payAccount()["face_free"].integerValue(), 0);
}

TEST_F(PaymentSettingsFlowTest, RefusalsOfTheFaceToFaceSettingOfferRetryOrRestoreTheSwitch)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    // 7404: the pop-up can be tried again.
    ASSERT_NO_FATAL_FAILURE(enterRefusedSixDigits(*page));
    EXPECT_NE(driver().findByText("重试"), nullptr);
    auto box = page->passwordInputBox();
    ASSERT_TRUE(driver().tapAlertButton("重试"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(page->passwordInputBox(), box) << "the same pop-up again";
    EXPECT_TRUE(box->superview()) << "shown";

    // 7405: "取消" puts the switch back to the server's off.
    answerFaceSetting("7405", "支付密码已锁定");
    ASSERT_TRUE(driver().typeText("222222"));
    ASSERT_TRUE(waitForText("支付密码已锁定")) << driver().describeScreen();
    EXPECT_TRUE(page->faceToFaceNoSecretUISwitch()->isOn()) << "the alert first";
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    advance(1);
    EXPECT_FALSE(page->faceToFaceNoSecretUISwitch()->isOn());
    EXPECT_EQ(page->configureFileValue(), "20");
}

TEST_F(PaymentSettingsFlowTest, AForgottenSixDigitPasswordStartsItsRecoveryReportingToThePage)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(enterRefusedSixDigits(*page));
    ASSERT_TRUE(driver().tapAlertButton("忘记密码"));
    // The recovery asks how the six-digit password is found, then presents its first page in a flow
    // that reports to this page.
    std::shared_ptr<KVProtocolNavigationController> flow;
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto top = driver().topPage();
            flow = top
                ? std::dynamic_pointer_cast<KVProtocolNavigationController>(top->navigationController())
                : nullptr;
            return flow != nullptr;
        },
        30))
        << driver().describeScreen();
    advance(1);
    EXPECT_GE(
        appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/paymentPwd/querySecurityType.do").size(),
        1u);
    EXPECT_FALSE(flow->isPayPassword());
    EXPECT_EQ(std::dynamic_pointer_cast<KVPaymentManageViewController>(flow->findSimplePayPasswordDelegate()),
        page);
    EXPECT_FALSE(flow->findComplexPayPasswordDelegate());
    EXPECT_NE(flow->viewControllers().front(), std::static_pointer_cast<platform::ui::ViewController>(page));
}

TEST_F(PaymentSettingsFlowTest, ThePopUpFollowsThePasswordKindTheServerAsksFor)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    tapFaceSwitch(*page);
    ASSERT_TRUE(page->passwordInputBox());
    EXPECT_EQ(page->passwordInputBox()->type(), 0);
    advance(1);
    ASSERT_TRUE(driver().tap(page->passwordInputBox()->closeButton()));
    advance(1);
    // The server now asks for the complex password: the next pop-up is of that kind.
    sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "POST", "/ridozaze/user/faceAccountQuery.do",
        [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "success", "1" }, { "configureFileValue", "20" }, { "status", "0" } }));
        });
    page->navigationController()->pushViewController(platform::ui::ViewController::create(), false);
    advance(1);
    page->navigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(runMainUntil([&] { return page->displayPasswordType() == "20"; }, 30));
    advance(1);
    tapFaceSwitch(*page);
    ASSERT_TRUE(page->passwordInputBox());
    EXPECT_EQ(page->passwordInputBox()->type(), 1);
}

TEST_F(PaymentSettingsFlowTest, TheOrderPageSavesOnlyAChangeAndLetsADraggedRowGo)
{
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    const std::string define = "/ridozaze/paytype/defineUserPayTypes.do";
    // Unchanged: Back sends nothing.
    ASSERT_TRUE(tapRow("自定义优先支付方式"));
    auto order = waitFor<SortBankCardViewController>();
    ASSERT_TRUE(order) << driver().describeScreen();
    order->backNavItemTapped();
    advance(1);
    EXPECT_EQ(count(define), 0u);

    // On, then a drag of the first row onto the second: the whole list, reordered.
    ASSERT_TRUE(tapRow("自定义优先支付方式"));
    order = waitFor<SortBankCardViewController>();
    ASSERT_TRUE(order);
    const std::size_t rows = order->tempSortpayTypesNSMArray().size();
    ASSERT_GE(rows, 2u) << "the demo user has its balance and a card";
    order->switchChanged(true);
    advance(0.5);
    ASSERT_TRUE(order->isOnWithList());
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("pay-order.png")));
    auto table = order->groupTableView();
    const auto first = table->rectForRowAtIndexPath({ 0, 2 });
    const auto second = table->rectForRowAtIndexPath({ 1, 2 });
    const Value before = order->tempSortpayTypesNSMArray();
    order->longPressed(
        platform::ui::GestureRecognizerState::Began, { first.origin.x + 10, first.origin.y + 10 });
    ASSERT_TRUE(order->dragSourceIndexPath());
    EXPECT_DOUBLE_EQ(table->cellForRowAtIndexPath({ 0, 2 })->alpha(), 0.3);
    order->longPressed(
        platform::ui::GestureRecognizerState::Changed, { second.origin.x + 10, second.origin.y + 10 });
    EXPECT_EQ(order->tempSortpayTypesNSMArray()[std::size_t { 0 }], before[std::size_t { 1 }]);
    EXPECT_EQ(order->tempSortpayTypesNSMArray()[std::size_t { 1 }], before[std::size_t { 0 }]);
    // Released off the list: the row is let go at full opacity all the same.
    order->longPressed(platform::ui::GestureRecognizerState::Ended, { 1, -500 });
    EXPECT_FALSE(order->dragSourceIndexPath());
    for (const auto& cell : table->visibleCells())
        EXPECT_DOUBLE_EQ(cell->alpha(), 1);
    // Another page starts without a dragged row.
    EXPECT_FALSE(SortBankCardViewController::create()->dragSourceIndexPath());
    order->backNavItemTapped();
    ASSERT_TRUE(runMainUntil([&] { return count(define) == 1; }, 30));
    EXPECT_TRUE(waitForText("更新支付顺序成功")) << driver().describeScreen();
    Value sent = lastPbeObject(define);
    EXPECT_EQ(sent["isAvailable"].string(), "00");
    EXPECT_EQ(sent["payTypeInfo"], order->tempSortpayTypesNSMArray());
    advance(3);

    // Off: only the switch goes.
    ASSERT_TRUE(tapRow("自定义优先支付方式"));
    order = waitFor<SortBankCardViewController>();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->switchType(), "00");
    order->switchChanged(false);
    EXPECT_FALSE(order->isOnWithList());
    order->backNavItemTapped();
    ASSERT_TRUE(runMainUntil([&] { return count(define) == 2; }, 30));
    EXPECT_TRUE(waitForText("自定义顺序已关闭")) << driver().describeScreen();
    sent = lastPbeObject(define);
    EXPECT_EQ(sent, Value::dictionary({ { "isAvailable", "01" } }));
}

TEST_F(PaymentSettingsFlowTest, TheOrderPageListsTheBoundCardsByBankAndKind)
{
    // The member's bound cards as the payment side keeps them.
    std::vector<std::string> expected = { "账户余额|" };
    for (const auto& card : appServer().store().query(
             "SELECT bank_name, card_type, tail FROM payment_cards WHERE alias = ? ORDER BY rowid",
             { demoAlias() }))
        expected.push_back(card["bank_name"].string() + "|"
            + (card["card_type"].string() == "02" ? "信用卡" : "储蓄卡") + "(" + card["tail"].string() + ")");
    ASSERT_GE(expected.size(), 2u) << "the demo user has a bound card";
    auto page = openPaymentSettings();
    ASSERT_TRUE(page);
    ASSERT_TRUE(tapRow("自定义优先支付方式"));
    auto order = waitFor<SortBankCardViewController>();
    ASSERT_TRUE(order) << driver().describeScreen();
    order->switchChanged(true);
    advance(0.5);
    runMainUntilIdle();
    ASSERT_TRUE(order->isOnWithList());
    auto table = order->groupTableView();
    ASSERT_EQ(table->numberOfRowsInSection(2), static_cast<long>(expected.size()));
    std::vector<std::string> shown;
    for (long row = 0; row < table->numberOfRowsInSection(2); ++row) {
        auto cell
            = std::dynamic_pointer_cast<SortBankTableViewCell>(table->cellForRowAtIndexPath({ row, 2 }));
        ASSERT_TRUE(cell) << row;
        shown.push_back(cell->bankNameLabel()->text() + "|" + cell->cardNoLabel()->text());
    }
    EXPECT_EQ(shown, expected);
    // A person reads them on the page.
    EXPECT_TRUE(driver().findByText(expected[1].substr(expected[1].find('|') + 1)))
        << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("pay-order-cards.png")));
}

TEST_F(PaymentSettingsFlowTest, SecuritySettingsLeadToPasswordsAndThroughTheGateToSmallPayments)
{
    auto page = SecuritySettingsViewController::create();
    auto top = driver().topPage();
    ASSERT_TRUE(top && top->navigationController());
    top->navigationController()->pushViewController(page, false);
    advance(1);
    for (const char* title : { "密码管理", "支付设置", "手机云令" })
        EXPECT_NE(driver().findByText(title), nullptr) << title << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("security-settings.png")));
    // "手机云令" does nothing.
    ASSERT_TRUE(tapRow("手机云令"));
    advance(1);
    EXPECT_EQ(driver().topPage(), page);
    // Active: the payment settings.
    ASSERT_TRUE(tapRow("支付设置"));
    EXPECT_TRUE(waitFor<KVPaymentManageViewController>()) << driver().describeScreen();
    page->navigationController()->popToViewController(page, false);
    advance(1);
    // Not active: the gate with its key, and a completed flow opens the small payments.
    auto user = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(user);
    user->setIsActive(false);
    user->setIsCompleteInfo(false);
    ASSERT_TRUE(tapRow("支付设置"));
    EXPECT_TRUE(waitForText("您的账户暂未实名，请先实名")) << driver().describeScreen();
    EXPECT_EQ(driver().topPage(), page);
    ASSERT_TRUE(driver().tapAlertButton("稍后再说"));
    advance(1);
    auto flow
        = KVProtocolNavigationController::initWithRootViewController(platform::ui::ViewController::create());
    flow->userInfo().set(KVProtocolNavigationController::kProtocolNavigationKey, Value("kCellPaysetting"));
    page->completeInfoFinishedByNavigationController(*flow, true, Value());
    EXPECT_TRUE(waitFor<SmallPaySetViewController>()) << driver().describeScreen();
}

} // namespace

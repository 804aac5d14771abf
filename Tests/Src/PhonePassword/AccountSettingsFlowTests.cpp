#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/PayPassword/AccountSettingsDemo.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordHomeViewController.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordViewController.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"
#include "Src/PhonePassword/Controller/PhonePasswordFirstOpeningViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Model/ResetPayPasswordService.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include <gtest/gtest.h>

namespace {

using apptest::appLoginRole;
using apptest::appServer;
using apptest::lastRsaText;
using platform::Value;
using sandbox::HostRole;

class SmsRecorder : public SendSmsServiceDelegate {
public:
    int answers = 0;
    bool result = false;
    std::optional<std::string> message;
    void sendSmsWithResult(bool ok, const std::optional<std::string>& text) override
    {
        ++answers;
        result = ok;
        message = text;
    }
};

// The SMS reply's judgement, one row per reply.
TEST(SendSmsReplyTest, KnownCodesHaveTheirTextsAndOthersTheServersMessage)
{
    struct Case {
        const char* json;
        bool ok;
        const char* text;
    };
    const Case cases[] = {
        { R"({"is_success":"T","errorCode":"01002"})", true, "" },
        { R"({"is_success":"t","errorCode":"01002"})", false, "短信发送过于频繁,请稍后再试" },
        { R"({"errorCode":"01002"})", false, "短信发送过于频繁,请稍后再试" },
        { R"({"is_success":"F","errorCode":"MemberConstants.QAVMBR_ERR003","errorMsg":"x"})", false,
            "参数错误" },
        { R"({"is_success":"F","errorCode":"QAVMBR_ERR003","errorMsg":"号码有误"})", false, "号码有误" },
        { R"({"is_success":"F","errorCode":"QAVMBR_ERR212"})", false, "账户不存在" },
        { R"({"is_success":"F","errorCode":"MemberConstants.QAVMBR_ERR0007"})", false, "支付服务用户不存在" },
        { R"j({"is_success":"F","errorMsg":"(null)"})j", false, "抱歉，服务器忙，请稍后重试。" },
        { R"({"is_success":"F","errorCode":"9","errorMsg":""})", false, "" },
    };
    for (const auto& c : cases) {
        auto reply = Value::fromJSON(c.json);
        ASSERT_TRUE(reply) << c.json;
        const auto [ok, text] = SendSmsService::judgeReply(*reply);
        EXPECT_EQ(ok, c.ok) << c.json;
        EXPECT_EQ(text, c.text) << c.json;
    }
}

constexpr const char* kRealNameGate = "您的账户暂未实名，请先实名";

// A signed-in account against the sandbox's security operations and pages, through the app.
class AccountSettingsFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        ASSERT_TRUE(appLoginRole().seedAccount(sandbox::AccountSettingsDemo::sixDigitUnsetAccount()));
        settleDeviceLock({ sandbox::AccountSettingsDemo::sixDigitUnsetAccount().loginName });
        ASSERT_TRUE(launch());
    }
    void signInAs(const sandbox::LoginRole::Account& account)
    {
        bool done = false;
        std::string message;
        KVPassportLoginService::beginPassportLoginWithUsername(
            account.loginName, account.password, std::nullopt, "", "", [&](const Value&) { done = true; },
            [&](long, const std::string& failure, const std::optional<Value>&) {
                done = true;
                message = failure;
            });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined()) << message;
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    // The hub pushed on the tab's stack, its first status answer in.
    std::shared_ptr<NewPasswordManageViewController> pushHub()
    {
        auto hub = NewPasswordManageViewController::create();
        auto top = driver().topPage();
        if (!top || !top->navigationController())
            return nullptr;
        top->navigationController()->pushViewController(hub, false);
        runMainUntil(
            [&] {
                return appServer()
                           .receivedRequests(
                               HostRole::BackEnd, "/ridozaze/paymentSimplepwd/querySimplepwdStatus.do")
                           .size()
                    > 0;
            },
            30);
        advance(1);
        return hub;
    }
    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
            runMainUntilIdle();
        }
        ASSERT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    std::optional<Value> checkKind2(const std::string& alias, const std::string& password)
    {
        return appLoginRole().payPasswordRole().checkPayPassword(alias, 2, password);
    }
};

TEST_F(AccountSettingsFlowTest, TheSmsServiceSendsABindingCodeToANewNumberAndDropsTheAnswerOfAGoneDelegate)
{
    signInAs(sandbox::LoginRole::demoAccount());
    auto service = SendSmsService::create();
    auto recorder = std::make_shared<SmsRecorder>();
    service->setDelegate(recorder);
    service->beginsendSmsRequestWithStr("13712345678", SendSmsService::kBindScene);
    ASSERT_TRUE(runMainUntil([&] { return recorder->answers > 0; }, 30));
    EXPECT_TRUE(recorder->result);
    EXPECT_FALSE(recorder->message);
    EXPECT_EQ(lastRsaText("/ridozaze/smsCode/sendSmsCode.do"), "mobileNo=13712345678&sceneid=FTIS-M-002");
    EXPECT_TRUE(sandbox::PaymentCashier::latestSmsCode(
        appServer().store(), "13712345678", SendSmsService::kBindScene));

    // Another scene goes only to the caller's own phone: the sandbox's refusal reaches the delegate.
    service->beginsendSmsRequestWithStr("13712345678", SendSmsService::kBoundPhoneCheckScene);
    ASSERT_TRUE(runMainUntil([&] { return recorder->answers > 1; }, 30));
    EXPECT_FALSE(recorder->result);
    EXPECT_EQ(recorder->message.value_or(""), "参数错误");

    // A delegate that has gone gets nothing, and nothing fails.
    const auto sent
        = appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/sendSmsCode.do").size();
    recorder.reset();
    service->beginsendSmsRequestWithStr("13712345678", SendSmsService::kBindScene);
    runMainUntil(
        [&] {
            return appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/sendSmsCode.do").size()
                > sent;
        },
        30);
    advance(1);
}

TEST_F(AccountSettingsFlowTest, ThePayPasswordChangeNeedsTheSmsKeyAndTheOldPasswordAndTakesOnlyTheNewOne)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo);
    auto change = [&](const std::string& oldPassword, const std::string& newPassword) {
        std::optional<std::pair<bool, std::string>> outcome;
        ModifyPasswordService::beginModefyPayPasswordRequest(
            oldPassword, newPassword,
            [&](bool ok, const std::optional<std::string>&) { outcome = std::make_pair(ok, std::string()); },
            [&](const std::string&, const std::string& message) {
                outcome = std::make_pair(false, message);
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome.has_value(); }, 30));
        return outcome.value_or(std::make_pair(false, std::string("no answer")));
    };
    auto smsStep = [&] {
        bool sent = false;
        ResetPayPasswordService::beginSendValidateCodeRequest([&](bool, const Value&) { sent = true; },
            [&](const std::string&, const std::string&) { sent = true; });
        ASSERT_TRUE(runMainUntil([&] { return sent; }, 30));
        const auto code
            = sandbox::PaymentCashier::latestSmsCode(appServer().store(), demo.bindMobile, "FTIS-M-005");
        ASSERT_TRUE(code);
        bool checked = false;
        ResetPayPasswordService::beginCheckValidateCodeRequestWith(
            *code, [&](bool, const Value&) { checked = true; },
            [&](const std::string&, const std::string&) { checked = true; });
        ASSERT_TRUE(runMainUntil([&] { return checked; }, 30));
        ASSERT_TRUE(UserCenter::defaultCenter().uuid());
    };

    // No SMS step in this session: the key travels as "null" and the server refuses.
    ASSERT_FALSE(UserCenter::defaultCenter().uuid());
    EXPECT_NE(ModifyPasswordService::payPasswordChangeText("a", "b").find("uuid=null&"), std::string::npos);
    EXPECT_FALSE(change(demo.payPassword, "New&pwd=2026+").first);

    smsStep();
    // A wrong old password is counted as every pay-password check counts it.
    const auto wrong = change("Wrong2026x", "New&pwd=2026+");
    EXPECT_FALSE(wrong.first);
    EXPECT_NE(wrong.second.find("支付密码错误"), std::string::npos) << wrong.second;
    // The login password as the new pay password: the fixed text.
    EXPECT_EQ(change(demo.payPassword, demo.password),
        std::make_pair(false, std::string("支付密码不能与登录密码一致")));
    // "&", "=" and "+" reach the server intact: the new password is exactly what was typed.
    EXPECT_EQ(change(demo.payPassword, "New&pwd=2026+"), std::make_pair(true, std::string()));
    EXPECT_FALSE(UserCenter::defaultCenter().uuid()) << "the one-time key is spent";
    EXPECT_FALSE(checkKind2(demo.loginName, "New&pwd=2026+")) << "the new password is taken";
    EXPECT_TRUE(checkKind2(demo.loginName, demo.payPassword)) << "the old one is refused";
    // The key was spent: a second change needs a new SMS step.
    EXPECT_FALSE(change("New&pwd=2026+", "Other2026pwd").first);
}

TEST_F(AccountSettingsFlowTest, TheHubReadsTheStatusReplyAndALockedSwitchOffersTheRecovery)
{
    signInAs(sandbox::LoginRole::demoAccount());
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->phonePasswordStatues(), 1);
    EXPECT_NE(driver().findByText(NewPasswordManageViewController::kResetRowTitle), nullptr);
    EXPECT_NE(driver().findByText(NewPasswordManageViewController::kLoginPasswordRowTitle), nullptr);
    EXPECT_NE(driver().findByText(NewPasswordManageViewController::kPayPasswordRowTitle), nullptr);
    EXPECT_EQ(driver().findByText("找回六位数支付密码"), nullptr) << "the recovery rows are gone";

    struct Case {
        const char* json;
        long status;
        bool locked;
        bool resetRow;
    };
    const Case cases[] = {
        { R"({"success":"true","respMsg":{"status":"0","isLock":"false"}})", 0, false, false },
        { R"({"success":"true","respMsg":{"status":"-1"}})", -1, false, false },
        { R"({"success":"true","respMsg":{"status":"2","isLock":"false"}})", 2, false, true },
        // A refusal leaves the state as it was.
        { R"({"success":"false","errorMessage":"稍后再试"})", 2, false, true },
        { R"({"success":"true","respMsg":{"status":"1","isLock":"true"}})", 1, true, true },
    };
    for (const auto& c : cases) {
        hub->applyStatusReply(*Value::fromJSON(c.json));
        runMainUntilIdle();
        EXPECT_EQ(hub->phonePasswordStatues(), c.status) << c.json;
        EXPECT_EQ(hub->isLock(), c.locked) << c.json;
        EXPECT_EQ(driver().findByText(NewPasswordManageViewController::kResetRowTitle) != nullptr, c.resetRow)
            << c.json;
        advance(4);
    }
    // An unreadable reply: state -1.
    hub->applyStatusReply(Value("x"));
    EXPECT_EQ(hub->phonePasswordStatues(), -1);
    hub->applyStatusReply(*Value::fromJSON(R"({"success":"true","respMsg":{"status":"1","isLock":"true"}})"));
    runMainUntilIdle();
    advance(4);

    // Locked: the switch offers the recovery and stays on.
    auto control = hub->sixDigitSwitch();
    ASSERT_TRUE(control);
    ASSERT_TRUE(control->isOn());
    ASSERT_TRUE(driver().tap(control));
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(NewPasswordManageViewController::kLockedText), nullptr)
        << driver().describeScreen();
    EXPECT_TRUE(hub->sixDigitSwitch()->isOn());
    EXPECT_EQ(driver().topPage(), hub);
    ASSERT_TRUE(driver().tapAlertButton("找回密码"));
    EXPECT_TRUE(waitFor<ResetPayPasswordSendMessageViewController>()) << driver().describeScreen();
}

TEST_F(AccountSettingsFlowTest, TheSwitchLeadsByTheStatusToTheSetPageModesOrTheFirstOpening)
{
    signInAs(sandbox::LoginRole::demoAccount());
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    const std::pair<long, long> cases[] = { { 0, 2 }, { 1, 3 } };
    for (const auto& [status, mode] : cases) {
        hub->setPhonePasswordStatues(status);
        runMainUntilIdle();
        hub->switchChangeAction(*hub->sixDigitSwitch());
        auto set = waitFor<SetPhonePaymentPasswordViewController>();
        ASSERT_TRUE(set) << status;
        EXPECT_EQ(set->type(), mode);
        hub->navigationController()->popToViewController(hub, false);
        advance(1);
        hub->applyStatusReply(Value::dictionary({ { "success", "false" } }));
        advance(4);
    }
    hub->setPhonePasswordStatues(-1);
    hub->switchChangeAction(*hub->sixDigitSwitch());
    EXPECT_TRUE(waitFor<PhonePasswordFirstOpeningViewController>()) << driver().describeScreen();
}

// The hub's second rows and the first opening's button need an activated account: otherwise the
// real-name gate the app installs asks for the real name and the page stays where it is.
TEST_F(AccountSettingsFlowTest, AnAccountNotYetActiveMeetsTheRealNameGateOnTheSecondRowsAndTheFirstOpening)
{
    signInAs(sandbox::LoginRole::demoAccount());
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(apptest::makeSignedInUserUnverified());
    for (const char* row : { NewPasswordManageViewController::kPayPasswordRowTitle,
             NewPasswordManageViewController::kResetRowTitle }) {
        ASSERT_TRUE(driver().tapText(row)) << row << driver().describeScreen();
        runMainUntil([this] { return driver().findByText(kRealNameGate) != nullptr; }, 30);
        EXPECT_NE(driver().findByText(kRealNameGate), nullptr) << row << driver().describeScreen();
        EXPECT_EQ(driver().topPage(), hub) << row;
        ASSERT_TRUE(driver().tapAlertButton("稍后再说")) << row;
        advance(1);
    }
    auto first = PhonePasswordFirstOpeningViewController::create();
    hub->navigationController()->pushViewController(first, false);
    advance(1);
    ASSERT_TRUE(driver().tapText("确认开通")) << driver().describeScreen();
    runMainUntil([this] { return driver().findByText(kRealNameGate) != nullptr; }, 30);
    EXPECT_NE(driver().findByText(kRealNameGate), nullptr) << driver().describeScreen();
    EXPECT_FALSE(first->iputAlsertviewTmp()) << "no password asked before the real name";
    EXPECT_EQ(driver().topPage(), first);
}

TEST_F(AccountSettingsFlowTest, TheFirstOpeningChecksThePayPasswordThenTakesSixDigitsTwiceAndTheSwitchIsOn)
{
    const auto account = sandbox::AccountSettingsDemo::sixDigitUnsetAccount();
    signInAs(account);
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->phonePasswordStatues(), -1) << "never opened";
    EXPECT_EQ(driver().findByText(NewPasswordManageViewController::kResetRowTitle), nullptr);
    ASSERT_TRUE(driver().tap(hub->sixDigitSwitch()));
    auto first = waitFor<PhonePasswordFirstOpeningViewController>();
    ASSERT_TRUE(first) << driver().describeScreen();
    EXPECT_NE(driver().findByText("仅限于手机的6位数字密码"), nullptr);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/first-opening.png"));
    ASSERT_TRUE(driver().tapText("确认开通"));
    runMainUntilIdle();
    ASSERT_TRUE(first->iputAlsertviewTmp());
    EXPECT_NE(driver().findByText(PhonePasswordFirstOpeningViewController::kAlertTitle), nullptr);

    // Confirmed empty: a tip, nothing sent.
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    EXPECT_NE(driver().findByText(PhonePasswordFirstOpeningViewController::kEmptyText), nullptr);
    const std::string path = "/ridozaze/validate/findMemberNoAndValidatePaypassword.do";
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, path).empty());
    advance(4);

    // A wrong password: the field empties and the alert stays for another try.
    typeInto(first->passwordField(), "Wrong&2026");
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/first-opening-alert.png"));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    runMainUntil([&] { return !appServer().receivedRequests(HostRole::BackEnd, path).empty(); }, 30);
    runMainUntil([&] { return first->passwordField()->text().empty(); }, 30);
    EXPECT_EQ(
        lastRsaText(path), "flag=bzo&userNo=" + account.loginName + "&password=" + URLEncoding("Wrong&2026"));
    EXPECT_TRUE(first->iputAlsertviewTmp());
    EXPECT_EQ(driver().topPage(), first);
    advance(4);

    // The right one: the set page in its first mode gets the password as typed.
    typeInto(first->passwordField(), account.payPassword);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    auto set = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(set) << driver().describeScreen();
    EXPECT_EQ(set->type(), 0);
    EXPECT_EQ(set->paymentPassword().value_or(""), account.payPassword);
    runMainUntil([&] { return set->simplepwdReg().has_value(); }, 30);
    advance(1);
    ASSERT_TRUE(driver().typeText("258147"));
    auto confirm = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(confirm && confirm->type() == 1) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("258147"));
    runMainUntil([this] { return driver().findByText("开启成功") != nullptr; }, 30);
    ASSERT_NE(driver().findByText("开启成功"), nullptr) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    advance(1);
    runMainUntil([&] { return driver().topPage() == hub && hub->phonePasswordStatues() == 1; }, 30);
    EXPECT_EQ(driver().topPage(), hub) << driver().describeScreen();
    ASSERT_TRUE(hub->sixDigitSwitch());
    EXPECT_TRUE(hub->sixDigitSwitch()->isOn());
    EXPECT_NE(driver().findByText(NewPasswordManageViewController::kResetRowTitle), nullptr);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/hub-on.png"));
}

TEST_F(AccountSettingsFlowTest, TheFirstOpeningReadsLockAndUnreadableReplies)
{
    signInAs(sandbox::AccountSettingsDemo::sixDigitUnsetAccount());
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    auto first = PhonePasswordFirstOpeningViewController::create();
    hub->navigationController()->pushViewController(first, false);
    advance(1);
    first->inputPasswordAlert();
    runMainUntilIdle();
    // Not a dictionary: the server-busy tip, the alert stays.
    first->applyCheckReply(Value("busy"), "x");
    EXPECT_TRUE(first->iputAlsertviewTmp());
    EXPECT_NE(driver().findByText("抱歉，服务器忙，请稍后重试。"), nullptr) << driver().describeScreen();
    advance(4);
    // Locked: the password alert goes and the lock alert offers the recovery.
    first->applyCheckReply(Value::dictionary({ { "success", "false" },
                               { "errorCode", PhonePasswordFirstOpeningViewController::kLockedCode } }),
        "x");
    runMainUntilIdle();
    EXPECT_FALSE(first->iputAlsertviewTmp() && first->iputAlsertviewTmp()->isVisible());
    // The alert's message opens with a line break above the lock text.
    EXPECT_NE(driver().findByText(std::string("\n") + PhonePasswordFirstOpeningViewController::kLockedText),
        nullptr)
        << driver().describeScreen();
    EXPECT_EQ(driver().topPage(), first);
}

TEST_F(AccountSettingsFlowTest, ThePayPasswordChangeRunsFromTheHubThroughTheSmsPageBackToTheHub)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo);
    auto hub = pushHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(driver().tapText(NewPasswordManageViewController::kPayPasswordRowTitle));
    auto home = waitFor<ModifyPayPasswordHomeViewController>();
    ASSERT_TRUE(home) << driver().describeScreen();
    EXPECT_NE(driver().findByText(ModifyPayPasswordHomeViewController::kForgot), nullptr);
    ASSERT_TRUE(driver().tapText(ModifyPayPasswordHomeViewController::kRemember));
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms && sms->isModfyPayPassword()) << driver().describeScreen();
    runMainUntil(
        [&] {
            return sandbox::PaymentCashier::latestSmsCode(appServer().store(), demo.bindMobile, "FTIS-M-005")
                .has_value();
        },
        30);
    typeInto(sms->inputVerifyCodeCell()->detailTextField(),
        *sandbox::PaymentCashier::latestSmsCode(appServer().store(), demo.bindMobile, "FTIS-M-005"));
    ASSERT_TRUE(driver().tap(sms->nextBtn()));
    auto page = waitFor<ModifyPayPasswordViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    auto oldField = page->inputOldPasswordCell()->detailTextField();
    auto newField = page->inputNewPasswordCell()->detailTextField();
    EXPECT_TRUE(oldField->isSecureTextEntry());
    EXPECT_TRUE(newField->isSecureTextEntry()) << "the new pay password starts masked";
    ASSERT_TRUE(driver().tap(page->inputNewPasswordCell()->rightButton()));
    EXPECT_FALSE(newField->isSecureTextEntry()) << "the eye shows it";

    // The old field takes only password characters; the new one any.
    typeInto(oldField, "Pay2026");
    EXPECT_FALSE(page->shouldChangeCharactersInRange(*oldField, { 7, 0 }, "中"));
    EXPECT_TRUE(page->shouldChangeCharactersInRange(*newField, { 0, 0 }, "中"));
    EXPECT_FALSE(page->submitBtn()->isEnabled());
    typeInto(oldField, "pwd");
    typeInto(newField, "123456");
    EXPECT_TRUE(page->submitBtn()->isEnabled()) << "both hold six characters";
    // Six digits pass the length but not the rule: a sheet, nothing sent.
    const std::string path = "/ridozaze/paymentPwd/resetPaymentPwd.do";
    ASSERT_TRUE(driver().tap(page->submitBtn()));
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(ModifyPayPasswordViewController::kRuleMessage), nullptr);
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, path).empty());
    // The rule runs over two lines, so its sheet covers the page for 6 s.
    advance(7);
    newField->setText("");
    typeInto(newField, "Fresh2026pwd");
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/modify-pay-password.png"));
    ASSERT_TRUE(driver().tap(page->submitBtn()));
    runMainUntil([&] { return driver().topPage() == hub; }, 30);
    EXPECT_EQ(driver().topPage(), hub) << driver().describeScreen();
    EXPECT_NE(driver().findByText(ModifyPayPasswordViewController::kDoneMessage), nullptr)
        << driver().describeScreen();
    auto opened
        = apptest::appEnvelope().openData(appServer().receivedRequests(HostRole::BackEnd, path).back());
    ASSERT_TRUE(opened);
    EXPECT_EQ((*opened)["channelId"].string(), "03");
    EXPECT_FALSE((*opened)["deviceCode"].string().empty());
    EXPECT_FALSE(checkKind2(demo.loginName, "Fresh2026pwd"));
    EXPECT_TRUE(checkKind2(demo.loginName, demo.payPassword));
}

} // namespace

#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Src/LoginAndUserInfo/Controller/ModifyPasswordPages.h"
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"

namespace {

using apptest::appLoginRole;
using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::RegisterRole;

// Signed in as the demo user, with the password hub opened by its link and a second session of the
// same account elsewhere.
class PasswordChangeFlowTest : public registertest::RegisterFlowTest {
protected:
    void SetUp() override
    {
        RegisterFlowTest::SetUp();
        ASSERT_TRUE(launch());
        signInDemo();
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    std::shared_ptr<NewPasswordManageViewController> openHub()
    {
        EXPECT_TRUE(
            platform::ui::Application::shared().openURLFromOutside("kvmpaypwd://?passcodetype=sample"));
        return waitForTop<NewPasswordManageViewController>(60);
    }
    std::shared_ptr<ModifyPasswordHomeViewController> openChoice()
    {
        auto hub = openHub();
        if (!hub)
            return nullptr;
        EXPECT_TRUE(driver().tapText(NewPasswordManageViewController::kLoginPasswordRowTitle))
            << driver().describeScreen();
        return waitForTop<ModifyPasswordHomeViewController>();
    }
    bool press(const std::shared_ptr<platform::ui::Button>& button)
    {
        if (platform::ui::Responder::firstResponder())
            (void)driver().pressReturn();
        runMainUntilIdle();
        return driver().tap(button);
    }
};

TEST_F(PasswordChangeFlowTest, RememberedPasswordChangesEndsOtherSessionsAndReturnsToTheHub)
{
    const auto demo = LoginRole::demoAccount();
    // Another device's session of the same account.
    {
        sandbox::SandboxRequest other;
        other.secure = true;
        auto reply = appLoginRole().signInReply(other, demo.loginName, "ABCDEFGHIJKLMNOP", false);
        ASSERT_TRUE(reply);
    }
    ASSERT_EQ(appLoginRole().liveSessionCount(demo.loginName), 2);

    ASSERT_TRUE(openChoice()) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText(ModifyPasswordHomeViewController::kRemember));
    auto change = waitForTop<ModifyPasswordViewController>();
    ASSERT_TRUE(change);
    auto oldField = change->inputOldPasswordCell()->detailTextField();
    auto newField = change->inputNewPasswordCell()->detailTextField();
    EXPECT_TRUE(oldField->isSecureTextEntry());
    EXPECT_FALSE(newField->isSecureTextEntry()) << "only the new password shows";

    ASSERT_TRUE(typeInto(oldField, demo.password));
    // The old field filters its characters; the new one does not.
    (void)driver().typeText("中");
    EXPECT_EQ(oldField->text(), demo.password);
    ASSERT_TRUE(typeInto(newField, "Fresh"));
    EXPECT_FALSE(change->submitBtn()->isEnabled()) << "five characters";
    ASSERT_TRUE(driver().typeText("2028"));
    EXPECT_TRUE(change->submitBtn()->isEnabled());
    ASSERT_TRUE(press(change->submitBtn()));

    auto hub = waitForTop<NewPasswordManageViewController>();
    ASSERT_TRUE(hub) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(ModifyPasswordViewController::kDoneMessage));
    EXPECT_TRUE(appLoginRole().checkPassword(demo.loginName, "Fresh2028"));
    auto request = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kModifyPasswordPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "modify_login_password");
    EXPECT_EQ(
        appServer().walletKeys()->decryptBase64(platform::net::URL::percentDecode(request->field("data"))),
        "oldPwd=" + demo.password + "&newPwd=Fresh2028");
    ASSERT_TRUE(runMainUntil([&] { return appLoginRole().liveSessionCount(demo.loginName) == 1; }, 10));
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined()) << "this device stays signed in";
    // The tip goes before the app ends.
    advance(7);
}

TEST_F(PasswordChangeFlowTest, RefusedChangeShowsTheServersMessageWithOneButton)
{
    ASSERT_TRUE(openChoice());
    ASSERT_TRUE(driver().tapText(ModifyPasswordHomeViewController::kRemember));
    auto change = waitForTop<ModifyPasswordViewController>();
    ASSERT_TRUE(change);
    ASSERT_TRUE(typeInto(change->inputOldPasswordCell()->detailTextField(), "Wrong0000"));
    ASSERT_TRUE(typeInto(change->inputNewPasswordCell()->detailTextField(), "abcdef"));
    ASSERT_TRUE(press(change->submitBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(ModifyPasswordViewController::kRuleMessage))
        << "six letters break the rule";
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kModifyPasswordPath).empty());
    advance(7);
    ASSERT_TRUE(typeInto(change->inputNewPasswordCell()->detailTextField(), "9"));
    ASSERT_TRUE(press(change->submitBtn()));
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }, 10));
    EXPECT_TRUE(driver().findByText("原登录密码不正确"));
    ASSERT_TRUE(driver().tapAlertButton("好"));
    runMainUntilIdle();
    EXPECT_EQ(driver().topPage(), change);
    EXPECT_TRUE(
        appLoginRole().checkPassword(LoginRole::demoAccount().loginName, LoginRole::demoAccount().password));
}

TEST_F(PasswordChangeFlowTest, ForgottenPasswordGoesThroughTheBoundPhoneAndTheSmsStep)
{
    const auto demo = LoginRole::demoAccount();
    ASSERT_TRUE(openChoice());
    ASSERT_TRUE(driver().tapText(ModifyPasswordHomeViewController::kForgot));
    auto sms = waitForTop<ResetLoginPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    EXPECT_EQ(sms->userName(), demo.loginName);
    EXPECT_EQ(sms->mobileNo(), demo.bindMobile);
    ASSERT_TRUE(runMainUntil([&] { return !sms->inputCell()->rightButton()->isEnabled(); }, 10));
    const std::string code
        = registertest::appRegisterRole().latestCode(demo.bindMobile, RegisterRole::kResetScene).value_or("");
    ASSERT_TRUE(typeInto(sms->inputCell()->detailTextField(), code));
    ASSERT_TRUE(press(sms->nextBtn()));
    auto identity = waitForTop<ResetLoginPasswordIdentityVerificationViewController>();
    ASSERT_TRUE(identity);
    ASSERT_TRUE(typeInto(identity->inputCell()->detailTextField(), demo.idNo));
    ASSERT_TRUE(press(identity->nextBtn()));
    auto fresh = waitForTop<ResetLoginPasswordViewController>();
    ASSERT_TRUE(fresh);
    ASSERT_TRUE(typeInto(fresh->inputCell()->detailTextField(), "Again2029"));
    ASSERT_TRUE(press(fresh->nextBtn()));
    ASSERT_TRUE(runMainUntil([&] { return appLoginRole().checkPassword(demo.loginName, "Again2029"); }, 10));
    advance(3.5);
    EXPECT_TRUE(std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage()))
        << "signed in, the flow returns to the hub\n"
        << driver().describeScreen();
}

} // namespace

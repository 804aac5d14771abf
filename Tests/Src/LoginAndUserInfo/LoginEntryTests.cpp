#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "LoginTestSupport.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Control/KVLoginControl.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;

namespace logintest {
namespace {

struct EntryBlocks {
    int finishes = 0;
    int cancels = 0;
    LoginFinishBlock finish()
    {
        return [this](bool signedIn) {
            EXPECT_TRUE(signedIn);
            ++finishes;
        };
    }
    LoginCancelBlock cancel()
    {
        return [this] { ++cancels; };
    }
};

class LoginEntryTest : public LoginFlowTest {
protected:
    void SetUp() override
    {
        LoginFlowTest::SetUp();
        platform::testing::UIDriver::resetUI();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        root_ = showRoot();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
    }
    void TearDown() override
    {
        // What the last page asked for answers first: a session still waiting at the end would keep
        // itself and its task past the test.
        runMainUntilIdle();
        BBAlertView::reset();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        driver_.reset();
        root_.reset();
        platform::testing::UIDriver::resetUI();
        LoginFlowTest::TearDown();
    }

    // The login page's own road: type the demo user's name and password and tap "登录".
    void signInOnPage(const std::shared_ptr<LoginViewController>& page, const std::string& password)
    {
        ASSERT_TRUE(
            signInWithSlide(environment(), *driver_, page, LoginRole::demoAccount().loginName, password));
    }
    std::shared_ptr<LoginViewController> presentedLogin() const
    {
        return std::dynamic_pointer_cast<LoginViewController>(root_->presentedViewController());
    }
    // A signed-in session from an earlier run: token and cookies kept, nothing in memory.
    void rememberDemoUser()
    {
        auto page = LoginViewController::create();
        root_->presentViewController(page, false);
        runMainUntilIdle();
        signInOnPage(page, LoginRole::demoAccount().password);
        ASSERT_TRUE(runMainUntil([&] {
            return UserCenter::defaultCenter().isLogined() && !root_->presentedViewController();
        })) << UserCenter::defaultCenter().isLogined()
            << driver_->describeScreen();
        UserCenter::defaultCenter().reset();
        loginServer().clearLog();
        ASSERT_TRUE(Config::currentConfig().hasAutoLoginToken());
    }
    std::size_t rememberMeRequests() const
    {
        return loginServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size();
    }

    std::shared_ptr<platform::ui::ViewController> root_;
    std::unique_ptr<platform::testing::UIDriver> driver_;
};

TEST_F(LoginEntryTest, LoginPageSignsInDismissesThenFinishesAndPostsSix)
{
    EntryBlocks blocks;
    std::vector<Value> loginOK;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "LOGIN_OK_MESSAGE", nullptr, [&](const platform::Notification& notification) {
            // The page is gone and the finish block ran before the notice.
            EXPECT_EQ(root_->presentedViewController(), nullptr);
            EXPECT_EQ(blocks.finishes, 1);
            loginOK.push_back(notification.userInfo);
        });
    presentLoginAnimated(root_, false, nullptr, blocks.finish(), blocks.cancel());
    runMainUntilIdle();
    auto page = presentedLogin();
    ASSERT_TRUE(page);

    signInOnPage(page, "not-the-password");
    ASSERT_TRUE(runMainUntil(
        [&] { return driver_->findByText("您输入的登录密码不正确，还有4次输入机会") != nullptr; }));
    EXPECT_EQ(root_->presentedViewController(), page);

    // The sheet goes after its time; the name now shows masked, and the page sends the full name.
    driver_->advance(10);
    EXPECT_EQ(page->usernameTextField()->text(), "138******00");
    page->passwordTextField()->setText("");
    {
        auto hit = driver_->hitTest(platform::testing::UIDriver::screenCenter(*page->passwordTextField()));
        ASSERT_TRUE(driver_->tap(page->passwordTextField()))
            << (hit ? hit->accessibilityIdentifier() + " " + typeid(*hit).name() : "none") << " "
            << platform::testing::UIDriver::screenCenter(*page->passwordTextField()).y;
    }
    ASSERT_TRUE(driver_->typeText(LoginRole::demoAccount().password));
    ASSERT_TRUE(slideLoginBar(environment(), *driver_, page));
    const bool posted = runMainUntil([&] { return !loginOK.empty(); });
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    ASSERT_TRUE(posted) << driver_->describeScreen();
    EXPECT_EQ(blocks.finishes, 1);
    EXPECT_EQ(blocks.cancels, 0);
    EXPECT_EQ(loginOK[0]["LoginSuccessType"].integerValue(), 6);
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

TEST_F(LoginEntryTest, ClosingThePageRunsCancel)
{
    EntryBlocks blocks;
    presentLoginAnimated(root_, false, nullptr, blocks.finish(), blocks.cancel());
    runMainUntilIdle();
    ASSERT_TRUE(driver_->tap(driver_->findByAccessibilityId("login.close")));
    ASSERT_TRUE(runMainUntil([&] { return blocks.cancels == 1; }));
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(blocks.finishes, 0);
}

TEST_F(LoginEntryTest, WithoutTokenThePageComesAtOnce)
{
    EntryBlocks blocks;
    loginWithFinishBlock(root_, blocks.finish(), blocks.cancel());
    runMainUntilIdle();
    EXPECT_TRUE(presentedLogin());
    EXPECT_EQ(rememberMeRequests(), 0u);
}

TEST_F(LoginEntryTest, TokenSignsInSilentlyUnderTheOverlay)
{
    rememberDemoUser();
    EntryBlocks blocks;
    loginWithFinishBlock(root_, blocks.finish(), blocks.cancel());
    EXPECT_TRUE(driver_->findByText(kAutoLoginOverlayText));
    ASSERT_TRUE(runMainUntil([&] { return blocks.finishes > 0; }));
    runMainUntilIdle();
    EXPECT_EQ(blocks.finishes, 1);
    EXPECT_FALSE(driver_->findByText(kAutoLoginOverlayText));
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(rememberMeRequests(), 1u);
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

TEST_F(LoginEntryTest, ASecondCallerMeanwhileSharesTheRunningLogin)
{
    rememberDemoUser();
    EntryBlocks first, second;
    loginWithFinishBlock(root_, first.finish(), first.cancel());
    loginWithFinishBlock(root_, second.finish(), second.cancel());
    ASSERT_TRUE(runMainUntil([&] { return first.finishes > 0 && second.finishes > 0; }));
    runMainUntilIdle();
    EXPECT_EQ(first.finishes, 1);
    EXPECT_EQ(second.finishes, 1);
    EXPECT_EQ(rememberMeRequests(), 1u);
    EXPECT_FALSE(driver_->findByText(kAutoLoginOverlayText));
}

TEST_F(LoginEntryTest, FailedSilentLoginPresentsThePageFromTheAskingPage)
{
    rememberDemoUser();
    loginRole().endTokens(LoginRole::demoAccount().loginName);
    EntryBlocks blocks;
    KVLoginControl control;
    control.loginFromViewController(root_, blocks.finish(), blocks.cancel());
    ASSERT_TRUE(runMainUntil([&] { return presentedLogin() != nullptr; }));
    EXPECT_FALSE(driver_->findByText(kAutoLoginOverlayText));
    EXPECT_EQ(blocks.finishes, 0);
    EXPECT_FALSE(Config::currentConfig().hasAutoLoginToken());
    // The page carries the caller's blocks.
    ASSERT_TRUE(presentedLogin()->loginCancelBlock());
    presentedLogin()->loginCancelBlock()();
    EXPECT_EQ(blocks.cancels, 1);
}

TEST_F(LoginEntryTest, FrozenAccountTakesTheUnfreezePathUnlessTheSwitchSaysClose)
{
    rememberDemoUser();
    loginServer().store().execute("UPDATE login_accounts SET freeze_status = '1'");
    EntryBlocks blocks;
    loginWithFinishBlock(root_, blocks.finish(), blocks.cancel());
    ASSERT_TRUE(runMainUntil([&] { return presentedLogin() && presentedLogin()->unfreezeAppealData(); }));
    EXPECT_EQ(shell_->unfreezeAnalyses, 1);
    EXPECT_EQ(
        (*presentedLogin()->unfreezeAppealData())["appeal"].string(), LoginRole::demoAccount().accountNo);
    EXPECT_EQ(blocks.finishes, 0);
    EXPECT_GE(shell_->pops, 1);
    // The security login signed the user out at the passport.
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_TRUE(loginServer().lastRequest(HostRole::Passport, LoginRole::kLogoutPath));
}

TEST_F(LoginEntryTest, FrozenAccountWithTheSwitchClosedShowsTheAlert)
{
    rememberDemoUser();
    loginServer().store().execute("UPDATE login_accounts SET freeze_status = '1'");
    auto unfreeze = std::make_shared<AppsSwitch>();
    unfreeze->setModuleStatus("close");
    auto switches = std::make_shared<QavSwitchDTO>();
    switches->setUnfreezeDto(unfreeze);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    KVLoginSettings::setWalletWebSiteAddress("www.wallet.test");
    EntryBlocks blocks;
    loginWithFinishBlock(root_, blocks.finish(), blocks.cancel());
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }));
    EXPECT_TRUE(driver_->findByText("您的账户已冻结，建议您登录电脑端www.wallet.test上传资料申诉解冻"));
    EXPECT_TRUE(presentedLogin());
    EXPECT_EQ(shell_->unfreezeAnalyses, 0);
    ASSERT_TRUE(driver_->tapAlertButton("确定"));
    runMainUntilIdle();
    EXPECT_TRUE(presentedLogin());
    EXPECT_EQ(blocks.finishes, 0);
}

TEST_F(LoginEntryTest, SecurityLoginReusesAPresentedLoginPageAndStillLogsOut)
{
    auto first = LoginViewController::create();
    root_->presentViewController(first, false);
    runMainUntilIdle();
    EntryBlocks blocks;
    std::shared_ptr<KVLoginPage> given;
    presentLoginSecurityAnimated(
        root_, true, [&](const std::shared_ptr<KVLoginPage>& page) { given = page; }, blocks.finish(),
        blocks.cancel());
    runMainUntilIdle();
    EXPECT_EQ(given, first);
    EXPECT_EQ(presentedLogin(), first);
    ASSERT_TRUE(runMainUntil(
        [] { return loginServer().lastRequest(HostRole::Passport, LoginRole::kLogoutPath).has_value(); }));
    ASSERT_TRUE(first->loginFinshedBlock());
    first->loginFinshedBlock()(true);
    EXPECT_EQ(blocks.finishes, 1);
}

TEST_F(LoginEntryTest, SecurityLoginClosesAnotherPagePopsAndPresents200msLater)
{
    auto other = platform::ui::ViewController::create();
    root_->presentViewController(other, false);
    runMainUntilIdle();
    std::shared_ptr<KVLoginPage> given;
    presentLoginBacktoRoot(
        root_, true, false, [&](const std::shared_ptr<KVLoginPage>& page) { given = page; }, nullptr,
        nullptr);
    root_->view(); // the dismissal is without animation
    advance(0.1);
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(shell_->pops, 1);
    EXPECT_FALSE(given);
    advance(0.15);
    runMainUntilIdle();
    ASSERT_TRUE(given);
    EXPECT_EQ(presentedLogin(), given);
}

TEST_F(LoginEntryTest, ControlPresentsNothingWhileSignedIn)
{
    UserCenter::defaultCenter().setUserInfoDTO(std::make_shared<UserInfoDTO>());
    KVLoginControl control;
    bool completed = false;
    control.presentLoginFromViewController(
        root_, false, true, [&](const std::shared_ptr<platform::ui::ViewController>&) { completed = true; },
        nullptr, nullptr);
    runMainUntilIdle();
    EXPECT_FALSE(completed);
    EXPECT_EQ(root_->presentedViewController(), nullptr);
}

TEST_F(LoginEntryTest, TheRegistrationReturnsToItsLoginPageWithTheNumberAndNowhereElse)
{
    struct Case {
        const char* what;
        bool fromLoginPage;
    };
    for (const auto& c :
        { Case { "presented by the login page", true }, Case { "by another page", false } }) {
        SCOPED_TRACE(c.what);
        auto presenter = c.fromLoginPage
            ? std::shared_ptr<platform::ui::ViewController>(LoginViewController::create())
            : platform::ui::ViewController::create();
        root_->presentViewController(presenter, false);
        runMainUntilIdle();
        auto registration = platform::ui::ViewController::create();
        presenter->presentViewController(registration, false);
        runMainUntilIdle();
        auto login = std::dynamic_pointer_cast<LoginViewController>(presenter);
        if (login) {
            login->passwordTextField()->setText("Secret2027");
            // The number comes back without a sign-in: the finish block stays silent.
            login->setLoginFinshedBlock([](bool) { ADD_FAILURE() << "no sign-in happened"; });
        }

        EXPECT_EQ(returnToLoginPageWithAccount(presenter, "13912345678"), c.fromLoginPage);
        advance(0.5);
        runMainUntilIdle();
        if (login) {
            EXPECT_EQ(login->userNameStr(), "13912345678");
            EXPECT_FALSE(login->presentedViewController()) << "the registration pages close";
            EXPECT_EQ(login->passwordTextField()->text(), "") << "reloaded for the new account";
        } else {
            EXPECT_EQ(presenter->presentedViewController(), registration) << "nothing closes";
        }
        root_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

} // namespace
} // namespace logintest

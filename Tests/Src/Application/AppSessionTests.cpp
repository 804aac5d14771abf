/*
 * Follows a signed-in session through its life: renewal by the keep-alive timer, time-outs on the
 * server, logout, relaunch, and the return to the page that was open when the session ended. Time
 * is moved by advancing the test clock, and tests that need exact ticks first align the timer with
 * the last login. Results are read from two sides, the requests logged by the sandbox server and
 * the login messages gathered in loginTypes_. The server logs a request before the app has handled
 * its reply, so tests wait for the message or callback before they read the app's state.
 */
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Sandbox/Backend/Assets/AssetsRole.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/TextField.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Application/TabBar/KVCustomTabBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBarController.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"

#include <algorithm>

namespace {

using apptest::appLoginRole;
using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;

class AppSessionTest : public apptest::AppSandboxTest {
protected:
    // Counts the login messages of one type received so far. In these tests type 1 follows a
    // keep-alive, 2 the silent sign-in at launch, 4 the renewal after a time-out, and 6 a sign-in
    // on the login page.
    long countOf(long type) const { return std::count(loginTypes_.begin(), loginTypes_.end(), type); }
};

TEST_F(AppSessionTest, KeepAliveRenewsTheSessionOnlyAfterMoreThan300Seconds)
{
    ASSERT_TRUE(launch());
    signInDemo();
    alignKeepAlive();
    // Emptied so that the counts below start from zero, without the requests of the launch and the
    // sign-in.
    appServer().clearLog();
    const std::string keyBefore = UserCenter::defaultCenter().randomString();

    // With the login at 0 the beats fall at 299.5 and 300.5. The first is too early, and at
    // exactly 300 s there is no beat, so the renewal goes out at 300.5.
    advance(300);
    EXPECT_EQ(rememberMeRequests(), 0u) << "300 s after the last login nothing happens";
    advance(0.5);
    ASSERT_TRUE(runMainUntil([] { return rememberMeRequests() == 1; }));
    // The request reaches the log before its reply is handled. The new key is only in place once
    // the login message has come, so this wait must precede the checks on the user center.
    ASSERT_TRUE(runMainUntil([this] { return countOf(1) == 1; }));
    auto request = appServer().lastRequest(HostRole::BackEnd, LoginRole::kRememberMePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "loginByRememberMe");
    auto fields = platform::Value::fromJSON(request->field("data")).value();
    EXPECT_TRUE(fields.contains("clientMAC"));
    EXPECT_TRUE(fields.contains("deviceId"));
    // Each renewal brings a fresh key: the one sent differs from the key before it, and it is the
    // one the user center holds afterwards.
    EXPECT_NE(fields["randomPwd"].string(), keyBefore);
    EXPECT_EQ(fields["randomPwd"].string(), UserCenter::defaultCenter().randomString());
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());

    // The next one comes 300 s after this one started, not before.
    advance(299);
    EXPECT_EQ(rememberMeRequests(), 1u);
    // The renewal started at 300.5. The clock stood at 599.5, 299 s later, and now reaches 601.5,
    // the first beat more than 300 s after that start.
    advance(2);
    EXPECT_TRUE(runMainUntil([] { return rememberMeRequests() == 2; }));
}

TEST_F(AppSessionTest, AFailedKeepAliveRetries300SecondsAfterItStarted)
{
    ASSERT_TRUE(launch());
    signInDemo();
    alignKeepAlive();
    appServer().clearLog();
    // The dropped connection still leaves the request in the server's log, so attempts can be
    // counted. The fault stays in force until clearFaults.
    appServer().setFault(HostRole::BackEnd, LoginRole::kRememberMePath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });

    advance(300.5);
    ASSERT_TRUE(runMainUntil([] { return rememberMeRequests() == 1; }));
    // Lets the failure reach the app first; otherwise a count of zero messages would prove
    // nothing.
    runMainUntilIdle();
    EXPECT_EQ(countOf(1), 0) << "no login message after a failed re-login";
    // Started at 300.5: nothing at 600.5 (exactly 300 s), the retry at the next tick.
    advance(300);
    EXPECT_EQ(rememberMeRequests(), 1u);
    // Cleared before the beat at 601.5 so that the retry can succeed. At 600.5 exactly 300 s had
    // passed, which is not yet more than 300.
    appServer().clearFaults();
    advance(1);
    ASSERT_TRUE(runMainUntil([] { return rememberMeRequests() == 2; }));
    ASSERT_TRUE(runMainUntil([this] { return countOf(1) == 1; }));
}

TEST_F(AppSessionTest, TheTimerSleepsWhileSignedOutAndIsSetForTheFirstTickThatRenews)
{
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    const auto& timer = delegate_->sessionMonitorTimer();
    // A fire date in the distant future is how the timer sleeps: it still exists but has no tick
    // to deliver.
    EXPECT_GE(timer->fireDate(), platform::Timer::kDistantFuture) << "nobody is signed in";
    signInDemo();
    // The next tick is the first of the timer's beat more than 300 s after the login.
    const double due = delegate_->lastLoginTime() + AppDelegate::kKeepAliveInterval;
    // The fire date lies after the due time and at most one beat later, so the timer wakes once
    // for a renewal instead of ticking through the whole wait.
    EXPECT_GT(timer->fireDate(), due);
    EXPECT_LE(timer->fireDate(), due + timer->timeInterval());
    alignKeepAlive();
    // Passes the tick that alignKeepAlive set at 0.5 s. That tick is too early to renew, so the
    // timer moves itself on to the beat at 300.5 s.
    advance(1);
    EXPECT_DOUBLE_EQ(timer->fireDate(), delegate_->lastLoginTime() + 300.5) << "moved along its beat";
    // A new login time moves it with the login.
    delegate_->setLastLoginTime(clock().now());
    EXPECT_GT(timer->fireDate(), clock().now() + AppDelegate::kKeepAliveInterval);
    EXPECT_LE(timer->fireDate(), clock().now() + AppDelegate::kKeepAliveInterval + timer->timeInterval());
    appServer().clearLog();
    // The extra second leaves room for the beat, which falls somewhat after the due time.
    advance(AppDelegate::kKeepAliveInterval + 1);
    ASSERT_TRUE(runMainUntil([] { return rememberMeRequests() == 1; }));
}

TEST_F(AppSessionTest, SignedOutNeverReLogsIn)
{
    ASSERT_TRUE(launch());
    delegate_->setLastLoginTime(0);
    // 1000 s covers more than three keep-alive intervals, so a timer that ignored the signed-out
    // state would have sent something by now.
    advance(1000);
    EXPECT_EQ(rememberMeRequests(), 0u);
    EXPECT_TRUE(loginTypes_.empty());
}

TEST_F(AppSessionTest, ResignActivePausesTheTimerAndEnterForegroundFiresItAtOnce)
{
    ASSERT_TRUE(launch());
    signInDemo();
    appServer().clearLog();
    auto& application = platform::ui::Application::shared();
    application.resignActive();
    EXPECT_DOUBLE_EQ(delegate_->resignTime(), clock().now());
    // Resigning puts the timer to sleep in the same way as being signed out.
    EXPECT_GE(delegate_->sessionMonitorTimer()->fireDate(), platform::Timer::kDistantFuture);
    // Long past due, but the paused timer never ticks.
    delegate_->setLastLoginTime(clock().now() - 1000);
    advance(50);
    EXPECT_EQ(rememberMeRequests(), 0u);
    application.enterBackground();
    // Together with the 50 s above, 310 s have passed since resigning. That is over the 300 s that
    // isTouchIDFromBackground depends on below.
    advance(260);
    EXPECT_EQ(rememberMeRequests(), 0u);

    // Back in front: the tick comes at once, without the clock moving.
    const double before = clock().now();
    application.enterForeground();
    // The wait is limited to 0.5 so that an ordinary later beat cannot pass for the immediate
    // tick.
    ASSERT_TRUE(runMainUntil([] { return rememberMeRequests() == 1; }, 0.5));
    EXPECT_LT(clock().now() - before, 0.5);
    EXPECT_TRUE(delegate_->isTouchIDFromBackground()) << "more than 300 s since resigning";
    application.becomeActive();
}

TEST_F(AppSessionTest, APaymentComponentTimeOutRenewsTheSessionWithoutReplay)
{
    ASSERT_TRUE(launch());
    signInDemo();
    appServer().clearLog();
    // Only the session ends here. The remember-me token stays valid, so the silent renewal can
    // succeed.
    appLoginRole().expireSessions();
    platform::NotificationCenter::defaultCenter().post("LoginSessionTimeoutNotification");
    ASSERT_TRUE(runMainUntil([this] { return countOf(4) == 1; }));
    EXPECT_EQ(rememberMeRequests(), 1u);
    // The time-out came from a notification and not from a request of the HTTP client, so there is
    // nothing to send again.
    EXPECT_EQ(echoRequests(), 0u);
}

TEST_F(AppSessionTest, ADeadTokenAfterATimeOutBringsTheLoginPageAndFailsTheRequestWith5015)
{
    ASSERT_TRUE(launch());
    signInDemo();
    appLoginRole().expireSessions();
    // With the token dead as well, the silent renewal fails and the login page is the only way on.
    appLoginRole().endTokens(LoginRole::demoAccount().loginName);
    auto outcome = echo("lost");
    ASSERT_TRUE(runMainUntil([outcome] { return outcome->done(); }, 60));
    EXPECT_EQ(outcome->failures, 1);
    // The caller gets its failure callback with the session time-out code, so a request is not
    // left waiting for a person to sign in.
    EXPECT_EQ(outcome->code, KVHttpClient::kSessionTimeoutCode);
    ASSERT_TRUE(runMainUntil(
        [this] { return static_cast<bool>(driver().findByClass<platform::ui::TextField>()); }, 5));
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
    EXPECT_EQ(countOf(4), 0);
}

// The whole road through the screen: the "我的" tab's head row "立即登录", the login page, the keep-alive, a
// session time-out with its replay, and a relaunch in the same home that signs in silently.
TEST_F(AppSessionTest, SignInStayAliveRenewAndRelaunchSignedIn)
{
    // Installed before the sign-in so that the mine tab's balance request finds an answer.
    sandbox::AssetsRole::install(apptest::appServer(), apptest::appEnvelope());
    ASSERT_TRUE(launch());
    // The first launch shows the guide; it goes away with its button.
    ASSERT_TRUE(passPictureGuide());
    runMainUntilIdle();
    auto home = delegate_->tabBarVC()->homeVC();
    ASSERT_TRUE(minetab::openLogin(driver())) << driver().describeScreen();
    auto page = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
    ASSERT_TRUE(page) << driver().describeScreen();
    const auto demo = LoginRole::demoAccount();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), page, demo.loginName, demo.password));
    ASSERT_TRUE(runMainUntil([this] { return countOf(6) == 1; }, 60));
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
    ASSERT_TRUE(driver().findByText("138******00")) << driver().describeScreen();
    EXPECT_TRUE(
        runMainUntil([this] { return static_cast<bool>(driver().findByText("可用余额 12888.50")); }, 10))
        << driver().describeScreen();

    // The keep-alive 300.5 s later.
    alignKeepAlive();
    // From here on the log is not cleared again, so the remember-me count runs on: 1 for the
    // keep-alive, 2 for the time-out, 3 for the relaunch.
    appServer().clearLog();
    advance(300.5);
    ASSERT_TRUE(runMainUntil([this] { return countOf(1) == 1; }));
    EXPECT_EQ(rememberMeRequests(), 1u);

    // The session ends on the server: the echo times out, one silent re-login, the echo is replayed
    // to its own callbacks.
    appLoginRole().expireSessions();
    auto outcome = echo("again");
    ASSERT_TRUE(runMainUntil([outcome] { return outcome->done(); }, 60));
    EXPECT_EQ(outcome->successes, 1);
    EXPECT_EQ(outcome->reply["fields"]["marker"].string(), "again");
    // One echo that met the ended session and one replay. The caller still sees a single success.
    EXPECT_EQ(echoRequests(), 2u);
    EXPECT_EQ(rememberMeRequests(), 2u);
    EXPECT_EQ(countOf(4), 1);

    // A new process in the same home: the session cookie is gone, the remember-me cookie stays, and the
    // tab bar's first appearance signs in silently.
    endProcess();
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(platform::net::HTTPCookieStorage::shared().cookieNamed(LoginRole::kSessionCookie));
    EXPECT_TRUE(platform::net::HTTPCookieStorage::shared().cookieNamed(LoginRole::kRememberMeCookie));
    // Forgets the messages of the first process, so that the type 2 message can only come from the
    // relaunch.
    loginTypes_.clear();
    ASSERT_TRUE(launch());
    EXPECT_FALSE(delegate_->isFristlaundApp());
    ASSERT_TRUE(runMainUntil([this] { return countOf(2) == 1; }, 60));
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(delegate_->tabBarVC()->isLaunch());
    EXPECT_EQ(rememberMeRequests(), 3u);
    ASSERT_TRUE(minetab::openTab(driver()));
    EXPECT_TRUE(driver().findByText("138******00")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("立即登录"));
}

TEST_F(AppSessionTest, LogoutShowsTheLoginOfferAgainAndStopsTheKeepAlive)
{
    ASSERT_TRUE(launch());
    ASSERT_TRUE(passPictureGuide());
    ASSERT_TRUE(minetab::openTab(driver()));
    signInDemo();
    // signInDemo calls the login service directly and skips the login page, so the test posts the
    // message of a page sign-in itself.
    platform::NotificationCenter::defaultCenter().post("LOGIN_OK_MESSAGE", nullptr,
        platform::Value::dictionary({ { "LoginSuccessType", platform::Value(6) } }));
    runMainUntilIdle();
    // The tab shows who is signed in at its next appearance.
    ASSERT_TRUE(driver().tapText("首页"));
    runMainUntilIdle();
    ASSERT_TRUE(minetab::openTab(driver()));
    ASSERT_TRUE(driver().findByText("138******00")) << driver().describeScreen();
    // Turns the red point on first, so that finding it hidden after the logout shows that the
    // logout removed it.
    delegate_->tabBarVC()->showHomeVCRedPoint(true);

    bool loggedOut = false;
    // Both callbacks end the wait, so a failed logout request does not hang the test. Whether the
    // user is really signed out is checked separately.
    KVPassportLoginService::beginLogoutWithSuccess([&](const platform::Value&) { loggedOut = true; },
        [&](long, const std::string&) { loggedOut = true; });
    ASSERT_TRUE(runMainUntil([&] { return loggedOut; }, 60));
    runMainUntilIdle();
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    // The tab shows the sign-in offer again at its next appearance.
    ASSERT_TRUE(driver().tapText("首页"));
    runMainUntilIdle();
    ASSERT_TRUE(minetab::openTab(driver()));
    EXPECT_TRUE(driver().findByText("立即登录")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("138******00"));
    EXPECT_TRUE(delegate_->tabBarVC()->homeVC()->headerRedImageView()->isHidden());

    appServer().clearLog();
    delegate_->setLastLoginTime(0);
    // 600 s is twice the keep-alive interval, so a timer still running after the logout would have
    // renewed.
    advance(600);
    EXPECT_EQ(rememberMeRequests(), 0u);
}

TEST_F(AppSessionTest, NoSilentSignInAtLaunchWithoutAToken)
{
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    // Without this check, zero requests could also mean that the silent sign-in was never
    // considered.
    EXPECT_FALSE(delegate_->tabBarVC()->isLaunch()) << "the first appearance ran its check";
    EXPECT_EQ(rememberMeRequests(), 0u);
    ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
    ASSERT_TRUE(minetab::openTab(driver()));
    EXPECT_TRUE(driver().findByText("立即登录"));
}

} // namespace

// The session ends on the server under an open page and cannot be renewed (the remember-me token is
// dead too): the login comes from the tab bar's root, and the sign-in brings the person back to the tab
// and page they had open, showing them again; a cancelled login leaves the account's pages closed.
class EndedSessionReturnTest : public AppSessionTest {
protected:
    void SetUp() override
    {
        AppSessionTest::SetUp();
        // The role comes before the launch and the sign-in, so balance requests are answered from
        // the start.
        sandbox::AssetsRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_TRUE(launch());
        ASSERT_TRUE(passPictureGuide());
        runMainUntilIdle();
        signInDemo();
    }
    // Both must end: with a live token the app would renew silently, and no login page would
    // appear.
    void endSessionAndToken()
    {
        ASSERT_TRUE(appLoginRole().expireSessions());
        ASSERT_TRUE(appLoginRole().endTokens(LoginRole::demoAccount().loginName));
    }
    // Returns null when no login page is on top, which callers have to check. The result of the
    // first wait is ignored because the top page is read again after the sheet has gone.
    std::shared_ptr<LoginViewController> waitForLoginPage()
    {
        runMainUntil(
            [this] {
                return static_cast<bool>(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
            },
            30);
        // The failed silent renewal's sheet leaves after its time.
        advance(5);
        runMainUntilIdle();
        auto page = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
        // The page may still be busy with its verification check, so the wait lets it settle
        // before a test starts to drive the sign-in.
        if (page)
            runMainUntil([&] { return !page->isCheckingVerify(); });
        return page;
    }
    // Waits for exactly one type 6 message, so it works once per test. The sign-in in SetUp goes
    // through the service and does not add to that count.
    void signInOnTheLoginPage(const std::shared_ptr<LoginViewController>& page)
    {
        const auto demo = LoginRole::demoAccount();
        ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), page, demo.loginName, demo.password));
        ASSERT_TRUE(runMainUntil([this] { return countOf(6) == 1; }, 60)) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    // Looked up afresh each time because the selected tab changes during these tests. It is null
    // if that tab does not hold a navigation controller.
    std::shared_ptr<platform::ui::NavigationController> selectedNavigation() const
    {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate_->tabBarVC()->selectedViewController());
    }
};

TEST_F(EndedSessionReturnTest, TheMineTabThatFoundTheSessionEndedIsShownAgainAfterTheSignIn)
{
    endSessionAndToken();
    // The tab's own balance request finds the session ended.
    ASSERT_TRUE(minetab::openTab(driver()));
    auto login = waitForLoginPage();
    ASSERT_TRUE(login) << driver().describeScreen();
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 0) << "the login comes from the root";
    signInOnTheLoginPage(login);
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 4) << driver().describeScreen();
    // The custom bar view keeps its own selected item, so it could show the wrong tab even when
    // the controller's index is right.
    EXPECT_EQ(delegate_->tabBarVC()->tabBarView()->selectedItem(),
        delegate_->tabBarVC()->tabBarView()->tabbarItems()[4]);
    EXPECT_TRUE(
        runMainUntil([this] { return static_cast<bool>(driver().findByText("可用余额 12888.50")); }, 10))
        << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/ended-session-mine.png"));
}

TEST_F(EndedSessionReturnTest, APushedPageWhoseRequestFoundTheSessionEndedIsOnTopAgainAfterTheSignIn)
{
    ASSERT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
    auto account = driver().topPage();
    ASSERT_TRUE(account);
    // A copy of the stack as it was before the session ended, compared later to show that the same
    // page objects return and not new ones of the same class.
    const auto stack = selectedNavigation()->viewControllers();
    ASSERT_EQ(stack.size(), 2u);
    endSessionAndToken();
    auto outcome = echo("account");
    auto login = waitForLoginPage();
    ASSERT_TRUE(login) << driver().describeScreen();
    // The request that found the session ended has failed for good. The later sign-in reopens the
    // page but does not send that request again.
    EXPECT_EQ(outcome->failures, 1);
    signInOnTheLoginPage(login);
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 4);
    EXPECT_EQ(selectedNavigation()->viewControllers(), stack);
    EXPECT_EQ(driver().topPage(), account) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("安全退出"))
        << "the page reads as signed in: " << driver().describeScreen();
}

TEST_F(EndedSessionReturnTest, ACancelledLoginLeavesTheAccountPagesClosed)
{
    ASSERT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
    endSessionAndToken();
    auto outcome = echo("cancelled");
    auto login = waitForLoginPage();
    ASSERT_TRUE(login) << driver().describeScreen();
    // Closing the page takes the place of signing in, so the step that would restore the open tab
    // and page never gets its sign-in.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("login.close")));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 0);
    EXPECT_EQ(selectedNavigation()->viewControllers().size(), 1u);
    // Back on the mine tab the person meets the sign-in offer, not the account page.
    ASSERT_TRUE(minetab::openTab(driver()));
    // The account page had made this stack 2 deep. Still finding 1 here shows that it was dropped
    // and not merely hidden behind another tab.
    EXPECT_EQ(selectedNavigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(driver().findByText("立即登录")) << driver().describeScreen();
}

/*
 * Walks the device lock through a launched app against the sandbox server: setting a gesture after
 * the first login, locking after a long absence, unlocking, and signing out from the lock. The
 * first fixture signs in through the login page, draws patterns on the set page and moves the
 * application into the background and back. Progress is read from loginTypes_, where a login of
 * type 6 appears only when the lock step has been settled. The second fixture relaunches a
 * signed-in device to reach the fingerprint page. Stored settings, the gesture keeper and the
 * simulated sensor are shared objects, so the order of steps within a test matters.
 */
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/More/ForcedBindingSupport.h"
#include "Tests/Src/GesturePassword/GestureDrawing.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/GesturePassword/Controller/GesturePasswordCheckViewController.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/GesturePassword/Model/GestureLockPages.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/View/GestureCheckViews.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/TouchID/Controller/KVTouchIDCheckViewController.h"
#include "Src/TouchID/View/KVTouchIDView.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDOffer.h"

#include <algorithm>

namespace {

using platform::device::Biometrics;

// Signs in by hand and leaves the lock step open, so that each test can settle it by gesture, by
// fingerprint or not at all.
class DeviceLockFlowTest : public apptest::AppSandboxTest {
protected:
    // The lock pages are what is tested here, so this fixture answers no; FingerprintLockTest
    // below keeps the answer of the base class.
    bool settlesDeviceLock() const override { return false; }
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        // Drops the shared database manager after the base has set up, so that a manager from an
        // earlier test is not carried into this one. TearDown does the same once the base is
        // finished with it.
        DatabaseManager::releaseManager();
        setDeviceLockClickRecorder([this](const std::string& code) { clicks_.push_back(code); });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it has to be removed before the fixture is
        // destroyed; a click reported later would otherwise reach a dead object.
        setDeviceLockClickRecorder(nullptr);
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // Counts repeats as well, so comparing with 1 also catches a login that was reported twice.
    // With nothing reported yet it gives 0.
    long countOf(long type) const { return std::count(loginTypes_.begin(), loginTypes_.end(), type); }

    // Launches the app and goes to the login page. Returns null when another page is on top, after
    // recording the failure, so callers check the pointer before using it.
    std::shared_ptr<LoginViewController> openLoginPage()
    {
        EXPECT_TRUE(launch());
        EXPECT_TRUE(passPictureGuide());
        runMainUntilIdle();
        // Signing in starts on the "我的" tab.
        EXPECT_TRUE(minetab::openLogin(driver())) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        auto page = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
        EXPECT_TRUE(page) << driver().describeScreen();
        return page;
    }
    // Waits for the set page to come to the top, because it follows the login's answer and is not
    // there at once. Each poll overwrites found, and a top page of another type casts to null, so
    // a timeout returns null.
    std::shared_ptr<LockSettingViewController> setPage()
    {
        std::shared_ptr<LockSettingViewController> found;
        runMainUntil([&] {
            found = std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage());
            return found != nullptr;
        });
        return found;
    }
    // The first login of the demo name on this device, up to the set page.
    std::shared_ptr<LockSettingViewController> firstLogin()
    {
        auto login = openLoginPage();
        if (!login)
            return nullptr;
        const auto demo = sandbox::LoginRole::demoAccount();
        EXPECT_TRUE(
            logintest::signInWithSlide(environment(), driver(), login, demo.loginName, demo.password));
        auto page = setPage();
        EXPECT_TRUE(page) << driver().describeScreen();
        return page;
    }
    // Draws the pattern twice, since the set page wants it confirmed, then waits for the login to
    // finish. The wait is for exactly one login of type 6, so the helper fits only the first
    // finished login of a test; where a second login or a further step follows, the tests draw
    // directly.
    void setGestureOnSetPage(
        const std::shared_ptr<LockSettingViewController>& page, const std::string& pattern)
    {
        ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), pattern));
        EXPECT_EQ(page->infoLabel()->text(), LockSettingViewController::kConfirmPrompt);
        ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), pattern));
        ASSERT_TRUE(runMainUntil([&] { return countOf(6) == 1; })) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    // Goes through the lifecycle calls in the order the system makes them, with the clock moved
    // between leaving and returning, so the app measures the absence as the given number of
    // seconds.
    void backgroundFor(double seconds)
    {
        auto& application = platform::ui::Application::shared();
        application.resignActive();
        application.enterBackground();
        advance(seconds);
        application.enterForeground();
        application.becomeActive();
        runMainUntilIdle();
    }
    // The lock sits in its own window, not on the tab bar's page stack. Returns null both when
    // there is no such window and when its root is another page, such as the fingerprint page.
    std::shared_ptr<GesturePasswordCheckViewController> gesturePage()
    {
        auto window = delegate_->uiGesturePasswordWindow();
        if (!window)
            return nullptr;
        return std::dynamic_pointer_cast<GesturePasswordCheckViewController>(window->rootViewController());
    }

    // Click codes reported by the lock pages, in the order they arrived.
    std::vector<std::string> clicks_;
};

TEST_F(DeviceLockFlowTest, FirstLoginSetsTheGestureAndALongAbsenceLocksUntilTheRightDrawing)
{
    // The sensor has to be there before the login, because the offer appears together with the set
    // page.
    Biometrics::shared().setHasHardware(true);
    auto page = firstLogin();
    ASSERT_TRUE(page);
    // The fingerprint offer comes with the set page; it marks the name.
    ASSERT_TRUE(driver().findByText(KVTouchIDOffer::kOfferMessage)) << driver().describeScreen();
    EXPECT_TRUE(driver().saveScreenshot(testing::TempDir() + "device_lock_set_page_offer.png"));
    // The mark is stored under the login name itself, so it belongs to one account and not to the
    // whole device.
    EXPECT_EQ(platform::UserDefaults::standard()
                  .objectForKey(sandbox::LoginRole::demoAccount().loginName)
                  .description(),
        "isGuideShow");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("close_22")));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText(KVTouchIDOffer::kOfferMessage));
    // Closing the offer does not finish the login; the set page stays with its first prompt and
    // still wants a gesture.
    EXPECT_EQ(countOf(6), 0);
    EXPECT_EQ(page->infoLabel()->text(), LockSettingViewController::kFirstPrompt);

    setGestureOnSetPage(page, "1236");
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    // The keeper holds a digest of the pattern, so the comparison digests the expected pattern
    // too.
    EXPECT_EQ(
        keeper.getGesturePassword().value_or(""), GesturePasswordDataSourceManager::digestOfPattern("1236"));
    EXPECT_TRUE(keeper.getStartLock());
    // Finishing the gesture also takes down what was presented over the tab bar.
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << driver().describeScreen();

    // 300 s away: no lock; 301 s: the gesture page in a window of its own.
    backgroundFor(300);
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
    backgroundFor(301);
    auto lock = gesturePage();
    ASSERT_TRUE(lock) << driver().describeScreen();
    EXPECT_EQ(delegate_->uiGesturePasswordWindow()->tag(), 1);
    EXPECT_EQ(delegate_->uiGesturePasswordWindow()->windowLevel(), platform::ui::WindowLevelAlert);
    EXPECT_TRUE(driver().findByText("忘记手势密码？"));
    EXPECT_TRUE(driver().saveScreenshot(testing::TempDir() + "device_lock_gesture_page.png"));

    auto pad = lock->checkView()->lockScreenView();
    // One wrong drawing out of five: the message offers 5 - 1 = 4 more tries and the stored index
    // becomes 1. The page stays up.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "1478"));
    EXPECT_EQ(lock->checkView()->infoLabel()->text(), "密码错误，您还可以再输入4次");
    EXPECT_TRUE(lock->checkView()->topView()->userIdLbl()->isHidden());
    EXPECT_TRUE(driver().saveScreenshot(testing::TempDir() + "device_lock_wrong_drawing.png"));
    EXPECT_EQ(Config::currentConfig().gestureCheckIndex(), "1");
    EXPECT_TRUE(gesturePage());

    ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "1236"));
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
    // A right drawing puts the count back to 0, so wrong tries do not add up across separate
    // locks.
    EXPECT_EQ(Config::currentConfig().gestureCheckIndex(), "0");
    auto home = delegate_->tabBarVC()->homeVC();
    // The window disappears at once, but the home page hears of it a moment later: not yet
    // straight after the drawing, but after 0.1 s. Checking both sides keeps that order fixed.
    EXPECT_FALSE(home->didSeeGestureWindowHide());
    advance(0.1);
    runMainUntilIdle();
    EXPECT_TRUE(home->didSeeGestureWindowHide());
    EXPECT_TRUE(driver().saveScreenshot(testing::TempDir() + "device_lock_home_after_unlock.png"));
}

// The home's "付款码" signed out: the login comes first, then the first sign-in's gesture; once it is
// set, the payment code the user asked for asks for the six digits that switch it on.
TEST_F(DeviceLockFlowTest, APaymentCodeAskedForSignedOutOpensAfterTheLoginAndTheGesture)
{
    // This flow goes on past the lock to the payment code, so the server needs this role as well,
    // connected to the same login role that signs the user in.
    sandbox::QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    ASSERT_TRUE(launch());
    ASSERT_TRUE(passPictureGuide());
    runMainUntilIdle();
    // Enters the login from the payment code button instead of openLoginPage(), which goes through
    // another tab; the request made here is what has to survive the login and the gesture.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.payCode"))) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    auto login = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
    ASSERT_TRUE(login) << driver().describeScreen();
    const auto demo = sandbox::LoginRole::demoAccount();
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, demo.loginName, demo.password));
    auto page = setPage();
    ASSERT_TRUE(page) << driver().describeScreen();
    setGestureOnSetPage(page, "14789");
    // Nothing is tapped after the gesture, so the prompt can only come from the earlier request
    // being resumed.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("请输入6位支付密码") != nullptr; }, 30))
        << driver().describeScreen();
}

TEST_F(DeviceLockFlowTest, FiveWrongDrawingsRemoveTheDigestAndSignOutToTheLoginPage)
{
    auto page = firstLogin();
    ASSERT_TRUE(page);
    // Without a sensor there is no offer.
    EXPECT_FALSE(driver().findByText(KVTouchIDOffer::kOfferMessage));
    setGestureOnSetPage(page, "1593");
    // Any absence longer than 300 s will do to bring up the lock.
    backgroundFor(400);
    auto lock = gesturePage();
    ASSERT_TRUE(lock);
    auto pad = lock->checkView()->lockScreenView();
    // The first four wrong drawings count down 4, 3, 2, 1 and leave the index at 4; the fifth,
    // drawn after the loop, is the one that signs out.
    for (int tries = 4; tries >= 1; --tries) {
        ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "7896"));
        EXPECT_EQ(lock->checkView()->infoLabel()->text(),
            "密码错误，您还可以再输入" + std::to_string(tries) + "次");
    }
    EXPECT_EQ(Config::currentConfig().gestureCheckIndex(), "4");
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "7896"));
    EXPECT_EQ(lock->checkView()->infoLabel()->text(), "密码错误，您还可以再输入0次");
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    // The fallback x makes a missing value fail, so the keeper must still return one here. The
    // lock switch also stays on, which means the next login has to set a gesture again.
    EXPECT_EQ(keeper.getGesturePassword().value_or("x"), "");
    EXPECT_TRUE(keeper.getStartLock());
    // The count starts afresh for the next login, although the last drawing was wrong.
    EXPECT_EQ(Config::currentConfig().gestureCheckIndex(), "0");
    ASSERT_TRUE(driver().findByText(GesturePasswordCheckViewController::kLockedOut))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    advance(1);
    runMainUntilIdle();
    // The lock window stays until the alert is confirmed, and only then is the login page free to
    // be seen.
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()))
        << driver().describeScreen();
}

TEST_F(DeviceLockFlowTest, TakingTheFingerprintOfferFinishesTheLoginWithoutAGesture)
{
    Biometrics::shared().setHasHardware(true);
    auto page = firstLogin();
    ASSERT_TRUE(page);
    // The answer is queued before the tap, because accepting the offer is what asks the sensor.
    Biometrics::shared().queueAnswer(Biometrics::Success);
    ASSERT_TRUE(driver().tapAlertButton(KVTouchIDOffer::kOfferButton)) << driver().describeScreen();
    // The stored switch reads 1 after a match and 2 after a refusal, as the next test shows.
    ASSERT_TRUE(runMainUntil([] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1; }));
    runMainUntilIdle();
    advance(0.5);
    ASSERT_TRUE(driver().findByText(KVTouchIDOffer::kSuccessMessage)) << driver().describeScreen();
    EXPECT_EQ(clicks_, std::vector<std::string> { "107701" });
    // The match alone does not finish the login; it waits until the success message is confirmed,
    // and the count goes from 0 to 1 after that tap.
    EXPECT_EQ(countOf(6), 0);
    ASSERT_TRUE(driver().tapAlertButton(KVTouchIDOffer::kSuccessButton));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(countOf(6), 1);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << driver().describeScreen();
    // Fingerprint takes the place of the gesture here, so no gesture data may be left behind for
    // the account.
    EXPECT_FALSE(GesturePasswordDataSourceManager::sharedInstance().isExistCurrentGestureData());
}

TEST_F(DeviceLockFlowTest, ARefusedFingerStoresTheSwitchOffAndTheSetPageStays)
{
    Biometrics::shared().setHasHardware(true);
    auto page = firstLogin();
    ASSERT_TRUE(page);
    Biometrics::shared().queueAnswer(Biometrics::AuthenticationFailed);
    ASSERT_TRUE(driver().tapAlertButton(KVTouchIDOffer::kOfferButton));
    ASSERT_TRUE(runMainUntil([] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 2; }));
    runMainUntilIdle();
    advance(0.5);
    EXPECT_FALSE(driver().findByText(KVTouchIDOffer::kSuccessMessage));
    // The click code belongs to a successful switch-on, so a refusal must not report it.
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(driver().topPage(), page);
    // Shows that the set page is still usable after the refusal: the helper passes only if the
    // gesture finishes the login.
    setGestureOnSetPage(page, "7412");
}

TEST_F(DeviceLockFlowTest, ForgotAndOtherAccountSignOutFromTheGesturePage)
{
    auto page = firstLogin();
    ASSERT_TRUE(page);
    setGestureOnSetPage(page, "2583");
    // One second over the limit, the shortest whole-second absence that locks.
    backgroundFor(301);
    ASSERT_TRUE(gesturePage());
    // "取消" leaves page, counter and session alone.
    ASSERT_TRUE(driver().tapText("忘记手势密码？"));
    ASSERT_TRUE(driver().findByText(GesturePasswordCheckViewController::kForgotMessage));
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    advance(0.5);
    runMainUntilIdle();
    EXPECT_TRUE(gesturePage());
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    // "重新登录" removes the digest and signs out to the login page.
    ASSERT_TRUE(driver().tapText("忘记手势密码？"));
    ASSERT_TRUE(driver().tapAlertButton("重新登录"));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_EQ(GesturePasswordDataSourceManager::sharedInstance().getGesturePassword().value_or("x"), "");
    auto login = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
    ASSERT_TRUE(login) << driver().describeScreen();

    // Signing in again sets a gesture again (the lock is on without a digest), then "用其他账户登录".
    const auto demo = sandbox::LoginRole::demoAccount();
    // The new login page may still be busy with its verification check, and signing in waits until
    // that is over.
    ASSERT_TRUE(runMainUntil([&] { return !login->isCheckingVerify(); }));
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login, demo.loginName, demo.password));
    auto again = setPage();
    ASSERT_TRUE(again) << driver().describeScreen();
    // Drawn directly, because the first login has already brought the type 6 count to 1 and the
    // helper's wait would prove nothing about this one.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *again->lockScreenView(), "2583"));
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *again->lockScreenView(), "2583"));
    advance(1);
    runMainUntilIdle();
    // A planted value that shows whether the change of account clears the stored birthday.
    platform::UserDefaults::standard().setObject(platform::Value("03-15"), "birthday");
    backgroundFor(301);
    ASSERT_TRUE(gesturePage());
    ASSERT_TRUE(driver().tapText("用其他账户登录"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(platform::UserDefaults::standard().objectForKey("birthday").description(), "");
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    // Unlike the forgotten gesture above, changing the account keeps the digest, so the old
    // pattern remains stored for its owner.
    EXPECT_EQ(GesturePasswordDataSourceManager::sharedInstance().getGesturePassword().value_or(""),
        GesturePasswordDataSourceManager::digestOfPattern("2583"));
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()))
        << driver().describeScreen();
}

TEST_F(DeviceLockFlowTest, AnEmailAccountSetsItsGestureThenBindsAPhoneBeforeTheLoginFinishes)
{
    sandbox::LoginRole::Account account;
    account.loginName = "lock.user@example.com";
    account.password = "Mail2026pw";
    account.name = "邮箱用户";
    account.accountNo = "2088000000000888";
    account.custNo = "C888";
    // The account must exist on the server before the sign-in. Its login name is an e-mail
    // address, which is what leads to the phone binding after the gesture.
    ASSERT_TRUE(apptest::appLoginRole().seedAccount(account));
    auto login = openLoginPage();
    ASSERT_TRUE(login);
    ASSERT_TRUE(
        logintest::signInWithSlide(environment(), driver(), login, account.loginName, account.password));
    auto page = setPage();
    ASSERT_TRUE(page) << driver().describeScreen();
    // The helper cannot be used here: it waits for a finished login, and this one stays open until
    // a phone is bound.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), "3578"));
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), "3578"));
    advance(1);
    runMainUntilIdle();
    // The lock page went; the bind prompt follows and the login waits for it.
    ASSERT_TRUE(driver().findByText(LoginViewController::kBindPhoneMessage)) << driver().describeScreen();
    EXPECT_EQ(countOf(6), 0);
    ASSERT_TRUE(driver().tapAlertButton("立即绑定"));
    advance(1);
    runMainUntilIdle();
    auto forced = std::dynamic_pointer_cast<ForcedBoundPhoneViewController>(driver().topPage());
    ASSERT_TRUE(forced) << driver().describeScreen();
    // The binding needs several answers from the server, so the test lends its own waiting
    // function, with a limit of 30, to the shared helper.
    ASSERT_TRUE(boundphonetest::bindOnForcedPage(driver(), *forced, apptest::appServer().store(),
        "13712349003", [this](const std::function<bool()>& done) { return runMainUntil(done, 30); }))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // The count moves from 0 to 1 only after the binding, so the login is reported once and at the
    // very end.
    EXPECT_EQ(countOf(6), 1);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << driver().describeScreen();
}

TEST_F(DeviceLockFlowTest, ASilentLoginAtStartWithoutAnyLockPresentsTheSetPageOverTheTabBar)
{
    ASSERT_TRUE(launch());
    signInDemo();
    // The sign-in helper ends without a set page, which leaves the account signed in and without a
    // lock for the relaunch.
    EXPECT_FALSE(std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage()));
    endProcess();
    ASSERT_TRUE(launch());
    // The second start signs in by itself and reports type 2, not type 6; the set page is expected
    // after that.
    ASSERT_TRUE(runMainUntil([&] { return countOf(2) == 1; })) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    auto page = std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage());
    ASSERT_TRUE(page) << driver().describeScreen();
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), "1254"));
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *page->lockScreenView(), "1254"));
    runMainUntilIdle();
    // With the pattern confirmed, the page presented over the tab bar has to go, and the lock is
    // on from then on.
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    EXPECT_TRUE(GesturePasswordDataSourceManager::sharedInstance().getStartLock());
}

} // namespace

namespace {

// A device where the demo name chose fingerprint unlock: a signed-in process, then a relaunch.
class FingerprintLockTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        DatabaseManager::releaseManager();
    }
    void TearDown() override
    {
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // Brings up the fingerprint page by signing in, ending the process and launching again.
    // Returns null when there is no lock window or when it shows another page.
    std::shared_ptr<KVTouchIDCheckViewController> relaunchLocked()
    {
        EXPECT_TRUE(launch());
        signInDemo();
        endProcess();
        // Set before the second launch, because the lock window is looked for right after it,
        // without running the main queue in between.
        Biometrics::shared().setHasHardware(true);
        EXPECT_TRUE(launch());
        auto window = delegate_->uiGesturePasswordWindow();
        if (!window)
            return nullptr;
        EXPECT_EQ(window->tag(), 1);
        return std::dynamic_pointer_cast<KVTouchIDCheckViewController>(window->rootViewController());
    }
};

TEST_F(FingerprintLockTest, AMatchClosesTheWindowOneSecondAfterThePrompt)
{
    auto page = relaunchLocked();
    ASSERT_TRUE(page) << driver().describeScreen();
    // At a cold start the prompt waits; the finger button starts it.
    EXPECT_FALSE(Biometrics::shared().isPromptShowing());
    ASSERT_TRUE(driver().tap(page->touchView()->btnMidFinger()));
    ASSERT_TRUE(Biometrics::shared().isPromptShowing());
    EXPECT_EQ(Biometrics::shared().promptReason(), "通过Home键验证已有手机指纹");
    EXPECT_TRUE(driver().findByText("验证登录密码"));
    ASSERT_TRUE(driver().tapText(Biometrics::kSensorTitle));
    // Waits for the fade to begin, seen as a lower alpha or a running animation, so that the times
    // below are counted from its start.
    ASSERT_TRUE(
        runMainUntil([&] { return page->view()->alpha() < 1 || page->view()->hasRunningAnimations(); }));
    advance(0.5);
    runMainUntilIdle();
    EXPECT_TRUE(delegate_->uiGesturePasswordWindow()) << "the window stays for the 1 s fade";
    // Together 0.5 + 0.6 = 1.1 s, just past the 1 s fade, so the window must be gone now.
    advance(0.6);
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->uiGesturePasswordWindow());
    // The silent login may still be under way at this point, so a stored token for it counts as
    // well as a finished login.
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined() || Config::currentConfig().hasAutoLoginToken());
}

TEST_F(FingerprintLockTest, TheFallbackSignsOutToTheLoginPageAndKeepsTheRecord)
{
    auto page = relaunchLocked();
    ASSERT_TRUE(page) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(page->touchView()->btnMidFinger()));
    // The fallback choice leads to the login page and ends the session; the password is not asked
    // for on the lock itself.
    ASSERT_TRUE(driver().tapText("验证登录密码"));
    ASSERT_TRUE(runMainUntil([&] { return !delegate_->uiGesturePasswordWindow(); }));
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()))
        << driver().describeScreen();
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    // The switch still reads 1, so signing out this way does not take back the choice of
    // fingerprint unlock.
    EXPECT_EQ(KVTouchIDManager::sharedInstance().isOpenedTouchID(), 1);
}

TEST_F(FingerprintLockTest, ACancelledPromptKeepsThePageAndAReturnStartsThePromptAtOnce)
{
    auto page = relaunchLocked();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(page->touchView()->btnMidFinger()));
    ASSERT_TRUE(driver().tapText("取消"));
    runMainUntilIdle();
    // Cancelling is not an unlock: the prompt goes, the window stays, and the finger button can
    // start another prompt.
    EXPECT_TRUE(delegate_->uiGesturePasswordWindow());
    EXPECT_FALSE(Biometrics::shared().isPromptShowing());
    // A short absence: the page still up, its prompt starts again by itself.
    auto& application = platform::ui::Application::shared();
    // The steps are written out because the prompt is expected as soon as the app enters the
    // foreground, before it becomes active. The 10 s absence is far below the 300 s limit, and the
    // page is still up from before.
    application.resignActive();
    application.enterBackground();
    advance(10);
    application.enterForeground();
    runMainUntilIdle();
    EXPECT_TRUE(Biometrics::shared().isPromptShowing());
    // Fingers removed meanwhile: the change alert instead of a prompt.
    ASSERT_TRUE(driver().tapText("取消"));
    runMainUntilIdle();
    // Changed between two prompts, so the next tap meets a sensor without fingers and has to
    // explain this instead of asking for a match.
    Biometrics::shared().setEnrolled(false);
    ASSERT_TRUE(driver().tap(page->touchView()->btnMidFinger()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(KVTouchIDCheckViewController::kChangedMessage))
        << driver().describeScreen();
}

} // namespace

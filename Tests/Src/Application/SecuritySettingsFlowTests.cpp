/*
 * Drives the gesture lock and fingerprint switches of the security settings page in a signed-in
 * app, and checks each step both on the screen and in the shared managers that store the choice.
 * The two ways to unlock exclude each other, so switching one on has to end the other. A gesture
 * is set only after the login password has passed the server's check, and changed only after the
 * current gesture has been drawn. The second fixture leaves the pages out and calls the password
 * check service alone, with replies made up for the purpose.
 */
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/GesturePassword/GestureDrawing.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Device/Biometrics/Biometrics.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/DeviceLock/DeviceLockRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/GesturePassword/Controller/ChangeGesureViewController.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/GesturePassword/Model/GesturePasswordStore.h"
#include "Src/GesturePassword/View/GestureCheckViews.h"
#include "Src/GesturePassword/Model/GestureLockPages.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/GesturePassword/Service/GesturePasswordService.h"
#include "Src/SecuritySettings/KVLoginManageViewController.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"

namespace {

using apptest::appServer;
using platform::device::Biometrics;

class SecuritySettingsFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        DatabaseManager::releaseManager();
        sandbox::DeviceLockRole::install(appServer());
        // The recorder keeps a pointer to this fixture and appends to clicks_, so it must not
        // outlive the test.
        setDeviceLockClickRecorder([this](const std::string& code) { clicks_.push_back(code); });
    }
    void TearDown() override
    {
        // Taken out first, before the app is torn down, so that no late click can reach a fixture
        // that is going away.
        setDeviceLockClickRecorder(nullptr);
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // Signed in, on the "我的" tab, the account page's "安全设置" row tapped.
    std::shared_ptr<KVLoginManageViewController> openSettings()
    {
        EXPECT_TRUE(launch());
        EXPECT_TRUE(passPictureGuide());
        runMainUntilIdle();
        // Has to come before the account page is opened: for a signed-out user the same head row
        // presents the login instead.
        signInDemo();
        EXPECT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapAccountRow(driver(), "安全设置")) << driver().describeScreen();
        // Null when another page is on top; the callers check it before they go on.
        auto page = std::dynamic_pointer_cast<KVLoginManageViewController>(driver().topPage());
        EXPECT_TRUE(page) << driver().describeScreen();
        return page;
    }
    // Needs the password prompt on the screen: the field comes from the page, and the assertion
    // prints the screen when there is none. It serves wrong and right passwords alike, so the
    // outcome is left to the caller.
    void typePasswordAndConfirm(
        const std::shared_ptr<KVLoginManageViewController>& page, const std::string& password)
    {
        ASSERT_TRUE(page->passwordField()) << driver().describeScreen();
        ASSERT_TRUE(driver().tap(page->passwordField()));
        ASSERT_TRUE(driver().typeText(password));
        // The return key closes the keyboard over the prompt's buttons.
        ASSERT_TRUE(driver().pressReturn());
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapAlertButton("确定")) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([] {
            return !appServer()
                        .receivedRequests(sandbox::HostRole::BackEnd, sandbox::DeviceLockRole::kValidatePath)
                        .empty();
        }));
        runMainUntilIdle();
        // Gives the alert time to leave and its follow-up time to appear before the caller looks
        // at the screen.
        advance(0.5);
        runMainUntilIdle();
    }
    // Click codes in the order they were reported, repeats included, so a test can check that a
    // code came exactly once.
    std::vector<std::string> clicks_;
};

TEST_F(SecuritySettingsFlowTest, TurningTheLockOnChecksTheLoginPasswordThenSetsTheGesture)
{
    auto page = openSettings();
    ASSERT_TRUE(page);
    // The demo account's bound phone, masked.
    EXPECT_TRUE(driver().findByText("138******00")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(KVLoginManageViewController::kGestureFooter));
    // The trace row belongs to a lock that is on; it is absent here and looked for again once the
    // gesture is set.
    EXPECT_FALSE(driver().findByText("显示手势轨迹"));

    // The name chose fingerprint unlock: turning the gesture lock on says it ends that.
    ASSERT_TRUE(driver().tap(page->switchWithTag(1)));
    ASSERT_TRUE(driver().tapAlertButton("确认")) << driver().describeScreen();
    // A wrong password: the server's message, the switch back off.
    ASSERT_TRUE(driver().findByText("普路摩账户:")) << driver().describeScreen();
    typePasswordAndConfirm(page, "Wrong2026");
    EXPECT_TRUE(driver().findByText("登录密码错误")) << driver().describeScreen();
    EXPECT_FALSE(page->switchWithTag(1)->isOn());
    auto request
        = appServer().lastRequest(sandbox::HostRole::BackEnd, sandbox::DeviceLockRole::kValidatePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "login_password_validate");
    // The data field is searched for the typed password, which must not be readable in it.
    EXPECT_EQ(request->field("data").find("Wrong2026"), std::string::npos);

    // Closing the message asks again; the right password opens the set page.
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    runMainUntilIdle();
    // On at this point means only that the question is open again; nothing is stored before the
    // gesture has been drawn twice.
    EXPECT_TRUE(page->switchWithTag(1)->isOn());
    typePasswordAndConfirm(page, sandbox::LoginRole::demoAccount().password);
    auto set = std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage());
    ASSERT_TRUE(set) << driver().describeScreen();
    // Refused at once and not kept as the first drawing, so the next pattern starts the pair.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "123"));
    EXPECT_EQ(set->infoLabel()->text(), LockSettingViewController::kTooSimple);
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "2589"));
    // Differs from 2589 in the last dot alone. The first drawing survives the mismatch, so one
    // more 2589 completes the pair; the reset button is there for a user who wants to start over.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "2586"));
    EXPECT_EQ(set->infoLabel()->text(), LockSettingViewController::kMismatchPrompt);
    EXPECT_FALSE(set->reSetBtn()->isHidden());
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "2589"));
    advance(1);
    runMainUntilIdle();
    // The very page the test started from, not a new one, so the pointer held since the start can
    // still be used.
    EXPECT_EQ(driver().topPage(), page) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("手势密码设置成功"));
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    EXPECT_TRUE(keeper.getStartLock());
    // What is stored is the digest of the pattern, not its digits. A missing password would read
    // as an empty string here and fail the comparison.
    EXPECT_EQ(
        keeper.getGesturePassword().value_or(""), GesturePasswordDataSourceManager::digestOfPattern("2589"));
    EXPECT_TRUE(driver().findByText("显示手势轨迹"));
    EXPECT_TRUE(page->switchWithTag(1)->isOn());

    // The trace switch keeps the digest (once the tip has gone).
    advance(3);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->switchWithTag(3))) << driver().describeScreen();
    // One tap turns the trace off, so a newly set lock starts with it on. The comparison below
    // shows that saving this choice leaves the password untouched.
    EXPECT_FALSE(keeper.getShowGesture());
    EXPECT_EQ(
        keeper.getGesturePassword().value_or(""), GesturePasswordDataSourceManager::digestOfPattern("2589"));
    EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "100703"), 1);
}

TEST_F(SecuritySettingsFlowTest, ChangingTheGestureAsksTheCurrentOneFirst)
{
    auto page = openSettings();
    ASSERT_TRUE(page);
    // An older version's file (under the device id) and record: the bare pattern, lock on, trace hidden.
    ASSERT_TRUE(kvPassWriteEncryptedJSON(
        platform::Value::array({ platform::Value::dictionary({ { sandbox::LoginRole::demoAccount().loginName,
            platform::Value::dictionary(
                { { "password", "14789" }, { "isStartLock", "1" }, { "isShowGesture", "0" } }) } }) }),
        "KVPass.data", InsureValidate::keychainDevice(), "Gesture-data"));
    // Drops what the manager holds in memory so that it reads the file just written; it must
    // therefore follow the write. The page was built before the file existed and needs its own
    // reload.
    GesturePasswordDataSourceManager::sharedInstance().reset();
    page->reloadSecurityTable();
    runMainUntilIdle();
    // The row's tap pushes the page under the finger.
    ASSERT_TRUE(driver().tapText("修改手势密码")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "100702"), 1);
    auto change = std::dynamic_pointer_cast<ChangeGesureViewController>(driver().topPage());
    ASSERT_TRUE(change) << driver().describeScreen();
    auto pad = change->contentView()->lockScreenView();
    // The stored pattern without its last dot. A matching start is not enough: the tip appears and
    // the page stays.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "1478"));
    EXPECT_TRUE(driver().findByText(ChangeGesureViewController::kWrongTip));
    EXPECT_EQ(driver().topPage(), change);
    // Lets the tip go before the next drawing.
    advance(3);
    runMainUntilIdle();
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *pad, "14789"));
    auto set = std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage());
    ASSERT_TRUE(set) << driver().describeScreen();
    // Tells the set page that it is changing a gesture rather than setting a first one; the
    // success text at the end differs between the two.
    EXPECT_TRUE(set->isFromChangeView());
    auto& keeper = GesturePasswordDataSourceManager::sharedInstance();
    // The matched older record is its digest now.
    EXPECT_EQ(
        keeper.getGesturePassword().value_or(""), GesturePasswordDataSourceManager::digestOfPattern("14789"));
    // Drawn twice, once to choose the new pattern and once to confirm it.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "9514"));
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *set->lockScreenView(), "9514"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(driver().topPage(), page) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("手势密码修改成功"));
    EXPECT_EQ(
        keeper.getGesturePassword().value_or(""), GesturePasswordDataSourceManager::digestOfPattern("9514"));
    // The trace choice of the lock already on stays.
    EXPECT_FALSE(keeper.getShowGesture());
}

TEST_F(SecuritySettingsFlowTest, TurningFingerprintOnClosesTheGestureLock)
{
    // Set before the launch, so the app and the page start with a fingerprint reader present.
    Biometrics::shared().setHasHardware(true);
    auto page = openSettings();
    ASSERT_TRUE(page);
    // The name has a gesture lock on and fingerprint unlock off.
    GesturePasswordDataSourceManager::sharedInstance().storeGesturePasswordDocuments(
        { "1475", "", "1", "1" });
    // Both managers are changed behind the open page, so the reload has to come after them for the
    // switches to show the new state.
    KVTouchIDManager::sharedInstance().updateTouchIDOpenData(TouchIDOpenDataDTO { {}, false });
    page->reloadSecurityTable();
    runMainUntilIdle();
    auto touch = page->switchWithTag(4);
    ASSERT_TRUE(touch) << driver().describeScreen();
    EXPECT_FALSE(touch->isOn());
    EXPECT_TRUE(page->switchWithTag(1)->isOn());
    // Being in the table is not enough: the tap below needs the switch where a finger can reach
    // it.
    EXPECT_TRUE(driver().isVisible(*touch)) << driver().describeScreen();
    // Queued before the tap, so the answer is waiting when the prompt comes up.
    Biometrics::shared().queueAnswer(Biometrics::Success);
    // The alert comes up under the lifting finger.
    ASSERT_TRUE(driver().tap(touch)) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("继续")) << driver().describeScreen();
    // The choice is read as a number, where 1 stands for switched on.
    ASSERT_TRUE(runMainUntil([] { return KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1; }));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("指纹解锁开启成功"));
    EXPECT_FALSE(GesturePasswordDataSourceManager::sharedInstance().getStartLock());
    // The fallback x tells an emptied password from a missing one: a missing one would give x and
    // fail, so the record is still there with its password cleared.
    EXPECT_EQ(GesturePasswordDataSourceManager::sharedInstance().getGesturePassword().value_or("x"), "");
    EXPECT_EQ(std::count(clicks_.begin(), clicks_.end(), "100704"), 1);

    // A failed check when switching off keeps it on (once the tip has gone).
    advance(3);
    runMainUntilIdle();
    // The next prompt fails, so the switch must fall back to on although the user confirmed the
    // alert.
    Biometrics::shared().queueAnswer(Biometrics::AuthenticationFailed);
    // The switch is looked up again, as the table may have been rebuilt since the first tap.
    ASSERT_TRUE(driver().tap(page->switchWithTag(4))) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("关闭"));
    runMainUntilIdle();
    advance(0.3);
    runMainUntilIdle();
    EXPECT_EQ(Biometrics::shared().evaluationCount(), 2) << "one prompt to switch on, one to switch off";
    EXPECT_EQ(KVTouchIDManager::sharedInstance().isOpenedTouchID(), 1);
    EXPECT_TRUE(page->switchWithTag(4)->isOn());
}

} // namespace

namespace {

// Tests the login password check without the settings page: the outcome comes from the service's
// callbacks, so replies that the ordinary handler would not give can be tried too.
class LoginPasswordCheckTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        sandbox::DeviceLockRole::install(appServer());
    }
    // The check's outcome: empty for success, else the failure's message.
    std::optional<std::string> check(const std::string& password)
    {
        auto service = GesturePasswordService::create();
        bool done = false;
        // Set in the failure callback alone, so no value means success, while a failure with an
        // empty text would still hold a value.
        std::optional<std::string> failure;
        service->beginSendGesturePasswordRequestWithPassword(
            password, [&] { done = true; },
            [&](const std::string& message) {
                done = true;
                failure = message;
            });
        // A wait that ran out would leave no value, just as a success does, so the wait itself has
        // to be checked.
        EXPECT_TRUE(runMainUntil([&] { return done; }));
        return failure;
    }
};

TEST_F(LoginPasswordCheckTest, OnlyAllThreeFlagsPass)
{
    ASSERT_TRUE(launch());
    signInDemo();
    EXPECT_EQ(check(sandbox::LoginRole::demoAccount().password), std::nullopt);
    EXPECT_EQ(check("Wrong2026"), std::optional<std::string>("登录密码错误"));
    // The business text is sealed: neither the account number nor the password travel in the clear.
    auto request
        = appServer().lastRequest(sandbox::HostRole::BackEnd, sandbox::DeviceLockRole::kValidatePath);
    ASSERT_TRUE(request);
    // Searches the whole query, not one field, so the password and its key name may not appear
    // anywhere in it.
    EXPECT_EQ(request->query.find("Wrong2026"), std::string::npos);
    EXPECT_EQ(request->query.find("loginPwd"), std::string::npos);

    // A reply for the server to give and the message the user should get for it.
    struct Case {
        platform::Value reply;
        std::string message;
    };
    // Each reply breaks the rule in its own way. The first has userStat 0 and a message of its
    // own, which is passed on. The second has both states at 1 but success false and no message,
    // so the busy text stands in. The third lacks userStat, and its message, the literal text
    // (null), counts as none.
    const Case cases[] = {
        { platform::Value::dictionary({ { "success", "true" }, { "loginStat", "1" }, { "userStat", "0" },
              { "message", "账户已冻结" } }),
            "账户已冻结" },
        { platform::Value::dictionary({ { "success", "false" }, { "loginStat", "1" }, { "userStat", "1" } }),
            GesturePasswordService::kBusyMessage },
        { platform::Value::dictionary(
              { { "success", "true" }, { "loginStat", "1" }, { "message", "(null)" } }),
            GesturePasswordService::kBusyMessage },
    };
    for (const auto& c : cases) {
        // Each pass puts its own handler on the validate path. The reply is copied into the
        // handler, which therefore does not depend on the loop variable.
        sandboxtest::overrideHandler(appServer(), sandbox::HostRole::BackEnd, "GET",
            sandbox::DeviceLockRole::kValidatePath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        // The password does not matter here, as the handler answers without looking at the
        // request. The printed reply names the case that failed.
        EXPECT_EQ(check("anything"), std::optional<std::string>(c.message)) << c.reply.toJSON();
    }
}

} // namespace

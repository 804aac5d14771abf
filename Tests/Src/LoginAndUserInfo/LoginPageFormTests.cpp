/*
 * Drives the login page as a user would, against a sandbox login server, and checks what it shows,
 * sends, stores and announces. A shared fixture puts a fresh page over a root controller, reaches
 * it through a UI driver and counts cancels, finishes and click numbers. Many tests first set the
 * server's verification policy, account rows or faults, then type and slide or call the page's
 * handlers directly, and wait on the run loop for the outcome. Sheets, the request log and the
 * counters last through a test, so cases run in a loop clear them or count them in. The closing
 * test exercises the drop-down menu alone, without fixture or server.
 */
#include "LoginTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Src/Coupon/Model/CodeSignalService.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"
#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Tests/Src/More/ForcedBindingSupport.h"

#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Touch.h"

#include <gtest/gtest.h>

namespace logintest {
namespace {

using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;

// Gives each test a clean database, UI and global switch, plus the hooks the page expects from the
// shell. The hooks and page blocks capture `this`, so they are tied to the life of one test.
class LoginPageFormTest : public LoginFlowTest {
protected:
    // The base's set-up runs first. After it the order counts: the old database is released before
    // the tables are made, and the root is shown before the driver and the hooks that a page will
    // use.
    void SetUp() override
    {
        LoginFlowTest::SetUp();
        platform::testing::UIDriver::resetUI();
        // The data centre is shared by the whole process, so a switch set by an earlier test would
        // still decide what the forgot-password button does here.
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // The database of this test's home, not one an earlier test left open.
        DatabaseManager::releaseManager();
        // ASSERT stops the set-up at once, since the tests on stored names can tell nothing
        // without their tables.
        ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
        root_ = showRoot();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        LoginViewController::setEventRecorder(
            [this](const std::string& id, const Value& keys, const Value& values) {
                // These two checks run inside the recorder, so every test that clicks also proves
                // the event's shape: the id "click" and the one key "clickno". That is why
                // `clicks_` needs to keep just the number, such as "060003".
                EXPECT_EQ(id, "click");
                EXPECT_EQ(keys, Value::array({ Value("clickno") }));
                clicks_.push_back(values[0].string());
            });
        // The registration link asks the invitation programme first, as the shell installs it.
        LoginViewController::setInvitationCheck(CodeSignalService::beginCodeSignalActiveRequestWith);
        // The login opens the forced phone binding by class name, as the shell registers it.
        ForcedBoundPhoneViewController::registerClass();
    }
    // Undoes the set-up before the base tears down. The event recorder holds `this` and lives in a
    // static setter, so it must be cleared while the fixture still exists.
    void TearDown() override
    {
        LoginViewController::setInvitationCheck(nullptr);
        LoginViewController::setEventRecorder(nullptr);
        BBAlertView::reset();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // Null unless the test called captureLog, so there may be nothing to remove. A sink left
        // in place would go on collecting the messages of later tests.
        if (sink_)
            platform::Logger::removeSink(sink_);
        driver_.reset();
        root_.reset();
        platform::testing::UIDriver::resetUI();
        DatabaseManager::releaseManager();
        LoginFlowTest::TearDown();
    }
    // Presents a new page without animation and returns it once its opening need-verify check is
    // over, so the caller starts from a settled form. A name or policy that should count at load
    // must be set before this call. It uses EXPECT and not ASSERT because a function that returns
    // a value cannot use ASSERT.
    std::shared_ptr<LoginViewController> presentPage()
    {
        auto page = LoginViewController::create();
        page->setLoginCancelBlock([this] { ++cancels_; });
        // The flag is dropped here: the counter tells that the block ran, not with which result. A
        // test that cares about the flag sets a block of its own.
        page->setLoginFinshedBlock([this](bool) { ++finishes_; });
        root_->presentViewController(page, false);
        runMainUntilIdle();
        EXPECT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
        return page;
    }
    // Counts from the server's log and not from the page, so a login that was refused before
    // sending leaves the number unchanged. Clearing the log starts the count again.
    std::size_t loginRequests() const
    {
        return loginServer().receivedRequests(HostRole::BackEnd, LoginRole::kPasswordLoginPath).size();
    }
    // Counts need-verify checks, including the one a page may send while it loads. Compare with a
    // number taken earlier rather than with zero.
    std::size_t verifyRequests() const
    {
        return loginServer()
            .receivedRequests(HostRole::BackEnd, sandbox::LoginVerification::kNeedVerifyCodePath)
            .size();
    }
    // Messages logged before this call are not collected, so call it before the action whose log
    // lines matter.
    void captureLog()
    {
        sink_ = std::make_shared<platform::Logger::MemorySink>();
        platform::Logger::addSink(sink_);
    }
    // Looks for the text anywhere inside a message, so a fragment is enough for a match. It needs
    // captureLog first, as `sink_` is null until then.
    bool logged(const std::string& text) const
    {
        for (const auto& message : sink_->messages()) {
            if (message.message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    std::shared_ptr<platform::ui::ViewController> root_;
    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<platform::Logger::MemorySink> sink_;
    // Both counters run on across all pages a test presents. After one cancelled page a second
    // cancel would make 2, so tests with two pages must allow for the first.
    int cancels_ = 0;
    int finishes_ = 0;
    std::vector<std::string> clicks_;
};

// Wrong input is named before anything is sent; the keyboard goes into the faulty field.
TEST_F(LoginPageFormTest, InputFaultsSendNothingAndFocusTheField)
{
    auto page = presentPage();
    auto& view = *page->loginView();
    // A password of three blanks gets the missing-password text and not the length text, so blanks
    // count as empty. The lengths 5 and 21 lie just outside the allowed 6 to 20. The field
    // pointers are borrowed from the view, which the page keeps alive through the loop.
    struct Case {
        std::string name;
        std::string password;
        const char* sheet;
        platform::ui::TextField* focused;
    } cases[] = {
        { "     ", "Wallet2026", "请输入用户账号", view.usernameTextField().get() },
        { "13800138000", "   ", "请输入账号密码", view.passwordTextField().get() },
        { "13800138000", "12345", "请输入６-２０位账号密码", view.passwordTextField().get() },
        { "13800138000", std::string(21, 'a'), "请输入６-２０位账号密码", view.passwordTextField().get() },
    };
    for (const auto& c : cases) {
        view.usernameTextField()->setText(c.name);
        view.passwordTextField()->setText(c.password);
        // Calls the handler directly with an empty slide record, so the input checks are reached
        // without moving the bar.
        page->loginBtnClicked("");
        runMainUntilIdle();
        EXPECT_TRUE(driver_->findByText(c.sheet)) << c.sheet;
        // Compares addresses: the very field named by the sheet must hold the keyboard, not just
        // some text field.
        EXPECT_EQ(platform::ui::Responder::firstResponder().get(), c.focused) << c.sheet;
        EXPECT_FALSE(view.slideSDKVIew()->hasResutl());
        // Gives the sheet time to go. The third and fourth cases expect the same text, so a sheet
        // left from the third would let the fourth pass without showing one.
        driver_->advance(10);
    }
    EXPECT_EQ(loginRequests(), 0u);
    // Four cases give four click events although no request went out, so the click is recorded
    // whether or not the input is accepted.
    EXPECT_EQ(clicks_, std::vector<std::string>(4, "060002")) << "every login action";
    // 6 and 20 characters go out.
    for (const auto& password : { std::string(6, 'b'), std::string(20, 'c') }) {
        // Taken anew for each password, so the wait is for this login's own request: from 0 to 1
        // for the six characters, from 1 to 2 for the twenty. The name is still the one set by the
        // last faulty case.
        const auto before = loginRequests();
        view.passwordTextField()->setText(password);
        page->loginBtnClicked("");
        ASSERT_TRUE(runMainUntil([&] { return loginRequests() == before + 1; })) << password.size();
        // The page may check again after a login's answer. The next login starts only when that is
        // over.
        ASSERT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
        driver_->advance(10);
    }
}

// The name is set after the page has loaded, so the check must be started by hand before the page
// knows that this account needs an image code. With name and password well formed, the blank code
// is the one fault left to report.
TEST_F(LoginPageFormTest, AMissingNeededCodeIsNamed)
{
    loginRole().verification().setPolicy(LoginRole::demoAccount().loginName, { "image", 2 });
    auto page = presentPage();
    auto& view = *page->loginView();
    view.usernameTextField()->setText(LoginRole::demoAccount().loginName);
    page->checkIfNeedVerify();
    ASSERT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
    ASSERT_TRUE(page->isNeedVerifyCode());
    view.passwordTextField()->setText("Wallet2026");
    // Two blanks rather than an empty text, to show that blanks do not pass for a code.
    view.verificationCodeTextField()->setText("  ");
    page->loginBtnClicked("");
    runMainUntilIdle();
    EXPECT_TRUE(driver_->findByText("请输入验证码"));
    EXPECT_EQ(platform::ui::Responder::firstResponder().get(), view.verificationCodeTextField().get());
    EXPECT_EQ(loginRequests(), 0u);
}

// The lock text shows only its alert, which opens the reset page with the name; a network failure
// shows the client's message and asks nothing more.
TEST_F(LoginPageFormTest, TheLockAnswerLeadsToTheResetAndANetworkFailureChecksNothing)
{
    // Has no WHERE clause, so every account is put at five wrong tries at once, with no need to
    // send failed logins first.
    loginServer().store().execute("UPDATE login_accounts SET wrong_tries = 5");
    loginRole().verification().setPolicy(LoginRole::demoAccount().loginName, { "none", 2 });
    auto page = presentPage();
    ASSERT_TRUE(
        signInWithSlide(environment(), *driver_, page, LoginRole::demoAccount().loginName, "Wallet2026"));
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }));
    EXPECT_TRUE(driver_->findByText(LoginViewController::kLockedMessage));
    EXPECT_EQ(driver_->findAllByText(LoginViewController::kLockedMessage).size(), 1u) << "no sheet besides";
    ASSERT_TRUE(driver_->tapAlertButton("立即找回"));
    runMainUntilIdle();
    // The reset page is not presented bare: it is the top page of a navigation controller that the
    // login page itself presents.
    auto navigation = std::dynamic_pointer_cast<KVAuthNavigationController>(page->presentedViewController());
    ASSERT_TRUE(navigation);
    auto reset
        = std::dynamic_pointer_cast<ResetLoginPasswordAccountViewController>(navigation->topViewController());
    ASSERT_TRUE(reset);
    EXPECT_EQ(reset->userName(), LoginRole::demoAccount().loginName);
    // Takes the reset flow away so that the second half can go on with the same login page.
    page->dismissViewControllerAnimated(false);
    runMainUntilIdle();

    // Lifts the lock, so that what follows can come only from the dropped connection.
    loginServer().store().execute("UPDATE login_accounts SET wrong_tries = 0");
    // The fault covers the password login path alone. A need-verify check would still reach the
    // server and be counted, which is what makes the unchanged count below a real proof.
    loginServer().setFault(HostRole::BackEnd, LoginRole::kPasswordLoginPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    const auto checks = verifyRequests();
    page->loginBtnClicked("");
    ASSERT_TRUE(runMainUntil([&] { return driver_->findByClass<ToolTipView>() != nullptr; }))
        << "the client's message shows";
    // Lets pending work finish before the count is compared, so that a check sent late would still
    // be seen.
    runMainUntilIdle();
    EXPECT_EQ(verifyRequests(), checks) << "a network failure asks the passport nothing";
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
}

// The passport wants the slide after a code failure: "登录异常，请重新滑动登录"; the bar carries the new key.
TEST_F(LoginPageFormTest, ACodeFailureThatNowWantsTheSlideAsksToSlideAgain)
{
    const auto demo = LoginRole::demoAccount();
    // The name is put into the field by code and no check follows, so the page does not yet know
    // that the slide is wanted. The first login therefore goes out without a record and brings the
    // failure this test is about.
    loginRole().verification().setPolicy(demo.loginName, { "siller", 2 });
    captureLog();
    auto page = presentPage();
    auto& view = *page->loginView();
    view.usernameTextField()->setText(demo.loginName);
    view.passwordTextField()->setText(demo.password);
    // A login without the record: "B0002", no sheet of it, a new check that wants the slide.
    page->loginBtnClicked("");
    ASSERT_TRUE(runMainUntil(
        [&] { return driver_->findByText(LoginViewController::kSlideAgainMessage) != nullptr; }));
    EXPECT_FALSE(driver_->findByText(KVPassportLoginService::kBusyMessage));
    EXPECT_TRUE(page->LoginCheckIfNeedVerify().empty());
    EXPECT_TRUE(page->verifyCodeDTO().needsSlide());
    EXPECT_EQ(view.slideSDKVIew()->key(), page->verifyCodeDTO().verifyCodeUuid)
        << "armed with the latest answer's key";
    // Closes the chain: the server's newest uuid, the one in the page's answer and the bar's key
    // are the same. A bar still armed with an older key would fail here, before any slide.
    EXPECT_EQ(loginRole().verification().latestUuid(demo.loginName), page->verifyCodeDTO().verifyCodeUuid);
    // Lets the sheet go before the drag starts.
    driver_->advance(10);
    ASSERT_TRUE(slideLoginBar(environment(), *driver_, page));
    ASSERT_TRUE(runMainUntil([&] { return finishes_ == 1; })) << driver_->describeScreen();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    // Neither the password nor the slide record reaches a log line, and no password is kept.
    auto request = loginServer().lastRequest(HostRole::BackEnd, LoginRole::kPasswordLoginPath);
    ASSERT_TRUE(request);
    auto fields = Value::fromJSON(request->field("data"));
    ASSERT_TRUE(fields);
    const std::string token = (*fields)["sillerToken"].string();
    // An empty token would be found in every message, so the log check below would fail for the
    // wrong reason. This stops first and names the real cause.
    ASSERT_FALSE(token.empty());
    // Searches for the first 40 characters only, so a log line that cuts the token short after
    // them is caught as well.
    EXPECT_FALSE(logged(token.substr(0, 40)));
    EXPECT_FALSE(logged(demo.password));
    EXPECT_TRUE(Config::currentConfig().password().empty());
}

// Answers that change nothing: a refused check (NO flag) and a verification of another kind keep the
// form; "true" with "siller" shows two rows; no verification removes the code row.
TEST_F(LoginPageFormTest, EachNeedVerifyAnswerSetsTheFormOrLeavesIt)
{
    loginRole().verification().setPolicy(LoginRole::demoAccount().loginName, { "image", 2 });
    // Must be set before the page is made: the check at load asks about this stored name.
    Config::currentConfig().setUsername(LoginRole::demoAccount().loginName);
    auto page = presentPage();
    ASSERT_TRUE(page->isNeedVerifyCode()) << "checked at load with the stored name";
    const std::string imageUuid = page->verifyCodeDTO().verifyCodeUuid;
    // The cases build on each other, each starting from the form the one before left. The image
    // answer at load gives three sections; the refused check and "sms" must keep them, "siller"
    // and no verification bring two, and the last image answer brings the third back. The refused
    // reply carries "false" on purpose: with the code "1111" that value must not be taken over.
    struct Case {
        Value reply;
        bool needsCode;
        long sections;
    } cases[] = {
        { Value::dictionary({ { "responseCode", "1111" }, { "needVerifyCode", "false" } }), true, 3 },
        { Value::dictionary(
              { { "responseCode", "0000" }, { "needVerifyCode", "true" }, { "verifyCodeType", "sms" } }),
            true, 3 },
        { Value::dictionary({ { "responseCode", "0000" }, { "needVerifyCode", "true" },
              { "verifyCodeType", "siller" }, { "verifyCodeUuid", "s-1" } }),
            false, 2 },
        { Value::dictionary({ { "responseCode", "0000" }, { "needVerifyCode", "false" } }), false, 2 },
        { Value::dictionary({ { "responseCode", "0000" }, { "needVerifyCode", "true" },
              { "verifyCodeType", "image" }, { "verifyCodeUuid", "i-2" } }),
            true, 3 },
    };
    for (const auto& c : cases) {
        const Value reply = c.reply;
        // The handler stays installed after this pass of the loop, so it holds its own copy of the
        // reply.
        sandboxtest::overrideHandler(loginServer(), HostRole::BackEnd, "POST",
            sandbox::LoginVerification::kNeedVerifyCodePath,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        page->checkIfNeedVerify();
        ASSERT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
        EXPECT_EQ(page->isNeedVerifyCode(), c.needsCode) << reply.toJSON();
        EXPECT_EQ(page->loginView()->tpGroupTableView()->numberOfSections(), c.sections) << reply.toJSON();
    }
    EXPECT_NE(imageUuid, page->verifyCodeDTO().verifyCodeUuid);
    const auto checks
        = loginServer().receivedRequests(HostRole::BackEnd, sandbox::LoginVerification::kNeedVerifyCodePath);
    // One check at load and one for each of the five cases make six.
    ASSERT_EQ(checks.size(), 6u);
    for (const auto& check : checks)
        EXPECT_TRUE(check.secure) << "the need-verify check goes over HTTPS";
    EXPECT_EQ(page->loginView()->slideSDKVIew()->key(), "i-2");
    // rfind with position 0 can match only at the start, so this is a prefix test. What follows
    // "yys=" is left open.
    EXPECT_EQ(page->verifyCodeImgURL().rfind(
                  page->verifyCodeDTO().verifyCodeServiceUrl + "/imageCode.htm?uuid=i-2&yys=", 0),
        0u);
}

// The close button dismisses, then cancels; without a presenter it does nothing more.
TEST_F(LoginPageFormTest, CloseDismissesThenCancels)
{
    auto page = presentPage();
    EXPECT_EQ(page->pageTitle(), LoginViewController::kPageName);
    ASSERT_TRUE(driver_->tap(driver_->findByAccessibilityId("login.close")));
    ASSERT_TRUE(runMainUntil([&] { return cancels_ == 1; }));
    EXPECT_EQ(root_->presentedViewController(), nullptr);
    EXPECT_EQ(clicks_, std::vector<std::string> { "060003" });

    // This page is loaded but never presented, so there is no button on screen to tap and the
    // handler is called directly. The cancel count must stay at the 1 left by the first page.
    auto alone = LoginViewController::create();
    alone->setLoginCancelBlock([this] { ++cancels_; });
    alone->loadViewIfNeeded();
    alone->backBtnClicked();
    runMainUntilIdle();
    EXPECT_EQ(cancels_, 1);
}

// The registration link asks whether invitation codes are usable and opens the registration in a
// flow navigation for "true" and "false", and also after a failure, with its sheet.
TEST_F(LoginPageFormTest, TheRegistrationLinkOpensTheRegistrationPage)
{
    auto page = presentPage();
    // "maybe" is neither of the two known answers and opens nothing. In the last case the server
    // is set to "true", but the connection drops before the page can learn it, so the registration
    // opens because of the failure.
    struct Case {
        const char* usable;
        bool fails;
        bool opens;
    } cases[] = { { "true", false, true }, { "false", false, true }, { "maybe", false, false },
        { "true", true, true } };
    for (const auto& c : cases) {
        loginServer().clearFaults();
        loginRole().verification().setInvitationCodesUsable(c.usable);
        if (c.fails)
            loginServer().setFault(HostRole::BackEnd, sandbox::LoginVerification::kUsableSetPath,
                { sandbox::SandboxServer::Fault::Kind::DropConnection });
        page->registerBtnClicked();
        // The wait is for this case's request in the server's log. A dropped connection is not
        // waited for in that way, so a failing case passes straight on.
        ASSERT_TRUE(runMainUntil([&] {
            return !loginServer()
                        .receivedRequests(HostRole::BackEnd, sandbox::LoginVerification::kUsableSetPath)
                        .empty()
                || c.fails;
        }));
        // The result is ignored on purpose: for "maybe" no page comes and the two seconds simply
        // run out. The check below decides whether that was right.
        runMainUntil([&] { return page->presentedViewController() != nullptr; }, 2);
        driver_->advance(1);
        runMainUntilIdle();
        auto navigation
            = std::dynamic_pointer_cast<KVProtocolNavigationController>(page->presentedViewController());
        EXPECT_EQ(static_cast<bool>(navigation), c.opens) << c.usable << c.fails;
        if (navigation) {
            EXPECT_TRUE(std::dynamic_pointer_cast<RegisteViewController>(navigation->topViewController()));
            // The page can present the next registration only when this one is gone.
            page->dismissViewControllerAnimated(false);
            runMainUntilIdle();
        }
        // Without this the request of the case before would satisfy the next wait at once.
        loginServer().clearLog();
        driver_->advance(10);
    }
    EXPECT_EQ(clicks_, std::vector<std::string>(4, "060001"));
}

// Without the invitation programme (a program that does not link it in) the link opens the
// registration at once and asks nothing.
TEST_F(LoginPageFormTest, WithoutTheInvitationProgrammeTheRegistrationOpensAtOnce)
{
    // Takes back the check that the set-up installed; tear-down clears it again, which does no
    // harm.
    LoginViewController::setInvitationCheck(nullptr);
    auto page = presentPage();
    loginServer().clearLog();
    page->registerBtnClicked();
    // Runs only the work already pending, with no timed wait, so a registration that waited for
    // some answer would not be up in time.
    runMainUntilIdle();
    auto navigation
        = std::dynamic_pointer_cast<KVProtocolNavigationController>(page->presentedViewController());
    ASSERT_TRUE(navigation);
    EXPECT_TRUE(std::dynamic_pointer_cast<RegisteViewController>(navigation->topViewController()));
    EXPECT_TRUE(loginServer()
                    .receivedRequests(HostRole::BackEnd, sandbox::LoginVerification::kUsableSetPath)
                    .empty());
    EXPECT_EQ(clicks_, std::vector<std::string> { "060001" });
}

// Tries one page in both states: closed, the tap gives an alert and nothing is presented after it
// is confirmed; with no switch data, the same button opens the flow. The page is not rebuilt in
// between, so the switch has to be read at the tap and not at load.
TEST_F(LoginPageFormTest, ForgotPasswordWithTheSwitchClosedShowsTheAlertOnly)
{
    auto off = std::make_shared<AppsSwitch>();
    off->setModuleStatus("close");
    auto switches = std::make_shared<QavSwitchDTO>();
    switches->setFindLoginPwdDto(off);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    auto page = presentPage();
    ASSERT_TRUE(driver_->tap(page->loginView()->findPassWordBtn()));
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }));
    EXPECT_TRUE(driver_->findByText(LoginViewController::kFindPasswordClosedMessage));
    ASSERT_TRUE(driver_->tapAlertButton("确定"));
    runMainUntilIdle();
    EXPECT_EQ(page->presentedViewController(), nullptr);

    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    driver_->advance(1);
    ASSERT_TRUE(driver_->tap(page->loginView()->findPassWordBtn())) << driver_->describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(std::dynamic_pointer_cast<KVAuthNavigationController>(page->presentedViewController()));
}

// The eye shows and hides the password and keeps the keyboard; the name field leaves room for the
// arrow only when a name is stored.
TEST_F(LoginPageFormTest, TheEyeAndTheNameFieldsWidth)
{
    auto page = presentPage();
    auto& view = *page->loginView();
    ASSERT_TRUE(driver_->tap(view.passwordTextField()));
    ASSERT_TRUE(driver_->typeText("secret1"));
    // The field starts out hidden, so the first tap must make it readable and the second hide it
    // again.
    for (bool readable : { true, false }) {
        ASSERT_TRUE(driver_->tap(view.secureEyeButton()));
        EXPECT_EQ(view.passwordTextField()->isSecureTextEntry(), !readable);
        // Tapping a button must not end the editing, or the keyboard would go away in the middle
        // of typing.
        EXPECT_TRUE(view.passwordTextField()->isFirstResponder());
        EXPECT_EQ(view.secureEyeButton()->imageForState(platform::ui::ControlStateNormal),
            platform::gfx::Image::imageNamed(readable ? "secureEye" : "secureEye_close"));
    }
    // Measured while no name is stored, and kept as a number because this page is dismissed before
    // the second one is made.
    const double widthWithout = view.usernameTextField()->frame().size.width;
    EXPECT_FALSE(view.downButton()->superview()) << "no arrow without a stored name";
    root_->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    Config::currentConfig().setUsername("13800138000");
    auto stored = presentPage();
    // The arrow takes 40 points from the name field.
    EXPECT_DOUBLE_EQ(stored->loginView()->usernameTextField()->frame().size.width, widthWithout - 40);
    EXPECT_TRUE(stored->loginView()->downButton()->superview());
    // Eleven digits stay eleven characters: "138", six stars for "001380", then "00".
    EXPECT_EQ(stored->usernameTextField()->text(), "138******00");
}

// Slide bar: a quick flick springs back without the block; a slow drag records 16 samples plus the
// final one and calls the block once; the knob stays until reset, which restores the text colour.
TEST_F(LoginPageFormTest, TheSlideBarsDragRules)
{
    captureLog();
    auto page = presentPage();
    auto bar = page->loginView()->slideSDKVIew();
    std::vector<std::string> records;
    // The block given here gathers the records in the test.
    bar->setKey("k", [&](const std::string& record) { records.push_back(record); });
    // With empty fields the page keeps the bar switched off, so it is switched on by hand.
    bar->setUserInteractionEnabled(true);
    const double width = bar->bounds().size.width;

    ASSERT_TRUE(driver_->pan(bar->slideBtn(), -30, 0, 10));
    EXPECT_TRUE(bar->datas().empty()) << "nothing left of x 22";
    EXPECT_DOUBLE_EQ(bar->slideBtn()->frame().origin.x, 0);

    // A flick whose moves reach the app bunched into three far-apart events (the driver itself joins
    // far points with short moves, so the events go in here directly).
    {
        const auto knob = bar->slideBtn();
        // The middle of the knob in window coordinates, because the touch is handed to the window.
        const auto start
            = knob->convertPointToView({ knob->bounds().midX(), knob->bounds().midY() }, nullptr);
        auto touch = platform::ui::EventDispatcher::touchDown(bar->window(), start);
        ASSERT_TRUE(touch);
        // Three moves a sixtieth of a second apart cover the whole bar. On a width of 300 the
        // finger is seen at 100, 200 and 300 past the start, too few points for the bar to accept.
        for (int i = 1; i <= 3; ++i) {
            driver_->advance(1.0 / 60);
            platform::ui::EventDispatcher::touchMove(touch, { start.x + width * i / 3, start.y });
        }
        platform::ui::EventDispatcher::touchUp(touch);
        driver_->runUntilIdle();
    }
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(logged("sdk:fail!!!!!!!!!"));
    EXPECT_TRUE(bar->datas().empty());
    // Time for the knob's way back; its place is checked only after that.
    driver_->advance(1);
    EXPECT_DOUBLE_EQ(bar->slideBtn()->frame().origin.x, 0) << "sprang back";

    ASSERT_TRUE(driver_->pan(bar->slideBtn(), width, 0, 40));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(bar->datas().size(), 17u);
    // Opens the record with the sandbox's own reader and the bar's suffix. It must hold the same
    // 17 samples as the bar, so nothing is lost on the way into the record.
    auto samples = sandbox::LoginVerification::openSlideRecord(records[0], SlideSDKVIew::signingSuffix());
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->size(), 17u);
    EXPECT_DOUBLE_EQ(bar->slideBtn()->center().x, width - 22);
    EXPECT_EQ(bar->label()->textColor(), platform::gfx::Color::whiteColor());
    ASSERT_TRUE(driver_->saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/slide-done.png"));
    (void)driver_->pan(bar->slideBtn(), -width, 0, 20);
    (void)driver_->pan(bar->slideBtn(), width, 0, 20);
    EXPECT_EQ(records.size(), 1u) << "once until reset";
    EXPECT_DOUBLE_EQ(bar->slideBtn()->center().x, width - 22);

    // The key and block are not set again after this, so the second record below also shows that a
    // reset keeps them.
    bar->resetView();
    EXPECT_DOUBLE_EQ(bar->slideBtn()->frame().origin.x, 0);
    EXPECT_TRUE(bar->datas().empty());
    EXPECT_EQ(bar->label()->textColor(), platform::gfx::Color::fromHex(0xA9A9A9));
    ASSERT_TRUE(driver_->pan(bar->slideBtn(), width, 0, 40));
    EXPECT_EQ(records.size(), 2u);
}

// A finger on the bar while it waits for the fields says which one is missing, puts the keyboard
// there and sends nothing; the bar itself does not move.
TEST_F(LoginPageFormTest, TheWaitingSlideBarNamesTheEmptyField)
{
    auto page = presentPage();
    auto& view = *page->loginView();
    auto bar = view.slideSDKVIew();
    // With both fields empty the name is asked for first; the password is named only once a name
    // is there.
    struct Case {
        std::string name;
        const char* sheet;
        platform::ui::TextField* focused;
    } cases[] = {
        { "", "请输入用户账号", view.usernameTextField().get() },
        { "13800138000", "请输入账号密码", view.passwordTextField().get() },
    };
    for (const auto& c : cases) {
        view.usernameTextField()->setText(c.name);
        view.passwordTextField()->setText("");
        ASSERT_FALSE(bar->isUserInteractionEnabled()) << "the bar waits for the fields";
        const auto knob = bar->slideBtn();
        const auto start
            = knob->convertPointToView({ knob->bounds().midX(), knob->bounds().midY() }, nullptr);
        // Given as two points in the window and not as a pan on the knob, since the bar takes no
        // touches of its own while it waits.
        ASSERT_TRUE(driver_->drag({ start, { start.x + bar->bounds().size.width, start.y } }));
        driver_->runUntilIdle();
        EXPECT_TRUE(driver_->findByText(c.sheet)) << c.sheet << "\n" << driver_->describeScreen();
        EXPECT_EQ(platform::ui::Responder::firstResponder().get(), c.focused) << c.sheet;
        EXPECT_DOUBLE_EQ(knob->frame().origin.x, 0);
        driver_->advance(10);
    }
    EXPECT_EQ(loginRequests(), 0u);
}

// Stored names: a new name takes the current logon id's row, a stored one gets the current time;
// newest first; deleting from the list.
TEST_F(LoginPageFormTest, StoredNamesFollowTheLogonIdAndTheListDeletes)
{
    // The user centre shares this object, so each later setLogonId changes the current logon id
    // without handing the record over again.
    auto record = std::make_shared<UserInfoDTO>();
    record->setLogonId("L1");
    UserCenter::defaultCenter().setUserInfoDTO(record);
    UserNameDAO dao;
    ASSERT_TRUE(dao.writeUserNameToDB("a@b.cn"));
    record->setLogonId("L2");
    // Moves the clock on before each further write, so that no two times are equal and newest
    // first has one clear answer.
    clock().advance(2);
    ASSERT_TRUE(dao.writeUserNameToDB("13800138000"));
    EXPECT_EQ(dao.getUserNameDescByTimeFromDB(), (std::vector<std::string> { "13800138000", "a@b.cn" }));
    // A new name under L2 replaces L2's row.
    clock().advance(2);
    ASSERT_TRUE(dao.writeUserNameToDB("13900139000"));
    EXPECT_EQ(dao.getUserNameDescByTimeFromDB(), (std::vector<std::string> { "13900139000", "a@b.cn" }));
    // A stored name under L1 gets the current time.
    record->setLogonId("L1");
    clock().advance(2);
    dao.updataUserNameFromDB("a@b.cn");
    EXPECT_EQ(dao.getUserNameDescByTimeFromDB(), (std::vector<std::string> { "a@b.cn", "13900139000" }));
    EXPECT_TRUE(dao.queryisExistUserNameFromDB("a@b.cn"));
    // The quotes must be matched as part of the name. Pasted into the statement as SQL, the OR
    // would hold for every row and the answer would be true.
    EXPECT_FALSE(dao.queryisExistUserNameFromDB("x' OR '1'='1"));
    EXPECT_FALSE(dao.deleteUserNameByData(""));

    Config::currentConfig().setUsername("a@b.cn");
    auto page = presentPage();
    EXPECT_EQ(page->usernameTextField()->text(), LoginViewController::maskedName("a@b.cn"));
    EXPECT_NE(page->usernameTextField()->text(), "a@b.cn") << "an e-mail name shows masked";
    // The arrow opens and closes the list, turning half a turn each time.
    page->downBtnClicked();
    auto list = page->dropVirwCtl();
    ASSERT_FALSE(list->isViewHiddden());
    // The matrix entry `a` is the cosine of the angle: -1 after half a turn and 1 after a full
    // one. The small tolerance takes up rounding.
    EXPECT_NEAR(page->loginView()->downButton()->transform().a, -1, 1e-9);
    page->downBtnClicked();
    EXPECT_TRUE(list->isViewHiddden());
    EXPECT_FALSE(page->isDownBtnPressed());
    EXPECT_NEAR(page->loginView()->downButton()->transform().a, 1, 1e-9);
    page->downBtnClicked();
    ASSERT_FALSE(list->isViewHiddden());
    EXPECT_EQ(page->matchArray().size(), 2u);
    EXPECT_LE(list->view()->frame().size.height, 135);
    auto cell = std::dynamic_pointer_cast<ChangeAccountCell>(
        list->dropDownMenuView()->cellForRowAtIndexPath({ 1, 0 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->NameLbl()->text(), "139******00");
    cell->deleteUserName();
    runMainUntilIdle();
    EXPECT_TRUE(driver_->findByText("删除成功"));
    EXPECT_EQ(page->userNames(), std::vector<std::string> { "a@b.cn" });
    // The first deletion's sheet must be gone, or the later check that the last deletion shows
    // none would find the old one.
    driver_->advance(10);
    auto last = std::dynamic_pointer_cast<ChangeAccountCell>(
        list->dropDownMenuView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(last);
    last->deleteUserName();
    runMainUntilIdle();
    EXPECT_TRUE(list->isViewHiddden()) << "an empty list closes";
    EXPECT_FALSE(driver_->findByText("删除成功"));
    EXPECT_EQ(Config::currentConfig().username(), "a@b.cn") << "the field and the setting stay";
}

// An e-mail login without a phone must bind one: "立即绑定" opens the binding page; a binding finishes
// the login, leaving without one undoes it (the push binding dropped, passport logout, the cancel block,
// the page closed).
TEST_F(LoginPageFormTest, AnEmailLoginWithoutAPhoneBindsOrIsUndone)
{
    // Starts from a copy of the demo account and gives it a name, password and numbers of its own.
    // The cleared phone is the part that forces the binding.
    auto mail = LoginRole::demoAccount();
    mail.loginName = "mail@wallet.test";
    mail.password = "Mail20261";
    mail.bindMobile.clear();
    mail.accountNo = "8800000000000003";
    mail.custNo = "C0000000003";
    mail.memberId = "M0000000003";
    mail.cardBank.clear();
    mail.cardTail.clear();
    mail.idNo = "110101199001010033";
    std::string error;
    ASSERT_TRUE(loginRole().seedAccount(mail, &error)) << error;
    int logouts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "LOGOUT_OK", nullptr, [&](const platform::Notification&) { ++logouts; });
    std::vector<long> loginTypes;
    auto okToken = platform::NotificationCenter::defaultCenter().addObserver(
        "LOGIN_OK_MESSAGE", nullptr, [&](const platform::Notification& n) {
            loginTypes.push_back(n.userInfo["LoginSuccessType"].integerValue());
        });

    // The order matters because the counters run on. "back" leaves one cancel, one logout, one
    // dropped push binding and no finish; "bind" then adds one finish and one message and leaves
    // the push count at 1. The other way round, the check for no finish would fail in the second
    // pass.
    for (const char* answer : { "back", "bind" }) {
        auto page = presentPage();
        ASSERT_TRUE(signInWithSlide(environment(), *driver_, page, mail.loginName, mail.password));
        ASSERT_TRUE(runMainUntil([&] {
            return driver_->findByText(LoginViewController::kBindPhoneMessage) != nullptr;
        })) << answer
            << driver_->describeScreen();
        EXPECT_EQ(finishes_, 0);
        ASSERT_TRUE(driver_->tapAlertButton("立即绑定"));
        driver_->advance(1);
        auto navigation
            = std::dynamic_pointer_cast<KVAuthNavigationController>(page->presentedViewController());
        ASSERT_TRUE(navigation);
        auto bind
            = std::dynamic_pointer_cast<ForcedBoundPhoneViewController>(navigation->topViewController());
        ASSERT_TRUE(bind);
        advance(1);
        if (std::string(answer) == "bind")
            ASSERT_TRUE(boundphonetest::bindOnForcedPage(*driver_, *bind, loginServer().store(),
                "13712349002", [this](const std::function<bool()>& done) { return runMainUntil(done, 30); }))
                << driver_->describeScreen();
        else
            ASSERT_TRUE(driver_->tap(bind->navigationItem()->leftBarButtonItem()->customView()));
        // The root presenting nothing means that the binding flow and the login page under it are
        // both gone, in either case.
        ASSERT_TRUE(runMainUntil([&] { return root_->presentedViewController() == nullptr; })) << answer;
        driver_->advance(1);
        runMainUntilIdle();
        if (std::string(answer) == "bind") {
            EXPECT_EQ(finishes_, 1);
            ASSERT_EQ(loginTypes.size(), 1u);
            EXPECT_EQ(loginTypes[0], 6);
            EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
            EXPECT_EQ(shell_->pushUnbinds, 1) << "a finished binding does not drop it again";
        } else {
            ASSERT_TRUE(runMainUntil([&] { return cancels_ == 1; }));
            EXPECT_EQ(logouts, 1);
            EXPECT_EQ(shell_->pushUnbinds, 1) << "the device's push binding goes with the undone login";
            EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
            EXPECT_TRUE(loginTypes.empty());
        }
        // The name is stored either way.
        EXPECT_TRUE(UserNameDAO().queryisExistUserNameFromDB(mail.loginName));
        driver_->advance(10);
    }
    // The observers write to local variables of this test through references, so they must not
    // outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    platform::NotificationCenter::defaultCenter().removeObserver(okToken);
}

// A completed login: the page goes, then the finish block, the frozen-funds notice, LOGIN_OK_MESSAGE 6.
TEST_F(LoginPageFormTest, AFinishedLoginClosesThenFinishesNoticesAndAnnounces)
{
    loginServer().store().execute("UPDATE login_accounts SET limit_login_status = '0'");
    std::vector<std::string> order;
    // The text carries the number of notices shown so far. "notice 1" therefore proves that the
    // notice came before the message; in the other order it would read "notice 0".
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "LOGIN_OK_MESSAGE", nullptr, [&](const platform::Notification& n) {
            EXPECT_EQ(root_->presentedViewController(), nullptr);
            EXPECT_EQ(n.userInfo["LoginSuccessType"], Value(6));
            order.push_back("notice " + std::to_string(shell_->unFreezeFoundNotices));
        });
    auto page = presentPage();
    // Takes the place of the counting block from presentPage, so this test follows `order` and not
    // `finishes_`.
    page->setLoginFinshedBlock([&](bool signedIn) {
        EXPECT_TRUE(signedIn);
        EXPECT_EQ(root_->presentedViewController(), nullptr) << "only after the page is gone";
        order.push_back("finish");
    });
    ASSERT_TRUE(signInWithSlide(environment(), *driver_, page, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    ASSERT_TRUE(runMainUntil([&] { return order.size() == 2; })) << driver_->describeScreen();
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(order, (std::vector<std::string> { "finish", "notice 1" }));
    EXPECT_TRUE(Config::currentConfig().hasAutoLoginToken());
    EXPECT_EQ(UserNameDAO().getUserNameDescByTimeFromDB(),
        std::vector<std::string> { LoginRole::demoAccount().loginName });
}

// A frozen account: the name is stored, the page stays and the appeal page comes over it; no finish.
TEST_F(LoginPageFormTest, AFrozenAccountKeepsThePageAndOpensTheAppeal)
{
    loginServer().store().execute("UPDATE login_accounts SET freeze_status = '1'");
    auto page = presentPage();
    ASSERT_TRUE(signInWithSlide(environment(), *driver_, page, LoginRole::demoAccount().loginName,
        LoginRole::demoAccount().password));
    // Neither a finish nor a dismissal comes for this account, so the wait is for the appeal data
    // on the page itself.
    ASSERT_TRUE(runMainUntil([&] { return page->unfreezeAppealData().has_value(); }, 10))
        << driver_->describeScreen();
    driver_->advance(1);
    auto navigation
        = std::dynamic_pointer_cast<KVProtocolNavigationController>(page->presentedViewController());
    ASSERT_TRUE(navigation);
    ASSERT_TRUE(shell_->appealPage);
    EXPECT_EQ(navigation->topViewController(), shell_->appealPage);
    ASSERT_EQ(shell_->appealInfos.size(), 1u);
    // The appeal is opened with the account number, not with the login name that was typed.
    EXPECT_EQ(shell_->appealInfos[0]["appeal"].string(), LoginRole::demoAccount().accountNo);
    EXPECT_EQ(root_->presentedViewController(), page) << "the page stays";
    EXPECT_EQ(finishes_, 0);
    EXPECT_TRUE(UserNameDAO().queryisExistUserNameFromDB(LoginRole::demoAccount().loginName));
}

// Walks one menu through its states in order: hidden, filled, shown, redrawn, emptied and
// dismissed. It needs no server or database, so it stands outside the fixture.
TEST(DropDownMenuTest, HiddenPlainTableThatKeepsItsHeightUntilRedrawn)
{
    auto host = platform::ui::View::create({ { 0, 0 }, { 320, 568 } });
    auto menu = KVDropDownMenuViewController::initWithSuperView(host, { { 20, 100 }, { 280, 170 } });
    EXPECT_TRUE(menu->isViewHiddden());
    EXPECT_EQ(menu->dropDownMenuView()->style(), platform::ui::TableViewStyle::Plain);
    EXPECT_EQ(menu->dropDownMenuView()->numberOfSections(), 0);
    // Each entry of the array stands for a section and holds its number of rows as text, so one
    // entry "3" makes one section with three rows.
    menu->reloadDataWithNumberOfRowAndSection(Value::array({ Value("3") }));
    EXPECT_EQ(menu->dropDownMenuView()->numberOfSections(), 1);
    EXPECT_EQ(menu->dropDownMenuView()->numberOfRowsInSection(0), 3);
    EXPECT_DOUBLE_EQ(menu->dropDownMenuView()->rectForRowAtIndexPath({ 0, 0 }).size.height, 0)
        << "no delegate: height 0";
    menu->displayMenuAtFrame({ { 10, 50 }, { 200, 40 } }, 0);
    EXPECT_FALSE(menu->isViewHiddden());
    EXPECT_EQ(menu->view()->superview(), host);
    // Showing the menu at a frame 40 high leaves it at the 170 it was made with. The height of the
    // given frame is taken over only by the redraw that follows.
    EXPECT_DOUBLE_EQ(menu->view()->frame().size.height, 170);
    menu->redrawDropViewAtFrame({ { 10, 50 }, { 200, 40 } });
    EXPECT_DOUBLE_EQ(menu->view()->frame().size.height, 40);
    menu->didSelectRowAtIndexPath(*menu->dropDownMenuView(), { 0, 0 });
    EXPECT_FALSE(menu->isViewHiddden()) << "a chosen row leaves it shown";
    menu->reloadDataWithNumberOfRowAndSection(Value::array());
    EXPECT_EQ(menu->dropDownMenuView()->numberOfSections(), 0);
    // With a duration of 0 the menu is hidden and out of its host as soon as the call returns, so
    // no waiting is needed before the checks.
    menu->dismissMenuWithAnimation(0);
    EXPECT_TRUE(menu->isViewHiddden());
    EXPECT_FALSE(menu->view()->superview());
}

} // namespace
} // namespace logintest

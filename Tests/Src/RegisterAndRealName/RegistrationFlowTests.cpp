/*
 * Drives the registration pages by taps and typed text against a sandbox server, then checks the
 * screen, the stored session and the requests the server received. The tests reach the
 * registration page through the login page, which stays at hand because several flows end back on
 * it. Time moves by hand: advance() plays animations, tips and countdowns, while runMainUntil()
 * turns the main loop until a reply shows its effect. Server state, the user center, the share
 * records and the screen are shared objects, so the order of resetting, counting and acting
 * matters in these tests.
 */
#include "Tests/Src/GesturePassword/GestureDrawing.h"
#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/RegisterAndRealName/Controller/HeadIconSelectViewController.h"
#include "Src/RegisterAndRealName/Controller/KVSeeAgreementViewController.h"
#include "Src/Coupon/View/SignalCodeShareView.h"
#include "Src/RegisterAndRealName/Controller/RegisterCouponDetailViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/UI/ActionSheet.h"
#include "Src/RegisterAndRealName/Controller/RegisteSuccessViewController.h"
#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"

#include <algorithm>

namespace {

using apptest::appServer;
using registertest::appRegisterRole;
using sandbox::HostRole;
using sandbox::RegisterRole;

// Plain digits go to the server and into the user name, but the number field shows the same number
// grouped 3-4-4 as "139 1234 5678". Compare with the form that belongs to the place being checked.
constexpr const char* kNewNumber = "13912345678";
// Letters together with digits satisfy the login rule. Digits alone, such as "123456", can be
// typed but are refused on submit.
constexpr const char* kNewPassword = "abc12345";

// Fixture for tests that start at the login page. The helpers use EXPECT because gtest's ASSERT
// macros need a function returning void; callers assert on the returned value instead.
class RegistrationFlowTest : public registertest::RegisterFlowTest {
protected:
    // From the login page's link to the registration page.
    std::shared_ptr<RegisteViewController> openRegistration()
    {
        // Kept in the fixture, since tests later set its finish callback and compare it with the
        // top page.
        login_ = openLoginPage();
        if (!login_)
            return nullptr;
        EXPECT_TRUE(driver().tapText("新用户，马上注册")) << driver().describeScreen();
        return waitForTop<RegisteViewController>();
    }
    // Types the number and asks for a code; the sandbox's code, or "" when none was sent.
    std::string requestCode(const std::shared_ptr<RegisteViewController>& page, const std::string& number)
    {
        // The number has to be complete before the code button is enabled, so typing comes first.
        EXPECT_TRUE(typeInto(page->usernameTextField(), number));
        EXPECT_TRUE(page->getVerifyCodeBtn()->isEnabled());
        EXPECT_TRUE(driver().tap(page->getVerifyCodeBtn()));
        // The tap merely starts the request. The countdown marks an accepted one, so waiting for
        // it makes sure the sandbox has a code to read; a number that is already registered brings
        // an alert and no countdown.
        EXPECT_TRUE(runMainUntil([&] { return page->isCounting(); }, 10));
        return appRegisterRole().latestCode(number, RegisterRole::kRegisterScene).value_or("");
    }
    // The keyboard goes down first, as a user closes it to reach the button.
    bool submit(const std::shared_ptr<RegisteViewController>& page)
    {
        // Return is pressed only when some field holds the keyboard. The result is dropped because
        // the tap below decides whether the submit worked.
        if (platform::ui::Responder::firstResponder())
            (void)driver().pressReturn();
        runMainUntilIdle();
        // True means that the tap landed, not that the registration succeeded. Callers still have
        // to wait for the next page or for the request to arrive.
        return driver().tap(page->gotoNextActionBtn());
    }
    // Null until openRegistration() has run, so tests use it after asserting on the returned page.
    std::shared_ptr<LoginViewController> login_;
};

// Follows one new user from the empty form to the closed login page. The stages build on each
// other: the code and the icon come before the submit, and the session exists before real-name
// checking and the gesture page can be reached.
TEST_F(RegistrationFlowTest, NewNumberRegistersWithIconSignsInAndLeavesThroughTheGesturePage)
{
    bool finished = false;
    // Installed before the first page opens, so that lines logged anywhere in the flow are caught.
    auto log = registertest::CapturedLog::install();
    auto page = openRegistration();
    ASSERT_TRUE(page) << driver().describeScreen();
    // Set after openRegistration() because login_ is null before it. The callback writes to a
    // local variable by reference, so that variable has to outlive the flow.
    login_->setLoginFinshedBlock([&](bool signedIn) { finished = signedIn; });

    // The number shows grouped while typed; a twelfth digit is refused.
    ASSERT_TRUE(typeInto(page->usernameTextField(), kNewNumber));
    EXPECT_EQ(page->usernameTextField()->text(), "139 1234 5678");
    // typeText() succeeds even though the field drops the digit, so the refusal shows in the
    // unchanged text below and not in this result.
    ASSERT_TRUE(driver().typeText("9"));
    EXPECT_EQ(page->usernameTextField()->text(), "139 1234 5678");
    // A number alone is not enough; the button is checked again once the code and the password are
    // filled in.
    EXPECT_FALSE(page->gotoNextActionBtn()->isEnabled());

    // requestCode() is not used here because the number is already typed and the running
    // countdown's title has to be looked at on the way.
    ASSERT_TRUE(driver().tap(page->getVerifyCodeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return page->isCounting(); }, 10)) << driver().describeScreen();
    const auto title = page->getVerifyCodeBtn()->titleForState(platform::ui::ControlStateNormal).value_or("");
    // One or two digits are accepted, so the check does not depend on the second at which the
    // title is read: both "9s" and "59s" fit after the leading spaces.
    EXPECT_TRUE(platform::Regex::matches(title, "        [0-9]{1,2}s")) << title;
    EXPECT_FALSE(page->getVerifyCodeBtn()->isEnabled());
    auto sent = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kSendSmsPath);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field("storeId"), "10052");
    EXPECT_EQ(sent->field("service"), "send_sms_code");
    const std::string code
        = appRegisterRole().latestCode(kNewNumber, RegisterRole::kRegisterScene).value_or("");
    ASSERT_EQ(code.size(), 6u);

    // The head icon: the grid of the sandbox's avatars, the third one chosen.
    ASSERT_TRUE(driver().tap(page->faceBtn()));
    auto picker = waitForTop<HeadIconSelectViewController>();
    ASSERT_TRUE(picker);
    // The cells appear after the avatar list has arrived, so the wanted one is awaited by its tag.
    // Tag 202 belongs to the avatar with id "103", which is checked below.
    ASSERT_TRUE(runMainUntil([&] { return picker->itemsView()->viewWithTag(202) != nullptr; }, 10));
    // Counted before the tap and compared after it, so that the check concerns this choice alone.
    const auto setRequests
        = appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kSetHeadPath).size();
    ASSERT_TRUE(driver().tap(picker->itemsView()->viewWithTag(202)));
    // The very same page object must come back; a fresh one would have lost the typed number and
    // the running countdown.
    ASSERT_EQ(waitForTop<RegisteViewController>(), page);
    // The array holds a pair: the image address in front and the head id at the back. The id is
    // what the server stores, the address is what the user record keeps.
    ASSERT_EQ(page->faceUrlArray().size(), 2u);
    EXPECT_EQ(page->faceUrlArray().back(), "103");
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kSetHeadPath).size(), setRequests)
        << "the choice goes to the server only after the sign-in";

    ASSERT_TRUE(typeInto(page->verifyTextField(), code));
    ASSERT_TRUE(typeInto(page->passwordTextField(), kNewPassword));
    ASSERT_TRUE(page->gotoNextActionBtn()->isEnabled());
    ASSERT_TRUE(submit(page));

    auto success = waitForTop<RegisteSuccessViewController>();
    ASSERT_TRUE(success) << driver().describeScreen();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    // The one number is kept in two forms: "13912345678" as the user name and "139 1234 5678" as
    // the registered mobile number, just as the field showed it.
    EXPECT_EQ(Config::currentConfig().username(), kNewNumber);
    EXPECT_EQ(Config::currentConfig().registeMobileNum().value_or(""), "139 1234 5678");
    EXPECT_TRUE(Config::currentConfig().hasAutoLoginToken());
    auto record = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->logonId(), kNewNumber);
    EXPECT_EQ(Config::currentConfig().accountNo(), record->qavAccoutNO());
    // The equality above would also hold for two empty strings, so the account number is checked
    // for content as well.
    EXPECT_FALSE(record->qavAccoutNO().empty());
    UserNameDAO dao;
    const auto names = dao.getAllUserNameFromDB();
    EXPECT_NE(std::find(names.begin(), names.end(), kNewNumber), names.end());
    EXPECT_EQ(success->headCell()->successAccountLb()->text(), std::string("账户名为 ") + kNewNumber);
    // The icon travels in a request of its own after the sign-in, so the success page can be up
    // before the server knows it. Running until idle afterwards lets the client take in the reply
    // before its record is read.
    EXPECT_TRUE(runMainUntil([&] { return appRegisterRole().headIdOf(kNewNumber) == "103"; }, 10));
    runMainUntilIdle();
    EXPECT_EQ(record->userImageURL(), page->faceUrlArray().front());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(UserInfoDTO::kSysHeadIdKey),
        page->faceUrlArray().front());
    // No log line holds the code, the password, the one-time login key or the cipher text.
    const auto loginKey = appServer().store().queryRow("SELECT key FROM register_keys WHERE kind = 'login'");
    // The body of this request holds the cipher text that the search below looks for.
    const auto registered = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kQuickRegisterPath);
    ASSERT_TRUE(registered);
    // Capturing ends before the search. The size check then keeps the search meaningful, since an
    // empty log would hold no secret either.
    log->remove();
    EXPECT_GT(log->size(), 0u) << "the flow logs something";
    // The first 24 characters of the cipher text are enough to search for, so a log line that
    // holds just its beginning is found too.
    for (const std::string& secret : { code, std::string(kNewPassword), loginKey["key"].string(),
             registered->field("data").substr(0, 24) })
        EXPECT_EQ(log->lineWith(secret), "") << secret;
    // The new session works with the key made for it: the new password signs in at the sandbox too.
    EXPECT_TRUE(apptest::appLoginRole().checkPassword(kNewNumber, kNewPassword));
    // The automatic sign-in after registering accounts for the one session; checking the password
    // above does not add another.
    EXPECT_EQ(apptest::appLoginRole().liveSessionCount(kNewNumber), 1);

    // Verify now: the real-name flow of completing the information; its NO leaves the page as it was.
    ASSERT_TRUE(driver().tap(success->headCell()->immediateAuthenticationBtn()));
    runMainUntilIdle();
    // The flow may be presented by the success page itself or by its navigation controller, so
    // both are asked.
    auto presented = success->presentedViewController();
    if (!presented && success->navigationController())
        presented = success->navigationController()->presentedViewController();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented);
    ASSERT_TRUE(flow) << driver().describeScreen();
    EXPECT_EQ(flow->userInfo()[KVProtocolNavigationController::kRealNameTypeKey].string(),
        KVProtocolNavigationController::kCompleteAndPrimaryRealname);
    // The page is taken down before the result is reported, and the local pointer keeps the flow
    // alive in between.
    flow->dismissViewControllerAnimated(false);
    flow->reportCompleteInfoResult(false, platform::Value::dictionary());
    runMainUntilIdle();
    ASSERT_EQ(driver().topPage(), success);

    ASSERT_TRUE(driver().tap(success->headCell()->goFirstBtn()));
    auto lock = waitForTop<LockSettingViewController>();
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isFromRegisteView());
    // Being signed in does not yet finish the login: the callback is held back until the gesture
    // has been set.
    EXPECT_FALSE(finished);
    // Four cells drawn twice set the gesture.
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *lock->lockScreenView(), "1236"));
    ASSERT_TRUE(gesturetest::drawPattern(driver(), *lock->lockScreenView(), "1236"));
    // Gives the closing animation its time; the callback and the dismissed pages are checked after
    // that.
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(finished);
    EXPECT_FALSE(login_->presentingViewController()) << "registration and login page are closed";
}

// Covers a number that already has an account: asking for a code brings an alert instead of a
// countdown, and its button leads to the login page.
TEST_F(RegistrationFlowTest, RegisteredNumberOffersTheLoginPageWithTheNumberFilled)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    ASSERT_TRUE(typeInto(page->usernameTextField(), sandbox::LoginRole::demoAccount().loginName));
    ASSERT_TRUE(driver().tap(page->getVerifyCodeBtn()));
    // The alert is shown when the server's refusal comes back, so it is awaited rather than
    // expected right after the tap.
    ASSERT_TRUE(runMainUntil([&] { return BBAlertView::getStackTopAlertView() != nullptr; }, 10));
    EXPECT_TRUE(driver().findByText("账户" + sandbox::LoginRole::demoAccount().loginName + "已存在"));
    EXPECT_FALSE(page->isCounting());
    ASSERT_TRUE(driver().tapAlertButton("立即登录"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(driver().topPage(), login_);
    // Going back to login_ itself matters, because the number is handed over to the page that
    // opened the registration.
    EXPECT_EQ(login_->userNameStr(), sandbox::LoginRole::demoAccount().loginName);
}

// Covers the two ways a countdown stops: by running out on the clock, and by a refusal that makes
// the current code useless. Either way the button must be enabled again with the title for asking
// once more.
TEST_F(RegistrationFlowTest, CountdownEndsOnTheManualClockAndASpentCodeAsksForANewOne)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    ASSERT_TRUE(typeInto(page->usernameTextField(), kNewNumber));
    ASSERT_TRUE(driver().tap(page->getVerifyCodeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return page->isCounting(); }, 10));
    // Moves the manual clock past the end of the countdown without any real waiting.
    advance(61);
    EXPECT_FALSE(page->isCounting());
    EXPECT_TRUE(page->getVerifyCodeBtn()->isEnabled());
    EXPECT_EQ(
        page->getVerifyCodeBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "重新获取");

    // Three wrong codes block the code; the refusal ends any countdown so a new one can be asked for.
    ASSERT_TRUE(driver().tap(page->getVerifyCodeBtn()));
    ASSERT_TRUE(runMainUntil([&] { return page->isCounting(); }, 10));
    // Typed once for the whole test. The fields keep their text after a refusal, so the loop below
    // can submit again without retyping.
    ASSERT_TRUE(typeInto(page->verifyTextField(), "000000"));
    ASSERT_TRUE(typeInto(page->passwordTextField(), kNewPassword));
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The attempts go to the same path, so arrival is told by a growing count. On the third
        // pass, with two requests already received, the wait ends when there are three.
        const auto before
            = appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kQuickRegisterPath).size();
        ASSERT_TRUE(submit(page)) << attempt << "\n" << driver().describeScreen();
        ASSERT_TRUE(runMainUntil(
            [&] {
                return appServer()
                           .receivedRequests(HostRole::BackEnd, RegisterRole::kQuickRegisterPath)
                           .size()
                    > before;
            },
            10));
        // The refusal's sheet goes away before the next try.
        advance(3);
    }
    // The fourth try meets the blocked code: the reply asks for a new code and the wait ends.
    const auto before
        = appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kQuickRegisterPath).size();
    ASSERT_TRUE(submit(page));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kQuickRegisterPath).size()
                > before;
        },
        10));
    // The server lists a request before the client has dealt with its reply, so the main loop runs
    // on until the reply has been handled.
    runMainUntilIdle();
    // The loop moved the clock by 3 x 3 = 9 s, far short of the 61 s used above, so the stop is
    // expected from the reply and not from the clock.
    EXPECT_FALSE(page->isCounting());
    EXPECT_TRUE(page->getVerifyCodeBtn()->isEnabled());
    EXPECT_EQ(
        page->getVerifyCodeBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "重新获取");
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    // A registration refused for its code must leave no account behind, nor a signed-in session.
    EXPECT_FALSE(apptest::appLoginRole().userRecordOf(kNewNumber));
}

// Goes from a password refused on the page to a registration that succeeds while its sign-in
// fails. The first half leaves the form filled, and the second half submits that same form.
TEST_F(RegistrationFlowTest, SubmitChecksComeInOrderAndAFailedAutoLoginGoesBackToTheLoginPage)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    const std::string code = requestCode(page, kNewNumber);
    ASSERT_FALSE(code.empty());
    // With a valid number and code in place, the password is the one thing left to refuse.
    ASSERT_TRUE(typeInto(page->verifyTextField(), code));
    // Six digits pass the typing filter but not the login rule.
    ASSERT_TRUE(typeInto(page->passwordTextField(), "123456"));
    ASSERT_TRUE(submit(page));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(RegisteViewController::kBadPassword));
    // The password rule is applied before anything is sent, so no registration request may have
    // reached the server.
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kQuickRegisterPath).empty());
    // A longer tip stays up to 6 s.
    advance(7);
    // An apostrophe is refused while typing.
    ASSERT_TRUE(driver().tap(page->passwordTextField())) << driver().describeScreen();
    (void)driver().typeText("'");
    ASSERT_TRUE(driver().typeText("a"));
    // The one comparison proves both keys: "123456" plus a dropped apostrophe plus "a" gives
    // "123456a". This text also meets the login rule and is what gets submitted below.
    EXPECT_EQ(page->passwordTextField()->text(), "123456a");
    // The eye shows the password, a second tap hides it again.
    auto eye = std::dynamic_pointer_cast<RegisteCellLoginPassword>(
        page->passwordTextField()->superview()->superview());
    // The cell is found two levels above the text field. A changed nesting makes the cast give
    // null, and the test stops here.
    ASSERT_TRUE(eye);
    ASSERT_TRUE(driver().tap(eye->eyeBtn()));
    EXPECT_FALSE(page->passwordTextField()->isSecureTextEntry());
    ASSERT_TRUE(driver().tap(eye->eyeBtn()));
    EXPECT_TRUE(page->passwordTextField()->isSecureTextEntry());

    // The automatic login is refused: registered but signed out, the success page leads back.
    appServer().setFault(HostRole::BackEnd, RegisterRole::kAutoLoginPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection });
    // The fault has to be set before this tap, since the automatic login follows the registration
    // without another user action.
    ASSERT_TRUE(submit(page));
    auto success = waitForTop<RegisteSuccessViewController>();
    ASSERT_TRUE(success) << driver().describeScreen();
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    bool finished = false;
    // Any call counts here, whatever its argument, because leaving without a session must not
    // report a finished login.
    login_->setLoginFinshedBlock([&](bool) { finished = true; });
    // The reason shows over the page first.
    advance(7);
    ASSERT_TRUE(driver().tap(success->headCell()->goFirstBtn())) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // The same button that opens the gesture page for a signed-in user closes the registration
    // when the sign-in failed.
    EXPECT_EQ(driver().topPage(), login_);
    EXPECT_FALSE(finished) << "nobody signed in";
    EXPECT_EQ(login_->userNameStr(), kNewNumber);
}

// Checks the layout of the two links by their frames, which catches overlaps and cut titles that a
// search by text would miss.
TEST_F(RegistrationFlowTest, TheAgreementLinksSitSideBySideEachShowingItsWholeTitle)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    // Frames are read after the page has come to rest, not in the middle of its slide.
    advance(1);
    runMainUntilIdle();
    // A missing view and a view that is no button both end as null, which the assertion below
    // catches.
    auto first = std::dynamic_pointer_cast<platform::ui::Button>(driver().findByTag(1000));
    auto second = std::dynamic_pointer_cast<platform::ui::Button>(driver().findByTag(1001));
    ASSERT_TRUE(first && second) << driver().describeScreen();
    const auto a = first->frame();
    const auto b = second->frame();
    EXPECT_EQ(a.origin.y, b.origin.y) << "one line";
    EXPECT_LE(a.origin.x + a.size.width, b.origin.x) << "the first link ends before the second begins";
    // A frame narrower than the size the label asks for would cut the title off.
    for (const auto& link : { first, second })
        EXPECT_GE(link->frame().size.width, link->titleLabel()->sizeThatFits({}).width)
            << link->titleLabel()->text();
    EXPECT_LE(b.origin.x + b.size.width, page->view()->bounds().size.width) << "on the screen";
}

// Opens both agreements from the form, one after the other, so the second round also proves that
// closing the first left the form usable.
TEST_F(RegistrationFlowTest, AgreementLinksShowTheStaticHostsDocumentsAndCloseBackToTheForm)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    // The registration has finished sliding up.
    advance(1);
    runMainUntilIdle();
    // Three texts belong to one link and may differ: the one tapped on the form, the navigation
    // title of the opened page, and the title inside the loaded document.
    struct Link {
        const char* text;
        const char* pageTitle;
        const char* path;
        const char* documentTitle;
    };
    // The first link's text includes the separator that stands between the two links, because it
    // is part of what the form shows.
    const Link links[] = {
        { "《普路摩服务协议》、", "普路摩钱包服务协议", RegisterRole::kWalletAgreementPath,
            RegisterRole::kWalletAgreementTitle },
        { "《特萨罗巴扎罗服务协议》", "特萨罗巴扎罗服务协议", RegisterRole::kShopAgreementPath,
            RegisterRole::kShopAgreementTitle },
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link.text);
        // Emptied in each round, so that the count of one below stands for this round's load
        // alone.
        appServer().clearLog();
        ASSERT_TRUE(driver().tapText(link.text)) << driver().describeScreen();
        // The push slides in first.
        advance(1);
        auto agreement = waitForTop<KVAgreementPage>();
        ASSERT_TRUE(agreement) << driver().describeScreen();
        EXPECT_EQ(agreement->title(), link.pageTitle);
        auto web = agreement->protocolWebView();
        // The document's title is known once it has loaded, so the address, the request count and
        // the body are checked after this wait.
        ASSERT_TRUE(runMainUntil([&] { return web->title() == link.documentTitle; }, 10))
            << driver().describeScreen();
        EXPECT_EQ(web->request().url().absoluteString(),
            appServer().baseURL(HostRole::StaticResources, true) + link.path);
        EXPECT_EQ(appServer().receivedRequests(HostRole::StaticResources, link.path).size(), 1u);
        EXPECT_NE(web->bodyText().find("第一条"), std::string::npos) << web->bodyText();
        // With the back button hidden, the page is left through its own close button, tapped next.
        EXPECT_TRUE(agreement->navigationItem()->hidesBackButton());
        ASSERT_TRUE(driver().tapText("关闭")) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        EXPECT_EQ(driver().topPage(), page) << driver().describeScreen();
    }
}

// Tests the size rule directly, with no page open. The 640 x 960 case at scale 1 is 960 points
// high and still small, so height in points alone does not decide; 568 points is the first height
// that no longer counts as small.
TEST_F(RegistrationFlowTest, SmallScreensAreTheFourInchLessOnes)
{
    struct Case {
        double width, height, scale;
        bool small;
    };
    const Case cases[] = {
        { 320, 480, 2, true }, // 640 x 960 pixels
        { 320, 480, 1, true }, // under 568 points
        { 640, 960, 1, true }, // a 640 x 960 mode
        { 320, 568, 2, false },
        { 375, 667, 2, false },
        { 414, 736, 3, false },
    };
    auto& screen = platform::ui::Screen::mainScreen();
    for (const auto& c : cases) {
        // Bounds and scale are set together, because the pixel size is their product: 320 x 480 at
        // scale 2 gives 640 x 960.
        screen.setBoundsSize({ c.width, c.height });
        screen.setScale(c.scale);
        EXPECT_EQ(RegisteViewController::isSmallScreen(), c.small)
            << c.width << "x" << c.height << "@" << c.scale;
    }
    // The screen is shared with other tests. The loop uses EXPECT, so a failing case does not
    // return before this reset.
    screen.reset();
}

// Checks how far the form shifts for the field being edited, and that it comes back down when the
// keyboard closes.
TEST_F(RegistrationFlowTest, OnASmallScreenTheFormRisesWhileTheCodeOrThePasswordIsEdited)
{
    auto& screen = platform::ui::Screen::mainScreen();
    // The size is set before the page opens, so the form is laid out for the small screen from the
    // start.
    screen.setBoundsSize({ 320, 480 });
    screen.setScale(2);
    auto page = openRegistration();
    ASSERT_TRUE(page);
    auto form = page->tableView();
    const auto start = form->frame();
    EXPECT_EQ(start.origin.y, 0);
    ASSERT_FALSE(requestCode(page, kNewNumber).empty());
    EXPECT_EQ(form->frame().origin.y, 0) << "the number field does not move the form";
    struct Step {
        std::shared_ptr<platform::ui::TextField> field;
        double y;
    };
    // The code field comes up twice to show that the offsets count from the resting place and do
    // not add up: after -40 the password gives -90, not -130, and going back gives -40 again.
    for (const auto& step : { Step { page->verifyTextField(), -40 }, Step { page->passwordTextField(), -90 },
             Step { page->verifyTextField(), -40 } }) {
        ASSERT_TRUE(driver().tap(step.field)) << driver().describeScreen();
        advance(0.5);
        EXPECT_EQ(form->frame().origin.y, step.y);
        // The form is moved, not resized, so its size and its horizontal place stay as they were.
        EXPECT_EQ(form->frame().size, start.size);
        EXPECT_EQ(form->frame().origin.x, start.origin.x);
    }
    ASSERT_TRUE(driver().pressReturn());
    advance(0.5);
    EXPECT_EQ(form->frame().origin.y, 0);
    screen.reset();
}

// Checks what is handed to the share kit for two targets, then cancelling, then the link to the
// rules. The coupon page is pushed by hand onto the registration's navigation controller.
TEST_F(RegistrationFlowTest, CouponPageSharesTheOfferAndOpensItsRules)
{
    auto page = openRegistration();
    ASSERT_TRUE(page);
    auto coupon = RegisterCouponDetailViewController::create();
    EXPECT_EQ(KVPageClassRegistry::classNameOf(*coupon), RegisterCouponDetailViewController::kClassName);
    page->navigationController()->setNavigationBarHidden(false, false);
    page->navigationController()->pushViewController(coupon, false);
    runMainUntilIdle();
    ASSERT_EQ(driver().topPage(), coupon);
    EXPECT_EQ(coupon->title(), "红包详情");
    ASSERT_TRUE(coupon->shareButton() && coupon->agreementButton());

    // Expected addresses are built from the configured base, so they follow whatever host the test
    // environment uses.
    const std::string base = KVNetworkSettings::staticBaseURL();
    // The share kit is one shared object; clearing it keeps earlier shares from being taken for
    // new ones.
    ShareKit::sharedInstance().clearShares();
    struct Way {
        const char* title;
        int way;
    };
    for (const auto& way : { Way { "微信朋友圈", 1 }, Way { "新浪微博", 2 } }) {
        SCOPED_TRACE(way.title);
        ASSERT_TRUE(driver().tap(coupon->shareButton()));
        runMainUntilIdle();
        auto sheet = coupon->shareView();
        // A superview means that the sheet is on screen. The pointer is held so that its removal
        // can be checked after the choice.
        ASSERT_TRUE(sheet && sheet->superview());
        advance(0.5);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText(way.title)) << driver().describeScreen();
        advance(0.5);
        runMainUntilIdle();
        EXPECT_FALSE(sheet->superview()) << "a choice closes the sheet";
        ASSERT_FALSE(ShareKit::sharedInstance().shares().empty());
        const auto& shared = ShareKit::sharedInstance().shares().back();
        EXPECT_EQ(shared.way, way.way);
        EXPECT_EQ(shared.title, RegisterCouponDetailViewController::kShareTitle);
        // Inside the loop this name means the shared web address and hides the registration page
        // declared above.
        const std::string page = base + "/qavClientApp/html/qavdownload/redbag.html";
        // The micro-blog gets the sheet's own red-packet text with the page right after it.
        EXPECT_EQ(shared.content,
            way.way == 2 ? std::string(SignalCodeShareView::kRedPacketText) + page
                         : std::string(RegisterCouponDetailViewController::kShareContent));
        EXPECT_EQ(shared.imageName, "iconShare.png");
        EXPECT_EQ(shared.url, page);
    }
    // Cancelling the sheet shares nothing.
    const auto before = ShareKit::sharedInstance().shares().size();
    // The records are not cleared here; the count from before the tap has to stay the same after
    // cancelling.
    ASSERT_TRUE(driver().tap(coupon->shareButton()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("取消")) << driver().describeScreen();
    advance(0.5);
    EXPECT_EQ(ShareKit::sharedInstance().shares().size(), before);

    ASSERT_TRUE(driver().tap(coupon->agreementButton()));
    auto rules = waitForTop<KVWebViewController>();
    ASSERT_TRUE(rules) << driver().describeScreen();
    // This checks the address given to the web page, not that its content has loaded.
    EXPECT_EQ(rules->webUrlStr(), base + "/qavClientApp/html/rule/index.html");
}

} // namespace

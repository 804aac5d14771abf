/*
 * Walks the app's forgotten-password pages against the sandbox server and checks what each page
 * shows, what is sent and what the server holds afterwards. The fixture opens the login page and
 * follows it to the account step; from there a test reaches each page by waiting for its type to
 * come on top. Requests are read back from the server's log and decrypted, so the checks work on
 * the plain business text. Order matters: a code exists only once the SMS request has gone out,
 * and the last page needs the one-time key that the SMS page received for a good code.
 */
#include "Tests/Src/RegisterAndRealName/RegisterFlowSupport.h"

#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Kits/CardRecognitionKit/CardRecognitionKit.h"
#include "Platform/Device/Camera.h"

namespace {

using apptest::appServer;
using registertest::appRegisterRole;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::RegisterRole;

// `&` and `=` would break a key=value text if sent as they are, so this password shows whether the
// value is escaped: it has to travel as New%26Pass%3D2027.
constexpr const char* kResetPassword = "New&Pass=2027";

// The plain business text of a request's RSA `data`.
std::string resetPlainData(const sandbox::SandboxRequest& request)
{
    // The field is percent-encoded Base64, so the escapes go first and decryption second. When
    // decryption gives nothing the result is "", and a search for a fragment then fails as an
    // ordinary expectation.
    return appServer()
        .walletKeys()
        ->decryptBase64(platform::net::URL::percentDecode(request.field("data")))
        .value_or("");
}

// Adds the road into the reset flow and keeps the login page, so that a test can check that the
// flow ends on that very object.
class PasswordResetFlowTest : public registertest::RegisterFlowTest {
protected:
    // Returns null when the login page did not open or the account step did not come on top in
    // time, so callers assert the result before they use it. The login page is stored first,
    // because afterwards it is no longer the top page.
    std::shared_ptr<ResetLoginPasswordAccountViewController> openReset()
    {
        login_ = openLoginPage();
        if (!login_)
            return nullptr;
        EXPECT_TRUE(driver().tapText("忘记密码?")) << driver().describeScreen();
        return waitForTop<ResetLoginPasswordAccountViewController>();
    }
    // Ends text editing before the tap: while a responder is active, Return is pressed and the
    // pending main-queue work runs, so the button is tapped in the state that follows editing. The
    // result of Return is dropped; only the tap decides the answer.
    bool press(const std::shared_ptr<platform::ui::Button>& button)
    {
        if (platform::ui::Responder::firstResponder())
            (void)driver().pressReturn();
        runMainUntilIdle();
        return driver().tap(button);
    }
    // Set by openReset(), or directly by a test that only signs in.
    std::shared_ptr<LoginViewController> login_;
};

TEST_F(PasswordResetFlowTest, DemoUserResetsThroughAllFourStepsAndSignsInWithTheNewPassword)
{
    const auto demo = LoginRole::demoAccount();
    // Installed before the first page opens, so the lines of the whole flow are caught and not
    // only those of its last step.
    auto log = registertest::CapturedLog::install();
    auto account = openReset();
    ASSERT_TRUE(account) << driver().describeScreen();
    auto field = account->inputCell()->detailTextField();
    // Typing adds to what a field holds, as the code entered in two parts further down shows, so
    // text already there is removed first.
    field->setText("");
    ASSERT_TRUE(typeInto(field, demo.loginName));
    ASSERT_TRUE(press(account->nextBtn()));

    auto sms = waitForTop<ResetLoginPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    EXPECT_TRUE(sms->isactive());
    EXPECT_EQ(sms->mobileNo(), demo.bindMobile);
    // The bound number is shown masked: its first three and last two digits stay, the six between
    // them become stars.
    EXPECT_EQ(sms->headerText(), "已向138******00发送短信验证码");
    EXPECT_EQ(sms->nextBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "验证身份");
    // The three account queries ran in turn, each with the partner inside the cipher.
    for (const char* path :
        { RegisterRole::kCheckAliasPath, RegisterRole::kBindMobilePath, RegisterRole::kIsActivePath }) {
        auto request = appServer().lastRequest(HostRole::BackEnd, path);
        ASSERT_TRUE(request) << path;
        EXPECT_NE(resetPlainData(*request).find("partner=KVMT"), std::string::npos) << path;
    }
    // The resend button is disabled while its countdown runs, which makes it the sign that the
    // code went out. Looking for the request or the code before that could find nothing.
    ASSERT_TRUE(runMainUntil([&] { return !sms->inputCell()->rightButton()->isEnabled(); }, 10));
    auto sent = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kSendSmsPath);
    ASSERT_TRUE(sent);
    // Compared as a whole, so the order of the keys counts and no further key, such as the partner
    // of the account queries, may be present.
    EXPECT_EQ(resetPlainData(*sent), "sceneid=FTIS-M-004&mobileNo=" + demo.bindMobile);
    const std::string code
        = appRegisterRole().latestCode(demo.bindMobile, RegisterRole::kResetScene).value_or("");
    // A missing code arrives here as "", and substr(3) below would throw on it, so the length is
    // settled first.
    ASSERT_EQ(code.size(), 6u);

    auto codeField = sms->inputCell()->detailTextField();
    // Typed in two halves to see the button on both sides of its limit: disabled at three
    // characters, enabled with all six.
    ASSERT_TRUE(typeInto(codeField, code.substr(0, 3)));
    EXPECT_FALSE(sms->nextBtn()->isEnabled());
    ASSERT_TRUE(driver().typeText(code.substr(3)));
    EXPECT_TRUE(sms->nextBtn()->isEnabled());
    ASSERT_TRUE(press(sms->nextBtn()));

    auto identity = waitForTop<ResetLoginPasswordIdentityVerificationViewController>();
    ASSERT_TRUE(identity) << driver().describeScreen();
    // The key comes from the accepted code and must reach the last page unchanged. It also has to
    // be non-empty for the log check at the end, because lineWith("") answers "" without
    // searching.
    EXPECT_FALSE(sms->randomKey().empty());
    // The field shows the number in groups of 6, 8 and 4, yet the next page must receive exactly
    // demo.idNo.
    ASSERT_TRUE(typeInto(identity->inputCell()->detailTextField(), demo.idNo));
    // The read number comes back on the main queue, grouped 6-8-4.
    EXPECT_TRUE(runMainUntil(
        [&] { return identity->inputCell()->detailTextField()->text() == "110101 19900307 2316"; }, 5))
        << identity->inputCell()->detailTextField()->text();
    ASSERT_TRUE(press(identity->nextBtn()));

    auto fresh = waitForTop<ResetLoginPasswordViewController>();
    ASSERT_TRUE(fresh) << driver().describeScreen();
    EXPECT_EQ(fresh->idNo(), demo.idNo);
    EXPECT_EQ(fresh->getRandomKey(), sms->randomKey());
    ASSERT_TRUE(typeInto(fresh->inputCell()->detailTextField(), kResetPassword));
    ASSERT_TRUE(press(fresh->nextBtn()));
    // Waits for the password stored on the server and not for a page, so the reset has been
    // handled before its request is looked up.
    ASSERT_TRUE(runMainUntil(
        [&] { return apptest::appLoginRole().checkPassword(demo.loginName, kResetPassword); }, 10));
    auto reset = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kResetPasswordPath);
    ASSERT_TRUE(reset);
    const std::string plain = resetPlainData(*reset);
    EXPECT_NE(plain.find("password=New%26Pass%3D2027"), std::string::npos) << "the password goes escaped";
    EXPECT_NE(plain.find("idNo=" + demo.idNo), std::string::npos);
    EXPECT_EQ(reset->field("password"), "") << "nothing in the clear";
    // The server can hold the new password before the app has worked through the reply, so the
    // main queue runs before the message is looked for.
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(ResetLoginPasswordViewController::kDoneMessage));
    // The key was used up: the same reset cannot run twice.
    EXPECT_EQ(appRegisterRole().liveKeyCount("random"), 0);

    // No log line holds the code, the one-time key, the ID number or the new password.
    log->remove();
    // With no line caught, the search below would pass without showing anything.
    EXPECT_GT(log->size(), 0u);
    for (const std::string& secret : { code, sms->randomKey(), demo.idNo, std::string(kResetPassword) })
        EXPECT_EQ(log->lineWith(secret), "") << secret;

    // The way back runs on the manual clock: 3.5 seconds later the top page must be the same login
    // page object the flow started from, not a new one.
    advance(3.5);
    runMainUntilIdle();
    EXPECT_EQ(driver().topPage(), login_) << driver().describeScreen();
    advance(7);
    // The stored password alone does not show that the app can use it, so the flow ends with a
    // sign-in through the page.
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login_, demo.loginName, kResetPassword));
    EXPECT_TRUE(runMainUntil([&] { return UserCenter::defaultCenter().isLogined(); }, 30));
}

// A refusal ends the account step at once, so the queries after it must not go out. An unknown
// name stops at the alias check with 0 bound-mobile queries, a known account without a number
// stops after 1, and in both cases the account page stays on top.
TEST_F(PasswordResetFlowTest, AccountStepStopsAtTheFirstRefusal)
{
    struct Case {
        const char* name;
        const char* shown;
        size_t bindQueries;
    };
    // A copy of the demo account that exists by its name but has no bound number. It has to be
    // seeded before the second case asks for it.
    LoginRole::Account unbound = LoginRole::demoAccount();
    unbound.loginName = "nobody@example.com";
    unbound.bindMobile = "";
    unbound.cardBank = "";
    ASSERT_TRUE(apptest::appLoginRole().seedAccount(unbound));
    const Case cases[] = {
        { "13000000000", "用户名不存在", 0 },
        { "nobody@example.com", "该账户未绑定手机，请登录电脑找回密码。", 1 },
    };
    auto account = openReset();
    ASSERT_TRUE(account);
    for (const auto& c : cases) {
        // The expected counts are per case, so the requests of the previous case and of opening
        // the page are dropped first.
        appServer().clearLog();
        auto field = account->inputCell()->detailTextField();
        field->setText("");
        ASSERT_TRUE(typeInto(field, c.name));
        ASSERT_TRUE(press(account->nextBtn()));
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText(c.shown) != nullptr; }, 10)) << c.name;
        EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kBindMobilePath).size(),
            c.bindQueries);
        EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kIsActivePath).empty());
        EXPECT_EQ(driver().topPage(), account);
        advance(7);
    }
}

// Meets a refusal at the SMS, identity and password steps. Each block starts from the state the
// one before it left, so they cannot be reordered: the resend needs the countdown to be over, and
// the refused reset needs a page reached with a good code.
TEST_F(PasswordResetFlowTest, WrongCodeAndRefusedResetShowTheirTextsAndRuleBreaksSendNothing)
{
    const auto demo = LoginRole::demoAccount();
    auto account = openReset();
    ASSERT_TRUE(account);
    auto field = account->inputCell()->detailTextField();
    field->setText("");
    ASSERT_TRUE(typeInto(field, demo.loginName));
    ASSERT_TRUE(press(account->nextBtn()));
    auto sms = waitForTop<ResetLoginPasswordSendMessageViewController>();
    ASSERT_TRUE(sms);
    ASSERT_TRUE(runMainUntil([&] { return !sms->inputCell()->rightButton()->isEnabled(); }, 10));
    // Four characters can never equal the six-character code, so this is refused whatever code was
    // drawn.
    ASSERT_TRUE(typeInto(sms->inputCell()->detailTextField(), "0000"));
    ASSERT_TRUE(press(sms->nextBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("验证码错误或已失效") != nullptr; }, 10));
    EXPECT_EQ(driver().topPage(), sms);
    // The wait ends on the manual clock with the normal title.
    advance(61);
    EXPECT_TRUE(sms->inputCell()->rightButton()->isEnabled());
    EXPECT_EQ(sms->inputCell()->rightButton()->currentTitle(), "重新发送");
    // A resend asks for the bound number again and sends there.
    const auto bindQueries
        = appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kBindMobilePath).size();
    // Both counts are taken before the tap and compared as differences, because the first send is
    // already in the log.
    const auto sends = appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kSendSmsPath).size();
    advance(7);
    ASSERT_TRUE(driver().tap(sms->inputCell()->rightButton()));
    ASSERT_TRUE(runMainUntil([&] { return !sms->inputCell()->rightButton()->isEnabled(); }, 10));
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kBindMobilePath).size(),
        bindQueries + 1);
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kSendSmsPath).size(), sends + 1);

    // A good code; then the identity step with a wrong number.
    const std::string code
        = appRegisterRole().latestCode(demo.bindMobile, RegisterRole::kResetScene).value_or("");
    auto codeField = sms->inputCell()->detailTextField();
    // The refused "0000" is still in the field and the code would be typed after it. The code
    // itself was read after the resend, so it is the latest one.
    codeField->setText("");
    ASSERT_TRUE(typeInto(codeField, code));
    ASSERT_TRUE(press(sms->nextBtn()));
    auto identity = waitForTop<ResetLoginPasswordIdentityVerificationViewController>();
    ASSERT_TRUE(identity);
    // Has the full eighteen characters but is not the account's number, so it is the comparison
    // with the account that fails.
    ASSERT_TRUE(typeInto(identity->inputCell()->detailTextField(), "110101199001010000"));
    ASSERT_TRUE(press(identity->nextBtn()));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("身份证号码与账户不符") != nullptr; }, 10));
    advance(7);
    // The camera reads the number once per appearance: it sees the front of an identity card.
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    ASSERT_TRUE(driver().tap(identity->inputCell()->rightButton()));
    auto camera = waitForTop<KVQCRViewController>();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->type(), 2);
    // The flag is false from the tap until the camera page has gone back, and is checked on both
    // sides.
    EXPECT_FALSE(identity->cameraCanClick());
    runMainUntilIdle();
    ASSERT_TRUE(camera->captureSession());
    // The recognizer answers from this script, so the picture's content does not matter, but the
    // answer has to be set before the frame is fed.
    CardRecognizer::identityCardRecognizer().scriptAnswer("ID:身份证正面|张三|" + demo.idNo);
    platform::device::VideoFrame frame;
    frame.width = 1920;
    frame.height = 1080;
    // One luma byte for each pixel and half as many chroma bytes, 1920 x 1080 and 1920 x 540, as
    // in a 4:2:0 picture. Full luma with neutral chroma is plain white.
    frame.luma.assign(1920u * 1080u, 255);
    frame.chroma.assign(1920u * 540u, 128);
    camera->captureSession()->feedFrame(frame);
    // Drained first, so that the frame has been handled before the test waits for the number on
    // the main queue.
    camera->videoDataOutputQueue()->drain();
    // The authorization is a static setting, so it is put back here and does not reach later
    // tests.
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::NotDetermined);
    // The read number comes back on the main queue, grouped 6-8-4.
    EXPECT_TRUE(runMainUntil(
        [&] { return identity->inputCell()->detailTextField()->text() == "110101 19900307 2316"; }, 5))
        << identity->inputCell()->detailTextField()->text();
    // The camera page goes back by itself; the identity step shows again.
    ASSERT_EQ(waitForTop<ResetLoginPasswordIdentityVerificationViewController>(), identity);
    EXPECT_TRUE(identity->cameraCanClick());
    // The number read by the camera has replaced the refused one in the field, so the same button
    // now leads on.
    ASSERT_TRUE(press(identity->nextBtn()));
    auto fresh = waitForTop<ResetLoginPasswordViewController>();
    ASSERT_TRUE(fresh);

    // Six letters break the rule: the sheet, nothing sent.
    ASSERT_TRUE(typeInto(fresh->inputCell()->detailTextField(), "abcdef"));
    ASSERT_TRUE(press(fresh->nextBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(ResetLoginPasswordViewController::kRuleMessage));
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, RegisterRole::kResetPasswordPath).empty());
    advance(7);

    // The server refuses (its one-time key spent elsewhere): its text shows, the page stays.
    apptest::appServer().store().execute("UPDATE register_keys SET used = 1");
    // Typed after the "abcdef" still in the field, which makes abcdef12: letters and digits, eight
    // characters. That passes the page's rule, so this time the request reaches the server.
    ASSERT_TRUE(typeInto(fresh->inputCell()->detailTextField(), "12"));
    ASSERT_TRUE(press(fresh->nextBtn()));
    ASSERT_TRUE(
        runMainUntil([&] { return driver().findByText("短信验证已失效，请重新获取验证码") != nullptr; }, 10));
    // After a good reset the page is gone within 3.5 seconds; four seconds after this refusal it
    // must still be on top.
    advance(4);
    EXPECT_EQ(driver().topPage(), fresh);
    EXPECT_TRUE(apptest::appLoginRole().checkPassword(demo.loginName, demo.password));
}

// The code of a refused login is kept by UserCenter and sent as the last value of the reset text.
// The test follows it through three states: empty at the start, B0004 after a refusal, empty again
// after a good sign-in.
TEST_F(PasswordResetFlowTest, TheResetCarriesTheCodeOfTheLastRefusedLogin)
{
    const auto demo = LoginRole::demoAccount();
    // Sends a reset straight through the service and answers its plain business text.
    auto resetText = [&] {
        // With the log cleared, lastRequest finds this call's request or none, never that of an
        // earlier call.
        appServer().clearLog();
        bool answered = false;
        // Only the request matters here, not how the reset ends, so either callback finishes the
        // wait.
        ResetPasswordService::beginResetLoginPasswordRequestWith(
            demo.loginName, "", "abc12345", "no-such-key", [&](bool, const std::string&) { answered = true; },
            [&](const platform::Value&, const std::string&) { answered = true; });
        EXPECT_TRUE(runMainUntil([&] { return answered; }, 10));
        auto request = appServer().lastRequest(HostRole::BackEnd, RegisterRole::kResetPasswordPath);
        return request ? resetPlainData(*request) : std::string();
    };
    // The length is compared first: for a text shorter than the tail, such as the "" of a missing
    // request, the subtraction would wrap around.
    auto endsWith = [](const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    };
    // The key is sent even when there is no code, with nothing after its `=`.
    EXPECT_TRUE(endsWith(resetText(), "&loginErrorCode=")) << "no login was refused yet";

    login_ = openLoginPage();
    ASSERT_TRUE(login_);
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login_, demo.loginName, "Wrong2026"));
    ASSERT_TRUE(runMainUntil([&] { return !UserCenter::defaultCenter().loginErrorCode().empty(); }, 30));
    EXPECT_EQ(UserCenter::defaultCenter().loginErrorCode(), "B0004");
    EXPECT_TRUE(endsWith(resetText(), "&loginErrorCode=B0004"));

    // A good sign-in forgets it.
    advance(7);
    // The page is used for a second sign-in, so the name and password of the refused one are
    // cleared out.
    login_->passwordTextField()->setText("");
    login_->usernameTextField()->setText("");
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), login_, demo.loginName, demo.password));
    ASSERT_TRUE(runMainUntil([&] { return UserCenter::defaultCenter().isLogined(); }, 30));
    EXPECT_EQ(UserCenter::defaultCenter().loginErrorCode(), "");
}

} // namespace

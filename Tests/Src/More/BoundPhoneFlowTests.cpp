/*
 * Checks the bound-phone pages from their text rules up to whole walks against the sandbox back
 * end. The first three suites call static helpers with plain values and need no running app.
 * BoundPhoneFlowTest seeds an account and launches the app, after which its tests sign in, drive
 * the pages by typing and tapping, and compare what the pages show with the requests the server
 * received and the rows in its store. The global switch data outlives a single test, so the
 * fixture clears it before launching.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/More/ForcedBindingSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Sandbox/Backend/PayPassword/AccountSettingsDemo.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Src/CardManagement/Controller/CardDetailViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Controller/BoundPhoneGetCodeViewController.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/CurrentBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/IdentityVerificationViewController.h"
#include "Src/More/BoundPhone/Controller/ModifyBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/NewBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmModifyBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Controller/SetBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Model/SetBoundPhoneService.h"
#include "Src/More/BoundPhone/View/BoundPhoneGetCodeView.h"
#include "Src/More/BoundPhone/View/SetBoundPhoneView.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/RegisterAndRealName/Controller/KVCompleteInfoViewController.h"
#include "Src/SecuritySettings/KVLoginManageViewController.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Where the tests leave their screenshots.
std::string screenshotPath(const std::string& name)
{
    // The directory is made when a path is first asked for, and asking again is harmless because
    // an existing directory is no error. If it cannot be made, this overload throws and the
    // calling test fails.
    std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
    return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
}

using apptest::appLoginRole;
using apptest::appServer;
using apptest::lastRsaText;
using platform::Range;
using platform::Value;
using sandbox::HostRole;

// editNumber takes the shown text, a selection as start and length, and the typed string.
// Positions count the blanks too. It answers with the regrouped text and the new caret, or with
// nothing when the edit is refused.
TEST(ForcedBindingNumberTest, DigitsAreGroupedAndTheCaretFollows)
{
    // Eleven digits typed one at a time: three groups, the caret after the last digit.
    std::string text;
    long caret = 0;
    // Each result is fed into the next call, as a real field would do, so a caret left on the
    // wrong side of a blank would put the following digit in the wrong place.
    for (char digit : std::string("13812345678")) {
        auto edit = ForcedBoundPhoneViewController::editNumber(text, { caret, 0 }, std::string(1, digit));
        ASSERT_TRUE(edit) << text;
        text = edit->text;
        caret = edit->caret;
    }
    EXPECT_EQ(text, "138 1234 5678");
    // Eleven digits and two blanks make 13, the end of the text.
    EXPECT_EQ(caret, 13);
    EXPECT_FALSE(ForcedBoundPhoneViewController::editNumber(text, { 13, 0 }, "9")) << "a twelfth digit";
    // Deleting the digit after a blank moves the caret back over the blank.
    auto deleted = ForcedBoundPhoneViewController::editNumber("138 1", { 4, 1 }, "");
    ASSERT_TRUE(deleted);
    // The selection {4, 1} covers the 1 after the blank. Three digits need no separator, so the
    // blank goes as well and the caret falls from 4 to 3, never past the end of the text.
    EXPECT_EQ(deleted->text, "138");
    EXPECT_EQ(deleted->caret, 3);
    // Typing over a selection replaces it.
    auto replaced = ForcedBoundPhoneViewController::editNumber("138 1234 5678", { 4, 4 }, "9");
    ASSERT_TRUE(replaced);
    // The selection covers 1234. That leaves 138, 9 and 5678, and the digits are grouped afresh
    // from the left: 138, then 9567, then 8.
    EXPECT_EQ(replaced->text, "138 9567 8");
    EXPECT_EQ(ForcedBoundPhoneViewController::groupNumber("1381234"), "138 1234");
}

TEST(BoundPhoneRulesTest, CodesAndNumbersHaveTheirShapes)
{
    // A code is 4 to 10 characters long: "123" is too short, ten characters pass and eleven do
    // not. A comma is accepted inside it, while a hyphen or a blank is not.
    const std::pair<const char*, bool> codes[] = { { "12,4", true }, { "12-4", false }, { "123", false },
        { "abcd123456", true }, { "abcd1234567", false }, { "12 4", false }, { "", false } };
    for (const auto& [code, ok] : codes)
        EXPECT_EQ(BoundPhonePages::isSmsCode(code), ok) << code;
    // The blanks of the grouped form do not count against a number. The second number has the
    // right length but does not begin with 1, and the third begins correctly but has ten digits.
    EXPECT_TRUE(BoundPhonePages::isPhoneNumber("138 1234 5678"));
    EXPECT_FALSE(BoundPhonePages::isPhoneNumber("238 1234 5678"));
    EXPECT_FALSE(BoundPhonePages::isPhoneNumber("1381234567"));
    EXPECT_EQ(BoundPhonePages::validationMessage(std::string("短信或者邮件验证码校验失败")),
        "验证码不正确，请重新输入");
    // The server's wording for a failed check is replaced above by a shorter one. Other text, like
    // this, reaches the user unchanged.
    EXPECT_EQ(BoundPhonePages::validationMessage(std::string("验证码已失效")), "验证码已失效");
    EXPECT_EQ(SetBoundPhoneService::bindText("8800", "13712345678"), "userNo=8800&mobile=13712345678");
    // The reply says "F" and carries no message, so the judge has to supply the general busy text
    // itself; a user never gets a failure with an empty tip.
    const auto [ok, text] = SetBoundPhoneService::judgeReply(Value::dictionary({ { "is_success", "F" } }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "抱歉，服务器忙，请稍后重试。");
}

TEST(IdentityVerificationRulesTest, TheTypedCardAndPhonePickTheNextStep)
{
    using Step = IdentityVerificationViewController::Step;
    const Value chosen = Value::dictionary({ { "cardNo", "6222020000001234567" },
        { "mobileNo", "13800138000" }, { "bankName", "工商银行" }, { "cardType", "1" } });
    // The phone here is the word "null" as text, not an absent value. It has to count as no
    // reserved phone, or the typed number would be compared with that word.
    const Value bare = Value::dictionary({ { "cardNo", "6222020000007654321" }, { "mobileNo", "null" } });
    const Value cards = Value::array({ chosen, bare });
    struct Case {
        // A reference to one of the two cards declared above, which therefore have to outlive the
        // table of cases.
        const Value& card;
        const char* typedCard;
        const char* typedPhone;
        Step step;
    };
    // The typed card is judged before the phone. If it is the chosen card, the phone decides
    // between going on, a mismatch and no reserved phone. If it is another card of the list, the
    // answer is OtherCard even though the phone fits, and a number found in no entry is
    // NotQuickPay.
    const Case cases[] = {
        { chosen, "6222020000001234567", "13800138000", Step::CheckReservedPhone },
        { chosen, "6222020000001234567", "13900139000", Step::PhoneMismatch },
        { bare, "6222020000007654321", "13800138000", Step::NoReservedPhone },
        { chosen, "6222020000007654321", "13800138000", Step::OtherCard },
        { chosen, "6222020000009999999", "13800138000", Step::NotQuickPay },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            IdentityVerificationViewController::decide(c.card, cards, c.typedCard, c.typedPhone), c.step)
            << c.typedCard << " " << c.typedPhone;
    // The header is built from the bank, the kind of card and the last four digits: type 1 is 储蓄卡,
    // and 6222020000001234567 ends in 4567. In the next check type 2 is 信用卡, and the missing bank
    // name simply leaves no text.
    EXPECT_EQ(
        IdentityVerificationViewController::headerText(chosen), "请输入您工商银行储蓄卡(尾号4567)的卡号");
    EXPECT_EQ(IdentityVerificationViewController::headerText(
                  Value::dictionary({ { "cardNo", "1234" }, { "cardType", "2" } })),
        "请输入您信用卡(尾号1234)的卡号");
    // Both fields have to be long enough before the page lets the user on. Thirteen card digits
    // with a full phone number pass, ten card digits fail with the same phone, and a phone one
    // digit short fails with the same card.
    EXPECT_TRUE(IdentityVerificationViewController::canGoOn("6222 0200 0000 1", "138 0013 8000"));
    EXPECT_FALSE(IdentityVerificationViewController::canGoOn("6222 0200 00", "138 0013 8000"));
    EXPECT_FALSE(IdentityVerificationViewController::canGoOn("6222 0200 0000 1", "138 0013 800"));
}

// The registration role: whether a new phone is already a login name is its operation.
sandbox::RegisterRole& boundPhoneRegisterRole()
{
    // Made on first use and kept for the whole run, so the tests share one role on the shared
    // server. Making it does not install it; a test that needs its operations calls install()
    // itself.
    static sandbox::RegisterRole role(apptest::appServer(), apptest::appEnvelope(), appLoginRole());
    return role;
}

// A signed-in account with the bound-phone pages against the sandbox.
class BoundPhoneFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        // The switch data is held by a process-wide singleton, and one test below closes a route
        // through it. Clearing it here keeps that setting from reaching another test that stopped
        // halfway.
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // The account has to exist in the store before the app starts and signs in. A failed
        // ASSERT in SetUp also keeps the test body from running on a half-made state.
        ASSERT_TRUE(appLoginRole().seedAccount(sandbox::AccountSettingsDemo::emailAccount()));
        settleDeviceLock({ sandbox::AccountSettingsDemo::emailAccount().loginName });
        ASSERT_TRUE(launch());
    }
    // Signs in through the passport service, not the login page, and leaves the app idle on its
    // top page without the pages a fresh login may put in front. Tests call this before they push
    // or tap anything.
    void signInAs(const std::string& name, const std::string& password)
    {
        bool done = false;
        std::string message;
        // Both callbacks set done, so a refused login ends the wait at once and its message shows
        // up in the next assertion, instead of the wait running to its limit.
        KVPassportLoginService::beginPassportLoginWithUsername(
            name, password, std::nullopt, "", "", [&](const Value&) { done = true; },
            [&](long, const std::string& failure, const std::optional<Value>&) {
                done = true;
                message = failure;
            });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined()) << message;
        runMainUntilIdle();
        // The forced binding an e-mail login brings is not what these tests walk.
        if (auto presented = driver().topPage(); presented && presented->presentingViewController())
            presented->dismissViewControllerAnimated(false);
        // The dismissal has to be finished before the picture guide is looked for, since that
        // check works on whatever page is then on top.
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    // Taps the table row that shows the text (its labels leave the touch to the row).
    bool tapRow(const std::string& text) { return minetab::tapRow(driver(), text); }
    // Counts what the back end has received on this path. The tests use it in both directions: 1
    // proves a request went out, and 0 proves that a check on the phone stopped it.
    std::size_t count(const std::string& path)
    {
        return appServer().receivedRequests(HostRole::BackEnd, path).size();
    }
    // Empty until the server has sent a code to this number for this scene, which makes it usable
    // as a wait condition. The number is given as plain digits, without the blanks the fields
    // show.
    std::optional<std::string> codeSent(const std::string& mobile, const std::string& scene)
    {
        return sandbox::PaymentCashier::latestSmsCode(appServer().store(), mobile, scene);
    }
    // Reads the server's own row, not the app's copy of the user, so a page that merely updated
    // its local data would be caught. The row is found by login name, and an account without a
    // phone gives an empty string.
    std::string boundMobileOf(const std::string& alias)
    {
        return appServer()
            .store()
            .queryRow("SELECT bind_mobile FROM login_accounts WHERE alias = ?", { alias })["bind_mobile"]
            .string();
    }
    // Types at the caret and adds to what the field already holds, so tests clear a field first
    // when they want to replace its text. A field that already has the focus is not tapped again.
    // A failed ASSERT ends this helper, not the test that called it.
    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
        }
        runMainUntilIdle();
        ASSERT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // Lends the fixture's run loop to helpers outside the class. The function holds this, so it is
    // good for use within the running test only.
    std::function<bool(const std::function<bool()>&)> waiter()
    {
        return [this](const std::function<bool()>& done) { return runMainUntil(done, 30); };
    }
    // Puts a page straight onto the current navigation stack and skips the route that normally
    // leads there. What that route would have handed over, such as a change key or a chosen card,
    // is missing unless the test sets it.
    void push(const std::shared_ptr<platform::ui::ViewController>& page)
    {
        auto top = driver().topPage();
        ASSERT_TRUE(top && top->navigationController());
        top->navigationController()->pushViewController(page, false);
        advance(1);
        runMainUntilIdle();
    }
};

TEST_F(BoundPhoneFlowTest, AnAccountWithoutAPhoneBindsOneAfterItsOwnValidatedCode)
{
    // The bind is tried twice: first by the bare service call, before any code has been validated,
    // which the server has to refuse, and then through the pages with a code that was sent and
    // checked.
    const auto mail = sandbox::AccountSettingsDemo::emailAccount();
    signInAs(mail.loginName, mail.password);
    // The back end binds no number this account did not prove.
    auto refused = std::make_shared<std::pair<int, bool>>(0, true);
    // Counts the answers and keeps the last one. The pair starts with true, so the later
    // EXPECT_FALSE can pass only if the service really reported a failure.
    struct Recorder : SetBoundPhoneServiceDelegate {
        std::shared_ptr<std::pair<int, bool>> seen;
        void setBoundPhoneWithResult(bool result, const std::optional<std::string>&) override
        {
            ++seen->first;
            seen->second = result;
        }
    };
    auto recorder = std::make_shared<Recorder>();
    recorder->seen = refused;
    auto service = SetBoundPhoneService::create();
    service->setDelegate(recorder);
    service->beginSendBoundPhoneRequestWithStr("13712340001");
    ASSERT_TRUE(runMainUntil([&] { return refused->first == 1; }, 30));
    EXPECT_FALSE(refused->second);
    EXPECT_EQ(boundMobileOf(mail.loginName), "");

    // Set after the sign-in, which provides the user info object. This status is what makes the
    // walk end on the page for completing the account's information.
    UserCenter::defaultCenter().userInfoDTO()->setQavStatuss("0");
    push(SetBoundPhoneViewController::create());
    auto number = waitFor<SetBoundPhoneViewController>();
    ASSERT_TRUE(number) << driver().describeScreen();
    auto field = number->setBoundPhoneView()->phoneTextfld();
    auto button = number->setBoundPhoneView()->getVerifyBtn();
    // Ten digits are typed first to show the button still disabled. The field keeps the focus, so
    // the driver can add the eleventh digit without another tap.
    typeInto(field, "1371234000");
    EXPECT_FALSE(button->isEnabled()) << "ten digits";
    ASSERT_TRUE(driver().typeText("1"));
    EXPECT_EQ(field->text(), "137 1234 0001");
    EXPECT_TRUE(button->isEnabled()) << "the eleventh digit";
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("bind-number.png")));
    ASSERT_TRUE(driver().tap(button));
    auto code = waitFor<BoundPhoneGetCodeViewController>();
    ASSERT_TRUE(code) << driver().describeScreen();
    // The code page gets the number with its blanks, while the server knows it as plain digits,
    // which is why the code is looked up below without them.
    EXPECT_EQ(code->phoneNumber(), "137 1234 0001");
    const auto sent = codeSent("13712340001", SendSmsService::kBindScene);
    ASSERT_TRUE(sent);
    // A code of another shape is refused on the phone.
    typeInto(code->boundPhoneGetCodeView()->verifyCodeTextFld(), "12-4");
    ASSERT_TRUE(driver().tap(code->boundPhoneGetCodeView()->enterBtn()));
    EXPECT_TRUE(waitForText("验证码不正确，请重新输入"));
    // Zero requests show that the malformed code was stopped by the page's own shape check and not
    // by an answer from the server.
    EXPECT_EQ(count("/ridozaze/smsCode/validateSmsCode.do"), 0u);
    // The tip leaves on its own.
    advance(5);
    runMainUntilIdle();
    EXPECT_EQ(driver().findByText("验证码不正确，请重新输入"), nullptr);
    // Typing adds to the field, so the refused "12-4" has to go before the real code is entered.
    code->boundPhoneGetCodeView()->verifyCodeTextFld()->setText("");
    typeInto(code->boundPhoneGetCodeView()->verifyCodeTextFld(), *sent);
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("bind-code.png")));
    ASSERT_TRUE(driver().tap(code->boundPhoneGetCodeView()->enterBtn()));
    // Information not complete: completing it comes next.
    auto complete = waitFor<KVCompleteInfoViewController>();
    ASSERT_TRUE(complete) << driver().describeScreen();
    EXPECT_EQ(complete->title(), "补全资料");
    // The app's user object and the server's row are checked separately, because the bind has to
    // change both.
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->isBindMobile(), "13712340001");
    EXPECT_EQ(boundMobileOf(mail.loginName), "13712340001");
    const auto validations
        = appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/validateSmsCode.do");
    // Exactly one validation for the whole walk: the good code. The malformed one before it never
    // left the phone, and the scene in the text is the one for binding.
    ASSERT_EQ(validations.size(), 1u);
    EXPECT_NE(
        lastRsaText("/ridozaze/smsCode/validateSmsCode.do").find("sceneid=FTIS-M-002"), std::string::npos);
}

TEST_F(BoundPhoneFlowTest, TheForcedBindingAsksTheLimitBindsAndAnswersOneOrZeroOnBack)
{
    const auto mail = sandbox::AccountSettingsDemo::emailAccount();
    signInAs(mail.loginName, mail.password);
    // Collects each answer the page gives, in order. It is compared as a whole below, so an extra
    // or repeated answer would show.
    std::vector<std::string> answers;
    auto page = ForcedBoundPhoneViewController::create();
    page->receiveObject([&](const std::string& result) { answers.push_back(result); });
    auto top = driver().topPage();
    ASSERT_TRUE(top);
    // The page is presented inside a navigation controller of its own, not pushed, because the
    // test later asks whether it is still presented.
    top->presentViewController(KVProtocolNavigationController::initWithRootViewController(page), false);
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->usernameTextField()));
    ASSERT_TRUE(driver().typeText("13712340002"));
    EXPECT_EQ(page->usernameTextField()->text(), "137 1234 0002");
    // The caret counts the two blanks as well: eleven digits end at 13.
    EXPECT_EQ(page->usernameTextField()->selectedRange().location, 13);
    EXPECT_TRUE(page->getVerifyCodeBtn()->isEnabled());
    // A complete number enables the request for a code, but not the step onwards, since no code
    // has been entered yet.
    EXPECT_FALSE(page->gotoNextActionBtn()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("forced-bind.png")));
    ASSERT_TRUE(
        boundphonetest::bindOnForcedPage(driver(), *page, appServer().store(), "13712340002", waiter()));
    ASSERT_TRUE(runMainUntil([&] { return !answers.empty(); }, 30)) << driver().describeScreen();
    EXPECT_EQ(answers, std::vector<std::string> { "1" });
    // The limit came before the code.
    EXPECT_EQ(count("/ridozaze/queryUserInfo/isQavAccountExceedLimit.do"), 1u);
    // One answer "1" is not taken as proof by itself: the app's user object and the server's row
    // both have to carry the new number.
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->isBindMobile(), "13712340002");
    EXPECT_EQ(boundMobileOf(mail.loginName), "13712340002");
    EXPECT_TRUE(page->presentingViewController()) << "the opener closes the page, not the page";

    // Back answers "0" and closes the page.
    page->backNavItemTapped();
    advance(1);
    // The answers add up instead of replacing one another. An opener that leaves the page up after
    // a success will therefore get a "0" as well when the user goes back.
    EXPECT_EQ(answers, (std::vector<std::string> { "1", "0" }));
}

// The whole back end has the registration role beside the pay-password role on the shared code paths:
// the binding code is still checked where the bind finds it, and it opens no other flow.
TEST_F(BoundPhoneFlowTest, TheBindingCodeBindsWithTheRegistrationRoleInstalledAndIssuesNoLoginKey)
{
    // Installed before anything is sent, so the whole walk, sign-in included, runs with both roles
    // answering on the one server.
    boundPhoneRegisterRole().install();
    const auto mail = sandbox::AccountSettingsDemo::emailAccount();
    signInAs(mail.loginName, mail.password);
    // Counted after the sign-in and before the bind, so the comparison at the end covers what the
    // binding code did and not what signing in may have left behind.
    const long loginKeysBefore = boundPhoneRegisterRole().liveKeyCount("random");
    std::vector<std::string> answers;
    auto page = ForcedBoundPhoneViewController::create();
    page->receiveObject([&](const std::string& result) { answers.push_back(result); });
    auto top = driver().topPage();
    ASSERT_TRUE(top);
    top->presentViewController(KVProtocolNavigationController::initWithRootViewController(page), false);
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(
        boundphonetest::bindOnForcedPage(driver(), *page, appServer().store(), "13712340003", waiter()));
    ASSERT_TRUE(runMainUntil([&] { return !answers.empty(); }, 30)) << driver().describeScreen();
    EXPECT_EQ(answers, std::vector<std::string> { "1" }) << driver().describeScreen();
    EXPECT_EQ(boundMobileOf(mail.loginName), "13712340003");
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->isBindMobile(), "13712340003");
    // A binding code is no proof for a login-password reset.
    EXPECT_EQ(boundPhoneRegisterRole().liveKeyCount("random"), loginKeysBefore);
}

TEST_F(BoundPhoneFlowTest, AChangeByTheOldPhoneMovesThePhoneLoginNameAndTheUserSignsInWithTheNewNumber)
{
    // The new number's check against the login names.
    boundPhoneRegisterRole().install();
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo.loginName, demo.password);
    // The old login name is stored in the settings and in the local list of user names, as it
    // would be on a phone that has been in use. The end of the test checks that the change reaches
    // both places.
    Config::currentConfig().setUsername(demo.loginName);
    ASSERT_TRUE(UserNameDAO().writeUserNameToDB(demo.loginName));
    // This test takes the user's own way through the account page and the security settings, so it
    // also covers the rows that lead to the bound-phone pages.
    ASSERT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
    ASSERT_TRUE(waitFor<AccountViewController>());
    ASSERT_TRUE(driver().tapText("安全设置"));
    ASSERT_TRUE(waitFor<KVLoginManageViewController>()) << driver().describeScreen();
    ASSERT_TRUE(tapRow("绑定手机")) << driver().describeScreen();
    auto entry = waitFor<ModifyBoundPhoneViewController>();
    ASSERT_TRUE(entry) << driver().describeScreen();
    // The driver finds a view by its text, but measuring the drawn note needs the label itself.
    // The note is there because this account signs in with its phone number.
    auto note = std::dynamic_pointer_cast<platform::ui::Label>(
        driver().findByText(ModifyBoundPhoneViewController::kFooterText));
    ASSERT_TRUE(note) << "the login name is the phone";
    // The whole note is drawn: its lines need no more height than the label has.
    EXPECT_LE(note->sizeThatFits({ note->bounds().size.width, 1000 }).height, note->bounds().size.height)
        << "the note is cut short";
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("bound-phone-entry.png")));
    ASSERT_TRUE(driver().tapText("修改绑定手机"));
    ASSERT_TRUE(waitFor<QuickConfirmModifyBoundPhoneViewController>());
    ASSERT_TRUE(driver().tapText("我的原手机号可用"));
    auto check = waitFor<CurrentBoundPhoneViewController>();
    ASSERT_TRUE(check) << driver().describeScreen();
    EXPECT_EQ(check->title(), "当前绑定手机校验");
    // Nothing is tapped on this page to get a code. Opening it sends one to the bound number, so
    // the test waits for the code to appear in the store.
    ASSERT_TRUE(runMainUntil([&] { return codeSent(demo.bindMobile, "FTIS-M-007").has_value(); }, 30));
    EXPECT_EQ(lastRsaText("/ridozaze/smsCode/sendSmsCode.do"),
        "mobileNo=" + demo.bindMobile + "&sceneid=FTIS-M-007");
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("current-phone.png")));
    typeInto(check->verifyCodeTextFld(), *codeSent(demo.bindMobile, "FTIS-M-007"));
    EXPECT_TRUE(check->nextBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(check->nextBtn()));
    auto next = waitFor<NewBoundPhoneViewController>();
    ASSERT_TRUE(next) << driver().describeScreen();
    // The most recent validation is the one that matters here, hence back().
    const auto validation
        = appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/validateSmsCode.do").back();
    EXPECT_EQ(validation.method, "POST");
    EXPECT_EQ(validation.field("storeId"), "10052");
    EXPECT_FALSE(next->randomKeyStr().empty());
    // The successful check of the old phone hands a key to the next page. It is kept here because
    // the update sent at the end has to carry this same key as the proof of that check.
    const std::string key = next->randomKeyStr();

    // The current number is refused without a request.
    typeInto(next->phoneTextFld(), demo.bindMobile);
    ASSERT_TRUE(driver().tap(next->verifyBtn()));
    EXPECT_TRUE(waitForText(NewBoundPhoneViewController::kSamePhoneText));
    // Still zero, so the comparison with the current number happens on the phone, before the
    // login-name check is sent.
    EXPECT_EQ(count("/ridozaze/findLoginPasswordService/checkUserAlias.do"), 0u);
    // The tip leaves on its own.
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText(NewBoundPhoneViewController::kSamePhoneText) == nullptr; }, 30));
    // The refused number is removed first, or the new digits would be added to it.
    next->phoneTextFld()->setText("");
    const std::string fresh = "13712340003";
    typeInto(next->phoneTextFld(), fresh);
    ASSERT_TRUE(driver().tap(next->verifyBtn()));
    ASSERT_TRUE(runMainUntil([&] { return codeSent(fresh, SendSmsService::kBindScene).has_value(); }, 30));
    // The count goes from 0 to 1: the new number was looked up among the login names once, and the
    // refused one was never sent.
    EXPECT_EQ(count("/ridozaze/findLoginPasswordService/checkUserAlias.do"), 1u) << "a phone login name";
    advance(1);
    typeInto(next->verifyCodeTextFld(), *codeSent(fresh, SendSmsService::kBindScene));
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("new-phone.png")));
    ASSERT_TRUE(driver().tap(next->nextBtn()));
    ASSERT_TRUE(waitForText(NewBoundPhoneViewController::kPhoneChangedText)) << driver().describeScreen();
    const std::string update = lastRsaText("/ridozaze/userWithoutLogin/updateMobileOfQAVWithMobile.do");
    EXPECT_NE(update.find("randomKey=" + key), std::string::npos) << "the check's key travels in the update";
    EXPECT_NE(update.find("newMobile=" + fresh), std::string::npos);
    // The old login name has to disappear in three places: the settings, the local list of user
    // names and the server. Looking up the row by the new number finds it only if the login name
    // itself was changed, not just the phone column.
    EXPECT_EQ(Config::currentConfig().username(), fresh);
    EXPECT_FALSE(UserNameDAO().queryisExistUserNameFromDB(demo.loginName));
    EXPECT_EQ(boundMobileOf(fresh), fresh) << "the login name moved with the phone";
    // Confirming the message is what signs the user out, so the login page is expected only after
    // this tap.
    ASSERT_TRUE(driver().tapAlertButton("好"));
    ASSERT_TRUE(runMainUntil([&] { return !UserCenter::defaultCenter().isLogined(); }, 30));
    advance(1);
    EXPECT_TRUE(runMainUntil(
        [&] { return std::dynamic_pointer_cast<LoginViewController>(driver().topPage()) != nullptr; }, 30))
        << driver().describeScreen();
    // The new number signs in.
    bool done = false;
    // Both outcomes end the wait, and the sign-in state checked afterwards tells them apart.
    KVPassportLoginService::beginPassportLoginWithUsername(
        fresh, demo.password, std::nullopt, "", "", [&](const Value&) { done = true; },
        [&](long, const std::string&, const std::optional<Value>&) { done = true; });
    ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

TEST_F(BoundPhoneFlowTest, AnExpiredOrMissingChangeKeyStartsTheChangeAgain)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo.loginName, demo.password);
    // The entry page is kept so that the checks below can compare the very same object. It goes
    // under the two later pages, which gives the restart a stack to go back through.
    auto entry = ModifyBoundPhoneViewController::create();
    push(entry);
    push(QuickConfirmModifyBoundPhoneViewController::create());
    auto next = NewBoundPhoneViewController::create();
    push(next);
    // No key: nothing is sent, the change starts again.
    typeInto(next->phoneTextFld(), "13712340004");
    typeInto(next->verifyCodeTextFld(), "123456");
    // The button follows the two fields alone. The missing key is found out after the tap, so the
    // button being enabled does not mean that the change can go ahead.
    ASSERT_TRUE(next->nextBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(next->nextBtn()));
    advance(1);
    // Comparing with entry itself shows that the pages above it were removed, not that a second
    // entry page was opened.
    EXPECT_EQ(driver().topPage(), entry);
    EXPECT_EQ(count("/ridozaze/userWithoutLogin/updateMobileOfQAVWithMobile.do"), 0u);

    // A key the server no longer takes: back to the entry page without a message.
    next = NewBoundPhoneViewController::create();
    // Set before the page is pushed, in the place where the check of the old phone would have put
    // a real key.
    next->setRandomKeyStr("stale-key");
    push(next);
    typeInto(next->phoneTextFld(), "13712340004");
    typeInto(next->verifyCodeTextFld(), "123456");
    ASSERT_TRUE(driver().tap(next->nextBtn()));
    // The case before sent no update, so a count of 1 can only be this page's request. It shows
    // that the key was judged by the server and not on the phone.
    ASSERT_TRUE(runMainUntil(
        [&] { return count("/ridozaze/userWithoutLogin/updateMobileOfQAVWithMobile.do") == 1; }, 30));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(driver().topPage(), entry);
    // The change was refused as a whole: the row is still found under the old login name and still
    // holds the old number.
    EXPECT_EQ(boundMobileOf(demo.loginName), demo.bindMobile);
}

TEST_F(BoundPhoneFlowTest, TheClosedCardRouteLeavesOneRowAndTheCardChecksStayOnThePhone)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo.loginName, demo.password);
    // A module status of "close" takes the card route away. The switch is put in place before the
    // page is made, so the page is built with the route already closed.
    auto switches = std::make_shared<QavSwitchDTO>();
    auto modify = std::make_shared<AppsSwitch>();
    modify->setModuleStatus("close");
    switches->setModyfyTelDto(modify);
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    auto choice = QuickConfirmModifyBoundPhoneViewController::create();
    push(choice);
    EXPECT_EQ(choice->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(driver().findByText("我的原手机号不可用"), nullptr);
    // With the switch gone, reloading the same page brings the second row back, so the rows are
    // worked out from the switch at each reload and not fixed when the page was made.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    choice->tableView()->reloadData();
    advance(0.5);
    ASSERT_TRUE(driver().tapText("我的原手机号不可用"));
    auto identity = waitFor<IdentityVerificationViewController>();
    ASSERT_TRUE(identity) << driver().describeScreen() << "the demo user holds a quick-pay card";
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("identity.png")));
    // Taken once the page is open, so requests made on the way here are not counted. The total
    // covers every path, which also rules out a request to an address the test did not think of.
    const std::size_t before = appServer().receivedRequests().size();
    // This card number is not among the account's cards and the phone is the bound one, so the
    // card alone leads to the message about quick pay.
    typeInto(identity->inputBankCardCell()->detailTextField(), "6222020000009999999");
    typeInto(identity->inputPhoneNumCell()->detailTextField(), demo.bindMobile);
    ASSERT_TRUE(identity->nextBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(identity->nextBtn()));
    EXPECT_TRUE(waitForText(IdentityVerificationViewController::kNoQuickPayText))
        << driver().describeScreen();
    EXPECT_EQ(appServer().receivedRequests().size(), before) << "the card checks send nothing";
    ASSERT_TRUE(driver().tapAlertButton("算了"));
}

// The card checks' ways on are the bank-card feature's pages, which the bound-phone pages make by their
// class names (the card pages register them at launch): a card without quick pay goes to adding it
// as a quick-pay card, the chosen card with another phone to that card's detail.
TEST_F(BoundPhoneFlowTest, TheCardChecksGoOnToTheBankCardPagesByTheirNames)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo.loginName, demo.password);
    // The reserved phone here is not the demo user's number, which is the one typed below. With
    // the chosen card typed, that gives the phone mismatch; the id and the holder's name are there
    // to be handed on to the detail page.
    const Value chosen = Value::dictionary({ { "cardNo", "6222020000001234567" },
        { "mobileNo", "13911112222" }, { "bankName", "中国工商银行" }, { "eBankNameAbbr", "ICBC" },
        { "cardType", "1" }, { "cardHolderName", "张三" }, { "id", "QC77" }, { "cardId", "WC77" } });
    struct Case {
        const char* typedCard;
        const char* alertText;
        const char* goOn;
    };
    // The first case types a card that is not in the list and goes on to adding it. The second
    // types the chosen card itself, so the card passes, the phone fails, and the way on is that
    // card's detail.
    for (const Case& step :
        { Case { "6222020000009999999", IdentityVerificationViewController::kNoQuickPayText, "立即开通" },
            Case { "6222020000001234567", IdentityVerificationViewController::kPhoneMismatchText,
                "重新绑定" } }) {
        SCOPED_TRACE(step.goOn);
        auto identity = IdentityVerificationViewController::create();
        push(identity);
        // The page was pushed without the route that chooses a card, so the test supplies one, and
        // the typed values are then compared with it.
        identity->setBankCardDic(chosen);
        // Starts at "1" so that the "0" expected after the first case can only have been written
        // by going on to add the card.
        Config::currentConfig().setFastCardType(std::string("1"));
        typeInto(identity->inputBankCardCell()->detailTextField(), step.typedCard);
        typeInto(identity->inputPhoneNumCell()->detailTextField(), demo.bindMobile);
        ASSERT_TRUE(driver().tap(identity->nextBtn()));
        ASSERT_TRUE(waitForText(step.alertText)) << driver().describeScreen();
        ASSERT_TRUE(driver().tapAlertButton(step.goOn));
        if (std::string(step.goOn) == "立即开通") {
            auto add = waitFor<OpenFastInputCardNumberViewController>();
            ASSERT_TRUE(add) << driver().describeScreen();
            EXPECT_EQ(Config::currentConfig().fastCardType(), "0") << "added as a quick-pay card";
        } else {
            auto detail = waitFor<CardDetailViewController>();
            ASSERT_TRUE(detail) << driver().describeScreen();
            // The card's type is the text "1" in the dictionary and a number on the detail page.
            EXPECT_EQ(detail->cardType(), 1);
            EXPECT_EQ(platform::withoutNullWord(platform::textOrNumber(detail->cardDict(), "cardNo")),
                "6222020000001234567");
            // The detail page is given the card under its own keys: the "id" QC77 arrives as
            // quickCardId, and isQuickpayOpen, which the chosen card does not have, is added with
            // the value 1.
            EXPECT_EQ(
                platform::withoutNullWord(platform::textOrNumber(detail->cardDict(), "quickCardId")), "QC77");
            EXPECT_EQ(
                platform::withoutNullWord(platform::textOrNumber(detail->cardDict(), "isQuickpayOpen")), "1");
        }
    }
}

// "使用其他银行卡验证" opens the list of the account's quick-pay cards as the back end holds them: its
// own title, the header line, each row with the bank's icon, its name and "尾号" with the tail, and the
// chosen card comes back into the identity page's header.
TEST_F(BoundPhoneFlowTest, AnotherCardForTheIdentityCheckComesFromTheListOfBoundCards)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    signInAs(demo.loginName, demo.password);
    auto choice = QuickConfirmModifyBoundPhoneViewController::create();
    push(choice);
    ASSERT_TRUE(driver().tapText("我的原手机号不可用"));
    auto identity = waitFor<IdentityVerificationViewController>();
    ASSERT_TRUE(identity) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("使用其他银行卡验证"));
    auto list = waitFor<QuickConfirmBankListViewController>();
    ASSERT_TRUE(list) << driver().describeScreen();
    // The page is shown before its cards have arrived. Waiting for at least one also makes sure
    // that the loop below really checks something.
    ASSERT_TRUE(runMainUntil([&] { return list->cards().size() > 0; }, 30)) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(list->title(), "选择验证银行卡");
    EXPECT_EQ(list->pageTitle(), "账户-修改绑定手机-选择验证银行卡");
    EXPECT_TRUE(driver().findByText("以下银行卡为您普路摩账户绑定银行卡")) << driver().describeScreen();
    const auto table = list->tpGroupTableView();
    ASSERT_TRUE(table->superview());
    for (std::size_t row = 0; row < list->cards().size(); ++row) {
        const Value& card = list->cards()[row];
        const std::string cardNo = platform::withoutNullWord(platform::textOrDescription(card, "cardNo"));
        // The tail is cut at size minus 4, which needs at least four digits. Asking for more than
        // four also means that the tail and the whole number are different texts, as the last
        // check in the loop requires.
        ASSERT_GT(cardNo.size(), 4u);
        // The row comes first and the section second. The cast fails, and the test stops, if the
        // table gives a cell of another kind.
        auto cell = std::dynamic_pointer_cast<KVTransferBankInfoCell>(
            table->cellForRowAtIndexPath(platform::ui::IndexPath(static_cast<long>(row), 0)));
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(cell->titleLabel()->text(),
            platform::withoutNullWord(platform::textOrDescription(card, "bankName")));
        // For a number ending in 4567 the line reads 尾号4567.
        EXPECT_EQ(cell->detailTitleLabel()->text(), "尾号" + cardNo.substr(cardNo.size() - 4));
        EXPECT_TRUE(cell->bankLogoImageView()->image()) << "the bank's icon or its placeholder";
        EXPECT_TRUE(driver().isVisible(*cell->titleLabel())) << row;
        EXPECT_EQ(driver().findByText(cardNo), nullptr) << "only the tail shows";
    }
    ASSERT_TRUE(driver().saveScreenshot(screenshotPath("identity-card-list.png")));
    const Value last = list->cards()[list->cards().size() - 1];
    ASSERT_TRUE(driver().tapText(platform::withoutNullWord(platform::textOrDescription(last, "bankName"))));
    // The waiting page has to be the same object as before, so choosing a card returns to the open
    // identity page instead of stacking another one on top of the list.
    EXPECT_EQ(waitFor<IdentityVerificationViewController>(), identity);
    EXPECT_EQ(identity->bankCardDic(), last);
}

} // namespace

/*
 * Plays the password sign-in as a user does, from the tab's head row through typing to the slide
 * of the bar, and compares what the page shows with what the sandbox server received. One test
 * picks a stored name from the list, the other goes from wrong passwords through the image code.
 * The page asks the server which check a name needs, so the steps wait until that check is over
 * before they rely on its answer. A finished sign-in is recognised by a new entry of type 6 in the
 * login types that the base fixture collects.
 */
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/LoginAndUserInfo/Controller/KVDropDownMenuViewController.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/View/ChangeAccountCell.h"
#include "Src/LoginAndUserInfo/View/LoginView.h"
#include "Src/SlideSDK/SlideSDKVIew.h"

#include <algorithm>

namespace {

using apptest::appLoginRole;
using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;

class LoginPageTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        // The stored names live in this test's home: no database an earlier test's process left open.
        DatabaseManager::releaseManager();
    }
    void TearDown() override
    {
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }
    // Counts the entries collected since the test began, so a test with earlier sign-ins has to
    // compare against a count taken beforehand.
    long countOf(long type) const { return std::count(loginTypes_.begin(), loginTypes_.end(), type); }

    // Launches, passes the guide and opens the login page from the "我的" tab's head row "立即登录".
    std::shared_ptr<LoginViewController> openLoginPage()
    {
        // The app is launched on the first call alone; a later call walks the tab again in the
        // running app. The user must be signed out by then, as the same head row opens the account
        // page for a signed-in user.
        if (!delegate_) {
            // EXPECT is used here because the function returns a value, and GoogleTest's ASSERT
            // macros need a void function. Callers check the returned pointer themselves.
            EXPECT_TRUE(launch());
            EXPECT_TRUE(passPictureGuide());
            runMainUntilIdle();
        }
        EXPECT_TRUE(minetab::openLogin(driver())) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        // The cast gives null when another page is on top, and the early return below keeps the
        // wait from using it.
        auto page = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
        EXPECT_TRUE(page) << driver().describeScreen();
        if (!page)
            return page;
        // Hands the page over once its first check is answered, so a caller does not type or slide
        // while the answer is still on its way.
        EXPECT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
        return page;
    }
    void signOut()
    {
        bool done = false;
        // Success and failure both end the wait, so a refused logout does not hold the test up;
        // which of the two came is not reported.
        KVPassportLoginService::beginLogoutWithSuccess(
            [&](const platform::Value&) { done = true; }, [&](long, const std::string&) { done = true; });
        ASSERT_TRUE(runMainUntil([&] { return done; }));
        runMainUntilIdle();
    }
    // Reads the token from the latest password sign-in request. It is empty when there was no such
    // request, when the data is not JSON or when the token is not a string, so an empty result
    // proves something only once a sign-in is known to have been sent.
    static std::string lastSillerToken()
    {
        auto request = appServer().lastRequest(HostRole::BackEnd, LoginRole::kPasswordLoginPath);
        if (!request)
            return {};
        auto fields = platform::Value::fromJSON(request->field("data"));
        return fields && (*fields)["sillerToken"].isString() ? (*fields)["sillerToken"].string()
                                                             : std::string();
    }
    // A copy of the demo account with its own name, password, numbers and identity, and with no
    // bank card. The name starts with 139 where the demo user's starts with 138, so three typed
    // digits are enough to tell them apart in the list.
    static LoginRole::Account secondAccount()
    {
        auto account = LoginRole::demoAccount();
        account.loginName = "13912345678";
        account.password = "Second2026";
        account.accountNo = "8800000000000002";
        account.custNo = "C0000000002";
        account.bindMobile = "13912345678";
        account.memberId = "M0000000002";
        account.cardBank.clear();
        account.cardTail.clear();
        account.idNo = "110101199001010022";
        return account;
    }
};

// A stored name's first letters filter the list; the picked name is shown masked, the password and a
// slide of the bar sign in on the home tab, the passport checking the slide record.
TEST_F(LoginPageTest, AStoredNamePickedFromTheListSignsInWithTheSlide)
{
    const auto second = secondAccount();
    std::string seedError;
    ASSERT_TRUE(appLoginRole().seedAccount(second, &seedError)) << seedError;
    settleDeviceLock({ second.loginName });
    // The slide is demanded for this name alone. The demo user has no such policy, so the
    // needsSlide check further down shows that the page asked again for the picked name.
    appLoginRole().verification().setPolicy(second.loginName, { "siller", 2 });
    const auto demo = LoginRole::demoAccount();

    // Two earlier sign-ins on this device store both names, the demo user's last.
    for (const auto& account : { second, demo }) {
        // The second account goes first and the demo user last, which makes the demo name the
        // newest: it is filled in on the next opening and heads the list.
        auto page = openLoginPage();
        ASSERT_TRUE(page);
        ASSERT_TRUE(
            logintest::signInWithSlide(environment(), driver(), page, account.loginName, account.password));
        ASSERT_TRUE(runMainUntil([&] { return UserCenter::defaultCenter().isLogined(); }, 60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_FALSE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
        // Signs out so that the head row offers the login again on the next call of openLoginPage.
        signOut();
    }
    const long signInsBefore = countOf(6);
    // One entry for each pass of the loop; the sign-in under test is the third.
    ASSERT_EQ(signInsBefore, 2);

    auto page = openLoginPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->usernameTextField()->text(), "138******00") << "the last name, masked";
    EXPECT_EQ(page->userNames(), (std::vector<std::string> { demo.loginName, second.loginName }))
        << "newest first";
    ASSERT_TRUE(driver().tap(page->usernameTextField()));
    // Only the second name starts with 139, so one row is left. The masked 138******00 that stood
    // in the field plays no part in the match.
    ASSERT_TRUE(driver().typeText("139"));
    auto list = page->dropVirwCtl();
    ASSERT_FALSE(list->isViewHiddden()) << driver().describeScreen();
    EXPECT_EQ(page->matchArray(), std::vector<std::string> { second.loginName });
    // The mask keeps the first three and the last two digits: 13912345678 becomes 139******78.
    ASSERT_TRUE(driver().findByText("139******78")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/login-list.png"));

    // The first row is the one match left by the filter, so picking it picks the second account.
    ASSERT_TRUE(driver().selectRow(list->dropDownMenuView(), { 0, 0 }));
    runMainUntilIdle();
    EXPECT_TRUE(list->isViewHiddden());
    EXPECT_EQ(page->usernameTextField()->text(), "139******78");
    // The field holds the mask while the page keeps the full name beside it; the sign-in has to
    // send the full one, which the user record confirms at the end.
    EXPECT_EQ(page->userNameStr(), second.loginName);
    EXPECT_TRUE(page->passwordTextField()->text().empty());
    // Picking a name starts a check for that name, and needsSlide tells nothing about it until the
    // answer is in.
    ASSERT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
    EXPECT_TRUE(page->verifyCodeDTO().needsSlide());

    ASSERT_TRUE(driver().tap(page->passwordTextField()));
    ASSERT_TRUE(driver().typeText(second.password));
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/login-page.png"));
    ASSERT_TRUE(logintest::slideLoginBar(environment(), driver(), page));
    ASSERT_TRUE(runMainUntil([&] { return countOf(6) == signInsBefore + 1; }, 60))
        << driver().describeScreen();
    runMainUntilIdle();
    auto record = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->logonId(), second.loginName) << "the full name behind the mask was sent";
    // The token must open as a slide record with the role's own suffix, which says more than that
    // it is not empty.
    EXPECT_TRUE(sandbox::LoginVerification::openSlideRecord(
        lastSillerToken(), sandbox::LoginVerification::signingSuffix()))
        << "the slide record went as the slide token";
    EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
    EXPECT_EQ(delegate_->tabBarVC()->selectedIndex(), 4u)
        << "back on the \"我的\" tab that offered the sign-in";
}

// Two wrong passwords bring the image code; a wrong code is refused without a sheet and a new picture
// comes; the right code from the picture signs in.
TEST_F(LoginPageTest, WrongPasswordsLeadToTheImageCodeAndThroughIt)
{
    const auto demo = LoginRole::demoAccount();
    auto page = openLoginPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/login-open.png"));
    // The bar is slid here as well, yet the demo user's check asked for no slide, so the token
    // sent with the request stays empty.
    ASSERT_TRUE(logintest::signInWithSlide(environment(), driver(), page, demo.loginName, "wrong-one"));
    // The message also proves that the request reached the server and was answered, without which
    // the empty token below would say nothing.
    ASSERT_TRUE(runMainUntil(
        [&] { return driver().findByText("您输入的登录密码不正确，还有4次输入机会") != nullptr; }));
    ASSERT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
    EXPECT_FALSE(page->isNeedVerifyCode());
    EXPECT_TRUE(lastSillerToken().empty()) << "no slide was asked for: the empty token goes";
    advance(10);
    runMainUntilIdle();

    // Emptied by hand, so that the new password is not added to whatever the refused sign-in left
    // in the field.
    page->passwordTextField()->setText("");
    ASSERT_TRUE(driver().tap(page->passwordTextField()));
    ASSERT_TRUE(driver().typeText("wrong-two"));
    ASSERT_TRUE(logintest::slideLoginBar(environment(), driver(), page));
    // Waits for both: the need for a code and the end of the check that brings it.
    ASSERT_TRUE(runMainUntil([&] { return page->isNeedVerifyCode() && !page->isCheckingVerify(); }, 30))
        << driver().describeScreen();
    auto& view = *page->loginView();
    EXPECT_EQ(page->loginView()->tpGroupTableView()->numberOfSections(), 3);
    auto placeholder = platform::gfx::Image::imageNamed("VerifyPlaceholde");
    // An image alone is not enough, because the placeholder stands there until the code picture
    // has loaded.
    ASSERT_TRUE(runMainUntil([&] {
        auto image = view.verifyCodeImgView()->image();
        return image && image != placeholder;
    })) << "the code picture comes from the sandbox";
    EXPECT_FALSE(view.slideSDKVIew()->isUserInteractionEnabled()) << "off until the code is typed";
    advance(10);
    runMainUntilIdle();
    // A tap on the picture loads a new one and empties the code.
    const auto pictures
        = appServer().receivedRequests(HostRole::Passport, sandbox::LoginVerification::kImageCodePath).size();
    // These four characters are never sent; they are there for the tap on the picture to wipe.
    ASSERT_TRUE(driver().tap(view.verificationCodeTextField()));
    ASSERT_TRUE(driver().typeText("ABCD"));
    ASSERT_TRUE(driver().pressReturn());
    ASSERT_TRUE(driver().tap(view.verifyCodeImgView()));
    EXPECT_TRUE(view.verificationCodeTextField()->text().empty());
    // The tap adds one request to the number counted before it.
    ASSERT_TRUE(runMainUntil([&] {
        return appServer()
                   .receivedRequests(HostRole::Passport, sandbox::LoginVerification::kImageCodePath)
                   .size()
            == pictures + 1;
    }));

    // The right password with a wrong code: no sheet, a new check, a new picture and an empty field.
    page->passwordTextField()->setText("");
    ASSERT_TRUE(driver().tap(page->passwordTextField()));
    ASSERT_TRUE(driver().typeText(demo.password));
    ASSERT_TRUE(driver().tap(view.verificationCodeTextField()));
    ASSERT_TRUE(driver().typeText("0000"));
    // The bar comes alive once a code is typed, whether right or wrong: 0000 is judged by the
    // server, not by the page.
    EXPECT_TRUE(view.slideSDKVIew()->isUserInteractionEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/login-code.png"));
    // A copy taken before the slide. Waiting for the check to be over would not do alone, since
    // that is already true before the new check starts; the changed id shows that a new one has
    // come.
    const std::string firstUuid = page->verifyCodeDTO().verifyCodeUuid;
    ASSERT_TRUE(logintest::slideLoginBar(environment(), driver(), page));
    ASSERT_TRUE(runMainUntil(
        [&] { return page->verifyCodeDTO().verifyCodeUuid != firstUuid && !page->isCheckingVerify(); }, 30));
    EXPECT_TRUE(page->isNeedVerifyCode());
    EXPECT_TRUE(view.verificationCodeTextField()->text().empty());
    EXPECT_FALSE(driver().findByText("抱歉，服务器忙，请稍后重试。"));
    // The count stays at the two wrong passwords from above, although a third sign-in was refused.
    EXPECT_EQ(appLoginRole().wrongTries(demo.loginName), 2) << "a refused code is no wrong password";

    // The code is looked up by the id of the picture now on the page, so this has to follow the
    // wait above: the id saved earlier belongs to the picture already replaced.
    const std::string code = appLoginRole().verification().imageCode(page->verifyCodeDTO().verifyCodeUuid);
    ASSERT_EQ(code.size(), 4u);
    ASSERT_TRUE(driver().tap(view.verificationCodeTextField()));
    // Only the code is typed again. The right password entered before the refused code is still in
    // its field and goes with this sign-in.
    ASSERT_TRUE(driver().typeText(code));
    ASSERT_TRUE(logintest::slideLoginBar(environment(), driver(), page));
    // The first entry of type 6 in this test: the three refused sign-ins left none.
    ASSERT_TRUE(runMainUntil([&] { return countOf(6) == 1; }, 60)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(std::dynamic_pointer_cast<LoginViewController>(driver().topPage()));
}

} // namespace

/*
 * Drives the app through its screens against the sandbox server, signed in as the unverified
 * account. One test follows the whole path from the home page through identity, card number and
 * bank details to the result, checking the screen, the requests and the server's store on the way.
 * The other enters identities that are already held elsewhere and expects a different page for
 * each. Both enter through openHome, and each step relies on the page left by the step before, so
 * a missing page stops the test.
 */
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/RealName/RealNameTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/QuickConfirm/BankInformation/Controller/InputBankCardNumViewController.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RealNameHomePageViewController.h"
#include "Src/RealName/Controller/RelatedVerifyPages.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::RealNameRole;

// Adds a launched app and a signed-in user to the sandbox fixture, so each test begins after login
// with an account that has no verification yet.
class RealNameRoadTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        // The order matters: the base seeds the accounts, the app must be running before the
        // sign-in, and the picture guide has to be passed before the tabs can be tapped.
        RealNameSandboxTest::SetUp();
        ASSERT_TRUE(launch());
        signInAs(RealNameRole::unverifiedAccount());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }

    // "我的" → the head row → "实名认证": the status query, then the home page.
    std::shared_ptr<RealNameHomePageViewController> openHome()
    {
        // ASSERT cannot be used in a function that returns a value, so these steps are EXPECT and
        // the callers check the returned pointer before using it.
        EXPECT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
        EXPECT_TRUE(minetab::tapAccountRow(driver(), "实名认证")) << driver().describeScreen();
        return waitFor<RealNameHomePageViewController>();
    }
};

// The account moves from level "00" to "01". The home page object obtained at the start stays
// under the flow and is looked at again at the end, which shows that it refreshes itself after the
// flow closes.
TEST_F(RealNameRoadTest, AnUnverifiedUserVerifiesByIdentityAndBankCardAndTheHomePageShowsPrimary)
{
    const auto account = RealNameRole::unverifiedAccount();
    // Flag 1 before and flag 2 at the end show that the flow itself changed the signed-in user's
    // record.
    ASSERT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 1);
    auto home = openHome();
    ASSERT_TRUE(home) << driver().describeScreen();
    EXPECT_EQ(home->realNameType(), 0);
    EXPECT_NE(driver().findByText("未实名"), nullptr) << driver().describeScreen();
    auto statusQuery = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kStatusPath);
    ASSERT_TRUE(statusQuery);
    EXPECT_EQ(statusQuery->field("service"), "findAccountAuthInfo");
    EXPECT_TRUE(statusQuery->field("data").empty()) << "the status query has one parameter";
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home.png"));

    ASSERT_TRUE(driver().tapText("去初级实名认证")) << driver().describeScreen();
    auto identity = waitFor<IdentityInformationViewController>();
    ASSERT_TRUE(identity) << driver().describeScreen();
    // The flow runs in its own navigation controller, whose userInfo tells the pages which
    // verification was started.
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(identity->navigationController());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->userInfo()["RealNameType"].string(), "PrimaryRealname");
    EXPECT_EQ(identity->rowCount(), 2) << "an activated account sees name and number only";
    const auto person = RealNameRole::freeIdentity();
    typeInto(identity->nameField(), person.name);
    typeInto(identity->numberField(), person.idNo);
    // The field groups the 18 digits as 6, 8 and 4 for display. The next page must receive the
    // number without the spaces, which is checked there against person.idNo.
    EXPECT_EQ(identity->numberField()->text(), "110105 19880512 3454");
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(identity->nextButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/identity.png"));
    // The button is tapped only after the loop is idle, when the typed texts have reached the rule
    // that enables it.
    ASSERT_TRUE(driver().tap(identity->nextButton()));

    auto cardPage = waitFor<InputBankCardNumViewController>();
    ASSERT_TRUE(cardPage) << driver().describeScreen();
    EXPECT_EQ(cardPage->userName(), person.name);
    EXPECT_EQ(cardPage->idNo(), person.idNo);
    auto check = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kRealAuthPath);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->field("service"), "realAuth");
    // Looks for the plain number in the data member of the request; finding it would mean that the
    // identity left the app unsealed.
    EXPECT_EQ(check->field("data").find(person.idNo), std::string::npos) << "the identity travels sealed";
    const auto card = RealNameRole::demoCard();
    typeInto(cardPage->BankNumTextField(), card.cardNo);
    ASSERT_TRUE(cardPage->nextStepBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(cardPage->nextStepBtn()));

    auto bank = waitFor<BankInformationViewController>();
    ASSERT_TRUE(bank) << driver().describeScreen();
    // The title joins the bank name and the card kind, so it also shows that the card number was
    // recognised as a debit card.
    EXPECT_NE(driver().findByText("工商银行-储蓄卡"), nullptr) << driver().describeScreen();
    EXPECT_EQ(bank->bankInformationDto()->bankCardNo, card.cardNo);
    // No code can be requested until a phone number has been entered; the same button is enabled
    // after the typing below.
    EXPECT_FALSE(bank->getVerifyBtn()->isEnabled());
    typeInto(bank->phoneTextfld(), card.reservedPhone);
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(bank->getVerifyBtn()->isEnabled()) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(bank->getVerifyBtn()));
    // The reply arrives asynchronously, so the loop runs until the page reports the code as
    // requested or the limit is reached.
    ASSERT_TRUE(runMainUntil([&] { return bank->isGainCode(); }, 30)) << driver().describeScreen();
    // The counter's first tick comes on the next pass of the main loop.
    EXPECT_EQ(bank->countdownLabel()->text(), "59s");
    EXPECT_FALSE(bank->getVerifyBtn()->isEnabled());
    EXPECT_FALSE(bank->phoneTextfld()->isEnabled()) << "the phone is locked while the code counts down";
    // The code is read from the sandbox's store, where the server keeps what it would have sent to
    // this phone.
    const auto code = RealNameRole::latestCode(store(), card.reservedPhone);
    ASSERT_TRUE(code);
    typeInto(bank->verifyCodeTextFld(), *code);
    ASSERT_TRUE(bank->nextStepBtn()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/bank.png"));
    ASSERT_TRUE(driver().tap(bank->nextStepBtn()));

    auto result = waitFor<VerifySuccessViewController>();
    ASSERT_TRUE(result) << driver().describeScreen();
    // The page appears before its content is built, so its type and texts are read only after this
    // wait.
    ASSERT_TRUE(runMainUntil([&] { return result->contentBuilt(); }, 30));
    // The outcome is checked in three places: type 0 on the result page, flag 2 in the app's user
    // and level "01" in the server's store.
    EXPECT_EQ(result->realNameSuccessType(), 0);
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 2);
    EXPECT_EQ(RealNameRole::level(store(), account.loginName), "01");
    // Verifying by card also binds it, so a row for this login name must now exist with the bank
    // and the tail of the number.
    auto bound = store().queryRow(
        "SELECT bank_name, tail FROM payment_cards WHERE alias = ?", { account.loginName });
    EXPECT_EQ(bound["bank_name"].string(), "工商银行");
    EXPECT_EQ(bound["tail"].string(), "3445");
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/result.png"));

    ASSERT_TRUE(driver().tapText("跳过")) << driver().describeScreen();
    // Uses waitUntil and not runMainUntil, because the closing animation ends on the manual clock,
    // which waitUntil moves forward.
    ASSERT_TRUE(waitUntil([&] { return delegate_->tabBarVC()->presentedViewController() == nullptr; }));
    // The home page asks for the status anew once it is uncovered; type 1 is the state for level
    // "01" with nothing pending.
    ASSERT_TRUE(runMainUntil([&] { return home->realNameType() == 1; }, 30)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(home->realNameStatusLable()->text(), "初级实名认证");
    EXPECT_NE(driver().findByText("去高级实名认证"), nullptr) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/home-after.png"));
}

// Runs three identities in one session. None of them may verify the account, so the level stays
// "00" and the same start button is there for the next case.
TEST_F(RealNameRoadTest, AnIdentityAnotherAccountHoldsOpensItsAssociationPageOnTheRoadFromTheMineTab)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    struct Case {
        RealNameRole::Identity identity;
        // Tests the class of the top page. The expected classes differ, so each case brings its
        // own cast in place of a shared type.
        std::function<bool(const std::shared_ptr<platform::ui::ViewController>&)> isPage;
        // A text that must be on the page, which shows that the page was filled for this identity
        // and not merely opened: the masked phone, the explanation or the login name.
        std::string shown;
        const char* picture;
    };
    using platform::ui::ViewController;
    const std::vector<Case> cases = {
        { RealNameRole::heldByDemoIdentity(),
            [](const std::shared_ptr<ViewController>& page) {
                return std::dynamic_pointer_cast<RelatedVerifyViewController>(page) != nullptr;
            },
            "已认证账户绑定手机 " + RelatedVerifyText::accountHiddenBit(demo.bindMobile),
            "/road-related.png" },
        { RealNameRole::heldByThreeIdentity(),
            [](const std::shared_ptr<ViewController>& page) {
                return std::dynamic_pointer_cast<RelatedVerifyFailViewController>(page) != nullptr;
            },
            RelatedVerifyFailViewController::kExplanation, "/road-related-fail.png" },
        { RealNameRole::heldWithoutPhoneIdentity(),
            [](const std::shared_ptr<ViewController>& page) {
                return std::dynamic_pointer_cast<MainAuthUserNoBoundPhoneViewController>(page) != nullptr;
            },
            RealNameRole::noPhoneAccount().loginName, "/road-no-phone.png" },
    };
    for (const auto& c : cases) {
        // Adds the identity's name to any failure in this pass, since the cases share the same
        // lines.
        SCOPED_TRACE(c.identity.name);
        auto home = openHome();
        ASSERT_TRUE(home) << driver().describeScreen();
        ASSERT_TRUE(driver().tapText("去初级实名认证")) << driver().describeScreen();
        auto identity = waitFor<IdentityInformationViewController>();
        ASSERT_TRUE(identity) << driver().describeScreen();
        typeInto(identity->nameField(), c.identity.name);
        typeInto(identity->numberField(), c.identity.idNo);
        (void)driver().pressReturn();
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(identity->nextButton()));
        // topPage is asked again on each try, because the identity page stays on top until the
        // server has answered.
        ASSERT_TRUE(runMainUntil([&] { return c.isPage(driver().topPage()); }, 30))
            << driver().describeScreen();
        runMainUntilIdle();
        const std::string screen = driver().describeScreen();
        EXPECT_NE(screen.find(c.shown), std::string::npos) << c.shown << "\n" << screen;
        ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + c.picture));
        // Read from the server's store, so a level raised there would be noticed even if the app
        // showed the right page.
        EXPECT_EQ(RealNameRole::level(store(), RealNameRole::unverifiedAccount().loginName), "00");
        // Back to the tab as a person leaves the flow: the flow closed, the tab's stack at its root.
        delegate_->tabBarVC()->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        // The cast is checked because the selected tab is known here only as a view controller.
        // Without the pop, the old home page would stay on the stack and the next openHome would
        // not start at the tab's root.
        if (auto navigation = std::dynamic_pointer_cast<platform::ui::NavigationController>(
                delegate_->tabBarVC()->selectedViewController()))
            navigation->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

} // namespace

// The holder step for a user not yet real-name verified: the name and identity number on file come
// masked, the recognition guide shows once, keeping the masked number sends the number on file in upper
// case to the real-name check, a refused identity stops with its message, and the verified one goes on
// to the SMS code.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputButton.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Controller/CardManagementPages.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Takes a signed-in but unverified user through the number page to the holder form and checks what
// leaves the app from there. SetUp() seeds the user, signInUnverified() logs in without the login
// page, openHolderPage() enters the demo card and typePhoneAndGoOn() submits the form. The app has
// to be launched between seeding and sign-in, and a test that changes the stored account does so
// before the launch. One test leaves the masked holder as it is; the other types an identity that
// the check refuses.
class UnverifiedHolderFlowTest : public cardtest::CardAppTest {
protected:
    // The login account and its payment account are made from the same record, so they describe
    // one user. A fatal failure here keeps gtest from running the test body on a half-seeded
    // store.
    void SetUp() override
    {
        CardAppTest::SetUp();
        const auto account = sandbox::RealNameRole::unverifiedAccount();
        ASSERT_TRUE(apptest::appLoginRole().seedAccount(account));
        ASSERT_TRUE(
            sandbox::PaymentCashier::seedAccount(store(), sandbox::LoginRole::paymentAccount(account)));
        ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), account.loginName, "00"));
    }
    // Both callbacks end the wait, so a refused login does not have to run into the time limit;
    // isLogined() afterwards tells which of the two it was.
    void signInUnverified()
    {
        const auto account = sandbox::RealNameRole::unverifiedAccount();
        bool done = false;
        KVPassportLoginService::beginPassportLoginWithUsername(
            account.loginName, account.password, std::nullopt, "", "", [&](const Value&) { done = true; },
            [&](long, const std::string&, const std::optional<Value>&) { done = true; });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined());
    }
    // Pushes the add-card page directly instead of walking through the home page. The result may
    // be null, either early or when the holder page does not come, so callers assert it.
    std::shared_ptr<OpenFastWithCardInfoViewController> openHolderPage()
    {
        navigation_ = homeNavigation();
        navigation_->pushViewController(CardManagementPages::addCardPage(std::string("quickpay")), true);
        auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
        EXPECT_TRUE(numberPage);
        if (!numberPage)
            return nullptr;
        settle();
        // The recognition guide comes on the first visit only.
        if (numberPage->ocrnewGuideView()) {
            EXPECT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button())) << driver().describeScreen();
        }
        // The field is tapped first so that the typed digits go to it.
        EXPECT_TRUE(driver().tap(numberPage->cardField()));
        EXPECT_TRUE(driver().typeText(CardManagementRole::demoDebitCardNo()));
        EXPECT_TRUE(driver().tap(numberPage->nextButton()));
        auto page = waitForTop<OpenFastWithCardInfoViewController>();
        settle();
        return page;
    }
    // An ASSERT that fails in here ends only this helper; the calling test goes on and fails at
    // its next check.
    void typePhoneAndGoOn(const std::shared_ptr<OpenFastCardInfoView>& form)
    {
        ASSERT_TRUE(driver().tap(form->phoneField())) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText("13612345678"));
        ASSERT_TRUE(driver().tapText("完成"));
        settle(2);
        // Checked before the tap, so that a form that is still incomplete is reported as such and
        // not as a missing next page.
        ASSERT_TRUE(form->nextButton()->isEnabled());
        ASSERT_TRUE(driver().tap(form->nextButton())) << driver().describeScreen();
    }
};

// Follows one number through three forms: stored with a small x, shown masked, sent in full with a
// capital X.
TEST_F(UnverifiedHolderFlowTest, TheMaskedNumberOnFileGoesOutInUpperCase)
{
    const auto holder = CardManagementRole::freeIdentity();
    std::string lower = holder.idNo;
    // Only the last character changes. The expected requests below use the untouched holder.idNo,
    // so they match only if the page restores the capital.
    lower.back() = 'x';
    ASSERT_TRUE(store().execute("UPDATE login_accounts SET name = ?, id_no = ? WHERE alias = ?",
        { holder.name, lower, sandbox::RealNameRole::unverifiedAccount().loginName }));
    launchApp();
    signInUnverified();
    settle();
    ASSERT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 1);
    auto page = openHolderPage();
    ASSERT_TRUE(page) << driver().describeScreen();
    auto form = page->cardInfoView();
    ASSERT_TRUE(form->nameField());
    ASSERT_TRUE(form->IDField());
    EXPECT_EQ(form->nameField()->text(), "*小红");
    // The first and last characters stay and the 16 between them become stars, 18 in all. The
    // small x shows that the stored case reaches the form unchanged.
    EXPECT_EQ(form->IDField()->text(), "1****************x");
    ASSERT_TRUE(page->ocrnewGuideView()) << "the recognition guide for an unverified user";
    // The flag is already stored while the guide is still on screen, before its button is tapped.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("OpenFastWithCardInfoIsFirst"), "NO");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-unverified-holder.png")));
    ASSERT_TRUE(driver().tap(page->ocrnewGuideView()->button()));
    // Only the phone number is typed. The name and number fields keep their masked text, so the
    // full values in the requests must come from the account on file.
    typePhoneAndGoOn(form);

    auto codePage = waitForTop<OpenFastValideCodeViewController>();
    ASSERT_TRUE(codePage) << driver().describeScreen();
    // Neither the stars nor the small x may reach the check. The code page is waited for first, so
    // the requests read here have been sent by then.
    EXPECT_EQ(lastDataText(CardManagementRole::kRealAuthPath),
        "accountNo=" + sandbox::RealNameRole::unverifiedAccount().accountNo + "&name=" + holder.name
            + "&idType=131000000010&idNo=" + holder.idNo);
    // The SMS request carries the holder separately from the real-name check, so its name and
    // number are compared as well.
    const Value send = lastQuickPayFields("quickpaySignSendMsg");
    EXPECT_EQ(send["certNo"].string(), holder.idNo) << "upper case";
    EXPECT_EQ(send["cardHolderName"].string(), holder.name);
}

// Types the whole holder by hand, trying the limits of the identity keypad on the way, then
// submits an identity that the real-name check turns down.
TEST_F(UnverifiedHolderFlowTest, AnIdentityOfThreeAccountsStopsWithItsMessage)
{
    launchApp();
    signInUnverified();
    settle();
    auto page = openHolderPage();
    ASSERT_TRUE(page) << driver().describeScreen();
    auto form = page->cardInfoView();
    ASSERT_TRUE(page->ocrnewGuideView()) << "the recognition guide for an unverified user";
    ASSERT_TRUE(driver().tap(page->ocrnewGuideView()->button())) << driver().describeScreen();
    const auto identity = CardManagementRole::threeAccountsIdentity();
    ASSERT_TRUE(driver().tap(form->nameField()));
    ASSERT_TRUE(driver().typeText(identity.name));
    // The number comes from the identity-card keypad, whose keys ask the page as typing does: an "X"
    // anywhere but as the 18th character is refused.
    ASSERT_TRUE(driver().tap(form->IDField()));
    // The cast proves which keyboard the field brings up, and the pointer is needed later to reach
    // the delete key by its name.
    auto keypad = std::dynamic_pointer_cast<KVIdentificationCardInputView>(form->IDField()->inputView());
    ASSERT_TRUE(keypad) << "the identity keypad, not the default keyboard";
    settle(2);
    ASSERT_TRUE(driver().tapKey("X"));
    EXPECT_EQ(form->IDField()->text(), "");
    // Key by key, so the page's check runs for each character at its own position and a refused
    // key is named in the failure.
    for (char c : identity.idNo)
        ASSERT_TRUE(driver().tapKey(std::string(1, c))) << c;
    EXPECT_EQ(form->IDField()->text(), identity.idNo);
    // A 19th character is ignored and does not replace the last one.
    ASSERT_TRUE(driver().tapKey("1"));
    EXPECT_EQ(form->IDField()->text(), identity.idNo) << "18 characters at most";
    ASSERT_TRUE(driver().tap(keypad->viewDic().at("keybtn11")));
    EXPECT_EQ(form->IDField()->text(), identity.idNo.substr(0, 17)) << "the delete key";
    // With 17 characters left the X lands on the 18th place, where it is accepted; the same key
    // was refused in the empty field.
    ASSERT_TRUE(driver().tapKey("X"));
    EXPECT_EQ(form->IDField()->text(), identity.idNo.substr(0, 17) + "X") << "X as the last character";
    ASSERT_TRUE(driver().tap(keypad->viewDic().at("keybtn11")));
    // Puts the original 18th character back in place of the X. Without this the form would send
    // another number than the one the refusal is tied to.
    ASSERT_TRUE(driver().tapKey(identity.idNo.substr(17)));
    typePhoneAndGoOn(form);
    EXPECT_TRUE(waitForText(OpenFastSendMessageService::kThreeAccounts))
        << driver().describeScreen() << lastDataText(CardManagementRole::kRealAuthPath);
    // The holder page is still on top, so the user can correct the entry.
    EXPECT_EQ(topClass(navigation_), OpenFastWithCardInfoViewController::kClassName);
    // The count covers the quick-pay path; the real-name check has a path of its own and is not in
    // it. An SMS request would have made it 2.
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kQuickPayPath)
                  .size(),
        1u)
        << "only the card check, no SMS request";
}

} // namespace

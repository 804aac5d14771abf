/*
 * Drives the payment-password screens end to end with simulated taps and typing, while a sandbox
 * server answers and its store shows what was really saved. The fixture signs in the demo account,
 * and its helpers open the hub, start one of two recoveries, pass the SMS page and check six
 * digits straight against the service. The start helpers tap rows on the hub, so openHub has to
 * come first; after that a test waits for the next page by its class and acts on the object it
 * gets. Time is moved on by hand, so countdowns, fading tips and delayed dismissals happen at
 * known steps. Store rows, camera authorization and the scripted recognizers sit outside the
 * pages, and tests set them before the page that depends on them opens.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Kits/CardRecognitionKit/CardRecognitionKit.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Switch.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/More/BoundPhone/Controller/QuickConfirmBankListViewController.h"
#include "Src/NavigationController/FindComplexPayPasswordDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Controller/ModifyPayPasswordHomeViewController.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordHaveBindBankCardViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordNoBindBankCardViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordSendMessageViewController.h"
#include "Src/PhonePassword/Controller/ResetPayPasswordViewController.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Controller/FindPayPasswordBySecurityController.h"
#include "Src/PhonePassword/Controller/FindPayPwdModeViewController.h"
#include "Src/PhonePassword/Model/ResetPayPasswordService.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"
#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"
#include "Tests/Src/KVQRCodeScan/ScanTestSupport.h"
#include "Platform/Device/Camera/CameraSources.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/UI/CaptureVideoPreviewLayer.h"

#include <gtest/gtest.h>

namespace {

using apptest::appEnvelope;
using apptest::appLoginRole;
using apptest::appServer;
using sandbox::HostRole;

// The signed-in app with the password hub opened by the pay-password link, against the sandbox.
class PayPasswordFlowTest : public apptest::AppSandboxTest {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can count on a
    // signed-in app that has settled.
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        ASSERT_TRUE(launch());
        signInDemo();
        // Work started by the sign-in is finished first, so that the picture guide has had its
        // chance to appear before the next line looks for it.
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }

    // Gives null when the hub is not on top at the end, so callers assert the result. The link
    // check is an EXPECT because GoogleTest's ASSERT macros return without a value and only fit
    // void functions.
    std::shared_ptr<NewPasswordManageViewController> openHub()
    {
        EXPECT_TRUE(
            platform::ui::Application::shared().openURLFromOutside("kvmpaypwd://?passcodetype=sample"));
        runMainUntil(
            [this] {
                return std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage())
                    != nullptr;
            },
            60);
        // The top page is read again after this extra second, so the caller gets the page that is
        // on top now, not the one that ended the wait.
        advance(1);
        return std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage());
    }
    // The hub's reset row (shown while the six digits are on) starts the six-digit recovery.
    bool startSixDigitRecovery()
    {
        // The row depends on the hub's status, which arrives after the page is shown, so tapping
        // straight after openHub could come too early.
        runMainUntil(
            [this] {
                return driver().findByText(NewPasswordManageViewController::kResetRowTitle) != nullptr;
            },
            30);
        return driver().tapText(NewPasswordManageViewController::kResetRowTitle);
    }
    // "修改支付密码" → "我不记得原支付密码" starts the pay password's recovery.
    bool startPayPasswordRecovery()
    {
        // Each step returns false at once on failure, so a later tap can't land on the wrong page.
        // The helper doesn't wait for the page that follows, because that depends on the account's
        // security setting: the tests here meet the SMS page, the question page and the mode
        // choice.
        if (!driver().tapText(NewPasswordManageViewController::kPayPasswordRowTitle))
            return false;
        if (!waitFor<ModifyPayPasswordHomeViewController>())
            return false;
        return driver().tapText(ModifyPayPasswordHomeViewController::kForgot);
    }
    // Typed text goes to whichever field has the focus, hence the tap and the first-responder
    // check. Nothing is cleared beforehand, so a caller must empty the field before typing a
    // second value. A fatal failure leaves only this helper; the calling test runs on.
    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
            runMainUntilIdle();
        }
        ASSERT_TRUE(field->isFirstResponder());
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    std::string demoMobile() const { return sandbox::LoginRole::demoAccount().bindMobile; }
    std::string latestCode()
    {
        // An empty string stands for "no code yet", which passSmsPage uses as its waiting
        // condition.
        return sandbox::PaymentCashier::latestSmsCode(appServer().store(), demoMobile(), "FTIS-M-005")
            .value_or("");
    }
    // The six-digit check against the sandbox: (answered, ok).
    std::pair<bool, bool> checkDigits(const std::string& digits)
    {
        // A refusal and an error both end as (true, false). (false, false) means that neither
        // callback ran before the wait was over, so comparing the whole pair tells a wrong
        // password from a missing answer.
        std::pair<bool, bool> outcome { false, false };
        SimplePasswordService::validateSimplePassword(
            digits,
            [&](bool ok, const std::optional<std::string>&) {
                outcome = { true, ok };
            },
            [&](long, const std::string&) {
                outcome = { true, false };
            });
        runMainUntil([&] { return outcome.first; }, 30);
        return outcome;
    }
    // Walks the SMS page with the sandbox's code.
    void passSmsPage(const std::shared_ptr<ResetPayPasswordSendMessageViewController>& sms)
    {
        ASSERT_TRUE(sms);
        // The code reaches the store some time after the page opens; typing earlier would enter an
        // empty string and leave nothing to submit.
        runMainUntil([this] { return !latestCode().empty(); }, 30);
        typeInto(sms->inputVerifyCodeCell()->detailTextField(), latestCode());
        ASSERT_TRUE(sms->nextBtn()->isEnabled());
        // The helper stops at the tap, since the next page differs by route: the card page for an
        // account with cards, the ID page after the security question or with no cards.
        ASSERT_TRUE(driver().tap(sms->nextBtn()));
    }
};

TEST_F(PayPasswordFlowTest, TheSixDigitRecoveryRunsFromTheHubThroughSmsCardAndTwoEntriesBackToTheHub)
{
    auto hub = openHub();
    ASSERT_TRUE(hub) << driver().describeScreen();
    // The link leaves this marker on the user center while its hub is open; the end of the test
    // expects it back at -1 once the hub is closed.
    EXPECT_EQ(UserCenter::defaultCenter().wherefrom(), 15);
    // The status is loaded after the page appears. The wait itself reports nothing, so the check
    // is repeated below to give a readable failure on a timeout.
    runMainUntil([&] { return hub->phonePasswordStatues() == 1; }, 30);
    EXPECT_EQ(hub->phonePasswordStatues(), 1) << "the demo account's six digits are on";
    ASSERT_TRUE(hub->sixDigitSwitch());
    EXPECT_TRUE(hub->sixDigitSwitch()->isOn()) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/hub.png"));
    ASSERT_TRUE(startSixDigitRecovery());

    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    runMainUntil([this] { return driver().findByText("60s后重新发送") != nullptr; }, 30);
    // The page shows the first three and last two digits of the bound mobile and stars for the six
    // between, 3 + 6 + 2 = 11 characters.
    EXPECT_NE(driver().findByText("已向138******00发送短信验证码"), nullptr) << driver().describeScreen();
    EXPECT_NE(driver().findByText("重置六位支付密码"), nullptr);
    // Resending stays disabled as long as the countdown runs.
    EXPECT_FALSE(sms->inputVerifyCodeCell()->rightButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/sms.png"));
    passSmsPage(sms);

    auto card = waitFor<ResetPayPasswordHaveBindBankCardViewController>();
    ASSERT_TRUE(card) << driver().describeScreen();
    EXPECT_NE(driver().findByText("请输入您的中国银行储蓄卡(尾号6688)的卡号"), nullptr)
        << driver().describeScreen();
    typeInto(card->inputBankCardCell()->detailTextField(), "6217856100012346688");
    // The field groups the digits in fours as they are typed, so 19 digits end with a group of
    // three. The record further down holds the same number without spaces.
    EXPECT_EQ(card->inputBankCardCell()->detailTextField()->text(), "6217 8561 0001 2346 688");
    typeInto(card->inputIdNoCell()->detailTextField(), "110101199003072316");
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/card.png"));
    ASSERT_TRUE(driver().tap(card->nextBtn()));

    auto first = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(first) << driver().describeScreen();
    // Both entries use the same page class, so only the type tells them apart: 0 is the first
    // entry and 1 the confirmation.
    EXPECT_EQ(first->type(), 0);
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(first->navigationController());
    ASSERT_TRUE(flow);
    // The recovery record is found through the flow's navigation controller, so it belongs to the
    // flow and not to one page. By now it holds the card number entered on the page before.
    auto record = FindPayPasswordDTO::inFlow(flow.get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->findPwdMode, 2);
    EXPECT_EQ(record->quickCardNumber, "6217856100012346688");
    // No field is tapped and no button pressed: the page takes the keys directly, and the sixth
    // digit moves it on.
    ASSERT_TRUE(driver().typeText("258147"));
    auto confirm = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(confirm && confirm->type() == 1) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("258147"));
    runMainUntil([this] { return driver().findByText("重置成功") != nullptr; }, 30);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/reset-done.png"));
    ASSERT_TRUE(driver().tapAlertButton("确定")) << driver().describeScreen();
    advance(1);
    // Compares objects, so it also proves that the flow returned to the hub it started from and
    // didn't open a second one.
    EXPECT_EQ(driver().topPage(), hub) << driver().describeScreen();
    EXPECT_EQ(hub->phonePasswordStatues(), 1);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/back-at-hub.png"));

    // The success alert alone wouldn't prove the change. The new digits must pass at the server,
    // and the demo account's old ones must be answered with a refusal, not just go unanswered.
    EXPECT_EQ(checkDigits("258147"), std::make_pair(true, true));
    EXPECT_EQ(checkDigits(sandbox::LoginRole::demoAccount().simplePayPassword), std::make_pair(true, false));
    EXPECT_FALSE(UserCenter::defaultCenter().uuid()) << "the one-time key is spent";

    // The hub the link opened closes its modal stack on back and clears the marker.
    hub->backNavItemTapped();
    advance(1);
    EXPECT_EQ(UserCenter::defaultCenter().wherefrom(), -1);
    EXPECT_FALSE(std::dynamic_pointer_cast<NewPasswordManageViewController>(driver().topPage()));
}

TEST_F(PayPasswordFlowTest, TheSmsCountDownEndsOnResendAndTheCardPageRefusesAWrongCardOrId)
{
    ASSERT_TRUE(openHub());
    ASSERT_TRUE(startPayPasswordRecovery());
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms);
    EXPECT_NE(driver().findByText("重置支付密码"), nullptr);
    runMainUntil([this] { return driver().findByText("60s后重新发送") != nullptr; }, 30);
    auto resend = sms->inputVerifyCodeCell()->rightButton();
    // Going from 60 to 1 takes 59 steps of one second, which fits the limit of 60. The limit turns
    // a stuck countdown into a failed check instead of an endless loop.
    int steps = 0;
    while (!driver().findByText("1s后重新发送") && steps++ < 60)
        advance(1);
    EXPECT_NE(driver().findByText("1s后重新发送"), nullptr) << driver().describeScreen();
    EXPECT_FALSE(resend->isEnabled());
    // At 1s the button is still disabled; this one further second ends the countdown and enables
    // it.
    advance(1);
    EXPECT_TRUE(resend->isEnabled());
    EXPECT_NE(driver().findByText("重新发送"), nullptr);

    // A code of the wrong shape never leaves the device.
    const auto sentBefore
        = appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/validateSmsCode.do").size();
    // The text is four characters long, but one is a space. The request count is compared with the
    // one taken just before, so earlier requests to the same path don't matter.
    typeInto(sms->inputVerifyCodeCell()->detailTextField(), "12 4");
    ASSERT_TRUE(driver().tap(sms->nextBtn()));
    advance(0.5);
    EXPECT_EQ(appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/smsCode/validateSmsCode.do").size(),
        sentBefore);
    EXPECT_NE(driver().findByText(ResetPayPasswordService::kWrongCodeText), nullptr);
    advance(4); // the tip has faded away
    // typeInto adds to what the field holds, so the refused text has to go before passSmsPage
    // types the real code.
    sms->inputVerifyCodeCell()->detailTextField()->setText("");
    passSmsPage(sms);

    auto card = waitFor<ResetPayPasswordHaveBindBankCardViewController>();
    ASSERT_TRUE(card) << driver().describeScreen();
    // Another card comes from the list page, which asks for the cards itself and shows only tails.
    ASSERT_TRUE(driver().tapText("使用其他银行卡验证"));
    auto list = waitFor<QuickConfirmBankListViewController>();
    ASSERT_TRUE(list) << driver().describeScreen();
    runMainUntil([&] { return list->cards().size() > 0; }, 30);
    EXPECT_NE(driver().findByText("中国银行"), nullptr) << driver().describeScreen();
    EXPECT_NE(driver().findByText("尾号6688"), nullptr) << driver().describeScreen();
    // The full card number must not appear anywhere on the list; only its last four digits do.
    EXPECT_EQ(driver().findByText(sandbox::LoginRole::demoAccount().cardNo), nullptr);
    ASSERT_TRUE(driver().selectRow(list->tpGroupTableView(), platform::ui::IndexPath(0, 0)));
    // Choosing a row returns to the same card page object and hands it the chosen card, which is
    // then read from bankCardDic.
    EXPECT_EQ(waitFor<ResetPayPasswordHaveBindBankCardViewController>(), card);
    EXPECT_EQ(card->bankCardDic()["id"].string(), "QA6688");
    // This number matches the right one in its first 15 digits and differs in the last four, 0000
    // instead of 6688, the tail the page asks for.
    typeInto(card->inputBankCardCell()->detailTextField(), "6217856100012340000");
    typeInto(card->inputIdNoCell()->detailTextField(), "110101199003072316");
    ASSERT_TRUE(driver().tap(card->nextBtn()));
    EXPECT_NE(driver().findByText(ResetPayPasswordHaveBindBankCardViewController::kWrongCardText), nullptr);
    advance(4); // the tip has faded away
    card->inputBankCardCell()->detailTextField()->setText("6217 8561 0001 2346 688");
    // Only the last character is wrong. It is the check digit of a Chinese identity number: the
    // first 17 digits, multiplied by their standard weights, add up to 182, 182 mod 11 is 6, and
    // remainder 6 calls for the digit 6, so 7 can't be right.
    card->inputIdNoCell()->detailTextField()->setText("110101 19900307 2317");
    ASSERT_TRUE(driver().tap(card->nextBtn()));
    EXPECT_NE(driver().findByText(ResetPayPasswordNoBindBankCardViewController::kWrongIdText), nullptr);
    // Read after two refusals, one for the card and one for the ID, to show that the card number
    // is stored only when the whole page passes.
    auto record = FindPayPasswordDTO::inFlow(card->navigationController().get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->findPwdMode, 2) << "the entry's mode for a card account, untouched";
    EXPECT_EQ(record->quickCardNumber, "") << "a refused check writes nothing";
    advance(4); // the tip has faded away
    card->inputIdNoCell()->detailTextField()->setText("110101 19900307 2316");
    ASSERT_TRUE(driver().tap(card->nextBtn()));
    auto reset = waitFor<ResetPayPasswordViewController>();
    ASSERT_TRUE(reset) << driver().describeScreen();

    // The new pay password: a letters-only one sends nothing; the login password is refused; then done.
    const std::string resetPath = "/ridozaze/paymentPwd/resetPaymentPwd.do";
    auto field = reset->inputPayPasswordCell()->detailTextField();
    EXPECT_TRUE(field->isSecureTextEntry()) << "the new password starts masked";
    typeInto(field, "abcdef");
    ASSERT_TRUE(driver().tap(reset->nextBtn()));
    EXPECT_NE(driver().findByText(ResetPayPasswordViewController::kRuleText), nullptr);
    // Nothing has called this path before in the test, so an empty list proves that the page
    // itself turned the password down.
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, resetPath).empty());
    advance(4); // the tip has faded away
    // setText replaces the refused text, where typeInto would have added to it. This refusal needs
    // a wait, unlike the rule tip above, which shows at once.
    field->setText(sandbox::LoginRole::demoAccount().password);
    ASSERT_TRUE(driver().tap(reset->nextBtn()));
    runMainUntil([this] { return driver().findByText("支付密码不能与登录密码一致") != nullptr; }, 30);
    EXPECT_NE(driver().findByText("支付密码不能与登录密码一致"), nullptr) << driver().describeScreen();
    advance(4); // the tip has faded away

    // A reset needs a fresh key: the refused try above did not spend it. The flow's delegate hears the end.
    struct ComplexEnd : FindComplexPayPasswordDelegate {
        // One entry is added for each call, so comparing the whole list also proves that the end
        // is reported exactly once.
        std::vector<std::pair<bool, bool>> ends; // result, data is null
        // Starts true and can only turn false, so a single call made while the flow was still
        // presented is remembered. It would also be true without any call, which is why the test
        // checks the list first.
        bool dismissedFirst = true;
        void findComplexPaypasswordFinishedByNavigationController(
            KVProtocolNavigationController& navigation, bool result, const platform::Value& data) override
        {
            dismissedFirst = dismissedFirst && !navigation.presentingViewController();
            ends.emplace_back(result, data.isNull());
        }
    };
    // The delegate has to be in place before the successful try below, as that try is the one that
    // ends the flow.
    auto end = std::make_shared<ComplexEnd>();
    std::dynamic_pointer_cast<KVProtocolNavigationController>(reset->navigationController())
        ->setFindComplexPayPasswordDelegate(end);
    // Letters with a digit and symbols satisfy the rule that abcdef broke. The characters & and =
    // separate fields in form data, so they also test how the value is encoded on its way to the
    // server.
    field->setText("abc1&=");
    ASSERT_TRUE(driver().tap(reset->nextBtn()));
    runMainUntil(
        [this] { return driver().findByText(ResetPayPasswordViewController::kSuccessText) != nullptr; }, 30);
    ASSERT_NE(driver().findByText(ResetPayPasswordViewController::kSuccessText), nullptr)
        << driver().describeScreen();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(reset->navigationController());
    ASSERT_TRUE(flow);
    // The flow closes 3 s after the success text. At 2.5 s it must still be presented with no call
    // made; the next 1.5 s bring the total to 4 s, past the limit.
    advance(2.5);
    EXPECT_TRUE(flow->presentingViewController()) << "still shown before 3 s";
    EXPECT_TRUE(end->ends.empty());
    advance(1.5);
    EXPECT_EQ(end->ends, (std::vector<std::pair<bool, bool>> { { true, true } }));
    EXPECT_TRUE(end->dismissedFirst) << "the flow is gone before the delegate hears of it";
    // The test's own delegate took the end, so the page that started the flow stays on top.
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyPayPasswordHomeViewController>(driver().topPage()))
        << driver().describeScreen();
    // Opens the envelope of the last reset request to read the fields as the server received them.
    // The refused login password went before it, so the last request is the successful one.
    auto opened = appEnvelope().openData(*appServer().lastRequest(HostRole::BackEnd, resetPath));
    ASSERT_TRUE(opened);
    // The & arrives as %26 and the = as %3D, so the password can't be split into extra fields.
    EXPECT_EQ((*opened)["paymentPwd"].string(), "abc1%26%3D");
    EXPECT_EQ((*opened)["bankCardNo"].string(), "6217856100012346688");
    EXPECT_FALSE(opened->contains("typeCode"));
}

TEST_F(PayPasswordFlowTest, TheQuestionRouteCountsWrongAnswersAtTheBackEnd)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    // This has to be stored before the recovery starts, because it decides which page comes first:
    // 1 leads to the question here, while 3 leads to the mode choice in a later test. The & in the
    // answer must survive the trip to the server for the right answer to match.
    ASSERT_TRUE(sandbox::PayPasswordRole::setSecurity(
        appServer().store(), demo.loginName, 1, "false", "Q1", "你的出生地？", "北京&海淀"));
    ASSERT_TRUE(openHub());
    ASSERT_TRUE(startPayPasswordRecovery());
    auto question = waitFor<FindPayPasswordBySecurityController>();
    ASSERT_TRUE(question) << driver().describeScreen();
    EXPECT_NE(driver().findByText("你的出生地？"), nullptr);
    auto answer = question->rootView()->answerField();
    // The first wrong answer leaves 4 tries, so five are allowed in all. Stopping at 2 leaves the
    // account open for the right answer below. The number in the tip changes each round, so a tip
    // from an earlier round can't satisfy the wait.
    for (const char* remain : { "4", "3", "2" }) {
        typeInto(answer, "上海");
        ASSERT_TRUE(driver().tap(question->rootView()->nextButton()));
        const std::string tip = std::string("回答错误，还有") + remain + "次机会";
        runMainUntil([&] { return driver().findByText(tip) != nullptr; }, 30);
        EXPECT_NE(driver().findByText(tip), nullptr) << driver().describeScreen();
        advance(4); // the tip has faded away
        answer->setText("");
    }
    typeInto(answer, "北京&海淀");
    ASSERT_TRUE(driver().tap(question->rootView()->nextButton()));
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    passSmsPage(sms);
    auto id = waitFor<ResetPayPasswordNoBindBankCardViewController>();
    ASSERT_TRUE(id) << "the question route goes to the ID page without the card query";
    // The demo account does have a card, so the ID page alone could be a chance result of the card
    // query. An empty request list shows that the query was never sent.
    EXPECT_TRUE(appServer()
                    .receivedRequests(HostRole::BackEnd, "/ridozaze/quickpayService/queryAuthInfoByUserNo.do")
                    .empty());
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/id.png"));
}

TEST_F(PayPasswordFlowTest, WrongSixDigitsLockUntilTheSandboxsMidnightAndTheSetPageOffersTheRecovery)
{
    // With the limit at 3, the three wrong checks below are exactly enough to lock the account.
    appLoginRole().payPasswordRole().setMaxPayTries(3);
    EXPECT_EQ(checkDigits("000001"), std::make_pair(true, false));
    EXPECT_EQ(checkDigits("000002"), std::make_pair(true, false));
    EXPECT_EQ(checkDigits("000003"), std::make_pair(true, false));
    const auto demo = sandbox::LoginRole::demoAccount();
    EXPECT_TRUE(sandbox::PaymentCashier::isLocked(appServer().store(), demo.loginName));
    EXPECT_EQ(checkDigits(demo.simplePayPassword), std::make_pair(true, false))
        << "locked: the right digits too";

    auto hub = openHub();
    ASSERT_TRUE(hub);
    // Type 3 is the page that switches the six digits off. It is pushed directly on the hub's
    // navigation, and the digits typed are the right ones, so the locked text can only come from
    // the lock.
    auto close = SetPhonePaymentPasswordViewController::create();
    close->setType(3);
    hub->navigationController()->pushViewController(close, false);
    advance(1);
    ASSERT_TRUE(driver().typeText(demo.simplePayPassword));
    runMainUntil(
        [this] { return driver().findByText(SetPhonePaymentPasswordViewController::kLockedText) != nullptr; },
        30);
    EXPECT_NE(driver().findByText(SetPhonePaymentPasswordViewController::kLockedText), nullptr)
        << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/locked.png"));
    ASSERT_TRUE(driver().tapAlertButton("找回密码"));
    EXPECT_TRUE(waitFor<ResetPayPasswordSendMessageViewController>()) << driver().describeScreen();

    // The next midnight of the sandbox's day unlocks.
    const double now = platform::Clock::current().now();
    // Moves the clock one past the boundary into the new day. If it is 10:00 now, the check runs
    // just after 00:00 of the next day, and the digits refused above are accepted.
    clock().setNow(sandbox::PayPasswordRole::nextMidnight(now) + 1);
    EXPECT_EQ(checkDigits(demo.simplePayPassword), std::make_pair(true, true));
}

TEST_F(PayPasswordFlowTest, TheSetPageRefusesDigitsOfTheBoundMobileAndThreeMismatchesGoBack)
{
    auto hub = openHub();
    ASSERT_TRUE(hub);
    auto first = SetPhonePaymentPasswordViewController::create();
    first->setType(0);
    // Pushed by hand, the page hasn't been through the step that would give it the pay password,
    // so the test supplies it.
    first->setPaymentPassword(sandbox::LoginRole::demoAccount().payPassword);
    hub->navigationController()->pushViewController(first, false);
    // The page receives this value some time after it opens. Typing waits for it so that the
    // refusal is tested on a fully loaded page.
    runMainUntil([&] { return first->simplepwdReg().has_value(); }, 30);
    ASSERT_TRUE(first->simplepwdReg());
    advance(1);
    // The digits begin like the bound mobile, which the SMS page shows as 138******00. The page
    // must refuse them, stay on top and clear its row within half a second.
    ASSERT_TRUE(driver().typeText("138001"));
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(SetPhonePaymentPasswordViewController::kTooSimpleText), nullptr);
    EXPECT_EQ(driver().topPage(), first);
    advance(0.5);
    EXPECT_EQ(first->digitRow()->visibleMarkerCount(), 0);
    advance(4); // the tip has faded away
    ASSERT_TRUE(driver().typeText("258147"));
    auto confirm = waitFor<SetPhonePaymentPasswordViewController>();
    // Both entries share a class, so the wait alone could be satisfied by the first page; the
    // comparison proves that a new one was opened.
    ASSERT_TRUE(confirm && confirm != first);
    // The first two mismatches keep the confirmation page on top for another try. The third stands
    // outside the loop because it has a different result: the page goes back, and the first entry
    // is empty again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver().typeText("999999"));
        runMainUntilIdle();
        EXPECT_EQ(driver().topPage(), confirm) << i;
        advance(4); // the tip has faded away
    }
    ASSERT_TRUE(driver().typeText("999999"));
    advance(1);
    EXPECT_EQ(driver().topPage(), first) << "the third mismatch returns to the first entry";
    EXPECT_EQ(first->digitRow()->visibleMarkerCount(), 0);
}

} // namespace

namespace {

TEST_F(PayPasswordFlowTest, TheModeChoiceLeadsToTheCardRouteAndBackClosesAPresentedFlowAtOnce)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    // The setting 3 with "true" makes the recovery open with a choice of routes instead of going
    // straight to one.
    ASSERT_TRUE(sandbox::PayPasswordRole::setSecurity(
        appServer().store(), demo.loginName, 3, "true", "Q1", "你的出生地？", "北京"));
    auto hub = openHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(startPayPasswordRecovery());
    auto mode = waitFor<FindPayPwdModeViewController>();
    ASSERT_TRUE(mode) << driver().describeScreen();
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(mode->navigationController());
    ASSERT_TRUE(flow);
    EXPECT_EQ(FindPayPasswordDTO::inFlow(flow.get())->findPwdMode, 0)
        << "the choice leaves the mode as it is";
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/mode.png"));
    ASSERT_TRUE(driver().tapText("通过银行卡和短信验证码找回"));
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    // Back on a flow presented over the window's root page closes the whole flow at once.
    sms->backNavItemTapped();
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ModifyPayPasswordHomeViewController>(driver().topPage()))
        << driver().describeScreen();
    EXPECT_FALSE(flow->presentingViewController());
}

} // namespace

namespace {

TEST_F(PayPasswordFlowTest, AnAccountWithoutCardsProvesItselfByTheIdNumberAlone)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    // Must run before the recovery starts, so that the card query finds no rows and the route
    // turns to the ID page.
    ASSERT_TRUE(appServer().store().execute("DELETE FROM payment_cards WHERE alias = ?", { demo.loginName }));
    ASSERT_TRUE(openHub());
    ASSERT_TRUE(startSixDigitRecovery());
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << "security type 0 with assets: the SMS page";
    passSmsPage(sms);
    auto id = waitFor<ResetPayPasswordNoBindBankCardViewController>();
    ASSERT_TRUE(id) << "an empty card list: the ID page" << driver().describeScreen();
    auto field = id->inputIdNoCell()->detailTextField();
    // The field needs the focus for its own keypad to appear; the keys below are tapped on it one
    // by one.
    ASSERT_TRUE(driver().tap(field));
    runMainUntilIdle();
    // The ID keypad types into the pattern field, X included.
    for (const char* key :
        { "1", "1", "0", "1", "0", "1", "1", "9", "9", "0", "0", "3", "0", "7", "2", "3", "1", "X" })
        ASSERT_TRUE(driver().tapKey(key)) << key << driver().describeScreen();
    runMainUntilIdle();
    // The field groups an identity number as 6, 8 and 4 characters: area, birth date, then
    // sequence and check character. X is a legal last character, but these 17 digits call for 6,
    // so the page refuses the number.
    EXPECT_EQ(field->text(), "110101 19900307 231X");
    ASSERT_TRUE(driver().tap(id->nextBtn()));
    EXPECT_NE(driver().findByText(ResetPayPasswordNoBindBankCardViewController::kWrongIdText), nullptr);
    EXPECT_EQ(driver().topPage(), id);
    advance(4); // the tip has faded away
    field->setText("110101 19900307 2316");
    ASSERT_TRUE(driver().tap(id->nextBtn()));
    auto first = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(first && first->type() == 0) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("258147"));
    auto confirm = waitFor<SetPhonePaymentPasswordViewController>();
    ASSERT_TRUE(confirm && confirm->type() == 1);
    ASSERT_TRUE(driver().typeText("258147"));
    runMainUntil([this] { return driver().findByText("重置成功") != nullptr; }, 30);
    EXPECT_NE(driver().findByText("重置成功"), nullptr) << driver().describeScreen();
}

} // namespace

namespace {

// The card page's scan button opens the camera page; the card read there fills the number field.
TEST_F(PayPasswordFlowTest, TheCardPagesScanButtonReadsTheCardNumberWithTheCamera)
{
    // Set before the scan page opens, so that it finds the camera already allowed. The value is
    // shared by the process, so the last line of the test puts it back.
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    // The recognizer is a shared object; an answer scripted by an earlier test would otherwise
    // still be waiting in it.
    CardRecognizer::bankCardRecognizer().clearScript();
    auto hub = openHub();
    ASSERT_TRUE(hub) << driver().describeScreen();
    ASSERT_TRUE(startSixDigitRecovery());
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    passSmsPage(sms);
    auto card = waitFor<ResetPayPasswordHaveBindBankCardViewController>();
    ASSERT_TRUE(card) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(card->inputBankCardCell()->rightButton()));
    auto scanner = waitFor<KVQCRViewController>();
    ASSERT_TRUE(scanner) << driver().describeScreen();
    // The scan page serves both cards: type 1 reads bank cards, and type 2, used by the ID step,
    // reads identity cards.
    EXPECT_EQ(scanner->type(), 1);
    runMainUntilIdle();
    ASSERT_TRUE(scanner->captureSession());
    // The camera sees a card whose code carries the number.
    CardRecognizer::bankCardRecognizer().scriptAnswer("CARD:6217856100012346688");
    // The frame is plain white, since the scripted answer supplies the number. Luma has one byte
    // per pixel. Chroma has two bytes for every 2 × 2 block, 960 × 540 × 2 = 1920 × 540 bytes, and
    // 128 means no colour.
    platform::device::VideoFrame frame;
    frame.width = 1920;
    frame.height = 1080;
    frame.luma.assign(1920u * 1080u, 255);
    frame.chroma.assign(1920u * 540u, 128);
    scanner->captureSession()->feedFrame(frame);
    // Frames are handled on this queue, so it is emptied before the test waits for the result to
    // reach the card page.
    scanner->videoDataOutputQueue()->drain();
    EXPECT_EQ(waitFor<ResetPayPasswordHaveBindBankCardViewController>(), card) << driver().describeScreen();
    EXPECT_EQ(card->inputBankCardCell()->detailTextField()->text(), "6217 8561 0001 2346 688");
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::NotDetermined);
}

} // namespace

namespace {

// Reads the saved switch straight from the store, 1 for on and 0 for off, so the result doesn't
// depend on what the page claims.
long long switchOpenPhonePwd(sandbox::SandboxStore& store)
{
    return store
        .queryRow("SELECT open_phone_pwd FROM payment_accounts WHERE alias = ?",
            { sandbox::LoginRole::demoAccount().loginName })["open_phone_pwd"]
        .integerValue();
}

// Registering (two entries), switching on and switching off each end on the sandbox's switch, the
// user's status and the page's own ending.
TEST_F(PayPasswordFlowTest, RegisterOpenAndCloseTheSixDigitPasswordChangeTheSandboxSwitch)
{
    // A copy that must outlive the table below, because the cases keep c_str() pointers into its
    // strings.
    const auto demo = sandbox::LoginRole::demoAccount();
    // Type 1 is the second entry of a registration, 2 switches the password on and 3 switches it
    // off. statusAfter is the status held on the signed-in user, checked apart from the stored
    // switch.
    struct Case {
        long type;
        const char* digits;
        const char* text;
        long long openAfter;
        const char* statusAfter;
    };
    // The order matters. The account starts switched on, so closing comes first and opening
    // follows. Registering must be last, because it replaces the digits that the other two cases
    // type.
    const Case cases[] = {
        { 3, demo.simplePayPassword.c_str(), "关闭成功", 0, "00" },
        { 2, demo.simplePayPassword.c_str(), "开启成功", 1, "01" },
        { 1, "258147", "开启成功", 1, "01" },
    };
    auto hub = openHub();
    ASSERT_TRUE(hub);
    auto navigation = hub->navigationController();
    for (const auto& c : cases) {
        auto page = SetPhonePaymentPasswordViewController::create();
        page->setType(c.type);
        // A second entry opened on its own has no first entry before it, so the test hands it the
        // digits to match and the pay password.
        if (c.type == 1) {
            page->setLastPassword(c.digits);
            page->setPaymentPassword(demo.payPassword);
        }
        navigation->pushViewController(page, false);
        advance(1);
        ASSERT_TRUE(driver().typeText(c.digits));
        runMainUntil([&] { return driver().findByText(c.text) != nullptr; }, 30);
        EXPECT_NE(driver().findByText(c.text), nullptr) << c.type << driver().describeScreen();
        EXPECT_EQ(switchOpenPhonePwd(appServer().store()), c.openAfter) << c.type;
        auto user = UserCenter::defaultCenter().userInfoDTO();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->simplepwdStatus().value_or(""), c.statusAfter) << c.type;
        // Registering ends in an alert that has to be confirmed, while the other two show a tip
        // and leave by themselves a second later; 1.5 s covers that.
        if (c.type == 1) {
            ASSERT_TRUE(driver().tapAlertButton("确定"));
            advance(1);
        } else {
            advance(1.5);
            EXPECT_NE(driver().topPage(), page) << "the page goes back a second after the tip";
        }
        runMainUntilIdle();
        // Brings every case back to the hub, whether or not its page has already left the stack.
        navigation->popToViewController(hub, false);
        // Two cases in a row expect the same text, so a tip still on screen would end the next
        // case's wait too early.
        advance(4); // the tip has faded away
    }
    // The registered digits are the password now: switching on accepts them.
    auto check = SetPhonePaymentPasswordViewController::create();
    // The switch is already on after the registration; the page still checks the digits and
    // reports success, which is what proves the new ones.
    check->setType(2);
    navigation->pushViewController(check, false);
    advance(1);
    ASSERT_TRUE(driver().typeText("258147"));
    runMainUntil([&] { return driver().findByText("开启成功") != nullptr; }, 30);
    EXPECT_NE(driver().findByText("开启成功"), nullptr) << driver().describeScreen();
}

} // namespace

namespace {

// A 1920 × 1080 camera picture: grey, with a QR code of the text centred at (cx, cy).
platform::device::VideoFrame idStepCameraPicture(const std::string& text, int cx, int cy)
{
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    // Three bytes per pixel, all 200, give an even grey background.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3, 200);
    auto code = platform::gfx::Codes::qrCodeImage(text, platform::gfx::QRErrorCorrection::Medium, 8, 4);
    // Without a code image the loop doesn't run and the picture stays plain grey.
    for (int y = 0; code && y < code->pixelHeight(); ++y)
        for (int x = 0; x < code->pixelWidth(); ++x) {
            // Half the code's size is taken off the centre to find its left edge: a code 200
            // pixels wide centred at 960 starts at 860.
            const int px = cx - code->pixelWidth() / 2 + x;
            const int py = cy - code->pixelHeight() / 2 + y;
            // Parts of the code that fall outside the picture are left out; writing them would
            // land in a neighbouring row or beyond the buffer.
            if (px < 0 || py < 0 || px >= kWidth || py >= kHeight)
                continue;
            const std::uint8_t v = code->colorAtPixel(x, y).red() < 0.5 ? 0 : 255;
            // Rows follow each other without padding, so pixel (10, 1) starts at byte (1920 + 10)
            // × 3 = 5790. The same value in all three bytes gives pure black or white.
            std::memset(&rgb[(static_cast<std::size_t>(py) * kWidth + px) * 3], v, 3);
        }
    return platform::device::VideoFrame::fromRGB(rgb.data(), kWidth, kHeight, kWidth * 3, 3);
}

// The ID step's scan button opens card recognition on the camera (a folder of pictures here): the
// preview shows what it sees, the back of the card is passed over, the front's number fills the field.
TEST_F(PayPasswordFlowTest, TheIdStepReadsTheIdentityCardTheCameraSees)
{
    using platform::device::CameraSettings;
    // The camera goes back to none however the test ends.
    struct NoCameraAfter {
        // A destructor also runs when a failed ASSERT leaves the test early, so later tests don't
        // inherit the picture folder.
        ~NoCameraAfter() { CameraSettings::useNone(); }
    } noCameraAfter;
    const auto demo = sandbox::LoginRole::demoAccount();
    ASSERT_TRUE(appServer().store().execute("DELETE FROM payment_cards WHERE alias = ?", { demo.loginName }));
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    // No answer is scripted in this test, so the recognizer has to read the code in the picture
    // itself.
    CardRecognizer::identityCardRecognizer().clearScript();
    // Where the page reads the card on a 320 × 568 screen (its view under the bar is 504 high).
    const auto rect = KVQCRViewController::cardRectInFrame({ { 25, 70 }, { 270, 428 } }, 320, 504, 320);
    // The codes are drawn in the middle of the rectangle that the page reads from the frame;
    // placed elsewhere, they could lie outside it and go unread.
    const int cx = static_cast<int>(rect.origin.x + rect.size.width / 2);
    const int cy = static_cast<int>(rect.origin.y + rect.size.height / 2);
    // The back comes first and the front second. Both texts carry the same number and differ only
    // in the side they name, so it must be the side that makes the page pass over the first.
    const std::string folder = writeCameraFolder(home() + "/camera",
        { idStepCameraPicture("ID:身份证背面|张三|110101199003072316", cx, cy),
            idStepCameraPicture("ID:身份证正面|张三|110101199003072316", cx, cy) });
    ASSERT_FALSE(folder.empty());
    // One picture every two seconds: the page is on top well before the second.
    CameraSettings::useFolder(folder, 0.5);

    ASSERT_TRUE(openHub());
    ASSERT_TRUE(startSixDigitRecovery());
    auto sms = waitFor<ResetPayPasswordSendMessageViewController>();
    ASSERT_TRUE(sms) << driver().describeScreen();
    passSmsPage(sms);
    auto id = waitFor<ResetPayPasswordNoBindBankCardViewController>();
    ASSERT_TRUE(id) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(id->inputIdNoCell()->rightButton()));
    auto scanner = waitFor<KVQCRViewController>();
    ASSERT_TRUE(scanner) << driver().describeScreen();
    EXPECT_EQ(scanner->type(), 2);
    ASSERT_TRUE(scanner->captureSession() && scanner->captureSession()->hasOpenSource());

    // The first picture (the back): shown, read in the card rectangle, passed over.
    advance(0.1);
    // Draining the queue finishes the reading, and the idle run then delivers its result to the
    // page. Without both, the check that the scanner is still on top could pass before the back
    // was even read.
    scanner->videoDataOutputQueue()->drain();
    runMainUntilIdle();
    ASSERT_TRUE(scanner->videoPreview() && scanner->videoPreview()->currentFrame()) << "the preview shows it";
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/id-camera.png"));
    EXPECT_EQ(driver().topPage(), scanner);
    // The recognizer remembers the rectangle it was last given. It must equal the one computed
    // above, which ties the position of the drawn codes to what the page really reads.
    const auto read = CardRecognizer::identityCardRecognizer().lastRect();
    EXPECT_NEAR(read.origin.x, rect.origin.x, 1e-6);
    EXPECT_NEAR(read.origin.y, rect.origin.y, 1e-6);
    EXPECT_NEAR(read.size.width, rect.size.width, 1e-6);
    EXPECT_NEAR(read.size.height, rect.size.height, 1e-6);

    // Two seconds on, the front.
    advance(2);
    scanner->videoDataOutputQueue()->drain();
    auto back = waitFor<ResetPayPasswordNoBindBankCardViewController>();
    // The result returns to the same ID page object, with the number grouped by its field.
    EXPECT_EQ(back, id) << driver().describeScreen();
    EXPECT_EQ(id->inputIdNoCell()->detailTextField()->text(), "110101 19900307 2316");
    // The test still holds the scan page, so its session can be asked after the page has left the
    // screen.
    EXPECT_FALSE(scanner->captureSession()->hasOpenSource()) << "leaving the page closes the camera";
    CameraSettings::useNone();
    platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::NotDetermined);
}

} // namespace

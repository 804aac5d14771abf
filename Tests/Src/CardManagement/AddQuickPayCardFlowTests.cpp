// Adding a quick-pay card as a user walks it from the withdrawal page: the card number checked against
// the sandbox's card-BIN table, the holder data of a verified user, the bank's SMS code read from the
// sandbox with the 60-second resend on the manual clock, the contract, "添加成功" with the fund offer,
// and back on the withdrawal page with the new card chosen; the sandbox lists the card as the
// account's bound card and withdrawal card.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"
#include "Src/CardManagement/Module/OpenFastSendMessageBackDTO.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/Transfer/Controller/KVTransferServiceProtocolViewController.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Sandbox/Backend/Fund/FundRole.h"
#include "Sandbox/HostRole.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Walks the card flow through the user interface and checks it from three sides: what the pages
// show, which fields the sandbox server received, and what its store holds afterwards. The two
// helpers normalise the typed card number and count the requests of one service. State taken early
// is compared late: the number of bound cards, the withdrawal page's pointer, the first signing's
// key and a notification counter. Steps cannot be reordered freely, because the resend replaces
// the signing and the code has to be read after it.
class AddQuickPayCardFlowTest : public cardtest::CardAppTest {
protected:
    // Drops spaces and keeps every other character, so the comparison ignores the field's spacing
    // but still fails on a stray letter or an extra digit.
    std::string digitsOf(const std::string& text)
    {
        std::string digits;
        for (char c : text)
            if (c != ' ')
                digits.push_back(c);
        return digits;
    }
    // Requests for different services share one path, so they are told apart by their "service"
    // field. The count covers all requests the server has recorded, not just those since the last
    // call.
    std::size_t quickPayRequests(const std::string& service)
    {
        std::size_t count = 0;
        for (const auto& request : apptest::appServer().receivedRequests(
                 sandbox::HostRole::BackEnd, CardManagementRole::kQuickPayPath))
            if (request.field("service") == service)
                ++count;
        return count;
    }
};

TEST_F(AddQuickPayCardFlowTest, AddsACardFromTheWithdrawalPageAndLandsBackWithItChosen)
{
    // The user starts without a withdrawal card, so the card found on the page at the end can only
    // come from this flow. Bound cards are left alone and counted instead.
    ASSERT_TRUE(store().execute("DELETE FROM withdraw_cards WHERE alias = ?", { demo().loginName }));
    const auto cardsBefore = CardManagementRole::boundCards(store(), demo().loginName).size();
    std::size_t notices = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        "Add_WithdrawBankSuccess", nullptr, [&](const platform::Notification&) { ++notices; });
    auto withdrawal = openWithdrawal();
    ASSERT_TRUE(withdrawal);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("takecash.addCard")))
        << driver().describeScreen();
    auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
    ASSERT_TRUE(numberPage) << driver().describeScreen();
    settle();

    // The guide covers the page on the first load and takes the touches until it is closed.
    ASSERT_TRUE(numberPage->ocrnewGuideView());
    EXPECT_FALSE(numberPage->ocrnewGuideView()->isHidden());
    // The flag already reads "NO" while the guide is still visible, so it is written when the
    // guide is shown and not when it is closed.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("OpenFastInputCardNumberIsFirst"), "NO");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-number-guide.png")));
    ASSERT_TRUE(driver().tapText("我知道了")) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(numberPage->ocrnewGuideView()->isHidden());

    ASSERT_TRUE(driver().tap(numberPage->cardField())) << driver().describeScreen();
    const std::string number = CardManagementRole::demoDebitCardNo();
    // Splits the number around the enabling limit: the first 13 digits leave the button disabled,
    // the one at index 13 enables it, and the rest from index 14 completes the number.
    ASSERT_TRUE(driver().typeText(number.substr(0, 13)));
    EXPECT_FALSE(numberPage->nextButton()->isEnabled()) << "13 digits";
    ASSERT_TRUE(driver().typeText(number.substr(13, 1)));
    EXPECT_TRUE(numberPage->nextButton()->isEnabled()) << "14 digits";
    ASSERT_TRUE(driver().typeText(number.substr(14)));
    // The result of this extra key is not asserted; the field's unchanged digits prove the
    // refusal.
    driver().typeText("9");
    EXPECT_EQ(digitsOf(numberPage->cardField()->text()), number) << "a 20th digit is refused";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-number.png")));
    ASSERT_TRUE(driver().tap(numberPage->nextButton()));

    auto infoPage = waitForTop<OpenFastWithCardInfoViewController>();
    ASSERT_TRUE(infoPage) << driver().describeScreen();
    const Value check = lastQuickPayFields("quickpayCheckCardBin");
    EXPECT_EQ(check["cardNo"].string(), number);
    EXPECT_EQ(check["bussinessType"].string(), "withdraw");
    EXPECT_EQ(check["accountNo"].string(), demo().accountNo);
    ASSERT_TRUE(infoPage->cardRequireInfo());
    EXPECT_EQ(infoPage->cardRequireInfo()->cardNO, number);
    EXPECT_EQ(infoPage->cardRequireInfo()->activity, "1") << "the JSON number 1 kept as text";
    settle();
    auto form = infoPage->cardInfoView();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->bankNameLabel()->text(), "中国建设银行");
    EXPECT_EQ(form->bankCardTypeLabel()->text(), "储蓄卡");
    EXPECT_EQ(form->bankCardLastNoLabel()->text(), "尾号0123");
    // The field pointer itself is null for a verified user, so a caller has to test it before use.
    // The same holds below for the expiry and security code of a debit card.
    EXPECT_FALSE(form->nameField()) << "a verified user's name is a label";
    ASSERT_TRUE(form->nameLabel());
    EXPECT_EQ(form->nameLabel()->text(), "*小明");
    EXPECT_FALSE(form->cardDateField()) << "a debit card has no expiry";
    EXPECT_FALSE(form->cvv2Field());
    ASSERT_TRUE(form->phoneField());
    EXPECT_FALSE(form->nextButton()->isEnabled());
    ASSERT_TRUE(driver().tap(form->phoneField()));
    const std::string reserved = "13612345678";
    ASSERT_TRUE(driver().typeText(reserved));
    EXPECT_TRUE(form->nextButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-holder.png")));
    ASSERT_TRUE(driver().tap(form->nextButton())) << driver().describeScreen();

    auto codePage = waitForTop<OpenFastValideCodeViewController>();
    ASSERT_TRUE(codePage) << driver().describeScreen();
    const Value send = lastQuickPayFields("quickpaySignSendMsg");
    // The exact key count makes the test fail on a field added to or dropped from the request,
    // even one not named below.
    EXPECT_EQ(send.dictionaryItems().size(), 14u);
    EXPECT_EQ(send["certType"].string(), "01");
    EXPECT_EQ(send["currency"].string(), "CNY");
    EXPECT_EQ(send["cvv"].string(), "");
    EXPECT_EQ(send["mobileNo"].string(), reserved);
    EXPECT_EQ(send["certNo"].string(), demo().idNo);
    // The form shows the name masked as "*小明", but the request must carry the account's full name.
    EXPECT_EQ(send["cardHolderName"].string(), demo().name);
    // The mask keeps the first three and last two digits: 13612345678 becomes 136, six stars and
    // 78.
    EXPECT_EQ(codePage->tipLabel()->text(), "已向手机号136******78发送短信验证码");
    ASSERT_TRUE(codePage->sendMessageBackDTO());
    EXPECT_EQ(codePage->sendMessageBackDTO()->bankNameAbbr, "中国建设银行") << "the form's bank name";

    // The resend opens only after 60 seconds on the clock.
    EXPECT_FALSE(codePage->regetButton()->isEnabled());
    // The wait is split as 58.5 + 1.5 = 60, so the button is checked shortly before the limit and
    // again once it is reached. Pending main-thread work runs before each look.
    advance(58.5);
    runMainUntilIdle();
    EXPECT_FALSE(codePage->regetButton()->isEnabled());
    EXPECT_NE(codePage->regetButton()->currentTitle(), "获取验证码");
    advance(1.5);
    runMainUntilIdle();
    EXPECT_TRUE(codePage->regetButton()->isEnabled());
    EXPECT_EQ(codePage->regetButton()->currentTitle(), "获取验证码");

    // A new code restarts the countdown and the next submission carries the new signing.
    const auto firstSigning = codePage->sendMessageBackDTO()->authPK;
    ASSERT_TRUE(driver().tap(codePage->regetButton()));
    // Button and counter are checked before the answer is awaited, so the countdown has to restart
    // with the tap itself.
    EXPECT_FALSE(codePage->regetButton()->isEnabled());
    EXPECT_EQ(codePage->second(), 60);
    // The changed key is the sign that the second answer has arrived; counting requests alone
    // would show just that it was sent.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return codePage->sendMessageBackDTO()->authPK != firstSigning;
        },
        30));
    EXPECT_EQ(quickPayRequests("quickpaySignSendMsg"), 2u);
    EXPECT_TRUE(waitForText("短信验证码发送成功，请查收！")) << driver().describeScreen();
    settle(8);
    EXPECT_EQ(codePage->tipLabel()->text(), "已向手机号136******78发送短信验证码") << "the tip stays";
    // Read after the resend, so that the code belongs to the signing that will be submitted.
    const auto code = CardManagementRole::latestCode(store(), reserved);
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver().tap(codePage->codeField()));
    // The spaces around the code are deliberate input: the button must still enable, and the
    // submitted phoneCode must arrive without them.
    ASSERT_TRUE(driver().typeText(" " + *code + " "));
    EXPECT_TRUE(codePage->nextButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(codePage->nextButton())) << driver().describeScreen();

    auto added = waitForTop<OpenFastSuccessViewController>();
    ASSERT_TRUE(added) << driver().describeScreen();
    const Value submit = lastQuickPayFields("quickpaySignSubmit");
    EXPECT_EQ(submit.dictionaryItems().size(), 8u);
    EXPECT_EQ(submit["phoneCode"].string(), *code) << "sent trimmed";
    // The submission has to quote the signing the page holds now. The next check rules out the
    // first one, which a page that cached its key would still send.
    EXPECT_EQ(submit["quickAuthId"].string(), codePage->sendMessageBackDTO()->authPK);
    EXPECT_NE(submit["quickAuthId"].string(), firstSigning);
    EXPECT_EQ(submit["platFormCode"].string(), "00");
    EXPECT_EQ(submit["terminal"].string(), "12");
    EXPECT_FALSE(submit["deviceId"].string().empty());
    EXPECT_EQ(notices, 1u);
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->IDIdentifyStatusFlag(), 3);
    EXPECT_EQ(user->Export_User_IdentifyFlag(), 2);
    settle();
    EXPECT_EQ(added->cardNoLabel()->text(), "中国建设银行  尾号0123");
    EXPECT_TRUE(waitForText("同意并开通澄苑")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-added.png")));

    // The fund agreement opens over the flow and "关闭" closes it.
    ASSERT_TRUE(driver().tapText("《服务协议》"));
    settle(2);
    // Follows the chain of presented controllers from the tab bar until the next one is a
    // navigation controller, which leaves presenter as the controller showing the agreement. If
    // there is none, the walk stops at the last controller and the cast below yields null, failing
    // the ASSERT.
    std::shared_ptr<platform::ui::ViewController> presenter = delegate_->tabBarVC();
    while (presenter && presenter->presentedViewController()
        && !std::dynamic_pointer_cast<platform::ui::NavigationController>(
            presenter->presentedViewController()))
        presenter = presenter->presentedViewController();
    ASSERT_TRUE(presenter);
    auto agreementFlow
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(presenter->presentedViewController());
    ASSERT_TRUE(agreementFlow) << driver().describeScreen();
    auto agreement = std::dynamic_pointer_cast<KVTransferServiceProtocolViewController>(
        agreementFlow->topViewController());
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->title(), "澄苑协议");
    const std::string address = agreement->protocolWebView()->request().url().absoluteString();
    EXPECT_NE(address.find("/qavClientApp/fund/SigningDoc/fundServiceProtocol.htm"), std::string::npos)
        << address;
    // The static host serves the agreement: the page shows the document, not an empty web view.
    EXPECT_EQ(address,
        apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true)
            + sandbox::FundRole::kServiceAgreementPath);
    auto web = agreement->protocolWebView();
    // The title is awaited because the document loads asynchronously; reading the body text
    // earlier could find it empty.
    ASSERT_TRUE(runMainUntil([&] { return web->title() == sandbox::FundRole::kServiceAgreementTitle; }, 10))
        << web->title() << " " << web->bodyText();
    EXPECT_NE(web->bodyText().find("第一条"), std::string::npos) << web->bodyText();
    ASSERT_TRUE(driver().tapText("关闭"));
    settle(2);
    // Asking the same presenter again shows that the agreement was dismissed, not just covered by
    // another page.
    EXPECT_FALSE(presenter->presentedViewController());

    ASSERT_TRUE(driver().tap(added->finishButton()));
    auto back = waitForTop<KVTakeCashViewController>();
    ASSERT_TRUE(back) << driver().describeScreen();
    EXPECT_EQ(back, withdrawal);
    EXPECT_TRUE(CardManagementRole::isFundOpen(store(), demo().loginName)) << "完 成 opened the fund";
    // Returning to the page is not enough, as its data may still be reloading. The predicate tests
    // the DTO for null before reading the card number and keeps polling until the new card is the
    // chosen one.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settleOnce();
            return back->withdrawDto() && WithdrawCashDTO::text(back->withdrawDto()->cardNo) == number;
        },
        30))
        << driver().describeScreen();
    EXPECT_FALSE(WithdrawCashDTO::text(back->withdrawDto()->quickAuthId).empty());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-back-on-withdrawal.png")));
    const auto cards = CardManagementRole::boundCards(store(), demo().loginName);
    // Exactly one card more than at the start rules out a duplicate binding. It also guarantees
    // that the list is not empty when back() reads the new card.
    ASSERT_EQ(cards.size(), cardsBefore + 1);
    EXPECT_EQ(cards.back()["tail"].string(), "0123");
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

} // namespace

// Adding a quick-pay credit card from the home header's bank-card shortcut: the bank-card page's
// "添加银行卡" starts the flow as a bank-card page does (no business type), the credit card's form asks
// for expiry, security code and reserved phone, and with the fund already open "完 成" goes straight
// back to the bank-card page.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastSuccessViewController.h"
#include "Src/CardManagement/Controller/OpenFastValideCodeViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"
#include "Src/CardManagement/View/OpenFastCardInfoView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Drives the pages with simulated taps and typing, from the home header through login, card
// number, card details, SMS code and success page, and back to the page where the flow began. The
// fixture adds nothing to its base, so the single test holds the whole walk. Order matters: a page
// has to be on top before its fields are touched, and a request's fields are read once the page
// that follows it has appeared. ASSERT guards pointers that later lines dereference, while EXPECT
// lets the walk go on after a mismatch.
class AddCreditCardFromHomeFlowTest : public cardtest::CardAppTest { };

TEST_F(AddCreditCardFromHomeFlowTest, ACreditCardFromTheBankCardPageReturnsThere)
{
    // The fund state is stored before the app launches, so the success page at the end finds the
    // fund open and has no offer to show.
    ASSERT_TRUE(CardManagementRole::setFundOpen(store(), demo().loginName, true));
    launchApp();
    navigation_ = homeNavigation();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bankCard"))) << driver().describeScreen();
    signInThroughLoginPage();
    auto bankPage = waitForTop<KVNewBankManageRootViewController>(60);
    ASSERT_TRUE(bankPage) << driver().describeScreen();
    settle();
    ASSERT_TRUE(tapAddCardRow(bankPage)) << driver().describeScreen();
    auto numberPage = waitForTop<OpenFastInputCardNumberViewController>();
    ASSERT_TRUE(numberPage);
    EXPECT_EQ(Config::currentConfig().fastCardType(), "0");
    settle();
    ASSERT_TRUE(numberPage->ocrnewGuideView()) << "the guide on the first visit";
    ASSERT_FALSE(numberPage->ocrnewGuideView()->isHidden());
    ASSERT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button())) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(numberPage->cardField()));
    ASSERT_TRUE(driver().typeText(CardManagementRole::demoCreditCardNo()));
    ASSERT_TRUE(driver().tap(numberPage->nextButton()));

    auto infoPage = waitForTop<OpenFastWithCardInfoViewController>();
    ASSERT_TRUE(infoPage) << driver().describeScreen();
    // The key must be absent from the recorded request, not merely hold another value; the same
    // check started from the withdrawal page carries "withdraw" here.
    EXPECT_FALSE(lastQuickPayFields("quickpayCheckCardBin").contains("bussinessType"));
    settle();
    auto form = infoPage->cardInfoView();
    EXPECT_EQ(form->bankCardTypeLabel()->text(), "信用卡");
    ASSERT_TRUE(form->cardDateField());
    ASSERT_TRUE(form->cvv2Field());
    ASSERT_TRUE(form->phoneField());
    // The security code's explanation covers the window and takes every touch until "知道了".
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("openfast.cvv2Help")));
    runMainUntilIdle();
    auto intro = form->cardIntroView();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(driver().findByText("卡安全码说明"));
    // Sizes scale with the screen width against a base of 375, while the left edge stays at 26. At
    // width 375 the panel is 323 by 228, leaving 26 on the right as well; at 750 it would be 646
    // by 456.
    const double u = platform::ui::Screen::mainScreen().bounds().size.width / 375.0;
    EXPECT_DOUBLE_EQ(intro->contentView()->frame().origin.x, 26);
    EXPECT_DOUBLE_EQ(intro->contentView()->frame().size.width, 323 * u);
    EXPECT_DOUBLE_EQ(intro->contentView()->frame().size.height, 228 * u);
    // The tap goes to a screen point, not to a view, so the hit test decides who receives it.
    // Walking up the superviews then accepts a hit on the overlay itself or on anything nested
    // inside it.
    auto hit = driver().tapAt(platform::testing::UIDriver::screenCenter(*form->phoneField()));
    bool inOverlay = false;
    for (auto view = hit; view; view = view->superview())
        inOverlay = inOverlay || view == intro;
    EXPECT_TRUE(inOverlay) << "the overlay takes the touch";
    EXPECT_FALSE(form->phoneField()->isFirstResponder());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-cvv2-intro.png")));
    ASSERT_TRUE(driver().tapText("知道了"));
    EXPECT_TRUE(intro->isHidden());
    ASSERT_TRUE(driver().tap(form->cvv2Field()));
    ASSERT_TRUE(driver().typeText("1234"));
    EXPECT_EQ(form->cvv2Field()->text(), "123") << "three digits at most";
    ASSERT_TRUE(driver().tap(form->phoneField()));
    ASSERT_TRUE(driver().typeText("13712345678"));
    // Security code and phone are both filled by now, so the missing expiry alone keeps the button
    // disabled.
    EXPECT_FALSE(form->nextButton()->isEnabled()) << "no expiry yet";
    // "完成" over the keypad writes the picker's choice into the expiry.
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    // The expected text comes from the picker itself, so the test does not depend on a fixed date.
    EXPECT_EQ(form->cardDateField()->text(), form->pickedExpiry());
    EXPECT_EQ(form->cardDateField()->text().size(), 7u) << "MM/yyyy";
    EXPECT_TRUE(form->nextButton()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-credit-holder.png")));
    ASSERT_TRUE(driver().tap(form->nextButton())) << driver().describeScreen();

    auto codePage = waitForTop<OpenFastValideCodeViewController>();
    ASSERT_TRUE(codePage) << driver().describeScreen();
    const Value send = lastQuickPayFields("quickpaySignSendMsg");
    EXPECT_EQ(send["cvv"].string(), "123");
    // The seven-character expiry is split by position: "09/2030" gives month "09" from index 0 and
    // the two-digit year "30" from index 5, skipping the slash and the century.
    const std::string expiry = form->cardDateField()->text();
    EXPECT_EQ(send["expMonth"].string(), expiry.substr(0, 2));
    EXPECT_EQ(send["expYear"].string(), expiry.substr(5, 2));
    EXPECT_EQ(send["cardType"].string(), "2");
    const auto code = CardManagementRole::latestCode(store(), "13712345678");
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver().tap(codePage->codeField()));
    ASSERT_TRUE(driver().typeText(*code));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(codePage->nextButton()));

    auto added = waitForTop<OpenFastSuccessViewController>();
    ASSERT_TRUE(added) << driver().describeScreen();
    settle();
    EXPECT_TRUE(added->isFundAccountOpen());
    EXPECT_FALSE(driver().findByText("同意并开通澄苑")) << "no offer with the fund open";
    EXPECT_EQ(added->cardNoLabel()->text(), "招商银行  尾号7890");
    // A baseline count, compared again after "完 成", shows that finishing sends no request to open
    // the fund.
    const auto opensBefore
        = apptest::appServer()
              .receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kFundOpenPath)
              .size();
    ASSERT_TRUE(driver().tap(added->finishButton()));
    auto back = waitForTop<KVNewBankManageRootViewController>();
    // Compares pointers: the flow has to return to the very controller it started from, not to a
    // new page of the same class.
    EXPECT_EQ(back, bankPage) << driver().describeScreen();
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kFundOpenPath)
                  .size(),
        opensBefore);
    // The list must hold a card before back() may be called on it; the newly bound card is
    // expected last.
    const auto cards = CardManagementRole::boundCards(store(), demo().loginName);
    ASSERT_FALSE(cards.empty());
    EXPECT_EQ(cards.back()["type_name"].string(), "信用卡");
}

} // namespace

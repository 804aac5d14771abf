// The agreements of the quick-pay signing: the bank's own agreement reached from the holder-data page
// of a card whose bank has one, and the agreement page's resource text when it is given no address.

#include "Tests/Src/CardManagement/CardTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/CardManagement/Controller/BankAgreementServiceViewController.h"
#include "Src/CardManagement/Controller/KVNewBankManageRootViewController.h"
#include "Src/CardManagement/Controller/OpenFastInputCardNumberViewController.h"
#include "Src/CardManagement/Controller/OpenFastWithCardInfoViewController.h"
#include "Src/CardManagement/View/KVOCRNewGuideView.h"

#include <gtest/gtest.h>

namespace {

using sandbox::CardManagementRole;

// Reaches the agreement page by two routes. The first drives the app's own screens from home
// through login, the bank page and card number entry to the holder page, whose agreement link must
// open the address held in the demo card's bin record. The second pushes the page directly with
// addresses that count as none and checks that the resource text takes the web view's place. On
// both routes the app is launched first, and each page is waited for or settled before it is
// touched.
class BankAgreementPageTest : public cardtest::CardAppTest { };

TEST_F(BankAgreementPageTest, TheBanksOwnAgreementOpensFromTheHolderPage)
{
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
    settle();
    // The guide view may be absent or hidden, so it is closed through its own button only when it
    // shows. Left open, it could take the taps meant for the card field.
    if (numberPage->ocrnewGuideView() && !numberPage->ocrnewGuideView()->isHidden()) {
        ASSERT_TRUE(driver().tap(numberPage->ocrnewGuideView()->button()));
    }
    ASSERT_TRUE(driver().tap(numberPage->cardField()));
    ASSERT_TRUE(driver().typeText(CardManagementRole::demoDebitCardNo()));
    ASSERT_TRUE(driver().tap(numberPage->nextButton()));
    auto infoPage = waitForTop<OpenFastWithCardInfoViewController>();
    ASSERT_TRUE(infoPage) << driver().describeScreen();
    settle();
    // The two taps depend on their order: the agreement text on the holder page comes first, then
    // the entry for the bank's own agreement.
    ASSERT_TRUE(driver().tapText("《服务协议》")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("银行服务协议")) << driver().describeScreen();
    auto agreement = waitForTop<BankAgreementServiceViewController>();
    ASSERT_TRUE(agreement) << driver().describeScreen();
    EXPECT_EQ(agreement->title(), "银行服务协议");
    EXPECT_EQ(agreement->protocolURLString(), CardManagementRole::demoDebitBin().dealURL);
    // The request is checked as well as the stored string, so an address that is kept but not
    // loaded into the web view fails here.
    EXPECT_EQ(agreement->protocolWebView()->request().url().absoluteString(),
        CardManagementRole::demoDebitBin().dealURL);
    EXPECT_TRUE(agreement->protocolWebView()->superview()) << "the web page is what the page shows";
}

TEST_F(BankAgreementPageTest, WithoutAnAddressThePageShowsTheAgreementText)
{
    launchApp();
    // An empty address and the two null-like texts must all count as no address.
    for (const char* address : { "", "(null)", "null" }) {
        SCOPED_TRACE(address);
        auto page = BankAgreementServiceViewController::create();
        page->setTitle("普路摩快捷协议");
        // The address is set before the push, so the page already has it when it comes on screen.
        page->setProtocolURLString(address);
        homeNavigation()->pushViewController(page, false);
        settle();
        EXPECT_FALSE(page->showsWebPage());
        EXPECT_FALSE(page->protocolWebView()->superview()) << "no web page";
        const auto& label = page->bankProtocolLabel();
        // A search backwards from position 0 can only match at index 0, so a result of 0 means the
        // text begins with this title; any other text gives npos.
        EXPECT_EQ(label->text().rfind("普路摩快捷支付服务协议", 0), 0u) << "the resource text";
        EXPECT_TRUE(driver().findByText(label->text())) << driver().describeScreen();
        // The label is as tall as the text wrapped to its width: nothing cut, and the first line at
        // the top of the page rather than centred in a taller label.
        EXPECT_NEAR(
            label->frame().size.height, label->sizeThatFits({ label->frame().size.width, 1e7 }).height, 1);
        EXPECT_GT(label->frame().size.height, 200) << "several lines";
        // An offset of -64 puts the top of the content 64 points below the top of the table.
        EXPECT_DOUBLE_EQ(page->tableView()->contentOffset().y, -64) << "the text starts below the bar";
        ASSERT_TRUE(driver().saveScreenshot(outputPath("bank-agreement-text.png")));
        // The page is popped so that the next address starts from the same navigation stack.
        homeNavigation()->popViewControllerAnimated(false);
        settle();
    }
}

} // namespace

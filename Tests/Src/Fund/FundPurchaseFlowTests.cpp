// Buying into the fund from the fund home: the company choice (the higher return first, equal returns
// the first company), the second company's account opened on the way, the order paid in the cashier and
// the success page; leaving before any account is open asks first.

#include "Tests/Src/Fund/FundTestSupport.h"

#include "Platform/UI/NavigationItem.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"
#include "Src/Fund/Import/View/FundSelectButton.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// The helpers run in a fixed order: openFundHome first, then chooseCompanyPage with the navigation
// it returned. Both return a value, and GoogleTest's ASSERT macros work only in functions
// returning void, so failures inside are recorded with EXPECT and the helper runs on. That is why
// the tests assert the page before using it.
class FundPurchaseFlowTest : public fundtest::FundAppTest {
protected:
    // The demo's fund not the pay fund: the home shows the introduction, whose start opens the choice.
    std::shared_ptr<platform::ui::NavigationController> openFundHome()
    {
        // The holding has to be in the store before the app starts and asks for it. It is 100000
        // fen, or 1,000.00 yuan, with the first company, and payFund = false is what makes the
        // home show the introduction instead of the held page.
        sandbox::FundRole::Holding held;
        held.companyId = "1";
        held.holdingFen = 100000;
        held.incomeFen = 1234;
        held.payFund = false;
        EXPECT_TRUE(sandbox::FundRole::setHolding(store(), demo().loginName, held));
        EXPECT_TRUE(sandbox::HomePageRole::addIcon(apptest::appServer(), { "homepage", "", "cyn", "澄苑" }));
        launchApp();
        EXPECT_TRUE(tapHomeTile("澄苑")) << driver().describeScreen();
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName))
            << driver().describeScreen();
        // The fund home is on top before its products have been answered, so the start button is
        // waited for separately.
        EXPECT_TRUE(runMainUntil(
            [&] { return driver().findByAccessibilityId("fundIntroduce.start") != nullptr; }, 30))
            << driver().describeScreen();
        settle();
        return navigation;
    }
    std::shared_ptr<FundProductSelectViewController> chooseCompanyPage(
        const std::shared_ptr<platform::ui::NavigationController>& navigation)
    {
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("fundIntroduce.start")));
        std::shared_ptr<FundProductSelectViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // Each poll assigns the cast result, which is null until the top page is of the
                // expected class. When the wait ends, page is already set for the caller.
                return static_cast<bool>(page = std::dynamic_pointer_cast<FundProductSelectViewController>(
                                             navigation->topViewController()));
            },
            30));
        // The company list, then the account query of the chosen company.
        EXPECT_TRUE(runMainUntil([&] { return page && !page->currentDto()->productId().empty(); }, 30));
        settle();
        return page;
    }
};

// Company 1 is preselected for its higher return, and the test then switches to company 2, where
// no account exists. Submitting has to open the account first and then place the order, so both
// requests are checked along with the final holding.
TEST_F(FundPurchaseFlowTest, TheSecondCompanyIsOpenedOnTheWayAndItsHoldingGrowsByTheAmount)
{
    auto navigation = openFundHome();
    auto page = chooseCompanyPage(navigation);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fundSelectState(), 0);
    EXPECT_EQ(page->currentDto()->companyId(), "1") << "3.89% before 3.72%";
    EXPECT_TRUE(page->selectView()->guangfaSelectButton()->isSelected());
    EXPECT_TRUE(driver().findByText("3.89%")) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundSelect.tile2222")));
    // The switch of company takes effect only after an answer, so the test waits for the new
    // company id before reading the opened state.
    ASSERT_TRUE(runMainUntil([&] { return page->currentDto()->companyId() == "2"; }, 30));
    settle();
    EXPECT_FALSE(page->currentCompanyIsOpened());
    EXPECT_TRUE(page->selectView()->huitianfuSelectButton()->isSelected());
    // The field takes yuan. 50 becomes 5000 fen, the figure expected both in the order's addAmount
    // and in the new holding.
    typeInto("fundImport.amount", "50");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-in-choose.png")));
    ASSERT_TRUE(driver().tapText("立即转入"));
    // The condition handed over is the backend's own record, so the payment counts as done when
    // the holding has changed and not when a page says so.
    payInCashier([&] { return holding("2") == 5000; });
    EXPECT_TRUE(FundRole::isOpen(store(), demo().loginName, "2"));
    auto opening = lastRequest(FundRole::kPursePath);
    const auto purse
        = apptest::appServer().receivedRequests(sandbox::HostRole::BackEnd, FundRole::kPursePath);
    // The path serves requests of more than one kind, told apart by the service field, so the
    // whole list is searched for one request matching in service, method, company and partner
    // together.
    bool opened = false;
    for (const auto& request : purse)
        opened = opened
            || (request.field("service") == "zoz_mobile_open_account" && request.method == "POST"
                && request.field("companyId") == "2" && request.field("partner") == "QAV-MOBILE");
    EXPECT_TRUE(opened) << "the opening is a POST of the plain fields";
    EXPECT_EQ(openedFields(FundRole::kCreateOrderPath)["companyId"], Value("2"));
    EXPECT_EQ(openedFields(FundRole::kCreateOrderPath)["addAmount"], Value("5000"));
    ASSERT_TRUE(waitForTop(navigation, FundPurchaseSuccessViewController::kClassName))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("成功转入50.00元"));
    // Leaving the success page must load the fund home afresh. Company 1 still holds its 1,000.00
    // but is not the pay fund, so 50.00 can come only from company 2.
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName)) << "back to the fund home";
    // All products again: the second company's fund, the only pay fund now, is shown.
    EXPECT_TRUE(runMainUntil([&] { return labelText("fund.holding") == "50.00"; }, 30))
        << labelText("fund.holding");
}

TEST_F(FundPurchaseFlowTest, EqualReturnsChooseTheFirstCompanyAndItsTileShowsIt)
{
    // The yields are changed before the app starts, so the first answer already has them equal.
    // With no higher return to go by, company 1 wins the tie.
    ASSERT_TRUE(FundRole::setProductYield(store(), "1", "0.0345"));
    ASSERT_TRUE(FundRole::setProductYield(store(), "2", "0.0345"));
    auto navigation = openFundHome();
    auto page = chooseCompanyPage(navigation);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentDto()->companyId(), "1");
    EXPECT_TRUE(page->selectView()->guangfaSelectButton()->isSelected());
    EXPECT_FALSE(page->selectView()->huitianfuSelectButton()->isSelected());
    // 0.0345 is shown as 3.45%, once on each of the two tiles; finding it twice shows that neither
    // tile kept an older figure.
    EXPECT_EQ(driver().findAllByText("3.45%").size(), 2u);
}

// Company 2 is chosen because its account is not open, which is the state in which going back
// asks. Cancelling must leave the very same page object on top, and the second half of the test
// goes on using it.
TEST_F(FundPurchaseFlowTest, LeavingBeforeAnyAccountIsOpenAsksFirstAndARefusedAmountSendsNothing)
{
    auto navigation = openFundHome();
    auto page = chooseCompanyPage(navigation);
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundSelect.tile2222")));
    ASSERT_TRUE(runMainUntil([&] { return page->currentDto()->companyId() == "2"; }, 30));
    settle();
    page->backNavItemTapped();
    ASSERT_TRUE(waitForText("尚未开户,确定返回", 10)) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("取消"));
    settle();
    EXPECT_EQ(navigation->topViewController(), page);

    // The amount refused on the page: nothing is opened or ordered.
    typeInto("fundImport.amount", "0.5");
    EXPECT_TRUE(driver().findByText("转入金额必须大于或等于1")) << "told when the field is left";
    // The same message is expected twice. The pause lets the first one go; without it the check
    // after submitting could be met by the text from leaving the field.
    settle(12);
    ASSERT_TRUE(driver().tapText("立即转入"));
    EXPECT_TRUE(waitForText("转入金额必须大于或等于1", 5)) << "and again on submit";
    // Both effects of a submit are ruled out: no order request exists, and company 2's account is
    // still closed, so the amount is checked before the account is opened.
    EXPECT_FALSE(lastRequest(FundRole::kCreateOrderPath));
    EXPECT_FALSE(FundRole::isOpen(store(), demo().loginName, "2"));
}

// A web page starts the flow through a named unit with JSON parameters. With a productId the page
// opens in state 2 for that product; without one it opens in state 0, where the company is chosen.
// The unit's bare name with no parameters leads to the fund home.
TEST_F(FundPurchaseFlowTest, AWebPagesTransferInReadsTheProductFirstOrChoosesTheCompany)
{
    launchSignedIn();
    auto navigation = homeNavigation();
    auto web = KVWebViewController::initWithUrl("about:blank");
    navigation->pushViewController(web, false);
    settle();
    web->openUnit("ChengYuan.TransferInto", R"({"productId":"1","openStatus":"T"})");
    std::shared_ptr<FundProductSelectViewController> page;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(page = std::dynamic_pointer_cast<FundProductSelectViewController>(
                                         navigation->topViewController()));
        },
        30));
    EXPECT_EQ(page->fundSelectState(), 2);
    EXPECT_TRUE(page->isFromeLicai());
    EXPECT_EQ(page->fundHomeDTO()->productId(), "1");
    EXPECT_EQ(openedFields(FundRole::kHomePath)["productId"], Value("1")) << "the one product was read";
    // The first page is popped so that the web page is on top again. Otherwise the next wait would
    // start with the earlier transfer page still showing.
    navigation->popViewControllerAnimated(false);
    settle();
    web->openUnit("ChengYuan.TransferInto", R"({"openStatus":"F"})");
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The page is read anew on each poll and is null while another class is on top, so it
            // is tested before its state is asked. State 0 also sets it apart from the page opened
            // earlier in state 2.
            page
                = std::dynamic_pointer_cast<FundProductSelectViewController>(navigation->topViewController());
            return page && page->fundSelectState() == 0;
        },
        30));
    EXPECT_TRUE(page->isFromeLicai());
    navigation->popViewControllerAnimated(false);
    settle();
    web->openUnit("ChengYuan", "");
    EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName));
}

} // namespace

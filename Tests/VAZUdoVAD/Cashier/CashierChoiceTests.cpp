// Changing the pay method inside the cashier against the sandbox: the list's rows, a pick, the marked
// row, a refused credit offer, the new-card row and the discount details.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include "Apps/WalletHost/WalletHostPayment.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayCouponDetailViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQDisCountHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQUpgradeAccountLevelWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintNavigationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/WQContaintViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/WebView/WebView.h"

#include <gtest/gtest.h>

namespace {

using cashiertest::CashierSandboxTest;
using platform::Value;
using sandbox::PaymentCashier;

// Opens an order in the sandbox, changes the pay method through the pages stacked in the cashier's
// popup, and checks the result on the page, in the store or at caller_. The cashier is the root of
// that stack and the method list or discount details are pushed above it, so comparing top() with
// cashierPage() shows whether a pick has returned. The list behaves differently when it is the
// first page the payer sees, and the tests cover both ways in.
class CashierChoiceTest : public CashierSandboxTest {
protected:
    // Takes the container's root and not its top, so the cashier can be reached while another page
    // covers it. Null once the popup has gone.
    std::shared_ptr<WQSampleCashierController> cashierPage()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c ? std::dynamic_pointer_cast<WQSampleCashierController>(c->rootViewController()) : nullptr;
    }
    // The page currently shown in the popup; null when there is no popup or it has no navigation
    // stack.
    std::shared_ptr<platform::ui::ViewController> top()
    {
        auto c = std::dynamic_pointer_cast<WQContaintViewController>(wq_popupViewController(*caller_));
        return c && c->nav() ? c->nav()->topViewController() : nullptr;
    }
    void openList()
    {
        // Expects the cashier to be on top. The second gives the push time to finish, and the type
        // check stops a test early if the tap opened something else.
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQCashierListView_clickButton")));
        driver().advance(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<WQSelectPayMethodController>(top()))
            << driver().describeScreen();
    }
};

TEST_F(CashierChoiceTest, TheNewCardRowFollowsTheRunOfUsableModes)
{
    struct RowCase {
        std::vector<bool> usable;
        std::size_t row;
    };
    // The row equals the number of usable modes counted from the start. With { true, true, false }
    // it is 2, just before the refused mode; with { true, true } it is also 2, past the last one;
    // a refused first mode or an empty list gives 0.
    const RowCase cases[] = {
        { { true, true, false }, 2 }, { { false, true }, 0 }, { {}, 0 }, { { true, true }, 2 },
        { { true, false, true }, 1 }, // the run stops at the first refused mode
    };
    for (const auto& c : cases)
        EXPECT_EQ(WQSelectPayMethodController::newCardRowFor(c.usable), c.row) << c.usable.size();
}

TEST_F(CashierChoiceTest, PickingTheCardMakesItTheCashiersMethodAndTheMarkedRowOnlyReturns)
{
    openDemoOrder("CH1", 10000);
    auto page = cashierPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->payMethodView()->midLabel()->text(), "账户余额");
    openList();
    auto list = std::dynamic_pointer_cast<WQSelectPayMethodController>(top());
    // Three modes plus one null entry. The null holds the place of the new-card row, so code
    // walking these items must expect it.
    ASSERT_EQ(list->payMehtodItems().size(), 4u);
    EXPECT_EQ(list->payMehtodItems()[3], nullptr) << "every mode usable: the new card last";
    EXPECT_TRUE(driver().findByText("账户余额 (12888.50元可用)"));
    EXPECT_TRUE(driver().findByText("限额：50000元/笔,200000元/日"));
    auto balanceCell = std::dynamic_pointer_cast<WQPayMethodCell>(
        list->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
    ASSERT_TRUE(balanceCell);
    EXPECT_FALSE(balanceCell->selectedIcon()->isHidden()) << "the checked mode carries the mark";
    driver().saveScreenshot(outputPath("cashier-pay-methods.png"));

    // The tap looks for the list row's own spelling, with two spaces after the bank's name and one
    // before the bracket. The cashier shows the same card without spaces, as checked below.
    ASSERT_TRUE(driver().tapText("中国银行  储蓄卡 (6688)"));
    driver().advance(1);
    EXPECT_EQ(top(), page) << "back on the cashier";
    EXPECT_EQ(page->selectPaymodeIndex(), 1);
    EXPECT_EQ(page->payMethodView()->midLabel()->text(), "中国银行储蓄卡(6688)");
    // The test still holds the list after it left the stack, so it can see that the mark moved
    // together with the cashier's index.
    EXPECT_EQ(list->selectIndex(), 1);

    openList();
    // The card is now the marked row. Tapping it pops the list without changing the index, which
    // stays 1.
    ASSERT_TRUE(driver().tapText("中国银行  储蓄卡 (6688)"));
    driver().advance(1);
    EXPECT_EQ(top(), page) << "the marked row only returns";
    EXPECT_EQ(page->selectPaymodeIndex(), 1);

    // Paid with the card: the balance stays.
    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().typeText(sandbox::LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "CH1") == "paid"; }));
    // The newest bill is the last one, and its type code proves that the picked card was charged
    // and not the default balance.
    EXPECT_EQ(PaymentCashier::bills(store(), demo_.alias).back()["pay_type_code"], Value("QAV_QUICKPAY"));
    runMainUntilIdle();
    driver().advance(3);
}

TEST_F(CashierChoiceTest, ARefusedCreditOfferShowsTheToastAndTheMarkStays)
{
    openDemoOrder("CH2", 10000);
    // The credit is used up elsewhere between the cashier's opening and the pick.
    ASSERT_TRUE(store().execute(
        "UPDATE payment_accounts SET credit_used_fen = credit_limit_fen - 5000 WHERE alias = ?",
        { demo_.alias }));
    openList();
    auto list = std::dynamic_pointer_cast<WQSelectPayMethodController>(top());
    ASSERT_TRUE(driver().tapText("青禾 (0.00元可用)"));
    // The refusal comes with the server's reply, so the toast has to be waited for; checking right
    // after the tap would be too early.
    ASSERT_TRUE(runMainUntil([&] {
        return driver().findByText(WQSelectPayMethodController::kCreditRefusedMessage) != nullptr;
    })) << driver().describeScreen();
    EXPECT_EQ(top(), list) << "the page stays";
    EXPECT_EQ(list->selectIndex(), 0) << "the mark stays on the balance";
    // Exactly one query: the pick asks the server once, and opening the cashier or the list
    // doesn't ask at all.
    EXPECT_TRUE(sandbox::PaymentServer::receivedTexts(store(), "creditPay/queryCreditInfo.do").size() == 1);
    driver().advance(3);
}

TEST_F(CashierChoiceTest, TheNewCardRowPresentsTheAddCardPage)
{
    openDemoOrder("CH3", 10000);
    int reported = 0;
    openList();
    auto list = std::dynamic_pointer_cast<WQSelectPayMethodController>(top());
    // Keeps the handler already installed and calls it from the counting one, so the test observes
    // the choice without changing what the cashier does with it. The same wrapping is used in the
    // two first-page tests below.
    auto handler = list->selectionPayMethodHandler();
    list->setSelectionPayMethodHandler([&, handler](long index) {
        ++reported;
        handler(index);
    });
    ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付"));
    driver().advance(1);
    // The page may be presented by the caller or by the navigation controller around it, so both
    // are tried before the test gives up. Later tests look it up the same way.
    auto presented = caller_->presentedViewController();
    if (!presented)
        presented = navigation_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented);
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->viewControllers().front()));
    // The list handles the new card itself when the cashier lies beneath it. Opened as the first
    // page it reports kNewCardIndex instead, as the CH6 test shows.
    EXPECT_EQ(reported, 0) << "over the cashier the choice is not reported";
}

TEST_F(CashierChoiceTest, TheDiscountDetailsListTheTotalAndEachLine)
{
    // The promotions are stored while the order is being set up, before the cashier opens, so they
    // are part of what it loads. Both apply to the balance, the method selected at the start.
    openDemoOrder("CH4", 10000, true, [this](auto&, PaymentCashier::Order&) {
        EXPECT_TRUE(
            PaymentCashier::addPromotion(store(), { "CH4", "BALANCE", "sale", "S1", "立减2元", 200, "" }));
        EXPECT_TRUE(
            PaymentCashier::addPromotion(store(), { "CH4", "BALANCE", "coupon", "C1", "满减券", 500, "" }));
    });
    ASSERT_TRUE(driver().findByText("优惠信息"));
    ASSERT_TRUE(cashierPage());
    ASSERT_TRUE(driver().tap(cashierPage()->discountHintView()->clickButton()));
    driver().advance(1);
    auto details = std::dynamic_pointer_cast<WQPayCouponDetailViewController>(top());
    ASSERT_TRUE(details) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("优惠详情"));
    EXPECT_TRUE(driver().findByText("订单金额"));
    EXPECT_TRUE(driver().findByText("100.00"));
    // The coupon of 500 hundredths appears as a negative amount in the same two-decimal form as
    // the order's 100.00.
    EXPECT_TRUE(driver().findByText("-5.00"));
    driver().saveScreenshot(outputPath("cashier-discount-details.png"));

    // Replaces the rows directly to reach line types the order above doesn't have. Types 1 and 4
    // show the words for a random amount, even where type 1 carries "-1.00"; type 2 shows its
    // saveMoney.
    details->setDataList(
        { Value::dictionary({ { "type", 1LL }, { "title", "随机立减" }, { "saveMoney", "-1.00" } }),
            Value::dictionary({ { "type", 4LL }, { "title", "渠道随机" }, { "saveMoney", Value() } }),
            Value::dictionary({ { "type", 2LL }, { "title", "电子券" }, { "saveMoney", "-5.00" } }) });
    const std::pair<std::string, std::string> rows[] = { { "订单金额", "100.00" }, { "随机立减", "金额随机" },
        { "渠道随机", "金额随机" }, { "电子券", "-5.00" } };
    // Row 0 is the order's total, so three lines of data make four rows and data line n sits in
    // row n + 1.
    for (long i = 0; i < 4; ++i)
        EXPECT_EQ(details->rowTexts(i), rows[i]) << i;
    details->setDataList({});
    // The total stays even with no discount lines, so the count is 1 and not 0.
    EXPECT_EQ(details->numberOfRowsInSection(*details->tableView(), 0), 1);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPayCouponDetailViewController_back")));
    driver().advance(1);
    EXPECT_EQ(top(), cashierPage());
}

TEST_F(CashierChoiceTest, AListOpenedFirstReportsEvenTheMarkedRowAndItsCloseCancels)
{
    auto inactive
        = [](PaymentCashier::Account& account, PaymentCashier::Order&) { account.activated = false; };
    // An account that isn't activated makes the cashier open with the list on top, while the
    // cashier page is already the root beneath it.
    openDemoOrder("CH5", 10000, true, inactive);
    auto list = std::dynamic_pointer_cast<WQSelectPayMethodController>(top());
    ASSERT_TRUE(list) << "an account that is not activated sees the list first";
    EXPECT_TRUE(list->isFirstIn());
    std::vector<long> reported;
    auto handler = list->selectionPayMethodHandler();
    list->setSelectionPayMethodHandler([&, handler](long index) {
        reported.push_back(index);
        handler(index);
    });
    // The balance is already marked. On a list reached from the cashier this tap would only
    // return, as in the CH1 test; here the payer hasn't chosen yet, so index 0 is reported and the
    // cashier appears.
    ASSERT_TRUE(driver().tapText("账户余额 (12888.50元可用)"));
    driver().advance(1);
    EXPECT_EQ(reported, std::vector<long> { 0 }) << "the marked row is reported on a first page";
    EXPECT_EQ(top(), cashierPage());

    // Back on the list (opened first again), its close button cancels once the popup has gone.
    cashierPage()->changePayMethodWhenFirstIn();
    driver().advance(1);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQSelectPayMethodController_back")));
    // Checked before any time passes: the cancel is tied to the end of the popup's exit, not to
    // the tap.
    EXPECT_EQ(caller_->cancels, 0) << "not before the popup has gone";
    driver().advance(1);
    runMainUntilIdle();
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_FALSE(wq_popupViewController(*caller_));
}

TEST_F(CashierChoiceTest, TheNewCardRowOnAFirstPageReportsTheNoModeIndexAndClosesTheCashier)
{
    auto inactive
        = [](PaymentCashier::Account& account, PaymentCashier::Order&) { account.activated = false; };
    openDemoOrder("CH6", 10000, true, inactive);
    auto list = std::dynamic_pointer_cast<WQSelectPayMethodController>(top());
    ASSERT_TRUE(list);
    std::vector<long> reported;
    auto handler = list->selectionPayMethodHandler();
    list->setSelectionPayMethodHandler([&, handler](long index) {
        reported.push_back(index);
        handler(index);
    });
    int destroyed = 0;
    // Counts the notification that tells the cashier to go away. The callback writes to a local
    // through a reference, so the observer is removed as soon as the tap has played out.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WQPayCommon::kDestoryCashierDeskNotification, nullptr,
        [&](const platform::Notification&) { ++destroyed; });
    ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付"));
    driver().advance(1);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    // Here the choice does reach the handler, with the special index in place of a mode's
    // position, and the add-card page is presented as well.
    EXPECT_EQ(reported, std::vector<long> { WQSelectPayMethodController::kNewCardIndex });
    EXPECT_EQ(destroyed, 1);
    auto presented = caller_->presentedViewController();
    if (!presented)
        presented = navigation_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented);
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->viewControllers().front()));
}

TEST_F(CashierChoiceTest, ARefusedModesHighlightedTipsLinkToTheAccountCategoryPage)
{
    openDemoOrder("CH7", 10000);
    // Built by hand, since the demo order has no refused balance. The two tip texts come as
    // separate fields, and the cell joins them with a space.
    auto mode = std::make_shared<WQMPayModeStamp>(
        Value::dictionary({ { "name", "账户余额" }, { "payTypeCode", "QAV_BALANCE" }, { "isUsable", false },
            { "tips", "余额不足" }, { "highlightTips", "立即升级" }, { "balance", "100" } }));
    auto cell = WQPayMethodCell::create();
    // The cell is in no table, so it gets its frame and layout pass from the test.
    cell->setFrame({ 0, 0, 375, 60 });
    cell->setInfoModel(mode);
    cell->layoutIfNeeded();
    EXPECT_EQ(WQPayMethodCell::limitText(*mode), std::optional<std::string>("余额不足 立即升级"));
    const auto text = cell->limitLable()->attributedText();
    // In "余额不足 立即升级" the plain tips take positions 0 to 3 and the space position 4, so 5 is the
    // first linked character. Position 1, checked next, lies inside the plain part.
    const auto linked = text.attributesAtIndex(5);
    EXPECT_EQ(linked.link, std::optional<std::string>(WQPayMethodCell::accountCategoryURL()));
    EXPECT_FALSE(text.attributesAtIndex(1).link.has_value()) << "the plain tips carry no link";
    // rfind with start 0 can match only at the beginning, so a result of 0 means the address
    // starts with the wallet's base URL.
    EXPECT_EQ(WQPayMethodCell::accountCategoryURL().rfind(WQWalletWapBaseURL(), 0), 0u);
    EXPECT_NE(WQPayMethodCell::accountCategoryURL().find(
                  "category/doAccountCategoryInit.htm?terminalType=sdk&backUrl="),
        std::string::npos);

    // An address other than the cell's own is dropped: after the loop is drained, neither possible
    // presenter shows a page.
    WQPayMethodCell::openLink("https://elsewhere.example/");
    runMainUntilIdle();
    EXPECT_FALSE(caller_->presentedViewController() || navigation_->presentedViewController())
        << "only the fixed template's link opens";
    WQPayMethodCell::openLink(WQPayMethodCell::accountCategoryURL());
    driver().advance(1);
    auto presented = caller_->presentedViewController();
    if (!presented)
        presented = navigation_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented);
    ASSERT_TRUE(nav);
    auto page
        = std::dynamic_pointer_cast<WQUpgradeAccountLevelWebViewController>(nav->viewControllers().front());
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("账户类别")) << driver().describeScreen();
    ASSERT_TRUE(page->loadErrorWeb());
    EXPECT_EQ(page->loadErrorWeb()->request().url().absoluteString(), page->url())
        << "the page loads the address it was given";
    using Nav = platform::ui::WebViewDelegate::NavigationType;
    struct Case {
        std::string address;
        bool loads;
    };
    // Custom schemes and local files are refused, while ordinary https pages load. The back
    // address with a slash added counts as one more page, because the comparison with backUrl is
    // exact.
    for (const Case& c : std::vector<Case> {
             { "wqpay://open?x=1", false },
             { "file:///etc/hosts", false },
             { "https://wallet.example/category/next.htm", true },
             { page->backUrl() + "/", true },
         }) {
        auto address = platform::net::URL::parse(c.address);
        ASSERT_TRUE(address) << c.address;
        EXPECT_EQ(page->shouldStartLoadWithRequest(
                      *page->loadErrorWeb(), platform::net::URLRequest(*address), Nav::LinkClicked),
            c.loads)
            << c.address;
    }
    EXPECT_EQ(nav->presentingViewController() != nullptr, true) << "no other address closes the page";
    // pageDidTurnTo returns whether the address closes the page. Added query text makes it a
    // different address, so the page stays until the exact one arrives.
    EXPECT_FALSE(page->pageDidTurnTo(page->backUrl() + "?x=1")) << "only the exact back address closes it";
    EXPECT_TRUE(page->pageDidTurnTo(page->backUrl()));
    driver().advance(1);
    EXPECT_FALSE(nav->presentingViewController()) << "the back address closes the page";
}

TEST_F(CashierChoiceTest, TheCategoryPageShowsThePayersCategoryAndItsWayUpClosesItOverTheCashier)
{
    // The category limit of 1000 is below the order's 1288, so the balance comes back refused with
    // the tips about the account category.
    openDemoOrder(
        "CH8", 1288, true, [](auto&, PaymentCashier::Order& order) { order.categoryBalanceLimitFen = 1000; });
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    ASSERT_TRUE(model);
    std::shared_ptr<WQMPayModeStamp> balance;
    // Looks the balance up by its type code, so the test doesn't depend on where a refused mode is
    // placed in the list.
    for (const auto& mode : model->payModeStamp())
        if (mode->payTypeCode() == std::optional<std::string>("QAV_BALANCE"))
            balance = mode;
    ASSERT_TRUE(balance);
    EXPECT_EQ(WQPayMethodCell::limitText(*balance),
        std::optional<std::string>(
            std::string(PaymentCashier::kCategoryLimitTips) + " " + PaymentCashier::kCategoryLimitLink));
    WQPayMethodCell::openLink(WQPayMethodCell::accountCategoryURL());
    driver().advance(1);
    auto presented = caller_->presentedViewController();
    if (!presented)
        presented = navigation_->presentedViewController();
    auto nav = std::dynamic_pointer_cast<platform::ui::NavigationController>(presented);
    ASSERT_TRUE(nav);
    auto page
        = std::dynamic_pointer_cast<WQUpgradeAccountLevelWebViewController>(nav->viewControllers().front());
    ASSERT_TRUE(page);
    auto web = page->loadErrorWeb();
    ASSERT_TRUE(web);
    // The page's content arrives through the main loop. A link in it shows that the body is there
    // to be read.
    ASSERT_TRUE(runMainUntil([&] { return !web->links().empty(); })) << web->bodyText();
    driver().advance(1);
    const std::string body = web->bodyText();
    EXPECT_NE(body.find("您当前为II类账户：余额支付单日限额1万元"), std::string::npos)
        << "the payer is verified, not advanced: " << body;
    // The limit of 1000 set on the order appears here as 10元, so the page reflects this payer's
    // data and isn't fixed text.
    EXPECT_NE(body.find("III类账户：余额支付单笔限额10元"), std::string::npos) << body;
    ASSERT_EQ(web->links().size(), 1u);
    EXPECT_EQ(web->links().front().text, "提升账户类别");
    // The page closes only on its exact back address, so this link works as the way out only while
    // the two strings are equal.
    EXPECT_EQ(web->links().front().href, page->backUrl())
        << "the way up leads to the address the page closes on";
    driver().saveScreenshot(outputPath("account-category-page.png"));
    web->followLink(web->links().front().href);
    // Following the link and closing take several turns of the loop. Up to eight steps of 0.25 s
    // give it 2 s, and the loop ends early once the page is dismissed.
    for (int i = 0; i < 8 && nav->presentingViewController(); ++i) {
        runMainUntilIdle();
        driver().advance(0.25);
    }
    EXPECT_FALSE(nav->presentingViewController()) << "the page closed";
    EXPECT_EQ(caller_->cancels, 0) << "the order stays as it was";
}

} // namespace

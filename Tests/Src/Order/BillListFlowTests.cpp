// The bill list as a user reaches it from the home page's "账单" against the sandbox: paging with the
// footers, the empty list, the failures, and the bills that a recharge and a transfer leave, filtered
// by kind and opened.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/LifePay/LifePayRole.h"
#include "Sandbox/Backend/MobileRecharge/MobileRechargeRole.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/View/KVTakeCashRootView.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/Order/Controller/RefundDetailsViewController.h"
#include "Src/Order/Model/RefundDetailsService.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Order/Model/OrderBaseManagerDTO.h"
#include "Src/Order/View/KVBillListTableViewCell.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Src/More/Help/HelpCenterWebViewController.h"
#include "Src/UIWebView/WebViewErrorView.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;
using sandbox::BillListRole;

// A bill's detail as its list opens it: the row tapped, the detail's mode, the detail query (a
// secure GET of `service` to `path` with these fields) and the texts the detail shows.
struct BillDetailCase {
    long orderMode; // the list's kind
    const char* rowText;
    // The detail numbers its modes apart from the list's kinds: a life payment is listed under
    // kind 2 and opens with mode 7, while a card transfer is 4 in both.
    long billMode;
    const char* path;
    const char* service;
    // These fields are compared one by one; others that the query carries are not looked at.
    std::vector<std::pair<const char*, const char*>> fields;
    // May be empty, as for the unpaid life payment, and then no text is checked.
    std::vector<const char*> shown;
};

// The waiting helpers share one counter, listRequests_: the list requests already accounted for.
// waitForBills() and waitForAnotherPage() wait until the server has seen more than that and then
// take over the new total. A list load that a test causes must be met by one of them before the
// next one, or the next wait is satisfied by the old request and the checks run too early.
class BillListFlowTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        BillListRole::install(apptest::appServer(), apptest::appEnvelope());
        KVBillManageRootViewController::setEventRecorder(
            [this](const std::string& id, const Value& keys, const Value& values) {
                EXPECT_EQ(id, "click");
                EXPECT_EQ(keys, Value::array({ Value("clickno") }));
                // The last digits are the chosen item's place in the menu, counted from one: the
                // first item gives 130001, and kind 6, the sixth item, gives 130006.
                clicks_.push_back(values[0].string());
            });
    }
    void TearDown() override
    {
        // The recorder captured this fixture, so it has to go before the fixture does; a click
        // reported later would write into a destroyed list.
        KVBillManageRootViewController::setEventRecorder(nullptr);
        apptest::appServer().clearFaults();
        MoneyAppTest::TearDown();
    }

    // A bill of the signed-in account; `unpaid` lists it as waiting for its payment.
    BillListRole::Bill accountBill(
        long productType, const std::string& name, long long fen, bool unpaid = false)
    {
        BillListRole::Bill bill;
        bill.alias = demo().loginName;
        bill.productType = productType;
        bill.orderName = name;
        bill.payFen = fen;
        // A bill that is not marked unpaid keeps the default status of BillListRole::Bill. Code
        // and text are set together, since the list shows the text while the detail decides by the
        // code whether to offer payment.
        if (unpaid) {
            bill.status = "01";
            bill.statusCn = "等待付款";
        }
        return bill;
    }
    // Bill i is told apart by name, amount, number and time. The first of "订单" is 订单1, 1.00 yuan,
    // TC1000 and one minute old; the 45th is 订单45, 1.44 yuan, TC1044 and 45 minutes old. A second
    // call counts from TC1000 again, so the numbers are distinct within one call.
    void seedBills(int count, long type, const std::string& name)
    {
        const double now = platform::Clock::current().now();
        for (int i = 0; i < count; ++i) {
            auto bill = accountBill(type, name + std::to_string(i + 1), 100 + i);
            bill.merOrderNo = "TC" + std::to_string(1000 + i);
            // Steps of a minute give a definite order, newest first. Forty-five bills reach 45
            // minutes back, so a test that expects one month heading needs a clock that is further
            // than that into its month.
            bill.createdAt = now - 60.0 * (i + 1);
            ASSERT_TRUE(BillListRole::seedBill(store(), bill));
        }
    }

    // From the home page's bill button, through the sign-in, to the bill list.
    std::shared_ptr<KVBillManageRootViewController> openBillsSigningIn()
    {
        // Bills, faults and the remembered kind must be set before this call: the page sends its
        // first list request on the way, and waitForBills() already waits for it and counts it.
        launchApp();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.bills"))) << driver().describeScreen();
        signInThroughLoginPage();
        return waitForBills();
    }
    // EXPECT stands here because gtest's ASSERT cannot be used in a function that returns a value.
    // A page that never came is returned as null, so callers assert on the result before they use
    // it.
    std::shared_ptr<KVBillManageRootViewController> waitForBills()
    {
        std::shared_ptr<KVBillManageRootViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // While the login or home page is still on top the cast gives null, and the wait
                // goes on.
                page = std::dynamic_pointer_cast<KVBillManageRootViewController>(
                    homeNavigation()->topViewController());
                return page != nullptr;
            },
            60))
            << driver().describeScreen();
        // The page can be on top before its request has reached the server, so its arrival alone
        // is not enough. Settling afterwards lets the answer be shown, and the count is read last
        // so that it includes requests sent meanwhile.
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(BillListRole::kListPath) > listRequests_; }, 60));
        settle();
        listRequests_ = requestsTo(BillListRole::kListPath);
        return page;
    }
    // Reads the latest list request, so it says something about an action only once that action's
    // request has been waited for.
    Value lastListFields() { return lastFields(BillListRole::kListPath, BillListRole::kListService); }
    // Asks the page as the table's data source instead of counting cells on screen, so rows out of
    // sight are included. The load-more row counts too: a first page of twenty bills gives 21.
    long rowsShown(const std::shared_ptr<KVBillManageRootViewController>& page)
    {
        auto& table = *page->tableView();
        long rows = 0;
        for (long s = 0; s < page->numberOfSectionsInTableView(table); ++s)
            rows += page->numberOfRowsInSection(table, s);
        return rows;
    }
    // The end of the list in sight, as a finger scrolling down leaves it.
    void scrollToEnd(const std::shared_ptr<KVBillManageRootViewController>& page)
    {
        auto& table = *page->tableView();
        // The content size is up to date only after layout; a stale one would give the end of the
        // list as it was before the last page was added.
        table.layoutIfNeeded();
        // A list of height 1000 in a table of 600 scrolls to 400. One of height 300 would give
        // -300, so a list shorter than the table stays at 0.
        const double end = table.contentSize().height - table.bounds().size.height;
        table.setContentOffset({ 0, end > 0 ? end : 0 });
        runMainUntilIdle();
    }
    // Waits for the next list request of whatever origin, a further page as well as a reload from
    // page 1. Call it after the action: a request already sent inside the tap counts, as the total
    // is compared with the one taken at the last wait.
    void waitForAnotherPage()
    {
        ASSERT_TRUE(runMainUntil([&] { return requestsTo(BillListRole::kListPath) > listRequests_; }, 60));
        settle();
        listRequests_ = requestsTo(BillListRole::kListPath);
    }

    // The list of kind `orderMode`, opened from the home page through the sign-in.
    std::shared_ptr<KVBillManageRootViewController> openList(long orderMode)
    {
        // The kind is set before the launch because the page reads the remembered kind when it
        // loads; set later, it would not reach the first request.
        UserCenter::defaultCenter().setOrderMode(orderMode);
        return openBillsSigningIn();
    }
    // Taps the list row showing `rowText` and waits for its detail's data; nullptr (the failure
    // said) when the detail page or its data does not come.
    std::shared_ptr<KVBillDetailViewController> openDetailFrom(const std::string& rowText)
    {
        EXPECT_TRUE(driver().tapText(rowText)) << driver().describeScreen();
        settle();
        // If the tap hit nothing that opens a detail, another page is on top and the cast gives
        // null.
        auto detail
            = std::dynamic_pointer_cast<KVBillDetailViewController>(homeNavigation()->topViewController());
        EXPECT_TRUE(detail) << driver().describeScreen();
        if (!detail)
            return nullptr;
        // The detail page appears before its data. The record stays null until the query has been
        // answered, which makes it the sign to wait for.
        const bool loaded = runMainUntil([&] { return detail->billDetailDTO() != nullptr; }, 60);
        EXPECT_TRUE(loaded) << driver().describeScreen();
        if (!loaded)
            return nullptr;
        settle();
        return detail;
    }
    // The cashier's confirmation, then the six digits.
    void payInCashier()
    {
        // The cashier must already be on its way up: this waits for its animations but not for the
        // request that opens it, which callers do by looking for its title.
        settle(2);
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        advance(1);
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    }
    // The order text links the cashier's order to the feature's own row. The callers write the
    // same text, such as "life:LO1", into their table, so both must be built from one order
    // number. Amounts are in fen: 1200 is 12.00 yuan.
    void seedCashierOrder(const std::string& payOrderId, const std::string& merchantOrderId,
        const std::string& orderText, const std::string& kind, const std::string& title, long long fen)
    {
        sandbox::PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = merchantOrderId;
        order.orderText = orderText;
        order.kind = kind;
        order.alias = demo().loginName;
        order.title = title;
        order.totalFen = fen;
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
    }
    // A life payment of the demo company `company`'s bill, ordered as `orderNo`, in the cashier as
    // `payOrderId`.
    void seedLifeOrder(const std::string& company, const std::string& payOrderId, const std::string& orderNo,
        const std::string& title, long long fen, const std::string& status)
    {
        // The company's bills come from this demo data, and the order below refers to the first of
        // them by its id; hence the check that there is one.
        ASSERT_TRUE(sandbox::LifePayRole::seedDemo(store()));
        const auto bills = sandbox::LifePayRole::bills(store(), company);
        ASSERT_FALSE(bills.empty());
        const std::string text = "life:" + orderNo;
        // An ASSERT that fails inside a helper leaves just the helper. This wrapper makes the
        // caller stop as well, so that no order row is written without its cashier order.
        ASSERT_NO_FATAL_FAILURE(
            seedCashierOrder(payOrderId, orderNo, text, sandbox::LifePayRole::kOrderKind, title, fen));
        // The columns are not named, so the eight values have to stand in the table's own order.
        ASSERT_TRUE(store().execute("INSERT INTO life_orders VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
            { orderNo, demo().loginName, payOrderId, text, bills[0]["id"], Value(fen), status,
                platform::Clock::current().now() }));
    }
    // A top-up of 13800001111 (`kind` "0" calls, "1" data, of face value `face`), ordered as
    // `orderNo`, in the cashier as `payOrderId`.
    void seedTopUpOrder(const std::string& payOrderId, const std::string& orderNo, const std::string& title,
        long long fen, const std::string& kind, const std::string& face, const std::string& status)
    {
        const std::string text = "mobile:" + orderNo;
        ASSERT_NO_FATAL_FAILURE(
            seedCashierOrder(payOrderId, orderNo, text, sandbox::MobileRechargeRole::kOrderKind, title, fen));
        // The phone number is written into the statement itself, between the fourth and fifth
        // placeholder, so nine values are bound for ten columns.
        ASSERT_TRUE(
            store().execute("INSERT INTO mobile_orders VALUES(?, ?, ?, ?, '13800001111', ?, ?, ?, ?, ?)",
                { orderNo, demo().loginName, payOrderId, text, kind, face, Value(fen), status,
                    platform::Clock::current().now() }));
    }
    // The account's bill row of a paid cashier order of `kind`.
    void seedPaidBill(
        const std::string& payOrderId, const std::string& title, long long fen, const std::string& kind)
    {
        ASSERT_TRUE(store().execute(
            "INSERT INTO bills(alias, pay_order_id, title, amount_fen, pay_type_code, kind, created_at) "
            "VALUES(?, ?, ?, ?, 'QAV_BALANCE', ?, ?)",
            { demo().loginName, payOrderId, title, Value(fen), kind, platform::Clock::current().now() }));
    }
    void expectDetail(const KVBillDetailViewController& detail, const BillDetailCase& expected)
    {
        EXPECT_EQ(detail.billMode(), expected.billMode);
        // This takes the latest request to the path, so it belongs right after the detail has
        // opened, before anything else asks there.
        const Value fields = lastFields(expected.path, expected.service);
        for (const auto& [key, value] : expected.fields)
            EXPECT_EQ(fields[key], Value(value))
                << expected.path << " " << key << ": " << fields[key].toJSON();
        for (const char* text : expected.shown)
            EXPECT_TRUE(driver().findByText(text)) << text << "\n" << driver().describeScreen();
    }

    // In the order they were reported; the tests look at the last one, as loading the page already
    // reports a choice of its own.
    std::vector<std::string> clicks_;
    // Moved on by the two waiting helpers alone; see the class comment for what depends on it.
    std::size_t listRequests_ = 0;
};

// Follows one list through its three pages: 20 bills and the load-more row make 21 rows, 40 and
// the row make 41, and the last five make 45 without it.
TEST_F(BillListFlowTest, FortyFiveCardTransfersPageTwentyTwentyFiveWithTheLoadMoreRowThenTheFooter)
{
    seedBills(45, 4, "转账到银行卡");
    UserCenter::defaultCenter().setOrderMode(4);
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentIndex(), 4);
    ASSERT_FALSE(clicks_.empty());
    EXPECT_EQ(clicks_.back(), "130005") << "the choice made at load is reported by its menu position";
    const Value fields = lastListFields();
    EXPECT_EQ(fields["productType"], Value("4"));
    EXPECT_EQ(fields["pageSize"], Value("20"));
    EXPECT_EQ(fields["pageNo"], Value("1"));
    EXPECT_EQ(fields["userNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    // 45 bills at 20 a page make two full pages and one of five.
    EXPECT_EQ(page->totalPage(), 3);
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 1) << "one month heading";
    EXPECT_EQ(rowsShown(page), 21) << "twenty bills and the load-more row";
    EXPECT_FALSE(page->tableView()->tableFooterView());
    EXPECT_TRUE(driver().findByText("-1.00")) << "the first bill is the newest";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bills-first-page.png")));
    scrollToEnd(page);
    ASSERT_TRUE(driver().findByText("加载更多")) << driver().describeScreen();

    // The row turns to "加载中" inside the tap.
    ASSERT_TRUE(driver().tapText("加载更多")) << driver().describeScreen();
    waitForAnotherPage();
    EXPECT_EQ(lastListFields()["pageNo"], Value("2"));
    EXPECT_EQ(page->currentPage(), 2);
    EXPECT_EQ(rowsShown(page), 41);
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 1)
        << "the heading goes on as one section";

    // The last page is asked for through the page's own method instead of a tap, which needs no
    // scrolling to bring the row into sight.
    page->loadMoreData();
    waitForAnotherPage();
    EXPECT_EQ(lastListFields()["pageNo"], Value("3"));
    EXPECT_TRUE(page->isLastPage());
    EXPECT_EQ(rowsShown(page), 45) << "no load-more row on the last page";
    // The footer belongs to the last page alone: after the first page the table was checked to
    // have none.
    ASSERT_TRUE(page->tableView()->tableFooterView());
    bool footer = false;
    for (const auto& view : page->tableView()->tableFooterView()->subviews())
        if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view))
            footer = label->text()
                == std::string("更多账单请使用电脑访问") + KVBillManageRootViewController::kSite + "查询";
    EXPECT_TRUE(footer);
    // The store counts bills and the table counts rows, so the two agree here because the
    // load-more row is gone.
    EXPECT_EQ(OrderBaseManagerDTO::shareInstance().rowCount(), 45u);
}

// No kind is set first, so the list starts with all of them: 45 and 3 make 48 bills on pages of
// 20, 20 and 8. Only from such a late page does it show whether a new choice resets the page
// number and drops the old rows.
TEST_F(BillListFlowTest, AKindChosenOnThirdPageStartsAtPageOneWithAnEmptyTableAndIsRemembered)
{
    seedBills(45, 6, "转账");
    seedBills(3, 4, "转账到银行卡");
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    for (int i = 0; i < 2; ++i) {
        // The pull below loads more only from the end of the list, and that end moves down with
        // each page, so the scroll is repeated in the loop.
        scrollToEnd(page);
        driver().pullDown(page->tableView(), -80); // a finger pushing the list up past its end
        waitForAnotherPage();
    }
    ASSERT_EQ(page->currentPage(), 3) << driver().describeScreen();
    // 48 without an extra row says that the third page is the last.
    ASSERT_EQ(rowsShown(page), 48);

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.filter")));
    settle(2);
    ASSERT_TRUE(driver().tapText("转账到银行卡")) << driver().describeScreen();
    // Checked before the new list has been waited for: the choice is remembered at the tap, not
    // when its answer arrives.
    EXPECT_EQ(UserCenter::defaultCenter().orderMode(), 4);
    waitForAnotherPage();
    const Value fields = lastListFields();
    EXPECT_EQ(fields["productType"], Value("4"));
    EXPECT_EQ(fields["pageNo"], Value("1"));
    EXPECT_EQ(page->currentPage(), 1);
    EXPECT_EQ(rowsShown(page), 3) << "only the new kind's rows: the 48 went with the choice";
    // The shared store must be emptied along with the table; rows left in it would make this 51.
    EXPECT_EQ(OrderBaseManagerDTO::shareInstance().rowCount(), 3u);
    EXPECT_EQ(clicks_.back(), "130005");
}

TEST_F(BillListFlowTest, AFailedPullToRefreshEmptiesTheListUnderTheErrorView)
{
    seedBills(3, 0, "订单");
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    ASSERT_EQ(rowsShown(page), 3);
    // This fault hits one request. The later pull in this test succeeds although nothing clears
    // the fault.
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BillListRole::kListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    driver().pullDown(page->tableView(), 90);
    // A dropped request has still reached the server and is counted, so the wait works for
    // failures too.
    waitForAnotherPage();
    EXPECT_EQ(lastListFields()["pageNo"], Value("1"));
    // The refresh asks for page 1 and its failure does not bring back the three old rows; the
    // error view takes their place inside the table.
    EXPECT_EQ(rowsShown(page), 0);
    EXPECT_EQ(page->webErrorView()->superview(), page->tableView());
    EXPECT_FALSE(page->isLoading());

    // Gives the failure's message time to go before the next pull.
    settle(10);
    driver().pullDown(page->tableView(), 90);
    waitForAnotherPage();
    ASSERT_EQ(rowsShown(page), 3);
    // A view without a superview is off the screen; the successful reload has to take the error
    // view away again.
    EXPECT_FALSE(page->webErrorView()->superview());

    // Coming back to a list marked for refreshing reloads it from page 1 with a fresh store, every
    // time: no row twice.
    page->setIsNeedRefresh(true);
    // Two visits are needed: a flag cleared by the first reload would be noticed on the second
    // return. Rows added to the old ones instead of replacing them would give 6.
    for (int visit = 0; visit < 2; ++visit) {
        ASSERT_TRUE(driver().tapText("订单1")) << driver().describeScreen();
        settle();
        auto detail
            = std::dynamic_pointer_cast<KVBillDetailViewController>(homeNavigation()->topViewController());
        ASSERT_TRUE(detail) << driver().describeScreen();
        settle(10);
        detail->backNavItemTapped();
        waitForAnotherPage();
        EXPECT_EQ(lastListFields()["pageNo"], Value("1"));
        EXPECT_EQ(rowsShown(page), 3) << visit;
        EXPECT_TRUE(page->isNeedRefresh()) << "the flag stays set";
    }
}

TEST_F(BillListFlowTest, AnAccountWithoutBillsShowsTheEmptyState)
{
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    // No bills means no pages at all, not one empty page.
    EXPECT_EQ(page->totalPage(), 0);
    EXPECT_TRUE(driver().findByText("近90天暂无记录")) << driver().describeScreen();
    // The empty view lies inside the table, where the error view of a failed load goes as well, so
    // the tests compare superviews to tell which one is shown.
    EXPECT_EQ(page->noOrderView()->superview(), page->tableView());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bills-empty.png")));
}

TEST_F(BillListFlowTest, AFailedLaterPageOffersToLoadAgainAndAsksThatPageNext)
{
    // Thirty bills make two pages: 20 and the load-more row first, then 30 rows without it.
    seedBills(30, 0, "订单");
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    ASSERT_EQ(rowsShown(page), 21);
    scrollToEnd(page);
    // Set after the first page has loaded, so that the drop falls on page 2.
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BillListRole::kListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    ASSERT_TRUE(driver().tapText("加载更多")) << driver().describeScreen();
    waitForAnotherPage();
    // The number is raised for the request and must be taken back when it fails. If it stayed at
    // 2, the next attempt would ask for page 3 and ten bills would be missing.
    EXPECT_EQ(page->currentPage(), 1) << "the page number went back";
    ASSERT_TRUE(page->moreTableViewCell());
    // The load-more row stays in place and carries the failure text, so the same row serves for
    // the retry.
    EXPECT_EQ(page->moreTableViewCell()->title(), "加载失败,点击重新加载");
    EXPECT_FALSE(page->isLoading());
    EXPECT_EQ(rowsShown(page), 21) << "the first page stays";
    // The row has to be in sight again before it can be found and tapped.
    scrollToEnd(page);

    ASSERT_TRUE(driver().findByText("加载失败,点击重新加载")) << driver().describeScreen();
    settle(10); // the failure's message sheet goes away
    ASSERT_TRUE(driver().tapText("加载失败,点击重新加载")) << driver().describeScreen();
    waitForAnotherPage();
    EXPECT_EQ(lastListFields()["pageNo"], Value("2")) << "the same page is asked again";
    EXPECT_EQ(rowsShown(page), 30);
}

// Both requests of the opening page fail here, the kinds and the first page, so both faults are
// set before the launch.
TEST_F(BillListFlowTest, AFailedFirstPageShowsTheErrorViewAndAFailedKindListLoadsAll)
{
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BillListRole::kTypeListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, -1 });
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BillListRole::kListPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    // Kind 6 is remembered on purpose: the request for kind 0 below then shows a real fallback and
    // not just the default.
    UserCenter::defaultCenter().setOrderMode(6);
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentIndex(), 0) << "without the kinds the list loads all of them";
    EXPECT_EQ(lastListFields()["productType"], Value("0"));
    ASSERT_FALSE(clicks_.empty());
    EXPECT_EQ(clicks_.back(), "130001");
    EXPECT_EQ(page->webErrorView()->superview(), page->tableView()) << driver().describeScreen();
    // The button's caption is a label of its own inside the button, reached by its tag. It has to
    // name the kind that was really loaded, not the remembered one.
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(
        page->filterButton()->viewWithTag(KVBillManageRootViewController::kFilterLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "全部");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bills-failed.png")));
}

// Here the kind list does arrive but lacks the remembered kind, which differs from a list that
// fails: kind 6 is still requested and does not give way to all kinds.
TEST_F(BillListFlowTest, AServerKindListWithoutTheRememberedKindStillLoadsItTitledAsBuiltIn)
{
    Value items = Value::array();
    for (const auto& [title, code] :
        std::vector<std::pair<std::string, std::string>> { { "全部", "0" }, { "购物", "7" } })
        items.append(Value::dictionary({ { "title", title }, { "typecode", code },
            { "iconnormal", "icon_bill_all" }, { "iconselct", "icon_bill_all" } }));
    // The reply must be stored before the page opens, since the page asks for the kinds as it
    // loads.
    ASSERT_TRUE(BillListRole::setTypeListReply(
        store(), Value::dictionary({ { "responseCode", "0000" }, { "responseResult", items } })));
    seedBills(2, 6, "转账");
    UserCenter::defaultCenter().setOrderMode(6);
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    EXPECT_EQ(lastListFields()["productType"], Value("6"));
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(
        page->filterButton()->viewWithTag(KVBillManageRootViewController::kFilterLabelTag));
    ASSERT_TRUE(label);
    // The server's two kinds hold no title for 6, so this one comes from the app's built-in kinds.
    EXPECT_EQ(label->text(), "转账到普路摩");
    EXPECT_EQ(rowsShown(page), 2);
    EXPECT_EQ(page->itemsView()->orderItemDataArr().size(), 2u) << "the menu shows the server's list";
    // With nothing to tick, the current button is null; code that uses it has to allow for that.
    EXPECT_FALSE(page->itemsView()->currentBtn()) << "no item is the remembered kind";
}

// The refund query is put together from the bill and its detail: the bill's merOrderNo returns as
// origOutOrderNo, and the detail's orderCreateTime and partnerMerchantNo return as origOrderTime
// and merchantNo. The three values set here are the ones checked further down.
TEST_F(BillListFlowTest, AShoppingOrderWithRefundsListsEachRefundInItsOwnSection)
{
    auto bill = accountBill(7, "图书", 12345);
    bill.orderId = "SO1";
    bill.merOrderNo = "P9001";
    bill.srcDataVersion = "2.0";
    bill.acqType = "01";
    bill.detail = Value::dictionary({ { "goodsType", "图书音像" }, { "isRefundAmount", "1" },
        { "orderCreateTime", "20261201100000" }, { "partnerMerchantNo", "MER01" } });
    ASSERT_TRUE(BillListRole::seedBill(store(), bill));
    const struct {
        const char* number;
        long long fen;
        const char* reason;
        const char* remark;
    } refunds[] = { { "R1", 5, "质量问题", "" }, { "R2", 12345, "不想要了", "已退回原卡" } };
    // R1 has a reason alone and shows it. R2 has both, and its remark is shown in place of the
    // reason.
    for (const auto& r : refunds) {
        BillListRole::Refund refund;
        refund.alias = demo().loginName;
        // This ties the refund to the bill above, whose merOrderNo is the same; with another
        // number the refund page would not reach its two entries.
        refund.origOutOrderNo = "P9001";
        refund.refundOrderNo = r.number;
        refund.time = "2026-12-02 10:00:00";
        refund.amountFen = r.fen;
        refund.reason = r.reason;
        refund.remark = r.remark;
        ASSERT_TRUE(BillListRole::seedRefund(store(), refund));
    }
    ASSERT_TRUE(openList(7));
    auto detail = openDetailFrom("图书");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->billMode(), 0) << "a version 2.0 order of the order centre";
    EXPECT_TRUE(driver().findByText("图书音像"));
    ASSERT_TRUE(driver().findByText("退款详情")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("退款详情")) << driver().describeScreen();
    settle();
    auto page = std::dynamic_pointer_cast<RefundDetailsViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(page) << driver().describeScreen();
    // The page opens before its list is there, so the number of refunds is what tells that the
    // answer has come.
    ASSERT_TRUE(runMainUntil([&] { return page->refunds().size() == 2; }, 60)) << driver().describeScreen();
    settle();
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BillListRole::kRefundPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    // An envelope that cannot be opened becomes a null value, so the comparisons below fail with a
    // message instead of the test breaking off.
    const Value fields = apptest::appEnvelope().openData(*request).value_or(Value());
    EXPECT_EQ(fields["origOutOrderNo"], Value("P9001"));
    EXPECT_EQ(fields["origOrderTime"], Value("20261201100000"));
    EXPECT_EQ(fields["merchantNo"], Value("MER01"));
    // The headings count the refunds from one, and the amounts are the seeded fen in yuan: 5 is
    // 0.05 and 12345 is 123.45.
    for (const char* text : { "第1笔", "第2笔", "0.05元", "123.45元", "质量问题", "已退回原卡" })
        EXPECT_TRUE(driver().findByText(text)) << text << "\n" << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("不想要了")) << "the remark stands over the reason";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-refunds.png")));
}

// A plain TEST, as the conversion needs neither the app nor the server.
TEST(RefundAmountTest, FenShowAsYuan)
{
    // Fen below a yuan are filled up with zeros, so "5" gives 0.05. The sign stays in front of the
    // whole amount, so "-150" gives -1.50. An empty text gives the bare unit, not 0.00.
    const std::pair<const char*, const char*> cases[] = { { "5", "0.05元" }, { "50", "0.50元" },
        { "12345", "123.45元" }, { "-150", "-1.50元" }, { "", "元" }, { "100", "1.00元" } };
    for (const auto& [fen, shown] : cases)
        EXPECT_EQ(RefundDetailListDTO::amountText(fen), shown) << fen;
}

// Declared ahead because the two types need each other: the case holds a pointer to a member of
// the fixture, and the fixture takes the case as its parameter type.
class PaidBillDetailFlowTest;

// A paid bill of one kind, opened from its list: the detail asks by the bill's own numbers and
// shows its rows.
struct PaidBillCase {
    // Becomes part of the test's name, so it must be unique in its table and made of letters and
    // digits, without spaces.
    const char* name;
    // Run on the fixture of the running test. The table outside the class takes its address, so
    // the seeding methods have to be public.
    void (PaidBillDetailFlowTest::*seed)();
    BillDetailCase detail;
};

// A failing case is named by its row.
void PrintTo(const PaidBillCase& row, std::ostream* os)
{
    *os << row.name;
}

// The seeding methods differ in where the bill comes from: the red packet is put straight into the
// bill list, while the life payment and the top-up are written as orders of their feature with a
// paid cashier order's bill.
class PaidBillDetailFlowTest : public BillListFlowTest, public ::testing::WithParamInterface<PaidBillCase> {
public:
    void seedRedPacket()
    {
        auto bill = accountBill(8, "拼手气红包", 666);
        // Marks money coming in, which is why this bill shows as +6.66 while the others have a
        // minus.
        bill.inExpFlag = "IN";
        // The detail query sends this number as businessOrderNo, together with the business type
        // on the next line.
        bill.merOrderNo = "HB2001";
        bill.businessType = "02";
        bill.detail = Value::dictionary({ { "tradingPartner", "李小红" } });
        ASSERT_TRUE(BillListRole::seedBill(store(), bill));
    }
    void seedPaidLifePayment()
    {
        // PL1 is the number in the cashier and LO1 the life payment's own; keeping them different
        // shows which one the detail asks by.
        ASSERT_NO_FATAL_FAILURE(seedLifeOrder("NJDL", "PL1", "LO1", "国网南京供电公司", 1200, "paid"));
        ASSERT_NO_FATAL_FAILURE(
            seedPaidBill("PL1", "国网南京供电公司", 1200, sandbox::LifePayRole::kOrderKind));
    }
    void seedPaidTopUp()
    {
        // The face value is 30 yuan and the price 29.80, so the amount expected in the detail can
        // only be the price.
        ASSERT_NO_FATAL_FAILURE(seedTopUpOrder("PM1", "MO1", "话费充值", 2980, "0", "30", "01"));
        ASSERT_NO_FATAL_FAILURE(
            seedPaidBill("PM1", "话费充值", 2980, sandbox::MobileRechargeRole::kOrderKind));
    }
};

// Stands below the fixture because a pointer to a member can be taken only once the class is
// defined. The list and the detail are reached by the amount text, so it must occur once in the
// list of its case.
const PaidBillCase kPaidBillCases[] = {
    { "RedPacketByItsBusinessNumberAndType", &PaidBillDetailFlowTest::seedRedPacket,
        { 8, "+6.66", 8, BillListRole::kRedPacketDetailPath, "query_hb_order_bill_details",
            { { "businessOrderNo", "HB2001" }, { "businessType", "02" } },
            { "拼手气红包", "+6.66", "李小红", "即时到账支付", "6.66" } } },
    { "LifePaymentByItsOwnOrderNumber", &PaidBillDetailFlowTest::seedPaidLifePayment,
        { 2, "-12.00", 7, BillListRole::kLifeDetailPath, "chargeOrderDetailQuery", { { "orderNo", "LO1" } },
            { "电费", "国网南京供电公司", "南京", "LO1", "12.00" } } },
    { "TopUpWithTheRowsAmounts", &PaidBillDetailFlowTest::seedPaidTopUp,
        { 1, "-29.80", 1, sandbox::MobileRechargeRole::kPriceQueryPath, "mobile_query_order",
            { { "orderNO", "MO1" }, { "version", "1.1" } },
            { "话费充值", "13800001111", "充值成功", "-29.80" } } },
};

TEST_P(PaidBillDetailFlowTest, OpensItsDetailFromTheListByItsOwnQuery)
{
    const PaidBillCase& row = GetParam();
    SCOPED_TRACE(row.name);
    // The seeding comes before openList(), which already waits for the first list request; a bill
    // added afterwards would not be in that answer.
    ASSERT_NO_FATAL_FAILURE((this->*row.seed)());
    ASSERT_TRUE(openList(row.detail.orderMode));
    auto detail = openDetailFrom(row.detail.rowText);
    ASSERT_TRUE(detail);
    expectDetail(*detail, row.detail);
}

// The names come from the rows, so a single kind can be run with a test filter and reordering the
// table does not rename the tests.
INSTANTIATE_TEST_SUITE_P(Kinds, PaidBillDetailFlowTest, ::testing::ValuesIn(kPaidBillCases),
    [](const ::testing::TestParamInfo<PaidBillCase>& info) { return std::string(info.param.name); });

// Declared ahead for the same reason as the paid fixture: the case type below points to its
// members.
class UnpaidBillRepayFlowTest;

// An unpaid bill of one kind: its detail offers to pay again, the order is issued again by the
// kind's own request, paid in the cashier, and the list is back on top, marked for refreshing.
struct UnpaidBillCase {
    const char* name;
    void (UnpaidBillRepayFlowTest::*seed)();
    BillDetailCase detail;
    // Runs before anything is paid, so that the latest request to the kind's path is still the
    // re-issue.
    void (UnpaidBillRepayFlowTest::*checkReissue)(); // once the cashier is up
    // Runs after the list has reloaded, since it reads the texts of the new rows.
    void (UnpaidBillRepayFlowTest::*checkPaid)(); // once the list is back
    // The two picture names differ from row to row, or a later kind would overwrite the pictures
    // of an earlier one.
    const char* detailShot;
    const char* paidShot;
};

// A failing case is named by its row.
void PrintTo(const UnpaidBillCase& row, std::ostream* os)
{
    *os << row.name;
}

// The card transfer's own bill turns paid, whereas the top-up and the life payment have a separate
// cashier order whose payment is checked in the store. That is why the kinds bring their own
// checks.
class UnpaidBillRepayFlowTest : public BillListFlowTest,
                                public ::testing::WithParamInterface<UnpaidBillCase> {
public:
    void seedCardTransfer()
    {
        auto bill = accountBill(4, "转账到银行卡-李小红", 1050, true);
        bill.statusColor = "#4C9DFF";
        // Both the detail query and the re-issue are expected to carry this number.
        bill.merOrderNo = "TC9001";
        // The card number ends in 3445, which is all that the detail shows of it, after the bank's
        // name.
        bill.detail = Value::dictionary({ { "cardHoldName", "李小红" }, { "bankName", "招商银行" },
            { "cardNo", "6222020200112233445" }, { "busType", "转账到银行卡" }, { "transferFee", "0" } });
        ASSERT_TRUE(BillListRole::seedBill(store(), bill));
    }
    void seedTopUp()
    {
        // The top-up role answers its path beside the bills' operation there.
        sandbox::MobileRechargeRole::install(apptest::appServer(), apptest::appEnvelope());
        ASSERT_NO_FATAL_FAILURE(seedTopUpOrder("PM2", "MO2", "流量充值", 1000, "1", "500", "00"));
        // A cashier order that is not yet paid brings no bill in this seeding, so the waiting
        // entry is put into the list by hand, with the number of the top-up's own order.
        auto bill = accountBill(1, "流量充值", 1000, true);
        bill.orderNo = "MO2";
        bill.merOrderNo = "MO2";
        ASSERT_TRUE(BillListRole::seedBill(store(), bill));
    }
    void seedLifePayment()
    {
        // The same pair of numbers as for a paid one, but the order is left unpaid, and the list
        // entry is again added by hand.
        ASSERT_NO_FATAL_FAILURE(seedLifeOrder("NJSW", "PL2", "LO2", "南京市自来水公司", 4560, "unpaid"));
        auto bill = accountBill(2, "水费", 4560, true);
        bill.orderNo = "LO2";
        ASSERT_TRUE(BillListRole::seedBill(store(), bill));
    }

    void checkCardTransferReissue()
    {
        const Value repay = lastFields(BalanceTransferRole::kTransferPath, "transfer_repay_order");
        EXPECT_EQ(repay["orderNo"], Value("TC9001")) << "the detail's order number";
        EXPECT_EQ(repay["payVersion"], Value("2"));
        EXPECT_EQ(repay["userNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    }
    void checkTopUpReissue()
    {
        // This request's data is looked at as text and not as fields, so the check searches for
        // the pair as it is written.
        EXPECT_NE(lastDataText(sandbox::MobileRechargeRole::kCreateOrderPath).find("order_no=MO2"),
            std::string::npos);
    }
    void checkLifePaymentReissue()
    {
        auto request
            = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BillListRole::kLifeRepayPath);
        // Asserted because the request is dereferenced on the next line; the caller's wrapper then
        // ends the test before it goes on to pay.
        ASSERT_TRUE(request);
        const Value fields = apptest::appEnvelope().openData(*request).value_or(Value());
        EXPECT_EQ(fields["orderNo"], Value("LO2"));
        EXPECT_EQ(fields["partner"], Value("PLM_IOS"));
    }

    // The card transfer's own bill turns paid, and the list shows it so.
    void checkCardTransferListShowsPaid()
    {
        EXPECT_TRUE(driver().findByText("交易成功")) << driver().describeScreen();
        EXPECT_FALSE(driver().findByText("等待付款"));
        // Two rows here would mean that the reload had added to the old list instead of starting
        // it anew.
        EXPECT_EQ(rowsShown(list_), 1) << "the list starts again, without repeating the row";
    }
    void checkTopUpPaid() { expectCashierOrderPaid("PM2"); }
    void checkLifePaymentPaid() { expectCashierOrderPaid("PL2"); }
    void expectCashierOrderPaid(const std::string& payOrderId)
    {
        // The store is polled because the cashier order's status is not something the list page
        // shows.
        EXPECT_TRUE(runMainUntil(
            [&] { return sandbox::PaymentCashier::orderStatus(store(), payOrderId) == "paid"; }, 60))
            << payOrderId;
        EXPECT_TRUE(driver().findByText("交易成功"))
            << "the paid order's own bill: " << driver().describeScreen();
    }

    // Kept in the fixture because the checks are called through member pointers without arguments.
    // It is also compared by identity, to show that the user returns to the same list and not to a
    // new one.
    std::shared_ptr<KVBillManageRootViewController> list_;
};

const UnpaidBillCase kUnpaidBillCases[] = {
    { "CardTransferListedAsPaid", &UnpaidBillRepayFlowTest::seedCardTransfer,
        { 4, "-10.50", 4, BillListRole::kCardDetailPath, "transferToCardDetail",
            { { "payVersion", "2" }, { "orderNo", "TC9001" } }, { "招商银行  尾号3445" } },
        &UnpaidBillRepayFlowTest::checkCardTransferReissue,
        &UnpaidBillRepayFlowTest::checkCardTransferListShowsPaid, "bill-detail-unpaid.png",
        "bills-paid-again.png" },
    { "TopUpIssuedAgainByItsOrderNumber", &UnpaidBillRepayFlowTest::seedTopUp,
        { 1, "-10.00", 1, sandbox::MobileRechargeRole::kPriceQueryPath, "mobile_query_order",
            { { "orderNO", "MO2" }, { "version", "1.1" } }, { "全国流量500M" } },
        &UnpaidBillRepayFlowTest::checkTopUpReissue, &UnpaidBillRepayFlowTest::checkTopUpPaid,
        "bill-detail-unpaid-topup.png", "bills-paid-again-topup.png" },
    { "LifePaymentIssuedAgainByItsOrderNumber", &UnpaidBillRepayFlowTest::seedLifePayment,
        { 2, "-45.60", 7, BillListRole::kLifeDetailPath, "chargeOrderDetailQuery", { { "orderNo", "LO2" } },
            {} },
        &UnpaidBillRepayFlowTest::checkLifePaymentReissue, &UnpaidBillRepayFlowTest::checkLifePaymentPaid,
        "bill-detail-unpaid-life.png", "bills-paid-again-life.png" },
};

TEST_P(UnpaidBillRepayFlowTest, IsIssuedAgainPaidInTheCashierAndTheListIsBack)
{
    const UnpaidBillCase& row = GetParam();
    SCOPED_TRACE(row.name);
    ASSERT_NO_FATAL_FAILURE((this->*row.seed)());
    list_ = openList(row.detail.orderMode);
    ASSERT_TRUE(list_);
    // Makes sure that the bill is listed as waiting, so that a missing repay button later cannot
    // come from a wrong starting state.
    ASSERT_TRUE(driver().findByText("等待付款")) << driver().describeScreen();
    auto detail = openDetailFrom(row.detail.rowText);
    ASSERT_TRUE(detail);
    expectDetail(*detail, row.detail);
    EXPECT_EQ(detail->billDetailDTO()->bottomType, 3);
    // Asserted because the steps below tap this button.
    ASSERT_TRUE(detail->isHasRepayView()) << "unpaid, listed as 01: " << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath(row.detailShot)));

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.detail.repay")))
        << driver().describeScreen();
    // The re-issue is a request of its own, so the cashier comes some time after the tap; its
    // title is the sign that the order was issued again.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 60))
        << driver().describeScreen();
    ASSERT_NO_FATAL_FAILURE((this->*row.checkReissue)());
    ASSERT_NO_FATAL_FAILURE(payInCashier());
    // Compares the pages themselves: the detail and the cashier must be gone and the very list
    // that was left must be on top.
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() == list_; }, 60))
        << "back to the list, which reloads: " << driver().describeScreen();
    EXPECT_TRUE(list_->isNeedRefresh());
    // Nobody pulls or taps here. The request comes from the list's return with its refresh flag
    // set.
    ASSERT_NO_FATAL_FAILURE(waitForAnotherPage());
    EXPECT_EQ(lastListFields()["pageNo"], Value("1")) << "the list starts again";
    ASSERT_NO_FATAL_FAILURE((this->*row.checkPaid)());
    ASSERT_TRUE(driver().saveScreenshot(outputPath(row.paidShot)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnpaidBillRepayFlowTest, ::testing::ValuesIn(kUnpaidBillCases),
    [](const ::testing::TestParamInfo<UnpaidBillCase>& info) { return std::string(info.param.name); });

TEST_F(BillListFlowTest, TheMenuTicksTheCurrentKindFourToARowAndTheDimmingLayerClosesIt)
{
    UserCenter::defaultCenter().setOrderMode(6);
    auto page = openBillsSigningIn();
    ASSERT_TRUE(page);
    auto& menu = page->itemsView();
    ASSERT_EQ(menu->orderItemDataArr().size(), 9u);
    ASSERT_TRUE(menu->currentBtn());
    // Tags start at 200 with the first item, so the sixth, at index 5, has 205.
    EXPECT_EQ(menu->currentBtn()->tag(), 205) << "转账到普路摩 is the sixth kind";
    const auto button = menu->currentBtn()->frame();
    // With four square buttons to a row, index 5 lies in column 1 (5 mod 4) of row 1 (5 / 4), so x
    // and y are both one button width.
    EXPECT_DOUBLE_EQ(button.origin.x, menu->btnWidth()) << "second of the second row";
    EXPECT_DOUBLE_EQ(button.origin.y, menu->btnWidth());
    const auto tick = menu->selectedImageview()->frame();
    EXPECT_FALSE(menu->selectedImageview()->isHidden());
    // The tick sits in the button's top right corner, 10 from the right edge and 10 from the top,
    // measured in the grid's own coordinates.
    EXPECT_DOUBLE_EQ(tick.origin.x + tick.size.width, button.origin.x + button.size.width - 10);
    EXPECT_DOUBLE_EQ(tick.origin.y, button.origin.y + 10);
    // Index 8 starts the third row: 8 / 4 is 2, so its y is two button widths.
    const auto ninth = menu->bgView()->viewWithTag(208);
    ASSERT_TRUE(ninth);
    EXPECT_DOUBLE_EQ(ninth->frame().origin.y, 2 * menu->btnWidth()) << "the ninth on the third row";

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.filter")));
    settle(2);
    ASSERT_TRUE(menu->isShowAllItem());
    ASSERT_TRUE(menu->bgViewBtn()->superview());
    // A finger on the dimmed area below the grid.
    const auto layer = menu->bgViewBtn()->frame();
    // Three rows of buttons cover three button widths from the top of the layer; 40 below that the
    // finger meets the dimmed area and no item.
    ASSERT_TRUE(driver().tapAt({ layer.size.width / 2, layer.origin.y + 3 * menu->btnWidth() + 40 }))
        << driver().describeScreen();
    settle(2);
    EXPECT_FALSE(menu->isShowAllItem());
    EXPECT_FALSE(menu->bgViewBtn()->superview()) << "the dimming layer went with the menu";
    EXPECT_EQ(page->currentIndex(), 6) << "closing chooses nothing";
}

// The card-repayment records: the list of type 5 without the filter button.
class RepaymentRecordsPage : public KVBillManageRootViewController {
public:
    static std::shared_ptr<RepaymentRecordsPage> make()
    {
        return std::shared_ptr<RepaymentRecordsPage>(new RepaymentRecordsPage());
    }

protected:
    void viewDidLoad() override
    {
        // The base class sets up the table and the navigation bar first, since the lines below
        // take away what it put there.
        KVBillManageRootViewController::viewDidLoad();
        navigationItem()->setRightBarButtonItems({});
        // A title view would be shown in place of the title, so it is removed before the title is
        // set.
        navigationItem()->setTitleView(nullptr);
        navigationItem()->setTitle("还款记录");
    }
};

TEST_F(BillListFlowTest, TheRepaymentRecordsSubclassPagesWithoutTheFilterButton)
{
    seedBills(25, 5, "信用卡还款");
    // This first list is there for the sign-in; its request is counted as it opens, so the wait
    // after the push sees the request of the records page.
    auto home = openBillsSigningIn();
    ASSERT_TRUE(home);
    auto records = RepaymentRecordsPage::make();
    // Set before the push, because the page asks for its list as it loads and takes the type from
    // here.
    records->setCurrentIndex(5);
    homeNavigation()->pushViewController(records, false);
    waitForAnotherPage();
    EXPECT_FALSE(records->filterButton());
    EXPECT_EQ(lastListFields()["productType"], Value("5"));
    // Twenty of the 25 bills and the load-more row; the pull below brings the other five and the
    // row goes.
    EXPECT_EQ(rowsShown(records), 21);
    scrollToEnd(records);
    driver().pullDown(records->tableView(), -80);
    waitForAnotherPage();
    EXPECT_EQ(rowsShown(records), 25);
    EXPECT_TRUE(driver().findByText("还款记录")) << driver().describeScreen();
}

class AccountRepayFlowTest : public BillListFlowTest {
protected:
    // A transfer of `fen` to the second demo account, ordered but never paid.
    std::string seedUnpaidTransfer(long long fen)
    {
        sandbox::PaymentCashier::Order order;
        // The numbers are made from the amount, so 150 gives PTU150 and TOU150. Two unpaid
        // transfers in one test therefore need different amounts.
        order.payOrderId = "PTU" + std::to_string(fen);
        order.merchantOrderId = "TOU" + std::to_string(fen);
        order.orderText = "memtrans:unpaid" + std::to_string(fen);
        order.kind = BalanceTransferRole::kTransferKind;
        order.alias = demo().loginName;
        order.title = "转账";
        order.totalFen = fen;
        order.payee = BalanceTransferRole::secondDemoAccount().alias;
        EXPECT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        // The transfer's own row repeats the merchant and cashier numbers of the order above, as
        // that pair is what links them. It is dated a minute back and marked unpaid.
        EXPECT_TRUE(store().execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,'',?,'unpaid',?,NULL)",
            { order.merchantOrderId, order.payOrderId, demo().loginName, order.payee, Value(fen), "房租",
                platform::Clock::current().now() - 60 }));
        return order.merchantOrderId;
    }
    std::shared_ptr<KVBillDetailViewController> openUnpaid(const std::string& amount)
    {
        // EXPECT again, as the method returns the detail; the caller asserts on that.
        EXPECT_TRUE(openList(6));
        EXPECT_TRUE(driver().findByText("等待付款")) << driver().describeScreen();
        return openDetailFrom(amount);
    }
};

TEST_F(AccountRepayFlowTest, AnUnpaidAccountTransferPassesTheRiskCheckIsPaidInTheTransferCashierAndShowsPaid)
{
    const std::string orderNo = seedUnpaidTransfer(150);
    auto detail = openUnpaid("-1.50");
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->billMode(), 5);
    ASSERT_TRUE(detail->isHasRepayView()) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.detail.repay")));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
        << driver().describeScreen();
    // The data is opened by hand, with the key of the same request. A failure at either step,
    // decrypting or parsing, ends in a null value, so the amount check below reports it.
    const Value risk = Value::fromJSON(
        sandbox::BackendEnvelope::decrypt(
            apptest::appServer()
                .lastRequest(sandbox::HostRole::BackEnd, BalanceTransferRole::kAccountRiskPath)
                ->field("data"),
            apptest::appEnvelope().envelopeKey(*apptest::appServer().lastRequest(
                sandbox::HostRole::BackEnd, BalanceTransferRole::kAccountRiskPath)))
            .value_or(""))
                           .value_or(Value());
    EXPECT_EQ(risk["payAmount"], Value("150")) << "the head's amount, its point removed";
    // The re-issue names the transfer's own number, TOU150, and not the cashier's PTU150.
    EXPECT_EQ(
        lastFields(BillListRole::kAccountRepayPath, "repayMemtransOrderNew")["orderNo"], Value(orderNo));
    settle(2);
    ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword)) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            // Any bill list on top will do here: the list opened by openUnpaid() was not kept.
            return std::dynamic_pointer_cast<KVBillManageRootViewController>(
                       homeNavigation()->topViewController())
                != nullptr;
        },
        60))
        << driver().describeScreen();
    waitForAnotherPage();
    // The status is read from the transfer's own row as well as from the screen, so a list that
    // merely shows the right text would not be enough.
    EXPECT_EQ(BalanceTransferRole::transferOrders(store(), demo().loginName)[0]["status"], Value("paid"));
    EXPECT_TRUE(driver().findByText("交易成功")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("等待付款"));
}

TEST_F(AccountRepayFlowTest, AnOverLimitRiskCheckSendsNoReissueAndOffersRealNameVerification)
{
    seedUnpaidTransfer(120000);
    // A primary-verified payer: the real-name road leads to the level above it.
    ASSERT_TRUE(sandbox::RealNameRole::setLevel(store(), demo().loginName, "01"));
    // The transfer is 120000 fen, above the 100000 given first and below the other two amounts.
    // The three levels get the same amounts, so the result does not hang on which level the payer
    // has.
    for (const char* level : { "0", "1", "2" })
        ASSERT_TRUE(BalanceTransferRole::setTransferLimits(store(), level, 100000, 500000, 2000000));
    auto detail = openUnpaid("-1200.00");
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->isHasRepayView());
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.detail.repay")));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("去实名认证") != nullptr; }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("取消"));
    // Read once the alert is up, which is the answer to the risk check: by then a re-issue sent
    // alongside the check would have been counted.
    EXPECT_EQ(requestsTo(BillListRole::kAccountRepayPath), 0u) << "a refused check issues nothing";
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    // The button does not open the page straight away: the account's status is asked first, and
    // the page follows from the answer.
    ASSERT_TRUE(
        runMainUntil([&] { return requestsTo("/ridozaze/realAuthService/findAccountAuthInfo.do") > 0; }, 30))
        << "the real-name status is asked";
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() != detail; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(topClass(homeNavigation()), "RealNameHomePageViewController");
}

// ShareKit and the alerts are shared by the whole program, so what these tests change there is
// undone in TearDown, before the app is taken down.
class BillShareFlowTest : public BillListFlowTest {
protected:
    void TearDown() override
    {
        ShareKit::sharedInstance().setInstalled(true, true);
        ShareKit::sharedInstance().clearShares();
        BBAlertView::reset();
        BillListFlowTest::TearDown();
    }
    // A paid card transfer's detail, opened from the list.
    std::shared_ptr<KVBillDetailViewController> openPaidCardTransfer()
    {
        // The default status makes this a paid bill, and 880 fen are the -8.80 by which its row is
        // found.
        auto bill = accountBill(4, "转账到银行卡-李小红", 880);
        bill.merOrderNo = "TC7001";
        bill.detail = Value::dictionary({ { "cardHoldName", "李小红" }, { "bankName", "招商银行" },
            { "cardNo", "1234" }, { "payStatus", "02" }, { "transferTime", "2026-12-11 10:00:00" } });
        EXPECT_TRUE(BillListRole::seedBill(store(), bill));
        EXPECT_TRUE(openList(4));
        return openDetailFrom("-8.80");
    }
    void chooseFromMenu(const std::string& item)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.detail.more")))
            << driver().describeScreen();
        // The menu opens with an animation, so its items are looked for after a pause; the pause
        // at the end is for what the choice opens.
        settle(1);
        ASSERT_TRUE(driver().findByText(item)) << driver().describeScreen();
        ASSERT_TRUE(driver().tapText(item)) << driver().describeScreen();
        settle(2);
    }
};

// The progress row of a card transfer opens the transfer feature's progress page, which the app hands
// the bills for the two transfer kinds, on the bill's order.
TEST_F(BillShareFlowTest, ACardTransfersProgressRowOpensTheTransfersProgressPageOnItsOrder)
{
    auto detail = openPaidCardTransfer();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->billDetailInfoDTO());
    ASSERT_TRUE(detail->billDetailDTO());
    // Asserted before the tap, as the progress page is handed this record.
    ASSERT_TRUE(detail->billDetailDTO()->overInfoDTO) << "a card transfer's detail has its progress record";
    ASSERT_TRUE(driver().tapText("转账进度")) << driver().describeScreen();
    std::shared_ptr<KVTransferOverViewController> progress;
    ASSERT_TRUE(runMainUntil(
        [&] {
            progress = std::dynamic_pointer_cast<KVTransferOverViewController>(
                homeNavigation()->topViewController());
            return progress != nullptr;
        },
        30))
        << driver().describeScreen();
    // The pointers are compared, not the contents: the page works on the bill's own record and not
    // on a copy.
    EXPECT_EQ(progress->overInfoDTO(), detail->billDetailDTO()->overInfoDTO) << "the bill's own record";
    EXPECT_EQ(progress->overInfoDTO()->outOrderNo, detail->billDetailInfoDTO()->outOrderNo);
    EXPECT_EQ(progress->payTypeSignCode(), detail->billDetailDTO()->payTypeSignCode);
}

TEST_F(BillShareFlowTest, TheSnapshotIsUploadedAndTheChosenSloganGoesInTheLinkToTheChat)
{
    auto detail = openPaidCardTransfer();
    ASSERT_TRUE(detail);
    EXPECT_TRUE(driver().findByText("转账进度")) << "a card transfer under way has its progress";
    // Whatever was shared before is dropped, so that the one share counted at the end is surely
    // this one.
    ShareKit::sharedInstance().clearShares();
    chooseFromMenu("分享");
    // The picture is uploaded before the sheet appears, so the first thing to wait for is its
    // arrival in the server's store.
    ASSERT_TRUE(runMainUntil([&] { return !BillListRole::shareImages(store()).empty(); }, 60));
    settle();
    const auto images = BillListRole::shareImages(store());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]["part_file_name"], Value("lalal"));
    EXPECT_EQ(images[0]["content_type"], Value("image/png/jpeg"));
    const auto& bytes = images[0]["bytes"].data();
    // Asserted before the first two bytes are read by index.
    ASSERT_GT(bytes.size(), 2u);
    // A JPEG file starts with the bytes FF D8, so this looks at the content itself and not at the
    // declared type.
    EXPECT_EQ(bytes[0], 0xFF) << "a JPEG picture";
    EXPECT_EQ(bytes[1], 0xD8);
    auto upload = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, BillListRole::kUploadPath);
    ASSERT_TRUE(upload);
    EXPECT_TRUE(upload->secure);
    // The detail must remember the name under which the picture was uploaded, as the shared link
    // is built from it.
    EXPECT_EQ(detail->shareFileName(), images[0]["filename"].string());
    ASSERT_TRUE(driver().findByText("微信好友")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-share-sheet.png")));

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.share.way0")));
    settle(2);
    ASSERT_TRUE(driver().findByText("您说两句吧")) << driver().describeScreen();
    EXPECT_EQ(detail->shareView()->messageTextView()->text(), KVBillDetailShareview::templateMsgArr()[0]);
    ASSERT_TRUE(driver().tapText("换一拨分享语"));
    // Which slogan comes next is left open, so the text is read from the view and merely has to be
    // one of the templates. The link below is then expected to carry this very text.
    const std::string slogan = detail->shareView()->messageTextView()->text();
    const auto& slogans = KVBillDetailShareview::templateMsgArr();
    EXPECT_NE(std::find(slogans.begin(), slogans.end(), slogan), slogans.end());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-share-message.png")));
    ASSERT_TRUE(driver().tapText("发送"));
    settle(2);
    const auto& shares = ShareKit::sharedInstance().shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].way, 0);
    EXPECT_EQ(shares[0].title, "普路摩客户端首登送豪礼！");
    EXPECT_EQ(shares[0].content, "新人报道，专属豪礼！最高可得115元，就等你来！");
    EXPECT_EQ(shares[0].imageName, "share_icon.jpg");
    EXPECT_EQ(shares[0].url, KVBillDetailViewController::shareURL(slogan, detail->shareFileName()));
    // The slogans begin with a Chinese character. Common ones take three bytes in UTF-8, the first
    // from E4 to E9, so an encoded slogan starts with "%E".
    EXPECT_NE(shares[0].url.find("/html/weiChatShare/index.html?desc=%E"), std::string::npos)
        << "the slogan is percent-encoded: " << shares[0].url;
    EXPECT_FALSE(driver().findByText("您说两句吧")) << "the message view closed";
}

TEST_F(BillShareFlowTest, AFailedUploadOpensNoSheetAndAMissingChatAppIsSaid)
{
    auto detail = openPaidCardTransfer();
    ASSERT_TRUE(detail);
    // One dropped upload is enough: the second attempt further down gets through without the fault
    // being cleared.
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, BillListRole::kUploadPath,
        { sandbox::SandboxServer::Fault::Kind::DropConnection, 0, 500, 1 });
    chooseFromMenu("分享");
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("图片上传超时，请稍后重试") != nullptr; }, 60))
        << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("微信好友"));
    // An empty name after the failure means that no link can be built to a picture the server does
    // not have.
    EXPECT_TRUE(detail->shareFileName().empty());
    // The failure message has to go before the menu can be used again.
    settle(10);

    ShareKit::sharedInstance().setInstalled(false, true);
    chooseFromMenu("分享");
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("微信好友") != nullptr; }, 60))
        << driver().describeScreen();
    settle();
    // The upload and the sheet do not depend on the chat app; its absence is noticed only when a
    // way is chosen.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.share.way1")));
    settle();
    EXPECT_TRUE(driver().findByText("您的设备还没有安装微信。")) << driver().describeScreen();
    EXPECT_TRUE(ShareKit::sharedInstance().shares().empty());
    EXPECT_TRUE(detail->shareBottomView()->superview()) << "the sheet stays";
}

TEST_F(BillShareFlowTest, TheHelpCentreOpensTheBillsHelpPage)
{
    auto detail = openPaidCardTransfer();
    ASSERT_TRUE(detail);
    chooseFromMenu("帮助中心");
    auto help = std::dynamic_pointer_cast<HelpCenterWebViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(help) << driver().describeScreen();
    EXPECT_NE(detail->helpURL().find("/qavClientApp/html/help/index.html?helpType=3#0"), std::string::npos);
    // rfind with position 0 can match at the start alone, so the result 0 means that the address
    // begins with https.
    EXPECT_EQ(detail->helpURL().rfind("https://", 0), 0u) << detail->helpURL();
}

// These tests seed no bills. They make them by going through the real money pages, so the bill
// list is checked against what those pages recorded.
class BillsAfterMoneyFlowTest : public BillListFlowTest {
protected:
    // The recharge of the account tab's balance page, paid by card with the six digits.
    void rechargeTwentyYuan()
    {
        ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        ASSERT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
        signInThroughLoginPage();
        // This road runs in the account tab, so it has to use that tab's navigation; the home
        // page's stack stays untouched.
        auto navigation = selectedNavigation();
        ASSERT_TRUE(
            runMainUntil([&] { return topClass(navigation) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.recharge")))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.amount")))
            << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText("20"));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.next")))
            << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("请输入普路摩支付密码") != nullptr; }, 60))
            << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        ASSERT_TRUE(runMainUntil(
            [&] { return topClass(navigation) == KVRechargeSuccessViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        // Leaves the tab at its root, so that a later visit does not start on the success page.
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // The tap gives the field the input focus, and the main loop must run before the text is
    // typed, or the text would go to whatever had the focus before.
    void typeInto(const std::string& identifier, const std::string& text)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(identifier))) << identifier << "\n"
                                                                              << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // 100.50 yuan withdrawn to the card with quick pay from the balance page, with the six digits.
    void withdrawHundredAndAHalf()
    {
        ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        ASSERT_TRUE(minetab::tapBalanceRow(driver())) << driver().describeScreen();
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        ASSERT_TRUE(
            runMainUntil([&] { return topClass(navigation) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.takeCash")))
            << driver().describeScreen();
        auto page = std::dynamic_pointer_cast<KVTakeCashViewController>(navigation->topViewController());
        ASSERT_TRUE(page) << driver().describeScreen();
        // The page fills in its view after it has opened, so the amount field is not there at
        // first.
        ASSERT_TRUE(runMainUntil([&] { return page->rootView() != nullptr; }, 60))
            << driver().describeScreen();
        settle();
        typeInto("takecash.amount", "100.5");
        // Closes the keyboard before the withdrawal button is tapped.
        ASSERT_TRUE(driver().tapText("完成"));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(page->rootView()->takeCashBtn())) << driver().describeScreen();
        // The password view comes after an answer from the server, so it is waited for before the
        // digits are typed.
        ASSERT_TRUE(runMainUntil([&] { return page->simplepwdView() != nullptr; }, 60))
            << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        // A withdrawal ends on the balance page it started from, with its notice on top, unlike
        // the recharge, which has a success page.
        ASSERT_TRUE(
            runMainUntil([&] { return topClass(navigation) == KVBanlanceViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        // The arrival notice over the balance page.
        ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
        settle();
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // Half a yuan to the second demo account from the home grid's "转账", paid in the transfer cashier.
    void transferHalfAYuan()
    {
        ASSERT_TRUE(driver().tapText("首页")) << driver().describeScreen();
        settle();
        ASSERT_TRUE(tapHomeTile("转账"));
        ASSERT_TRUE(runMainUntil(
            [&] { return topClass(homeNavigation()) == TransferAccountsHomepageViewController::kClassName; },
            60))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")))
            << driver().describeScreen();
        settle();
        // Counted before the account is typed, so that a lookup sent at any time from here on
        // satisfies the wait below.
        const std::size_t lookups = requestsTo(BalanceTransferRole::kLookupPath);
        typeInto("transfer.account", BalanceTransferRole::secondDemoAccount().alias);
        // Moving on to the amount field ends the input of the account. The payee has to be looked
        // up before the amount is entered, or the transfer would start without a known payee.
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
        ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) > lookups; }, 30));
        settle();
        typeInto("transfer.amount", "0.5");
        ASSERT_TRUE(driver().tapText("完成"));
        settle(2);
        auto page = std::dynamic_pointer_cast<KVTransferToAccountWriteInfoViewController>(
            homeNavigation()->topViewController());
        ASSERT_TRUE(page) << driver().describeScreen();
        ASSERT_TRUE(driver().tap(page->transferBtn())) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
            << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword)) << driver().describeScreen();
        ASSERT_TRUE(runMainUntil(
            [&] { return topClass(homeNavigation()) == TransferSuccessViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
        homeNavigation()->popToRootViewControllerAnimated(false);
        settle();
    }
};

// A withdrawal's bill names what the withdrawal recorded: the card it went to as the party and its own
// order number.
TEST_F(BillsAfterMoneyFlowTest, AWithdrawalsDetailNamesItsCardAndItsOrderNumber)
{
    // The withdrawal signs in on its way, so the bills are opened with a plain tap and
    // waitForBills(), without the sign-in helper.
    launchApp();
    withdrawHundredAndAHalf();
    const auto withdrawals = BalanceTransferRole::withdrawals(store(), demo().loginName);
    ASSERT_EQ(withdrawals.size(), 1u);
    ASSERT_TRUE(driver().tapText("首页")) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bills"))) << driver().describeScreen();
    ASSERT_TRUE(waitForBills());
    // The typed 100.5 is shown with two decimals and, as money going out, with a minus.
    auto detail = openDetailFrom("-100.50");
    ASSERT_TRUE(detail);
    ASSERT_TRUE(detail->billDetailDTO());
    // Collects the rows by title so that they can be checked whatever their order; of two rows
    // with the same title the later would remain.
    std::map<std::string, std::string> rows;
    for (const auto& row : detail->billDetailDTO()->rows)
        rows[row.title] = row.value;
    EXPECT_EQ(rows["交易方"], "中国银行（尾号6688）");
    const std::string number = rows["订单编号"];
    // The number is "WD", eight more characters and the withdrawal's id in the last eight, 18 in
    // all. The part from position 10 is read as a number, which drops leading zeros: "00000001"
    // equals id 1. The eight characters in the middle are not checked.
    EXPECT_EQ(number.substr(0, 2), "WD") << number;
    EXPECT_EQ(number.size(), 18u) << number;
    EXPECT_EQ(std::stoll(number.substr(10)), withdrawals[0]["id"].integerValue()) << number;
    EXPECT_TRUE(driver().findByText("中国银行（尾号6688）")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(number)) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-detail-withdrawal.png")));
}

TEST_F(BillsAfterMoneyFlowTest, ARechargeAndATransferShowUnderTheMonthAndTheTransferKindOpensItsDetail)
{
    launchApp();
    // The recharge comes first because it signs in; the transfer and the bill button after it
    // count on a signed-in account.
    rechargeTwentyYuan();
    transferHalfAYuan();
    ASSERT_EQ(BalanceTransferRole::transferOrders(store(), demo().loginName).size(), 1u);

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.bills"))) << driver().describeScreen();
    auto page = waitForBills();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->currentIndex(), 0);
    // The heading is worked out by the server's role from the app's clock, so the test holds in
    // any month.
    const std::string month = BillListRole::monthHeading(platform::Clock::current().now());
    EXPECT_TRUE(driver().findByText(month)) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("+20.00")) << "the recharge, money in";
    EXPECT_TRUE(driver().findByText("-0.50")) << "the transfer, money out";
    EXPECT_TRUE(driver().findByText("普路摩账户充值"));
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->tableView()), 1);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bills-after-money.png")));

    // The recharge is an order-centre order: its detail comes from the version 2 query by its order id.
    auto recharge = openDetailFrom("+20.00");
    ASSERT_TRUE(recharge);
    EXPECT_EQ(recharge->billMode(), 9);
    const auto bills = sandbox::PaymentCashier::bills(store(), demo().loginName);
    ASSERT_FALSE(bills.empty());
    // The order-centre query takes the cashier's number. The recharge was paid before the transfer
    // and is expected at the front of the account's cashier bills.
    EXPECT_EQ(lastFields(BillListRole::kOrderDetailPath, "queryOrderDetailInfo")["merchantOrderId"],
        bills.front()["pay_order_id"]);
    EXPECT_TRUE(driver().findByText("+20.00")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("订单金额"));
    EXPECT_TRUE(driver().findByText("20.00"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-detail-recharge.png")));
    recharge->backNavItemTapped();
    settle();
    // The same list object is back on top, so the filter below works on a page that has already
    // loaded.
    ASSERT_EQ(homeNavigation()->topViewController(), page);

    // The filter: the button opens the grid, the kind is tapped, the list starts again for it.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("bill.filter"))) << driver().describeScreen();
    settle(2);
    EXPECT_TRUE(page->itemsView()->isShowAllItem());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bills-filter.png")));
    // The label sits in its item's button, which takes the touch.
    ASSERT_TRUE(driver().findByText("转账到普路摩")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("转账到普路摩")) << driver().describeScreen();
    waitForAnotherPage();
    EXPECT_EQ(lastListFields()["productType"], Value("6"));
    EXPECT_EQ(UserCenter::defaultCenter().orderMode(), 6) << "the kind is remembered";
    EXPECT_EQ(clicks_.back(), "130006");
    EXPECT_FALSE(page->itemsView()->isShowAllItem()) << "the menu closed";
    // The filter must drop the rows of the earlier list; the recharge was visible a moment ago.
    EXPECT_FALSE(driver().findByText("+20.00")) << "the recharge is no transfer";
    ASSERT_TRUE(driver().findByText("-0.50")) << driver().describeScreen();

    ASSERT_TRUE(driver().tapText("-0.50")) << driver().describeScreen();
    settle();
    auto detail
        = std::dynamic_pointer_cast<KVBillDetailViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(detail) << driver().describeScreen();
    EXPECT_EQ(detail->billMode(), 5);
    // The one transfer in the store, checked above to be the only one; its number is followed
    // through the detail, the query and the screen.
    const auto order = BalanceTransferRole::transferOrders(store(), demo().loginName)[0];
    ASSERT_TRUE(detail->billDetailInfoDTO());
    EXPECT_EQ(detail->billDetailInfoDTO()->orderNo, order["order_no"].string());
    EXPECT_EQ(
        detail->billDetailInfoDTO()->payerUserNo, UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO());
    // These two come from the list row, before any answer of the detail query: where the detail
    // was opened from and the paid status, which is why no repay button appears at the end.
    EXPECT_TRUE(detail->billDetailInfoDTO()->isFromOrderList);
    EXPECT_EQ(detail->billDetailInfoDTO()->orderStatusCode, "00");
    EXPECT_EQ(detail->iconImageUrl(), "icon_bill_transfer");

    // The detail asks the account query with the session's account and shows the order.
    ASSERT_TRUE(runMainUntil([&] { return detail->billDetailDTO() != nullptr; }, 60))
        << driver().describeScreen();
    settle();
    const Value query = lastFields(BillListRole::kAccountDetailPath, "orderDetailQuery");
    EXPECT_EQ(query["orderNo"], Value(order["order_no"].string()));
    // The query uses the account of the signed-in session, which for this transfer is the payer's
    // too.
    EXPECT_EQ(query["userNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    EXPECT_TRUE(driver().findByText("-0.50")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("交易成功")) << "the list row's status";
    EXPECT_TRUE(driver().findByText("李小红"));
    EXPECT_TRUE(driver().findByText("转账到普路摩"));
    EXPECT_TRUE(driver().findByText("免手续费"));
    EXPECT_TRUE(driver().findByText(order["order_no"].string()));
    EXPECT_FALSE(detail->isHasRepayView()) << "a paid transfer is not paid again";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("bill-detail-transfer.png")));
}

} // namespace

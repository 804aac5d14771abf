// A card's transfer records, the refund page and the recent payees, reached as a user reaches them:
// the transfer home, a recent card, its form's "转账记录", a row's bill detail and its "转账进度".
// The sandbox holds orders made directly for lists longer than a test would pay one by one.

#include "Tests/Src/Transfer/CardTransferAppTest.h"

#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextView.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Model/KVTransferSettings.h"
#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"
#include "Src/Transfer/Records/TransferRecordPages.h"
#include "Src/Transfer/View/KVTransferOverView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;
using sandbox::CardTransferRole;

// The result is dereferenced unchecked, so a text that does not match the pattern is not allowed.
double moment(const char* text)
{
    return platform::DateFormatter::date(text, "yyyy-MM-dd HH:mm:ss")->timeIntervalSince1970();
}

// The tests put their orders into the store first and open the pages afterwards, since the payees
// and records shown are those the sandbox holds when a page asks.
class CardTransferRecordsTest : public cardtransfertest::CardTransferAppTest {
protected:
    // The base comes first: it installs the roles and seeds the demo cards that the orders refer
    // to. The reset keeps transfer settings of an earlier test out of this one.
    void SetUp() override
    {
        CardTransferAppTest::SetUp();
        KVTransferSettings::reset();
    }
    // Each order goes to the same card and holder, so however many are made, the home page shows
    // one payee for them. The amount is in fen. The order number comes back, and the refund tests
    // need it; the list tests take an empty one as a failure.
    std::string seed(const char* at, bool paid, bool byCard = false, long long fen = 100)
    {
        CardTransferRole::SeededOrder order;
        order.alias = demo().loginName;
        order.cardNo = CardManagementRole::demoDebitCardNo();
        order.holderName = "李小红";
        order.amountFen = fen;
        order.createdAt = moment(at);
        order.paid = paid;
        order.paidByCard = byCard;
        return CardTransferRole::seedCardOrder(store(), order);
    }
    // The transfer home, its first recent card, the form's records.
    std::shared_ptr<KVTransferToBankCardHistoryListViewController> openRecords()
    {
        // At least one order has to be seeded before this call, as the card is reached through the
        // recent payees: with none the wait runs out. The test for a null home comes first in the
        // condition, so the wait never reads a missing page.
        auto home = openTransferHome();
        EXPECT_TRUE(home && runMainUntil([&] { return !home->recentList().empty(); }, 30))
            << driver().describeScreen();
        // The first payee is tapped, so the card has to be the newest one. An account transfer
        // made later would stand in its place.
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.recent.0")))
            << driver().describeScreen();
        settle(4);
        EXPECT_TRUE(driver().tapText("转账记录")) << driver().describeScreen();
        settle(4);
        // The result is null when another page is on top, which the callers check.
        return top<KVTransferToBankCardHistoryListViewController>();
    }
    std::vector<Value> queries() { return transferCalls("transfer_query_order"); }
};

TEST_F(CardTransferRecordsTest, FortyOrdersComeInTwoPagesUnderTheirMonthsThenTheInformationFooter)
{
    // 39 waiting orders of May 2016 and, the newest, one paid in June.
    for (int i = 0; i < 39; ++i) {
        // The day runs from 01 to 28 and starts again, while the minute keeps counting, so no two
        // times are equal: i = 0 is the 1st at 10:00 and i = 28 the 1st at 10:28.
        char at[32];
        std::snprintf(at, sizeof at, "2016-05-%02d 10:%02d:00", 1 + i % 28, i);
        ASSERT_FALSE(seed(at, false).empty());
    }
    // As the newest order it takes the first of the 20 places on page 1. 19 orders of May follow
    // it there and the other 20 come with page 2, so May is split between the pages.
    ASSERT_FALSE(seed("2016-06-02 09:00:00", true).empty());
    auto records = openRecords();
    ASSERT_TRUE(records) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return queries().size() == 1; }, 30));
    settle(2);
    // The page fills this shared list, and the reference stays good while further pages are added
    // to it.
    auto& list = KVTransferHistoryOrderListDTO::shareInstance();
    // The total is what the back end holds; the order count is what has been loaded so far.
    EXPECT_EQ(list.totalCount, 40);
    EXPECT_EQ(list.orderCount(), 20u);
    // This is the page to be asked next, not the one last shown: after the first reply it is
    // already 2.
    EXPECT_EQ(records->currentPage(), 2);
    EXPECT_FALSE(records->shownTableFooterView()) << "more to come";
    ASSERT_EQ(list.historyOrderInfoArr.size(), 2u);
    EXPECT_TRUE(driver().findByText("2016年06月"));
    EXPECT_TRUE(driver().findByText("2016年05月"));
    auto waiting = std::dynamic_pointer_cast<platform::ui::Label>(driver().findByText("待支付"));
    ASSERT_TRUE(waiting) << driver().describeScreen();
    EXPECT_EQ(waiting->textColor(), platform::gfx::Color::colorWithRed(1.0, 90 / 255.0, 0)) << "orange";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-records-page1.png")));

    // Scrolling to the end of the rows loads the next page.
    for (int i = 0; i < 12 && queries().size() < 2; ++i) {
        driver().swipeScreen(platform::testing::SwipeDirection::Up);
        settle(2);
    }
    // The loop above stops as soon as the second query has left, or after 12 swipes; this wait is
    // what fails when none of them reached the end of the rows.
    ASSERT_TRUE(runMainUntil([&] { return queries().size() == 2; }, 30)) << driver().describeScreen();
    settle(2);
    EXPECT_EQ(queries().back()["currentPage"].string(), "2");
    EXPECT_EQ(queries().back()["pageSize"].string(), "20");
    EXPECT_EQ(list.orderCount(), 40u);
    EXPECT_EQ(list.historyOrderInfoArr.size(), 2u) << "May across both pages stays one section";
    // The end is found by comparing what is loaded with the total: after page 1 it was 20 under
    // 40, now it is 40 against 40.
    EXPECT_TRUE(records->shownTableFooterView()) << "40 is not under 40: the information footer";
    EXPECT_EQ(records->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);

    // A row opens its bill detail in mode 3 with the order's three numbers.
    // The first row in the tree may lie scrolled under the list's header: the tap goes to one in sight.
    std::shared_ptr<platform::ui::View> unpaid;
    for (const auto& label : driver().findAllByText("待支付")) {
        if (!unpaid
            && driver().reaches(driver().hitTest(platform::testing::UIDriver::textCenter(*label)), *label))
            unpaid = label;
    }
    ASSERT_TRUE(unpaid) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(unpaid)) << driver().describeScreen(); // a row: the table answers the tap
    ASSERT_TRUE(runMainUntil([&] { return top<KVBillDetailViewController>() != nullptr; }, 10))
        << driver().describeScreen();
    auto detail = top<KVBillDetailViewController>();
    EXPECT_EQ(detail->billMode(), 3);
    const auto& info = *detail->billDetailInfoDTO();
    // The detail page gives the order number, and the list is searched for it to find which row
    // was tapped. The other two numbers are then compared with that row's own, so a mix-up between
    // the fields shows.
    std::shared_ptr<KVTransferHistoryOrderInfoDTO> tapped;
    for (const auto& group : list.historyOrderInfoArr)
        for (const auto& order : group.second)
            if (order->orderNo == info.orderNo)
                tapped = order;
    ASSERT_TRUE(tapped) << info.orderNo;
    // "00" is the code behind the "待支付" that was tapped.
    EXPECT_EQ(tapped->payStatusCode, "00");
    EXPECT_EQ(info.orderId, tapped->orderId);
    EXPECT_EQ(info.outOrderNo, tapped->outOrderNo);
    // Two empty ids would have passed the comparison above, so the id must also hold something.
    EXPECT_FALSE(info.orderId.empty());
    EXPECT_NE(info.orderId, info.orderNo) << "two numbers, not one twice";
}

TEST_F(CardTransferRecordsTest, ARefreshDuringALoadMoreKeepsOnlyTheFirstPage)
{
    // 30 orders make a full first page and 10 for the second. The paid one, i = 29, is of the 2nd
    // at 11:29 and not the newest, which is i = 27, the 28th at 11:27.
    for (int i = 0; i < 30; ++i) {
        char at[32];
        std::snprintf(at, sizeof at, "2016-05-%02d 11:%02d:00", 1 + i % 28, i);
        ASSERT_FALSE(seed(at, i == 29).empty());
    }
    auto records = openRecords();
    ASSERT_TRUE(records);
    ASSERT_TRUE(runMainUntil([&] { return queries().size() == 1; }, 30));
    settle(2);
    auto& list = KVTransferHistoryOrderListDTO::shareInstance();
    // Each entry pairs a month with its orders, newest first in both, so this is the top row. It
    // is noted before the loads to prove that the refresh brings the same one back.
    const std::string newest = list.historyOrderInfoArr.front().second.front()->orderNo;
    // Both loads leave before either answers; the later one alone counts.
    records->loadMoreData();
    // No main queue runs between the two calls, so the refresh starts while the first load is
    // still open.
    records->refreshData();
    // Three queries are the first page, the load of page 2 and the refresh. They are counted when
    // they arrive at the sandbox, not when they are answered, hence the pause after it.
    ASSERT_TRUE(runMainUntil([&] { return queries().size() == 3; }, 30));
    settle(4);
    // A late reply that was still added would make 20 + 10 = 30.
    EXPECT_EQ(list.orderCount(), 20u) << "page 2 of the replaced load is not added";
    EXPECT_EQ(list.historyOrderInfoArr.front().second.front()->orderNo, newest);
    // After the refresh page 2 is next again; a replaced load that still counted would have moved
    // it on to 3.
    EXPECT_EQ(records->currentPage(), 2);
}

TEST_F(CardTransferRecordsTest, ACardRefundOfAnOrderPaidOnSaturdayIsDueTheFollowingWednesday)
{
    // 14 May 2016 is a Saturday. The order is paid by card, which is what makes its refund go back
    // to the bank with a date instead of to the balance at once.
    const std::string order = seed("2016-05-14 10:00:00", true, true, 500);
    // The last argument chooses where the money goes: false is the card, true the balance, as in
    // the next test.
    ASSERT_TRUE(CardTransferRole::refundCardTransfer(store(), order, false));
    auto records = openRecords();
    ASSERT_TRUE(records);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账失败") != nullptr; }, 30))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("转账失败"))
        << driver().describeScreen(); // the row: the table answers the tap
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账进度") != nullptr; }, 30))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("转账进度"))
        << driver().describeScreen(); // a row: the table answers the tap, not a control
    settle(2);
    auto refund = top<KVTransferOverViewController>();
    ASSERT_TRUE(refund) << driver().describeScreen();
    // The page tells the two kinds of refund apart by this code, and here it is the one for money
    // paid through a bank card.
    EXPECT_EQ(refund->payTypeSignCode(), "channelPayAmount");
    // The 18th is a Wednesday, the third weekday after that Saturday: Monday the 16th, Tuesday the
    // 17th, Wednesday the 18th. The day counts to its last second.
    EXPECT_TRUE(driver().findByText("2016-05-18 23:59:59前退回原支付银行账户")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("退款到账"));
    EXPECT_EQ(refund->overInfoDTO()->overStatusInfo, "若逾期未退款,可致电400-820-6565");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-refund.png")));

    // The hotline of the advice is a link: a tap on it calls.
    auto advice = refund->overView()->infoTextView();
    ASSERT_TRUE(advice);
    // The application object is shared and its list of opened addresses may already hold some, so
    // the count before the tap is the base.
    const auto before = platform::ui::Application::shared().openedURLs().size();
    // The text has to hold exactly one number; its range gives the place to tap.
    const auto ranges = platform::ui::TextView::phoneNumberRanges(advice->text());
    ASSERT_EQ(ranges.size(), 1u);
    const auto area = advice->textRect();
    // Two characters into the number the caret lies well inside the link, not on its edge. The
    // height is taken from the top of the text, 5 below it, so the tap falls on the first line.
    const auto caret = advice->caretRectForIndex(ranges[0].location + 2);
    ASSERT_TRUE(driver().tapAt(advice->convertPointToView({ caret.midX(), area.minY() + 5 }, nullptr)));
    ASSERT_EQ(platform::ui::Application::shared().openedURLs().size(), before + 1);
    // The dashes of the number as printed are gone in the address that is opened.
    EXPECT_EQ(platform::ui::Application::shared().openedURLs().back(), "tel:4008206565");
}

TEST_F(CardTransferRecordsTest, ABalanceRefundReadsRefundedWithTheSuccessIcon)
{
    // Paid from the balance this time, with byCard false, so the refund can go back there.
    const std::string order = seed("2016-05-14 10:00:00", true, false, 500);
    // Read after the order was made and before the refund, so the difference is the refund alone:
    // 500 fen.
    const long long before = sandboxBalance(demo().loginName);
    ASSERT_TRUE(CardTransferRole::refundCardTransfer(store(), order, true));
    EXPECT_EQ(sandboxBalance(demo().loginName), before + 500) << "back on the balance";
    auto records = openRecords();
    ASSERT_TRUE(records);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账失败") != nullptr; }, 30));
    ASSERT_TRUE(driver().tapText("转账失败"))
        << driver().describeScreen(); // the row: the table answers the tap
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账进度") != nullptr; }, 30));
    ASSERT_TRUE(driver().tapText("转账进度")) << driver().describeScreen();
    settle(2);
    auto refund = top<KVTransferOverViewController>();
    ASSERT_TRUE(refund);
    // The money is already back, so the page speaks of a finished refund and names no day by which
    // it is due.
    EXPECT_TRUE(driver().findByText("退款成功"));
    EXPECT_EQ(refund->overView()->secondIconName(), "transfer_over_success.png");
    // The text with the hotline belongs to a refund that is still awaited; here the view has none,
    // and the pointer is empty.
    EXPECT_FALSE(refund->overView()->infoTextView()) << "no advice line";
}

TEST_F(CardTransferRecordsTest, BothKindsOfPayeeAreListedAndARemovedCardGoesAtOnceAndForGood)
{
    const auto second = sandbox::BalanceTransferRole::secondDemoAccount();
    ASSERT_FALSE(seed("2016-05-14 10:00:00", true).empty());
    // The account transfer came later, so the back end lists it first.
    ASSERT_TRUE(store().execute("INSERT INTO transfer_orders VALUES('MT1','PM1',?,?,50,'','转账','paid',?,?)",
        { demo().loginName, second.alias, moment("2016-05-15 09:00:00"), moment("2016-05-15 09:00:00") }));
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    // Both payees come from one request, so the test waits for the two together before it looks at
    // their order.
    ASSERT_TRUE(runMainUntil([&] { return home->recentList().size() == 2; }, 30))
        << driver().describeScreen();
    EXPECT_FALSE(home->recentList()[0]->isToCard);
    // The account is named by its number, although the transfer was stored under the alias.
    EXPECT_EQ(home->recentList()[0]->accountHistoryDTO->contactUserNo, second.accountNo);
    EXPECT_EQ(home->recentList()[0]->accountHistoryDTO->contactName, second.name);
    ASSERT_TRUE(home->recentList()[1]->isToCard);
    EXPECT_EQ(home->recentList()[1]->cardHistoryDTO->cardNumberStr, CardManagementRole::demoDebitCardNo());
    EXPECT_EQ(home->recentList()[1]->cardHistoryDTO->bankName, "中国建设银行");
    const Value asked = lastFields(CardTransferRole::kContactsPath, "transferToCardAndAccountContant");
    EXPECT_EQ(asked["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(asked["userNo"].string(), demo().accountNo);
    // The number of fetches so far is the base for the check further down that the list was asked
    // for again.
    const auto fetches = requestsTo(CardTransferRole::kContactsPath);

    // Swiped, asked, removed: the row goes before the back end answers.
    auto row = driver().findByAccessibilityId("transfer.home.recent.1");
    ASSERT_TRUE(row);
    // A left swipe opens the row's delete button (the page answers that its rows can be removed).
    ASSERT_TRUE(home->groupTableView()->dataSource()->canEditRowAtIndexPath(
        *home->groupTableView(), platform::ui::IndexPath::indexPathForRow(1, 1)));
    // The path is row, then section: the payees are in section 1, and this is row 1 of section 0,
    // where the two entry rows are.
    EXPECT_FALSE(home->groupTableView()->dataSource()->canEditRowAtIndexPath(
        *home->groupTableView(), platform::ui::IndexPath::indexPathForRow(1, 0)))
        << "the two entry rows stay";
    // "否" keeps the row and tells nobody.
    ASSERT_TRUE(driver().swipe(
        driver().findByAccessibilityId("transfer.home.recent.1"), platform::testing::SwipeDirection::Left));
    settle(2);
    ASSERT_TRUE(driver().tapText("删除")) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("否"));
    settle(2);
    // After a refusal both sides are looked at: the list still has its two payees, and the pause
    // before has given a stray request time to show up.
    EXPECT_EQ(home->recentList().size(), 2u);
    EXPECT_EQ(requestsTo(CardTransferRole::kDeleteCardPath), 0u);

    ASSERT_TRUE(driver().swipe(
        driver().findByAccessibilityId("transfer.home.recent.1"), platform::testing::SwipeDirection::Left));
    settle(2);
    ASSERT_TRUE(driver().tapText("删除")) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().findByText(TransferAccountsHomepageViewController::kDeleteQuestion))
        << driver().describeScreen();
    ASSERT_TRUE(driver().findByText("否"));
    ASSERT_TRUE(driver().tapText("是"));
    // No pause and no wait stand between the tap and this check. That is the point of it: with a
    // wait the row could as well have gone after the reply.
    EXPECT_EQ(home->recentList().size(), 1u) << "the row goes at once";
    EXPECT_FALSE(home->recentList()[0]->isToCard);
    // The request is awaited only now, after the list has been checked, and exactly one is
    // expected: the round that ended with "否" sent none.
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CardTransferRole::kDeleteCardPath) == 1; }, 30));
    auto removal
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CardTransferRole::kDeleteCardPath);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->field("service"), "deleteUserTransferCard");
    const Value removed = Value::fromJSON(lastDataText(CardTransferRole::kDeleteCardPath)).value_or(Value());
    // The whole dictionary is compared, so a further key would fail as well. Data that cannot be
    // read becomes an empty value and fails too.
    EXPECT_EQ(removed, Value::dictionary({ { "cardNo", CardManagementRole::demoDebitCardNo() } }));
    settle(2);

    // A later fetch (the page shown again) no longer lists the card.
    homeNavigation()->pushViewController(TransferAccountsHomepageViewController::create(), false);
    settle(2);
    homeNavigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CardTransferRole::kContactsPath) >= fetches + 2; }, 30));
    settle(2);
    // This list comes from the new reply, so the card is gone at the back end too and not just
    // from the page's own copy.
    ASSERT_EQ(home->recentList().size(), 1u);
    EXPECT_FALSE(home->recentList()[0]->isToCard);

    // The account goes the same way, named by both members' account numbers.
    ASSERT_TRUE(driver().swipe(
        driver().findByAccessibilityId("transfer.home.recent.0"), platform::testing::SwipeDirection::Left));
    settle(2);
    ASSERT_TRUE(driver().tapText("删除")) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("是"));
    // Again checked straight after the tap, before the request is awaited.
    EXPECT_TRUE(home->recentList().empty());
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CardTransferRole::kDeleteContactPath) == 1; }, 30));
    const Value contact
        = Value::fromJSON(lastDataText(CardTransferRole::kDeleteContactPath)).value_or(Value());
    // The user stands as payer and the contact as payee, both by account number; the card's
    // removal above named just the card.
    EXPECT_EQ(contact,
        Value::dictionary({ { "payerMemberId", demo().accountNo }, { "payeeMemberId", second.accountNo } }));
}

} // namespace

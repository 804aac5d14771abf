// The card detail page from the repayment form's "管理", signed in against the sandbox: the reminder
// day chosen on the sheet (an unchanged day sends nothing), the reminder switched off and on, and the
// card deleted after two confirmations, back on the card list.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/Button.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/Switch.h"
#include "Src/CreditCardRepayment/Controller/KVCCRHistoryListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderListDTO.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRHistoryOrderCell.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCreditCardManagementView.h"

#include <set>

namespace {

using sandbox::CreditRepaymentRole;
using sandbox::HostRole;

class CardManagementFlowTest : public repaytest::RepaymentAppTest {
protected:
    std::shared_ptr<KVCreditCardManagementViewController> openManagement()
    {
        root_ = openRepaymentHome();
        if (!root_)
            return nullptr;
        auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
            root_->bankListTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
        EXPECT_TRUE(cell && driver().tap(cell->huanKuan()));
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    form_ = std::dynamic_pointer_cast<KVCCRViewController>(home()->topViewController()));
            },
            30));
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(driver().tapText("管理")) << driver().describeScreen();
        std::shared_ptr<KVCreditCardManagementViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(
                    page = std::dynamic_pointer_cast<KVCreditCardManagementViewController>(
                        home()->topViewController()));
            },
            30));
        advance(1);
        runMainUntilIdle();
        return page;
    }
    size_t changes() const
    {
        return apptest::appServer()
            .receivedRequests(
                HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "mycreditAddOrModify.do")
            .size();
    }
    platform::Value lastChange() const
    {
        auto request = apptest::appServer().lastRequest(
            HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "mycreditAddOrModify.do");
        return request ? apptest::appEnvelope().openData(*request).value_or(platform::Value())
                       : platform::Value();
    }
    std::string storedDay() const
    {
        for (const auto& card : CreditRepaymentRole::cards(store(), demo().loginName))
            if (card["remind_id"].string() == "R0001")
                return card["remind_day"].string();
        return "(gone)";
    }
    void waitForChange(size_t count)
    {
        ASSERT_TRUE(runMainUntil([&] { return changes() == count; }, 30)) << driver().describeScreen();
        runMainUntilIdle();
    }

    std::shared_ptr<KVCreditCardRootViewController> root_;
    std::shared_ptr<KVCCRViewController> form_;
};

TEST_F(CardManagementFlowTest, TheDayTheSwitchAndTheDeletionGoToTheBackEndAtOnce)
{
    auto page = openManagement();
    ASSERT_TRUE(page);
    auto content = page->creditCardManagementView();
    EXPECT_EQ(page->title(), "卡详情");
    EXPECT_EQ(content->bankLabel()->text(), "招商银行  尾号5678");
    EXPECT_EQ(content->holderLabel()->text(), "王小明");
    EXPECT_EQ(content->dayLabel()->text(), "每月8号");
    EXPECT_TRUE(content->switchBtn()->isOn());
    EXPECT_EQ(page->cardInfoDTO(), form_->repaymentDTO()) << "the form's own record";

    // The sheet opens on the card's day; Ok on the same day sends nothing.
    ASSERT_TRUE(driver().tap(content->alertBtn()));
    advance(1);
    runMainUntilIdle();
    auto sheet = page->dateChoose();
    EXPECT_EQ(sheet->dataPickerView()->selectedRowInComponent(0), 7);
    EXPECT_NEAR(sheet->frame().maxY(), page->view()->bounds().size.height, 1);
    page->doneButtonClicked(*sheet);
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(changes(), 0u);
    EXPECT_GE(sheet->frame().minY(), page->view()->bounds().size.height);

    ASSERT_TRUE(driver().tap(content->alertBtn()));
    advance(1);
    sheet->dataPickerView()->selectRow(14, 0, false);
    page->doneButtonClicked(*sheet);
    waitForChange(1);
    EXPECT_EQ(lastChange()["remindDay"].string(), "15");
    EXPECT_EQ(lastChange()["isDelete"].string(), "F");
    EXPECT_EQ(lastChange()["remindId"].string(), "R0001");
    EXPECT_TRUE(driver().findByText("还款提醒日期设置成功"));
    EXPECT_EQ(content->dayLabel()->text(), "每月15号");
    EXPECT_EQ(form_->repaymentDTO()->remindDay, "15") << "the opener sees the day";
    EXPECT_EQ(storedDay(), "15");
    advance(4);

    // Off: an empty day, the row gone; on again: today's day (28 at most).
    content->switchBtn()->setOn(false);
    content->switchBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    waitForChange(2);
    EXPECT_EQ(lastChange()["remindDay"].string(), "");
    EXPECT_TRUE(driver().findByText("关闭还款提醒成功"));
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(content->isDayRowShown());
    EXPECT_TRUE(content->alertBtn()->superview()->isHidden());
    EXPECT_EQ(storedDay(), "");
    advance(4);
    content->switchBtn()->setOn(true);
    content->switchBtn()->sendActionsForControlEvents(platform::ui::ControlEventValueChanged);
    waitForChange(3);
    const int today = platform::Calendar().components(platform::Date::now()).day.value_or(1);
    const std::string expected = std::to_string(today > 28 ? 28 : today);
    EXPECT_EQ(lastChange()["remindDay"].string(), expected);
    EXPECT_TRUE(driver().findByText("打开还款提醒成功"));
    EXPECT_EQ(content->dayLabel()->text(), "每月" + expected + "号");
    EXPECT_FALSE(content->alertBtn()->superview()->isHidden());
    advance(4);

    // 删除 → 删除此卡 → 确定: the card goes, the list comes back without it.
    ASSERT_TRUE(driver().tapText("删除"));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("删除此卡")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("确定要删除此卡？"));
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    waitForChange(4);
    EXPECT_EQ(lastChange()["isDelete"].string(), "T");
    EXPECT_EQ(lastChange()["remindDay"].string(), expected) << "the card's fields as they are";
    ASSERT_TRUE(runMainUntil(
        [&] { return home()->topViewController() == root_ && root_->bankArr().size() == 1; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(storedDay(), "(gone)");
}

TEST(RepaymentHistoryList, OrdersJoinTheFirstGroupOfTheirMonthAcrossPages)
{
    auto order = [](const char* no, const char* time) {
        return platform::Value::dictionary(
            { { "orderNo", no }, { "createdTime", time }, { "payAmount", "1234.5" } });
    };
    KVCCRHistoryOrderListDTO list;
    list.analyteDataFrom(platform::Value::array({ order("1", "2016-03-20 10:00:00"),
        order("2", "2016-02-01 09:00:00"), order("3", "2016-03-01 08:00:00"), order("4", "") }));
    list.analyteDataFrom(
        platform::Value::array({ order("5", "2016-02-28 10:00:00"), order("6", "2016-01-05 10:00:00") }));
    ASSERT_EQ(list.historyOrderInfoArr.size(), 4u);
    EXPECT_EQ(list.historyOrderInfoArr[0].first, "2016-03");
    EXPECT_EQ(list.historyOrderInfoArr[0].second.size(), 2u);
    EXPECT_EQ(list.historyOrderInfoArr[1].first, "2016-02");
    EXPECT_EQ(*list.historyOrderInfoArr[1].second[1]->orderNo, "5") << "a later page joins its month";
    EXPECT_EQ(list.historyOrderInfoArr[2].first, "") << "no time, the empty key";
    EXPECT_EQ(list.historyOrderInfoArr[3].first, "2016-01");
    EXPECT_EQ(KVCCRHistoryOrderListDTO::headerTitle("2016-03"), "2016年3月");
    EXPECT_EQ(KVCCRHistoryOrderListDTO::headerTitle("2016-11"), "2016年11月");
    EXPECT_EQ(KVCCRHistoryOrderListDTO::headerTitle(""), "");
    EXPECT_EQ(KVCCRHistoryOrderListDTO::headerTitle("2016-3"), "");
    list.resetInfoArr();
    EXPECT_TRUE(list.historyOrderInfoArr.empty());
    EXPECT_EQ(KVCCRHistoryOrderListDTO::returnStatusName("02"), "转账成功");
    EXPECT_EQ(KVCCRHistoryOrderListDTO::returnStatusName("07"), std::nullopt);
}

TEST_F(CardManagementFlowTest, TheHistoryPagesTheCardsOrdersByMonthAndAnEmptyCardOffersTheRepayment)
{
    // 25 orders of the first card, two days apart, newest first.
    const double now = platform::Clock::current().now();
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(
            store().execute("INSERT INTO repay_orders(order_no, alias, pay_order_id, order_text, remind_id, "
                            "product_id, card_no, holder, bank_name, bank_code, amount_fen, fee_fen, status, "
                            "created_at) VALUES(?,?,'','', 'R0001','P_CMB','6225750012345678','王小明',"
                            "'招商银行','CMB',?,0,?,?)",
                { "PCR" + std::to_string(1000 + i), demo().loginName, platform::Value(100000LL + i),
                    i == 0 ? "00" : "02", now - i * 2 * 86400.0 }));
    auto page = openManagement();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(page->creditCardManagementView()->recordBtn()));
    std::shared_ptr<KVCCRHistoryListViewController> history;
    ASSERT_TRUE(runMainUntil(
        [&] {
            history = std::dynamic_pointer_cast<KVCCRHistoryListViewController>(home()->topViewController());
            return history && !history->historyOrderList().historyOrderInfoArr.empty();
        },
        30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    auto count = [&] {
        size_t n = 0;
        for (const auto& group : history->historyOrderList().historyOrderInfoArr)
            n += group.second.size();
        return n;
    };
    EXPECT_EQ(count(), 10u);
    EXPECT_EQ(history->currentPage(), 2);
    EXPECT_FALSE(history->isLastPage());
    EXPECT_FALSE(history->myTableView()->tableFooterView());
    EXPECT_TRUE(driver().findByText("招商银行  尾号5678"));
    const auto request = apptest::appServer().lastRequest(
        HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "queryOrderByPage.do");
    ASSERT_TRUE(request);
    const auto sent = apptest::appEnvelope().openData(*request).value_or(platform::Value());
    EXPECT_EQ(sent["cardNo"].string(), "6225750012345678");
    EXPECT_EQ(sent["timeArea"].string(), "3");
    EXPECT_EQ(sent["pageSize"].string(), "10");
    EXPECT_EQ(sent["pageNumber"].string(), "1");
    // The newest order waits for payment: its status shows; a paid one shows none.
    auto first = std::dynamic_pointer_cast<KVCCRHistoryOrderCell>(
        history->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->amountLabel()->text(), "-1,000.00");
    EXPECT_EQ(first->statusLabel()->text(), "待支付");
    auto second = std::dynamic_pointer_cast<KVCCRHistoryOrderCell>(
        history->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(1, 0)));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->statusLabel()->text(), "");
    driver().saveScreenshot(outputPath("ccr-history.png"));

    history->loadMoreData();
    ASSERT_TRUE(runMainUntil([&] { return count() == 20u; }, 30));
    EXPECT_EQ(history->currentPage(), 3);
    history->loadMoreData();
    ASSERT_TRUE(runMainUntil([&] { return count() == 25u; }, 30));
    EXPECT_TRUE(history->isLastPage());
    EXPECT_EQ(history->currentPage(), 3) << "the last page leaves the page number";
    EXPECT_EQ(history->myTableView()->tableFooterView(), history->tableViewFooterView());
    size_t sections = 0;
    std::set<std::string> months;
    for (const auto& group : history->historyOrderList().historyOrderInfoArr) {
        ++sections;
        months.insert(group.first);
    }
    EXPECT_EQ(sections, months.size()) << "one section per month";

    // A refresh starts over from page 1.
    history->refreshData();
    ASSERT_TRUE(runMainUntil([&] { return count() == 10u; }, 30));
    EXPECT_EQ(history->currentPage(), 2);
    EXPECT_FALSE(history->isLastPage());

    // The second card has no orders: the empty view offers the repayment at once.
    home()->popToViewController(root_, false);
    runMainUntilIdle();
    auto empty = KVCCRHistoryListViewController::create();
    empty->setHistoryListDTO(root_->bankArr()[1]);
    home()->pushViewController(empty, false);
    ASSERT_TRUE(runMainUntil([&] { return empty->noRecordView() != nullptr; }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(KVCCRHistoryListViewController::kEmptyText));
    EXPECT_EQ(empty->myTableView()->numberOfSections(), 0);
    ASSERT_TRUE(driver().tapText("立即还款"));
    std::shared_ptr<KVCCRViewController> form;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(
                form = std::dynamic_pointer_cast<KVCCRViewController>(home()->topViewController()));
        },
        30));
    EXPECT_EQ(form->repaymentDTO()->remindId, "R0002");
}

} // namespace

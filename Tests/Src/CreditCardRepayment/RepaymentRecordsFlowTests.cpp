// A repayment paid in the app, found again where a person looks for it: the card's "还款记录" (card
// detail page) and the repayment home's "还款记录" (the bill list of repayments). Each opens the
// repayment's bill detail by its own order number, and the detail's "还款进度" the progress page, with
// the times the sandbox wrote in the phone's own zone.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Src/CreditCardRepayment/Controller/KVCCRHistoryListViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardManagementViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPayStatusViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderListDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"
#include "Src/CreditCardRepayment/View/KVCreditCardManagementView.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVCreditCardRecordViewController.h"
#include "Src/Order/Model/KVBillDetailDTO.h"
#include "Src/Order/Model/KVBillDetailInfoDTO.h"

namespace {

using sandbox::BillListRole;
using sandbox::CreditRepaymentRole;
using sandbox::HostRole;
using sandbox::PaymentCashier;

// The phone's time zone for one test: neither UTC nor China time, so a time written in either shows.
struct ZoneScope {
    explicit ZoneScope(const platform::TimeZone& zone) { platform::TimeZone::setDefault(zone); }
    // The default zone is shared by the whole process. Resetting it in the destructor also covers
    // a test that returns early from a failed ASSERT, so later tests do not inherit the zone.
    ~ZoneScope() { platform::TimeZone::resetDefault(); }
};

// Drives one repayment from the cards to its records. A test must fill root_ before it calls
// openForm or repayHundred, since both start from that page's list.
class RepaymentRecordsFlowTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the server is used.
        if (HasFatalFailure())
            return;
        BillListRole::install(apptest::appServer(), apptest::appEnvelope());
    }

    // Moves the clock in half-second steps and drains the main loop after each, two steps to a
    // second. Work that one step starts, such as an animation followed by another, thus gets its
    // turn in the next; a single jump would not give it that.
    void settle(int seconds = 1)
    {
        for (int i = 0; i < seconds * 2; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }

    // The first card's form from the repayment home.
    std::shared_ptr<KVCCRViewController> openForm()
    {
        // The cast gives null when the first row is absent or is another kind of cell, and the
        // check below then fails without touching it. EXPECT is used because ASSERT cannot return
        // from a function that yields a value; callers assert the returned page instead.
        auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
            root_->bankListTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
        EXPECT_TRUE(cell && driver().tap(cell->huanKuan())) << driver().describeScreen();
        std::shared_ptr<KVCCRViewController> form;
        EXPECT_TRUE(runMainUntil(
            [&] {
                form = std::dynamic_pointer_cast<KVCCRViewController>(home()->topViewController());
                // Being on top is not enough: the form counts as open once its note has text.
                // Tapping earlier would act on a form that is still filling.
                return form && !form->repaymentView()->noteLabel()->text().empty();
            },
            60))
            << driver().describeScreen();
        settle();
        return form;
    }

    // 100 yuan repaid on the first card through the cashier, back on the cards with "完成".
    void repayHundred()
    {
        // Expects the repayment home on top and leaves it there again, which is what allows the
        // test to call openForm a second time.
        auto form = openForm();
        ASSERT_TRUE(form);
        ASSERT_TRUE(driver().tap(form->repaymentView()->amountField()));
        ASSERT_TRUE(driver().typeText("100"));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
        // Ending the edit reformats the field from "100" to "100.00". The wait makes sure that the
        // amount has been taken over before the repayment is confirmed.
        ASSERT_TRUE(
            runMainUntil([&] { return form->repaymentView()->amountField()->text() == "100.00"; }, 30))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().tapText("确认还款")) << driver().describeScreen();
        // The order is created by the request that the confirmation sends, so its payment number
        // can be read only after it shows up in the store.
        ASSERT_TRUE(runMainUntil([&] { return !orders().empty(); }, 30));
        const std::string payOrderId = orders()[0]["pay_order_id"].string();
        // The cashier counts as finished when the sandbox itself marks the payment order "paid",
        // not when some page says so.
        payInCashier([&] { return PaymentCashier::orderStatus(store(), payOrderId) == "paid"; });
        std::shared_ptr<KVCreditCardPayStatusViewController> result;
        ASSERT_TRUE(runMainUntil(
            [&] {
                // The top page is cast anew at each poll, so the result stays null through the
                // pages in between, and the status view must exist before its button can be used.
                result = std::dynamic_pointer_cast<KVCreditCardPayStatusViewController>(
                    home()->topViewController());
                return result && result->statusView();
            },
            60))
            << driver().describeScreen();
        settle();
        ASSERT_TRUE(driver().findByText(phoneTime(paidAt()))) << "the result shows the phone's time\n"
                                                              << driver().describeScreen();
        ASSERT_TRUE(driver().tap(result->statusView()->doneBtn()));
        settle();
        ASSERT_EQ(home()->topViewController(), root_);
    }

    std::vector<platform::Value> orders() const
    {
        return CreditRepaymentRole::orders(store(), demo().loginName);
    }
    // Needs an order in the store: at(0) throws on an empty list, where an index would read past
    // its end.
    double paidAt() const { return orders().at(0)["paid_at"].doubleValue(); }
    // Formats in the default zone, which ZoneScope sets. At five hours behind UTC, second 0 reads
    // "1969-12-31 19:00:00", so a page that printed UTC would be five hours off and one in China
    // time thirteen.
    static std::string phoneTime(double seconds)
    {
        return platform::DateFormatter::string(
            platform::Date::fromTimeIntervalSince1970(seconds), "yyyy-MM-dd HH:mm:ss");
    }

    // The bill detail that a tap opened, with the repayment it asked for shown.
    std::shared_ptr<KVBillDetailViewController> waitForDetail()
    {
        std::shared_ptr<KVBillDetailViewController> detail;
        EXPECT_TRUE(runMainUntil(
            [&] {
                detail = std::dynamic_pointer_cast<KVBillDetailViewController>(home()->topViewController());
                // The page may be on top before its reply has arrived; the detail object marks the
                // moment when there is something to check.
                return detail && detail->billDetailDTO();
            },
            60))
            << driver().describeScreen();
        settle();
        return detail;
    }

    // The detail of the paid repayment: its mode, icon, number asked, rows; then its progress page.
    void expectRepaymentDetailAndProgress(const std::string& screenshot)
    {
        // Runs once for each way into the detail and expects the same from both. It ends on the
        // progress page, so the caller has to navigate back itself.
        auto detail = waitForDetail();
        ASSERT_TRUE(detail);
        // The number is read from the store and then compared with the one the detail holds and
        // the one the request carried. A detail opened with another identifier of the same
        // repayment would fail here.
        const std::string orderNo = orders()[0]["order_no"].string();
        EXPECT_EQ(detail->billMode(), 2);
        EXPECT_EQ(detail->iconImageUrl(), "icon_bill_credit");
        ASSERT_TRUE(detail->billDetailInfoDTO());
        EXPECT_EQ(detail->billDetailInfoDTO()->orderNo, orderNo) << "the repayment's own number";
        const auto asked = apptest::appServer().lastRequest(
            HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "queryOrderBySingle.do");
        ASSERT_TRUE(asked);
        EXPECT_EQ(apptest::appEnvelope().openData(*asked).value_or(platform::Value())["orderNo"].string(),
            detail->billDetailInfoDTO()->orderNo);
        // These two tips would appear if the query had failed, even with the row's own data
        // already on the page.
        EXPECT_FALSE(driver().findByText("订单不存在")) << driver().describeScreen();
        EXPECT_FALSE(driver().findByText("抱歉，服务器忙，请稍后重试。"));
        EXPECT_TRUE(driver().findByText("-100.00")) << driver().describeScreen();
        EXPECT_TRUE(driver().findByText(orderNo)) << driver().describeScreen();
        EXPECT_TRUE(driver().findByText("招商银行  尾号5678"));
        EXPECT_TRUE(driver().findByText(phoneTime(orders()[0]["created_at"].doubleValue())))
            << "the creation time in the phone's zone\n"
            << driver().describeScreen();
        // The prefix keeps the pictures of the two visits apart, for example
        // "ccr-records-detail.png" and "ccr-bills-detail.png".
        ASSERT_TRUE(driver().saveScreenshot(outputPath(screenshot + "-detail.png")));

        ASSERT_TRUE(driver().tapText("还款进度")) << driver().describeScreen();
        std::shared_ptr<KVCCROverViewController> progress;
        ASSERT_TRUE(runMainUntil(
            [&] {
                progress = std::dynamic_pointer_cast<KVCCROverViewController>(home()->topViewController());
                return progress != nullptr;
            },
            30))
            << driver().describeScreen();
        settle();
        EXPECT_TRUE(driver().findByText("支付成功")) << driver().describeScreen();
        EXPECT_TRUE(driver().findByText("最迟到账"));
        EXPECT_TRUE(driver().findByText(phoneTime(paidAt()))) << driver().describeScreen();
        // The latest arrival is worked out from the payment time plus the sandbox's default cost
        // seconds, then printed in the phone's zone like the payment time above it.
        EXPECT_TRUE(driver().findByText(phoneTime(paidAt() + CreditRepaymentRole::kDefaultCostSeconds)));
        ASSERT_TRUE(driver().saveScreenshot(outputPath(screenshot + "-progress.png")));
    }

    std::shared_ptr<KVCreditCardRootViewController> root_;
};

TEST_F(RepaymentRecordsFlowTest, APaidRepaymentOpensItsDetailAndProgressFromTheCardsRecordsAndFromTheBills)
{
    // The zone is set before the first page opens, so each time shown on the way is formatted
    // under it. The object needs a name: a temporary would reset the zone at the end of this
    // statement.
    const ZoneScope zone(platform::TimeZone::forSecondsFromGMT(-5 * 3600));
    root_ = openRepaymentHome();
    ASSERT_TRUE(root_);
    repayHundred();
    // With exactly one order, orders()[0] is the repayment just made and the amount "-100.00" is
    // enough to find its row in both lists.
    ASSERT_EQ(orders().size(), 1u);

    // The card's records: form, "管理", "还款记录", the repayment's row.
    ASSERT_TRUE(openForm());
    ASSERT_TRUE(driver().tapText("管理")) << driver().describeScreen();
    std::shared_ptr<KVCreditCardManagementViewController> management;
    ASSERT_TRUE(runMainUntil(
        [&] {
            management = std::dynamic_pointer_cast<KVCreditCardManagementViewController>(
                home()->topViewController());
            return management != nullptr;
        },
        30));
    settle();
    ASSERT_TRUE(driver().tap(management->creditCardManagementView()->recordBtn()));
    std::shared_ptr<KVCCRHistoryListViewController> history;
    ASSERT_TRUE(runMainUntil(
        [&] {
            history = std::dynamic_pointer_cast<KVCCRHistoryListViewController>(home()->topViewController());
            // The list is filled by a reply, so the wait asks for entries and not just for the
            // page.
            return history && !history->historyOrderList().historyOrderInfoArr.empty();
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText(phoneTime(orders()[0]["created_at"].doubleValue())))
        << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("-100.00")) << driver().describeScreen();
    expectRepaymentDetailAndProgress("ccr-records");

    // The repayment home's "还款记录": the bill list of repayments, the same repayment's row.
    home()->popToViewController(root_, false);
    // One pop leaves the progress page, the detail, the card's records, the management page and
    // the form together, so the second visit starts from the same home page as the first.
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("KVCreditCardRoot_more")))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("还款记录")) << driver().describeScreen();
    std::shared_ptr<KVCreditCardRecordViewController> records;
    ASSERT_TRUE(runMainUntil(
        [&] {
            records
                = std::dynamic_pointer_cast<KVCreditCardRecordViewController>(home()->topViewController());
            // Here the wait looks for the row's amount on the screen, the same text that is tapped
            // next.
            return records && driver().findByText("-100.00");
        },
        60))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("-100.00")) << driver().describeScreen();
    expectRepaymentDetailAndProgress("ccr-bills");
}

} // namespace

// The progress page of a repayment: its refund deadline rule and its rows for each status and way of
// payment, and the texts it writes back into the bill detail's progress record.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LinkLabel.h"
#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/CreditCardRepayment/View/KVCCROverView.h"

#include <algorithm>

namespace {

// The deadline is a day count: three weekdays after the payment's date, closing at 23:59:59, with
// any clock part of the input left out. A Friday, Saturday or Sunday payment therefore shares one
// deadline: from 2016-03-04, 05 or 06 the count runs Monday 7, Tuesday 8, Wednesday 9. Over the
// year's end Monday 2 January counts like any other weekday.
TEST(RepaymentProgressRules, TheRefundDeadlineIsTheThirdWeekdayAfterThePayment)
{
    struct Case {
        const char* paid;
        // No value means that the text held no date. The comparison is between optionals, so an
        // empty string in its place would fail.
        std::optional<std::string> deadline;
    };
    const Case cases[] = {
        { "2016-03-02", std::string("2016-03-07 23:59:59") }, // Wednesday
        { "2016-03-03", std::string("2016-03-08 23:59:59") }, // Thursday
        { "2016-03-04 18:00:00", std::string("2016-03-09 23:59:59") }, // Friday, with a clock part
        { "2016-03-05", std::string("2016-03-09 23:59:59") }, // Saturday
        { "2016-03-06", std::string("2016-03-09 23:59:59") }, // Sunday
        { "2016-03-07", std::string("2016-03-10 23:59:59") }, // Monday
        { "2016-03-08 09:30:00", std::string("2016-03-11 23:59:59") }, // Tuesday
        { "2016-12-30", std::string("2017-01-04 23:59:59") }, // Friday over the year's end
        { "", std::nullopt },
        { "not a date", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVCCROverViewController::toBankTime(c.paid), c.deadline) << c.paid;
}

class RepaymentProgressTest : public repaytest::RepaymentAppTest {
protected:
    // The record and the pay type are set before the push, so the page has both when its view is
    // built. The page gets the same shared record the test holds, which lets a test see what the
    // page writes into it and change what it reads next.
    std::shared_ptr<KVCCROverViewController> show(
        const std::shared_ptr<KVTransferOverInfoDTO>& record, const std::string& payType)
    {
        auto page = KVCCROverViewController::create();
        page->setOverInfoDTO(record);
        page->setPayTypeSignCode(payType);
        home()->pushViewController(page, false);
        runMainUntilIdle();
        return page;
    }
};

// Status "01" takes its row from costTime and "02" from overStatusTime. "03" depends on the way of
// payment as well, and a status or pay type outside the known ones leaves title and time blank
// under the plain icon.
TEST_F(RepaymentProgressTest, TheSecondRowFollowsTheStatusAndTheRefundTheWayOfPayment)
{
    launchApp();
    KVCCROverView::setServiceHotLine("400-860-5555");
    // The three times differ on purpose, so the text of a row tells which field it was read from.
    // The payment on Wednesday 2016-03-02 also fixes the deadline of the refund sentences: Monday
    // 2016-03-07.
    auto record = [](const char* status, const char* name) {
        auto r = std::make_shared<KVTransferOverInfoDTO>();
        r->overStatus = status;
        r->overStatusName = name;
        r->paySuccessTime = "2016-03-02 10:00:00";
        r->overStatusTime = "2016-03-03 10:00:00";
        r->costTime = "2016-03-02 12:00:00";
        r->outOrderNo = "20160302";
        return r;
    };
    struct Case {
        const char* status;
        const char* payType;
        const char* icon;
        const char* title;
        std::string time;
        // True where the row carries a note; without one the view has no note label at all, not an
        // empty one.
        bool note;
    };
    const std::string channel = "2016-03-07 23:59:59前退回原支付银行账户";
    const Case cases[] = {
        { "01", "", "transfer_over_icon.png", "最迟到账", "2016-03-02 12:00:00", false },
        { "02", "", "transfer_pay_success_icon.png", "还款成功", "2016-03-03 10:00:00", false },
        { "03", "amountPayType", "transfer_over_success.png", "退款成功", "2016-03-03 10:00:00", false },
        { "03", "channelPayAmount", "transfer_over_icon.png", "退款中", channel, true },
        { "03", "combPayType", "transfer_over_icon.png", "退款中",
            "余额支付部分已退款至普路摩账户，银行卡支付部分将于2016-03-07 23:59:59前退回原支付银行账户",
            true },
        { "03", "other", "transfer_over_icon.png", "", "", false },
        { "99", "", "transfer_over_icon.png", "", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.payType);
        // Each round needs a new record, because the page writes its note and, for a bank-channel
        // refund, its time sentence into it. The std::string makes the comparison one of contents;
        // two char pointers would compare addresses.
        auto r = record(c.status, c.status == std::string("03") ? "退款中" : "处理中");
        auto page = show(r, c.payType);
        auto view = page->overView();
        ASSERT_TRUE(view);
        // The page title is the status name from the record, independent of the second row's
        // title: status "02" shows "处理中" above a row that reads "还款成功".
        EXPECT_EQ(page->title(), r->overStatusName);
        EXPECT_EQ(view->firstTitleLabel()->text(), "支付成功");
        EXPECT_EQ(view->firstTimeLabel()->text(), "2016-03-02 10:00:00");
        EXPECT_EQ(view->secondIconName(), c.icon);
        EXPECT_EQ(view->secondTitleLabel()->text(), c.title);
        EXPECT_EQ(view->secondTimeLabel()->text(), c.time);
        EXPECT_EQ(view->noteLabel() != nullptr, c.note);
        if (c.note) {
            EXPECT_EQ(view->noteLabel()->text(), "若逾期未退款,可致电400-860-5555");
            EXPECT_EQ(r->overStatusInfo, "若逾期未退款,可致电400-860-5555")
                << "written into the shared record";
            // The number in the note dials.
            auto link = std::dynamic_pointer_cast<platform::ui::LinkLabel>(view->noteLabel());
            ASSERT_TRUE(link);
            // Where the number lies depends on the text layout, so the label is probed along its
            // middle line in steps of 2 until a link answers. One more unit moves the tap inside
            // the link instead of onto its first edge.
            std::optional<platform::gfx::Point> at;
            for (double x = 0; x < link->bounds().size.width && !at; x += 2)
                if (link->linkAtPoint({ x, link->bounds().size.height / 2 }))
                    at = platform::gfx::Point { x + 1, link->bounds().size.height / 2 };
            ASSERT_TRUE(at);
            // The probe worked in the label's own coordinates, while the driver taps the screen,
            // so the point is converted as a 1 by 1 rectangle.
            const auto onScreen = link->convertRectToView({ *at, { 1, 1 } }, nullptr);
            ASSERT_TRUE(driver().tapAt(onScreen.origin)) << driver().describeScreen();
            runMainUntilIdle();
            const auto& opened = platform::ui::Application::shared().openedURLs();
            EXPECT_TRUE(std::find(opened.begin(), opened.end(), "tel://400-860-5555") != opened.end());
        }
        if (std::string(c.payType) == "channelPayAmount") {
            EXPECT_EQ(r->overStatusTime, channel) << "the bank-channel refund keeps its sentence as the time";
        }
        // Back to the home page without animation, so the next round pushes its page from the same
        // place.
        home()->popViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(RepaymentProgressTest, TheTradeStatusOfAPaidOrderTellsABalanceRefundAndAnUnknownOrderIsATip)
{
    launchApp();
    signInDemo();
    const double now = platform::Clock::current().now();
    // The order goes straight into the sandbox's table, under the demo user's login name and
    // already in status "03". Amounts are in fen: 100000 is 1,000 yuan and the fee of 200 is 2
    // yuan. The four parameters fill alias, created_at, paid_at and credit_at in that order.
    ASSERT_TRUE(store().execute(
        "INSERT INTO repay_orders(order_no, alias, pay_order_id, order_text, remind_id, "
        "product_id, card_no, holder, bank_name, bank_code, amount_fen, fee_fen, status, "
        "created_at, paid_at, credit_at) VALUES('PCR20160302', ?, 'P1', '', 'R0001', 'P_CMB', "
        "'6225750012345678', '王小明', '招商银行', 'CMB', 100000, 200, '03', ?, ?, ?)",
        { demo().loginName, now - 3600, now - 3000, now - 1000 }));
    auto r = std::make_shared<KVTransferOverInfoDTO>();
    r->overStatus = "03";
    r->overStatusName = "退款中";
    r->overStatusTime = "2016-03-02 10:00:00";
    // The number is given without its PCR prefix, although the stored order has it; the request
    // must put it back or the order is not found.
    r->outOrderNo = "20160302";
    auto page = show(r, "");
    page->getOrderPayType();
    // The pay type was passed empty, so the title can turn into "退款成功" only after the reply has
    // told how the order was paid.
    ASSERT_TRUE(runMainUntil([&] { return page->overView()->secondTitleLabel()->text() == "退款成功"; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(page->overView()->secondIconName(), "transfer_over_success.png")
        << "paid from the balance alone";
    EXPECT_EQ(page->overView()->secondTimeLabel()->text(), "2016-03-02 10:00:00");
    auto request = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, sandbox::CreditRepaymentRole::kTransferPath);
    ASSERT_TRUE(request);
    // A request that cannot be opened gives an empty value, so the two checks below fail with a
    // readable message.
    const auto sent = apptest::appEnvelope().openData(*request).value_or(platform::Value());
    EXPECT_EQ(sent["partner"].string(), "QAV");
    EXPECT_EQ(sent["out_order_no"].string(), "PCR20160302") << "the number with its PCR again";

    // The page still holds this record, so the new number is what its next query asks for.
    r->outOrderNo = "nothing";
    page->getOrderPayType();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("订单不存在") != nullptr; }, 30));
}

} // namespace

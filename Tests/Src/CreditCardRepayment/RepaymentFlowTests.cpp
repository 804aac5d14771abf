// A signed-in user repays a saved card from the home grid: the card, the amount, "完成" (the fee),
// "确认还款", the cashier with the six digits, the result page, "完成" back to the cards; the sandbox's
// balance, bill and repayment order follow, and past the credit time the order reads "repaid".

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardPayStatusViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"

namespace {

using sandbox::CreditRepaymentRole;
using sandbox::HostRole;
using sandbox::PaymentCashier;

// Takes one repayment of 1,000 yuan through the app's screens and checks, stage by stage, what the
// page shows against what the sandbox received and stored. The stages depend on each other: the
// order created from the form supplies the numbers used to follow the cashier's payment, the
// result page and the final status. Waits poll a visible or stored condition, and then the clock
// is advanced and the main loop drained before the page is read. Amounts are yuan on screen but
// fen in requests and in the store.
class RepaymentFlowTest : public repaytest::RepaymentAppTest {
protected:
    static platform::Value lastFields(const std::string& path)
    {
        auto request
            = apptest::appServer().lastRequest(HostRole::BackEnd, CreditRepaymentRole::kBasePath + path);
        // A request that was not received and one whose data cannot be opened both come back as an
        // empty Value, so a caller sees a failed comparison in either case.
        if (!request)
            return {};
        return apptest::appEnvelope().openData(*request).value_or(platform::Value());
    }
};

TEST_F(RepaymentFlowTest, ASavedCardIsRepaidThroughTheCashierAndTheOrderGoesFromTheBankToRepaid)
{
    // For the 1,000 yuan used here the rate gives 100000 fen x 0.2 % = 200 fen, which equals the
    // minimum, so the fee is 2.00 by either rule.
    ASSERT_TRUE(CreditRepaymentRole::setFeeRule(store(), 2, 200)); // 0.2 %, at least 2.00 yuan
    auto root = openRepaymentHome();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->bankArr().size(), 2u);
    EXPECT_TRUE(driver().findByText("招商银行"));
    EXPECT_TRUE(driver().findByText("尾号5678"));
    EXPECT_TRUE(driver().findByText("还款提醒每月08日"));
    EXPECT_TRUE(root->addCardView()) << "the add-card area under the cards";
    driver().saveScreenshot(outputPath("ccr-home.png"));
    // Taken before anything is paid, because the final balance is checked as a difference from it.
    const long long balanceBefore = PaymentCashier::balanceFen(store(), demo().loginName);

    // The first card's repay button.
    auto cell = std::dynamic_pointer_cast<KVCCRListTableViewCell>(
        root->bankListTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver().tap(cell->huanKuan()));
    std::shared_ptr<KVCCRViewController> form;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The predicate assigns form as it polls, so the outer variable holds the page once
            // the wait succeeds. A filled note label, not the push alone, marks the page as ready
            // to read.
            form = std::dynamic_pointer_cast<KVCCRViewController>(home()->topViewController());
            return form && !form->repaymentView()->noteLabel()->text().empty();
        },
        60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(form->repaymentDTO()->remindId, "R0001");
    EXPECT_EQ(form->repaymentView()->noteLabel()->text(), "预计2小时内到账");
    EXPECT_EQ(form->repaymentView()->amountField()->placeholder(), "单笔最高5万元");
    EXPECT_EQ(form->smsTemplateDto().bankTelNo, "95555") << "the template asked at load with the bank code";
    // Comparing the whole JSON also proves that no field besides the bank code was sent.
    EXPECT_EQ(lastFields("getRepayTransactionTemplate.do").toJSON(), R"({"bankCode":"CMB"})");
    EXPECT_FALSE(form->repaymentView()->repaymentButton()->isEnabled());
    driver().saveScreenshot(outputPath("ccr-form-empty.png"));

    ASSERT_TRUE(driver().tap(form->repaymentView()->amountField()));
    ASSERT_TRUE(driver().typeText("1000"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
    // The total row stays hidden until there is a fee to show, so its appearance is the signal
    // that the amounts below can be read.
    ASSERT_TRUE(runMainUntil([&] { return !form->repaymentView()->totalRow()->isHidden(); }, 30));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(form->repaymentView()->amountField()->text(), "1,000.00");
    EXPECT_EQ(form->repaymentView()->totalLabel()->text(), "1,002.00");
    EXPECT_EQ(form->repaymentView()->feeLabel()->text(), "含手续费2.00元");
    // The typed 1000 is shown as 1,000.00 but travels as 100000 fen.
    EXPECT_EQ(lastFields("queryCalculateFee.do")["repayAmount"].string(), "100000");
    driver().saveScreenshot(outputPath("ccr-form.png"));

    ASSERT_TRUE(driver().tapText("确认还款"));
    // Queries the store again on each call, which lets the wait below notice the new order.
    auto orders = [&] { return CreditRepaymentRole::orders(store(), demo().loginName); };
    ASSERT_TRUE(runMainUntil([&] { return !orders().empty(); }, 30));
    const auto sent = lastFields("createOrder.do");
    EXPECT_EQ(sent["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(sent["remindDay"].string(), "");
    EXPECT_EQ(sent["channel"].string(), "11");
    EXPECT_EQ(sent["payVersion"].string(), "2");
    EXPECT_EQ(sent["accountNo"].string(), demo().accountNo);
    EXPECT_EQ(sent["name"].string(), demo().name);
    auto request = apptest::appServer().lastRequest(
        HostRole::BackEnd, std::string(CreditRepaymentRole::kBasePath) + "createOrder.do");
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->queryFields.size(), 2u) << "exactly service and data";
    // Indexing is valid because the wait above ended only once the list was not empty. The two
    // numbers serve different lookups: order_no finds the repayment, pay_order_id the payment at
    // the cashier.
    const std::string orderNo = orders()[0]["order_no"].string();
    const std::string payOrderId = orders()[0]["pay_order_id"].string();
    EXPECT_EQ(orderNo.substr(0, 3), "PCR");

    // Completion is judged by the stored payment order, not by what the cashier displays.
    payInCashier([&] { return PaymentCashier::orderStatus(store(), payOrderId) == "paid"; });
    std::shared_ptr<KVCreditCardPayStatusViewController> result;
    ASSERT_TRUE(runMainUntil(
        [&] {
            result
                = std::dynamic_pointer_cast<KVCreditCardPayStatusViewController>(home()->topViewController());
            // The controller can be on top before its statusView exists, and the checks below
            // dereference that view.
            return result && result->statusView();
        },
        60))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(result->orderNo(), orderNo.substr(3)) << "the number less its PCR";
    EXPECT_TRUE(driver().findByText("付款成功，银行处理中"));
    EXPECT_TRUE(driver().findByText("最迟到账")) << driver().describeScreen();
    EXPECT_FALSE(result->statusView()->secondTimeLabel()->text().empty());
    EXPECT_FALSE(result->navigationItem()->leftBarButtonItem()) << "no back button";
    driver().saveScreenshot(outputPath("ccr-result.png"));

    // The sandbox: the balance paid amount and fee, a bill, the repayment with the bank.
    EXPECT_EQ(PaymentCashier::balanceFen(store(), demo().loginName), balanceBefore - 100200);
    // The payment is booked as one bill of 100200 fen, the 100000 repaid plus the 200 fee,
    // matching the drop in the balance.
    const auto bills = PaymentCashier::bills(store(), demo().loginName);
    ASSERT_EQ(bills.size(), 1u);
    EXPECT_EQ(bills[0]["amount_fen"].integerValue(), 100200);
    EXPECT_EQ(bills[0]["kind"].string(), "repayment");
    EXPECT_EQ(CreditRepaymentRole::orderStatus(store(), orderNo), "01");

    ASSERT_TRUE(driver().tap(result->statusView()->doneBtn()));
    advance(1);
    runMainUntilIdle();
    // Compares the controller itself, so a newly created card list would not pass.
    EXPECT_EQ(home()->topViewController(), root) << "back to the cards";

    // Past the credit time the order reads repaid.
    advance(CreditRepaymentRole::kDefaultCostSeconds + 1);
    EXPECT_EQ(CreditRepaymentRole::orderStatus(store(), orderNo), "02");
    auto again = KVCreditCardPayStatusViewController::create();
    // The page is given the number without its three-letter prefix, while the store is queried
    // with the full one.
    again->setOrderNo(orderNo.substr(3));
    home()->pushViewController(again, false);
    // A new page opened from the order number alone has to fetch the current status, so nothing
    // shown here is left over from the first result page.
    ASSERT_TRUE(runMainUntil([&] { return again->statusView() != nullptr; }, 30));
    runMainUntilIdle();
    EXPECT_EQ(again->statusView()->secondTitleLabel()->text(), "还款成功");
    EXPECT_EQ(again->statusView()->secondIconName(), "transfer_over_success.png");
    EXPECT_FALSE(again->statusView()->secondTimeLabel()->text().empty());
}

} // namespace

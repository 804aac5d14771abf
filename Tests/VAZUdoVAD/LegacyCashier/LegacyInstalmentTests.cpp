/*
 * Plays the instalment choice of the legacy cashier through the UI against the sandbox server, and
 * checks the reply's model on its own. The flow test opens an order that falls to credit pay, has
 * the plans queried, picks a row, confirms it, reopens the panel and pays. At each step it
 * compares what the panel shows with what the cashier keeps and what the server received. The
 * model test needs no server: it feeds a hand-built reply and checks which row is preselected.
 */
#include "Tests/VAZUdoVAD/LegacyCashier/LegacyCashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVInstallmentController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/QAVMInstalmentResutl.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVInstallmentCell.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

class LegacyInstalmentTest : public legacytest::LegacyCashierFlowTest {
protected:
    // The result is null when the row has no cell or a cell of another type. Tests fetch a cell
    // again after a tap, so they do not depend on whether the panel kept the old object.
    std::shared_ptr<QAVInstallmentCell> cellAt(
        const std::shared_ptr<QAVInstallmentController>& panel, long row)
    {
        return std::dynamic_pointer_cast<QAVInstallmentCell>(
            panel->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(row, 0)));
    }
};

TEST_F(LegacyInstalmentTest, TheChosenPlanIsShownOnTheButtonAndPaysInThatManyInstalments)
{
    // With no balance and no cards, only the credit limit of 5000 yuan can carry the 1000 yuan
    // order; the CreditPay assertion below relies on this.
    openLegacyOrder("P8801", 100000, [](PaymentCashier::Account& account) {
        account.balanceFen = 0;
        account.cards.clear();
        account.creditLimitFen = 500000;
    });
    auto desk = cashier();
    ASSERT_TRUE(desk);
    ASSERT_EQ(desk->payModeStamp()->payMode(), std::optional<std::string>("CreditPay"));
    ASSERT_TRUE(driver().tapText("我要分期>"));
    // The panel is filled from the server's reply, so the test waits for the query first, then for
    // the main queue, then for the slide.
    ASSERT_TRUE(runMainUntil([&] {
        return !PaymentServer::receivedTexts(store(), PaymentCashier::kLegacyInstalmentPath).empty();
    }));
    runMainUntilIdle();
    driver().advance(QAVCashierController::kSlideDuration + 0.2);
    const auto query
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCashier::kLegacyInstalmentPath).back())
              .value_or(Value());
    EXPECT_EQ(query["amount"], Value("100000"));
    EXPECT_EQ(query["payOrderId"], Value("P8801"));
    auto panel = desk->installmentController();
    ASSERT_TRUE(panel->view()->superview());
    ASSERT_EQ(panel->instalmentInfos().size(), 4u) << "paying at once, then 3, 6 and 12";
    EXPECT_EQ(panel->tableView()->frame().size.height, 4 * 44 + 20);
    EXPECT_EQ(panel->selectIndex(), 0) << "the mode proposes 1: paying at once";
    driver().saveScreenshot(outputPath("legacy-instalments.png"));
    auto first = cellAt(panel, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->instalmentsLabel()->text(), "不分期(30日后还款)");
    EXPECT_EQ(first->infoLabel()->text(), "一次性还款：1000.00元");

    // Row 0 is paying at once, so row 2 is the second real plan, six instalments.
    ASSERT_TRUE(driver().tap(cellAt(panel, 2)));
    driver().advance(0.5);
    EXPECT_EQ(panel->selectIndex(), 2);
    auto six = cellAt(panel, 2);
    EXPECT_EQ(six->instalmentsLabel()->text(), "6期(60日后还款)");
    // A search for the prefix that may match only at position 0 is a starts-with test; the sum per
    // instalment is left open.
    EXPECT_EQ(six->infoLabel()->text().rfind("每期还款：", 0), 0u);
    EXPECT_EQ(cellAt(panel, 0)->instalmentsLabel()->text(), "不分期") << "an unselected row has no date";

    ASSERT_TRUE(driver().tapText("确认"));
    driver().advance(QAVCashierController::kSlideDuration + 0.2);
    EXPECT_FALSE(panel->view()->superview());
    EXPECT_EQ(desk->installments(), 6);
    EXPECT_EQ(desk->installmentButton()->titleForState(platform::ui::ControlStateNormal),
        std::optional<std::string>("分6期>"));

    // The plans are asked for once; back keeps the count.
    ASSERT_TRUE(driver().tapText("分6期>"));
    driver().advance(QAVCashierController::kSlideDuration + 0.2);
    EXPECT_EQ(PaymentServer::receivedTexts(store(), PaymentCashier::kLegacyInstalmentPath).size(), 1u);
    EXPECT_EQ(panel->selectIndex(), 2) << "the last choice stays";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("QAVInstallmentController_back")));
    driver().advance(QAVCashierController::kSlideDuration + 0.2);
    EXPECT_EQ(desk->installments(), 6);

    // This returns once the submission has been answered, so the request and the order's status
    // can be read straight away.
    typeDigits("135790");
    EXPECT_EQ(lastLegacySubmission()["instalments"].integerValue(), 6);
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P8801"), "paid");
    const Value plan = PaymentCashier::creditPlan(store(), "P8801");
    ASSERT_FALSE(plan.isNull());
    EXPECT_EQ(plan["instalments"].integerValue(), 6);
}

TEST(LegacyInstalmentModelTest, TheDefaultRowFollowsTheProposedCount)
{
    // One count is text on purpose, as both forms must be matched against the proposed count.
    const Value reply = Value::dictionary({ { "able", true }, { "canInstalment", true },
        { "instalmentInfos",
            Value::array(
                { Value::dictionary({ { "instalments", 3 } }), Value::dictionary({ { "instalments", "6" } }),
                    Value::dictionary({ { "instalments", 12 } }) }) } });
    struct Case {
        std::optional<std::string> proposed;
        long row;
    };
    // Plan i of the reply belongs to row i + 1, since row 0 pays at once: "6" is plan 1 and gives
    // row 2. An unknown "24" or no proposal gives row 1, the first real plan.
    for (const Case& c : { Case { std::string("1"), 0 }, Case { std::string("6"), 2 },
             Case { std::string("12"), 3 }, Case { std::string("24"), 1 }, Case { std::nullopt, 1 } }) {
        SCOPED_TRACE(c.proposed.value_or("none"));
        QAVMInstalmentResutl model(reply);
        model.setDefaultInstalments(c.proposed);
        EXPECT_EQ(model.defaultSelectIndex(), c.row);
    }
    const QAVMInstalmentResutl model(reply);
    EXPECT_TRUE(model.able());
    ASSERT_EQ(model.instalmentInfos().size(), 3u);
    EXPECT_EQ(model.instalmentInfos()[1]->instalments(), 6) << "a text count is read as its number";
    EXPECT_EQ(model.instalmentButtonText(), "我要分期>");
}

} // namespace

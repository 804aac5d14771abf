// What the 2.0 cashier and the transfer cashier do differently on the road their pages share: the
// statistics pages, what a submission's reply records, and the SMS and success pages after it.
#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQPayHalfScreenSuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierFlow.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQTransSMSValidationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Trans/WQTransCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransHalfScreenSuccessfulViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Runs every check against both cashier flows through one table, so a difference between them has
// to be written down as a column or as a branch on transfer. Each row pairs a flow with the page
// names it must report. The flow is held by reference, so payment() and transfer() must return
// objects that outlive the table.
struct FlowCase {
    const char* name;
    const WQCashierFlow& flow;
    const char* cashierPage;
    const char* passwordPage;
    bool transfer;
};

class CashierFlowKindsTest : public WQKitTest {
protected:
    static std::vector<FlowCase> cases()
    {
        return {
            { "2.0", WQCashierFlow::payment(), WQPayCommon::kCashierPageName, WQPayCommon::kPasswordPageName,
                false },
            { "transfer", WQCashierFlow::transfer(), WQTransCommon::kCashierPageName,
                WQTransCommon::kPasswordPageName, true },
        };
    }
};

TEST_F(CashierFlowKindsTest, EachCashierLogsItsOwnPages)
{
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.flow.cashierPageName(), c.cashierPage);
        EXPECT_STREQ(c.flow.passwordPageName(), c.passwordPage);
    }
    // The table compares each flow with its own constants; this makes sure the two constants
    // aren't the same text.
    EXPECT_STRNE(WQCashierFlow::payment().cashierPageName(), WQCashierFlow::transfer().cashierPageName());
}

TEST_F(CashierFlowKindsTest, AReplyRecordsItsPayOrderAndOnlyThe20CashierKeepsItsUuid)
{
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto& center = WQDataCenter::sharedInstance();
        // The data center is shared by both rounds. Resetting it first keeps the uuid saved by the
        // 2.0 round from showing up in the transfer round, and the model must be set afterwards or
        // the reset would clear it.
        center.resetForTesting();
        center.setCashierInitModel(cashierModel(1));
        const Value reply
            = Value::dictionary({ { "payOrderId", "P77" }, { "uuid", "U-9" }, { "needSms", 0 } });
        // The reply is passed both raw and parsed, built from the same Value so that they can't
        // disagree.
        c.flow.recordSubmitReply(reply, WQSubmitPaysMode(reply));
        EXPECT_EQ(center.orderInfo_payOrderId(), "P77");
        EXPECT_EQ(center.payOrderUUID(), c.transfer ? std::nullopt : std::optional<std::string>("U-9"));
    }
}

TEST_F(CashierFlowKindsTest, AReplyWithoutAPayOrderKeepsTheOrdersOwn)
{
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto& center = WQDataCenter::sharedInstance();
        center.resetForTesting();
        center.setCashierInitModel(cashierModel(1));
        const Value reply = Value::dictionary({ { "needSms", 1 } });
        c.flow.recordSubmitReply(reply, WQSubmitPaysMode(reply));
        // This id comes from cashierModel(1). A reply lacking payOrderId must not overwrite it
        // with an empty one.
        EXPECT_EQ(center.orderInfo_payOrderId(), "P20261217001");
    }
}

TEST_F(CashierFlowKindsTest, EachCashierFollowsASubmissionWithItsOwnPages)
{
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto sms = c.flow.makeSmsPage(6);
        ASSERT_TRUE(sms);
        // Checks both directions: the transfer flow must make the transfer type, and the 2.0 flow
        // must not.
        EXPECT_EQ(std::dynamic_pointer_cast<WQTransSMSValidationController>(sms) != nullptr, c.transfer);
        // The transfer SMS page pays no instalments.
        EXPECT_EQ(sms->installments(), c.transfer ? 0 : 6);
        auto success = c.flow.makeSuccessPage();
        // Each flow is tested against both success types, so a page that is neither, or a missing
        // one, fails too.
        EXPECT_EQ(std::dynamic_pointer_cast<WQTransHalfScreenSuccessfulViewController>(success) != nullptr,
            c.transfer);
        EXPECT_EQ(std::dynamic_pointer_cast<WQPayHalfScreenSuccessfulViewController>(success) != nullptr,
            !c.transfer);
    }
}

} // namespace

// What the transfer-to-account page does with the cashier's outcomes and the payment switch: a
// cancelled cashier changes nothing and a new tap makes a new order; a closed switch leaves the order
// unpaid with the switch's text.

#include "Tests/Src/Balance/MoneyTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// The transfer page is taken through the real screens to its submit button, and what is left
// behind after the cashier closes, is refused or cannot be opened is checked. Each test opens a
// page with a confirmed payee and an amount of 2 yuan, submits it, and then compares the screen,
// the page's order text and the orders stored in the sandbox. A test that changes the back end's
// behaviour does so before the page is opened.
class TransferCashierCasesTest : public moneytest::MoneyAppTest {
protected:
    std::shared_ptr<KVTransferToAccountWriteInfoViewController> openFilledPage()
    {
        launchApp();
        signInDemo();
        settle();
        // The form object is shared and outlives a page, so it is emptied before the new page is
        // created.
        KVTransferAccountWriteInfoDTO::shareInstance().initData();
        auto page = KVTransferToAccountWriteInfoViewController::create();
        homeNavigation()->pushViewController(page, false);
        settle();
        EXPECT_TRUE(driver().tap(page->inputAccountCell()->detailTextField()));
        EXPECT_TRUE(driver().typeText(BalanceTransferRole::secondDemoAccount().alias));
        // Tapping the amount moves the focus out of the account field; the page then has to
        // confirm the payee, and the wait covers that round trip.
        EXPECT_TRUE(driver().tap(page->inputAmountCell()->detailTextField()));
        EXPECT_TRUE(runMainUntil([&] { return page->isCheckAccountSuccess(); }, 30))
            << driver().describeScreen();
        settle();
        // Tapped once more after the confirmation has settled, so the digit typed next goes into
        // the amount field. Finishing the input turns "2" into "2.00".
        EXPECT_TRUE(driver().tap(page->inputAmountCell()->detailTextField()));
        EXPECT_TRUE(driver().typeText("2"));
        EXPECT_TRUE(driver().tapText("完成"));
        settle(2);
        return page;
    }
    // The count is the total of create requests so far in the test, not the number this tap adds:
    // pass 1 for the first submit and 2 for the second. The comparison is exact, so a tap that
    // sent two requests at once can miss it and run into the time limit.
    void submit(const std::shared_ptr<KVTransferToAccountWriteInfoViewController>& page, std::size_t orders)
    {
        ASSERT_TRUE(driver().tap(page->transferBtn())) << driver().describeScreen();
        ASSERT_TRUE(
            runMainUntil([&] { return requestsTo(BalanceTransferRole::kCreateOrderPath) == orders; }, 30));
        settle(2);
    }
};

TEST_F(TransferCashierCasesTest, ACancelledCashierChangesNothingAndANewTapMakesANewOrder)
{
    auto page = openFilledPage();
    // Read before the submit, so that a charge made by creating the order would show as well as
    // one made by the cashier.
    const long long before = sandboxBalance(demo().loginName);
    submit(page, 1);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(
        driver().tap(driver().findByAccessibilityId("WQTransCashierController_closeCashierDeskButton")))
        << driver().describeScreen();
    settle(4);
    EXPECT_EQ(homeNavigation()->topViewController(), page) << "the page stays as it was";
    EXPECT_EQ(page->inputAmountCell()->detailTextField()->text(), "2.00");
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().contactNo,
        BalanceTransferRole::secondDemoAccount().accountNo);
    EXPECT_EQ(sandboxBalance(demo().loginName), before);
    // Copied before the second submit, which puts the new order's text in its place on the page.
    const std::string first = page->orderInfo();
    submit(page, 2);
    EXPECT_NE(page->orderInfo(), first) << "a new order, not the old one again";
    // Both orders stay stored. The size is asserted fatally because the next line indexes the
    // list.
    const auto orders = BalanceTransferRole::transferOrders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0]["status"], Value("unpaid"));
}

TEST_F(TransferCashierCasesTest, AClosedPaymentSwitchLeavesTheOrderUnpaidWithTheSwitchsText)
{
    // Set before the page opens, so the switch is already closed when the cashier is asked for.
    ASSERT_TRUE(sandbox::SwitchesRole::setModule(
        apptest::appServer(), "paySDK", "close", "支付服务维护中，请稍后再试"));
    auto page = openFilledPage();
    submit(page, 1);
    EXPECT_TRUE(driver().findByText("支付服务维护中，请稍后再试")) << driver().describeScreen();
    // The create request did go out, as submit waited for it, so the switch stops the payment and
    // not the order: one order exists and stays unpaid.
    EXPECT_FALSE(driver().findByText("确认支付"));
    const auto orders = BalanceTransferRole::transferOrders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["status"], Value("unpaid"));
}

TEST_F(TransferCashierCasesTest, AnOrderSuccessWithoutTheOrderTextIsAFailureAndOpensNoCashier)
{
    auto& envelope = apptest::appEnvelope();
    // Replaces the create reply with one that has the success code and message but no order text.
    // The envelope still encrypts it for the request, so the app can read the reply and the
    // missing text is what it fails on.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
        BalanceTransferRole::kCreateOrderPath, [&envelope](const sandbox::SandboxRequest& request) {
            return envelope.encryptedReply(
                request, Value::dictionary({ { "ResponseCode", "0000" }, { "ResponseMsg", "成功" } }));
        });
    auto page = openFilledPage();
    // The overridden path still counts its requests, which is what submit waits for.
    submit(page, 1);
    EXPECT_TRUE(driver().findByText("抱歉，服务器忙，请稍后重试。")) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("确认支付"));
    // An empty order text shows that the page kept nothing from the half-finished success.
    EXPECT_TRUE(page->orderInfo().empty());
}

} // namespace

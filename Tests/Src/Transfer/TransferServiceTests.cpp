// The transfer services' answers against the sandbox where no page walks them yet: the card check
// of the shared card form, and the success page's way back without the transfer home.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"
#include "Src/Transfer/Model/KVTransferRiskControlService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// Keeps the last answer and counts them all. The count lets a test reuse one probe and wait for
// the second answer without taking the first for it.
struct TransferRiskProbe : KVTransferRiskControlDelegate {
    int answers = 0;
    bool ok = false;
    std::optional<std::string> message;
    void transferRiskControlWithResult(bool result, const std::optional<std::string>& text) override
    {
        ++answers, ok = result, message = text;
    }
};

// Does the same for orders; the reply value and the second text are left unnamed because these
// tests do not look at them.
struct TransferOrderProbe : KVTransferCreateOrderDelegate {
    int answers = 0;
    bool ok = false;
    std::optional<std::string> message;
    void transferCreateOrderWithResult(bool result, const Value&, const std::optional<std::string>& text,
        const std::optional<std::string>&) override
    {
        ++answers, ok = result, message = text;
    }
};

class TransferServiceTest : public moneytest::MoneyAppTest { };

TEST_F(TransferServiceTest, TheBackEndTakesOnlyTheSessionsAccountAsThePayer)
{
    launchSignedIn();
    const auto second = BalanceTransferRole::secondDemoAccount();
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    form.contactNo = BalanceTransferRole::sharedMobileAccount().accountNo;
    form.accountName = BalanceTransferRole::sharedMobileAccount().alias;
    form.amount = "1.00";
    form.remarks = "转账";
    // The change below is made on the record the order data is built from, so it reaches the
    // request without being handed back to UserCenter.
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // Kept because the record must name its real account again before the second request.
    const std::string own = user->qavAccoutNO();
    user->setQavAccoutNO(second.accountNo); // a record that names another payer
    auto probe = std::make_shared<TransferOrderProbe>();
    KVTransferCreateOrderService service;
    service.delegate = probe;
    service.transferCreateAccountOrderRequest();
    // The answer comes later on the main loop, so the test runs the loop until the delegate has
    // been called.
    ASSERT_TRUE(runMainUntil([&] { return probe->answers == 1; }, 30));
    EXPECT_FALSE(probe->ok);
    EXPECT_EQ(probe->message.value_or(""), "付款账户与登录账户不符");
    // The refusal must also leave nothing behind: no order is stored under the payer that the
    // request named.
    EXPECT_TRUE(BalanceTransferRole::transferOrders(store(), second.alias).empty());
    user->setQavAccoutNO(own);
    // Service and form are the same as before and only the payer's number has changed back, so
    // this success shows that the payer was the reason for the refusal.
    service.transferCreateAccountOrderRequest();
    ASSERT_TRUE(runMainUntil([&] { return probe->answers == 2; }, 30));
    EXPECT_TRUE(probe->ok) << probe->message.value_or("");
    form.initData();
}

TEST_F(TransferServiceTest, TheCardCheckSendsTheCardFormInFenAndReadsTheRefusalsText)
{
    launchSignedIn();
    auto probe = std::make_shared<TransferRiskProbe>();
    KVTransferRiskControlService service;
    service.delegate = probe;
    // The card form is a shared object of its own, apart from the account form used in the test
    // above.
    auto& form = KVTransferWriteInfoDTO::shareInstance();
    form.initData();
    form.cardNumberStr = "6222020200112233445";
    form.userName = "李小红";
    form.prdId = "P01";
    form.amount = "0.50";
    service.transferRiskControlRequest();
    ASSERT_TRUE(runMainUntil([&] { return probe->answers == 1; }, 30));
    EXPECT_TRUE(probe->ok);
    const std::string data = lastDataText(BalanceTransferRole::kTransferPath);
    // The payer's accountNo comes from the signed-in user, not from the form. The amount keeps its
    // leading zero, so "0.50" is sent as 050. Comparing the whole text also fixes the order of the
    // pairs.
    EXPECT_EQ(data,
        "partner=KV_IPHONE&accountNo=" + demo().accountNo
            + "&cardNo=6222020200112233445&cardHoldName=李小红&prdId=P01&transferAmount=050&riskType=0");
    // With the card number empty the request is still sent; it is the back end that refuses it,
    // and its text reaches the delegate.
    form.cardNumberStr.clear();
    service.transferRiskControlRequest();
    ASSERT_TRUE(runMainUntil([&] { return probe->answers == 2; }, 30));
    EXPECT_FALSE(probe->ok);
    EXPECT_EQ(probe->message.value_or(""), "转账信息不完整") << "error 0008 carries the back end's text";
    form.initData();
}

TEST_F(TransferServiceTest, TheSuccessPagesFinishReturnsToTheRootWithoutTheTransferHome)
{
    launchApp();
    signInDemo();
    settle();
    // A plain page goes between the root and the success page. Going back a single step would
    // leave two pages on the stack, so the size of 1 below proves a return to the root.
    homeNavigation()->pushViewController(CommonViewController::controller(), false);
    auto success = TransferSuccessViewController::create();
    homeNavigation()->pushViewController(success, false);
    settle();
    EXPECT_FALSE(driver().findByText("返回")) << "no back button";
    // The page offers no back button, so this button has to work even when no transfer home is on
    // the stack.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.success.finish")));
    settle();
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u) << "back to the root, not stuck on the page";
}

} // namespace

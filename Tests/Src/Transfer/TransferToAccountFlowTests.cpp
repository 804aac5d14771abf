// The transfer to another wallet account as a user walks it: the home grid's "转账", the sign-in, the
// transfer home, the typed payee, the amount, the risk check, the order, the transfer cashier with the
// six digits, the success page; the sandbox moves the money between its demo accounts.

#include "Tests/Src/Transfer/TransferHomeAppTest.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// Drives the pages by accessibility identifiers and visible texts, then checks what the sandbox
// received. The helpers build on each other: openTransferPage comes first, typePayee needs that
// page on top, and payInTransferCashier needs an order that has been sent.
class TransferToAccountFlowTest : public transfertest::TransferHomeAppTest {
protected:
    // From the home grid through the sign-in to the transfer-to-account page.
    std::shared_ptr<KVTransferToAccountWriteInfoViewController> openTransferPage()
    {
        reachTransferHome();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")))
            << driver().describeScreen();
        settle();
        // The cast gives null when some other page is on top.
        auto page = std::dynamic_pointer_cast<KVTransferToAccountWriteInfoViewController>(
            homeNavigation()->topViewController());
        // An ASSERT cannot be used in a function that returns a value, so this only records the
        // failure. The caller has to check the pointer before using it.
        EXPECT_TRUE(page) << driver().describeScreen();
        return page;
    }
    // A failed ASSERT leaves this helper only; the calling test goes on with its next line.
    void typeInto(const std::string& identifier, const std::string& text)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(identifier))) << identifier << "\n"
                                                                              << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // The payee typed, then the amount field taken: the account's end of editing looks it up.
    void typePayee(const std::string& name)
    {
        typeInto("transfer.account", name);
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.amount")));
        // Compares with the count kept from the last call, so a second payee waits for a lookup of
        // its own and is not satisfied by an earlier one.
        ASSERT_TRUE(
            runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) > lookups_; }, 30));
        // Read again and not just raised by one, because more than one lookup may have arrived
        // during the wait.
        lookups_ = requestsTo(BalanceTransferRole::kLookupPath);
        settle();
    }
    // Pays the transfer cashier that is opening with the demo user's six digits.
    void payInTransferCashier()
    {
        // The cashier appears only after requests have been answered, so its button text is waited
        // for before anything is tapped.
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
            << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        settle(2);
        // No field is tapped first: the digits go to whatever has taken the keyboard after "确认支付".
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword)) << driver().describeScreen();
        settle(8);
    }
    // Number of lookup requests already accounted for by typePayee.
    std::size_t lookups_ = 0;
};

TEST_F(TransferToAccountFlowTest, ATypedTransferOfHalfAYuanReachesTheSecondDemoAccount)
{
    auto page = openTransferPage();
    ASSERT_TRUE(page);
    const auto second = BalanceTransferRole::secondDemoAccount();
    // Balances are taken before the transfer and compared as differences later, so the test does
    // not depend on the amounts the demo accounts start with.
    const long long payerBefore = sandboxBalance(demo().loginName);
    const long long payeeBefore = sandboxBalance(second.alias);

    typePayee(second.alias);
    EXPECT_EQ(lastDataText(BalanceTransferRole::kLookupPath), "emailOrBindMobile=" + second.alias);
    ASSERT_TRUE(page->isCheckAccountSuccess()) << driver().describeScreen();
    ASSERT_TRUE(page->isNameRowShown());
    // The looked-up name is shown masked: the first character is starred and the other two stay.
    EXPECT_EQ(page->showNameCell()->detailTextField()->text(), "*小红");
    EXPECT_FALSE(page->isPhoneRowShown()) << "a verified payee needs no mobile";

    // The confirmation ends all editing a second later; the amount is typed afresh.
    typeInto("transfer.amount", "0.5");
    ASSERT_TRUE(driver().tapText("完成")) << "the keyboard's toolbar ends the amount's editing";
    settle(2);
    ASSERT_TRUE(driver().tap(page->transferBtn())) << driver().describeScreen();
    runMainUntilIdle();
    // The typed "0.5" is now shown with two decimals, and this is the text the fen amount is made
    // from: "0.50" becomes "050".
    EXPECT_EQ(page->inputAmountCell()->detailTextField()->text(), "0.50");

    // The order follows the risk check without another tap. The comparison is with exactly 1, so
    // an order sent twice before this check would not pass.
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kCreateOrderPath) == 1; }, 30))
        << driver().describeScreen();
    // The risk check travels as JSON, while the order below is a text of pairs. If the text cannot
    // be parsed, an empty value takes its place and the comparisons fail one by one.
    const auto risk = Value::fromJSON(lastDataText(BalanceTransferRole::kAccountRiskPath)).value_or(Value());
    EXPECT_EQ(risk["payAmount"], Value("050"));
    // No remark was typed. The risk check sends that as an empty text, whereas the order below
    // carries the form's default "转账" as its paymentMessage.
    EXPECT_EQ(risk["remark"], Value("")) << "an empty text, not null";
    EXPECT_EQ(risk["receiverAccountNo"], Value(second.accountNo));
    EXPECT_EQ(risk["accountNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    const std::string order = lastDataText(BalanceTransferRole::kCreateOrderPath);
    // The pairs are looked for one at a time, so this check does not depend on their order; the
    // whole text is compared in the rules tests.
    for (const char* pair :
        { "transferAmount=050", "transferType=02", "orderFlag=2", "channel=11", "paymentMessage=转账" })
        EXPECT_NE(order.find(pair), std::string::npos) << pair << " in " << order;
    EXPECT_EQ(order.find("mobileNo="), std::string::npos) << "a verified payee's order carries no mobile";

    payInTransferCashier();
    ASSERT_TRUE(runMainUntil(
        [&] { return topClass(homeNavigation()) == TransferSuccessViewController::kClassName; }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("转账成功"));
    // 0.50 yuan is 50 fen. The payer loses exactly what the payee gains, so no fee is taken.
    EXPECT_EQ(sandboxBalance(demo().loginName), payerBefore - 50);
    EXPECT_EQ(sandboxBalance(second.alias), payeeBefore + 50);
    const auto orders = BalanceTransferRole::transferOrders(store(), demo().loginName);
    // Must stop the test when it fails, since the next lines read the first element.
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]["status"], Value("paid"));
    EXPECT_EQ(orders[0]["message"], Value("转账"));
    const auto out = BalanceTransferRole::movements(store(), demo().loginName);
    const auto in = BalanceTransferRole::movements(store(), second.alias);
    // Calling back() on an empty list is undefined, so both lists are checked first.
    ASSERT_FALSE(out.empty());
    ASSERT_FALSE(in.empty());
    // One payment leaves two records, one with each account; the last entry of each list is the
    // one this transfer made.
    EXPECT_EQ(out.back()["kind"], Value("transfer_out"));
    EXPECT_EQ(in.back()["kind"], Value("transfer_in"));
    EXPECT_EQ(in.back()["amount_fen"].integerValue(), 50);
    EXPECT_EQ(BalanceTransferRole::transferredTodayFen(store(), demo().loginName), 50)
        << "the day's use counts it";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("transfer-success.png")));

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.success.finish")));
    settle();
    // Here the transfer home is on the stack, so the finish button stops there. Without it the
    // same button goes back to the root, as the service tests show.
    EXPECT_EQ(topClass(homeNavigation()), TransferAccountsHomepageViewController::kClassName)
        << "完成 returns to the transfer home";
}

} // namespace

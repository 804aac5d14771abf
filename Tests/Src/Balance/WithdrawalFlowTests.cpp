// The withdrawal as a user walks it: the account tab's balance row, the sign-in, the balance page, the
// withdrawal page with the cards and limits the sandbox keeps, the amount checks, the fee pre-check,
// the six-digit sheet (a wrong password, then the right one) and the arrival notice; the sandbox
// lowers the balance.

#include "Tests/Src/Balance/WithdrawalAppTest.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/PayPassword/PayPasswordRole.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Balance/View/KVTakeCashRootView.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// These tests reach the form through the account tab and the balance page, because the return to
// the balance page is part of what they check. The helpers fix the stored balance, enter an amount
// and decode the last request. Amounts are typed in yuan and are sent and stored in fen.
class WithdrawalFlowTest : public moneytest::WithdrawalAppTest {
protected:
    // The balance is stored with the login account and with the payment account. Both rows get the
    // same number of fen so that they can't disagree.
    void holdBalance(long long fen)
    {
        ASSERT_TRUE(store().execute(
            "UPDATE login_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
        ASSERT_TRUE(store().execute(
            "UPDATE payment_accounts SET balance_fen = ? WHERE alias = ?", { Value(fen), demo().loginName }));
    }
    // "完成" closes the keypad, and the main loop then runs until idle, so the page has handled the
    // end of editing before the button is tapped.
    void typeAmount(const std::string& text)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("takecash.amount")))
            << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        ASSERT_TRUE(driver().tapText("完成"));
        runMainUntilIdle();
    }
    Value lastSubmission()
    {
        // This takes the last request on the shared path whatever its service, so it must be
        // called before another one goes out. Text that isn't JSON gives an empty value, and the
        // field checks then fail without a crash.
        return Value::fromJSON(lastDataText(BalanceTransferRole::kQuickPayPath)).value_or(Value());
    }
};

TEST_F(WithdrawalFlowTest, TheFormOffersTheSmallerOfBalanceAndLimitAndRefusesMoreThanTheBalance)
{
    // 8000 fen is 80.00 yuan, far below the 50000 yuan allowed for one withdrawal, so the
    // placeholder must offer the balance. It is stored before the sign-in so that the pages load
    // it.
    holdBalance(8000);
    auto page = openWithdrawal();
    ASSERT_TRUE(page);
    // The requests made while the form loaded. The first is the card list, and the size is the
    // reference for the last check of this test.
    auto list = apptest::appServer().receivedRequests(
        sandbox::HostRole::BackEnd, BalanceTransferRole::kQuickPayPath);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().method, "POST") << "the card list is posted";
    EXPECT_EQ(list.front().field("service"), "quickpayWidthdrawBankCardListQuery");
    // The key for opening the data is derived from the same request, so both arguments have to
    // come from one entry.
    EXPECT_EQ(sandbox::BackendEnvelope::decrypt(
                  list.front().field("data"), apptest::appEnvelope().envelopeKey(list.front())),
        "{}");
    EXPECT_EQ(page->bankCardList().size(), 3u);
    ASSERT_TRUE(page->withdrawDto());
    EXPECT_EQ(WithdrawCashDTO::text(page->withdrawDto()->cardId), "WC0001") << "the card with quick pay open";
    EXPECT_EQ(page->rootView()->moneyTextField()->placeholder(), "本次最多可提现80.00元");
    EXPECT_EQ(page->rootView()->takeCashTimesLabel()->text(), "每笔限额50000元");
    EXPECT_EQ(page->rootView()->bankAccountLabel()->text(), "尾号 6688  储蓄卡");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("withdrawal-form.png")));

    // 80.01 yuan is 8001 fen, one fen over the balance, so the page has to refuse it by itself.
    typeAmount("80.01");
    ASSERT_TRUE(driver().tap(page->rootView()->takeCashBtn())) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("您输入的提现金额大于普路摩余额，请重新输入！"))
        << driver().describeScreen();
    EXPECT_EQ(requestsTo(BalanceTransferRole::kQuickPayPath), list.size()) << "no pre-check went out";
}

TEST_F(WithdrawalFlowTest, AWrongSixDigitPasswordKeepsTheSheetAndTheRightOneWithdrawsTheAmount)
{
    auto page = openWithdrawal();
    ASSERT_TRUE(page);
    const long long before = sandboxBalance(demo().loginName);
    // One decimal is enough to catch a wrong conversion: 100.5 yuan must leave as 10050 fen.
    typeAmount("100.5");
    ASSERT_TRUE(driver().tap(page->rootView()->takeCashBtn())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return page->simplepwdView() != nullptr; }, 60))
        << driver().describeScreen();
    const Value check = lastFields(BalanceTransferRole::kQuickPayPath, "quickpayCheckBeforeWithdraw", "POST");
    EXPECT_EQ(check["withdrawAmount"], Value("10050"));
    EXPECT_EQ(check["bankCode"], Value("BOC"));
    // The exact size catches a field that slips into the pre-check unnoticed, such as a password.
    EXPECT_EQ(check.size(), 3u) << check.toJSON();
    settle(2);
    ASSERT_TRUE(driver().findByText("请输入6位支付密码")) << driver().describeScreen();

    ASSERT_TRUE(driver().typeText("123456"));
    // Card list, limit and pre-check make three requests, so the fourth is the submission that
    // lastSubmission then reads.
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kQuickPayPath) >= 4; }, 30));
    settle(2);
    Value sent = lastSubmission();
    EXPECT_EQ(sent.size(), 10u) << sent.toJSON();
    EXPECT_EQ(sent["passwordType"], Value("00"));
    EXPECT_EQ(sent["password"], Value("e14fcd72fc01736928c70c08a0328de5"))
        << "the digits' MD5, never the digits";
    EXPECT_EQ(sent["withdrawAmount"], Value("10050"));
    EXPECT_FALSE(page->withdrawDto()->password.has_value())
        << "the password left the record with the request";
    EXPECT_TRUE(driver().findByText("支付密码错误，您还可以输入4次")) << driver().describeScreen();
    EXPECT_EQ(page->simplepwdView()->pcodeFeild()->passcode(), "") << "the wrong digits are cleared";
    EXPECT_EQ(topClass(navigation_), KVTakeCashViewController::kClassName)
        << "the sheet stays for another try";
    // The refusal must leave the balance alone, which also keeps the starting value usable for the
    // second try.
    EXPECT_EQ(sandboxBalance(demo().loginName), before);

    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    // Success takes the user back from the form to the balance page, so the class on top is the
    // signal to wait for.
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(navigation_) == KVBanlanceViewController::kClassName; }, 60))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(
        driver().findByText("您已申请转出100.50元到中国银行（尾号6688）储蓄卡。\n到账时间为:预计2小时内到账"))
        << driver().describeScreen();
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 10050);
    // The user record in memory has to follow the store: 12788.00 is what 12888.50 leaves after
    // 100.50.
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->plumoraBalance(), "12788.00");
    EXPECT_EQ(BalanceTransferRole::withdrawals(store(), demo().loginName).size(), 1u);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("withdrawal-done.png")));
}

} // namespace

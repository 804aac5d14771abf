// The transfer by scanned code against the sandbox: the payee from the back end's record of the code,
// the refused payees, the unverified payee's phone row and notice, the fraud check's data and its
// limit text, the paid transfer's return to the home tab with the transfers' bills asked for.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/Device/AddressBook.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;

// The tests sign in first and then hand a ready payee record to open(), which skips the camera.
// Rows that a test puts into the store are written before the sign-in.
class TransferByCodeTest : public moneytest::MoneyAppTest {
protected:
    void signIn()
    {
        launchApp();
        signInDemo();
        settle();
    }
    // Builds the record that a scanned code would resolve to. By default the payee is verified and
    // not frozen, so a test names just the state it is about.
    static KVTransferContacInfoDTO recordOf(
        const BalanceTransferRole::DemoPayee& payee, bool isAuth = true, bool frozen = false)
    {
        KVTransferContacInfoDTO record;
        record.userAlias = payee.alias;
        record.userNo = payee.accountNo;
        record.userName = payee.name;
        record.isAuth = isAuth;
        record.isfreeze = frozen;
        return record;
    }
    // The scan side's hand-over; the page that opened, or the refusal.
    std::shared_ptr<KVTransferByCodeViewController> open(
        const KVTransferContacInfoDTO& record, std::string* refusal = nullptr)
    {
        // The refusal is tracked by its own flag, so the wait also ends when the caller passed no
        // string for the text.
        bool refused = false;
        KVTransferByCodeViewController::openWithResolvedPayee(
            homeNavigation(), record, [&](const std::string& text) {
                refused = true;
                if (refusal)
                    *refusal = text;
            });
        // Either outcome ends the wait: the refusal callback or the transfer page on top of the
        // navigation stack. If neither comes within the time, the cast below gives null, so
        // callers check the page before using it.
        runMainUntil(
            [&] {
                return refused
                    || std::dynamic_pointer_cast<KVTransferByCodeViewController>(
                        homeNavigation()->topViewController());
            },
            30);
        settle();
        return std::dynamic_pointer_cast<KVTransferByCodeViewController>(
            homeNavigation()->topViewController());
    }
    // The function returns void because the ASSERT macros return from the function they stand in.
    // A failed one therefore ends this helper and not the test that called it.
    void typeAmountAndSubmit(
        const std::shared_ptr<KVTransferByCodeViewController>& page, const std::string& amount)
    {
        ASSERT_TRUE(driver().tap(page->inputAmountCell()->detailTextField())) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(amount));
        ASSERT_TRUE(driver().tapText("完成"));
        settle(2);
        ASSERT_TRUE(driver().tap(page->transferBtn())) << driver().describeScreen();
        settle(2);
    }
    std::string frontAlertText()
    {
        // The loop does not stop at the first hit, so the last visible alert with a body text
        // wins. With no alert the result is empty, which the day limit test uses as its signal to
        // keep waiting.
        std::string text;
        for (const auto& view : driver().visibleViews())
            if (auto alert = std::dynamic_pointer_cast<BBAlertView>(view); alert && alert->hasBodyTextLabel())
                text = alert->bodyTextLabel()->text();
        return text;
    }
};

TEST_F(TransferByCodeTest, AScannedPayeeIsPaidThroughTheFraudCheckAndTheAppReturnsToTheHomeTabsBills)
{
    signIn();
    const auto payee = BalanceTransferRole::secondDemoAccount();
    // Sandbox balances are in hundredths of a yuan. The payment is checked by the difference, so
    // the payee's opening balance does not matter.
    const long long before = sandboxBalance(payee.alias);
    auto page = open(recordOf(payee));
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_EQ(page->sectionCount(), 1) << "a verified payee has no phone row";
    EXPECT_EQ(page->userNameLabel()->text(), payee.name);
    EXPECT_EQ(page->accountNameLabel()->text(), "139******11");
    EXPECT_TRUE(page->inputAmountCell()->detailTextField()->isFirstResponder())
        << "the amount is asked at once";
    // Typed without tapping the field first, which works because the field already has the focus.
    ASSERT_TRUE(driver().typeText("1"));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    ASSERT_TRUE(driver().tap(page->transferBtn()));
    // The order request is the later of the two steps, so once it has been counted the data of the
    // fraud check can be read as well.
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kCreateOrderPath) == 1; }, 30))
        << driver().describeScreen();
    const std::string fraud = lastDataText(BalanceTransferRole::kFraudPath);
    // The amount typed as 1 yuan travels as 100.
    for (const char* pair : { "systemName=QAV", "eventCode=E0301", "businessType=1033", "payAmount=100" })
        EXPECT_NE(fraud.find(pair), std::string::npos) << pair << " in " << fraud;
    EXPECT_NE(fraud.find("receiverAccountNo=" + payee.accountNo), std::string::npos) << fraud;
    const std::string order = lastDataText(BalanceTransferRole::kCreateOrderPath);
    // The compared ending is 16 characters long, so the message is the last pair and nothing
    // follows its equals sign.
    EXPECT_EQ(order.substr(order.size() - 16), "&paymentMessage=")
        << "the scan road sends no message: " << order;

    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("确认支付"));
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    // The payee's balance is the proof that the money moved; the return to the home page is waited
    // for separately, as a navigation stack with just its root left.
    ASSERT_TRUE(runMainUntil([&] { return sandboxBalance(payee.alias) == before + 100; }, 60))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->viewControllers().size() == 1; }, 60))
        << driver().describeScreen();
    auto home = delegate_->tabBarVC()->homeVC();
    EXPECT_EQ(home->pendingDestination(), 1) << "the bill list";
    EXPECT_EQ(home->pendingObject().integerValue(), 5) << "of transfers to wallet accounts";
}

TEST_F(TransferByCodeTest, AnUnverifiedPayeeGetsThePhoneRowAndTheNoticeOnEveryAppearance)
{
    signIn();
    // The false makes the payee unverified, which adds the phone row as a second section and
    // brings up the notice.
    auto page = open(recordOf(BalanceTransferRole::unverifiedAccount(), false));
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_EQ(page->sectionCount(), 2);
    EXPECT_EQ(frontAlertText(), KVTransferByCodeViewController::kUnverifiedNotice);
    // The notice has to be closed before the amount field is checked for the focus.
    ASSERT_TRUE(driver().tapText("确定"));
    settle();
    EXPECT_TRUE(page->inputAmountCell()->detailTextField()->isFirstResponder());
    // The payee's mobile from the address book; the notice comes again when the page reappears.
    platform::device::AddressBook::reset();
    // The address book is shared by the whole process, so it is emptied before and after use to
    // keep this person out of other tests.
    platform::device::AddressBook::setPeople({ { "五", "赵", { "137 0000 1111" } } });
    Config::currentConfig().setIsFirstSelectAddressBook(false);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transferCode.addressBook")))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("赵五") != nullptr; }, 30))
        << driver().describeScreen();
    // The picker pops itself inside the tap; the page shows what was picked.
    ASSERT_TRUE(driver().tapText("赵五")) << driver().describeScreen();
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page);
    EXPECT_EQ(page->inputPhoneNumCell()->detailTextField()->text(), "137 0000 1111");
    // The field shows the number as the address book spells it, while the shared transfer data
    // holds the bare digits.
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().phoneNum, "13700001111");
    EXPECT_EQ(frontAlertText(), KVTransferByCodeViewController::kUnverifiedNotice) << "again on reappearing";
    platform::device::AddressBook::reset();
}

TEST_F(TransferByCodeTest, PastThePayersDayLimitTheRefusalSaysHowMuchIsLeft)
{
    // The demo payer is advanced: its level's day limit.
    ASSERT_TRUE(BalanceTransferRole::setTransferLimits(store(), "2", 5000000, 500000, 20000000));
    // Both times of the earlier order are the current moment, so that it counts towards today's
    // total.
    const double now = platform::Clock::current().now();
    // The order uses up 123456 of the day limit of 500000, both in hundredths of a yuan. That
    // leaves 376544, the 3765.44 yuan of the expected text, and the 400000 asked for below is more
    // than that.
    ASSERT_TRUE(store().execute(
        "INSERT INTO transfer_orders VALUES('TO-EARLIER','PT-EARLIER',?,?,123456,'','','paid',?,?)",
        { demo().loginName, BalanceTransferRole::secondDemoAccount().alias, now, now }));
    signIn();
    auto page = open(recordOf(BalanceTransferRole::secondDemoAccount()));
    ASSERT_TRUE(page);
    typeAmountAndSubmit(page, "4000");
    ASSERT_TRUE(runMainUntil([&] { return !frontAlertText().empty(); }, 30)) << driver().describeScreen();
    EXPECT_EQ(frontAlertText(), "您本次最多可转账3765.44元");
    // The refusal comes before an order is created, so the back end never gets the request.
    EXPECT_EQ(requestsTo(BalanceTransferRole::kCreateOrderPath), 0u);
}

TEST_F(TransferByCodeTest, FrozenOwnAndEnterprisePayeesAreRefusedBeforeThePageOpens)
{
    signIn();
    struct Case {
        KVTransferContacInfoDTO record;
        const char* text;
    };
    // The signed-in user's own account, verified and not frozen, so nothing but the match with the
    // payer can cause the refusal.
    auto own = recordOf({ demo().loginName, demo().name, demo().accountNo });
    // The frozen payee is marked as verified, which leaves the freeze as the sole reason. The
    // enterprise payee is refused for being unverified, whereas the unverified payee of the
    // earlier test still gets the page, with a notice.
    const Case cases[] = {
        { recordOf(BalanceTransferRole::frozenAccount(), true, true), "对方账户已冻结，不能对其转账" },
        { own, "收款人账户与付款人账户不能相同" },
        { recordOf(BalanceTransferRole::enterpriseAccount(), false),
            "您输入的账号是未实名认证的企业账号，暂不支持转账到该账户" },
    };
    // One sign-in serves all the cases, because a refused payee leaves the navigation stack as it
    // was. A page opened by mistake would stay on top and end the next case's wait at once.
    for (const auto& c : cases) {
        std::string refusal;
        auto page = open(c.record, &refusal);
        EXPECT_FALSE(page) << c.text;
        EXPECT_EQ(refusal, c.text);
    }
}

} // namespace

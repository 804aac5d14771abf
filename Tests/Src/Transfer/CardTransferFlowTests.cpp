// A transfer to a bank card from start to end as a user makes it: the home item "转账", the transfer
// home, the card form, the confirmation (SMS notice, agreement), the cashier with the pay password,
// "转账进度" and back to the transfer home, whose recent payees now hold the card; its form offers the
// card's records. Against the sandbox over HTTPS with the manual clock.

#include "Tests/Src/Transfer/CardTransferAppTest.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferAccountsHomepageViewController.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"
#include "Src/Transfer/Records/TransferRecordPages.h"
#include "Src/Transfer/View/KVTransferConfirmTableFooterView.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;
using sandbox::CardTransferRole;

// The helpers cut the flow into the stretch up to the confirmation and the stretch through the
// cashier, so that the test can look at the pages between them. They drive the screen through taps
// and typing and set no model directly.
class CardTransferFlowTest : public cardtransfertest::CardTransferAppTest {
protected:
    // Typed text names no field, so the tap has to choose it first, and the main queue runs dry in
    // between to let that tap take effect.
    void typeInto(const std::shared_ptr<platform::ui::TextField>& field, const std::string& text)
    {
        ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // The card form filled with the demo debit card, a name and 5.00, up to the confirmation.
    std::shared_ptr<KVTransferConfirmViewController> reachConfirmation()
    {
        // The checks here are EXPECT because a fatal assertion needs a function that returns void.
        // The caller has to test the returned page for null.
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.card")))
            << driver().describeScreen();
        settle();
        auto form = top<KVTransferWriteInfoViewController>();
        EXPECT_TRUE(form);
        if (!form)
            return nullptr;
        // The fields are filled in this order because the form grows with them: the notice row is
        // awaited after the card number, and the row with the amount to pay after the amount.
        typeInto(form->cardField(), CardManagementRole::demoDebitCardNo());
        EXPECT_TRUE(driver().tapText("完成"));
        // The row does not follow at once, so the test waits for it, at most 30, before it types
        // the name.
        EXPECT_TRUE(runMainUntil([&] { return form->noticeRowShown(); }, 30)) << driver().describeScreen();
        typeInto(form->nameField(), "李小红");
        // The name is ended with the return key, the card number and the amount with "完成".
        EXPECT_TRUE(driver().pressReturn());
        typeInto(form->amountField(), "5.00");
        EXPECT_TRUE(driver().tapText("完成"));
        EXPECT_TRUE(runMainUntil([&] { return form->payAmountRowShown(); }, 30)) << driver().describeScreen();
        settle(2);
        EXPECT_TRUE(driver().tap(form->nextBtn()));
        settle(4);
        return top<KVTransferConfirmViewController>();
    }
    // Orders are counted as the sandbox received them, so an empty result also proves that a
    // refused confirmation sent nothing.
    std::vector<Value> sentOrders() { return transferCalls("transfer_sdk_create_order"); }
    void payInCashier()
    {
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 60))
            << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        settle(2);
        // Nothing is tapped after the password: typing it in full is the last act of the payment,
        // and the caller waits for the page that follows.
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword)) << driver().describeScreen();
        settle(8);
    }
};

TEST_F(CardTransferFlowTest, ACardTransferIsConfirmedPaidFollowedAndItsCardListedAmongThePayees)
{
    // This page object is kept to the end: the payees are later looked for in it, so it has to
    // load them itself after the way back.
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->recentList().empty()) << "no payees yet";
    // In fen and taken before the payment, for the comparison after it.
    const long long before = sandboxBalance(demo().loginName);

    auto confirm = reachConfirmation();
    ASSERT_TRUE(confirm) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("确认转账信息"));
    EXPECT_TRUE(driver().findByText("李小红"));
    EXPECT_TRUE(driver().findByText("中国建设银行  尾号0123"));
    EXPECT_TRUE(driver().findByText("5.00元"));
    EXPECT_TRUE(driver().findByText("手续费2.00元"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-confirm.png")));

    // Unticking the agreement disables the confirmation; a footer the table makes again agrees.
    auto footer = confirm->footerConfirmView();
    ASSERT_TRUE(footer);
    ASSERT_TRUE(driver().tap(footer->rememberProtocolBtn()));
    EXPECT_FALSE(confirm->isAgreeProtocol());
    EXPECT_FALSE(footer->confirmBtn()->isEnabled());
    // The reload makes the table ask for its footer again. The consent belongs to the page, and
    // the footer just shows it; a new footer with a state of its own would come up enabled while
    // the page says no.
    confirm->myTableView()->reloadData();
    settle(2);
    auto rebuilt = confirm->footerConfirmView();
    ASSERT_NE(rebuilt, footer) << "the table made its footer again";
    EXPECT_FALSE(rebuilt->confirmBtn()->isEnabled()) << "a rebuilt footer keeps the page's consent";
    EXPECT_FALSE(rebuilt->isAgreed());
    // The tick is set in the new footer, as the old one is no longer the page's.
    ASSERT_TRUE(driver().tap(rebuilt->rememberProtocolBtn()));
    EXPECT_TRUE(confirm->isAgreeProtocol());
    EXPECT_TRUE(rebuilt->confirmBtn()->isEnabled());

    // A mobile without a message is refused and creates nothing.
    typeInto(confirm->inputPhoneNumCell()->detailTextField(), "13612345678");
    settle(2);
    // The footer is asked from the page for each tap, because the table may have replaced it since
    // the last one.
    ASSERT_TRUE(driver().tap(confirm->footerConfirmView()->confirmBtn()));
    EXPECT_TRUE(waitForText("请输入留言")) << driver().describeScreen();
    EXPECT_TRUE(sentOrders().empty());
    settle(8);

    // The "&" sits in the middle, so the expected "ab" tells a dropped character from a text cut
    // off at it, which would be "a".
    typeInto(confirm->inputRemarkCell()->detailTextField(), "a&b");
    settle(2);
    ASSERT_TRUE(driver().tap(confirm->footerConfirmView()->confirmBtn())) << driver().describeScreen();
    // Exactly one order may be there: the refused attempt above added none.
    ASSERT_TRUE(runMainUntil([&] { return sentOrders().size() == 1; }, 30)) << driver().describeScreen();
    const Value order = sentOrders().back();
    EXPECT_EQ(order["partner"].string(), "KV_IPHONE");
    EXPECT_EQ(order["channel"].string(), "11");
    EXPECT_EQ(order["payVersion"].string(), "2");
    EXPECT_EQ(order["noticeNum"].string(), "13612345678");
    EXPECT_EQ(order["noticeTxt"].string(), "ab") << "the message loses its \"&\"";
    // The amount travels in fen without the fee: 5.00 gives "500", although 7.00 will leave the
    // balance.
    EXPECT_EQ(order["transferAmount"].string(), "500");
    auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");

    payInCashier();
    ASSERT_TRUE(runMainUntil(
        [&] { return topClass(homeNavigation()) == KVTransferToBankDetailViewController::kClassName; }, 60))
        << driver().describeScreen();
    auto progress = top<KVTransferToBankDetailViewController>();
    ASSERT_TRUE(progress);
    settle(4);
    EXPECT_TRUE(driver().findByText("转账进度"));
    // The count is taken after the pause, so a second request by the same page would have had time
    // to arrive.
    EXPECT_EQ(requestsTo(CardTransferRole::kCardDetailPath), 1u) << "the detail is asked once";
    const auto detailRequest
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CardTransferRole::kCardDetailPath);
    ASSERT_TRUE(detailRequest);
    EXPECT_EQ(detailRequest->field("payVersion"), "2") << "beside data";
    // The data holds the order number alone; payVersion is a field of the request itself. The
    // number is the one the confirmation page kept from its order.
    EXPECT_EQ(lastDataText(CardTransferRole::kCardDetailPath), "orderNo=" + confirm->outOrderNo());
    EXPECT_EQ(CardTransferRole::orderStatus(store(), confirm->outOrderNo()), "01");
    EXPECT_FALSE(progress->overInfoDTO()->paySuccessTime.empty());
    // rfind from position 0 tries just that position, which makes it a test of the beginning: any
    // other text gives npos, not 0.
    EXPECT_EQ(progress->overInfoDTO()->overStatusInfo.rfind("预计", 0), 0u)
        << progress->overInfoDTO()->overStatusInfo;
    EXPECT_TRUE(driver().findByText(progress->overInfoDTO()->paySuccessTime));
    EXPECT_TRUE(driver().findByText(progress->overInfoDTO()->overStatusInfo));
    // 500 fen of amount and 200 of fee make the 700.
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 700) << "the amount and the fee";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-progress.png")));

    // The arrival time passes on the sandbox clock.
    advance(CardTransferRole::kArrivalSeconds + 1);
    // One second beyond the arrival time the same order has gone from "01" to "02". Its status is
    // read from the store, so the progress page does not have to ask again.
    EXPECT_EQ(CardTransferRole::orderStatus(store(), confirm->outOrderNo()), "02");
    // The paid transfer is one bill, of the kind "转账到银行卡", with the amount and the fee.
    std::size_t sameOrder = 0;
    // The order's number is looked for in both number fields of a row. A second bill that carried
    // it in merOrderNo alone would be counted too.
    for (const auto& row : sandbox::BillListRole::rows(store(), demo().loginName, 0))
        if (row["orderNo"].string() == confirm->outOrderNo()
            || row["merOrderNo"].string() == confirm->outOrderNo())
            ++sameOrder;
    EXPECT_EQ(sameOrder, 1u) << "listed once among all bills";
    const auto cardBills = sandbox::BillListRole::rows(store(), demo().loginName, 4);
    ASSERT_EQ(cardBills.size(), 1u);
    EXPECT_EQ(cardBills[0]["orderNo"].string(), confirm->outOrderNo());
    // Bills hold yuan as text: 500 + 200 fen read "7.00".
    EXPECT_EQ(cardBills[0]["payAmount"].string(), "7.00");

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.progress.finish")));
    settle(6);
    ASSERT_EQ(topClass(homeNavigation()), TransferAccountsHomepageViewController::kClassName);
    // The page is shown before its payees have been fetched anew, so the list is awaited.
    ASSERT_TRUE(runMainUntil([&] { return !home->recentList().empty(); }, 30)) << driver().describeScreen();
    // This one is fatal because the card's record is read right after it.
    ASSERT_TRUE(home->recentList().front()->isToCard);
    EXPECT_EQ(
        home->recentList().front()->cardHistoryDTO->cardNumberStr, CardManagementRole::demoDebitCardNo());
    settle(2);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-home-recent.png")));

    // The recent card opens the form fixed on it, which offers the card's records.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.recent.0")))
        << driver().describeScreen();
    settle(4);
    auto form = top<KVTransferWriteInfoViewController>();
    ASSERT_TRUE(form);
    // The lock is kept in the shared form record, and the field on the page has to follow it. The
    // name is filled in from the payee.
    EXPECT_FALSE(KVTransferWriteInfoDTO::shareInstance().editable);
    EXPECT_FALSE(form->cardField()->isEnabled());
    EXPECT_EQ(form->nameField()->text(), "李小红");
    ASSERT_TRUE(driver().tapText("转账记录")) << driver().describeScreen();
    settle(4);
    ASSERT_EQ(topClass(homeNavigation()), KVTransferToBankCardHistoryListViewController::kClassName);
    auto records = top<KVTransferToBankCardHistoryListViewController>();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("转账成功") != nullptr; }, 30))
        << driver().describeScreen();
    // A record shows the amount with the fee and, as money that went out, with a minus sign.
    EXPECT_TRUE(driver().findByText("- 7.00"));
    EXPECT_TRUE(driver().findByText("李小红"));
    EXPECT_TRUE(driver().findByText("中国建设银行  尾号0123"));
    // The query names both the user's account and the card, which is why the list holds this
    // card's transfers and not those to others.
    const Value query = lastFields(CardTransferRole::kTransferPath, "transfer_query_order");
    EXPECT_EQ(query["pageSize"].string(), "20");
    EXPECT_EQ(query["accountNo"].string(), demo().accountNo);
    EXPECT_EQ(query["cardNo"].string(), CardManagementRole::demoDebitCardNo());
    // A single order does not fill a page of 20, so there is nothing more to load.
    EXPECT_TRUE(records->shownTableFooterView()) << "one page: the information footer";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("card-transfer-records.png")));
}

} // namespace

// Transfer-out as a user walks it: the home tab's "澄苑", the sign-in the fund home asks for,
// "转出", the tab "转出到余额" with 0.29 and the pay password, "转出成功" and back to the fund home; the card
// tab with its allowance and a transfer handed to the bank; the pay password's wrong entries and lock.

#include "Tests/Src/Fund/FundTestSupport.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/HomePage/HomePageRole.h"
#include "Src/Balance/Controller/MyWithdrawCashCardViewController.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionRootViewController.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// The tests share one way in, which ends on the transfer-out page with a holding of 1,000.00 yuan.
// Amounts in the store are fen and amounts typed are yuan, so the expected figures differ by a
// factor of one hundred.
class FundRedemptionFlowTest : public fundtest::FundAppTest {
protected:
    // The home tab's "澄苑", the sign-in, the fund home with its products, then "转出".
    std::shared_ptr<platform::ui::NavigationController> openTransferOut()
    {
        // The tile must be on the server before launch, because the home tab is tapped right after
        // starting.
        EXPECT_TRUE(sandbox::HomePageRole::addIcon(apptest::appServer(), { "homepage", "", "cyn", "澄苑" }));
        launchApp();
        EXPECT_TRUE(tapHomeTile("澄苑")) << driver().describeScreen();
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        EXPECT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName))
            << driver().describeScreen();
        // Waiting for the figure, and not just for the page, makes sure the holding has been
        // answered before transfer-out is tapped. The helper returns a value, so its checks are
        // EXPECT and a failure does not stop it.
        EXPECT_TRUE(runMainUntil([&] { return labelText("fund.holding") == "1,000.00"; }, 30))
            << labelText("fund.holding");
        EXPECT_TRUE(driver().saveScreenshot(outputPath("fund-home.png")));
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("fund.export")));
        EXPECT_TRUE(waitForTop(navigation, FundRedempionRootViewController::kClassName))
            << driver().describeScreen();
        settle();
        return navigation;
    }
    // The tabs are one control with no separate view to tap, so a point is worked out: a quarter
    // of the width to either side of the centre. For a width of 200 that is 50 to the left or
    // right, the middle of each half. Index 0 means left and any other value right. A failed
    // ASSERT here leaves this helper only, not the calling test.
    void chooseTab(long index)
    {
        auto tabs = driver().findByAccessibilityId("fundRedemption.tabs");
        ASSERT_TRUE(tabs);
        const auto centre = platform::testing::UIDriver::screenCenter(*tabs);
        const double quarter = tabs->frame().size.width / 4;
        ASSERT_TRUE(driver().tapAt({ centre.x + (index == 0 ? -quarter : quarter), centre.y }))
            << driver().describeScreen();
        settle(2);
    }
    Value firstCard()
    {
        // Sorting by card_id after sort keeps the choice stable when two cards have the same sort
        // value. The result is null for a user without cards, which callers have to rule out.
        return store().queryRow("SELECT * FROM withdraw_cards WHERE alias = ? ORDER BY sort, card_id LIMIT 1",
            { demo().loginName });
    }
    long long balance() { return sandbox::PaymentCashier::balanceFen(store(), demo().loginName); }
};

// 0.29 is a telling amount: in binary floating point 0.29 * 100 comes out just under 29, so a
// conversion that cuts off the fraction would send 28 fen. The request, the holding and the
// balance are all checked against 29.
TEST_F(FundRedemptionFlowTest, TwentyNineFenToTheBalanceLeaveTheHoldingAndCreditTheBalanceAtOnce)
{
    auto navigation = openTransferOut();
    // The balance is read before the transfer because the test assumes nothing about the demo's
    // starting amount, only that it grows by 29.
    const long long before = balance();
    chooseTab(1);
    EXPECT_TRUE(driver().findByText("当前可用转出余额为1000.00元")) << driver().describeScreen();
    typeInto("fundRedemption.amount", "0.29");
    typeInto("fundRedemption.password", demo().simplePayPassword);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-out-balance.png")));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundRedemption.confirm")));
    ASSERT_TRUE(waitForTop(navigation, FundRedempionOverViewController::kClassName))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("转出成功")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("已将0.29元赎回到您的普路摩账户中"));
    // The transfer is finished here, so the page offers no way back to the filled form; it is left
    // through its button.
    EXPECT_TRUE(navigation->topViewController()->navigationItem()->hidesBackButton());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-out-done.png")));
    EXPECT_EQ(holding(), 100000 - 29);
    EXPECT_EQ(balance(), before + 29);
    // The cashier and the balance role each have their own reading of the balance, and both must
    // show the credit.
    EXPECT_EQ(sandbox::BalanceTransferRole::balanceFen(store(), demo().loginName), before + 29);

    // The request: only `service` and `data`; inside, the fen, the balance as destination, no card,
    // the password's lower-case MD5 and the fixed fields.
    auto request = lastRequest(FundRole::kBuyoutPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    // Counting the outer fields makes sure that nothing else travels beside the two expected ones;
    // all details are inside the opened data.
    EXPECT_EQ(request->queryFields.size(), 2u);
    EXPECT_EQ(request->field("service"), "buyoutWithdraw");
    const Value fields = openedFields(FundRole::kBuyoutPath);
    EXPECT_EQ(fields["partner"], Value("QAV-MOBILE"));
    EXPECT_EQ(fields["redemptionAmount"], Value("29"));
    EXPECT_EQ(fields["transWay"], Value("01"));
    // The empty card id and the transWay of "01" belong together for a transfer to the balance.
    // The card tab's test below expects "02" with a real id.
    EXPECT_EQ(fields["cardId"], Value(""));
    EXPECT_EQ(fields["way"], Value("02"));
    EXPECT_EQ(fields["redemptionChannel"], Value("01"));
    EXPECT_EQ(fields["terminal"], Value("12"));
    EXPECT_EQ(fields["productId"], Value("1"));
    EXPECT_EQ(fields["msg"], Value(md5HexDigest(demo().simplePayPassword)));
    // The digest being right does not rule out that the password is also sent somewhere else, so
    // the data text is searched for the digits as well.
    EXPECT_EQ(lastDataText(FundRole::kBuyoutPath).find(demo().simplePayPassword), std::string::npos)
        << "the digits never travel in clear";

    ASSERT_TRUE(driver().tapText("确定"));
    ASSERT_TRUE(waitForTop(navigation, KVFundHomeViewController::kClassName));
    // 100000 - 29 = 99971 fen, shown as 999.71. The label is waited for because the fund home has
    // to fetch the new holding after it reappears.
    EXPECT_TRUE(runMainUntil([&] { return labelText("fund.holding") == "999.71"; }, 30))
        << labelText("fund.holding");
}

// The test goes through one refused and one accepted transfer on the same page, so it also shows
// that a refusal leaves the page usable and sends nothing.
TEST_F(FundRedemptionFlowTest, TheCardTabHandsTwelveFiftyToTheBankAndCountsTheDay)
{
    auto navigation = openTransferOut();
    const Value card = firstCard();
    ASSERT_FALSE(card.isNull());
    // The allowance text appears only after the cards have been answered, so it serves as the sign
    // that the tab is filled.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByAccessibilityId("fundCard.times") != nullptr; }, 30))
        << driver().describeScreen();
    const std::string cardNo = card["card_no"].string();
    // Only the last four digits are shown. The expected text is cut from the stored card number,
    // so the test does not depend on a particular demo card.
    EXPECT_EQ(labelText("fundCard.tail"), "尾号:" + cardNo.substr(cardNo.size() - 4) + " (储蓄卡)");
    EXPECT_EQ(labelText("fundCard.times"), "单笔最高49999元,今天还可转出5次");
    // A card bound elsewhere reloads the list.
    const auto lists
        = apptest::appServer()
              .receivedRequests(sandbox::HostRole::BackEnd, sandbox::BalanceTransferRole::kQuickPayPath)
              .size();
    // The number of list requests was taken just before this notification. Waiting for it to grow
    // proves a reload without assuming how many requests the page had made on opening.
    platform::NotificationCenter::defaultCenter().post("Add_WithdrawBankSuccess");
    ASSERT_TRUE(runMainUntil(
        [&] {
            return apptest::appServer()
                       .receivedRequests(
                           sandbox::HostRole::BackEnd, sandbox::BalanceTransferRole::kQuickPayPath)
                       .size()
                > lists;
        },
        30));
    settle();
    // The allowance and the checks come in order: the available amount before the single maximum.
    typeInto("fundCard.amount", "50000");
    // 50000 yuan is over both limits, the 1,000.00 available and the single maximum of 49999, so
    // the message shown tells which check comes first.
    EXPECT_TRUE(driver().findByText("您输入的转出金额大于澄苑余额，请重新输入！"))
        << "told when the field is left";
    // The same text is expected again after confirming, and the pause keeps the first message from
    // being taken for the second.
    settle(12);
    typeInto("fundCard.password", demo().simplePayPassword);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundCard.confirm")));
    EXPECT_TRUE(driver().findByText("您输入的转出金额大于澄苑余额，请重新输入！"))
        << driver().describeScreen();
    EXPECT_FALSE(lastRequest(FundRole::kBuyoutPath)) << "nothing sent";
    settle(12);
    auto amount = std::dynamic_pointer_cast<platform::ui::TextField>(
        driver().findByAccessibilityId("fundCard.amount"));
    ASSERT_TRUE(amount);
    // The field is emptied so that the new amount does not follow the refused 50000. The password
    // is not typed again: the refusal happened on the page, and the entry made before it still
    // serves the second confirm.
    amount->setText("");
    typeInto("fundCard.amount", "12.5");
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-out-card.png")));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundCard.confirm")));
    ASSERT_TRUE(waitForTop(navigation, FundRedempionOverViewController::kClassName))
        << driver().describeScreen();
    settle();
    // Money to a card is only handed in at this point, so the text speaks of a submitted request
    // and not of a finished one. The typed 12.5 is filled up to 12.50.
    EXPECT_TRUE(driver().findByText("申请转出12.50元已提交，等待银行处理")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fund-transfer-out-card-done.png")));
    const Value fields = openedFields(FundRole::kBuyoutPath);
    EXPECT_EQ(fields["transWay"], Value("02"));
    // The id must be that of the first card in sort order, the one the tab showed without any
    // choice being made.
    EXPECT_EQ(fields["cardId"], card["card_id"]);
    EXPECT_EQ(fields["redemptionAmount"], Value("1250"));
    // The holding falls by the 1250 fen at once, to 98750, although the bank has yet to handle the
    // transfer.
    EXPECT_EQ(holding(), 100000 - 1250);
    const auto withdrawals = sandbox::BalanceTransferRole::withdrawals(store(), demo().loginName);
    ASSERT_FALSE(withdrawals.empty());
    EXPECT_EQ(withdrawals.back()["amount_fen"].integerValue(), 1250) << "on its way to the bank";
    // Exactly one redemption is on record, so the refused attempt left no trace.
    ASSERT_EQ(FundRole::redemptions(store(), demo().loginName).size(), 1u);
}

// The chosen card has to differ from the one already shown; otherwise the final check would pass
// even if the choice were lost on the way back.
TEST_F(FundRedemptionFlowTest, TheCardRowListsTheWithdrawalCardsAndTheChosenOneShowsOnTheTab)
{
    auto navigation = openTransferOut();
    const std::string shown = firstCard()["card_no"].string();
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(runMainUntil([&] { return driver().findByAccessibilityId("fundCard.times") != nullptr; }, 30))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundCard.card")));
    ASSERT_TRUE(waitForTop(navigation, MyWithdrawCashCardViewController::kClassName))
        << driver().describeScreen();
    auto list = std::dynamic_pointer_cast<MyWithdrawCashCardViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    // The list page is on top before its cards have arrived, so the test waits for a non-empty
    // list before taking a reference to it.
    ASSERT_TRUE(runMainUntil([&] { return !list->bindCardList().empty(); }, 30)) << driver().describeScreen();
    // Another card the money can go to than the one the tab shows.
    const auto& cards = list->bindCardList();
    long chosen = -1;
    // The loop ends at the first match, because chosen is part of its condition. A card qualifies
    // when it is marked available "1" and its number is not the one on the tab.
    for (long i = 0; i < static_cast<long>(cards.size()) && chosen < 0; ++i)
        if (WithdrawCashDTO::text(cards[i]->available) == "1"
            && WithdrawCashDTO::text(cards[i]->cardNo) != shown)
            chosen = i;
    ASSERT_GE(chosen, 0) << "the demo has a second card to choose";
    const std::string cardNo = WithdrawCashDTO::text(cards[chosen]->cardNo);
    // The row of that card (its labels leave the touch to the row).
    auto row = driver().findByText("储蓄卡  尾号 " + cardNo.substr(cardNo.size() - 4));
    // The text found is a label inside the row, while the tap belongs to the cell. The walk goes
    // up through the superviews until a cell is met and ends in null if there is none, which the
    // assertion after it catches.
    while (row && !std::dynamic_pointer_cast<platform::ui::TableViewCell>(row))
        row = row->superview();
    ASSERT_TRUE(row) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(row)) << driver().describeScreen();
    ASSERT_TRUE(waitForTop(navigation, FundRedempionRootViewController::kClassName))
        << driver().describeScreen();
    settle();
    // rfind with position 0 can match only at the start, so this is a starts-with test: the digits
    // must fit, and the card kind that follows them is left open.
    EXPECT_EQ(labelText("fundCard.tail").rfind("尾号:" + cardNo.substr(cardNo.size() - 4), 0), 0u)
        << labelText("fundCard.tail");
}

// The test relies on the demo's pay password not being 000000. The amount is typed once and stays
// through all the entries, while the password has to be typed anew for each.
TEST_F(FundRedemptionFlowTest, WrongPasswordsAreToldOnThePageUntilTheLockShowsItsAlert)
{
    auto navigation = openTransferOut();
    chooseTab(1);
    typeInto("fundRedemption.amount", "1");
    // The limit is taken from the cashier, so the loop keeps in step if it changes. With a limit
    // of 3, for example, the messages would announce 2 and then 1 entries left, and the third
    // wrong entry would lock.
    const int tries = sandbox::PaymentCashier::kMaxPayTries;
    for (int i = 1; i <= tries; ++i) {
        typeInto("fundRedemption.password", "000000");
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("fundRedemption.confirm")));
        // The last round is left out here because it ends in an alert instead of a count of
        // remaining entries.
        if (i < tries) {
            ASSERT_TRUE(waitForText("支付密码错误，您还可以输入" + std::to_string(tries - i) + "次", 30))
                << i << "\n"
                << driver().describeScreen();
            // The field is looked up again in each round, so the check reads the one on screen
            // after the answer.
            auto password = std::dynamic_pointer_cast<platform::ui::TextField>(
                driver().findByAccessibilityId("fundRedemption.password"));
            ASSERT_TRUE(password);
            EXPECT_EQ(password->text(), "") << "the typed password is not kept past an outcome";
            settle(12);
        }
    }
    // This is the text on the alert's button, and waiting for it shows that the lock is told in an
    // alert. The transfer-out page stays on top underneath it.
    ASSERT_TRUE(waitForText("知道了", 30)) << driver().describeScreen();
    EXPECT_EQ(topClass(navigation), FundRedempionRootViewController::kClassName);
    EXPECT_EQ(holding(), 100000) << "nothing redeemed";
    // The lock is read from the backend's store, so it holds for the user and not just for the
    // page on screen.
    EXPECT_TRUE(sandbox::PaymentCashier::isLocked(store(), demo().loginName));
}

} // namespace

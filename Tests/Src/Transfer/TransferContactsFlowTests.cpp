// The rest of the transfers as a user walks them: a recent wallet-account payee paid on the fixed-payee
// page and its bill by month; the payee card picked from the cards paid before (paged, removable) or
// the own cards; the history contacts and the address-book picker feeding the to-account form.

#include "Tests/Src/Transfer/CardTransferAppTest.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include <functional>

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Device/AddressBook.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Static/BankIconRole.h"
#include "Sandbox/SandboxReply.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Transfer/Controller/KVTransferContactListViewController.h"
#include "Src/Transfer/Controller/KVTransferHistoryContactViewController.h"
#include "Src/Transfer/Controller/KVTransferReceiveBankCardViewController.h"
#include "Src/Transfer/Model/KVTransferOwnCards.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/KVTransferWriteInfoViewController.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferSettings.h"
#include "Src/Transfer/Records/TransferToAccountWriteUserInforViewController.h"
#include "Src/Transfer/Records/TransferToPluMoraBillViewController.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforHeadTableViewCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforTableViewCell.h"
#include "Src/Transfer/View/TransferToPluMoraTableViewCell.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;
using sandbox::CardManagementRole;
using sandbox::CardTransferRole;

// Users' paths through the remaining transfer pages are walked with taps, typing and swipes
// against the sandbox, and checked on the screen, in the requests sent and in the stored data.
// Helpers seed orders before the transfer home is opened, open a page, and wait until it has
// loaded; the tests then follow the data from a picked payee, card or contact into the shared
// forms. Since replies arrive on the main loop, each step runs that loop until a condition holds.
// Request counts cover a whole test, so they are compared with an earlier reading or with an
// expected total.
class TransferContactsFlowTest : public cardtransfertest::CardTransferAppTest {
protected:
    // A paid transfer of the demo user to `payee` (or from it) `daysAgo` days ago.
    void paidAccountOrder(const std::string& no, const std::string& payer, const std::string& payee,
        long long fen, double daysAgo, const char* status = "paid")
    {
        // Days may be fractions: 0.001 is about 86 seconds ago, which lets a test order several
        // transfers within minutes.
        const double at = platform::Clock::current().now() - daysAgo * 86400.0;
        // The insert names no columns, so its values have to follow the table's column order. The
        // same time is written twice, and the payment number is the order number with a P in
        // front.
        ASSERT_TRUE(store().execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,'','转账',?,?,?)",
            { no, "P" + no, payer, payee, Value(fen), status, at, at }));
    }
    // Waits until the page on top has the wanted type. It gives back null when the time runs out
    // and fails nothing by itself, so callers have to check the result before using it.
    template <class Page> std::shared_ptr<Page> waitTop(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        runMainUntil(
            [&] {
                // Settling inside the condition lets a running transition move on between two
                // looks at the navigation stack.
                settle(1);
                page = top<Page>();
                return page != nullptr;
            },
            seconds);
        return page;
    }
    std::string frontAlertText()
    {
        // Goes through the visible views and keeps the last alert that has a body text; with none
        // on the screen the result is empty, so comparing it with an expected text also proves
        // that an alert is showing.
        std::string text;
        for (const auto& view : driver().visibleViews())
            if (auto alert = std::dynamic_pointer_cast<BBAlertView>(view); alert && alert->hasBodyTextLabel())
                text = alert->bodyTextLabel()->text();
        return text;
    }
    // The fixed-payee page for `payee`, as the transfer home opens it for a recent account.
    std::shared_ptr<TransferToAccountWriteUserInforViewController> openFixedPayee(
        std::shared_ptr<TransferAccountsHomepageViewController> home,
        const BalanceTransferRole::DemoPayee& payee)
    {
        // The record carries an account half only, which is what marks it as a wallet payee and
        // not a card.
        KVTransferCardAndAccountDTO record;
        record.accountHistoryDTO = std::make_shared<KVTansferAccountDTO>();
        record.accountHistoryDTO->contactUserName = payee.alias;
        record.accountHistoryDTO->contactName = payee.name;
        record.accountHistoryDTO->contactUserNo = payee.accountNo;
        // Counted before the page opens, because the page looks its payee up on its own. The wait
        // asks for more than this number, so lookups from pages opened earlier in the same test do
        // not satisfy it.
        const auto lookups = requestsTo(BalanceTransferRole::kLookupPath);
        home->openRecent(record);
        auto page = waitTop<TransferToAccountWriteUserInforViewController>();
        EXPECT_TRUE(page) << driver().describeScreen();
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(BalanceTransferRole::kLookupPath) > lookups; }, 30));
        settle(4);
        return page;
    }
    // Makes paid card orders to distinct payees, one minute apart; the first is the oldest and the
    // last one minute old. With 25 they reach from 25 minutes ago to 1 minute ago.
    void seedPayeeCards(int count)
    {
        for (int i = 0; i < count; ++i) {
            CardTransferRole::SeededOrder order;
            order.alias = demo().loginName;
            // Starting from 10000 keeps the ending five digits long, so each number has 19 digits
            // and no two are equal.
            order.cardNo = "62170000000000" + std::to_string(10000 + i);
            order.holderName = "持卡人" + std::to_string(i);
            order.createdAt = platform::Clock::current().now() - (count - i) * 60.0;
            order.paid = true;
            ASSERT_FALSE(CardTransferRole::seedCardOrder(store(), order).empty());
        }
    }
    // Goes the user's way, from the home to the card form to the picker, and keeps the form so a
    // test can check what a pick did to it. Returns once the first page of the history is in, or
    // null if a page never came.
    std::shared_ptr<KVTransferReceiveBankCardViewController> openCardPicker()
    {
        auto home = openTransferHome();
        EXPECT_TRUE(home);
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.card")))
            << driver().describeScreen();
        form_ = waitTop<KVTransferWriteInfoViewController>();
        EXPECT_TRUE(form_) << driver().describeScreen();
        // A failed expectation does not stop the helper, so it leaves here before the form is
        // used.
        if (!form_)
            return nullptr;
        EXPECT_TRUE(driver().tap(form_->cardPickButton())) << driver().describeScreen();
        auto picker = waitTop<KVTransferReceiveBankCardViewController>();
        EXPECT_TRUE(picker);
        if (picker) {
            EXPECT_TRUE(runMainUntil(
                [&] {
                    settle(1);
                    return picker->isHistoryReceiveCardOk();
                },
                30));
        }
        return picker;
    }
    // Counts the history queries since the test began; pages asked for by an earlier picker are
    // included.
    std::size_t historyQueries() { return transferCalls("transfer_history_query").size(); }
    // The card form behind the picker; null until openCardPicker has run.
    std::shared_ptr<KVTransferWriteInfoViewController> form_;
};

TEST_F(TransferContactsFlowTest, ARecentPayeeIsPaidOnTheFixedPageAndItsBillShowsTheOrderUnderItsMonth)
{
    const auto second = BalanceTransferRole::secondDemoAccount();
    // One earlier order is what puts the payee into the home's recent list; the bill shows it
    // again further down.
    paidAccountOrder("TO-EARLY", demo().loginName, second.alias, 100, 0.001);
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(runMainUntil([&] { return home->recentList().size() == 1; }, 30))
        << driver().describeScreen();
    // The payee's balance and not the payer's, so the check after the payment shows that the money
    // arrived.
    const long long before = sandboxBalance(second.alias);
    ASSERT_TRUE(driver().findByText(second.name)) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.recent.0")))
        << driver().describeScreen();
    auto page = waitTop<TransferToAccountWriteUserInforViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    // The payee is fixed, so there is nothing to type: the page runs its lookup on opening and the
    // test waits for the confirmation.
    ASSERT_TRUE(runMainUntil([&] { return page->isCheckAccountSuccess(); }, 30)) << driver().describeScreen();
    settle();
    EXPECT_EQ(page->title(), "转账到普路摩");
    EXPECT_EQ(lastDataText(BalanceTransferRole::kLookupPath), "emailOrBindMobile=" + second.alias);
    EXPECT_TRUE(driver().findByText("*小红")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(second.alias));
    // A verified payee needs no mobile number, so the row stays hidden, and the button waits for
    // the amount alone.
    EXPECT_FALSE(page->isPhoneRowShown());
    EXPECT_FALSE(page->transferBtn()->isEnabled());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("fixed-payee.png")));

    ASSERT_TRUE(driver().tap(page->inputMoneyCell()->cellUITextField()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText("0.50"));
    ASSERT_TRUE(driver().tapText("完成"));
    settle(2);
    EXPECT_EQ(page->inputMoneyCell()->cellUITextField()->text(), "0.50");
    ASSERT_TRUE(page->transferBtn()->isEnabled());
    ASSERT_TRUE(driver().tapText("确认转账")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("确认支付") != nullptr; }, 60))
        << driver().describeScreen();
    // The cashier is a second step with its own confirmation; the settling lets it come to rest
    // before its button is tapped, and again before the password is typed.
    settle(2);
    ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword)) << driver().describeScreen();
    auto success = waitTop<TransferSuccessViewController>(60);
    ASSERT_TRUE(success) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("转账成功"));
    // 0.50 yuan is 50 fen, credited in full.
    EXPECT_EQ(sandboxBalance(second.alias), before + 50);
    const Value order = lastFields(BalanceTransferRole::kCreateOrderPath, "createMemtransOrder");
    // The request names accounts by their numbers, although the page was opened with the payee's
    // alias.
    EXPECT_EQ(order["payerUserNo"].string(), demo().accountNo) << "the payer is the session's account";
    EXPECT_EQ(order["payeeUserNo"].string(), second.accountNo);
    // The point is removed from "0.50" and nothing else, so the leading zero stays: "050" and not
    // "50".
    EXPECT_EQ(order["transferAmount"].string(), "050");

    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(waitTop<TransferAccountsHomepageViewController>()) << driver().describeScreen();
    // Still one entry after a second order to the same payee: the list holds payees, not orders.
    ASSERT_TRUE(runMainUntil([&] { return home->recentList().size() == 1; }, 30));
    settle(2);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.recent.0")))
        << driver().describeScreen();
    page = waitTop<TransferToAccountWriteUserInforViewController>();
    ASSERT_TRUE(page);
    settle(4);
    ASSERT_TRUE(driver().tapText("转账记录")) << driver().describeScreen();
    auto bill = waitTop<TransferToPluMoraBillViewController>();
    ASSERT_TRUE(bill) << driver().describeScreen();
    // The bill gets the account number and the alias separately; its title is the full name,
    // unlike the masked one on the payment page.
    EXPECT_EQ(bill->contactAccountNo(), second.accountNo);
    EXPECT_EQ(bill->contactAccountName(), second.alias);
    EXPECT_EQ(bill->title(), second.name);
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("-0.50") != nullptr; }, 30))
        << driver().describeScreen();
    // Built from the same clock that dated the orders, so the expected caption follows the month
    // the test runs in.
    const std::string month = platform::DateFormatter::string(
        platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now()), "yyyy年MM月");
    EXPECT_TRUE(driver().findByText(month)) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("-1.00")) << "the earlier transfer of the same month";
    const auto& sections = KVTransferAccountListManagerDTO::shareInstance().historyAccountOrderInfoArr;
    // Fatal, since front() on an empty list is undefined. The newest order comes first, so 0.50
    // stands before the earlier 1.00.
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.front()->amountListDTOArr.front()->transferAmount, "0.50");
    // Here pageNum carries the number of rows in a page and not a page index. Two orders do not
    // fill 20 rows, which is why the footer for the end of the list is already there.
    EXPECT_EQ(
        lastFields(CardTransferRole::kOrderDetailPath, "historyOrderDetailQuery")["pageNum"].string(), "20");
    ASSERT_TRUE(bill->shownTableFooterView()) << "two orders are all there is";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("contact-bill.png")));

    // A row opens the order's bill detail in the account-transfer mode.
    ASSERT_TRUE(driver().selectRow(bill->transferToPluMoraUITableView(), platform::ui::IndexPath(0, 0)));
    auto detail = waitTop<KVBillDetailViewController>();
    ASSERT_TRUE(detail) << driver().describeScreen();
    // The mode tells the detail page which kind of order it shows; a row of this bill has to pass
    // 5.
    EXPECT_EQ(detail->billMode(), 5);
}

// Three payees are opened from the same home, one after another, and the lookup's answer sets the
// page: a frozen account is refused, an unverified one is accepted with an extra row, and an
// unknown one is sent on to the card transfer. Each alert is closed before the next step, so that
// frontAlertText reads the new one.
TEST_F(TransferContactsFlowTest, TheFixedPayeesLookupDecidesWhatThePageOffers)
{
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    // Frozen: refused, never confirmed.
    auto page = openFixedPayee(home, BalanceTransferRole::frozenAccount());
    ASSERT_TRUE(page);
    EXPECT_EQ(frontAlertText(), TransferToAccountWriteUserInforViewController::kFrozen);
    EXPECT_FALSE(page->isCheckAccountSuccess());
    ASSERT_TRUE(driver().tapText("确定"));
    settle(2);
    homeNavigation()->popViewControllerAnimated(false);
    settle(2);

    // Unverified and personal: confirmed with the payee's mobile row.
    page = openFixedPayee(home, BalanceTransferRole::unverifiedAccount());
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->isPhoneRowShown(); }, 30)) << driver().describeScreen();
    EXPECT_TRUE(page->isCheckAccountSuccess());
    // The mobile row goes in between the amount and the message, so it is index 1 in the captions
    // and in the placeholders alike.
    EXPECT_EQ(page->cellLeftInforNSMA(), std::vector<std::string>({ "金   额:", "手机号码:", "捎句话:" }));
    EXPECT_EQ(page->uitextFiledPlaceholderNSM()[1], "请输入收款人的手机号码");
    EXPECT_EQ(page->inputPhoneCell()->cellLeftWidthConstraints(), 70);
    EXPECT_EQ(page->inputPhoneCell()->cellUITextFieldRightConstraints(), 54);
    ASSERT_TRUE(driver().tapText("确定"));
    settle(2);
    // An amount alone is not enough while the unverified payee's mobile is missing.
    page->inputMoneyCell()->cellUITextField()->setText("1.00");
    page->validTransferBtnEnable();
    EXPECT_FALSE(page->transferBtn()->isEnabled());
    // The grouped form with spaces, as the field displays a number, has to count as a complete
    // mobile number.
    page->inputPhoneCell()->cellUITextField()->setText("137 0000 1111");
    page->validTransferBtnEnable();
    EXPECT_TRUE(page->transferBtn()->isEnabled());
    homeNavigation()->popViewControllerAnimated(false);
    settle(2);

    // No such member: every submit offers the card transfer, whose "确定" opens the card form.
    const BalanceTransferRole::DemoPayee gone { "13900009999", "孙七", "8800010000009999" };
    page = openFixedPayee(home, gone);
    ASSERT_TRUE(page);
    EXPECT_EQ(frontAlertText(), TransferToAccountWriteUserInforViewController::kNotMember);
    ASSERT_TRUE(driver().tapText("取消"));
    settle(2);
    // Read after the page's own lookup, so that any further one made by the submit would show.
    const auto lookups = requestsTo(BalanceTransferRole::kLookupPath);
    // Calls the action directly, whatever state the button is in. The page remembers the lookup's
    // result and offers the card transfer again without asking the server.
    page->transferBtnClicked();
    settle(2);
    EXPECT_EQ(frontAlertText(), TransferToAccountWriteUserInforViewController::kNotMember);
    EXPECT_EQ(requestsTo(BalanceTransferRole::kLookupPath), lookups) << "no second lookup";
    ASSERT_TRUE(driver().tapText("确定"));
    auto card = waitTop<KVTransferWriteInfoViewController>();
    ASSERT_TRUE(card) << driver().describeScreen();
    // The card form is told where it was opened from.
    EXPECT_TRUE(card->isFromTransferAccount());
}

TEST_F(TransferContactsFlowTest, TheContactBillNamesStatusesAndSignsByOrder)
{
    const auto second = BalanceTransferRole::secondDemoAccount();
    // Three orders lie within the last minutes, about 86, 173 and 259 seconds old, and appear in
    // that order. The fourth, 40 days back, is in an earlier month whatever today's date is,
    // because no month has more than 31 days.
    paidAccountOrder("TO-A", demo().loginName, second.alias, 1234, 0.001);
    paidAccountOrder("TO-B", second.alias, demo().loginName, 500, 0.002);
    paidAccountOrder("TO-C", demo().loginName, second.alias, 99, 0.003, "unpaid");
    paidAccountOrder("TO-D", demo().loginName, second.alias, 700, 40);
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    form.initData();
    // The bill is pushed directly here, without the payee page in front of it, so the test fills
    // in the contact that page would have left in the shared form.
    form.contactNo = second.accountNo;
    auto bill = TransferToPluMoraBillViewController::create();
    bill->setContactAccountNo(second.accountNo);
    // An empty name must not leave the title blank; it becomes two dashes.
    bill->setUserName("");
    homeNavigation()->pushViewController(bill, false);
    // The footer shows up when there is nothing left to load, so it marks the moment the whole
    // list can be counted.
    ASSERT_TRUE(runMainUntil(
        [&] {
            settle(1);
            return bill->shownTableFooterView() != nullptr;
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(bill->title(), "--");
    auto& table = *bill->transferToPluMoraUITableView();
    ASSERT_EQ(table.numberOfSections(), 2);
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    // The colour is optional because a paid order has an empty status, for which a text colour has
    // no meaning.
    struct Row {
        long section, row;
        const char* amount;
        const char* status;
        std::optional<platform::gfx::Color> colour;
    };
    // The sign follows the direction: minus when the signed-in user pays, plus for the 500 fen the
    // payee sent back. The unpaid order keeps its minus and is the one row with a status text and
    // colour.
    const Row rows[] = {
        { 0, 0, "-12.34", "", std::nullopt },
        { 0, 1, "+5.00", "", std::nullopt },
        { 0, 2, "-0.99", "等待付款", platform::gfx::Color::fromHex(0xFF5A00) },
        { 1, 0, "-7.00", "", std::nullopt },
    };
    for (const auto& row : rows) {
        // The table of cases lists the section first, while the index path takes the row first,
        // hence the swapped arguments. The cast gives null for a cell of another type, which the
        // next line catches.
        auto cell = std::dynamic_pointer_cast<TransferToPluMoraTableViewCell>(
            table.cellForRowAtIndexPath(platform::ui::IndexPath(row.row, row.section)));
        ASSERT_TRUE(cell) << row.section << "/" << row.row;
        EXPECT_EQ(cell->transferMoneyLb()->text(), row.amount);
        EXPECT_EQ(cell->transferStatusLb()->text(), row.status);
        if (row.colour) {
            EXPECT_EQ(cell->transferStatusLb()->textColor(), *row.colour);
        }
    }
    // Lines: the first row of a month the long top line; the last of several rows the bottom line.
    auto first = std::dynamic_pointer_cast<TransferToPluMoraTableViewCell>(
        table.cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
    EXPECT_FALSE(first->cellUpLongLineUIImageView()->isHidden());
    EXPECT_TRUE(first->cellUpShortLineUIImageView()->isHidden());
    auto last = std::dynamic_pointer_cast<TransferToPluMoraTableViewCell>(
        table.cellForRowAtIndexPath(platform::ui::IndexPath(2, 0)));
    EXPECT_FALSE(last->cellBottomLongLineUIImageView()->isHidden());
    // Row 0 of section 1, the earlier month with its single order: being both first and last, it
    // draws no bottom line.
    auto only = std::dynamic_pointer_cast<TransferToPluMoraTableViewCell>(
        table.cellForRowAtIndexPath(platform::ui::IndexPath(0, 1)));
    EXPECT_TRUE(only->cellBottomLongLineUIImageView()->isHidden()) << "a month's only row has no bottom line";
    EXPECT_TRUE(driver().findByText("更多记录请使用电脑访问" + KVTransferSettings::webSiteAddress() + "查询"))
        << driver().describeScreen();
}

// A recent card payee shows its bank's mark, loaded from the static host, not the grey default.
TEST_F(TransferContactsFlowTest, ARecentCardPayeeShowsItsBanksMark)
{
    // The static host serves the banks' marks, as in the app's whole back end.
    sandbox::BankIconRole::install(apptest::appServer());
    // One paid card order is enough to make the card the first recent entry.
    seedPayeeCards(1);
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    // Declared outside the wait so that the failure message can still tell which address the last
    // image view had.
    std::shared_ptr<EGOImageView> mark;
    ASSERT_TRUE(runMainUntil(
        [&] {
            settle(1);
            auto row = driver().findByAccessibilityId("transfer.home.recent.0");
            // Searched anew in each round, because the row may be rebuilt while the list loads and
            // an old image view would never change.
            mark = nullptr;
            // A std::function, since the search calls itself: it goes down the subviews and stops
            // at the first image view that loads from an address.
            std::function<void(const platform::ui::View&)> look = [&](const platform::ui::View& view) {
                for (const auto& sub : view.subviews()) {
                    if (!mark)
                        mark = std::dynamic_pointer_cast<EGOImageView>(sub);
                    if (!mark)
                        look(*sub);
                }
            };
            if (row)
                look(*row);
            // Any image is not enough: the grey default is one too. The wait ends when the image
            // is present and differs from the placeholder.
            return mark && mark->image() && mark->image() != mark->placeholderImage();
        },
        30))
        << (mark && mark->imageURL() ? *mark->imageURL() : std::string("no address")) << "\n"
        << driver().describeScreen();
    // The address is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(mark->imageURL());
    EXPECT_NE(mark->imageURL()->find("/80px/"), std::string::npos) << *mark->imageURL();
    EXPECT_GT(mark->image()->size().width, 0);
}

TEST_F(TransferContactsFlowTest, HistoryCardsComeTenAPageAndARemovedOneLeavesForGood)
{
    // Twenty-five cards make two full pages of ten and a last one of five.
    seedPayeeCards(25);
    auto picker = openCardPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), "收款银行卡");
    ASSERT_EQ(picker->historyCardArr().size(), 10u);
    // As in the bill query, pageNum is the size of a page; the page wanted travels in currentPage.
    EXPECT_EQ(transferCalls("transfer_history_query").back()["pageNum"].string(), "10");
    EXPECT_EQ(transferCalls("transfer_history_query").back()["userNo"].string(), demo().accountNo);
    EXPECT_TRUE(driver().findByText("历史收款银行卡"));
    EXPECT_TRUE(driver().findByText("我的银行卡"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("receive-history.png")));
    // Each call loads one more page and adds it to the list, so the totals are 20 and then 25.
    for (std::size_t expected : { 20u, 25u }) {
        picker->loadMoreData();
        ASSERT_TRUE(runMainUntil(
            [&] {
                settle(1);
                return picker->historyCardArr().size() == expected;
            },
            30))
            << expected;
    }
    // The third page brought five cards out of ten, which tells the picker that no more will
    // follow. Three pages took three queries, counted from 1.
    EXPECT_TRUE(picker->isLastPage());
    EXPECT_EQ(historyQueries(), 3u);
    EXPECT_EQ(transferCalls("transfer_history_query").back()["currentPage"].string(), "3");

    // The second card is swiped away: asked, sent by its number, gone from this and every later list.
    const auto removed = picker->historyCardArr()[1];
    // The data source has to allow editing for this row, or the swipe would bring up no delete
    // button.
    ASSERT_TRUE(picker->myTableView()->dataSource()->canEditRowAtIndexPath(
        *picker->myTableView(), platform::ui::IndexPath(1, 0)));
    ASSERT_TRUE(driver().swipe(
        driver().findByAccessibilityId("transfer.receiveCard.1"), platform::testing::SwipeDirection::Left))
        << driver().describeScreen();
    settle(2);
    ASSERT_TRUE(driver().tapText("删除")) << driver().describeScreen();
    settle(2);
    // The delete button only asks; the card is still in the list until the question is answered
    // with yes.
    EXPECT_EQ(frontAlertText(), KVTransferReceiveBankCardViewController::kRemoveQuestion);
    ASSERT_TRUE(driver().tapText("是"));
    settle(2);
    // The list is checked before the request is waited for: the row goes at once, and 25 - 1
    // leaves 24.
    EXPECT_EQ(picker->historyCardArr().size(), 24u);
    EXPECT_EQ(std::find(picker->historyCardArr().begin(), picker->historyCardArr().end(), removed),
        picker->historyCardArr().end());
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CardTransferRole::kDeleteCardPath) == 1; }, 30));
    // Compared as a whole dictionary, so an additional key in the body would fail as well.
    EXPECT_EQ(Value::fromJSON(lastDataText(CardTransferRole::kDeleteCardPath)).value_or(Value()),
        Value::dictionary({ { "cardNo", removed->cardNumberStr } }));
    // The removal question for a record that is already gone removes nothing.
    picker->removeCard(removed);
    EXPECT_EQ(picker->historyCardArr().size(), 24u);

    // A new picker's pages lack the card; a history pick fills the form and pops.
    homeNavigation()->popViewControllerAnimated(false);
    settle(2);
    ASSERT_TRUE(driver().tap(form_->cardPickButton()));
    picker = waitTop<KVTransferReceiveBankCardViewController>();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(runMainUntil(
        [&] {
            settle(1);
            return picker->historyCardArr().size() == 10;
        },
        30));
    for (const auto& card : picker->historyCardArr())
        EXPECT_NE(card->cardNumberStr, removed->cardNumberStr);
    // Copied before the row is selected, because the pick pops the picker that owns the list.
    const auto chosen = picker->historyCardArr()[0];
    ASSERT_TRUE(driver().selectRow(picker->myTableView(), platform::ui::IndexPath(0, 0)));
    // The very same form object must be on top again, not a new form of the same type.
    ASSERT_EQ(waitTop<KVTransferWriteInfoViewController>(), form_) << driver().describeScreen();
    const auto& shared = KVTransferWriteInfoDTO::shareInstance();
    // The picked record reaches the form through the shared object, with the number, the holder
    // and the bank's product id filled in.
    EXPECT_EQ(shared.cardNumberStr, chosen->cardNumberStr);
    EXPECT_EQ(shared.userName, chosen->cardHoldName);
    EXPECT_EQ(shared.prdId, "P0105");
    EXPECT_TRUE(shared.canSelectBank);
}

TEST_F(TransferContactsFlowTest, AReplacedHistoryLoadChangesNoListAndOwnCardsCannotBeRemoved)
{
    // Twelve cards: the first page holds ten, and the second brings the last two.
    seedPayeeCards(12);
    auto picker = openCardPicker();
    ASSERT_TRUE(picker);
    ASSERT_EQ(picker->historyCardArr().size(), 10u);
    // Two loads of page 2 in flight: only the later one counts, the cards are not added twice.
    const auto generation = picker->historyGeneration();
    picker->getHistoryBankCardInfo();
    picker->getHistoryBankCardInfo();
    EXPECT_EQ(picker->historyGeneration(), generation + 2);
    ASSERT_TRUE(runMainUntil(
        [&] {
            settle(1);
            // Three queries are the first page and the two competing loads. The size is tested
            // with "at least", so a list that took the cards twice ends the wait and then fails
            // the exact check below.
            return historyQueries() == 3 && picker->historyCardArr().size() >= 12;
        },
        30));
    // Gives the replaced reply time to arrive late, as it could do harm only after the list looks
    // complete.
    settle(4);
    EXPECT_EQ(picker->historyCardArr().size(), 12u);
    EXPECT_TRUE(picker->isLastPage());

    // The own cards: a refused query says so and is asked again on the next switch.
    int ownQueries = 0;
    bool ownRefused = true;
    // A guard for the query hook, which is global while the function put into it refers to locals
    // of this test. Its destructor empties the hook on each way out, a failed assertion included,
    // and being declared after those locals it runs before they are gone.
    struct ForgetOwnCardsQuery {
        ~ForgetOwnCardsQuery() { KVTransferOwnCards::setQuery({}); }
    } forget;
    KVTransferOwnCards::setQuery([&](std::weak_ptr<KVQuickPayBankCardQueryDelegate> delegate) {
        ++ownQueries;
        // Answers on a later turn of the main queue, as a network reply would. The refusal flag is
        // copied when the query is made, so changing it afterwards does not alter an answer
        // already on its way.
        platform::DispatchQueue::main().async([delegate, refused = ownRefused] {
            // The picker may have been closed in the meantime; the weak pointer then gives null
            // and the answer is dropped.
            auto target = delegate.lock();
            if (!target)
                return;
            if (refused) {
                // Neither a list nor an error text comes with the refusal, so the picker has to
                // show its own failure message.
                target->quickPayBankCardQueryWithResult(false, std::nullopt, std::nullopt);
                return;
            }
            auto own = std::make_shared<KVTransferHistoryDTO>();
            own->cardNumberStr = "6217001234567890123";
            own->bankName = "中国建设银行";
            own->cardHoldName = "王小明";
            own->bankIconUrl = "CCB";
            target->quickPayBankCardQueryWithResult(true, std::vector { own }, std::nullopt);
        });
    });
    ASSERT_TRUE(driver().tapText("我的银行卡"));
    settle(2);
    EXPECT_TRUE(driver().findByText(KVTransferReceiveBankCardViewController::kListFailure))
        << driver().describeScreen();
    // A refused query must not count as loaded, since that flag decides whether the next switch
    // asks again.
    EXPECT_FALSE(picker->isMyBankCardOk());
    settle(8); // the tip goes
    // Goes back to the history first, because the query is repeated on a switch to the own cards.
    ASSERT_TRUE(driver().tapText("历史收款银行卡")) << driver().describeScreen();
    // Changed before the tap, as the flag is copied at the moment of the query.
    ownRefused = false;
    ASSERT_TRUE(driver().tapText("我的银行卡"));
    ASSERT_TRUE(runMainUntil(
        [&] {
            settle(1);
            return picker->isMyBankCardOk();
        },
        30));
    // One refused query and one answered, with none added by the switch to the history in between.
    EXPECT_EQ(ownQueries, 2);
    EXPECT_EQ(picker->segmentIndex(), 1);
    EXPECT_TRUE(driver().findByText("尾号0123  王小明")) << driver().describeScreen();
    // The same question answered yes for a history row earlier; the own cards are only shown here,
    // so swiping one offers no removal.
    EXPECT_FALSE(picker->myTableView()->dataSource()->canEditRowAtIndexPath(
        *picker->myTableView(), platform::ui::IndexPath(0, 0)));
    // Loading more means more history, so while the own cards are on the screen the call must send
    // nothing.
    const auto queries = historyQueries();
    picker->loadMoreData();
    settle(2);
    EXPECT_EQ(historyQueries(), queries) << "no history page while the own cards show";
    // Back on the history the loaded list shows again without a new query.
    ASSERT_TRUE(driver().tapText("历史收款银行卡"));
    settle(2);
    // The data source is what the table shows at the moment; it has the twelve history cards
    // again, taken from memory, as the query count has not moved.
    EXPECT_EQ(picker->dataSource().size(), 12u);
    EXPECT_EQ(historyQueries(), queries);
}

// Adds an address book with awkward entries and the state in which the user has not yet been asked
// for access. The book and the flag are shared beyond a single test, so they are set in SetUp
// after the base class has done its part.
class TransferContactPickersTest : public TransferContactsFlowTest {
protected:
    void SetUp() override
    {
        TransferContactsFlowTest::SetUp();
        platform::device::AddressBook::reset();
        // Given name first, family name second, then the numbers. The entries cover +86 with
        // hyphens, a bare 86, a landline next to a mobile, a Latin name, a name of digits, a
        // number that is no mobile once its 86 is removed, and a name beginning with a symbol.
        platform::device::AddressBook::setPeople({
            { "小红", "李", { "+86 139-0000-1111" } },
            { "三", "张", { "8613812345678", "010-62345678" } },
            { "Lei", "wang", { "13700001111" } },
            { std::nullopt, std::string("123"), { "13611112222" } },
            { "Bad", "Number", { "8623812345678" } },
            { "星", "★", { "13622223333" } },
        });
        // True means that the question about the address book is still to come.
        Config::currentConfig().setIsFirstSelectAddressBook(true);
    }
    void TearDown() override
    {
        // The book is reset before the base class tears down, so the next test does not find these
        // people in it.
        platform::device::AddressBook::reset();
        TransferContactsFlowTest::TearDown();
    }
    // The to-account form with an unverified payee confirmed (its mobile row shown), then "历史联系人".
    std::shared_ptr<KVTransferHistoryContactViewController> openHistory()
    {
        // Nothing is typed on the account form along this way, so it has neither a payee nor a
        // mobile row when the history opens.
        auto home = openTransferHome();
        EXPECT_TRUE(home);
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")));
        accountForm_ = waitTop<KVTransferToAccountWriteInfoViewController>();
        EXPECT_TRUE(accountForm_);
        if (!accountForm_)
            return nullptr;
        // The history page sends its contact query when it opens; the wait below makes sure it
        // went out before the test looks at the list.
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts")))
            << driver().describeScreen();
        auto history = waitTop<KVTransferHistoryContactViewController>();
        EXPECT_TRUE(history) << driver().describeScreen();
        EXPECT_TRUE(runMainUntil([&] { return requestsTo(CardTransferRole::kContactQueryPath) >= 1; }, 30));
        settle(4);
        return history;
    }
    std::shared_ptr<KVTransferToAccountWriteInfoViewController> accountForm_;
};

// Follows the consent question, the sorted list, the search and the pick in one go. The steps
// depend on each other: the refusal has to come before the consent, and the pick needs the
// sections back after the search.
TEST_F(TransferContactPickersTest, TheAddressBookAsksOnceSortsByPinyinAndItsPickReachesTheForm)
{
    auto history = openHistory();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->title(), "历史联系人");
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts.addressBook")));
    settle(2);
    EXPECT_EQ(frontAlertText(), KVTransferHistoryContactViewController::kConsent);
    // A refusal leaves the flag alone and stays on the history page, so the same button can ask
    // again.
    ASSERT_TRUE(driver().tapText("取消"));
    settle(2);
    EXPECT_TRUE(Config::currentConfig().isFirstSelectAddressBook()) << "asked again next time";
    EXPECT_EQ(top<KVTransferHistoryContactViewController>(), history);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts.addressBook")));
    settle(2);
    ASSERT_TRUE(driver().tapText("确定"));
    auto picker = waitTop<KVTransferContactListViewController>();
    ASSERT_TRUE(picker) << driver().describeScreen();
    // Consent clears the flag, and later visits go straight to the list.
    EXPECT_FALSE(Config::currentConfig().isFirstSelectAddressBook());
    EXPECT_EQ(picker->title(), "选择联系人");
    // Letters first, "#" last; the landline and the non-mobile number give no contact.
    std::vector<std::string> shown;
    // Flattens the sections to "key:name/number" in the order of the table, so one comparison
    // covers grouping, order, joined names and stripped numbers.
    for (const auto& section : picker->mobileInfoArr())
        for (const auto& record : section.records)
            shown.push_back(section.key + ":" + record->remark() + "/" + record->mobileNum());
    // Chinese family names are filed under the first letter of their pinyin, and the lower-case
    // "wang" under a capital W. The numbers have lost their country code and hyphens.
    EXPECT_EQ(shown,
        std::vector<std::string>({ "L:李小红/13900001111", "W:wangLei/13700001111", "Z:张三/13812345678",
            "1:123/13611112222", "#:★星/13622223333" }))
        << "the letters, then a digit key, then \"#\"";
    auto& table = *picker->tableView();
    EXPECT_EQ(table.sectionIndexTitles().size(), 26u);
    // The index strip holds all 26 letters while the list has five sections, so positions do not
    // match: W is title 22 but section 1.
    EXPECT_EQ(picker->sectionForSectionIndexTitle(table, "W", 22), 1);
    EXPECT_EQ(picker->sectionForSectionIndexTitle(table, "Q", 16), 1) << "a letter without names stays";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("contact-list.png")));

    // Digits anywhere in a number, names in any letter case; the cleared search brings the sections back.
    struct Search {
        const char* text;
        std::vector<std::string> numbers;
    };
    // "0011" lies inside two of the numbers, and "LEI" matches a name written "Lei". "hong" finds
    // nothing: pinyin sorts the list but is not searched.
    const Search searches[] = { { "0011", { "13900001111", "13700001111" } }, { "LEI", { "13700001111" } },
        { "小红", { "13900001111" } }, { "hong", {} } };
    for (const auto& search : searches) {
        // Called as the search bar's delegate method, which is the way typed text reaches the
        // picker.
        picker->textDidChange(*picker->phoneNumberSeachBar(), search.text);
        std::vector<std::string> found;
        for (const auto& record : picker->allsearchResultArr())
            found.push_back(record->mobileNum());
        EXPECT_EQ(found, search.numbers) << search.text;
        // Results are one flat list, so the letters at the side would lead nowhere and are taken
        // away.
        EXPECT_TRUE(table.sectionIndexTitles().empty());
    }
    // An empty text ends the search rather than matching nothing, and the five sections L, W, Z, 1
    // and # return with the index.
    picker->textDidChange(*picker->phoneNumberSeachBar(), "");
    EXPECT_FALSE(picker->isInSearch());
    EXPECT_EQ(table.numberOfSections(), 5);
    EXPECT_EQ(table.sectionIndexTitles().size(), 26u);

    // An unverified payee confirmed on the form: the pick fills its mobile row.
    picker->pickContact(platform::ui::IndexPath(0, 0));
    ASSERT_EQ(waitTop<KVTransferToAccountWriteInfoViewController>(), accountForm_)
        << driver().describeScreen();
    settle(2);
    EXPECT_EQ(accountForm_->inputAccountCell()->detailTextField()->text(), "13900001111")
        << "without a mobile row the number names the payee";
    // The filled-in number goes through the same check as a typed one, so the pick ends with a
    // confirmed payee and the account number in the shared form.
    ASSERT_TRUE(runMainUntil([&] { return accountForm_->isCheckAccountSuccess(); }, 30));
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().contactNo,
        BalanceTransferRole::secondDemoAccount().accountNo);
}

TEST_F(TransferContactPickersTest, AnAddressBookPickFillsTheUnverifiedPayeesMobileRow)
{
    auto home = openTransferHome();
    ASSERT_TRUE(home);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.home.account")));
    accountForm_ = waitTop<KVTransferToAccountWriteInfoViewController>();
    ASSERT_TRUE(accountForm_);
    ASSERT_TRUE(driver().tap(accountForm_->inputAccountCell()->detailTextField()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText(BalanceTransferRole::unverifiedAccount().alias));
    // Leaving the account field starts the payee check; for an unverified payee its result adds
    // the mobile row.
    ASSERT_TRUE(driver().tap(accountForm_->inputAmountCell()->detailTextField()));
    ASSERT_TRUE(runMainUntil([&] { return accountForm_->isPhoneRowShown(); }, 30))
        << driver().describeScreen();
    settle(2);
    // Closes the notice that comes with an unverified payee, which would otherwise cover the
    // contacts button.
    ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
    settle(2);
    // Marks the consent as already given, so the list opens without a question and the test stays
    // on its subject.
    Config::currentConfig().setIsFirstSelectAddressBook(false);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("transfer.contacts")));
    auto history = waitTop<KVTransferHistoryContactViewController>();
    ASSERT_TRUE(history);
    settle(4);
    history->goToContactView();
    auto picker = waitTop<KVTransferContactListViewController>();
    ASSERT_TRUE(picker);
    // Row 0 of section 2, the Z group: the person whose mobile stands next to a landline.
    picker->pickContact(platform::ui::IndexPath(0, 2));
    ASSERT_EQ(waitTop<KVTransferToAccountWriteInfoViewController>(), accountForm_);
    // The field groups the digits 3-4-4 for reading while the form keeps the bare eleven; a number
    // sent with spaces would be a different value.
    EXPECT_EQ(accountForm_->inputPhoneNumCell()->detailTextField()->text(), "138 1234 5678");
    EXPECT_EQ(KVTransferAccountWriteInfoDTO::shareInstance().phoneNum, "13812345678");
    // With a mobile row showing, the picked number belongs in that row, so the account typed
    // before must not be overwritten as it is in the test above.
    EXPECT_EQ(accountForm_->inputAccountCell()->detailTextField()->text(),
        BalanceTransferRole::unverifiedAccount().alias)
        << "the payee stays";
}

TEST_F(TransferContactPickersTest, OnlyACapitalResponseCodeIsAContactQuerySuccess)
{
    // A reply with the lower-case key: a failure, whatever it lists.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET",
        CardTransferRole::kContactQueryPath, [](const sandbox::SandboxRequest& request) {
            return apptest::appEnvelope().encryptedReply(request,
                Value::dictionary({ { "responseCode", "0000" }, { "ResponseMsg", "查询失败" },
                    { "responseData",
                        Value::array({ Value::dictionary(
                            { { "contactName", "李小红" }, { "contactUserName", "13900001111" },
                                { "contactUserNo", "8800010000002001" } }) }) } }));
        });
    // The helper waits for the request and then settles, so the reply has been handled when the
    // list is checked.
    auto history = openHistory();
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->contacts().empty());
    // The reply's own message is shown as the reason, and behind it the page falls back to its
    // text for an empty list.
    EXPECT_TRUE(driver().findByText("查询失败")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("暂无历史联系人"));
}

} // namespace

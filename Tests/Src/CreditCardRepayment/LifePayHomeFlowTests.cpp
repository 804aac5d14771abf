// The utility payments' home as a signed-in user meets it: the saved accounts (masked numbers, a tap
// to the filled form, a swipe to delete after a confirmation), the six types as a grid or a sheet, the
// switched-off types, the menu's bills and help page; and the repayment home's records of every card
// (a repaid one's detail opening its progress page) and its notice bar.

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Sandbox/Backend/Bills/BillListRole.h"
#include "Src/CreditCardRepayment/Controller/KVCCROverViewController.h"
#include "Src/CreditCardRepayment/Controller/KVCreditCardRootViewController.h"
#include "Src/Order/Controller/KVCreditCardRecordViewController.h"
#include "Src/CreditCardRepayment/View/KVCCROverView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/HomePage/View/FunctionNoticeView.h"
#include "Src/Order/Controller/KVBillDetailViewController.h"
#include "Src/Order/Controller/KVBillManageRootViewController.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "Src/WaterEletGas/View/LifePayDownBackView.h"
#include "Src/WaterEletGas/View/LifePayDownView.h"
#include "Src/WaterEletGas/View/LifePayHistoryCell.h"
#include "Src/WaterEletGas/View/LifePayItemView.h"

namespace {

using platform::Value;
using sandbox::LifePayRole;

// Runs the utility payments' home page and parts of the repayment home against the in-process
// server, comparing views, stored rows and recorded click codes. Set-up routes the page's static
// event recorder into clicks_, and tear-down takes it out again along with the shared switch list.
// Accounts are saved before the page opens, because it fetches its list once and keeps it; the
// switches are set after the launch, which brings a list of its own. Between taps, settle moves
// the clock and drains the main loop, so a check sees the state after animations and replies.
class LifePayHomeFlowTest : public repaytest::RepaymentAppTest {
protected:
    // The base comes first, then the bills role is added to the server; without that role the bill
    // list and detail would have nothing to answer them.
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        sandbox::BillListRole::install(apptest::appServer(), apptest::appEnvelope());
        // The recorder is set on the class, not on a page, so it catches clicks of pages the app
        // creates itself. It captures this fixture by pointer and has to be removed before the
        // fixture ends.
        LifePayHistoryViewController::setEventRecorder(
            [this](const std::string& code) { clicks_.push_back(code); });
    }
    // Undone in the reverse order of the set-up. A recorder left behind would call into a
    // destroyed fixture, and a switch list left in the shared data centre would close a type in
    // the next test.
    void TearDown() override
    {
        LifePayHistoryViewController::setEventRecorder(nullptr);
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        RepaymentAppTest::TearDown();
    }

    // Writes directly to the sandbox for the demo user. It belongs before the page opens, as an
    // open page does not look again.
    void save(const std::string& company, const std::string& account, const std::string& holder)
    {
        ASSERT_TRUE(LifePayRole::saveAccount(store(), demo().loginName, company, account, holder));
    }
    // Moving the clock lets timers and animations come due, and draining the loop then runs what
    // they queued. Short values such as 0.2 stop in the middle of an animation, and 4 outlasts a
    // tip.
    void settle(double seconds = 1)
    {
        advance(seconds);
        runMainUntilIdle();
    }
    // From the home grid through the sign-in to the page with its reply handled.
    std::shared_ptr<LifePayHistoryViewController> openLifePay()
    {
        launchApp();
        EXPECT_TRUE(tapHomeTile("生活缴费"));
        signInThroughLoginPage();
        return waitForLifePay();
    }
    // Waits for the reply, not just for the page: isReloaded also turns true when the query fails,
    // so the failure test can use this too. It is separate from the sign-in because a second visit
    // by a signed-in user starts here.
    std::shared_ptr<LifePayHistoryViewController> waitForLifePay()
    {
        std::shared_ptr<LifePayHistoryViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<LifePayHistoryViewController>(home()->topViewController());
                return page && page->isReloaded();
            },
            60))
            << driver().describeScreen();
        settle();
        return page;
    }
    // Looks only at the class of the top page. What the page loads afterwards has to be awaited by
    // the caller, as the bill tests do with a text search.
    template <class Page> std::shared_ptr<Page> waitForTop()
    {
        std::shared_ptr<Page> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(page = std::dynamic_pointer_cast<Page>(home()->topViewController()));
            },
            60))
            << driver().describeScreen();
        settle();
        return page;
    }
    // Counts from the server's log, which covers the whole test; a second page adds to the number
    // of the first.
    std::size_t historyQueries() const
    {
        return apptest::appServer()
            .receivedRequests(
                sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "chargeHistoryAccount.do")
            .size();
    }
    // A tip that has faded may still exist as an object, so it must also have a superview. An
    // empty result therefore means that nothing is shown.
    std::string tipText(LifePayHistoryViewController& page) const
    {
        auto tip = getTipView(*page.view());
        return tip && tip->superview() ? tip->labelText() : std::string();
    }
    // The vertical place tells two kinds of tips apart: a fixed kTipY for messages about the list,
    // half the page's height for a switched-off type. Without a tip the result is -1.
    double tipTop(LifePayHistoryViewController& page) const
    {
        auto tip = getTipView(*page.view());
        return tip ? tip->yOffset() : -1;
    }
    // A finger on the text as shown: labels take no touch themselves, the row or button under them does.
    bool tapShown(const std::string& text)
    {
        auto view = driver().findByText(text);
        if (!view || !driver().isVisible(*view))
            return false;
        // The touch goes to the centre of the text, and the view that takes it must be the text
        // itself or one of its ancestors. Something lying over the row takes the touch instead and
        // makes the result false.
        auto hit = driver().tapAt(platform::testing::UIDriver::screenCenter(*view));
        return hit && (hit == view || view->isDescendantOfView(hit.get()));
    }
    // Opens the row's delete button and taps it, which only brings up the confirmation. Nothing is
    // sent until the test answers that.
    bool swipeToDelete(LifePayHistoryViewController& page, long row)
    {
        auto cell = page.tableView()->cellForRowAtIndexPath({ row, 0 });
        if (!cell || !driver().swipe(cell, platform::testing::SwipeDirection::Left))
            return false;
        settle();
        return tapShown(LifePayHistoryViewController::kDeleteTitle);
    }
    // The member pointer picks the type to close, so one helper serves the setters of the switch
    // list. The other types get no record and stay open.
    void setSwitch(void (QavSwitchDTO::*set)(std::shared_ptr<AppsSwitch>), const std::string& desc)
    {
        auto switches = std::make_shared<QavSwitchDTO>();
        auto record = std::make_shared<AppsSwitch>();
        record->setModuleStatus("close");
        record->setModuleDesc(desc);
        (switches.get()->*set)(record);
        // Replaces the whole list in the shared data centre, so an earlier call's closed type does
        // not remain.
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    }
    static double screenHeight() { return platform::ui::Screen::mainScreen().bounds().size.height; }

    // Codes in the order they were recorded. Tests clear it before a step and compare the whole
    // vector, so an extra code fails as well as a missing one.
    std::vector<std::string> clicks_;
};

// One saved account through its whole life: shown, reopened, kept after a cancelled deletion,
// deleted, and gone for the next page.
TEST_F(LifePayHomeFlowTest, ASavedAccountOpensTheFilledFormAndIsDeletedAfterTheConfirmation)
{
    save("NJDL", "0987654321", "李四");
    auto page = openLifePay();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "生活缴费");
    EXPECT_EQ(page->pageTitle(), LifePayHistoryViewController::kPageName);
    EXPECT_FALSE(page->isEmptyHistory());
    EXPECT_TRUE(driver().findByAccessibilityId(LifePayHistoryViewController::kMoreId));
    EXPECT_TRUE(page->navigationItem()->rightBarButtonItem()) << "the more button on the right";
    // The row: masked number, company, holder, electricity icon; the bar below; the sheet out of sight.
    EXPECT_TRUE(driver().findByText("098***4321")) << driver().describeScreen();
    // The full number must not be on screen anywhere while the list shows the masked one.
    EXPECT_FALSE(driver().findByText("0987654321"));
    EXPECT_TRUE(driver().findByText("国网南京供电公司"));
    EXPECT_TRUE(driver().findByText("李四"));
    auto cell
        = std::dynamic_pointer_cast<LifePayHistoryCell>(page->tableView()->cellForRowAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->iconName(), "LifePayhistory_elec.png");
    EXPECT_DOUBLE_EQ(page->tableView()->rectForRowAtIndexPath({ 0, 0 }).size.height, 50);
    EXPECT_TRUE(driver().findByText(LifePayDownView::kPayTitle));
    // The sheet hangs in the key window and not in the page, so it can later cover the bars too.
    // Its top lies exactly at the screen's height, which keeps it out of sight.
    EXPECT_EQ(page->lifePayItemView()->superview(), platform::ui::Application::shared().keyWindow());
    EXPECT_DOUBLE_EQ(page->lifePayItemView()->frame().origin.y, screenHeight());
    EXPECT_FALSE(driver().findByText("历史户号为空"));

    ASSERT_TRUE(tapShown("098***4321")) << driver().describeScreen();
    auto form = waitForTop<PayServiceNewViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "电费");
    EXPECT_EQ(form->payRegionLabel()->text(), "南京");
    EXPECT_EQ(form->payAccountTextField()->text(), "0987654321");
    EXPECT_EQ(form->lifePayServiceDTO()->companyName, "国网南京供电公司");
    // Click codes belong to the grid and the sheet; a tap on a saved row goes to the form without
    // one.
    EXPECT_TRUE(clicks_.empty()) << "a saved account records no click";
    home()->popViewControllerAnimated(false);
    settle();
    ASSERT_EQ(home()->topViewController(), page);
    // The one query from the first visit still stands. The list is not fetched on return, so a
    // deletion has to update it on the spot.
    EXPECT_EQ(historyQueries(), 1u) << "coming back keeps the list";
    EXPECT_EQ(page->lifePayItemView()->superview(), platform::ui::Application::shared().keyWindow())
        << "the sheet waits below the screen again";

    // Cancelling the confirmation sends nothing.
    ASSERT_TRUE(swipeToDelete(*page, 0));
    settle();
    ASSERT_TRUE(driver().findByText(LifePayHistoryViewController::kDeleteConfirm));
    ASSERT_TRUE(tapShown("取消"));
    settle();
    EXPECT_EQ(LifePayRole::savedAccounts(store(), demo().loginName).size(), 1u);

    ASSERT_TRUE(swipeToDelete(*page, 0));
    settle();
    ASSERT_TRUE(tapShown("确定"));
    // The entry leaves the page only when the server has agreed, so the wait is for the reply and
    // not for the tap.
    ASSERT_TRUE(runMainUntil([&] { return page->historyArray().empty(); }, 30)) << driver().describeScreen();
    settle();
    // The stack may have no alert at all, and the left side of the && guards the call on the
    // right.
    EXPECT_FALSE(BBAlertView::getStackTopAlertView() && BBAlertView::getStackTopAlertView()->isVisible());
    EXPECT_TRUE(LifePayRole::savedAccounts(store(), demo().loginName).empty()) << "the sandbox forgot it";
    // The table's own row count must have followed the array: a table that animates a deletion
    // needs both to agree.
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_FALSE(driver().findByText("098***4321"));
    // Deleting the last row leaves the list layout with its bar. The page does not change over to
    // the grid while it is open.
    EXPECT_TRUE(driver().findByText(LifePayDownView::kPayTitle)) << "an empty list above the bar";
    const auto request = apptest::appServer().lastRequest(
        sandbox::HostRole::BackEnd, std::string(LifePayRole::kBasePath) + "deleteHistoryAccount.do");
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);

    // A new page asks again and, with nothing saved, shows the six types.
    home()->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(tapHomeTile("生活缴费"));
    auto again = waitForLifePay();
    ASSERT_TRUE(again);
    // The old page is still held by the test, so its address cannot have been reused and the
    // comparison is a real one.
    ASSERT_NE(again, page);
    EXPECT_TRUE(again->isEmptyHistory());
    EXPECT_EQ(again->tableView()->tableHeaderView(), again->lifePayItemEmptyView());
    EXPECT_FALSE(again->lifePayDownView()->superview()) << "no bottom bar";
    EXPECT_TRUE(driver().isVisible(*again->lifePayItemEmptyView()));
    // The closed page is still alive here through the test's pointer, and its sheet was in the
    // window, not in the page's view. It disappears only because the page removes it.
    EXPECT_FALSE(page->lifePayItemView()->superview()) << "the closed page took its sheet away";
}

TEST_F(LifePayHomeFlowTest, WithoutSavedAccountsTheGridOpensTheFormAndAFailedQueryShowsItsMessage)
{
    // The sandbox is told to fail the query before the page asks. The result should be the grid as
    // for an empty history, but with the server's message over it.
    ASSERT_TRUE(LifePayRole::setHistoryFailure(store(), true));
    auto page = openLifePay();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isEmptyHistory());
    EXPECT_EQ(tipText(*page), "抱歉，服务器忙，请稍后重试。");
    EXPECT_DOUBLE_EQ(tipTop(*page), LifePayHistoryViewController::kTipY);
    EXPECT_EQ(page->tableView()->tableHeaderView(), page->lifePayItemEmptyView());
    auto footer = page->tableView()->tableFooterView();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->backgroundColor(), platform::gfx::Color::whiteColor());
    // Three lines, as the top edge belongs to the grid above; a white footer below the types would
    // otherwise have no border.
    EXPECT_EQ(footer->subviews().size(), 3u) << "border lines on the left, right and bottom";
    EXPECT_FALSE(page->lifePayDownView()->superview());

    // The grid: tag 1002 is gas, type 2, after its click code (once the tip has gone).
    settle(4);
    ASSERT_TRUE(tapShown("燃气费"));
    auto form = waitForTop<PayServiceNewViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "燃气费");
    EXPECT_EQ(form->lifePayServiceDTO()->typeCode, "03");
    EXPECT_EQ(clicks_, std::vector<std::string> { "150004" });
    // Opening a form from the grid does not repeat the history query, even though the first one
    // failed.
    EXPECT_EQ(historyQueries(), 1u);
}

// The counterpart to the failed query: the same grid, but an empty history is an ordinary state
// and its message stays off the screen.
TEST_F(LifePayHomeFlowTest, AnEmptyReplyShowsTheGridWithoutItsMessage)
{
    auto page = openLifePay();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isEmptyHistory());
    EXPECT_EQ(tipText(*page), "") << "the reply's message is not shown";
    EXPECT_FALSE(driver().findByText("历史户号为空"));
    // The types carry consecutive tags from kFirstTag, so six steps find all six wherever the
    // layout puts them.
    for (long i = 0; i < 6; ++i)
        EXPECT_TRUE(driver().findByTag(LifePayItemView::kFirstTag + i)) << i;
}

// Three ways out of the sheet: the closing bar, the dimmed background and a chosen type. In each
// the background leaves the window and "150009" is recorded.
TEST_F(LifePayHomeFlowTest, TheSheetOpensOverTheWindowAndEachWayOfClosingItEndsWithItsCode)
{
    save("NJDL", "0987654321", "李四");
    auto page = openLifePay();
    ASSERT_TRUE(page);
    // Waits just the sheet's own opening time, so a slower slide would show in the positions
    // checked afterwards. The opening records "150001", which is why later expectations start with
    // it unless the codes were cleared after it.
    auto open = [&] {
        ASSERT_TRUE(tapShown(LifePayDownView::kPayTitle));
        settle(LifePayHistoryViewController::kSheetSeconds);
        ASSERT_TRUE(page->isShowAllItem());
    };
    open();
    EXPECT_EQ(clicks_, std::vector<std::string> { "150001" });
    auto background = page->bgViewBtn();
    EXPECT_EQ(background->superview(), platform::ui::Application::shared().keyWindow());
    EXPECT_EQ(background->frame(), platform::ui::Application::shared().keyWindow()->bounds());
    EXPECT_DOUBLE_EQ(background->alpha(), 1);
    EXPECT_EQ(background->backgroundColor(), platform::gfx::Color::blackColor().colorWithAlphaComponent(0.7));
    const auto sheet = page->lifePayItemView();
    // While open, the sheet hangs in the background instead of directly in the window, so taking
    // the background away takes the sheet with it.
    EXPECT_EQ(sheet->superview(), background);
    // Two rows of types and the closing bar fill the bottom: on a screen 568 high, rows of 100 and
    // a bar of 50 would put the top at 318.
    EXPECT_DOUBLE_EQ(
        sheet->frame().origin.y, screenHeight() - 2 * sheet->btnHeignt() - LifePayDownView::kButtonHeight);
    EXPECT_EQ(page->lifePayDownBackView()->superview(), background);

    // The closing bar.
    clicks_.clear();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(LifePayDownBackView::kAccessibilityId)));
    // The closing is watched in two halves. After 0.2 seconds no code may be there yet; after 0.4
    // the sheet is gone and the code recorded, so it comes with the end of the slide and not with
    // the tap.
    settle(0.2);
    EXPECT_TRUE(clicks_.empty()) << "the code follows the end";
    settle(0.2);
    EXPECT_FALSE(page->isShowAllItem());
    EXPECT_FALSE(background->superview());
    EXPECT_EQ(clicks_, std::vector<std::string> { "150009" });

    // The dimmed background above the sheet.
    clicks_.clear();
    open();
    // The point must lie above the sheet's top edge, or a type would be tapped instead of the
    // background.
    ASSERT_TRUE(driver().tapAt({ 160, 100 })) << driver().describeScreen();
    settle(0.4);
    EXPECT_FALSE(page->isShowAllItem());
    EXPECT_FALSE(background->superview());
    EXPECT_EQ(clicks_, (std::vector<std::string> { "150001", "150009" }));

    // A type in the sheet closes it and opens the form for that type.
    clicks_.clear();
    open();
    // Type code first, closing code after it: the choice is recorded at the tap, "150009" when the
    // sheet has closed.
    ASSERT_TRUE(driver().tap(sheet->viewWithTag(LifePayItemView::kFirstTag)));
    auto form = waitForTop<PayServiceNewViewController>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->title(), "水费");
    EXPECT_EQ(form->lifePayServiceDTO()->typeCode, "01");
    EXPECT_EQ(clicks_, (std::vector<std::string> { "150001", "150002", "150009" }));
    EXPECT_FALSE(background->superview());

    // Back from the form, then back from the page: "150008" before it closes.
    home()->popViewControllerAnimated(false);
    // The codes are cleared only after the form has been left, so the vector holds just what going
    // back from the page records.
    settle();
    clicks_.clear();
    page->backNavItemTapped();
    settle();
    EXPECT_EQ(clicks_, std::vector<std::string> { "150008" });
    EXPECT_NE(home()->topViewController(), page);
}

// A type can be reached by a saved row and by the sheet, and a closed switch has to stop both. The
// message comes from the switch record.
TEST_F(LifePayHomeFlowTest, ASwitchedOffTypeShowsItsMessageAndOpensNothing)
{
    save("NJSW", "1234567890", "张三丰");
    auto page = openLifePay();
    ASSERT_TRUE(page);
    // After the launch's own switch list.
    setSwitch(&QavSwitchDTO::setWaterDto, "水费缴纳系统维护中");
    ASSERT_TRUE(tapShown("123***7890"));
    settle();
    EXPECT_EQ(home()->topViewController(), page) << "no form";
    EXPECT_EQ(tipText(*page), "水费缴纳系统维护中");
    EXPECT_DOUBLE_EQ(tipTop(*page), page->view()->bounds().size.height / 2);

    // From the sheet: it still closes (with its code), but no type code and no form follow.
    settle(4);
    ASSERT_TRUE(tapShown(LifePayDownView::kPayTitle));
    settle(LifePayHistoryViewController::kSheetSeconds);
    // Cleared after the sheet has opened, so "150001" is out of the way and only the codes of the
    // choice itself remain.
    clicks_.clear();
    ASSERT_TRUE(driver().tap(page->lifePayItemView()->viewWithTag(LifePayItemView::kFirstTag)));
    settle();
    // The water code "150002" is missing: the check of the switch comes before the type's click is
    // recorded, but the sheet is closed in any case.
    EXPECT_EQ(clicks_, std::vector<std::string> { "150009" });
    EXPECT_EQ(home()->topViewController(), page);

    // The other types, and indexes or codes outside the table, count as open.
    EXPECT_FALSE(page->getIsSwitchOpenWithItemTag(1));
    EXPECT_FALSE(page->getIsSwitchOpenWithItemTag(6));
    EXPECT_FALSE(page->getIsSwitchOpenWithItemTag(-1));
    EXPECT_FALSE(page->getIsSwitchOpenWithTypeCode("07"));
    EXPECT_TRUE(page->getIsSwitchOpenWithTypeCode("01"));
    // A missing list must not block anything: the code that was closed a moment ago is open again.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    EXPECT_FALSE(page->getIsSwitchOpenWithTypeCode("01")) << "without a switch list every type is open";
}

// Replies may come in another order than the taps, so an entry has to be found by its id. The
// first part calls the delegate method directly to fix that order; the second goes through the
// sandbox.
TEST_F(LifePayHomeFlowTest, EachDeletionRemovesItsOwnEntryWhereverItNowIs)
{
    save("NJSW", "1234567890", "张三丰");
    save("NJDL", "0987654321", "李四");
    save("NJDL", "5555566666", "王五");
    auto page = openLifePay();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->historyArray().size(), 3u);
    // Shared pointers taken before the deletions, so the ids can still be read once the entries
    // have left the page's array.
    const auto first = page->historyArray()[0];
    const auto second = page->historyArray()[1];
    const auto third = page->historyArray()[2];
    // Two confirmed deletes whose replies come in the other order: each settles its own entry.
    page->deleteLifePayHistoryEntryRequest(second->remindId, true, true, std::nullopt);
    page->deleteLifePayHistoryEntryRequest(first->remindId, true, true, std::nullopt);
    settle();
    ASSERT_EQ(page->historyArray().size(), 1u);
    EXPECT_EQ(page->historyArray()[0], third);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    // A refused one keeps the rows and tells why at y 200.
    page->deleteLifePayHistoryEntryRequest(third->remindId, true, false, std::string("户号不存在"));
    settle();
    EXPECT_EQ(page->historyArray().size(), 1u);
    EXPECT_EQ(tipText(*page), "户号不存在");
    EXPECT_DOUBLE_EQ(tipTop(*page), LifePayHistoryViewController::kTipY);

    // Against the sandbox: the entry goes once; the same id again is refused with a message.
    settle(4);
    ASSERT_TRUE(swipeToDelete(*page, 0));
    settle();
    ASSERT_TRUE(tapShown("确定"));
    ASSERT_TRUE(runMainUntil([&] { return page->historyArray().empty(); }, 30));
    // The two direct calls changed only the page, so the sandbox still had three rows. One real
    // deletion leaves two.
    EXPECT_EQ(LifePayRole::savedAccounts(store(), demo().loginName).size(), 2u)
        << "only the deleted one went";
    // A delegate that only looks at deletions; the history callback is empty because the interface
    // demands it. The flag starts as true, so a false afterwards must have come from the reply.
    struct Outcome : LifePayHistoryDelegate {
        std::optional<std::string> message;
        int answers = 0;
        bool deleted = true;
        void getLifePayHistoryRequest(bool, const std::optional<std::string>&,
            const std::optional<std::vector<std::shared_ptr<LifePayHistoryDTO>>>&) override
        {
        }
        void deleteLifePayHistoryRequest(bool, bool d, const std::optional<std::string>& m) override
        {
            ++answers, deleted = d, message = m;
        }
    };
    auto outcome = std::make_shared<Outcome>();
    auto service = LifePayHistoryService::create();
    service->delegate = outcome;
    // The id was deleted a moment ago. Asking again is answered with a refusal and a message, not
    // with a second success.
    service->begindeleteHistoryAccountRequest(third->remindId);
    ASSERT_TRUE(runMainUntil([&] { return outcome->answers == 1; }, 30));
    EXPECT_FALSE(outcome->deleted);
    EXPECT_EQ(outcome->message, std::string("户号不存在"));
}

TEST_F(LifePayHomeFlowTest, TheMenuOpensTheLifePaymentBillsAndTheHelpPage)
{
    // Seeded with product type 2, the same number as the tab that the menu has to preselect;
    // another type would leave that tab's list empty.
    sandbox::BillListRole::Bill bill;
    bill.alias = demo().loginName;
    bill.productType = 2;
    bill.orderName = "电费-国网南京供电公司";
    bill.payFen = 1200;
    bill.merOrderNo = "LO77";
    ASSERT_TRUE(sandbox::BillListRole::seedBill(store(), bill));
    auto page = openLifePay();
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(LifePayHistoryViewController::kMoreId)));
    settle();
    ASSERT_TRUE(tapShown("缴费记录")) << driver().describeScreen();
    auto bills = waitForTop<KVBillManageRootViewController>();
    ASSERT_TRUE(bills);
    EXPECT_EQ(bills->currentIndex(), 2);
    // The bills page is on top before its list has arrived, so the row is awaited by its text.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("电费-国网南京供电公司") != nullptr; }, 30))
        << driver().describeScreen();
    home()->popViewControllerAnimated(false);
    settle();

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId(LifePayHistoryViewController::kMoreId)));
    settle();
    ASSERT_TRUE(tapShown("帮助中心"));
    auto help = waitForTop<KVWebViewController>();
    ASSERT_TRUE(help);
    // Only the scheme and the end of the address are fixed, which leaves the host to the
    // configuration. The end carries the help topic and the anchor the page should open with.
    EXPECT_TRUE(help->webUrlStr().starts_with("https://")) << help->webUrlStr();
    EXPECT_TRUE(help->webUrlStr().ends_with("/qavClientApp/html/help/index.html?helpType=8#2"))
        << help->webUrlStr();
}

// The repayment records of every card, from the repayment home's menu.
TEST_F(LifePayHomeFlowTest, TheRepaymentRecordsListEveryCardsRepaymentsAndOpenTheirDetail)
{
    // Taken from the platform's clock, which the tests move, so the seeded times lie a few minutes
    // in the past as the app sees them.
    const double now = platform::Clock::current().now();
    struct Repaid {
        const char* orderNo;
        const char* cardNo;
        const char* bank;
        long long fen;
    };
    // Two cards with different jobs: an ordinary sixteen-digit number and "622", which is shorter
    // than the four digits normally shown at the end.
    const Repaid repaid[]
        = { { "PCR9001", "6225880011112222", "招商银行", 50000 }, { "PCR9002", "622", "中国银行", 12300 } };
    // A repayment is written twice, as an order and as a bill, under the same order number. The
    // list shows the bill's name, and the shared number lets its detail and progress find the
    // order.
    for (const auto& r : repaid) {
        ASSERT_TRUE(
            store().execute("INSERT INTO repay_orders VALUES(?,?,?,?,'','P1',?,'张三',?,'B',?,0,'02',?,?,?)",
                { r.orderNo, demo().loginName, std::string("PO") + r.orderNo, "", r.cardNo, r.bank,
                    Value(r.fen), now - 600, now - 590, now - 500 }));
        sandbox::BillListRole::Bill bill;
        bill.alias = demo().loginName;
        bill.productType = 5;
        bill.orderName = std::string("信用卡还款-") + r.bank;
        bill.payFen = r.fen;
        bill.orderNo = r.orderNo;
        ASSERT_TRUE(sandbox::BillListRole::seedBill(store(), bill));
    }
    launchApp();
    ASSERT_TRUE(tapHomeTile("信用卡还款"));
    signInThroughLoginPage();
    auto root = waitForTop<KVCreditCardRootViewController>();
    ASSERT_TRUE(root);
    // The menu is used only after the bank list has arrived, so that reply does not change the
    // page under the tap.
    ASSERT_TRUE(runMainUntil([&] { return !root->bankArr().empty(); }, 30));
    settle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("KVCreditCardRoot_more")));
    settle();
    ASSERT_TRUE(tapShown("还款记录"));
    auto records = waitForTop<KVCreditCardRecordViewController>();
    ASSERT_TRUE(records);
    // Index 5 matches the product type of the seeded bills. There is no filter button, as this
    // page is bound to one kind of bill.
    EXPECT_EQ(records->currentIndex(), 5);
    EXPECT_FALSE(records->filterButton());
    EXPECT_EQ(records->title(), "还款记录");
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("信用卡还款-中国银行") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("信用卡还款-招商银行"));

    ASSERT_TRUE(tapShown("信用卡还款-中国银行"));
    auto detail = waitForTop<KVBillDetailViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->billMode(), 2);
    // With fewer than four digits there is nothing to cut, so "622" appears whole after "尾号".
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("中国银行  尾号622") != nullptr; }, 30))
        << "a card number shorter than four shows whole\n"
        << driver().describeScreen();

    // The repaid order's progress row opens the repayment's progress page with the order's record.
    settle();
    ASSERT_TRUE(tapShown("还款进度"));
    auto progress = waitForTop<KVCCROverViewController>();
    ASSERT_TRUE(progress) << driver().describeScreen();
    ASSERT_TRUE(progress->overView());
    EXPECT_EQ(progress->overView()->secondTitleLabel()->text(), "还款成功");
    // The title is compared with the detail's own record and not with a fixed text, which shows
    // that the record was handed on to the progress page.
    EXPECT_EQ(progress->title(), detail->billDetailDTO()->overInfoDTO->overStatusName);
}

TEST_F(LifePayHomeFlowTest, TheRepaymentHomeMovesItsCardsBelowANoticeAndBackWhenItCloses)
{
    // Set before the launch, so the notice is already there when the repayment home asks for its
    // code.
    ASSERT_TRUE(sandbox::HomePageRole::setNotice(
        apptest::appServer(), KVCreditCardRootViewController::kNoticeCode, "维护公告", "还款通道维护中"));
    launchApp();
    ASSERT_TRUE(tapHomeTile("信用卡还款"));
    signInThroughLoginPage();
    auto root = waitForTop<KVCreditCardRootViewController>();
    ASSERT_TRUE(root);
    std::shared_ptr<FunctionNoticeView> bar;
    // The assignment inside the condition keeps the view that was found; it stays null while the
    // notice has not arrived.
    ASSERT_TRUE(runMainUntil(
        [&] { return static_cast<bool>(bar = driver().findByClass<FunctionNoticeView>()); }, 30));
    settle(0.9);
    // The card list starts at y 64 without a notice and at 94 with one: the bar takes 30 points,
    // and closing it must give exactly these back.
    EXPECT_DOUBLE_EQ(root->bankListTableView()->frame().origin.y, 94);
    ASSERT_TRUE(driver().tap(bar->closeBtn()));
    settle(0.9);
    EXPECT_DOUBLE_EQ(root->bankListTableView()->frame().origin.y, 64);
}

} // namespace

// The task hall and the user's red packets, reached from the red-packet home page as a finger would,
// against the sandbox's listings: pages of ten with the server's query time or the last page's cursors,
// the sort re-tap that flips the order, the tabs, the countdown of a time task against the server's
// clock, the open-count badges, a row opening its task, and the history by year and state.

#include "Tests/KVRedPaper/RedPaperMonitoring.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVMyRedPaperViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/KVDIYRefreshAutoNormalFooter.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Screen.h"
#include "KVRedPaper/View/KVDIYRefreshGifHeader.h"
#include "KVRedPaper/View/KVMyRedPaperCustomBarItemView.h"
#include "KVRedPaper/View/KVMyRedPaperHeadView.h"
#include "KVRedPaper/View/KVMyRedPaperTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperAssignmentHallTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperNetworkErrorView.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TableView.h"

#include <cmath>

namespace {

using platform::Value;
using sandbox::RedPaperRole;

class RedPaperHallFlowTest : public redpapertest::RedPaperAppTest {
protected:
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.25);
            runMainUntilIdle();
        }
    }
    static double clockMs() { return std::floor(platform::Clock::current().now() * 1000.0); }
    // People-count tasks of the other account, each newer than the one before.
    void seedOpenTasks(int count)
    {
        const double start = clockMs() - 3600 * 1000.0;
        for (int i = 1; i <= count; ++i) {
            RedPaperRole::Task task;
            char number[32];
            std::snprintf(number, sizeof number, "HBH%012d", i);
            task.taskOrderNo = number;
            task.promoter = kOtherAlias;
            task.theme = "大厅任务" + std::to_string(i);
            task.singleAmount = 100 * i;
            task.personNum = 5;
            task.secretCode = std::to_string(70000000 + i);
            task.createdAt = start + i * 1000.0;
            ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
            RedPaperRole::SubTask launcher;
            launcher.subTaskOrderNo = std::string("S") + number;
            launcher.taskOrderNo = number;
            launcher.alias = kOtherAlias;
            launcher.createdAt = task.createdAt;
            ASSERT_TRUE(RedPaperRole::seedSubTask(store(), launcher));
        }
    }
    std::shared_ptr<KVAssignmentHallViewController> openHall()
    {
        platform::UserDefaults::standard().setObject(
            Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
        launchApp();
        EXPECT_TRUE(tapHomeTile("拼手气红包"));
        signInThroughLoginPage();
        EXPECT_TRUE(runMainUntil(
            [&] {
                auto top
                    = std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController());
                return top && top->isViewLoaded();
            },
            60))
            << driver().describeScreen();
        settle();
        EXPECT_TRUE(driver().tapText("任务大厅")) << driver().describeScreen();
        std::shared_ptr<KVAssignmentHallViewController> hall;
        EXPECT_TRUE(runMainUntil(
            [&] {
                hall = std::dynamic_pointer_cast<KVAssignmentHallViewController>(home()->topViewController());
                // The first not-joined page has come: rows, or the empty view.
                return hall && hall->isViewLoaded()
                    && (!hall->list(0).empty() || !hall->emptyView(0)->isHidden());
            },
            30))
            << driver().describeScreen();
        settle();
        return hall;
    }
    static Value notMineFields() { return lastFields("hbTaskSaloon/queryTaskInfoByPageNotMy.do"); }
    static Value mineFields() { return lastFields("hbTaskSaloon/queryTaskInfoByPageMy.do"); }
    static std::shared_ptr<KVRedPaperAssignmentHallTableViewCell> hallCell(
        const std::shared_ptr<platform::ui::TableView>& table, long row)
    {
        // Rows off the screen have no cell: the row is brought into view first, as a finger would.
        if (!table->cellForRowAtIndexPath(platform::ui::IndexPath(row, 0))) {
            table->scrollToRowAtIndexPath(
                platform::ui::IndexPath(row, 0), platform::ui::TableViewScrollPosition::Bottom, false);
            table->layoutIfNeeded();
        }
        return std::dynamic_pointer_cast<KVRedPaperAssignmentHallTableViewCell>(
            table->cellForRowAtIndexPath(platform::ui::IndexPath(row, 0)));
    }
};

TEST_F(RedPaperHallFlowTest, TheNotJoinedListPagesByQueryTimeFlipsItsSortAndOpensATask)
{
    seedOpenTasks(12);
    auto hall = openHall();
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->title(), "任务大厅");
    // Page 1, newest first, sorted by time in the down order, with no query time yet.
    ASSERT_EQ(hall->list(0).size(), 10u);
    EXPECT_EQ(hall->list(0)[0]["taskOrderNo"].string(), "HBH000000000012");
    auto first = notMineFields();
    EXPECT_EQ(first["currentPage"].string(), "1");
    EXPECT_EQ(first["pageNum"].string(), "10");
    EXPECT_EQ(first["queryTaskType"].string(), "2");
    EXPECT_EQ(first["sortType"].string(), "2");
    EXPECT_EQ(first["hbType"].string(), "1");
    EXPECT_EQ(first["queryTime"].string(), "");
    const std::string snapshot = hall->queryTime();
    EXPECT_FALSE(snapshot.empty());
    // The newest row: 12.00 each from five people; one share can take the pool less a fen for each
    // of the four others.
    auto cell = hallCell(hall->table(0), 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->labTitle()->text(), "大厅任务12");
    EXPECT_EQ(cell->labType()->text(), "人数场");
    EXPECT_EQ(cell->labAverage()->text(), "12.00元参与");
    EXPECT_EQ(cell->labMax()->text(), "最高可分59.96元");
    EXPECT_EQ(cell->zdProgressView()->oneLabel()->text(), "1/5人");
    EXPECT_TRUE(cell->imageying()->isHidden());
    EXPECT_TRUE(cell->imageState()->isHidden());
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-hall.png"));

    // A task launched after the first page does not shift the later pages: they keep its time.
    RedPaperRole::Task late;
    late.taskOrderNo = "HBH999999999999";
    late.promoter = kOtherAlias;
    late.secretCode = "79999999";
    late.createdAt = clockMs() + 1000;
    ASSERT_TRUE(RedPaperRole::seedTask(store(), late));
    advance(2);
    // The user scrolls to the end: page 2 with the query time of page 1, and the end of the list.
    // The list reuses the row under the finger as it scrolls, so the pan's answer (is the hit view still
    // inside the list?) tells nothing; the rows it loads show it.
    (void)driver().pan(hall->table(0), 0, -900);
    ASSERT_TRUE(runMainUntil([&] { return hall->list(0).size() == 12; }, 30)) << hall->list(0).size();
    settle();
    auto second = notMineFields();
    EXPECT_EQ(second["currentPage"].string(), "2");
    EXPECT_EQ(second["queryTime"].string(), snapshot);
    EXPECT_EQ(hall->list(0)[11]["taskOrderNo"].string(), "HBH000000000001");
    EXPECT_EQ(hall->footer(0)->state(), KVRefreshAutoStateFooter::NoMoreData);

    // A re-tap of the selected "时间" flips the order: page 1 again without a query time.
    ASSERT_TRUE(driver().tap(hall->segmentView(0)->array4Btn()[0]));
    ASSERT_TRUE(runMainUntil([&] { return notMineFields()["sortType"].string() == "1"; }, 30));
    settle();
    auto flipped = notMineFields();
    EXPECT_EQ(flipped["currentPage"].string(), "1");
    EXPECT_EQ(flipped["queryTime"].string(), "");
    ASSERT_FALSE(hall->list(0).empty());
    EXPECT_EQ(hall->list(0)[0]["taskOrderNo"].string(), "HBH000000000001") << "oldest first";
    // "金额" sorts by the amount, in the order kept for it.
    ASSERT_TRUE(driver().tap(hall->segmentView(0)->array4Btn()[2]));
    ASSERT_TRUE(runMainUntil([&] { return notMineFields()["queryTaskType"].string() == "3"; }, 30));
    settle();
    EXPECT_EQ(notMineFields()["sortType"].string(), "2");
    EXPECT_EQ(hall->list(0)[0]["taskOrderNo"].string(), "HBH000000000012") << "dearest first";

    // A row opens its task.
    ASSERT_TRUE(driver().selectRow(hall->table(0), platform::ui::IndexPath(1, 0)));
    std::shared_ptr<KVRedPaperDetailViewController> detail;
    ASSERT_TRUE(runMainUntil(
        [&] {
            detail = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
            return detail != nullptr;
        },
        30));
    EXPECT_EQ(detail->strTaskOrderNo(), "HBH000000000011");
}

TEST_F(RedPaperHallFlowTest, TheJoinedTabCountsATimeTaskDownOnTheServersClockAndShowsTheBadges)
{
    seedOpenTasks(1);
    auto hall = openHall();
    ASSERT_TRUE(hall);
    // The demo user's packet of the completed seeded task waits: the bar item and the joined badge.
    EXPECT_FALSE(hall->barItemView()->openNumLabel()->isHidden());
    EXPECT_EQ(hall->barItemView()->openNumLabel()->text(), "1");
    {
        // The bar item's badge is seen whole: on the screen, inside the bar.
        auto badge = hall->barItemView()->openNumLabel();
        const auto onScreen = badge->convertRectToView(badge->bounds(), nullptr);
        auto bar = home()->navigationBar();
        const auto barOnScreen = bar->convertRectToView(bar->bounds(), nullptr);
        EXPECT_LE(onScreen.maxX(), platform::ui::Screen::mainScreen().bounds().size.width)
            << "cut at the edge";
        EXPECT_LE(onScreen.maxX(), barOnScreen.maxX());
        EXPECT_GE(onScreen.origin.y, barOnScreen.origin.y);
        EXPECT_LE(onScreen.maxY(), barOnScreen.maxY());
        EXPECT_GT(onScreen.origin.x,
            hall->barItemView()
                ->rightBarBtn()
                ->convertRectToView(hall->barItemView()->rightBarBtn()->bounds(), nullptr)
                .origin.x);
    }
    EXPECT_FALSE(hall->badge(2)->isHidden());
    EXPECT_EQ(hall->badge(2)->currentTitle(), "1");
    EXPECT_TRUE(hall->badge(1)->isHidden());

    // A time task of the other account the demo user joined, 3725.5 s before its opening.
    RedPaperRole::Task timed;
    timed.taskOrderNo = "HBT000000000001";
    timed.promoter = kOtherAlias;
    timed.hbType = "2";
    timed.personNum = 0;
    timed.singleAmount = 300;
    timed.secretCode = "80000001";
    timed.showType = "0";
    timed.createdAt = clockMs() - 600 * 1000.0;
    timed.endTime = clockMs() + 3725500;
    ASSERT_TRUE(RedPaperRole::seedTask(store(), timed));
    RedPaperRole::SubTask joined;
    joined.subTaskOrderNo = "SHBT000000000001B";
    joined.taskOrderNo = timed.taskOrderNo;
    joined.alias = demo().loginName;
    joined.createdAt = timed.createdAt;
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), joined));

    ASSERT_TRUE(driver().tap(hall->hallView()->arrayBtn()[2]));
    ASSERT_TRUE(runMainUntil([&] { return hall->list(2).size() == 2; }, 30)) << hall->list(2).size();

    // A re-tap of the tab shown pulls its list again from page 1.
    const std::string minePath
        = std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryTaskInfoByPageMy.do";
    const auto asked = apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, minePath).size();
    ASSERT_TRUE(driver().tap(hall->hallView()->arrayBtn()[2]));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, minePath).size()
                == asked + 1;
        },
        30));
    ASSERT_TRUE(runMainUntil([&] { return hall->header(2)->state() != KVRefreshHeader::Refreshing; }, 30));
    ASSERT_EQ(hall->list(2).size(), 2u);
    EXPECT_EQ(hall->halltype(), 2u);
    EXPECT_TRUE(hall->table(0)->isHidden());
    EXPECT_FALSE(hall->table(2)->isHidden());
    auto fields = mineFields();
    EXPECT_EQ(fields["queryType"].string(), "2");
    EXPECT_EQ(fields["queryTaskStatus"].string(), "0");
    EXPECT_EQ(fields["lastDataTimeStamp"].string(), "");
    // Newest first: the ready people-count task, then the time task with its countdown.
    ASSERT_EQ(hall->list(2)[1]["taskOrderNo"].string(), timed.taskOrderNo);
    ASSERT_EQ(hall->arrPartTime().size(), 2u);
    EXPECT_EQ(hall->arrPartTime()[0], "");
    EXPECT_EQ(hall->arrPartTime()[1], "01时02分05秒");
    auto cell = hallCell(hall->table(2), 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->labType()->text(), "时间场");
    EXPECT_TRUE(cell->labMax()->isHidden());
    EXPECT_FALSE(cell->imageying()->isHidden()) << "not listed in the hall";
    EXPECT_EQ(cell->zdProgressView()->oneLabel()->text(), "01时02分05秒");
    auto ready = hallCell(hall->table(2), 0);
    EXPECT_FALSE(ready->imagechai()->isHidden()) << "the open mark";
    // Two rows: the end of the list, with its note.
    EXPECT_EQ(hall->table(2)->tableFooterView() != nullptr, true);
    EXPECT_TRUE(hall->footer(2)->isHidden());
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-hall-joined.png"));
    // A second on: one second less.
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(hall->arrPartTime()[1], "01时02分04秒");
    EXPECT_EQ(hallCell(hall->table(2), 1)->zdProgressView()->oneLabel()->text(), "01时02分04秒");
    // Past the opening: grabbing time, with the grab mark.
    advance(3725);
    runMainUntilIdle();
    EXPECT_EQ(hall->arrPartTime()[1], "开抢中");
    EXPECT_FALSE(hallCell(hall->table(2), 1)->imagechai()->isHidden());

    // "已完成" filters the joined list by the completed states, from page 1.
    ASSERT_TRUE(driver().tap(hall->segmentView(2)->array4Btn()[2]));
    ASSERT_TRUE(runMainUntil([&] { return mineFields()["queryTaskStatus"].string() == "4"; }, 30));
    settle();
    EXPECT_EQ(mineFields()["currentPage"].string(), "1");
    EXPECT_TRUE(hall->list(2).empty());
    EXPECT_FALSE(hall->emptyView(2)->isHidden());
    EXPECT_TRUE(driver().findByText("近三个月无该项任务记录"));

    // Leaving the page stops the countdowns.
    ASSERT_TRUE(hall->hasTimer(2));
    ASSERT_TRUE(driver().tap(hall->barItemView()->rightBarBtn()));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVMyRedPaperViewController>(home()->topViewController())
                != nullptr;
        },
        30));
    settle();
    EXPECT_FALSE(hall->hasTimer(2));
}

TEST_F(RedPaperHallFlowTest, MyRedPacketsShowTheYearsBalanceAndPageTheHistoryByState)
{
    // 23 packets of the demo user this year: 8 opened (2.00 received for 1.00 paid each), 15 still open.
    const double now = clockMs();
    for (int i = 1; i <= 23; ++i) {
        RedPaperRole::Task task;
        char number[32];
        std::snprintf(number, sizeof number, "HBM%012d", i);
        task.taskOrderNo = number;
        task.promoter = kOtherAlias;
        task.theme = "历史" + std::to_string(i);
        task.singleAmount = 100;
        task.secretCode = std::to_string(60000000 + i);
        task.createdAt = now - (100 - i) * 1000.0;
        ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
        RedPaperRole::SubTask sub;
        sub.subTaskOrderNo = std::string("S") + number;
        sub.taskOrderNo = number;
        sub.alias = demo().loginName;
        sub.status = i <= 8 ? "15" : "11";
        sub.getAmount = i <= 8 ? 200 : 0;
        sub.createdAt = task.createdAt;
        ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
    }
    redpapertest::MonitoringLedger::ensureRunning();
    auto hall = openHall();
    ASSERT_TRUE(hall);
    redpapertest::MonitoringLedger ledger;
    ledger.snapshot();
    // Nothing of others to join: the empty view offers the launch form.
    EXPECT_TRUE(hall->list(0).empty());
    EXPECT_FALSE(hall->emptyView(0)->isHidden());
    EXPECT_TRUE(hall->footer(0)->isHidden());
    ASSERT_TRUE(driver().tapText("我要发起")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVRedpaperMyLaunchViewController>(home()->topViewController())
                != nullptr;
        },
        30));
    settle();
    home()->popViewControllerAnimated(false);
    settle();
    ASSERT_EQ(home()->topViewController(), hall);
    ASSERT_TRUE(driver().tap(hall->barItemView()->rightBarBtn()));
    std::shared_ptr<KVMyRedPaperViewController> mine;
    ASSERT_TRUE(runMainUntil(
        [&] {
            mine = std::dynamic_pointer_cast<KVMyRedPaperViewController>(home()->topViewController());
            return mine && !mine->listInfoArr().empty();
        },
        30));
    settle();
    EXPECT_EQ(mine->title(), "我的红包");
    EXPECT_EQ(ledger.newClicks("050404"), 1);
    // The seeded demo tasks count too: the ready one (5.00 paid) and the coded one (2.00 paid).
    auto head = mine->headerView();
    EXPECT_EQ(head->lableft()->text(), "获得红包16.00元");
    EXPECT_EQ(head->labright()->text(), "投入红包30.00元");
    EXPECT_EQ(head->labAllMoney()->text(), "-14.00元");
    EXPECT_EQ(head->headImageName(), "myrepaper_no");
    EXPECT_EQ(head->labmiddle()->text(), "仿佛一阵微风，轻轻的刮过，微微一笑！");
    EXPECT_EQ(head->btnyear()->currentTitle(), mine->myRedPaperDTO().currentYearStr + "年");
    EXPECT_EQ(mine->listInfoArr().size(), 10u);
    auto history = lastFields("hbTaskSaloon/queryUserHistoryRecordDetails.do");
    EXPECT_EQ(history["currentPage"].string(), "1");
    EXPECT_EQ(history["taskStatus"].string(), "0");
    EXPECT_EQ(history["queryTime"].string(), mine->myRedPaperDTO().currentYearStr);
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-my.png"));

    // Scrolling to the end loads the next pages until all 25 are held, one page at a time.
    const std::string historyPath
        = std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryUserHistoryRecordDetails.do";
    for (int pan = 0; pan < 4 && mine->listInfoArr().size() < 25; ++pan) {
        // The list reuses the row under the finger as it scrolls, so the pan's answer (is the hit view still
        // inside the list?) tells nothing; the rows it loads show it.
        (void)driver().pan(mine->myTableView(), 0, -1200);
        settle();
    }
    ASSERT_EQ(mine->currentPage(), 3);
    const auto asked = apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, historyPath);
    ASSERT_EQ(asked.size(), 3u) << "pages 1, 2 and 3";
    EXPECT_EQ(apptest::appEnvelope().openData(asked[1]).value_or(Value())["currentPage"].string(), "2");
    EXPECT_EQ(mine->listInfoArr().size(), 25u);
    EXPECT_EQ(mine->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);
    EXPECT_EQ(mine->footer()->titleForState(KVRefreshAutoStateFooter::NoMoreData), "没有更多了...");

    // "已完成" through the picker: page 1 of the opened packets, the statistics asked again.
    const auto statisticsBefore
        = apptest::appServer()
              .receivedRequests(sandbox::HostRole::RedPaper,
                  std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do")
              .size();
    // Back to the top, as a tap on the status bar does.
    mine->myTableView()->setContentOffset({ 0, 0 }, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(head->btnType()));
    settle();
    ASSERT_TRUE(mine->customPickerView());
    mine->customPickerView()->myPickerView()->selectRow(2, 0, false);
    ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return mine->listInfoArr().size() == 8; }, 30))
        << mine->listInfoArr().size();
    settle();
    EXPECT_EQ(lastFields("hbTaskSaloon/queryUserHistoryRecordDetails.do")["taskStatus"].string(), "4");
    EXPECT_EQ(head->btnType()->currentTitle(), "已完成");
    EXPECT_EQ(
        apptest::appServer()
            .receivedRequests(sandbox::HostRole::RedPaper,
                std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do")
            .size(),
        statisticsBefore + 1);
    auto row = std::dynamic_pointer_cast<KVMyRedPaperTableViewCell>(
        mine->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(0, 0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->labMoney()->text(), "+2.00元");
    EXPECT_EQ(row->labPayMoney()->text(), "-1.00元");
    EXPECT_EQ(row->labName()->text(), "历史8");
    EXPECT_TRUE(row->imagechai()->isHidden()) << "opened already";

    // A row opens its task's detail.
    ASSERT_TRUE(driver().selectRow(mine->myTableView(), platform::ui::IndexPath(0, 0)));
    std::shared_ptr<KVRedPaperDetailViewController> detail;
    ASSERT_TRUE(runMainUntil(
        [&] {
            detail = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
            return detail != nullptr;
        },
        30));
    EXPECT_EQ(detail->strTaskOrderNo(), "HBM000000000008");
    settle();

    // The detail changed the task: back on the history, page 1 of both requests again, the filter kept.
    detail->setMyRedPaperIsNeadRefresh();
    EXPECT_TRUE(mine->isNeadRefresh());
    const std::string statisticsPath
        = std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryUserHongbaoStatisticsDetails.do";
    const auto historyBefore
        = apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, historyPath).size();
    const auto statisticsBeforeBack
        = apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, statisticsPath).size();
    home()->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(mine->isNeadRefresh());
    EXPECT_EQ(apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, historyPath).size(),
        historyBefore + 1);
    EXPECT_EQ(apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, statisticsPath).size(),
        statisticsBeforeBack + 1);
    auto reloaded = lastFields("hbTaskSaloon/queryUserHistoryRecordDetails.do");
    EXPECT_EQ(reloaded["currentPage"].string(), "1");
    EXPECT_EQ(reloaded["taskStatus"].string(), "4");
    EXPECT_EQ(mine->listInfoArr().size(), 8u);
    // A second return without the mark reloads nothing.
    ASSERT_TRUE(driver().selectRow(mine->myTableView(), platform::ui::IndexPath(0, 0)));
    settle();
    home()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(apptest::appServer().receivedRequests(sandbox::HostRole::RedPaper, historyPath).size(),
        historyBefore + 1);
}

TEST_F(RedPaperHallFlowTest, TheLaunchedTabPagesByItsCursorsAndAFailedFirstPageOffersTheRetry)
{
    // Twelve people-count tasks the demo user launched, besides the seeded one with the known code.
    const double start = clockMs() - 7200 * 1000.0;
    for (int i = 1; i <= 12; ++i) {
        RedPaperRole::Task task;
        char number[32];
        std::snprintf(number, sizeof number, "HBL%012d", i);
        task.taskOrderNo = number;
        task.promoter = demo().loginName;
        task.secretCode = std::to_string(50000000 + i);
        task.createdAt = start + i * 1000.0;
        ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
        RedPaperRole::SubTask own;
        own.subTaskOrderNo = std::string("S") + number;
        own.taskOrderNo = number;
        own.alias = demo().loginName;
        own.createdAt = task.createdAt;
        ASSERT_TRUE(RedPaperRole::seedSubTask(store(), own));
    }
    redpapertest::MonitoringLedger::ensureRunning();
    auto hall = openHall();
    ASSERT_TRUE(hall);
    redpapertest::MonitoringLedger ledger;
    ledger.snapshot();
    // The first page of the launched tab fails: the error view over its empty table.
    const std::string pagePath
        = std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryTaskInfoByPageMy.do";
    const auto realPage = apptest::appServer().handlerFor(sandbox::HostRole::RedPaper, "GET", pagePath);
    ASSERT_TRUE(realPage);
    answer("hbTaskSaloon/queryTaskInfoByPageMy.do",
        Value::dictionary({ { "responseCode", "3001" }, { "responseMsg", "系统繁忙" } }));
    ASSERT_TRUE(driver().tap(hall->hallView()->arrayBtn()[1]));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("系统繁忙") != nullptr; }, 30));
    ASSERT_TRUE(hall->networkErrorView());
    EXPECT_EQ(hall->networkErrorView()->superview(), hall->table(1));
    EXPECT_TRUE(hall->list(1).empty());
    for (int i = 0; i < 20 && driver().findByText("系统繁忙"); ++i)
        advance(0.5);
    ASSERT_FALSE(driver().findByText("系统繁忙")) << "the tip goes by itself";
    // The retry, with the server back, loads page 1: ten rows of a full page, load-more still offered.
    sandboxtest::overrideHandler(
        apptest::appServer(), sandbox::HostRole::RedPaper, "GET", pagePath, realPage);
    ASSERT_TRUE(driver().tapText("点击重试")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return hall->list(1).size() == 10; }, 30)) << hall->list(1).size();
    settle();
    EXPECT_FALSE(hall->networkErrorView()->superview());
    EXPECT_EQ(hall->list(1)[0]["taskOrderNo"].string(), RedPaperRole::kDemoSecretTaskNo) << "newest first";
    EXPECT_FALSE(hall->footer(1)->isHidden());
    EXPECT_EQ(hall->footer(1)->state(), KVRefreshAutoStateFooter::Idle);
    EXPECT_EQ(hall->table(1)->tableFooterView(), nullptr);
    auto first = mineFields();
    EXPECT_EQ(first["queryType"].string(), "1");
    EXPECT_EQ(first["lastDataTimeStamp"].string(), "");
    // Load-more sends the last row's cursors; the short page ends the list with its note.
    const std::string lastNo = hall->list(1)[9]["taskOrderNo"].string();
    // The list reuses the row under the finger as it scrolls, so the pan's answer (is the hit view still
    // inside the list?) tells nothing; the rows it loads show it.
    (void)driver().pan(hall->table(1), 0, -900);
    ASSERT_TRUE(runMainUntil([&] { return hall->list(1).size() == 13; }, 30)) << hall->list(1).size();
    settle();
    auto second = mineFields();
    EXPECT_EQ(second["currentPage"].string(), "2");
    EXPECT_EQ(second["queryPriority"].string(), lastNo);
    EXPECT_FALSE(second["lastDataTimeStamp"].string().empty());
    EXPECT_TRUE(hall->footer(1)->isHidden());
    EXPECT_NE(hall->table(1)->tableFooterView(), nullptr);
    EXPECT_EQ(hall->list(1)[12]["taskOrderNo"].string(), "HBL000000000001");

    // A task opened from the list and changed there: the hall reloads page 1 when it shows again.
    ASSERT_TRUE(driver().selectRow(hall->table(1), platform::ui::IndexPath(1, 0)));
    std::shared_ptr<KVRedPaperDetailViewController> detail;
    ASSERT_TRUE(runMainUntil(
        [&] {
            detail = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
            return detail && detail->redPaperDetailDTO();
        },
        30));
    settle();
    detail->setHallIsNeedRefresh();
    EXPECT_TRUE(hall->isHallNeedRefresh());
    const auto before
        = apptest::appServer()
              .receivedRequests(sandbox::HostRole::RedPaper,
                  std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryTaskInfoByPageMy.do")
              .size();
    home()->popViewControllerAnimated(false);
    ASSERT_TRUE(runMainUntil([&] { return mineFields()["currentPage"].string() == "1"; }, 30));
    settle();
    EXPECT_FALSE(hall->isHallNeedRefresh());
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::RedPaper,
                      std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/queryTaskInfoByPageMy.do")
                  .size(),
        before + 1);
    EXPECT_EQ(hall->list(1).size(), 10u);

    // The tab switch counted its tap; leaving the hall on the launched tab (for the detail, then back to
    // the home page) files that tab's page record, and the switch filed the first tab's.
    EXPECT_EQ(ledger.newClicks("050402"), 1);
    // The bar's back button goes to the red-packet home page.
    ASSERT_TRUE(driver().tapAt({ 38, 42 })) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController())
                != nullptr;
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_GE(ledger.newPages("拼手气首页-任务大厅-我发起的"), 1);
    EXPECT_GE(ledger.newPages("拼手气首页-任务大厅-未参与的"), 1);
}

TEST_F(RedPaperHallFlowTest, RowsShowTheirKindAmountsProgressStampsAndMarksByTheirCodes)
{
    auto hall = openHall();
    ASSERT_TRUE(hall);
    const double now = clockMs();
    struct Row {
        const char* name;
        Value hbType;
        long long single;
        long people;
        long joined;
        const char* showType;
        const char* status;
        const char* isOpen;
        double endOffsetMs; // from now; time tasks
        // What the row shows.
        const char* kind;
        const char* average;
        const char* most; // empty: hidden
        const char* progressText;
        double filled; // width of the filled part of the 110-point bar (half the wait left: half)
        bool hiddenMark;
        const char* stamp; // empty: none
        bool mark; // the open or grab mark
    };
    const Row rows[] = {
        { "三缺二", Value("1"), 100, 5, 3, "1", "11", "1", 0, "人数场", "1.00元参与", "最高可分4.96元",
            "3/5人", 66, false, "", false },
        { "一分钱", Value("1"), 1, 2, 2, "0", "13", "0", 0, "人数场", "0.01元参与", "最高可分0.01元", "2/2人",
            110, true, "redpaper_yiwancheng", true },
        { "无类型", Value(), 200, 4, 0, "1", "14", "0", 0, "人数场", "2.00元参与", "最高可分7.97元", "0/4人",
            0, false, "redpaper_yituikuan", false },
        { "已领完", Value("2"), 300, 0, 2, "0", "15", "1", -1000, "时间场", "3.00元参与", "", "已结束", 110,
            true, "", false },
        { "退款中", Value("2"), 300, 0, 2, "0", "12", "1", 600000, "时间场", "3.00元参与", "", "已结束", 55,
            true, "redpaper_tuikuanzhong", false },
        { "可开抢", Value("2"), 300, 0, 2, "0", "11", "1", -5000, "时间场", "3.00元参与", "", "开抢中", 110,
            true, "", true },
    };
    Value list = Value::array();
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        Value entry = Value::dictionary({ { "taskOrderNo", "HBR" + std::to_string(i) },
            { "orderName", row.name }, { "singleAmount", Value(row.single) },
            { "personNum", Value(static_cast<long long>(row.people)) },
            { "participatedNum", std::to_string(row.joined) }, { "showType", row.showType },
            { "promoterUserAlias", "小伙伴" }, { "queryUserSubTaskStatus", row.status },
            { "isOpen", row.isOpen }, { "taskEndTime", Value(static_cast<long long>(now + row.endOffsetMs)) },
            { "taskTotalTime", Value(1200000LL) } });
        if (!row.hbType.isNull() || i != 2)
            entry.set("hbType", row.hbType);
        list.append(entry);
    }
    answer("hbTaskSaloon/queryTaskInfoByPageMy.do",
        Value::dictionary({ { "responseCode", "0000" }, { "currentTime", Value(static_cast<long long>(now)) },
            { "responseData",
                Value::dictionary({ { "taskOrderList", list }, { "lastDataTimeStamp", "1" },
                    { "queryPriority", "HBR5" } }) } }));
    ASSERT_TRUE(driver().tap(hall->hallView()->arrayBtn()[1]));
    ASSERT_TRUE(runMainUntil([&] { return hall->list(1).size() == std::size(rows); }, 30));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        auto cell = hallCell(hall->table(1), static_cast<long>(i));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->labTitle()->text(), row.name);
        EXPECT_EQ(cell->labType()->text(), row.kind);
        EXPECT_EQ(cell->labAverage()->text(), row.average);
        if (std::string(row.most).empty()) {
            EXPECT_TRUE(cell->labMax()->isHidden());
        } else {
            EXPECT_FALSE(cell->labMax()->isHidden());
            EXPECT_EQ(cell->labMax()->text(), row.most);
        }
        EXPECT_EQ(cell->zdProgressView()->oneLabel()->text(), row.progressText);
        EXPECT_NEAR(cell->zdProgressView()->oneView()->frame().size.width, row.filled, 0.5);
        EXPECT_EQ(cell->imageying()->isHidden(), !row.hiddenMark);
        if (std::string(row.stamp).empty()) {
            EXPECT_TRUE(cell->imageState()->isHidden());
        } else {
            EXPECT_FALSE(cell->imageState()->isHidden());
            EXPECT_EQ(cell->imageState()->image(), redPaperImage(row.stamp));
        }
        EXPECT_EQ(cell->imagechai()->isHidden(), !row.mark);
    }
}

TEST_F(RedPaperHallFlowTest, HistoryRowsShowTheirStateAndAFailedFirstPageOffersTheRetry)
{
    auto hall = openHall();
    ASSERT_TRUE(hall);
    // The history's first page fails: the error view over the page, the message as a tip.
    answer("hbTaskSaloon/queryUserHistoryRecordDetails.do",
        Value::dictionary({ { "responseCode", "3002" }, { "responseMsg", "记录查询失败" } }));
    ASSERT_TRUE(driver().tap(hall->barItemView()->rightBarBtn()));
    std::shared_ptr<KVMyRedPaperViewController> mine;
    ASSERT_TRUE(runMainUntil(
        [&] {
            mine = std::dynamic_pointer_cast<KVMyRedPaperViewController>(home()->topViewController());
            return mine && mine->networkErrorView() && mine->networkErrorView()->superview();
        },
        30))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("记录查询失败"));
    for (int i = 0; i < 20 && driver().findByText("记录查询失败"); ++i)
        advance(0.5);
    struct Entry {
        const char* name;
        const char* hbType;
        const char* status;
        const char* isReceive;
        const char* showType;
        // What the row shows.
        const char* shownName;
        const char* money;
        const char* moneyColour;
        const char* mark; // empty: hidden
        bool hiddenMark;
    };
    const Entry entries[] = {
        { "人数场好运来", "1", "98", "1", "1", "好运来", "+1.23元", "f15641", "", false },
        { "时间场退款", "2", "12", "1", "0", "退款", "退款中", "333333", "", true },
        { "人数场拆我", "1", "11", "0", "1", "拆我", "进行中", "333333", "hall_chai", false },
        { "时间场抢我", "2", "11", "0", "1", "抢我", "进行中", "333333", "myRedPaper_qiang_icon", false },
        { "时间", "2", "16", "1", "1", "", "+1.23元", "f15641", "", false },
    };
    Value list = Value::array();
    for (const Entry& entry : entries)
        list.append(Value::dictionary(
            { { "taskOrderNo", std::string("HBE") + entry.status }, { "hongbaoName", entry.name },
                { "createdTime", "2026-12-11 10:00:00" }, { "getAmount", Value(123LL) },
                { "payedAmount", "100" }, { "hbType", entry.hbType }, { "showType", entry.showType },
                { "subTaskStatus", entry.status }, { "isReceive", entry.isReceive } }));
    answer("hbTaskSaloon/queryUserHistoryRecordDetails.do",
        Value::dictionary({ { "responseCode", "0000" },
            { "responseData",
                Value::dictionary({ { "subTaskList", list },
                    { "subTaskCount", Value(static_cast<long long>(std::size(entries))) } }) } }));
    ASSERT_TRUE(driver().tapText("点击重试")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return mine->listInfoArr().size() == std::size(entries); }, 30));
    settle();
    EXPECT_FALSE(mine->networkErrorView()->superview());
    EXPECT_EQ(mine->footer()->state(), KVRefreshAutoStateFooter::NoMoreData);
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        const Entry& entry = entries[i];
        SCOPED_TRACE(entry.name);
        mine->myTableView()->scrollToRowAtIndexPath(platform::ui::IndexPath(static_cast<long>(i), 0),
            platform::ui::TableViewScrollPosition::Bottom, false);
        mine->myTableView()->layoutIfNeeded();
        auto row = std::dynamic_pointer_cast<KVMyRedPaperTableViewCell>(
            mine->myTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(static_cast<long>(i), 0)));
        ASSERT_TRUE(row);
        EXPECT_EQ(row->labName()->text(), entry.shownName);
        EXPECT_EQ(row->labMoney()->text(), entry.money);
        EXPECT_EQ(row->labMoney()->textColor(), redPaperColor(entry.moneyColour));
        EXPECT_EQ(row->labPayMoney()->text(), "-1.00元");
        if (std::string(entry.mark).empty()) {
            EXPECT_TRUE(row->imagechai()->isHidden());
        } else {
            EXPECT_FALSE(row->imagechai()->isHidden());
            EXPECT_EQ(row->imagechai()->image(), redPaperImage(entry.mark));
        }
        EXPECT_EQ(row->hideIconImageView()->isHidden(), !entry.hiddenMark);
        EXPECT_EQ(row->iconImageView()->image(),
            redPaperImage(
                std::string(entry.hbType) == "1" ? "myRedPaper_person_icon" : "myRedPaper_time_icon"));
    }
}

} // namespace

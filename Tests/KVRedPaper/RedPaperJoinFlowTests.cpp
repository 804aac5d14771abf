// A user finds a people-count task by its secret code from the home grid as a finger would, joins it
// by paying the share in the cashier, lands on the join success page, goes back to the detail, and
// opens the packet: the amount in the opening animation, closable only after a second; the sandbox
// credited the share.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperOpenGif.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "KVRedPaper/View/KVRedPaperDetailHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailShareView.h"
#include "KVRedPaper/View/ZDProgressView.h"

namespace {

using sandbox::RedPaperRole;

// Unlike a test that builds its own window, this one runs in the launched app, so pages are looked
// up on the navigation stack that home() returns.
class RedPaperJoinFlowTest : public redpapertest::RedPaperAppTest {
protected:
    // Four steps of half a second, two seconds of clock. Too long for the part that checks the
    // first second of the opening animation, which moves the clock by hand instead.
    void settleJoin()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    std::shared_ptr<KVRedPaperDetailViewController> detailOnTop()
    {
        // Null while another page is on top, which lets it serve as a condition to wait for.
        return std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
    }
};

// One task is followed through its whole life, and after each step both the screen and the
// sandbox's own records are checked. The page objects are kept across steps, so a replaced page
// would be noticed.
TEST_F(RedPaperJoinFlowTest, AJoinedTaskCompletesAndTheOpenedShareReachesTheBalance)
{
    platform::UserDefaults::standard().setObject(
        platform::Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    RedPaperRole::Task task;
    task.taskOrderNo = "HBF000000000001";
    task.promoter = kOtherAlias;
    // Amounts are in fen: two places at 500 make a pool of 1000, the 10.00 yuan the share text
    // quotes later.
    task.singleAmount = 500;
    task.personNum = 2;
    task.secretCode = "66778899";
    task.shareUrl = "https://share.example/redpaper/HBF000000000001";
    ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
    // The launcher already holds one of the two places, so the demo user's payment fills the task.
    RedPaperRole::SubTask launcher;
    launcher.subTaskOrderNo = "SHBF000000000001A";
    launcher.taskOrderNo = task.taskOrderNo;
    launcher.alias = kOtherAlias;
    launcher.payedTime = "1";
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), launcher));
    // Fixes the draw so that exact amounts can be expected. The two parts, 613 and 387, add up to
    // the pool of 1000.
    ASSERT_TRUE(RedPaperRole::setSplit(store(), task.taskOrderNo, { 613, 387 }));

    launchApp();
    ASSERT_TRUE(tapHomeTile("拼手气红包"));
    signInThroughLoginPage();
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController())
                != nullptr;
        },
        60));
    settleJoin();
    auto field = driver().findByAccessibilityId("redpaper.secretCode");
    ASSERT_TRUE(field && driver().tap(field));
    advance(0.3);
    ASSERT_TRUE(driver().typeText("66778899"));
    ASSERT_TRUE(driver().tapText("完成"));
    std::shared_ptr<KVRedPaperDetailViewController> detail;
    // The condition also assigns detail, so the page found by the last check is the one used from
    // here on.
    ASSERT_TRUE(runMainUntil([&] { return static_cast<bool>(detail = detailOnTop()); }, 30));
    // The page being on top does not mean its data has arrived; the header and the task data are
    // both read below.
    ASSERT_TRUE(runMainUntil(
        [&] { return detail->tableHeadView() != nullptr && detail->redPaperDetailDTO() != nullptr; }, 30));
    settleJoin();
    EXPECT_EQ(detail->pageTitle(), "拼手气首页-任务大厅-详情");
    EXPECT_EQ(detail->strTaskOrderNo(), task.taskOrderNo);
    auto head = detail->tableHeadView();
    EXPECT_EQ(head->labTopshare()->text(), "最高可分");
    EXPECT_EQ(head->btnletterhead()->currentTitle(), "戳我参与");
    EXPECT_EQ(detail->labLookMyFriend()->text(), "看看有哪些小伙伴");
    // The summary card: one of two joined, the code.
    ASSERT_TRUE(detail->detailHeadView());
    EXPECT_EQ(detail->detailHeadView()->progressView()->oneLabel()->text(), "1/2人");
    EXPECT_DOUBLE_EQ(detail->detailHeadView()->progressView()->oneView()->frame().size.width, 60);
    EXPECT_EQ(detail->detailHeadView()->labCode()->text(), " 暗号：66778899 ");
    EXPECT_EQ(detail->detailHeadView()->labType()->text(), "人数场");
    EXPECT_EQ(detail->redPaperListArr().size(), 1u) << driver().describeScreen();
    // One participant is listed but the table shows six rows, so the other five are there only to
    // fill it.
    EXPECT_EQ(detail->tableDetail()->numberOfRowsInSection(0), 6) << "at least six rows";
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-detail-join.png"));

    ASSERT_TRUE(driver().tap(head->btnletterhead())) << driver().describeScreen();
    // The condition handed to the cashier helper looks in the store for the demo user's paid
    // sub-task, status 11, rather than at the screen; the row is null until it exists.
    payInCashier([&] {
        return !store()
                    .queryRow("SELECT 1 AS x FROM redpaper_subtasks WHERE task_order_no = ? AND alias = ? "
                              "AND status = '11'",
                        { task.taskOrderNo, demo().loginName })
                    .isNull();
    });
    std::shared_ptr<KVRedPaperPartSucessViewController> joined;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(joined
                = std::dynamic_pointer_cast<KVRedPaperPartSucessViewController>(home()->topViewController()));
        },
        30))
        << driver().describeScreen();
    settleJoin();
    EXPECT_TRUE(joined->isSucess);
    EXPECT_EQ(joined->pageTitle(), "任务大厅-详情-参与成功");
    // The second of two places is now taken, which moves the task itself on to status 111.
    EXPECT_EQ(RedPaperRole::task(store(), task.taskOrderNo)["status"].string(), "111");
    ASSERT_TRUE(joined->shareView());
    EXPECT_EQ(joined->shareView()->labsucess()->text(), "任务已参与");
    EXPECT_TRUE(driver().findByText("任务已参与！"));
    EXPECT_EQ(joined->shareDTO().shareContent,
        "我在普路摩钱包参与了拼手气红包，最高可分得10.00元,赶快一起参加吧！");
    // The share view is dismissed first, then the page's own button is tapped.
    ASSERT_TRUE(driver().tap(joined->shareView()->quxiaoBtn()));
    ASSERT_TRUE(driver().tapText("查看详情"));
    settleJoin();
    // Compares pointers: it must be the same detail page as before, not a new one, and the steps
    // below go on using it.
    ASSERT_EQ(detailOnTop(), detail);
    // Back on the detail, reloaded: the completed task's packet waits.
    ASSERT_TRUE(runMainUntil(
        [&] { return detail->tableHeadView()->btnletterhead()->currentTitle() == "戳我拆红包"; }, 30))
        << detail->tableHeadView()->btnletterhead()->currentTitle();
    settleJoin();
    // Read after the join was paid for, so the difference found later is the opened share alone
    // and not the 500 paid.
    const long long before = sandbox::PaymentCashier::balanceFen(store(), demo().loginName);
    ASSERT_TRUE(driver().tap(detail->tableHeadView()->btnletterhead()));
    ASSERT_TRUE(runMainUntil([&] { return detail->opengif() != nullptr; }, 30)) << driver().describeScreen();
    // Holding the view here keeps it alive after the page lets go of it, so its removal from the
    // screen can still be checked at the end.
    auto gif = detail->opengif();
    EXPECT_TRUE(gif->superview());
    EXPECT_EQ(gif->lab()->text(), "3.87元");
    EXPECT_EQ(sandbox::PaymentCashier::balanceFen(store(), demo().loginName), before + 387);
    // The launcher's share is the rest of the pool, and the best.
    const auto rest
        = store().queryRow("SELECT get_amount, is_best FROM redpaper_subtasks WHERE sub_task_order_no = ?",
            { launcher.subTaskOrderNo });
    // The launcher is left with 613: nothing of the pool is lost or paid twice.
    EXPECT_EQ(rest["get_amount"].integerValue() + 387, 1000);
    EXPECT_EQ(rest["is_best"].string(), "0");
    // A tap within the first second does not close it.
    advance(0.5);
    runMainUntilIdle();
    // Half a second in. The tap has to land and yet change nothing.
    ASSERT_TRUE(driver().tapAt({ 160, 300 })) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(detail->opengif());
    // Brings the total to 1.1 seconds, just past the limit, so the same tap now closes the view.
    advance(0.6);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAt({ 160, 300 })) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_FALSE(detail->opengif());
    EXPECT_FALSE(gif->superview());
    settleJoin();
    EXPECT_EQ(detail->tableHeadView()->labTopshare()->text(), "您已分得");
    EXPECT_EQ(detail->tableHeadView()->btnletterhead()->currentTitle(), "红包已领");

    // Sharing after the opening: the own sub-task on the link and the amount in the text.
    ShareKit::sharedInstance().clearShares();
    ASSERT_FALSE(detail->rightBarBtn()->isHidden());
    ASSERT_TRUE(driver().tap(detail->rightBarBtn())) << driver().describeScreen();
    settleJoin();
    ASSERT_TRUE(detail->shareView());
    ASSERT_EQ(detail->shareView()->items().size(), 4u);
    ASSERT_TRUE(driver().tap(detail->shareView()->items()[0])) << driver().describeScreen();
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
    const auto& shared = ShareKit::sharedInstance().shares()[0];
    // Opening the packet moved the user's own sub-task from status 11 to 15, so this finds it only
    // after the opening. Its number is what the shared link must end with.
    const auto mine = store().queryRow("SELECT sub_task_order_no FROM redpaper_subtasks WHERE task_order_no "
                                       "= ? AND alias = ? AND status = '15'",
        { task.taskOrderNo, demo().loginName });
    EXPECT_EQ(shared.url, task.shareUrl + "/" + mine["sub_task_order_no"].string());
    EXPECT_EQ(shared.content, "我在普路摩拼手气红包分得了3.87元，手气爆棚，不服来战！");
    settleJoin();
    EXPECT_FALSE(detail->shareView()->superview()) << "the sheet closes after a choice";
}

} // namespace

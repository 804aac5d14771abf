// The demo user launches a people-count task from the home grid as a finger would: the form, the
// cashier with the six digits, the order-state queries while the sandbox holds the paid state back,
// the success page and its share panel, the copied link and the task's detail; the sandbox opened the
// task and billed the payment.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"
#include "KVRedPaper/View/KVSuccessVersionOneView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Pasteboard.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

namespace {

using sandbox::RedPaperRole;

class RedPaperLaunchFlowTest : public redpapertest::RedPaperAppTest {
protected:
    void settleFlow()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
};

TEST_F(RedPaperLaunchFlowTest, APaidPeopleCountTaskLandsOnTheSuccessPageAndSharesItsLink)
{
    platform::UserDefaults::standard().setObject(
        platform::Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    platform::ui::AlertView::removeAll();
    ShareKit::sharedInstance().clearShares();
    // The paid state shows only on the third query.
    ASSERT_TRUE(RedPaperRole::holdOrderStatus(store(), 2));
    launchApp();
    ASSERT_TRUE(tapHomeTile("拼手气红包"));
    signInThroughLoginPage();
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController())
                != nullptr;
        },
        60))
        << driver().describeScreen();
    settleFlow();
    ASSERT_TRUE(driver().tapText("我要发起"));
    std::shared_ptr<KVRedpaperMyLaunchViewController> form;
    ASSERT_TRUE(runMainUntil(
        [&] {
            form = std::dynamic_pointer_cast<KVRedpaperMyLaunchViewController>(home()->topViewController());
            return form && !form->arrTimeOpen().empty();
        },
        30));
    settleFlow();
    ASSERT_TRUE(typeInto("redpaper.launch.101", "2"));
    ASSERT_TRUE(typeInto("redpaper.launch.102", "5"));
    ASSERT_TRUE(driver().tapAt({ 5, 150 })) << driver().describeScreen();
    settleFlow();
    ASSERT_TRUE(form->personFootView()->isLaunchEnabled());
    ASSERT_TRUE(driver().tapText("发起红包")) << driver().describeScreen();
    // A second tap while the order is made is no second order.
    ASSERT_TRUE(form->isLaunching());
    form->launchred();

    std::string payOrderId;
    payInCashier([&] {
        const auto row = store().queryRow("SELECT pay_order_id FROM redpaper_subtasks WHERE alias = ? AND "
                                          "status = '11' AND task_order_no NOT IN (?, ?)",
            { demo().loginName, RedPaperRole::kDemoReadyTaskNo, RedPaperRole::kDemoSecretTaskNo });
        if (row.isNull())
            return false;
        payOrderId = row["pay_order_id"].string();
        return true;
    });
    std::shared_ptr<KVLaunchSucessViewController> success;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(success
                = std::dynamic_pointer_cast<KVLaunchSucessViewController>(home()->topViewController()));
        },
        30))
        << driver().describeScreen();
    settleFlow();
    EXPECT_EQ(RedPaperRole::orderStatusQueries(store()), 3);
    const auto launched
        = store().query("SELECT * FROM redpaper_tasks WHERE promoter = ? AND task_order_no NOT IN (?, ?)",
            { demo().loginName, RedPaperRole::kDemoReadyTaskNo, RedPaperRole::kDemoSecretTaskNo });
    ASSERT_EQ(launched.size(), 1u);
    const auto& task = launched.front();
    EXPECT_EQ(task["status"].string(), "101");
    EXPECT_EQ(task["single_amount"].integerValue(), 500);
    EXPECT_EQ(task["person_num"].integerValue(), 2);
    EXPECT_EQ(success->taskOrderNo, task["task_order_no"].string());
    EXPECT_EQ(success->secretCode, task["secret_code"].string());
    EXPECT_EQ(success->redPaperType, 0);
    EXPECT_EQ(success->taskEndTime, "");
    // The payment was billed to the payer.
    bool billed = false;
    for (const auto& bill : sandbox::PaymentCashier::bills(store(), demo().loginName))
        billed = billed || bill["pay_order_id"].string() == payOrderId;
    EXPECT_TRUE(billed);

    // Share version 1: the panel covers the page at once.
    auto panel = success->shareView();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->superview());
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(panel->labsucess()->text(), "任务已发起");
    EXPECT_TRUE(driver().findByText("拼手气任务已发起"));
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-launch-success.png"));
    // A chat share hands the record to the sharing kit as the app's share sheet sends its own: the
    // thumbnail is the share's small picture as it is, not what an earlier share left in the kit.
    ShareKit::sharedInstance().setLinkThumb(999, 999);
    ASSERT_TRUE(driver().tap(panel->itemButton(0)));
    ASSERT_EQ(ShareKit::sharedInstance().shares().size(), 1u);
    const auto picture = platform::gfx::Image::imageNamed("KVRedPaper.bundle/Images/repaper_share");
    ASSERT_TRUE(picture);
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].thumbWidth, picture->pixelWidth());
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].thumbHeight, picture->pixelHeight());
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].way, 0);
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].title, "普路摩拼手气红包");
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].url, task["share_url"].string());
    EXPECT_EQ(ShareKit::sharedInstance().shares()[0].content,
        "我在普路摩钱包参与了拼手气红包，最高可分得10.00元,赶快一起参加吧！");
    EXPECT_FALSE(panel->isHidden());
    // "复制链接": the link on the pasteboard, the panel closed, the confirmation.
    ASSERT_TRUE(driver().tap(panel->itemButton(3))) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(platform::ui::Pasteboard::generalPasteboard().string(), task["share_url"].string());
    EXPECT_TRUE(panel->isHidden());
    ASSERT_TRUE(driver().findByText("复制链接成功")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("好"));
    settleFlow();
    EXPECT_FALSE(driver().findByText("复制链接成功"));
    // "邀请好友参与" brings the same panel back; closed again, "查看详情" opens the task.
    ASSERT_TRUE(driver().tapText("邀请好友参与"));
    EXPECT_FALSE(panel->isHidden());
    ASSERT_TRUE(driver().tap(panel->quxiaoBtn()));
    EXPECT_TRUE(panel->isHidden());
    ASSERT_TRUE(driver().tapText("查看详情"));
    settleFlow();
    auto detail = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
    ASSERT_TRUE(detail) << driver().describeScreen();
    EXPECT_EQ(detail->strTaskOrderNo(), success->taskOrderNo);
    // The panel left the window with its page.
    EXPECT_FALSE(panel->superview());
}

} // namespace

// Two demo accounts on one device, one after the other, as fingers would: the demo user launches a
// people-count task of two at 5.00 and pays it; the second demo account signs in, finds the task by its
// code, joins by paying its share, and opens its packet; the launcher comes back and opens the rest. The
// sandbox moved the money between the two balances: the two shares make the pool of 10.00.

#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Tests/KVRedPaper/RedPaperTestSupport.h"
#include "Tests/Src/GesturePassword/GestureDrawing.h"

#include "KVRedPaper/Controller/KVLaunchSucessViewController.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedPaperPartSucessViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/View/KVRedPaperDetailHeadView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/KVRedPaperOpenGif.h"
#include "KVRedPaper/View/KVRedPaperShareView.h"
#include "KVRedPaper/View/ZDProgressView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Pasteboard.h"
#include "Sandbox/Backend/Transfer/BalanceTransferRole.h"
#include "Src/GesturePassword/Controller/LockSettingViewController.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

namespace {

using sandbox::RedPaperRole;

class RedPaperTwoAccountsFlowTest : public redpapertest::RedPaperAppTest {
protected:
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        // The transfer demo accounts, among them the second demo account with 500.00 on its balance.
        ASSERT_TRUE(
            sandbox::BalanceTransferRole::seedDemo(store(), apptest::appLoginRole(), demo().loginName));
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    template <class Page> std::shared_ptr<Page> waitForTop(double seconds = 30)
    {
        std::shared_ptr<Page> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                return static_cast<bool>(page = std::dynamic_pointer_cast<Page>(home()->topViewController()));
            },
            seconds))
            << driver().describeScreen();
        return page;
    }
    // A launch of the app with the red-packet home page open for an account signed in on the login page.
    std::shared_ptr<KVRedPaperLaunchViewController> openAs(
        const std::string& alias, const std::string& password)
    {
        platform::UserDefaults::standard().setObject(
            platform::Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
        launchApp();
        EXPECT_TRUE(tapHomeTile("拼手气红包"));
        std::shared_ptr<LoginViewController> login;
        EXPECT_TRUE(runMainUntil(
            [&] { return static_cast<bool>(login = presentedLoginPage(delegate_->tabBarVC())); }, 10))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(logintest::signInWithSlide(environment(), driver(), login, alias, password));
        // A name new to this device sets its gesture first: drawn twice.
        EXPECT_TRUE(runMainUntil(
            [&] {
                return std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage())
                    || std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController());
            },
            60));
        if (auto lock = std::dynamic_pointer_cast<LockSettingViewController>(driver().topPage())) {
            for (int twice = 0; twice < 2; ++twice) {
                EXPECT_TRUE(gesturetest::drawPattern(driver(), *lock->lockScreenView(), "1236"));
                advance(0.5);
                runMainUntilIdle();
            }
            advance(1);
            runMainUntilIdle();
        }
        auto page = waitForTop<KVRedPaperLaunchViewController>(60);
        settle();
        return page;
    }
    // The cashier that is opening, paid with an account's six digits.
    void payWith(const std::string& digits, const std::function<bool()>& paid)
    {
        ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 60))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
        advance(1);
        ASSERT_TRUE(driver().findByText("输入支付密码")) << driver().describeScreen();
        ASSERT_TRUE(driver().typeText(digits));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(paid, 60));
        runMainUntilIdle();
        settle();
    }
    // The detail page of a secret code typed on the red-packet home page.
    std::shared_ptr<KVRedPaperDetailViewController> findByCode(const std::string& code)
    {
        auto field = driver().findByAccessibilityId("redpaper.secretCode");
        EXPECT_TRUE(field && driver().tap(field));
        advance(0.3);
        EXPECT_TRUE(driver().typeText(code));
        EXPECT_TRUE(driver().tapText("完成"));
        auto detail = waitForTop<KVRedPaperDetailViewController>();
        if (!detail)
            return nullptr;
        EXPECT_TRUE(runMainUntil(
            [&] { return detail->tableHeadView() != nullptr && detail->redPaperDetailDTO() != nullptr; },
            30));
        settle();
        return detail;
    }
    // Opens the packet the header offers; answers the amount the animation showed, closed after a second.
    std::string openPacket(const std::shared_ptr<KVRedPaperDetailViewController>& detail)
    {
        EXPECT_TRUE(runMainUntil(
            [&] { return detail->tableHeadView()->btnletterhead()->currentTitle() == "戳我拆红包"; }, 30))
            << detail->tableHeadView()->btnletterhead()->currentTitle();
        settle();
        EXPECT_TRUE(driver().tap(detail->tableHeadView()->btnletterhead()));
        EXPECT_TRUE(runMainUntil([&] { return detail->opengif() != nullptr; }, 30))
            << driver().describeScreen();
        if (!detail->opengif())
            return {};
        const std::string amount = detail->opengif()->lab()->text();
        advance(1.1);
        runMainUntilIdle();
        EXPECT_TRUE(driver().tapAt({ 160, 300 })) << driver().describeScreen();
        runMainUntilIdle();
        EXPECT_FALSE(detail->opengif());
        settle();
        return amount;
    }
    // The account signs out (as the settings page's sign-out does) and the app ends.
    void signOutAndEnd()
    {
        auto done = std::make_shared<int>(0);
        KVPassportLoginService::beginLogoutWithSuccess(
            [done](const platform::Value&) { *done = 1; }, [done](long, const std::string&) { *done = 2; });
        ASSERT_TRUE(runMainUntil([done] { return *done != 0; }, 30));
        ASSERT_EQ(*done, 1);
        endProcess();
    }
    static long long balance(const std::string& alias)
    {
        return sandbox::PaymentCashier::balanceFen(store(), alias);
    }
};

TEST_F(RedPaperTwoAccountsFlowTest, OneAccountLaunchesTheOtherJoinsAndBothOpenTheirShares)
{
    const auto second = sandbox::BalanceTransferRole::secondDemoAccount();
    const long long launcherBefore = balance(demo().loginName);
    const long long joinerBefore = balance(second.alias);

    // The demo user launches a task of two at 5.00 each.
    auto home1 = openAs(demo().loginName, demo().password);
    ASSERT_TRUE(home1);
    ASSERT_TRUE(driver().tapText("我要发起"));
    std::shared_ptr<KVRedpaperMyLaunchViewController> form;
    ASSERT_TRUE(runMainUntil(
        [&] {
            form = std::dynamic_pointer_cast<KVRedpaperMyLaunchViewController>(home()->topViewController());
            return form && !form->arrTimeOpen().empty();
        },
        30));
    settle();
    for (const auto& [identifier, text] :
        { std::pair { "redpaper.launch.101", "2" }, std::pair { "redpaper.launch.102", "5" } }) {
        auto field = driver().findByAccessibilityId(identifier);
        ASSERT_TRUE(field && driver().tap(field));
        advance(0.3);
        ASSERT_TRUE(driver().typeText(text));
    }
    ASSERT_TRUE(driver().tapAt({ 5, 150 })) << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().tapText("发起红包")) << driver().describeScreen();
    std::string taskNo;
    payWith(demo().simplePayPassword, [&] {
        const auto row = store().queryRow("SELECT task_order_no FROM redpaper_subtasks WHERE alias = ? AND "
                                          "status = '11' AND task_order_no NOT IN (?, ?)",
            { demo().loginName, RedPaperRole::kDemoReadyTaskNo, RedPaperRole::kDemoSecretTaskNo });
        if (row.isNull())
            return false;
        taskNo = row["task_order_no"].string();
        return true;
    });
    ASSERT_FALSE(taskNo.empty());
    // The shares of the pool, in joining order, fixed for the test.
    ASSERT_TRUE(RedPaperRole::setSplit(store(), taskNo, { 613, 387 }));
    auto success = waitForTop<KVLaunchSucessViewController>();
    ASSERT_TRUE(success);
    settle();
    EXPECT_TRUE(driver().findByText("拼手气任务已发起"));
    const std::string code = success->secretCode;
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(balance(demo().loginName), launcherBefore - 500);
    // The link copied, the panel closed; the detail shows the launcher's part and one of two.
    ASSERT_TRUE(success->shareView());
    ASSERT_TRUE(driver().tap(success->shareView()->itemButton(3)));
    runMainUntilIdle();
    EXPECT_EQ(platform::ui::Pasteboard::generalPasteboard().string(),
        RedPaperRole::task(store(), taskNo)["share_url"].string());
    ASSERT_TRUE(driver().findByText("复制链接成功"));
    ASSERT_TRUE(driver().tapText("好"));
    settle();
    ASSERT_TRUE(driver().tapText("查看详情"));
    auto launcherDetail = waitForTop<KVRedPaperDetailViewController>();
    ASSERT_TRUE(launcherDetail);
    ASSERT_TRUE(runMainUntil([&] { return launcherDetail->detailHeadView() != nullptr; }, 30));
    settle();
    EXPECT_EQ(launcherDetail->tableHeadView()->btnletterhead()->currentTitle(), "已参与");
    EXPECT_EQ(launcherDetail->detailHeadView()->progressView()->oneLabel()->text(), "1/2人");

    // The second account, on the same device later, finds the task by its code and joins.
    signOutAndEnd();
    auto home2 = openAs(second.alias, "Wallet2026");
    ASSERT_TRUE(home2);
    auto detail = findByCode(code);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->strTaskOrderNo(), taskNo);
    EXPECT_EQ(detail->tableHeadView()->btnletterhead()->currentTitle(), "戳我参与");
    ASSERT_TRUE(driver().tap(detail->tableHeadView()->btnletterhead()));
    payWith("246810", [&] {
        return !store()
                    .queryRow(
                        "SELECT 1 AS x FROM redpaper_subtasks WHERE task_order_no = ? AND alias = ? AND "
                        "status = '11'",
                        { taskNo, second.alias })
                    .isNull();
    });
    auto joined = waitForTop<KVRedPaperPartSucessViewController>();
    ASSERT_TRUE(joined);
    settle();
    EXPECT_TRUE(joined->isSucess);
    // Share version 1: version one's title under the panel.
    EXPECT_TRUE(driver().findByText("任务已参与！"));
    EXPECT_EQ(balance(second.alias), joinerBefore - 500);
    EXPECT_EQ(RedPaperRole::task(store(), taskNo)["status"].string(), "111") << "both paid: complete";
    ASSERT_TRUE(joined->shareView());
    EXPECT_EQ(joined->shareView()->labsucess()->text(), "任务已参与");
    ASSERT_TRUE(driver().tap(joined->shareView()->quxiaoBtn()));
    ASSERT_TRUE(driver().tapText("查看详情"));
    settle();
    ASSERT_EQ(waitForTop<KVRedPaperDetailViewController>(), detail);
    EXPECT_EQ(openPacket(detail), "3.87元");
    EXPECT_EQ(balance(second.alias), joinerBefore - 500 + 387);
    EXPECT_EQ(detail->tableHeadView()->labTopshare()->text(), "您已分得");

    // The launcher comes back and opens the rest of the pool, the best share.
    signOutAndEnd();
    auto home3 = openAs(demo().loginName, demo().password);
    ASSERT_TRUE(home3);
    auto again = findByCode(code);
    ASSERT_TRUE(again);
    EXPECT_EQ(openPacket(again), "6.13元");
    EXPECT_EQ(balance(demo().loginName), launcherBefore - 500 + 613);
    EXPECT_EQ(again->tableHeadView()->btnletterhead()->currentTitle(), "红包已领，最佳手气");
    // The pool went to the two accounts whole.
    long long shares = 0;
    for (const auto& sub : RedPaperRole::subTasks(store(), taskNo))
        shares += sub["get_amount"].integerValue();
    EXPECT_EQ(shares, 1000);
    EXPECT_EQ(RedPaperRole::task(store(), taskNo)["status"].string(), "113") << "all opened";
}

} // namespace

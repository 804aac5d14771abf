// A user opens "拼手气红包" from the home grid as a finger would, signs in, and goes through the
// red-packet home page and the launch form against the sandbox's red-packet host, on the manual clock.

#include "Tests/KVRedPaper/RedPaperMonitoring.h"
#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/View/KVRedPaperCustomNaviView.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/RedPaperIntroduceView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

namespace {

using sandbox::RedPaperRole;

class RedPaperHomeFlowTest : public redpapertest::RedPaperAppTest {
protected:
    std::shared_ptr<KVRedPaperLaunchViewController> openRedPaperHome(bool signIn)
    {
        EXPECT_TRUE(tapHomeTile("拼手气红包"));
        if (signIn)
            signInThroughLoginPage();
        std::shared_ptr<KVRedPaperLaunchViewController> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<KVRedPaperLaunchViewController>(home()->topViewController());
                return page && page->isViewLoaded();
            },
            60))
            << driver().describeScreen();
        settle();
        return page;
    }
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    void SetUp() override
    {
        RedPaperAppTest::SetUp();
        redpapertest::MonitoringLedger::ensureRunning();
    }
    redpapertest::MonitoringLedger ledger_;
    static bool isEnabledColour(const KVRedPaperMyLaunchTaskFootView& foot, const char* hex)
    {
        return foot.btnLaunchRedPaper()->backgroundColor() == platform::gfx::Color::fromHexString(hex);
    }
};

TEST_F(RedPaperHomeFlowTest, FromTheHomeGridToTheSecretCodeAndTheLaunchFormWithTheServersLimits)
{
    RedPaperRole::Config config;
    config.peopleMaxPerson = 30;
    config.timeOptions = "30,90";
    ASSERT_TRUE(RedPaperRole::setConfig(store(), config));
    launchApp();
    ledger_.snapshot();
    auto page = openRedPaperHome(true);
    ASSERT_TRUE(page);
    EXPECT_TRUE(home()->isNavigationBarHidden());

    // The introduction covers the whole window once; closed, it leaves the window.
    auto intro = page->introduceView();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(driver().findByAccessibilityId("redpaper.introduce"));
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-introduce.png"));
    EXPECT_FALSE(driver().tap(page->btnLaunch())) << "covered by the introduction";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpaper.introduce.close")));
    runMainUntilIdle();
    EXPECT_FALSE(intro->superview());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("isisfirstRedPaper"), "NO");
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-home.png"));

    // The badge shows the sandbox's count of packets waiting to be opened.
    auto badge = page->customNaviView()->openNumLabel();
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), "1");

    // An eleventh digit is refused; emptied, the placeholder comes back.
    ASSERT_TRUE(typeInto("redpaper.secretCode", "12345678901"));
    EXPECT_EQ(page->textPassword()->text(), "1234567890");
    EXPECT_TRUE(page->labtextPlacehoder()->isHidden());
    ASSERT_TRUE(driver().deleteBackward(10));
    EXPECT_EQ(page->textPassword()->text(), "");
    EXPECT_FALSE(page->labtextPlacehoder()->isHidden());
    // Three digits never reach the server.
    ASSERT_TRUE(driver().typeText("123"));
    ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("请输入正确的暗号！"));
    EXPECT_FALSE(lastRequest("hbTaskSaloon/queryTaskOrderNoBySecretCode.do"));
    settle();
    settle();

    // The seeded code opens the detail page with the sandbox's task number.
    ASSERT_TRUE(typeInto("redpaper.secretCode", ""));
    ASSERT_TRUE(driver().deleteBackward(3));
    ASSERT_TRUE(driver().typeText(RedPaperRole::kDemoSecretCode));
    ASSERT_TRUE(driver().tapText("完成"));
    std::shared_ptr<KVRedPaperDetailViewController> detail;
    ASSERT_TRUE(runMainUntil(
        [&] {
            detail = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(home()->topViewController());
            return detail != nullptr;
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(detail->strTaskOrderNo(), RedPaperRole::kDemoSecretTaskNo);
    settle();

    // Back: the entry is empty again, the introduction stays away.
    home()->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(page->textPassword()->text(), "");
    EXPECT_FALSE(driver().findByAccessibilityId("redpaper.introduce"));

    // "我要发起": the server's maximum and its opening times.
    ASSERT_TRUE(driver().tapText("我要发起"));
    std::shared_ptr<KVRedpaperMyLaunchViewController> form;
    ASSERT_TRUE(runMainUntil(
        [&] {
            form = std::dynamic_pointer_cast<KVRedpaperMyLaunchViewController>(home()->topViewController());
            return form && !form->arrTimeOpen().empty();
        },
        30))
        << driver().describeScreen();
    settle();
    auto people = std::static_pointer_cast<platform::ui::TextField>(form->fieldWithTag(101));
    EXPECT_EQ(people->placeholder(), "包括自己，最多30人");
    EXPECT_EQ(form->arrTimeOpen(), (std::vector<std::string> { "30分钟后", "1小时后" }));
    (void)driver().saveScreenshot(repaytest::RepaymentAppTest::outputPath("redpaper-launch.png"));

    // A complete, ticked people-count form enables "发起红包"; unticking disables it.
    auto foot = form->personFootView();
    EXPECT_TRUE(isEnabledColour(*foot, "f29d91"));
    ASSERT_TRUE(typeInto("redpaper.launch.101", "31"));
    EXPECT_TRUE(driver().findByText("最少2人,最多30人参与哦"));
    ASSERT_TRUE(driver().deleteBackward(1));
    settle();
    settle();
    ASSERT_TRUE(typeInto("redpaper.launch.102", "0")) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText("5"));
    EXPECT_EQ(form->personSingleAmount(), "5");
    EXPECT_EQ(form->personNum(), "3");
    EXPECT_TRUE(foot->isLaunchEnabled());
    EXPECT_TRUE(isEnabledColour(*foot, "f15641"));
    // A tap on the page puts the keyboard away, so the agreement box can be reached.
    ASSERT_TRUE(driver().tapAt({ 5, 150 })) << driver().describeScreen();
    settle();
    settle();
    ASSERT_TRUE(driver().tap(foot->btnagree())) << driver().describeScreen();
    EXPECT_FALSE(foot->isLaunchEnabled());
    EXPECT_TRUE(isEnabledColour(*foot, "f29d91"));
    ASSERT_TRUE(driver().tap(foot->btnagree()));
    EXPECT_TRUE(foot->isLaunchEnabled());

    // The time mode keeps its own form; the picker offers the sandbox's times.
    form->segChange(1);
    runMainUntilIdle();
    form->selectTime();
    settle();
    ASSERT_TRUE(form->timePickerView());
    auto& wheel = form->timePickerView()->myPickerView();
    wheel->selectRow(1, 0, false);
    form->timePickerView()->pickerViewDoneAction();
    settle();
    EXPECT_EQ(form->taskEndTime(), "90");
    EXPECT_EQ(form->timeSelectIndex(), 1);
    EXPECT_EQ(
        std::static_pointer_cast<platform::ui::Button>(form->fieldWithTag(502))->currentTitle(), "1小时后");
    form->segChange(0);
    EXPECT_EQ(form->personNum(), "3");

    // Leaving the module and coming back from the home grid: no introduction any more.
    home()->popToRootViewControllerAnimated(false);
    settle();
    auto again = openRedPaperHome(false);
    ASSERT_TRUE(again);
    EXPECT_NE(again, page);
    EXPECT_FALSE(again->introduceView());
    EXPECT_FALSE(driver().findByAccessibilityId("redpaper.introduce"));

    // The counted taps of the home page, in the order they came.
    for (const char* code : { "050105", "050106", "050102" })
        EXPECT_GE(ledger_.newClicks(code), 1)
            << code << ": " << ::testing::PrintToString(redpapertest::MonitoringLedger::clicks());
}

} // namespace

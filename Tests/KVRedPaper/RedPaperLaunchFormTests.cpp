// The launch form and the home page on their own navigation stack, signed in against the sandbox's
// red-packet host: a failed configuration keeps the built-in limits, the time mode's packet count
// and "人人有份", the hints, and the introduction leaving the window with its page.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVRedPaper/Controller/KVRedPaperPendingPages.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "KVRedPaper/View/RedPaperIntroduceView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

namespace {

using platform::Value;

// Drives the launch form and the home page without the rest of the app. A test scripts the
// server's answers, creates a page, pushes it on navigation_, acts on it by taps or direct calls,
// and reads the page and the screen once settle() has moved the clock. Order matters within a
// test: stored defaults, the screen size and scripted answers have to be in place before the page
// that depends on them is created or sends its request.
class RedPaperLaunchFormTest : public redpapertest::RedPaperOwnStackTest {
protected:
    void SetUp() override
    {
        // RedPaperAppTest's SetUp is called by name and the other two steps are done here. The
        // sign-in comes before the stack opens, so pages pushed later start with a signed-in user.
        RedPaperAppTest::SetUp();
        signInDemo();
        openOwnStack();
    }
    void settle()
    {
        // Six half-second steps, 3 seconds in all. The main queue is drained after each step, so
        // work set off by one step can schedule something that a later step still reaches; a
        // single jump of 3 seconds would not give it that chance.
        for (int i = 0; i < 6; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
};

TEST_F(RedPaperLaunchFormTest, AFailedConfigurationKeepsTheBuiltInLimitsAndTheTimeButtonInert)
{
    // Scripted before the form exists, so the form's configuration request meets the refusal.
    answer("hbTaskSaloon/queryPersonTypeConfig.do",
        Value::dictionary({ { "responseCode", "0101" }, { "responseMsg", "配置维护中" } }));
    auto form = KVRedpaperMyLaunchViewController::create();
    navigation_->pushViewController(form, false);
    // Seeing the server's message proves that the refusal has been handled. Without this wait the
    // limits below could pass merely because no answer had arrived yet.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("配置维护中") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(form->keyPeopleMax(), 50);
    EXPECT_EQ(form->keyPeopleMoneyMax(), 20);
    EXPECT_EQ(form->keyTimeMoneyMax(), 20);
    EXPECT_EQ(form->pageTitle(), "拼手气首页-发起任务-发起任务");
    auto people = std::static_pointer_cast<platform::ui::TextField>(form->fieldWithTag(101));
    EXPECT_EQ(people->placeholder(), "包括自己，最多50人");
    settle();
    // Mode 1 is the time mode. Its fields carry tags and identifiers in the 200s, the people-count
    // fields those in the 100s.
    form->segChange(1);
    auto timeButton = form->fieldWithTag(502);
    ASSERT_TRUE(timeButton);
    ASSERT_TRUE(driver().tap(timeButton));
    settle();
    // With no configuration there are no times to choose from: the tap makes no picker, and the
    // end time keeps its default "10".
    EXPECT_FALSE(form->timePickerView());
    EXPECT_EQ(form->taskEndTime(), "10");
    // 21 yuan is over the built-in 20.
    ASSERT_TRUE(typeInto("redpaper.launch.201", "21"));
    EXPECT_TRUE(driver().findByText("最低1元，最高20元哦"));
}

// Follows grantNum through both ways of setting it. A typed "0" is refused with a hint, while the
// button that gives everyone a packet stores the same "0" as a valid value; changNumber tells the
// two states apart.
TEST_F(RedPaperLaunchFormTest, TheTimeModeTakesATypedCountOrEveryone)
{
    auto form = openForm();
    form->segChange(1);
    settle();
    // The amount is filled in first, so from here on the packet count alone decides whether the
    // launch button is enabled.
    ASSERT_TRUE(typeInto("redpaper.launch.201", "5"));
    ASSERT_TRUE(typeInto("redpaper.launch.203", "0"));
    EXPECT_TRUE(driver().findByText("请输入正确的红包个数"));
    auto foot = form->timeFootView();
    EXPECT_FALSE(foot->isLaunchEnabled());
    settle();
    // Everyone gets a packet: "0" is sent, the amount alone completes the form.
    ASSERT_TRUE(driver().tapAt({ 5, 150 })) << driver().describeScreen();
    // The tap near the left edge puts the keyboard away; the foot view's button is tapped once the
    // page has come to rest.
    settle();
    ASSERT_TRUE(driver().tap(foot->btnChange())) << driver().describeScreen();
    EXPECT_EQ(form->grantNum(), "0");
    EXPECT_FALSE(form->changNumber());
    // The field shows words while the value to be sent is "0", so the text of this field can't be
    // taken for the count.
    EXPECT_EQ(std::static_pointer_cast<platform::ui::TextField>(form->fieldWithTag(203))->text(), "人人有份");
    EXPECT_TRUE(foot->isLaunchEnabled());
    EXPECT_EQ(foot->labBtnTop()->text(), "设置为部分可获得红包，");
    // Back to a typed count: empty again and disabled.
    ASSERT_TRUE(driver().tap(foot->btnChange()));
    // Switching back empties the count and does not keep the "0", which would still mean everyone.
    // The button stays disabled until a number is typed.
    EXPECT_EQ(form->grantNum(), "");
    EXPECT_TRUE(form->changNumber());
    EXPECT_FALSE(foot->isLaunchEnabled());
    ASSERT_TRUE(typeInto("redpaper.launch.203", "12"));
    EXPECT_EQ(form->grantNum(), "12");
    EXPECT_TRUE(foot->isLaunchEnabled());
    // The people-count form was left as it was.
    EXPECT_EQ(form->personNum(), "");
    // The two modes keep their own values and foot views: an amount of 5 and a count of 12 in the
    // time mode leave the people-count launch button disabled.
    EXPECT_FALSE(form->personFootView()->isLaunchEnabled());
    EXPECT_EQ(form->timeSingleAmount(), "5");
}

TEST_F(RedPaperLaunchFormTest, TheHallHintShowsAtOneHundredThirty)
{
    auto form = openForm();
    // The hint methods are called directly, so what leads the form to show a hint plays no part in
    // this test.
    form->aboutToAssignment();
    auto tip = driver().findByText("展示在大厅让更多人看到任务完成更快哦！");
    ASSERT_TRUE(tip) << driver().describeScreen();
    // The tip goes by itself; then the next hint shows.
    settle();
    // Three rounds make 9 seconds, enough for the tip to go without a tap.
    settle();
    settle();
    EXPECT_FALSE(driver().findByText("展示在大厅让更多人看到任务完成更快哦！"));
    form->aboutToTime();
    // A short step on purpose: the hint goes by itself, and a full settle() could outlast it.
    advance(0.3);
    EXPECT_TRUE(driver().findByText("到达开抢时间记得立即去抢红包哦！先到先得，数量有限"))
        << driver().describeScreen();
}

TEST_F(RedPaperLaunchFormTest, TheHomePageLaysOutItsColumnAndLiftsItOnlyForTheKeyboard)
{
    // "NO" marks the introduction as already seen. It has to be stored before the page is shown,
    // or the introduction would lie over the window and its controls.
    platform::UserDefaults::standard().setObject(Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    auto page = KVRedPaperLaunchViewController::create();
    navigation_->pushViewController(page, false);
    settle();
    EXPECT_EQ(page->pageTitle(), "拼手气首页-拼手气首页-拼手气首页");
    EXPECT_FALSE(page->introduceView());
    // The column is spaced 80 points apart: 256, 336, 416.
    EXPECT_DOUBLE_EQ(page->btnLaunch()->frame().origin.y, 256);
    EXPECT_DOUBLE_EQ(page->btnHall()->frame().origin.y, 336);
    EXPECT_DOUBLE_EQ(page->textPassword()->frame().origin.y, 416);
    EXPECT_EQ(page->labtextPlacehoder()->text(), "输暗号  领任务");
    ASSERT_TRUE(driver().tap(page->textPassword()));
    settle();
    const double keyboard = platform::ui::Keyboard::shared().frame().size.height;
    // The expectations below are measured from the keyboard's top edge, so they mean something
    // only while it is up.
    ASSERT_GT(keyboard, 0);
    // The field rises to 50 points above the keyboard's top and the hall button keeps its 80
    // points above the field. With a keyboard 216 points high, that is 568 - 216 - 50 = 302 and
    // 568 - 216 - 130 = 222.
    EXPECT_DOUBLE_EQ(page->textPassword()->frame().origin.y, 568 - keyboard - 50);
    EXPECT_DOUBLE_EQ(page->btnHall()->frame().origin.y, 568 - keyboard - 130);
    page->textPassword()->resignFirstResponder();
    settle();
    EXPECT_DOUBLE_EQ(page->textPassword()->frame().origin.y, 416);
    EXPECT_DOUBLE_EQ(page->btnLaunch()->frame().origin.y, 256);
}

TEST_F(RedPaperLaunchFormTest, TheHomePageAndTheFormOpenTheirNamedPages)
{
    platform::UserDefaults::standard().setObject(Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    auto page = KVRedPaperLaunchViewController::create();
    // The app's navigation controller hides its bar over this page, which draws its own.
    navigation_->setNavigationBarHidden(true);
    navigation_->pushViewController(page, false);
    settle();
    // Pops without animation and settles, so the home page is on top again before its next button
    // is tapped.
    auto back = [&] {
        navigation_->popViewControllerAnimated(false);
        settle();
    };
    ASSERT_TRUE(driver().tapText("任务大厅"));
    settle();
    auto hall = std::dynamic_pointer_cast<KVAssignmentHallViewController>(navigation_->topViewController());
    ASSERT_TRUE(hall);
    EXPECT_TRUE(hall->isfirst());
    back();
    ASSERT_TRUE(driver().tapText("我的红包"));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<KVMyRedPaperViewController>(navigation_->topViewController()));
    back();
    ASSERT_TRUE(driver().tapText("拼手气红包玩法介绍"));
    settle();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<KVRedPaperIntroduceViewController>(navigation_->topViewController()));
    back();

    ASSERT_TRUE(driver().tapText("我要发起"));
    // The bar returns before the form settles, so the form is laid out with the bar showing.
    navigation_->setNavigationBarHidden(false);
    settle();
    auto form = std::dynamic_pointer_cast<KVRedpaperMyLaunchViewController>(navigation_->topViewController());
    ASSERT_TRUE(form);
    settle();
    form->segChange(1);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpaper.launch.introduce")));
    settle();
    auto how = std::dynamic_pointer_cast<KVRedPaperIntroduceDetailViewController>(
        navigation_->topViewController());
    ASSERT_TRUE(how);
    // The introduction page is told which mode it was opened from: the form's segment 1 arrives as
    // num 2.
    EXPECT_EQ(how->num(), 2);
    back();
    // The agreement button tapped next belongs to the people-count foot view, so that mode has to
    // be chosen first.
    form->segChange(0);
    ASSERT_TRUE(driver().tap(form->personFootView()->btnxieyi()));
    settle();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<KVRedPaperProtocolViewViewController>(navigation_->topViewController()));
}

TEST_F(RedPaperLaunchFormTest, TheColumnStartsHigherOnTheSmallScreen)
{
    auto& screen = platform::ui::Screen::mainScreen();
    // Set before the page is created, so its layout works with the height of 480 and not 568.
    screen.setBoundsSize({ 320, 480 });
    platform::UserDefaults::standard().setObject(Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    auto page = KVRedPaperLaunchViewController::create();
    navigation_->pushViewController(page, false);
    settle();
    // Both positions are 100 points less than on the 568-point screen, 256 to 156 and 416 to 316,
    // so the spacing within the column is unchanged.
    EXPECT_DOUBLE_EQ(page->btnLaunch()->frame().origin.y, 156);
    EXPECT_DOUBLE_EQ(page->textPassword()->frame().origin.y, 316);
    // The screen is shared by the whole process and has to be put back for later tests. The
    // position checks use EXPECT, which does not leave the test, so a failed one still reaches
    // this call.
    screen.reset();
}

TEST_F(RedPaperLaunchFormTest, ALookupAnswerOpensTheDetailOnlyForAUsableNumber)
{
    platform::UserDefaults::standard().setObject(Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    auto page = KVRedPaperLaunchViewController::create();
    navigation_->pushViewController(page, false);
    settle();
    struct Case {
        Value reply;
        bool opens;
        const char* tip; // when it does not open
    };
    // Four outcomes: an empty number still opens the detail, the text "(null)" counts as no
    // number, an error shows the server's message, and an error without a message falls back to
    // the page's own tip.
    const Case cases[] = {
        { Value::dictionary({ { "responseCode", "0000" },
              { "responseData", Value::dictionary({ { "taskOrderNo", "" } }) } }),
            true, "" },
        { Value::dictionary({ { "responseCode", "0000" },
              { "responseData", Value::dictionary({ { "taskOrderNo", "(null)" } }) } }),
            false, "请输入正确的暗号！" },
        { Value::dictionary({ { "responseCode", "2001" }, { "responseMsg", "暗号已失效" } }), false,
            "暗号已失效" },
        { Value::dictionary({ { "responseCode", "2001" } }), false, "请输入正确的暗号！" },
    };
    for (const auto& c : cases) {
        answer("hbTaskSaloon/queryTaskOrderNoBySecretCode.do", c.reply);
        page->textPassword()->setText("1234");
        page->doneClick();
        ASSERT_TRUE(runMainUntil(
            [&] {
                // Waits for the outcome the case expects, a new page on top or the tip on screen.
                return c.opens ? navigation_->topViewController() != page
                               : driver().findByText(c.tip) != nullptr;
            },
            30))
            << c.tip;
        if (c.opens) {
            auto detail
                = std::dynamic_pointer_cast<KVRedPaperDetailViewController>(navigation_->topViewController());
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->strTaskOrderNo(), "");
            navigation_->popViewControllerAnimated(false);
        } else {
            EXPECT_EQ(navigation_->topViewController(), page) << c.tip;
        }
        // Four rounds make 12 seconds, so a tip is gone before the next case. Two cases expect the
        // same text, and a tip left over could satisfy a later wait too early.
        for (int i = 0; i < 4; ++i)
            settle();
    }
}

TEST_F(RedPaperLaunchFormTest, TheIntroductionLeavesTheWindowWithItsPage)
{
    platform::UserDefaults::standard().removeObjectForKey(KVRedPaperLaunchViewController::kFirstUseKey);
    std::weak_ptr<RedPaperIntroduceView> intro;
    // A page has to lie beneath, so that the pop below has something to return to.
    navigation_->pushViewController(platform::ui::ViewController::create(), false);
    {
        // The page is held in an inner scope and the introduction by a weak pointer, so the test
        // itself keeps neither of them alive after the pop.
        auto page = KVRedPaperLaunchViewController::create();
        navigation_->pushViewController(page, false);
        settle();
        intro = page->introduceView();
        ASSERT_TRUE(intro.lock());
        // The introduction hangs on the window and not on the page's view, so popping the page
        // does not by itself take it away.
        EXPECT_EQ(intro.lock()->superview(), window_);
        ASSERT_TRUE(navigation_->popViewControllerAnimated(false));
    }
    settle();
    // Passes if the view has been destroyed or if it is alive but no longer in a window.
    EXPECT_FALSE(intro.lock() && intro.lock()->superview());
    EXPECT_EQ(
        platform::UserDefaults::standard().stringForKey(KVRedPaperLaunchViewController::kFirstUseKey), "NO");
}

} // namespace

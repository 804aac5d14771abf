// The how-to-play list and its topics, the service agreement, the shown-name setting, and the detail
// page's refresh header and share items: reached from the red-packet home page, the launch form and the
// detail page as a finger would, against the sandbox over HTTPS on the manual clock.

#include "Tests/KVRedPaper/RedPaperTestSupport.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVRedPaper/Controller/KVRedPaperDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceDetailViewController.h"
#include "KVRedPaper/Controller/KVRedPaperIntroduceViewController.h"
#include "KVRedPaper/Controller/KVRedPaperLaunchViewController.h"
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"
#include "KVRedPaper/Controller/KVRedPaperSetViewController.h"
#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/DetailShareImageView.h"
#include "KVRedPaper/View/KVRedPaperDetailRefreshHead.h"
#include "KVRedPaper/View/KVRedPaperDetailShareView.h"
#include "KVRedPaper/View/KVRedPaperDetailTableHeadView.h"
#include "KVRedPaper/View/KVRedPaperIntroduceTableViewCell.h"
#include "KVRedPaper/View/KVRedPaperMyLaunchTaskFootView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Switch.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

namespace {

using platform::Value;
using platform::gfx::Font;
using sandbox::RedPaperRole;

// Each test drives pages in a real window and navigation stack built by this fixture, not in the
// launched app. The demo user is already signed in, the helpers move the manual clock, and what
// the server holds is read and changed directly in the sandbox store.
class RedPaperIntroductionTest : public redpapertest::RedPaperAppTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the sign-in and the store helpers used below rest on it.
        // The first-use value is the string "NO", not a boolean, and is written before any home
        // page is created.
        RedPaperAppTest::SetUp();
        signInDemo();
        platform::UserDefaults::standard().setObject(
            Value("NO"), KVRedPaperLaunchViewController::kFirstUseKey);
        // A 320 x 568 window. The frames expected in the tests, such as 320-point-wide rows, are
        // worked out from this width unless a test changes the screen.
        window_ = platform::ui::ApplicationWindow::create({ 0, 0, 320, 568 });
        navigation_ = platform::ui::NavigationController::create();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
    }
    void TearDown() override
    {
        // Page objects go before the base fixture is torn down. The screen reset undoes the sizes
        // and scales some tests set, and passing nullopt lifts a refusal of saves, so a test that
        // stops early leaves neither behind for the next one.
        navigation_.reset();
        window_.reset();
        platform::ui::Screen::mainScreen().reset();
        RedPaperRole::refuseShowNameSaves(store(), std::nullopt);
        RedPaperAppTest::TearDown();
    }
    void settle()
    {
        // Six steps of half a second, three seconds of clock in all. The main queue is drained
        // after each step, so work that one timer starts can schedule another that a later step
        // still reaches.
        for (int i = 0; i < 6; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
    }
    template <class T> std::shared_ptr<T> top() const
    {
        // Null when the top page is of another type, so asserting on the result also proves which
        // page is showing.
        return std::dynamic_pointer_cast<T>(navigation_->topViewController());
    }
    void back()
    {
        navigation_->popViewControllerAnimated(false);
        settle();
    }
    std::shared_ptr<KVRedPaperLaunchViewController> openHome()
    {
        auto home = KVRedPaperLaunchViewController::create();
        navigation_->pushViewController(home, false);
        settle();
        return home;
    }
    bool tapId(const std::string& identifier)
    {
        // Gives false both when no view carries the identifier and when the tap itself fails; a
        // missing view is never passed to the driver.
        auto view = driver().findByAccessibilityId(identifier);
        return view && driver().tap(view);
    }
    // The tip shows within two seconds of the clock (it fades in).
    bool tipShows(const std::string& text)
    {
        // Twenty steps of 0.1 second make up the two seconds. It returns at the first step that
        // finds the text, so the clock moves no further than needed.
        for (int i = 0; i < 20; ++i) {
            advance(0.1);
            runMainUntilIdle();
            if (driver().findByText(text))
                return true;
        }
        return false;
    }
    // Reads the stored choice straight from the sandbox, so a test can compare what the page shows
    // with what the server really holds.
    std::string kept() const { return RedPaperRole::showNameOf(store(), demo().loginName); }
    void keep(const std::string& value)
    {
        // Replaces an earlier row for the same user, so it can be called repeatedly. A failed
        // ASSERT here returns only from this helper; the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(store().execute(
            "INSERT OR REPLACE INTO redpaper_show_names VALUES(?, ?)", { demo().loginName, value }));
    }
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

// Walks from the home page to the list, checks its rows, then opens the four topics one after
// another and returns to the list each time. The expected content sits in a table with one entry
// per row.
TEST_F(RedPaperIntroductionTest, TheListOpensEveryTopicWithItsSectionsFromTheHomePage)
{
    openHome();
    ASSERT_TRUE(driver().tapText("拼手气红包玩法介绍"));
    settle();
    auto list = top<KVRedPaperIntroduceViewController>();
    ASSERT_TRUE(list) << driver().describeScreen();
    EXPECT_EQ(list->title(), "玩法介绍");
    EXPECT_FALSE(navigation_->navigationBar()->isTranslucent());
    EXPECT_EQ(list->table()->backgroundColor(), redPaperColor("FFF7E3"));
    // An ASSERT because the loops below index rows 0 to 3 and the pictures by the same number.
    ASSERT_EQ(list->table()->numberOfRowsInSection(0), 4);
    const std::vector<std::string> pictures { "repaper_introducetablecell01", "repaper_introducetablecell02",
        "repaper_introducetablecell03", "repaper_introducetablecell04" };
    EXPECT_EQ(list->arrpic(), pictures);
    for (long row = 0; row < 4; ++row) {
        EXPECT_DOUBLE_EQ(list->table()->rectForRowAtIndexPath({ row, 0 }).size.height, 115) << row;
        auto cell = std::dynamic_pointer_cast<KVRedPaperIntroduceTableViewCell>(
            list->table()->cellForRowAtIndexPath({ row, 0 }));
        ASSERT_TRUE(cell) << row;
        // The button starts 25 points down and is 90 high, so it ends exactly at the row's height
        // of 115 and the 25 points above it form the gap between rows.
        EXPECT_EQ(cell->btnback()->frame(), platform::gfx::Rect(0, 25, 320, 90)) << row;
        EXPECT_EQ(
            cell->btnback()->imageForState(platform::ui::ControlStateNormal), redPaperImage(pictures[row]))
            << row;
    }

    // Titles are compared in full, but the icon and text only for the first section; firstText is
    // just the opening words of that section.
    struct Case {
        long row;
        std::vector<std::string> titles;
        std::string firstIcon;
        std::string firstText;
    };
    // Rows 1 and 2 share their first icon and two of their three titles, so the middle title and
    // the first text are what tell them apart. Row 3 has a single section.
    const Case cases[] = {
        { 0, { "什么是任务暗号", "如何生成暗号", "怎么使用任务暗号" }, "repaper_introducedetailicon01",
            "一种通过暗号语领取红包任务的玩法" },
        { 1, { "红包任务完成条件", "如何玩人数场红包", "红包退回说明" }, "repaper_introducedetailicon04",
            "达到任务所设置的参与人数时" },
        { 2, { "红包任务完成条件", "如何玩时间场红包", "红包退回说明" }, "repaper_introducedetailicon04",
            "达到该任务所设置的开抢时间时" },
        { 3, { "拼手气红包限额说明" }, "repaper_introducedetailicon03", "每位用户的限额为：单笔20元" },
    };
    for (const auto& c : cases) {
        // The identifier ends in the row number, so row 2 is "redpaper.introduce.2". The page must
        // then report the same number through num().
        ASSERT_TRUE(tapId("redpaper.introduce." + std::to_string(c.row))) << c.row;
        settle();
        auto topic = top<KVRedPaperIntroduceDetailViewController>();
        ASSERT_TRUE(topic) << c.row;
        EXPECT_EQ(topic->num(), c.row);
        EXPECT_EQ(topic->title(), "玩法介绍");
        EXPECT_EQ(topic->arrFootTitle(), c.titles) << c.row;
        // Both label lists must match the titles in length before the loops below index them with
        // the same i.
        ASSERT_EQ(topic->titleLabels().size(), c.titles.size());
        ASSERT_EQ(topic->textLabels().size(), c.titles.size());
        EXPECT_EQ(topic->icons()[0]->image(), redPaperImage(c.firstIcon)) << c.row;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the text begins with firstText; any other text gives npos.
        EXPECT_EQ(topic->textLabels()[0]->text().rfind(c.firstText, 0), 0u) << c.row;
        EXPECT_DOUBLE_EQ(topic->titleLabels()[0]->frame().origin.y, 220);
        EXPECT_DOUBLE_EQ(topic->headImage()->frame().size.height, 170) << "640 x 1136";
        for (std::size_t i = 0; i < c.titles.size(); ++i) {
            EXPECT_EQ(topic->titleLabels()[i]->textColor(), redPaperColor("F15641"));
            EXPECT_EQ(topic->titleLabels()[i]->font(), Font::systemFontOfSize(14));
            EXPECT_EQ(topic->textLabels()[i]->textColor(), redPaperColor("999999"));
            EXPECT_EQ(topic->textLabels()[i]->font(), Font::systemFontOfSize(12));
            const auto attributed = topic->textLabels()[i]->attributedText();
            // front() on an empty list of runs is undefined, and the paragraph style is
            // dereferenced two lines on, so both are asserted rather than expected.
            ASSERT_FALSE(attributed.runs().empty());
            ASSERT_TRUE(attributed.runs().front().attributes.paragraphStyle);
            EXPECT_DOUBLE_EQ(attributed.runs().front().attributes.paragraphStyle->lineSpacing, 6);
            // The first section has nothing above it and is pinned at 220 instead. For the others,
            // a text ending at y = 300 puts the next title at 320, its icon at 328 and its text at
            // 350.
            if (i > 0) {
                // Each section starts 20 points under the text before it.
                const double above = topic->textLabels()[i - 1]->frame().maxY();
                EXPECT_DOUBLE_EQ(topic->titleLabels()[i]->frame().origin.y, above + 20);
                EXPECT_DOUBLE_EQ(topic->icons()[i]->frame().origin.y, above + 28);
                EXPECT_DOUBLE_EQ(topic->textLabels()[i]->frame().origin.y, above + 50);
            }
        }
        // Every paragraph shows whole: its label is as tall as its text wrapped without a line limit, and
        // the page scrolls far enough to bring the last one above the bottom edge.
        for (std::size_t i = 0; i < topic->textLabels().size(); ++i) {
            const auto& label = topic->textLabels()[i];
            // A second label with the same width and text but no line limit serves as the measure.
            // The height of 100000 is there only so that it never bounds the result.
            auto unlimited = platform::ui::Label::create(label->frame());
            unlimited->setNumberOfLines(0);
            unlimited->setAttributedText(label->attributedText());
            const double needed = unlimited->sizeThatFits({ label->frame().size.width, 100000 }).height;
            // Half a point is allowed for rounding: a label 100 high passes when the text needs
            // 100.5, but not when it needs 101.
            EXPECT_GE(label->frame().size.height + 0.5, needed) << c.row << " paragraph " << i;
            EXPECT_EQ(label->numberOfLines(), 0) << c.row << " paragraph " << i;
        }
        const double lastBottom = topic->textLabels().back()->frame().maxY();
        EXPECT_GE(topic->scrollBack()->contentSize().height, lastBottom) << c.row;
        ASSERT_TRUE(driver().saveScreenshot(
            std::string(WALLET_TEST_OUTPUT_DIR) + "/redpaper-topic-" + std::to_string(c.row) + ".png"));
        // The single-section topic has no textLabels()[1], so it must be kept out of this check.
        // Of the rest, row 0 has the short middle answer and rows 1 and 2 the long ones.
        if (c.titles.size() == 3) {
            if (c.row != 0) {
                EXPECT_GT(topic->textLabels()[1]->frame().size.height, 150) << "six paragraphs, unclipped";
            } else {
                EXPECT_LT(topic->textLabels()[1]->frame().size.height, 150) << "a short answer";
            }
        }
        // The next pass taps a row of the list, so the list has to be on top again first.
        back();
        ASSERT_TRUE(top<KVRedPaperIntroduceViewController>());
    }
    back();
}

// Opens topic 0 afresh under five screen sizes. Only the head picture's height varies with the
// mode; the first title does not move with it, even where there is no head at all.
TEST_F(RedPaperIntroductionTest, TheTopicsHeadFollowsTheScreenModeWhileTheFirstTitleStaysAt220)
{
    struct Case {
        double width, height, scale, head;
    };
    // Sizes are in points, and with the scale they give the pixel mode: 414 x 736 at 3 is 1242 x
    // 2208, 375 x 667 at 2 is 750 x 1334. The last entry, 1536 x 2048, expects a head of 0.
    const Case cases[] = { { 414, 736, 3, 220 }, { 375, 667, 2, 200 }, { 320, 568, 2, 170 },
        { 320, 480, 2, 170 }, { 768, 1024, 2, 0 } };
    auto& screen = platform::ui::Screen::mainScreen();
    for (const auto& c : cases) {
        // Size and scale are both set before the page is created, so its layout is worked out for
        // this case and not for the one before.
        screen.setBoundsSize({ c.width, c.height });
        screen.setScale(c.scale);
        auto topic = KVRedPaperIntroduceDetailViewController::create();
        topic->setNum(0);
        navigation_->pushViewController(topic, false);
        settle();
        EXPECT_DOUBLE_EQ(topic->headImage()->frame().size.height, c.head) << c.width;
        // Where no head is expected its width is 0 too, so the whole frame is empty and not merely
        // flat.
        EXPECT_DOUBLE_EQ(topic->headImage()->frame().size.width, c.head > 0 ? c.width : 0) << c.width;
        EXPECT_DOUBLE_EQ(topic->titleLabels()[0]->frame().origin.y, 220) << c.width;
        // The text is 28 points narrower than the screen, 292 on a width of 320 and 386 on 414, so
        // it follows the screen size set above.
        EXPECT_DOUBLE_EQ(topic->textLabels()[0]->frame().size.width, c.width - 28);
        back();
    }
}

// Opens the agreement twice, from the launch form and from the detail header, and expects the same
// address both times. The static base address is pointed at the sandbox for the length of the
// test.
TEST_F(RedPaperIntroductionTest, TheAgreementLoadsTheStaticDocumentFromTheFormAndTheDetailHeader)
{
    // A copy, taken before the address is replaced, so the old value is still there to restore.
    const std::string savedBase = KVNetworkSettings::addresses().staticBaseURL;
    KVNetworkSettings::setStaticBaseURL(
        apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true));
    // The destructor puts the old address back however the test ends, including the early return
    // of a failed ASSERT. The setting is global, so it would otherwise reach later tests.
    struct Restore {
        std::string base;
        ~Restore() { KVNetworkSettings::setStaticBaseURL(base); }
    } restore { savedBase };
    // Asked for only after the base was switched, so the expected address already points at the
    // sandbox.
    const std::string expected = KVRedPaperProtocolViewViewController::documentURL();
    std::string base = KVNetworkSettings::addresses().staticBaseURL;
    // Trailing slashes are dropped because the path begins with one: a base ending in "host/"
    // would otherwise give "host//qavClientApp".
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    EXPECT_EQ(expected, base + "/qavClientApp/html/hongbao/protocol/red-protocol.html");
    // The module's own environment does not move it.
    KVRedPaperControl().setRedPaperRemoteAPIEnv(0);
    EXPECT_EQ(KVRedPaperProtocolViewViewController::documentURL(), expected);
    // The environment set above is shared state, so it is put back before any page is opened.
    KVRedPaperControl::resetEnvironment();

    auto form = KVRedpaperMyLaunchViewController::create();
    navigation_->pushViewController(form, false);
    settle();
    ASSERT_TRUE(driver().tap(form->personFootView()->btnxieyi()));
    settle();
    auto agreement = top<KVRedPaperProtocolViewViewController>();
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->title(), "服务协议");
    // The title stays empty until the document has loaded, which makes it the sign to wait for. On
    // a timeout the message shows the expected and the actual address.
    ASSERT_TRUE(runMainUntil([&] { return !agreement->webView()->title().empty(); }, 30))
        << expected << " " << agreement->webView()->request().url().absoluteString();
    EXPECT_EQ(agreement->webView()->request().url().absoluteString(), expected);
    // The right address alone would not prove that the page was served; the title comes from the
    // document itself.
    EXPECT_EQ(agreement->webView()->title(), RedPaperRole::kProtocolTitle);
    // A link off the static host stays unfollowed; the document stays.
    agreement->webView()->followLink("https://elsewhere.example/page.html");
    // Gives a wrongly followed link time to change the request; checked at once, the address could
    // still be the old one.
    settle();
    EXPECT_EQ(agreement->webView()->request().url().absoluteString(), expected);
    back();

    auto detail = KVRedPaperDetailViewController::create();
    detail->setStrTaskOrderNo(RedPaperRole::kDemoReadyTaskNo);
    navigation_->pushViewController(detail, false);
    // The table header is used next, so the task data must have arrived first.
    ASSERT_TRUE(runMainUntil([&] { return detail->redPaperDetailDTO() != nullptr; }, 30));
    settle();
    // The action is sent to the button directly instead of through a tap, so it does not depend on
    // where the button lies on the screen.
    detail->tableHeadView()->btnxieyi()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    settle();
    auto again = top<KVRedPaperProtocolViewViewController>();
    ASSERT_TRUE(again) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return !again->webView()->title().empty(); }, 30));
    EXPECT_EQ(again->webView()->request().url().absoluteString(), expected);
}

// Follows one setting through a saved change, a refused change and a fresh visit. The server
// starts at Y, goes to N on the first tap, and must still be at N after the refusal.
TEST_F(RedPaperIntroductionTest, TheSettingShowsTheServersValueSavesEachChangeAndRevertsARefusal)
{
    // Stored before the page opens, since the page shows the value it is given on opening.
    keep("Y");
    openHome();
    // As in the app, the home page shows its own bar instead of the navigation bar.
    navigation_->setNavigationBarHidden(true);
    ASSERT_TRUE(driver().tapText("设置")) << driver().describeScreen();
    settle();
    auto page = top<KVRedPaperSetViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_EQ(page->title(), "设置");
    // Two thirds of the 320-point width.
    EXPECT_DOUBLE_EQ(page->imageViewHeightConstraint(), 213.33333333333334) << "640 x 1136";
    EXPECT_DOUBLE_EQ(page->pictureView()->frame().size.height, 213.33333333333334);
    EXPECT_TRUE(page->mySwitch()->isOn()) << "the server keeps Y";

    // Counts the save requests the sandbox has received so far, refused ones included; it counts
    // anew at each call.
    const auto saves = [&] {
        return apptest::appServer()
            .receivedRequests(sandbox::HostRole::RedPaper,
                std::string(RedPaperRole::kBasePath) + "hbTaskSaloon/saveRealName.do")
            .size();
    };
    // A baseline, so the checks below depend on the increase and not on what the sandbox received
    // earlier.
    const auto before = saves();
    ASSERT_TRUE(driver().tap(page->mySwitch()));
    ASSERT_TRUE(runMainUntil([&] { return saves() > before; }, 30));
    EXPECT_TRUE(tipShows("设置成功"));
    settle();
    EXPECT_FALSE(page->mySwitch()->isOn());
    // Counted after settle(), so a second request sent late by the same tap would show up here.
    EXPECT_EQ(saves(), before + 1) << "one save per change";
    EXPECT_EQ(lastFields("hbTaskSaloon/saveRealName.do")["showName"].string(), "N");
    EXPECT_EQ(kept(), "N");

    ASSERT_TRUE(RedPaperRole::refuseShowNameSaves(store(), std::string("设置暂不可用")));
    {
        // The service hands the page the server's message.
        redpapertest::Outcome outcome;
        // Calls the service without the page, to check the message on its own. This request counts
        // as well: it is number before + 2, which the waits below allow for.
        KVRedPaperService::requsetRedpaperSaveRealNameWithShowName(
            "Y", [&] { ++outcome.successes; }, outcome.failure());
        ASSERT_TRUE(wait(outcome));
        EXPECT_EQ(outcome.failures, 1);
        // A missing message becomes an empty string, so it fails the comparison instead of
        // throwing.
        EXPECT_EQ(outcome.message.value_or(""), "设置暂不可用");
        EXPECT_EQ(kept(), "N");
    }
    ASSERT_TRUE(driver().tap(page->mySwitch()));
    // One save from the first tap and one from the direct call make before + 2, so only a third
    // request ends this wait.
    ASSERT_TRUE(runMainUntil([&] { return saves() > before + 2; }, 30));
    EXPECT_TRUE(tipShows("设置暂不可用")) << "the refusal is shown, not only undone";
    settle();
    EXPECT_EQ(saves(), before + 3);
    // The request did ask for Y, so the switch being off afterwards is a reversal and not a tap
    // that was never sent.
    EXPECT_EQ(lastFields("hbTaskSaloon/saveRealName.do")["showName"].string(), "Y");
    EXPECT_FALSE(page->mySwitch()->isOn()) << "back where it was";
    EXPECT_FALSE(page->isOpen());
    EXPECT_EQ(kept(), "N") << "a refused save changes nothing";
    back();

    // Every visit asks again: nothing is kept on the device.
    ASSERT_TRUE(RedPaperRole::refuseShowNameSaves(store(), std::nullopt));
    // The page is built from its class name through the registry this time; the cast proves that
    // the name leads to the right type. As a new object it can know N only from the server.
    auto registered = KVPageClassRegistry::makePage("KVRedPaperSetViewController");
    ASSERT_TRUE(std::dynamic_pointer_cast<KVRedPaperSetViewController>(registered));
    navigation_->pushViewController(registered, false);
    settle();
    EXPECT_FALSE(top<KVRedPaperSetViewController>()->mySwitch()->isOn());
}

// Replaces the query's answer with prepared replies and opens a new page for each. Anything but a
// capital Y must leave the switch off.
TEST_F(RedPaperIntroductionTest, OnlyAYAnswerTurnsTheSwitchOnAndAFailedQueryShowsItsMessage)
{
    // A null tip means the reply is a normal answer and no failure text may appear.
    struct Case {
        Value reply;
        bool on;
        const char* tip;
    };
    // The lower-case "y" shows that the comparison heeds case. The last reply has a code other
    // than "0000" and no data, only a message.
    const Case cases[] = {
        { Value::dictionary(
              { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "showName", "Y" } }) } }),
            true, nullptr },
        { Value::dictionary(
              { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "showName", "N" } }) } }),
            false, nullptr },
        { Value::dictionary(
              { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "showName", "y" } }) } }),
            false, nullptr },
        { Value::dictionary({ { "responseCode", "0101" }, { "responseMsg", "查询失败请重试" } }), false,
            "查询失败请重试" },
    };
    for (const auto& c : cases) {
        // Set before the page is created, so the query it sends on opening already meets this
        // reply.
        answer("hbTaskSaloon/queryRealName.do", c.reply);
        auto page = KVRedPaperSetViewController::create();
        navigation_->pushViewController(page, false);
        settle();
        EXPECT_EQ(page->mySwitch()->isOn(), c.on) << c.reply.description();
        if (c.tip) {
            EXPECT_TRUE(driver().findByText(c.tip)) << driver().describeScreen();
        } else {
            EXPECT_FALSE(driver().findByText("查询失败请重试")) << "an answer shows no failure";
        }
        back();
    }
    // Other screens get the taller picture.
    auto& screen = platform::ui::Screen::mainScreen();
    // The function takes pixels: 375 x 667 at scale 2 is 750 x 1334, giving 250. The second call
    // gives 213.33 while the screen is still 375 wide, so the result follows the arguments.
    screen.setBoundsSize({ 375, 667 });
    screen.setScale(2);
    EXPECT_DOUBLE_EQ(KVRedPaperSetViewController::pictureHeightForMode(750, 1334), 250);
    EXPECT_DOUBLE_EQ(KVRedPaperSetViewController::pictureHeightForMode(640, 960), 213.33333333333334);
}

// Covers two parts of the detail page on one seeded task: a pull that reloads it from the first
// page, and the share sheet in both versions with the geometry of its items.
TEST_F(RedPaperIntroductionTest, TheDetailRefreshesWithItsOwnHeaderAndSharesThroughItemViews)
{
    // Three places with only the other user's sub-task in them, so the demo user has not joined.
    RedPaperRole::Task task;
    task.taskOrderNo = "HBI000000000001";
    task.promoter = kOtherAlias;
    task.personNum = 3;
    task.secretCode = "55667701";
    task.shareUrl = "https://share.example/redpaper/HBI000000000001";
    ASSERT_TRUE(RedPaperRole::seedTask(store(), task));
    RedPaperRole::SubTask sub;
    sub.subTaskOrderNo = "SHBI000000000001A";
    sub.taskOrderNo = task.taskOrderNo;
    sub.alias = kOtherAlias;
    sub.payedTime = "1";
    ASSERT_TRUE(RedPaperRole::seedSubTask(store(), sub));
    auto detail = KVRedPaperDetailViewController::create();
    detail->setStrTaskOrderNo(task.taskOrderNo);
    navigation_->pushViewController(detail, false);
    ASSERT_TRUE(runMainUntil([&] { return detail->redPaperDetailDTO() != nullptr; }, 30));
    settle();
    auto head = detail->refreshHeader();
    ASSERT_TRUE(head);
    EXPECT_DOUBLE_EQ(head->height(), 50);
    EXPECT_FALSE(head->automaticallyChangeAlpha());
    EXPECT_TRUE(head->subviews().empty()) << "it shows nothing of its own";

    // Counts the requests received at one path under the module's base path.
    const auto asked = [&](const char* path) {
        return apptest::appServer()
            .receivedRequests(sandbox::HostRole::RedPaper, std::string(RedPaperRole::kBasePath) + path)
            .size();
    };
    // Taken after the first load has settled, so its own requests are not mistaken for those of
    // the pull.
    const auto details = asked("hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do");
    const auto lists = asked("hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do");
    // 150 points is three times the header's height of 50, well past it.
    driver().pullDown(detail->tableDetail(), 150);
    ASSERT_TRUE(
        runMainUntil([&] { return asked("hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do") > lists; }, 30));
    settle();
    // One pull asks for the detail exactly once; after settle() a repeated request would be
    // counted too.
    EXPECT_EQ(asked("hbTaskSaloon/queryTaskDetailByTaskOrderNoNew.do"), details + 1);
    EXPECT_EQ(lastFields("hbTaskSaloon/querySubTaskListByTaskOrderNoNew.do")["currentPage"].string(), "1");
    EXPECT_EQ(head->state(), KVRefreshHeader::Idle);

    struct Case {
        long version;
        std::vector<std::string> captions;
    };
    // The version decides how many items there are, and so their width: four share 320 points at
    // 80 each, three at about 106.67.
    const Case cases[] = { { 1, { "微信好友", "微信朋友圈", "新浪微博", "复制链接" } },
        { 2, { "微信", "新浪微博", "复制链接" } } };
    for (const auto& c : cases) {
        KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(c.version);
        detail->gotoshare();
        settle();
        auto sheet = detail->shareView();
        ASSERT_TRUE(sheet);
        const auto& items = sheet->itemViews();
        ASSERT_EQ(items.size(), c.captions.size());
        // Held as a double because 320 / 3 in whole numbers would be 106 and shift the expected
        // frames.
        const double n = static_cast<double>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto frame = items[i]->frame();
            EXPECT_NEAR(frame.origin.x, static_cast<double>(i) * 320 / n, 1e-9);
            EXPECT_EQ(frame.origin.y, 30);
            EXPECT_NEAR(frame.size.width, 320 / n, 1e-9);
            EXPECT_EQ(frame.size.height, 115);
            EXPECT_EQ(items[i]->superview(), sheet->contentView());
            EXPECT_EQ(items[i]->shareWayBtn()->tag(), static_cast<long>(i));
            // Centred across the item: with four items (80 - 55) / 2 puts the button at x = 12.5.
            EXPECT_EQ(items[i]->shareWayBtn()->frame(), platform::gfx::Rect((320 / n - 55) / 2, 20, 55, 55))
                << "a 4-inch screen";
            // Both accessors must lead to the same button objects, not to equal copies.
            EXPECT_EQ(items[i]->shareWayBtn(), sheet->items()[i]);
            EXPECT_EQ(items[i]->shareWayLabel()->text(), c.captions[i]);
            EXPECT_EQ(items[i]->shareWayLabel()->font(), Font::systemFontOfSize(14));
            EXPECT_EQ(items[i]->shareWayLabel()->textColor(), redPaperColor("666666"));
        }
        // The last item copies the link, with the set's own click code.
        ASSERT_TRUE(driver().tap(items.back()->shareWayBtn()));
        settle();
        // The alert has to be closed before the next version's sheet is opened on the same page.
        ASSERT_TRUE(driver().tapAlertButton("好")) << driver().describeScreen();
        settle();
    }

    // Elsewhere than a 4-inch screen the button sits 10 from the item's top.
    platform::ui::Screen::mainScreen().setBoundsSize({ 375, 667 });
    auto item = DetailShareImageView::initWithFrame({ 0, 30, 125, 115 });
    // With an item 125 wide, (125 - 55) / 2 gives 35 for the button and (125 - 75) / 2 gives 25
    // for the label. The button ends at 65 and the label starts 10 below it.
    EXPECT_EQ(item->shareWayBtn()->frame(), platform::gfx::Rect(35, 10, 55, 55));
    EXPECT_EQ(item->shareWayLabel()->frame(), platform::gfx::Rect(25, 75, 75, 20));
    EXPECT_EQ(item->subviews().size(), 2u);
}

} // namespace

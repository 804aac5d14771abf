// The robot side of the customer service: the answers' styling, the menu-line rule, and the customer-service
// home with its hot questions leading to the robot, whose menu lines ask themselves.

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/Application/MineTabRoads.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"
#include "Src/OnlineCustomerService/Controller/OnlineIntelligentServiceViewController.h"
#include "Src/OnlineCustomerService/Controller/OnlineServiceRootViewController.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceIntelligentMessageDTO.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Src/OnlineCustomerService/View/OnlineServiceAttributedTextView.h"
#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

namespace {

using sandbox::ChatRole;

// Checks the robot's answers from their styling up to whole conversations. The first tests call
// the styling and the menu-line rule directly and count text layouts on a page without an app; the
// fixture's tests launch the app, tap a question and read the page's messages beside the requests
// the sandbox server got. A tap on text goes through robotLineRect(), which turns a piece of an
// answer into a place on screen. Each question that is asked adds two rows, the user's and the
// robot's, and the waits count on that.
TEST(RobotAnswerStyling, MenuLinesAndAddressesTurnBlue)
{
    EXPECT_FALSE(mutableString(""));
    // Attribute indexes count UTF-16 units, not bytes. Four characters and a line break put the
    // "1" at 5, its line ends with the break at 9, and the "2" stands at 10.
    const std::string text = "请选择：\n1.余额\n2.理财\n再见";
    auto styled = mutableString(text);
    ASSERT_TRUE(styled);
    EXPECT_EQ(styled->string(), text);
    auto at = [&](long index) { return styled->attributesAtIndex(index); };
    EXPECT_EQ(at(0).font->pointSize(), 15);
    EXPECT_FALSE(at(0).foregroundColor);
    for (long index : { 5L, 10L, 13L }) { // "1.余额", "2.理财", "再见"
        ASSERT_TRUE(at(index).foregroundColor) << index;
        EXPECT_EQ(*at(index).foregroundColor, onlineServiceQuestionColor());
        EXPECT_EQ(at(index).font->pointSize(), 14);
    }
    const std::string linked = "详见$url=http://h/help$谢谢";
    auto withLink = mutableString(linked);
    ASSERT_TRUE(withLink);
    // The mark "$" is at 2 and "url=" fills 3 to 6, so the address starts at 7.
    EXPECT_FALSE(withLink->attributesAtIndex(3).foregroundColor) << "\"url=\" keeps its colour";
    ASSERT_TRUE(withLink->attributesAtIndex(7).foregroundColor) << "the address after it is blue";
    // Counted on a UTF-16 literal to get the index just after the closing "$": 7 units before the
    // address, 13 in it and the mark make 21, the first character of the closing words.
    EXPECT_FALSE(
        withLink->attributesAtIndex(static_cast<long>(std::u16string(u"详见$url=http://h/help$").size()))
            .foregroundColor);
}

// A new answer costs one layout of its text: its row's height, its cell's bubble and text view all
// use it, however long the conversation.
TEST(RobotChatRows, ANewAnswerIsLaidOutOnce)
{
    // The page is placed in a bare window with a fixed size, so text widths do not depend on an
    // app or a device.
    auto window = platform::ui::Window::create({ 0, 0, 320, 568 });
    auto page = OnlineIntelligentServiceViewController::create();
    page->view()->setFrame(window->bounds());
    window->addSubview(page->view());
    page->loadData();
    // The number is part of the text, so no two answers are equal and a layout made for an earlier
    // one cannot serve a new one.
    auto answer = [](int i) {
        return "第" + std::to_string(i)
            + "个回答：\n1.余额怎么提现\n2.理财收益何时到账\n更多请看$url=http://127.0.0.1/h/"
            + std::to_string(i) + ".html$谢谢";
    };
    // loadData() leaves one row, the greeting, and these calls add 39, so the next answer, number
    // 40, lands in row 40. The same numbers serve as text and as row index below.
    for (int i = 1; i < 40; ++i)
        page->append(i % 2, answer(i));
    window->layoutIfNeeded();
    std::shared_ptr<platform::ui::TableView> table;
    for (const auto& child : page->view()->subviews()) {
        if (auto found = std::dynamic_pointer_cast<platform::ui::TableView>(child))
            table = found;
    }
    ASSERT_TRUE(table);
    for (int next = 40; next < 43; ++next) {
        // Taken before append(), so a layout made while the row's height is measured counts as
        // well. The difference must be one in total, over height, bubble and text view.
        const long before = platform::gfx::TextLayout::layoutsMadeOnThisThread();
        page->append(1, answer(next));
        // The scroll brings the new row on screen, so that its cell is built inside the counted
        // stretch. Without it the test could pass on the height alone.
        table->scrollToRowAtIndexPath(
            platform::ui::IndexPath(next, 0), platform::ui::TableViewScrollPosition::Bottom, false);
        table->layoutIfNeeded();
        EXPECT_EQ(platform::gfx::TextLayout::layoutsMadeOnThisThread() - before, 1) << next;
        EXPECT_EQ(table->numberOfRowsInSection(0), next + 1);
        // Its cell was built too (its bubble and text view sized), not only its height asked.
        auto cell = table->cellForRowAtIndexPath(platform::ui::IndexPath(next, 0));
        ASSERT_TRUE(cell);
        EXPECT_FALSE(cell->contentView()->subviews().empty());
    }
}

// A number with or without brackets makes a menu line, even when nothing follows it. The shown
// question drops the number and its mark, so "[3].青禾怎么提高额度" loses "[3]." and "[5]" leaves an empty
// text.
TEST(RobotMenuLines, TheShownQuestionAndWhatCounts)
{
    struct Case {
        const char* line;
        bool menu;
        const char* shown;
    };
    for (const Case& c : { Case { "[3].青禾怎么提高额度", true, "青禾怎么提高额度" },
             Case { "1、余额提现", true, "余额提现" }, Case { "理财", false, "" }, Case { "[5]", true, "" },
             Case { "[5].", true, "" }, Case { "1", true, "" } }) {
        EXPECT_EQ(OnlineIntelligentServiceViewController::isMenuLine(c.line), c.menu) << c.line;
        // The shown text is asked for menu lines alone; the row for a plain line carries an empty
        // one that is not compared.
        if (c.menu) {
            EXPECT_EQ(OnlineIntelligentServiceViewController::shownQuestionForLine(c.line), c.shown)
                << c.line;
        }
    }
}

// Adds a way to touch one line of an answer. A row is a single text view with many lines, so a tap
// by the view would not say which line was meant.
class RobotChatTest : public chattest::ChatAppTest {
protected:
    std::shared_ptr<platform::ui::ViewController> top() const
    {
        return homeNavigation()->topViewController();
    }
    // Copies the texts in row order, the greeting first. The copy is a snapshot: call it again
    // after each new message.
    std::vector<std::string> contents(const OnlineIntelligentServiceViewController& page) const
    {
        std::vector<std::string> lines;
        for (const auto& line : page.allMessagesFrame())
            lines.push_back(line->content);
        return lines;
    }
    // The screen rectangle of the drawn line on which a piece of a row's text starts (the first row
    // on screen that holds it); empty when none does.
    platform::gfx::Rect robotLineRect(const std::string& piece)
    {
        for (const auto& view : driver().visibleViews()) {
            auto text = std::dynamic_pointer_cast<OnlineServiceAttributedTextView>(view);
            if (!text)
                continue;
            const std::string whole = text->displayedText();
            const auto at = whole.find(piece);
            if (at == std::string::npos)
                continue;
            // find() gives a byte offset in UTF-8 while the line ranges count UTF-16 units, so the
            // text before the piece is converted and measured. A Chinese character such as "您"
            // takes three bytes but one unit.
            const long index = static_cast<long>(platform::Text::toUTF16(whole.substr(0, at)).size());
            for (const auto& line : text->lines())
                if (index >= line.range.location && index < line.range.end()) {
                    // A line's origin is on its baseline, so its top lies one ascent higher and
                    // its height is ascent plus descent.
                    const platform::gfx::Rect inView(
                        line.origin.x, line.origin.y - line.ascent, line.width, line.ascent + line.descent);
                    return text->convertRectToView(inView, nullptr);
                }
        }
        return {};
    }
    // A tap in the middle of that line.
    bool tapRobotLine(const std::string& piece)
    {
        const auto rect = robotLineRect(piece);
        // An empty rectangle means the piece is not on screen. Without this check the tap would
        // land at the corner of the window.
        if (rect.size.height <= 0)
            return false;
        return driver().tapAt({ rect.origin.x + std::min(20.0, rect.size.width / 2), rect.midY() })
            != nullptr;
    }
};

// One conversation from start to end, with rows growing from three to five to seven. A later step
// that depends on the count breaks if a tap in between asks something it should not.
TEST_F(RobotChatTest, AHotQuestionOpensTheRobotAskedAndMenuLinesAskThemselves)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    signInDemo();
    settle();
    auto home = OnlineServiceRootViewController::create();
    homeNavigation()->pushViewController(home, false);
    // Five entries are the heading and four questions. The heading shares the list with them,
    // which is why tapping it is tested.
    ASSERT_TRUE(runMainUntil([&] { return home->questions().size() == 5; }, 30)) << driver().describeScreen();
    EXPECT_EQ(home->questions()[0], OnlineServiceRootViewController::kHeading);
    EXPECT_EQ(home->title(), "客服小澈");
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kHotQuestionsPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("top"), "100");
    ASSERT_TRUE(driver().tapText(OnlineServiceRootViewController::kHeading)) << driver().describeScreen();
    settle();
    EXPECT_EQ(top(), home) << "the heading opens nothing";

    ASSERT_TRUE(driver().tapText("如何给余额充值")) << driver().describeScreen();
    std::shared_ptr<OnlineIntelligentServiceViewController> robot;
    ASSERT_TRUE(runMainUntil(
        [&] {
            robot = std::dynamic_pointer_cast<OnlineIntelligentServiceViewController>(top());
            // The three rows are the greeting, the hot question as the user's line and the robot's
            // answer. Waiting for all three also waits for the reply.
            return robot && robot->allMessagesFrame().size() == 3;
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(contents(*robot)[0], OnlineIntelligentServiceViewController::kGreeting);
    EXPECT_EQ(contents(*robot)[1], "如何给余额充值");
    EXPECT_EQ(robot->allMessagesFrame()[1]->type, 0);
    // rfind with position 0 looks at the start alone, so this asks whether the answer begins with
    // these words.
    EXPECT_EQ(contents(*robot)[2].rfind("您可以这样充值", 0), 0u);
    const auto asked = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath);
    ASSERT_TRUE(asked);
    const std::string chatId = asked->field("chatId");
    EXPECT_EQ(chatId.size(), 36u);
    settle();

    // A menu line of the answer: the user line shows its question, the whole line is asked.
    // The list reloads inside the tap.
    ASSERT_TRUE(tapRobotLine("[2].选择充值并输入金额")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return robot->allMessagesFrame().size() == 5; }, 30));
    // The two texts differ on purpose: the row shows the question without "[2].", while the
    // request carries the line whole and the same chat id as before.
    EXPECT_EQ(contents(*robot)[3], "选择充值并输入金额");
    EXPECT_EQ(apptest::appServer()
                  .lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)
                  ->field("msgContent"),
        "[2].选择充值并输入金额");
    EXPECT_EQ(
        apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)->field("chatId"),
        chatId);
    // A plain line asks nothing.
    settle();
    // The answer's own first line asks nothing.
    const std::string answer = contents(*robot)[4];
    // The answer is cut at its first line break. An answer without one is taken whole, because
    // find() then gives npos.
    ASSERT_TRUE(tapRobotLine(answer.substr(0, answer.find('\n')))) << answer;
    settle();
    EXPECT_EQ(robot->allMessagesFrame().size(), 5u);

    // Typed: empty is refused, then a question goes out.
    ASSERT_TRUE(driver().tap(robot->sendBtn()));
    EXPECT_TRUE(waitForText("发送的内容不能为空！", 5));
    advance(5); // the tip goes by itself
    // The input bar grows with the text up to three lines.
    const double bar = robot->inputBarHeight();
    ASSERT_TRUE(driver().tap(robot->messageField()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().typeText("请问理财产品的收益是每天都会计算吗"));
    ASSERT_TRUE(driver().typeText("周末和节假日有没有收益到账时间是几点"));
    const double grown = robot->inputBarHeight();
    EXPECT_GT(grown, bar);
    ASSERT_TRUE(
        driver().typeText("另外如果我想提前赎回需要支付手续费吗大概多久可以到账呢谢谢再补充一些文字"));
    const double capped = robot->inputBarHeight();
    ASSERT_TRUE(driver().typeText("继续输入更多的文字也不会再长高了"));
    EXPECT_EQ(robot->inputBarHeight(), capped);
    // Replaces all the text typed for the height check, so that a short question is what gets
    // sent.
    robot->messageField()->setText("你好");
    robot->messageField()->resignFirstResponder();
    settle();
    ASSERT_TRUE(driver().tap(robot->sendBtn())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return robot->allMessagesFrame().size() == 7; }, 30));
    EXPECT_TRUE(robot->messageField()->text().empty());
    EXPECT_EQ(robot->inputBarHeight(), bar) << "sent: the bar is one line again";

    // Leaving drops the chat id: the next conversation gets a new one.
    robot->backNavItemTapped();
    settle();
    // The id is kept in shared state that outlives the page, so going back must clear it.
    // Otherwise the next question would join the old conversation.
    EXPECT_TRUE(OnlineServiceSessionStatusInfo::sharedStatusInfo().chatId().empty());
    ASSERT_TRUE(driver().tapText("提现多久到账"));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return apptest::appServer()
                       .receivedRequests(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)
                       .size()
                == 4;
        },
        30));
    EXPECT_NE(
        apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)->field("chatId"),
        chatId);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("robot-chat.png")));
}

// The entry page has no row of its own on the "我的" tab any more: it is opened by its class name on the
// tab's navigation, as a feature entry would.
TEST_F(RobotChatTest, TheEntryPageOpensByItsClassNameAndItsQuestionsAskTheRobot)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    auto tabBar = delegate_->tabBarVC();
    tabBar->tabBarSetSelectedIndex(4);
    settle(2);
    // The tab's first-use guide covers the screen until a touch.
    ASSERT_TRUE(driver().findByClass<AssetsNewGuideUIView>()) << driver().describeScreen();
    ASSERT_TRUE(minetab::passGuide(driver())) << driver().describeScreen();
    auto mine
        = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
    ASSERT_TRUE(mine);
    // Asserted before makePage(), so that a missing registration is told apart from a page that
    // could not be made.
    ASSERT_TRUE(KVPageClassRegistry::isRegistered("OnlineServiceRootViewController"));
    auto entry = KVPageClassRegistry::makePage("OnlineServiceRootViewController");
    ASSERT_TRUE(entry);
    // Set before the push, since the flag governs how the push treats the tab bar.
    entry->setHidesBottomBarWhenPushed(true);
    mine->pushViewController(entry, true);
    std::shared_ptr<OnlineServiceRootViewController> home;
    ASSERT_TRUE(runMainUntil(
        [&] {
            home = std::dynamic_pointer_cast<OnlineServiceRootViewController>(mine->topViewController());
            return home && home->questions().size() == 5;
        },
        30))
        << driver().describeScreen();
    settle();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("mine-customer-service.png")));
    ASSERT_TRUE(driver().tapText("提现多久到账")) << driver().describeScreen();
    std::shared_ptr<OnlineIntelligentServiceViewController> robot;
    ASSERT_TRUE(runMainUntil(
        [&] {
            robot = std::dynamic_pointer_cast<OnlineIntelligentServiceViewController>(
                mine->topViewController());
            return robot && robot->allMessagesFrame().size() == 3;
        },
        30))
        << driver().describeScreen();
    EXPECT_EQ(contents(*robot)[1], "提现多久到账");
    EXPECT_EQ(apptest::appServer()
                  .lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)
                  ->field("msgContent"),
        "提现多久到账");
    settle();

    // The greeting's lines by their baselines: just under the second line's baseline is already the
    // third line's (a menu line); the second line itself and the space under the last baseline report
    // nothing. The list goes back to its top, where the greeting is.
    auto list = driver().findByClass<platform::ui::TableView>();
    ASSERT_TRUE(list);
    // The question and its answer have moved the list down. Both rectangles are taken after the
    // scroll, because they are screen positions and would be out of date otherwise.
    list->scrollToRowAtIndexPath({ 0, 0 }, platform::ui::TableViewScrollPosition::Top, false);
    runMainUntilIdle();
    const auto second = robotLineRect("小澈来解决亲的烦恼");
    const auto third = robotLineRect("[1].理财怎么变现");
    ASSERT_GT(second.size.height, 0) << driver().describeScreen();
    ASSERT_GT(third.size.height, 0);
    const std::size_t rows = robot->allMessagesFrame().size();
    // A third of the way down is still above the line's baseline, so the touch belongs to this
    // plain line.
    ASSERT_TRUE(driver().tapAt({ second.origin.x + 20, second.origin.y + second.size.height / 3 }))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(robot->allMessagesFrame().size(), rows) << "a plain line asks nothing";
    // One point above the line's bottom edge is below its baseline, in the descent. With a top at
    // 100, an ascent of 12 and a descent of 4, the baseline is 112 and the touch at 115, so the
    // menu line under it is asked.
    ASSERT_TRUE(driver().tapAt({ second.origin.x + 20, second.origin.y + second.size.height - 1 }))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return robot->allMessagesFrame().size() == rows + 2; }, 30))
        << "between the baselines: the lower line";
    EXPECT_EQ(contents(*robot)[rows], "理财怎么变现");
    EXPECT_EQ(apptest::appServer()
                  .lastRequest(sandbox::HostRole::Chat, ChatRole::kAskRobotPath)
                  ->field("msgContent"),
        "[1].理财怎么变现");
}
TEST_F(RobotChatTest, WithoutHotQuestionsTheAppsOwnListShows)
{
    // The reply is well formed but its list of questions is empty, so the page falls back because
    // nothing was offered and not because the request failed. The handler is put in place before
    // the launch, ahead of the request.
    sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::Chat, "GET",
        ChatRole::kHotQuestionsPath, [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                platform::Value::dictionary({ { "question", platform::Value::array() } }));
        });
    launchApp();
    auto home = OnlineServiceRootViewController::create();
    homeNavigation()->pushViewController(home, false);
    ASSERT_TRUE(runMainUntil([&] { return !home->questions().empty(); }, 30));
    // The page is compared with the service's own list by size and by its first entry, which is
    // the heading and not a question.
    const auto list = OnlineServiceIntelligentService::defaultFAQListArray();
    ASSERT_EQ(home->questions().size(), list.size());
    EXPECT_EQ(home->questions()[0], "亲，您有以下问题需要解决么？");
}

} // namespace

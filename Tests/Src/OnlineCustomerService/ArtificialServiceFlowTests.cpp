// The human-agent chat as a user walks it: "在线客服" on the home grid, the sign-in, "正在连接...", the
// queue with people ahead, a message typed while waiting, the agent taking the chat, messages both ways
// through the long poll, an emoji, the rating, the agent's end and the refused send after it; and the
// idle warning and end.

#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"
#include "Src/OnlineCustomerService/Service/OnlineServiceIntelligentService.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Src/UIWebView/KVFeatureWebPages.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::ChatRole;

// Adds to the shared chat fixture what these tests repeat: opening the page, sending a typed line,
// and reading a row or its sending mark. The tests compare three views of the same chat: the
// page's rows, the requests the server counted and the session kept in the sandbox store. These do
// not change at the same moment, which is why many checks wait with runMainUntil.
class ArtificialServiceFlowTest : public chattest::ChatAppTest {
protected:
    std::shared_ptr<KVArtificialServiceViewController> openChatPage() { return openChattingPage(false); }
    // Asked of the store on each call and not cached, so it means the newest chat at that moment;
    // use it once the session has been opened.
    std::string chatId() const { return ChatRole::latestChatId(store()); }
    // Types into the chat input and sends with the return key. The main loop runs after the tap so
    // that the input has the focus before text arrives. A failed ASSERT here leaves this helper
    // but not the calling test, whose next checks still run.
    void type(const std::string& text)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input"))) << driver().describeScreen();
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(text));
        ASSERT_TRUE(driver().pressReturn());
        runMainUntilIdle();
    }
    static std::string title(const KVArtificialServiceViewController& page) { return page.title(); }
    // Uses at(), so a wrong index throws instead of reading past the end. The message belongs to
    // the page's list: fetch it again after the list may have changed, because row numbers shift
    // when the queue notice goes.
    static const KVOnlineMessageDTO& row(const KVArtificialServiceViewController& page, std::size_t index)
    {
        return *page.messageDataArr().at(index);
    }
    // Whether the row's sending indicator is on screen (own rows being sent only).
    bool sendingMarkShown(KVArtificialServiceViewController& page, long index)
    {
        // False also covers a row that has no cell or no bubble at the moment, so a negative check
        // is meaningful only for a row known to be on screen.
        auto cell = page.chatTableView()->cellForRowAtIndexPath(platform::ui::IndexPath(index, 0));
        if (!cell)
            return false;
        auto bubble = cell->contentView()->viewWithTag(KVArtificialServiceViewController::kBubbleTag);
        if (!bubble)
            return false;
        // Looks at the bubble's direct subviews only; a mark nested deeper would not be found.
        for (const auto& view : bubble->subviews())
            if (view->accessibilityIdentifier() == "chat.row.sending" && !view->isHidden())
                return true;
        return false;
    }
};

// One chat from queue to end, where each stage relies on the one before. Row numbers move on the
// way: while queueing, row 0 is the notice and row 1 the typed message; once the agent takes over,
// the notice is gone, the message is row 0 and the two welcome rows follow it.
TEST_F(ArtificialServiceFlowTest, QueueThenChatBothWaysRatingAndTheAgentsEnd)
{
    // Set before the page opens, so that the session request already finds people ahead and the
    // page goes to the queue instead of straight to an agent.
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 3));
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(
        runMainUntil([&] { return title(*page) == KVArtificialServiceViewController::kQueueingTitle; }, 30))
        << title(*page) << "\n"
        << driver().describeScreen();
    EXPECT_EQ(visitorCommands("b2cChat"), 1u);
    ASSERT_FALSE(page->messageDataArr().empty());
    ASSERT_TRUE(row(*page, 0).isAttributedText);
    EXPECT_EQ(row(*page, 0).messageAttributedText->string(),
        "亲,当前咨询较多,您前面还有3人等待服务,客服MM马上就来,稍等哦...");
    EXPECT_FALSE(page->reviewButton()->isEnabled());

    // Typed while waiting: shown with its sending mark, held for the agent.
    type("我的提现没到账");
    ASSERT_EQ(page->messageDataArr().size(), 2u);
    EXPECT_TRUE(row(*page, 1).isFromMe);
    // As these tests use it, status 0 is a message still being sent, 1 one that was sent and 2 one
    // that failed.
    EXPECT_EQ(row(*page, 1).messageStatus, 0);
    EXPECT_TRUE(sendingMarkShown(*page, 1));
    // The row exists on the page alone so far; no send request may leave before an agent has taken
    // the chat.
    EXPECT_EQ(chatRequests(ChatRole::kSendPath), 0u);

    // The count of people ahead is refreshed every 3 s in row 0.
    ASSERT_TRUE(ChatRole::setPeopleAhead(store(), 1));
    advance(3);
    ASSERT_TRUE(runMainUntil(
        [&] { return row(*page, 0).messageAttributedText->string().find("还有1人") != std::string::npos; },
        10));
    EXPECT_EQ(page->messageDataArr().size(), 2u) << "the notice replaced itself";

    // The agent takes the chat: the title, the welcome rows, the queued message sent.
    ASSERT_FALSE(ChatRole::takeChat(store()).empty());
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 10))
        << driver().describeScreen();
    EXPECT_TRUE(page->reviewButton()->isEnabled());
    // The store holds the message before the page has handled the answer to its send, so the row's
    // change to status 1 gets a wait of its own below.
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId()).size() == 1; }, 30));
    // Guards the fixed indices 0 to 2 read next. The queued message keeps its place ahead of the
    // welcome rows although it was sent after the agent came.
    ASSERT_GE(page->messageDataArr().size(), 3u);
    EXPECT_FALSE(row(*page, 0).isAttributedText) << "the notice left with the queue";
    EXPECT_EQ(row(*page, 0).messageText, "我的提现没到账");
    ASSERT_TRUE(runMainUntil([&] { return row(*page, 0).messageStatus == 1; }, 10))
        << "the queued row is marked sent";
    EXPECT_EQ(row(*page, 1).messageText, OnlineServiceSessionStatusInfo::kWelcomeText);
    EXPECT_EQ(row(*page, 2).messageText, "请问有什么可以帮您？");
    EXPECT_TRUE(driver().findByText(OnlineServiceSessionStatusInfo::kWelcomeText));

    // The agent's reply arrives through the poll.
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId(), "100", "已为您查询，预计两小时内到账"));
    ASSERT_TRUE(waitForText("已为您查询，预计两小时内到账", 60)) << driver().describeScreen();
    EXPECT_GE(chatRequests(ChatRole::kFetchPath), 1u);

    // An emoji goes out by its code.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.emojiButton")));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.emoji.001"))) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId()).size() == 2; }, 30));
    // Index 1, because the message typed in the queue is index 0. The server receives the emoji's
    // text code, while the page keeps a row of type 1 for it.
    EXPECT_EQ(ChatRole::visitorMessages(store(), chatId())[1]["content"],
        Value(OnlineServiceEmojiTable::codeForName("001")));
    EXPECT_EQ(page->messageDataArr().back()->messageType, 1);
    ASSERT_TRUE(runMainUntil([&] { return page->messageDataArr().back()->messageStatus == 1; }, 10));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.emojiButton")))
        << driver().describeScreen();
    runMainUntilIdle();

    // Rated "满意".
    ASSERT_TRUE(driver().tap(page->reviewButton()));
    runMainUntilIdle();
    ASSERT_TRUE(driver().findByText("请对我们的服务做出评价")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("满意"));
    ASSERT_TRUE(waitForText(KVArtificialServiceViewController::kRatedTip, 30)) << driver().describeScreen();
    EXPECT_EQ(ChatRole::session(store(), chatId())["opinion"], Value("1"));
    // The reason field must be present but empty: a satisfied grade still writes the opinion and
    // gives no reason with it.
    EXPECT_EQ(ChatRole::session(store(), chatId())["unsatisfy"], Value(""))
        << "no reason with a satisfied grade";
    EXPECT_TRUE(page->isOpinion());
    // A chat is rated once: the button that the agent's arrival enabled goes off again after the
    // rating.
    EXPECT_FALSE(page->reviewButton()->isEnabled());
    settle(6);

    // The agent ends: the footer, and sends are refused from then on.
    ASSERT_TRUE(ChatRole::endByAgent(store(), chatId()));
    ASSERT_TRUE(waitForText("会话结束", 60)) << driver().describeScreen();
    // The status is held by a shared object and not by the page; 3 is its value once the session
    // has ended.
    EXPECT_EQ(OnlineServiceSessionStatusInfo::sharedStatusInfo().status(), 3);
    EXPECT_FALSE(page->isPolling());
    auto footer = page->chatTableView()->footerViewForSection(0);
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer->frame().size.height, 122);
    // Both counts are taken before typing, so the refused message can be shown to add neither a
    // row nor a request. Comparing with fixed totals would tie this step to all the sends above.
    const std::size_t sends = chatRequests(ChatRole::kSendPath);
    const std::size_t rows = page->messageDataArr().size();
    type("还有一个问题");
    EXPECT_TRUE(driver().findByText(KVArtificialServiceViewController::kSessionEndedTip))
        << driver().describeScreen();
    EXPECT_EQ(page->messageDataArr().size(), rows);
    EXPECT_EQ(chatRequests(ChatRole::kSendPath), sends);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("chat-ended.png")));

    // After the end the back button leaves at once.
    page->backNavItemTapped();
    settle();
    EXPECT_NE(homeNavigation()->topViewController(), page);
}

// Follows a picture both ways. The visitor's is uploaded first and its message then carries the
// address the upload produced; the agent's arrives as an address that the page has to load.
TEST_F(ArtificialServiceFlowTest, PicturesGoUpBeforeTheirMessageAndTheAgentsComeDownByWebAddressOnly)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    // The number of rows already present depends on the welcome messages, so the rows below are
    // counted from here: own picture at before, the agent's two at before + 1 and before + 2.
    const std::size_t before = page->messageDataArr().size();
    page->sendPictures(
        { platform::gfx::Image::imageWithColor(platform::gfx::Color(0.9, 0.3, 0.2), { 300, 150 }) });
    // Checked without running the main loop: the row is added within sendPictures itself, ahead of
    // the upload.
    ASSERT_EQ(page->messageDataArr().size(), before + 1);
    EXPECT_EQ(row(*page, before).messageType, 0);
    EXPECT_EQ(row(*page, before).bubbleViewheight, 61 + 29);
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId()).size() == 1; }, 30));
    const auto sent = ChatRole::visitorMessages(store(), chatId())[0];
    EXPECT_EQ(sent["msgType"], Value("101"));
    const std::string address = sent["content"].string();
    // rfind with position 0 can match only at the start, so this tests that the address begins
    // with the chat host's base URL followed by the picture prefix.
    EXPECT_EQ(address.rfind(
                  apptest::appServer().baseURL(sandbox::HostRole::Chat, true) + ChatRole::kPicturePrefix, 0),
        0u)
        << address;
    auto upload = apptest::appServer().lastRequest(sandbox::HostRole::Chat, ChatRole::kUploadPath);
    ASSERT_TRUE(upload);
    // A single part is expected, and its name, file name and content type are compared literally
    // since they make up the upload request's format.
    ASSERT_EQ(upload->files.size(), 1u);
    EXPECT_EQ(upload->files[0].name, "file");
    EXPECT_EQ(upload->files[0].fileName, "lalal");
    EXPECT_EQ(upload->files[0].contentType, "image/png/jpeg");
    ASSERT_TRUE(runMainUntil([&] { return row(*page, before).messageStatus == 1; }, 10));

    // The agent's pictures: a web address is fetched, anything else keeps an empty row.
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId(), "101", "file:///etc/passwd"));
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId(), "101", address));
    // Three more rows than at the start: the visitor's picture and both of the agent's. The
    // refused address still takes a row, just without an image.
    ASSERT_TRUE(runMainUntil([&] { return page->messageDataArr().size() == before + 3; }, 60));
    EXPECT_FALSE(row(*page, before + 1).messageImage) << "not loaded from a file address";
    ASSERT_TRUE(row(*page, before + 2).messageImage);
    // The agent's message reuses the address of the visitor's upload, so a width of 300 shows that
    // the 300 by 150 picture made above survived the upload and the download.
    EXPECT_EQ(row(*page, before + 2).messageImage->size().width, 300);
    EXPECT_EQ(row(*page, before + 2).messageImageAddress, address);
    EXPECT_FALSE(row(*page, before + 2).isFromMe);
}

// Guards against a double tap sending the same question twice. The limit is one of time and not of
// content: the same question is accepted again once two seconds have passed.
TEST_F(ArtificialServiceFlowTest, ACommonQuestionIsTakenOncePerTwoSeconds)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    settle(2);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.moreButton")));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.faq")))
        << driver().describeScreen();
    runMainUntilIdle();
    const std::string question = "转账失败了怎么办？";
    // Counted with the question list already open, so that the difference below comes from the
    // taps alone.
    const std::size_t rows = page->messageDataArr().size();
    ASSERT_TRUE(driver().tapText(question)) << driver().describeScreen();
    // The clock is not advanced between the two taps, so the second falls well inside the two
    // seconds.
    ASSERT_TRUE(driver().tapText(question)) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_EQ(page->messageDataArr().size(), rows + 1) << "the second tap within 2 s is dropped";
    // Waits for the first send to reach the store before moving the clock, so the count of 2
    // further down can only come from the third tap.
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId()).size() == 1; }, 30));
    advance(2);
    ASSERT_TRUE(driver().tapText(question));
    ASSERT_TRUE(runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId()).size() == 2; }, 30));
    EXPECT_EQ(ChatRole::visitorMessages(store(), chatId())[1]["content"], Value(question));
}

// Types four pieces of text into one input and compares bar heights. The first three must each
// leave the bar at its expected step, the fourth must change nothing, and sending must bring back
// the starting height.
TEST_F(ArtificialServiceFlowTest, TheInputBarGrowsWithTheTextUpToThreeLinesAndShrinksWhenSent)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    runMainUntilIdle();
    EXPECT_EQ(page->inputBarHeight(), KVArtificialServiceViewController::kInputBarHeight);
    ASSERT_TRUE(driver().typeText("请问我的提现申请"));
    const double oneLine = page->inputBarHeight();
    ASSERT_TRUE(driver().typeText("已经提交三天了为什么还没有到账呢"));
    // The heights are compared with one another and not with fixed numbers, so the test does not
    // depend on the font's line height.
    const double twoLines = page->inputBarHeight();
    EXPECT_GT(twoLines, oneLine);
    ASSERT_TRUE(
        driver().typeText("麻烦帮我查一下银行卡尾号是八八八八的那一笔谢谢您啦另外还想问一下手续费是多少"));
    const double capped = page->inputBarHeight();
    ASSERT_TRUE(driver().typeText("再多打一些字也不会让输入框继续变高了"));
    EXPECT_EQ(page->inputBarHeight(), capped) << "three lines at most";
    // Needed beside the equality above: a bar that had stopped growing at two lines would pass
    // that check but fail this one.
    EXPECT_GT(capped, twoLines);
    // The bar's hairlines stay on its top and bottom edges as it grows.
    auto topLine = driver().findByAccessibilityId("chat.input.topLine");
    // Looked up while the bar is at its full height, since a line placed for the one-line bar
    // would then sit in the wrong spot.
    auto bottomLine = driver().findByAccessibilityId("chat.input.bottomLine");
    ASSERT_TRUE(topLine && bottomLine);
    EXPECT_DOUBLE_EQ(topLine->frame().origin.y, 0);
    EXPECT_DOUBLE_EQ(topLine->frame().size.height, 0.5);
    EXPECT_DOUBLE_EQ(bottomLine->frame().size.height, 0.5);
    // The frame is relative to the bar, so the lower line must start half a point above the bar's
    // current bottom edge. The next check ties that same bar to the capped height.
    EXPECT_DOUBLE_EQ(bottomLine->frame().origin.y, bottomLine->superview()->bounds().size.height - 0.5);
    EXPECT_DOUBLE_EQ(bottomLine->superview()->bounds().size.height, capped);
    ASSERT_TRUE(driver().pressReturn());
    runMainUntilIdle();
    EXPECT_EQ(page->inputBarHeight(), KVArtificialServiceViewController::kInputBarHeight)
        << "sent: back to one line";
}

// The empty input shows its placeholder as its text: a finger on that text starts the typing, and the
// text is gone from the screen once something is typed.
TEST_F(ArtificialServiceFlowTest, TheEmptyInputShowsItsPlaceholderAsTextAFingerCanFind)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    const std::string placeholder = KVArtificialInputView::kPlaceHolder;
    // Checks the screen description as well as the tap below: the placeholder must be listed as
    // visible text for a text search to find it.
    EXPECT_NE(driver().describeScreen().find(placeholder), std::string::npos) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText(placeholder)) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(page->inputTextView()->isFirstResponder());
    ASSERT_TRUE(driver().typeText("你好"));
    EXPECT_EQ(page->inputTextView()->displayedText(), "你好");
    EXPECT_FALSE(driver().findByText(placeholder)) << "typed text replaces the placeholder";
    // One deletion for each of the two typed characters; the placeholder may return only when the
    // input is empty again.
    ASSERT_TRUE(driver().deleteBackward());
    ASSERT_TRUE(driver().deleteBackward());
    EXPECT_TRUE(driver().findByText(placeholder)) << "emptied, the placeholder is back";
}

// Walks through the warning and the end that follow silence, each set to 60 s here. The agent's
// reply comes after 30 s and a further 40 s pass: 70 s since the start, but about 40 s since the
// reply, so no warning is due yet. It has to appear within the next 30 s, and the end within 70 s
// after that.
TEST_F(ArtificialServiceFlowTest, AQuietChatIsWarnedThenEndedAndEveryNewRowRestartsTheWait)
{
    // Stored before the page opens, so that the session is created with these times and this
    // warning text.
    ASSERT_TRUE(ChatRole::setSessionSettings(store(), "", "60", "60", "亲，您还在吗？"));
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30))
        << driver().describeScreen();
    settle(2);
    // Half-way a message of the agent restarts the 60-s wait.
    advance(30);
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId(), "100", "您好"));
    ASSERT_TRUE(waitForText("您好", 40));
    advance(40);
    EXPECT_FALSE(driver().findByText("亲，您还在吗？")) << "the reply restarted the wait";
    ASSERT_TRUE(waitForText("亲，您还在吗？", 30));
    // The warning by itself must not end the chat; the end request belongs to the second wait.
    EXPECT_EQ(visitorCommands("endChat"), 0u);
    ASSERT_TRUE(runMainUntil([&] { return visitorCommands("endChat") == 1; }, 70));
    ASSERT_TRUE(waitForText("会话结束", 10)) << driver().describeScreen();
    // Checked in the store too: the page has to end the session on the server and not merely show
    // its footer.
    EXPECT_EQ(ChatRole::session(store(), chatId())["status"], Value("ended"));
    EXPECT_FALSE(page->isPolling());
}

// A server that answers "poll again" at once is not polled in a loop: each next poll waits a short
// delay on the platform clock, growing while the answers keep coming back at once; a message resets it.
TEST_F(ArtificialServiceFlowTest, PollAgainNoticesWaitAGrowingDelayInsteadOfLooping)
{
    using Page = KVArtificialServiceViewController;
    // With a hold of 0 seconds the server answers a poll at once instead of keeping it open, which
    // is the case that would otherwise turn into a tight loop. Set before the page opens, so its
    // first poll is answered this way too.
    ChatRole::releasePolls(false);
    ChatRole::setHoldSeconds(0);
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    ASSERT_TRUE(runMainUntil([&] { return page->isWaitingToPoll(); }, 30)) << "a quick \"2\" waits";
    // The test keeps its own copy of the schedule. With a first delay d the waits run d, 2d, 4d
    // and so on, each limited by the cap.
    double expected = Page::kFirstNoticeDelay;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const std::size_t polls = chatRequests(ChatRole::kCometPath);
        // Runs all the work that is ready without moving the clock; a page that polled again
        // directly would raise the count here.
        runMainUntilIdle();
        EXPECT_EQ(chatRequests(ChatRole::kCometPath), polls) << "nothing is asked while the clock stands";
        // The delay of the wait now running is the one before the doubling.
        advance(expected * 0.9);
        // Nine tenths of the delay have passed and the poll must still be held back, which catches
        // a delay shorter than planned.
        EXPECT_EQ(chatRequests(ChatRole::kCometPath), polls);
        // The last tenth plus a millisecond, so that rounding in the two partial steps cannot
        // leave the clock just short of the due time.
        advance(expected * 0.1 + 0.001);
        // Waits for one more poll and for the page to be waiting again, so that the next round
        // starts from a delay that is already running.
        ASSERT_TRUE(runMainUntil(
            [&] { return chatRequests(ChatRole::kCometPath) == polls + 1 && page->isWaitingToPoll(); }, 30));
        expected = std::min(expected * 2, Page::kNoticeDelayCap);
    }
    // noticeRetryDelay() is the delay for the wait after the current one. It is doubled when a
    // wait begins, so here it has already reached the cap.
    EXPECT_EQ(page->noticeRetryDelay(), Page::kNoticeDelayCap);

    // A message ("1") resets the delay: the next quick "2" waits the first delay again.
    ASSERT_TRUE(ChatRole::agentSend(store(), chatId(), "100", "您好"));
    // The page may still be in a wait as long as the cap; moving the clock by that much lets the
    // next poll go out and bring the message.
    advance(Page::kNoticeDelayCap);
    ASSERT_TRUE(waitForText("您好", 30));
    ASSERT_TRUE(runMainUntil([&] { return page->isWaitingToPoll(); }, 30));
    // Twice the first delay means that the wait now running is the first delay itself, with the
    // doubling already done for the one after it.
    EXPECT_EQ(page->noticeRetryDelay(), Page::kFirstNoticeDelay * 2);
    // Puts the hold time back: it is set through a static call and not through this test's store,
    // so later tests could otherwise run with 0.
    ChatRole::setHoldSeconds(ChatRole::kDefaultHoldSeconds);
}

// During a running chat, back opens a dialog and does not leave at once. Confirming it sends the
// end request, and the page goes after that.
TEST_F(ArtificialServiceFlowTest, BackWhileChattingAsksToRateFirstAndLeavingEndsTheChat)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    page->backNavItemTapped();
    runMainUntilIdle();
    ASSERT_TRUE(driver().findByText("您将结束本次对话")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("满意")) << "an unrated chat offers the rating with leaving";
    ASSERT_TRUE(driver().tapText("结束对话"));
    // Waits for exactly one end request before checking the page, as leaving and ending are both
    // started by the same tap.
    ASSERT_TRUE(runMainUntil([&] { return visitorCommands("endChat") == 1; }, 30));
    settle();
    EXPECT_NE(homeNavigation()->topViewController(), page);
    EXPECT_FALSE(page->isPolling());
    EXPECT_EQ(ChatRole::session(store(), chatId())["status"], Value("ended"));
}

// Covers agents going off duty between the duty check and the session request. The page then has
// no session: it keeps its connecting title, does not poll, and cannot deliver what is typed.
TEST_F(ArtificialServiceFlowTest, NoAgentOnDutyLeavesThePageConnectingWithTheHotline)
{
    auto& server = apptest::appServer();
    // The duty check passes, the session request finds nobody left.
    sandboxtest::overrideHandler(server, sandbox::HostRole::Chat, "POST", ChatRole::kVisitorPath,
        [&server, pass = server.handlerFor(sandbox::HostRole::Chat, "POST", ChatRole::kVisitorPath)](
            const sandbox::SandboxRequest& request) {
            // Duty is switched off at the session command alone; the earlier check goes through
            // this same path and must still find agents present.
            if (request.field("cmd") == "b2cChat")
                (void)ChatRole::setAgentsOnDuty(server.store(), false);
            return pass(request);
        });
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitForText(OnlineServiceIntelligentService::noAgentMessage(), 30))
        << driver().describeScreen();
    EXPECT_EQ(title(*page), KVArtificialServiceViewController::kConnectingTitle);
    EXPECT_FALSE(page->reviewButton()->isEnabled());
    EXPECT_FALSE(page->isPolling());
    // Typed now it can never go out: marked failed at once.
    advance(5);
    type("有人吗");
    // The typed message is the only row: without an agent there are neither welcome rows nor a
    // queue notice.
    ASSERT_EQ(page->messageDataArr().size(), 1u);
    // Status 2 straight away, unlike in the queue, where the same typing leaves a row at 0 that
    // waits for an agent.
    EXPECT_EQ(row(*page, 0).messageStatus, 2);
    EXPECT_FALSE(sendingMarkShown(*page, 0));
    EXPECT_EQ(chatRequests(ChatRole::kSendPath), 0u);
    // Back while connecting leaves at once.
    page->backNavItemTapped();
    settle();
    EXPECT_NE(homeNavigation()->topViewController(), page);
}

TEST_F(ArtificialServiceFlowTest, AUserWithoutCustomerNumberIsSentToTheTrustLoginAndClosingItLeaves)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    signInDemo();
    settle();
    // Removed after signing in, which fills the user record, and before the page is created, so
    // that the page finds no number when it tries to connect.
    UserCenter::defaultCenter().userInfoDTO()->setCustNum(std::nullopt);
    auto page = KVArtificialServiceViewController::create();
    homeNavigation()->pushViewController(page, false);
    settle();
    std::shared_ptr<KVProtocolNavigationController> flow;
    // Follows the chain of presented pages from the tab bar and stops at the first protocol
    // navigation controller, so the trust login is found even when another page lies beneath it.
    for (auto shown = delegate_->tabBarVC()->presentedViewController(); shown && !flow;
         shown = shown->presentedViewController())
        flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(shown);
    ASSERT_TRUE(flow) << driver().describeScreen();
    auto web = std::dynamic_pointer_cast<KVTrustLoginWebViewController>(flow->topViewController());
    ASSERT_TRUE(web);
    EXPECT_NE(web->webUrlStr().find("/trustLogin?sysCode=tessaro&agentType=wap&targetUrl="
                  + KVTrustLoginWebViewController::finishingAddress()),
        std::string::npos)
        << web->webUrlStr();
    EXPECT_EQ(visitorCommands("b2cChat"), 0u) << "no session without a customer number";
    // Closes the page without completing the login. The user still has no customer number, so the
    // chat cannot connect and must leave as well.
    web->closeWebView();
    settle();
    EXPECT_NE(homeNavigation()->topViewController(), page) << "closing the trust login leaves the chat";
}

// The successful counterpart of the previous test: an account without a customer number signs in,
// passes through the trust login, receives a number, is signed in again and gets its chat without
// another tap.
TEST_F(ArtificialServiceFlowTest, TheTrustLoginGivesACustomerNumberAndTheChatConnectsAfterIt)
{
    const std::string alias = ChatRole::kNoCustomerNumberAlias;
    sandbox::WebPagesRole::install(apptest::appServer());
    ASSERT_TRUE(ChatRole::seedNoCustomerNumberAccount(store(), apptest::appLoginRole()));
    settleDeviceLock({ alias });
    // A precondition: if the account already had a number, the chat would connect directly and the
    // checks on the trust login would mean nothing.
    ASSERT_EQ(ChatRole::customerNumber(store(), alias), "");
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    settle();
    ASSERT_TRUE(tapHomeTile("全部应用"));
    ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == "KVAllAppItemViewController"; }, 30));
    settle();
    ASSERT_TRUE(tapHomeTile("在线客服"));
    std::shared_ptr<LoginViewController> login;
    // The condition assigns and tests in one step: login is set on each pass, and the wait ends
    // when the sign-in page is found.
    ASSERT_TRUE(runMainUntil(
        [&] { return static_cast<bool>(login = presentedLoginPage(delegate_->tabBarVC())); }, 10))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(logintest::signInWithSlide(
        environment(), driver(), login, alias, ChatRole::kNoCustomerNumberPassword));
    // A baseline, since earlier steps may already have used this path; what counts below is that
    // the number of requests grows after the trust login.
    const std::size_t signInsBefore
        = apptest::appServer()
              .receivedRequests(sandbox::HostRole::BackEnd, sandbox::LoginRole::kRememberMePath)
              .size();

    // The chat sends the user through the trust login; the passport gives the account its customer
    // number and lands on the finishing address, which closes the web page; the next sign-in carries it.
    std::shared_ptr<KVArtificialServiceViewController> page;
    // Both parts are needed: the chat page must be on top again, with the web page's work done,
    // and one session request must have gone out. The page pointer is renewed on each pass and is
    // used by the checks further down.
    ASSERT_TRUE(runMainUntil(
        [&] {
            page = std::dynamic_pointer_cast<KVArtificialServiceViewController>(
                homeNavigation()->topViewController());
            return page && visitorCommands("b2cChat") == 1;
        },
        120))
        << driver().describeScreen();
    const auto trust = apptest::appServer().lastRequest(sandbox::HostRole::Passport, "/ids/trustLogin");
    ASSERT_TRUE(trust);
    EXPECT_EQ(trust->field("sysCode"), "tessaro");
    EXPECT_EQ(trust->field("targetUrl"), KVTrustLoginWebViewController::finishingAddress());
    const std::string number = ChatRole::customerNumber(store(), alias);
    ASSERT_FALSE(number.empty()) << "the trust login opened the customer account";
    EXPECT_GT(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::BackEnd, sandbox::LoginRole::kRememberMePath)
                  .size(),
        signInsBefore)
        << "signed in again after the trust login";
    // The number is optional, so its presence is asserted before the next line dereferences it.
    // That line then ties the app's user record to the number the server stored.
    ASSERT_TRUE(UserCenter::defaultCenter().userInfoDTO()->custNum());
    EXPECT_EQ(*UserCenter::defaultCenter().userInfoDTO()->custNum(), number);
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << "the trust-login page dismissed itself";
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30)) << title(
        *page) << "\n" << driver().describeScreen();
    // The session has to be opened under the new number, which shows that the chat used the
    // renewed user record and not the one from before the trust login.
    EXPECT_EQ(ChatRole::session(store(), chatId())["cust_no"].string(), number);
    driver().saveScreenshot(outputPath("chat-after-trust-login.png"));
}

} // namespace

namespace {

// With the keyboard up the list slides its first rows under the opening time at its top: the time
// keeps a band of the page's own colour, so no bubble shows through its text. Judged on the pixels
// of the band.
TEST_F(ArtificialServiceFlowTest, TheOpeningTimeStaysClearOfTheBubblesScrolledUnderIt)
{
    auto page = openChatPage();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return title(*page) == ChatRole::demoAgent().nickName; }, 30));
    // At least two rows are needed, so that the list has content to slide upwards when the
    // keyboard takes its space.
    ASSERT_TRUE(runMainUntil([&] { return page->messageDataArr().size() >= 2; }, 30));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    runMainUntilIdle();
    advance(1);
    runMainUntilIdle();
    const auto table = page->chatTableView();
    // Without rows beneath the time, the pixel count would be 0 for the wrong reason; this stops
    // the test from passing on an unscrolled list.
    ASSERT_GT(table->contentOffset().y, 10) << "the case needs rows scrolled under the time";
    auto screen = driver().snapshotScreen();
    ASSERT_TRUE(screen);
    // Converts the table's visible area to screen coordinates, so top is where the band begins
    // whatever the scroll offset is.
    const auto top = table->convertRectToView(table->bounds(), nullptr).origin.y;
    const double scale = screen->scale();
    int white = 0;
    // Samples each point of a strip 34 high and 200 wide, 6800 in all, starting 2 points below the
    // table's top edge to stay off the edge itself.
    for (double y = top + 2; y < top + 36; y += 1) {
        for (double x = 60; x < 260; x += 1) {
            // Positions are in points and the picture is in pixels: at a scale of 2, for example,
            // x = 60 reads pixel column 120.
            const auto c = screen->colorAtPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
            // Pure white stands for a bubble here, so the check relies on bubbles being white and
            // on the page's own colour being darker than 0.99 in at least one channel.
            if (c.red() > 0.99 && c.green() > 0.99 && c.blue() > 0.99)
                ++white;
        }
    }
    EXPECT_EQ(white, 0) << "a bubble shows through the time's band";
}

} // namespace

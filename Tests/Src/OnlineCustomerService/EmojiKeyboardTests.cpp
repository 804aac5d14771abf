// The chat's emoji keyboard: its 62 names on four pages, their places, the page indicator, and the chat
// page sending a picked emoji by its code.

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"
#include "Src/OnlineCustomerService/View/KVOnlineEmojiView.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::Value;
using sandbox::ChatRole;

// The two layout tests check pure arithmetic, from page and slot to emoji number and from page and
// slot to frame, so they need no running app. The last test opens the real chat page through
// ChatAppTest and drives the panel by taps and a swipe. It follows one picked emoji from its
// button to the message stored by the sandbox and the row kept by the page, then closes the panel.
// Its steps build on each other, so their order matters.
TEST(EmojiKeyboardLayout, NamesSkipSevenAndFillFourPagesOfEighteenEighteenEighteenAndEight)
{
    struct Case {
        int page, slot, number;
    };
    // Pages and slots count from 0, and a number of 0 means an empty place. The number is page *
    // 18 + slot + 1, plus one more from 7 on: page 0 slot 6 gives 7, so 8, and page 3 slot 7 gives
    // 62, so 63.
    for (Case c :
        { Case { 0, 0, 1 }, Case { 0, 5, 6 }, Case { 0, 6, 8 }, Case { 0, 17, 19 }, Case { 1, 0, 20 },
            Case { 2, 17, 55 }, Case { 3, 0, 56 }, Case { 3, 7, 63 }, Case { 3, 8, 0 }, Case { 4, 0, 0 } })
        EXPECT_EQ(KVOnlineEmojiView::emojiNumber(c.page, c.slot), c.number) << c.page << "/" << c.slot;
    // Four pages of eighteen make 72 places; the ten empty ones give 0 and are left out by the
    // condition below.
    std::set<int> all;
    for (int page = 0; page < KVOnlineEmojiView::kPages; ++page)
        for (int slot = 0; slot < KVOnlineEmojiView::kPerPage; ++slot)
            if (int n = KVOnlineEmojiView::emojiNumber(page, slot))
                all.insert(n);
    EXPECT_EQ(all.size(), 62u);
    EXPECT_EQ(all.count(7), 0u);
    EXPECT_EQ(KVOnlineEmojiView::emojiName(8), "008");
}

TEST(EmojiKeyboardLayout, OnA320PointScreenTheGapsAreSixtySevenths)
{
    // Six items and seven gaps fill a row: six times 130 / 3 is 260, and the remaining 60 points
    // are shared by seven gaps.
    const double item = 130.0 / 3;
    const double gap = 60.0 / 7;
    struct Case {
        int page, slot;
        double x, y;
    };
    // Slot 6 starts the second row, slot 17 is the sixth column of the third row, and page 2
    // begins two screen widths along, at 640.
    for (Case c : { Case { 0, 0, gap, 0 }, Case { 0, 1, gap + (gap + item), 0 }, Case { 0, 6, gap, 5 + item },
             Case { 0, 17, gap + 5 * (gap + item), 2 * (5 + item) }, Case { 2, 0, gap + 640, 0 } }) {
        const auto frame = KVOnlineEmojiView::itemFrame(c.page, c.slot, 320);
        // Thirds and sevenths have no exact binary form, so the frames are compared with a
        // tolerance.
        EXPECT_NEAR(frame.origin.x, c.x, 1e-9) << c.page << "/" << c.slot;
        EXPECT_NEAR(frame.origin.y, c.y, 1e-9) << c.page << "/" << c.slot;
        EXPECT_NEAR(frame.size.width, item, 1e-9);
    }
    EXPECT_NEAR(gap + item, 51.90, 0.01);
    EXPECT_NEAR(5 + item, 48.33, 0.01);
}

using EmojiKeyboardTest = chattest::ChatAppTest;

TEST_F(EmojiKeyboardTest, ThePanelPagesAndAnEmojiOfPageTwoGoesOutByItsCode)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->currentEmojiView()) << "the panel is made when it first opens";
    // The chat's id is needed further down to count the messages stored for this chat.
    const std::string chatId = ChatRole::latestChatId(store());
    ASSERT_TRUE(driver().tap(page->emojiBtn()));
    settle(1);
    auto panel = page->currentEmojiView();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->frame().size.height, 169);

    // Every emoji a button of tag n + 1000 on the paged area, four pages wide.
    auto paged = panel->myScrollView();
    ASSERT_TRUE(paged);
    // The set is sorted, so its first and last entries are the lowest and highest tags.
    std::set<long> tags;
    for (const auto& view : paged->subviews())
        if (std::dynamic_pointer_cast<platform::ui::Button>(view))
            tags.insert(view->tag());
    EXPECT_EQ(tags.size(), 62u);
    EXPECT_EQ(*tags.begin(), 1001);
    EXPECT_EQ(*tags.rbegin(), 1063);
    EXPECT_EQ(tags.count(1007), 0u);
    EXPECT_EQ(paged->contentSize().width, 4 * platform::ui::Screen::mainScreen().bounds().size.width);
    EXPECT_EQ(panel->myPageControl()->numberOfPages(), 4);

    EXPECT_TRUE(driver().isVisible(*panel));
    EXPECT_TRUE(panel->isShow());
    // While the panel is open the button carries a different icon, and closing the panel brings
    // the first one back.
    EXPECT_EQ(page->emojiBtn()->imageForState(platform::ui::ControlStateNormal),
        platform::gfx::Image::imageNamed("online_icon_jianpan"));
    driver().saveScreenshot(outputPath("chat-emoji-keyboard.png"));

    // A swipe to the second page moves the indicator.
    ASSERT_TRUE(driver().swipe(paged, platform::testing::SwipeDirection::Left));
    settle(2);
    EXPECT_EQ(panel->myPageControl()->currentPage(), 1) << paged->contentOffset().x;
    driver().saveScreenshot(outputPath("chat-emoji-keyboard-page2.png"));

    // The page's first emoji is "020": shown, and sent as a text message carrying its code.
    auto emoji = driver().findByAccessibilityId("chat.emoji.020");
    ASSERT_TRUE(emoji);
    // Buttons of all four pages exist from the start, so finding this one proves little; being
    // visible shows that the swipe brought its page into view.
    ASSERT_TRUE(driver().isVisible(*emoji)) << driver().describeScreen();
    // Counting before the tap lets the wait below end on exactly one new message, since sending
    // finishes later on the main loop.
    const std::size_t sent = ChatRole::visitorMessages(store(), chatId).size();
    ASSERT_TRUE(driver().tap(emoji));
    ASSERT_TRUE(
        runMainUntil([&] { return ChatRole::visitorMessages(store(), chatId).size() == sent + 1; }, 30));
    const auto message = ChatRole::visitorMessages(store(), chatId).back();
    EXPECT_EQ(message["content"], Value(OnlineServiceEmojiTable::codeForName("020")));
    // The emoji travels as type "100" with its code as content, while the page's own row holds it
    // as type 1.
    EXPECT_EQ(message["msgType"], Value("100"));
    EXPECT_EQ(page->messageDataArr().back()->messageType, 1);

    // The emoji button again: the panel goes and the keyboard comes back to the text.
    ASSERT_TRUE(driver().tap(page->emojiBtn()));
    settle(1);
    // The test still holds the panel, so it can be asked for its superview after the page has let
    // go of it.
    EXPECT_FALSE(panel->superview()) << "a closed panel leaves the page";
    EXPECT_FALSE(page->currentEmojiView());
    EXPECT_EQ(page->emojiBtn()->imageForState(platform::ui::ControlStateNormal),
        platform::gfx::Image::imageNamed("online_icon_expression"));
    auto input = driver().findByAccessibilityId("chat.input");
    ASSERT_TRUE(input);
    EXPECT_TRUE(input->isFirstResponder());
}

} // namespace

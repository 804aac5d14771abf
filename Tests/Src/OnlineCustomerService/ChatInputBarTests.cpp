// The human-agent chat's input bar and the panels under it, as a user drives them: the keyboard and
// the three panels taking each other's place with the bar on top, taps on the list closing them one
// at a time, and the bar growing with the text up to three lines (a paste by exactly 36 points).

#include "Tests/Src/OnlineCustomerService/ChatTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVInputTextView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TableView.h"
#include "Src/OnlineCustomerService/Controller/KVArtificialServiceViewController.h"
#include "Src/OnlineCustomerService/View/KVArtificialInputView.h"
#include "Src/OnlineCustomerService/View/KVFAQView.h"
#include "Src/OnlineCustomerService/View/KVOnlineAtachmentView.h"
#include "Src/OnlineCustomerService/View/KVOnlineEmojiView.h"

#include <gtest/gtest.h>

namespace {

using Page = KVArtificialServiceViewController;

class ChatInputBarTest : public chattest::ChatAppTest {
protected:
    // Where the bar's bottom edge sits above the page's bottom.
    static double barLift(Page& page)
    {
        const auto bar = page.artificialInputView()->frame();
        return page.view()->bounds().size.height - bar.maxY();
    }
    static bool openAt(Page& page, const platform::ui::View& panel, double height)
    {
        const double pageHeight = page.view()->bounds().size.height;
        return panel.frame()
            == platform::gfx::Rect(0, pageHeight - height, page.view()->bounds().size.width, height);
    }
    bool tapList(Page& page)
    {
        // Just under the list's visible top, clear of the bubbles' buttons.
        const auto list = page.chatTableView();
        const auto at
            = list->convertPointToView({ list->bounds().midX(), list->bounds().minY() + 12 }, nullptr);
        const bool tapped = driver().tapAt(at) != nullptr;
        settle(1);
        return tapped;
    }
};

TEST_F(ChatInputBarTest, TheKeyboardAndThePanelsTakeEachOthersPlaceUnderTheBar)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    auto bar = page->artificialInputView();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->mytextView()->placeHolder(), "请输入您要咨询的问题");
    EXPECT_EQ(bar->topLineImageHeightConstraint(), 0.5);
    EXPECT_EQ(bar->bottomLineImageHeightConstraint(), 0.5);
    EXPECT_EQ(bar->mytextView()->traits().autocorrectionType, platform::ui::TextAutocorrectionType::No);
    EXPECT_FALSE(bar->mytextView()->scrollsToTop());
    EXPECT_TRUE(bar->textViewImageView()->image()) << "the field's stretched background";
    EXPECT_FALSE(page->currentAtachmentView()) << "panels are made on first use";
    EXPECT_FALSE(page->currentFAQView());
    EXPECT_EQ(barLift(*page), 0);

    // The keyboard: the bar rides on its top.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    settle(1);
    EXPECT_TRUE(page->keyBordIsShow());
    EXPECT_EQ(barLift(*page), platform::ui::Keyboard::systemKeyboardHeight);

    // The more button: the keyboard goes and the 115-point attachment panel comes up under the bar.
    ASSERT_TRUE(driver().tap(bar->addMoreBtn()));
    settle(1);
    EXPECT_FALSE(bar->mytextView()->isFirstResponder());
    auto attachment = page->currentAtachmentView();
    ASSERT_TRUE(attachment);
    EXPECT_TRUE(attachment->isShow());
    EXPECT_TRUE(openAt(*page, *attachment, 115)) << attachment->frame().origin.y;
    EXPECT_EQ(barLift(*page), 115) << "the keyboard's leaving keeps the bar on the panel";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("chat-attachment-panel.png")));

    // "常见问题": the attachment panel leaves the page, the 176-point question panel takes its place.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.faq")));
    settle(1);
    EXPECT_FALSE(page->currentAtachmentView());
    EXPECT_FALSE(attachment->superview());
    auto faq = page->currentFAQView();
    ASSERT_TRUE(faq);
    EXPECT_TRUE(faq->isShow());
    EXPECT_TRUE(openAt(*page, *faq, 176));
    EXPECT_EQ(barLift(*page), 176);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("chat-faq-panel.png")));

    // The more button closes the question panel, nothing else opens.
    ASSERT_TRUE(driver().tap(bar->addMoreBtn()));
    settle(1);
    EXPECT_FALSE(faq->isShow());
    EXPECT_EQ(faq->frame().origin.y, page->view()->bounds().size.height) << "just below the page";
    EXPECT_FALSE(page->currentAtachmentView());
    EXPECT_EQ(barLift(*page), 0);

    // The emoji panel from the more panel: one at a time, the button showing the keyboard's picture.
    ASSERT_TRUE(driver().tap(bar->addMoreBtn()));
    settle(1);
    ASSERT_TRUE(driver().tap(bar->emojiBtn()));
    settle(1);
    EXPECT_FALSE(page->currentAtachmentView() && page->currentAtachmentView()->isShow());
    auto emoji = page->currentEmojiView();
    ASSERT_TRUE(emoji);
    EXPECT_TRUE(openAt(*page, *emoji, 169));
    EXPECT_EQ(barLift(*page), 169);
    EXPECT_EQ(bar->emojiBtn()->imageForState(platform::ui::ControlStateNormal),
        platform::gfx::Image::imageNamed("online_icon_jianpan"));

    // The keyboard coming back closes the emoji panel.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    settle(1);
    EXPECT_FALSE(page->currentEmojiView());
    EXPECT_EQ(barLift(*page), platform::ui::Keyboard::systemKeyboardHeight);
    EXPECT_EQ(bar->emojiBtn()->imageForState(platform::ui::ControlStateNormal),
        platform::gfx::Image::imageNamed("online_icon_expression"));
}

TEST_F(ChatInputBarTest, ATapOnTheListClosesTheKeyboardFirstThenTheOpenPanel)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    auto bar = page->artificialInputView();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    settle(1);
    ASSERT_TRUE(tapList(*page));
    EXPECT_FALSE(bar->mytextView()->isFirstResponder());
    EXPECT_EQ(barLift(*page), 0);

    const struct {
        const char* panel;
        double height;
    } cases[] = { { "attachment", 115 }, { "emoji", 169 }, { "faq", 176 } };
    for (const auto& c : cases) {
        const std::string panel = c.panel;
        if (panel == "attachment") {
            ASSERT_TRUE(driver().tap(bar->addMoreBtn()));
        } else if (panel == "emoji") {
            ASSERT_TRUE(driver().tap(bar->emojiBtn()));
        } else {
            ASSERT_TRUE(driver().tap(bar->addMoreBtn()));
            settle(1);
            ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.attachment.faq")));
        }
        settle(1);
        ASSERT_EQ(barLift(*page), c.height) << panel;
        ASSERT_TRUE(tapList(*page)) << panel;
        EXPECT_EQ(barLift(*page), 0) << panel;
        EXPECT_FALSE(bar->mytextView()->isFirstResponder()) << panel << ": the keyboard does not come";
    }
    EXPECT_FALSE(page->currentEmojiView()) << "a closed emoji panel is let go";
}

TEST_F(ChatInputBarTest, TheBarStopsGrowingAtThreeLinesAndAPasteGrowsItByThirtySixOnce)
{
    auto page = openChattingPage();
    ASSERT_TRUE(page);
    auto bar = page->artificialInputView();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("chat.input")));
    settle(1);
    const double one = page->inputViewHeightConstraint();
    ASSERT_EQ(one, Page::kInputBarHeight);

    // Typed line by line: three lines grow the bar, the fourth does not, deleting back shrinks it.
    const std::string line = "请问我的提现申请已经";
    std::vector<double> heights;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(driver().commitText(line + (i < 3 ? "\n" : "")));
        settle(1);
        heights.push_back(page->inputViewHeightConstraint());
    }
    EXPECT_GT(heights[0], one) << "two lines";
    EXPECT_GT(heights[1], heights[0]) << "three lines";
    EXPECT_EQ(heights[2], heights[1]) << "the fourth line keeps the bar";
    EXPECT_EQ(heights[3], heights[1]);
    EXPECT_EQ(bar->frame().size.height, heights[1]);
    EXPECT_EQ(bar->mytextView()->frame().size.height, Page::kInputTextHeight + heights[1] - one)
        << "the text grows with the bar";
    ASSERT_TRUE(driver().deleteBackward(static_cast<int>(2 * line.size() / 3 + 2)));
    settle(1);
    EXPECT_LT(page->inputViewHeightConstraint(), heights[1]) << "back under four lines: the bar shrinks";

    // A paste into the empty bar that runs past three lines: exactly 36 points, once.
    bar->mytextView()->setText({});
    page->textViewDidChange(*bar->mytextView());
    settle(1);
    ASSERT_EQ(page->inputViewHeightConstraint(), one);
    ASSERT_TRUE(driver().commitText("第一行\n第二行\n第三行\n第四行\n第五行"));
    settle(1);
    EXPECT_EQ(page->inputViewHeightConstraint(), one + Page::kPasteGrowth);
    ASSERT_TRUE(driver().commitText("\n第六行"));
    settle(1);
    EXPECT_EQ(page->inputViewHeightConstraint(), one + Page::kPasteGrowth);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("chat-input-pasted.png")));
    // Sent: back to one line.
    ASSERT_TRUE(driver().pressReturn());
    settle(1);
    EXPECT_EQ(page->inputViewHeightConstraint(), one);
    EXPECT_EQ(bar->mytextView()->frame().size.height, Page::kInputTextHeight);
}

} // namespace

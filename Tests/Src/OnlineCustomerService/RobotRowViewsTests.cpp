// The robot chat's row pieces on their own: the answer styling with its question attribute, the
// measuring, the text view's tap between baselines, the row view's two sides and the time-line row.

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Category/NSString+KVOnlineServiceAttribute.h"
#include "Src/OnlineCustomerService/Category/NSString+MutableAttributedString.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceIntelligentMessageDTO.h"
#include "Src/OnlineCustomerService/View/OnlineServiceAttributedTextView.h"
#include "Src/OnlineCustomerService/View/OnlineServiceCellView.h"
#include "Src/OnlineCustomerService/View/OnlineServiceMessageCellView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::gfx::Font;
using platform::gfx::Rect;
using platform::gfx::TextRange;

using RobotRowViewsTest = platform::testing::PlatformTest;

// An index without a font gives nullopt, which compares unequal to any expected size, so a missing
// font fails the check instead of crashing on a null pointer.
std::optional<double> rowFontSize(const OnlineServiceAttributedString& styled, long index)
{
    const auto font = styled.text().attributesAtIndex(index).font;
    return font ? std::optional<double>(font->pointSize()) : std::nullopt;
}

// Compares with the colour the styling code itself hands out, so a new shade there needs no change
// here.
bool rowIsBlue(const OnlineServiceAttributedString& styled, long index)
{
    return styled.text().attributesAtIndex(index).foregroundColor == onlineServiceQuestionColor();
}

TEST_F(RobotRowViewsTest, LaterLinesAreQuestionsEachFoundAtItsOwnPlace)
{
    struct Question {
        TextRange range;
        std::string value;
    };
    const struct {
        std::string text;
        // Ranges count characters, not bytes: "只有一行" is { 0, 4 }. In "abcde\nfg\nhi" the line
        // breaks sit at 5 and 8, so the questions start at 6 and 9.
        TextRange answer;
        std::vector<Question> questions;
    } cases[] = {
        { "abcde\nfg\nhi", { 0, 5 }, { { { 6, 2 }, "fg" }, { { 9, 2 }, "hi" } } },
        // A repeated line is looked for after the one before it.
        { "a\nb\nb", { 0, 1 }, { { { 2, 1 }, "b" }, { { 4, 1 }, "b" } } },
        { "只有一行", { 0, 4 }, {} },
        // An empty line in between styles nothing and the search goes on after it.
        { "答\n\n问", { 0, 1 }, { { { 3, 1 }, "问" } } },
    };
    for (const auto& c : cases) {
        const auto styled = onlineServiceStyle(c.text);
        ASSERT_TRUE(styled) << c.text;
        EXPECT_EQ(styled->string(), c.text) << "the text is not changed";
        // The line breaks belong to neither the answer nor a question range, so their font and
        // colour are left open.
        for (long i = c.answer.location; i < c.answer.end(); ++i) {
            EXPECT_EQ(rowFontSize(*styled, i), 15.0) << c.text << " @" << i;
            EXPECT_FALSE(styled->attribute(OnlineServiceAttributedString::kQuestionAttribute, i)) << c.text;
            EXPECT_FALSE(rowIsBlue(*styled, i)) << c.text;
        }
        std::vector<OnlineServiceAttributedString::NamedRun> expected;
        for (const auto& q : c.questions) {
            expected.push_back({ q.range, OnlineServiceAttributedString::kQuestionAttribute, q.value });
            for (long i = q.range.location; i < q.range.end(); ++i) {
                EXPECT_EQ(rowFontSize(*styled, i), 14.0) << c.text << " @" << i;
                EXPECT_TRUE(rowIsBlue(*styled, i)) << c.text << " @" << i;
            }
        }
        // Compares the whole list, order included, so a stray or missing run fails too. In
        // "a\nb\nb" a search that restarted at the beginning would report { 2, 1 } twice instead
        // of moving on to { 4, 1 }.
        EXPECT_EQ(styled->namedRuns(), expected) << c.text;
    }
    // Empty text yields no styled string at all, so callers must test the result before using it.
    // Measuring copes with that case and gives a zero size.
    EXPECT_FALSE(onlineServiceStyle(""));
    EXPECT_FALSE(simpleStyle(""));
    EXPECT_EQ(sizeThatFitsAttributedString("", { 100, 100 }, false, 0), platform::gfx::Size());
}

TEST_F(RobotRowViewsTest, AnAddressPieceIsBlueAfterItsUrlPrefixOnly)
{
    // The text is a single line, so the small blue style can only come from the address rule and
    // not from the rule for later lines.
    const std::string text = "请点$url=http://a.cn/x$查看";
    const auto styled = onlineServiceStyle(text);
    ASSERT_TRUE(styled);
    // "请点" 0-1, "$" 2, "url=" 3-6, the address 7-19, "$" 20.
    for (long i : { 2L, 3L, 6L, 20L }) {
        // 6 and 20 are the characters directly before and after the address, so a range that is
        // off by one at either end shows up here.
        EXPECT_EQ(rowFontSize(*styled, i), 15.0) << i;
        EXPECT_FALSE(rowIsBlue(*styled, i)) << i;
    }
    for (long i : { 7L, 19L }) {
        EXPECT_EQ(rowFontSize(*styled, i), 14.0) << i;
        EXPECT_TRUE(rowIsBlue(*styled, i)) << i;
    }
}

TEST_F(RobotRowViewsTest, MeasuringFollowsTheStyleTheWidthAndTheLineLimit)
{
    // 28 characters at 15 pt need more than two lines at a width of 100, which the two-line
    // comparison further down depends on.
    const std::string text = "这是一个很长很长的回答它会在窄的宽度里换成好几行显示出来";
    // The last argument is the line limit, and 0 means no limit.
    const auto wrapped = sizeThatFitsAttributedString(text, { 100, 10000 }, false, 0);
    const auto oneLine = sizeThatFitsAttributedString(text, { 100, 10000 }, false, 1);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GT(oneLine.width, 100) << "one line lifts the width limit";
    EXPECT_LT(oneLine.height, wrapped.height);
    // Unlike a limit of one, two lines still wrap at the given width, and the height is cut to the
    // lines allowed.
    const auto twoLines = sizeThatFitsAttributedString(text, { 100, 10000 }, false, 2);
    EXPECT_LT(twoLines.height, wrapped.height);
    EXPECT_GT(twoLines.height, oneLine.height);
    // A number equals its own ceiling only when it is whole, so this proves the rounding but not
    // its direction.
    EXPECT_EQ(wrapped.width, std::ceil(wrapped.width)) << "whole points";

    // The own style sets 15 pt on every line, the robot's 14 pt from the second on.
    const std::string twoLine = "第一行文字\n第二行文字";
    // At a width of 1000 neither text wraps, so the difference in height comes from the fonts
    // alone.
    const auto own = sizeThatFitsAttributedString(twoLine, { 1000, 1000 }, true, 0);
    const auto robot = sizeThatFitsAttributedString(twoLine, { 1000, 1000 }, false, 0);
    platform::gfx::TextLayout all15(platform::gfx::AttributedString(
        twoLine, platform::gfx::TextAttributes { .font = Font::systemFontOfSize(15) }));
    EXPECT_EQ(own, all15.size());
    EXPECT_LT(robot.height, own.height);
}

class TouchRecorder : public OnlineAttributedTextTouched {
public:
    void textTouched(const std::string& question) override { questions.push_back(question); }
    std::vector<std::string> questions;
};

TEST_F(RobotRowViewsTest, ATapBelongsToTheFirstLineWhoseBaselineIsAtOrBelowIt)
{
    auto view = OnlineServiceAttributedTextView::initWithMutableAttributedString(
        onlineServiceStyle("您好\n[1].理财\n[2].保险"));
    // Measured from the same text with the same robot style, so each source line stays one
    // laid-out line and the count of three holds.
    const auto size = sizeThatFitsAttributedString("您好\n[1].理财\n[2].保险", { 300, 1000 }, false, 0);
    view->setFrame(Rect(0, 0, size.width, size.height));
    const auto lines = view->lines();
    ASSERT_EQ(lines.size(), 3u);
    // The origin of a line is its baseline, and y grows downwards, so the part of a glyph that
    // hangs below the baseline already counts towards the next line.
    const double first = lines[0].origin.y;
    const double second = lines[1].origin.y;
    const double third = lines[2].origin.y;
    ASSERT_LT(first, second);
    ASSERT_LT(second, third);
    // There are two ways to get no question: a line is found but carries none, as with the answer,
    // or no line matches because the tap is below the last baseline or left of the text.
    const struct {
        platform::gfx::Point at;
        std::optional<std::string> question;
    } cases[] = {
        { { 5, first - 2 }, std::nullopt }, // the answer line
        { { 5, first + 1 }, "[1].理财" }, // under the answer's baseline: the next line
        { { 5, second }, "[1].理财" }, // on a baseline: that line
        { { 5, (second + third) / 2 }, "[2].保险" }, // between two baselines: the lower one
        { { 5, third + 1 }, std::nullopt }, // under the last baseline
        { { -1, second - 2 }, std::nullopt }, // left of every line's start
    };
    for (const auto& c : cases)
        EXPECT_EQ(view->questionAtPoint(c.at), c.question) << c.at.x << "," << c.at.y;

    // Through the delegate, when there is one.
    auto recorder = std::make_shared<TouchRecorder>();
    view->setDelegate(recorder);
    EXPECT_EQ(view->delegate(), recorder);
    EXPECT_EQ(view->displayedText(), "您好\n[1].理财\n[2].保险");
    // A view without a string has no lines, and a tap on it finds no question.
    auto empty = OnlineServiceAttributedTextView::initWithMutableAttributedString(std::nullopt);
    empty->setFrame(Rect(0, 0, 100, 40));
    EXPECT_TRUE(empty->lines().empty());
    EXPECT_FALSE(empty->questionAtPoint({ 5, 5 }));
}

TEST_F(RobotRowViewsTest, TheRowPutsTheUsersTextOnTheRightAndTheRobotsOnTheLeft)
{
    const double screen = platform::ui::Screen::mainScreen().bounds().size.width;
    // The second line matters: it becomes a question in the robot's style, while the user's style
    // leaves it plain.
    const std::string text = "请问怎么提现\n提现多久到账";
    // Type 0 is the user's own message, 1 the robot's.
    for (int type : { 0, 1 }) {
        const bool own = type == 0;
        auto row = OnlineServiceCellView::initWithString(text, type);
        const auto textSize = OnlineServiceCellView::textViewSizeWithString(text, own);
        EXPECT_EQ(textSize,
            sizeThatFitsAttributedString(text, { screen - 190, std::numeric_limits<double>::max() }, own, 0));
        // The 46 is made up of the bubble's top at 25, its 16 of vertical padding and 5 left below
        // it. This static size must agree with the built row's frame, or the list would reserve
        // the wrong height.
        EXPECT_EQ(OnlineServiceCellView::cellViewSizeWithString(text, own),
            platform::gfx::Size(screen, textSize.height + 46));
        EXPECT_EQ(row->frame(), Rect(0, 0, screen, textSize.height + 46));
        const Rect avatar = row->headBtn()->frame();
        const Rect bubble = row->bubbleImageView()->frame();
        const Rect shown = row->textView()->frame();
        // On a screen 320 wide the user's avatar starts at 320 - 14 - 45 = 261 and the robot's at
        // 14.
        EXPECT_EQ(avatar, Rect(own ? screen - 14 - 45 : 14, 5, 45, 45)) << type;
        // Of the 34 extra points 20 lie on the avatar's side and 14 on the other; the 16 are split
        // into 8 above and 8 below.
        EXPECT_EQ(bubble.size, platform::gfx::Size(textSize.width + 34, textSize.height + 16));
        EXPECT_EQ(bubble.origin.y, 25);
        EXPECT_EQ(own ? avatar.origin.x - bubble.maxX() : bubble.origin.x - avatar.maxX(), 11) << type;
        EXPECT_EQ(shown.size, textSize);
        EXPECT_EQ(shown.origin.y, bubble.origin.y + 8);
        EXPECT_EQ(own ? bubble.maxX() - shown.maxX() : shown.origin.x - bubble.origin.x, 20) << type;
        ASSERT_TRUE(row->textView()->messageAttributeStr());
        // Only the robot's text carries questions.
        EXPECT_EQ(row->textView()->messageAttributeStr()->namedRuns().empty(), own) << type;
    }
}

TEST_F(RobotRowViewsTest, TheTimeLineRowShowsItsTimeOnlyWhenAsked)
{
    const double screen = platform::ui::Screen::mainScreen().bounds().size.width;
    auto message = std::make_shared<OnlineServiceIntelligentMessageDTO>();
    message->type = 1;
    message->content = "您好，请问有什么可以帮您";
    message->time = "10:30";
    message->icon = "online_icon_intelligent";
    const auto content = platform::gfx::TextLayout::boundingSize(
        platform::gfx::AttributedString(
            message->content, platform::gfx::TextAttributes { .font = Font::systemFontOfSize(16) }),
        { 180, 0 });

    // The message has a time, but without setShowTime the time frame stays empty and the icon
    // moves up to the top margin of 10.
    auto plain = OnlineServiceMessageCellView::initWithStyle(platform::ui::TableViewCellStyle::Default, "c");
    plain->setMessageFrame(message);
    EXPECT_EQ(plain->timeF(), Rect());
    EXPECT_TRUE(plain->timeBtn()->isHidden());
    EXPECT_EQ(plain->iconF(), Rect(10, 10, 40, 40));
    // 60 is the icon's right edge at 50 plus a gap of 10. The extra 40 and 25 are the sums of the
    // button's insets, 25 + 15 across and 10 + 15 down.
    EXPECT_EQ(plain->contentF(), Rect(60, 10, content.width + 40, content.height + 25));
    // 50 is the icon's lower edge, so a short message cannot make the row too low for its icon.
    EXPECT_EQ(plain->cellHeight(), std::max(plain->contentF().maxY(), 50.0) + 10);
    EXPECT_EQ(plain->contentBtn()->contentEdgeInsets(), platform::gfx::EdgeInsets(10, 25, 15, 15));

    auto timed = OnlineServiceMessageCellView::initWithStyle(platform::ui::TableViewCellStyle::Default, "c");
    // Set before the message, so the flag is already in place when the frames are worked out.
    timed->setShowTime(true);
    // The first row was given this same object, so checks on that row belong above this change.
    message->type = 0;
    timed->setMessageFrame(message);
    const auto time = platform::gfx::TextLayout::sizeOfLine("10:30", Font::systemFontOfSize(12));
    EXPECT_EQ(timed->timeF(), Rect((screen - time.width) * 0.5, 10, time.width + 15, time.height + 10));
    EXPECT_FALSE(timed->timeBtn()->isHidden());
    // The button serves only as a label, so it is visible but takes no taps.
    EXPECT_FALSE(timed->timeBtn()->isEnabled());
    EXPECT_EQ(timed->timeBtn()->titleForState(platform::ui::ControlStateNormal), "10:30");
    const double top = timed->timeF().maxY() + 10;
    EXPECT_EQ(timed->iconF(), Rect(screen - 50, top, 40, 40)) << "the user's own on the right";
    // With a screen of 320 and content 100 wide, x is 320 - 50 - 10 - 100 - 25 - 15 = 120 and the
    // width 140, so the bubble ends at 260, 10 short of the icon at 270.
    EXPECT_EQ(timed->contentF(),
        Rect(screen - 50 - 10 - content.width - 25 - 15, top, content.width + 40, content.height + 25));
    // Mirrors the robot's insets: the wider 25 is on the side facing the icon.
    EXPECT_EQ(timed->contentBtn()->contentEdgeInsets(), platform::gfx::EdgeInsets(10, 15, 15, 25));
    EXPECT_EQ(timed->cellHeight(), std::max(timed->contentF().maxY(), timed->iconF().maxY()) + 10);
}

} // namespace

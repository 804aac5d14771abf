/*
 * Checks the app's own alert from its layout to its dismissal. The first tests build alerts
 * without showing them and compare frames, written as sums of the measured message height, so that
 * they hold for whatever height the font gives. The next ones show alerts, tap them through the
 * driver and move the manual clock past the fades, watching the shared mask window, the stack of
 * alerts, the delegate calls and the blocks. The last two render alerts into pictures and judge
 * single pixels. A wrapper around the system alert is tested in between.
 */
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/BBAlert/NSObject+BBAlert.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"

#include "KVSharedTest.h"

#include <cmath>
#include <optional>
#include <string>

using platform::gfx::Rect;

namespace {

// Keeps the button indexes of the two delegate calls in separate lists, because the first can
// arrive without the second: an alert that stays open after a confirm reports only that it is
// about to dismiss.
struct Recorder : BBAlertViewDelegate {
    std::vector<long> willDismiss;
    std::vector<long> didDismiss;
    void alertViewWillDismissWithButtonIndex(BBAlertView&, long index) override
    {
        willDismiss.push_back(index);
    }
    void alertViewDidDismissWithButtonIndex(BBAlertView&, long index) override
    {
        didDismiss.push_back(index);
    }
};

// The mask window and the stack of alerts belong to the class and not to one alert, so they
// outlive a test. They are reset on both sides: before, so that a test starts with none, and
// after, so that a failed test does not leave its alert over the next one.
class BBAlertViewTest : public KVSharedTest {
protected:
    void SetUp() override
    {
        KVSharedTest::SetUp();
        BBAlertView::reset();
    }
    void TearDown() override
    {
        // Comes before the base teardown, so the alerts and their window are let go while the rest
        // of the fixture still stands.
        BBAlertView::reset();
        KVSharedTest::TearDown();
    }
    static double H() { return platform::ui::Screen::mainScreen().bounds().size.height; }
    std::shared_ptr<platform::ui::ImageView> imageViewAt(BBAlertView& alert, std::size_t index)
    {
        auto view
            = std::dynamic_pointer_cast<platform::ui::ImageView>(alert.contentView()->subviews().at(index));
        // A wrong index is a failed check, not a crash.
        return view ? view : platform::ui::ImageView::create(Rect(-999, -999, 0, 0));
    }
};

TEST_F(BBAlertViewTest, HeightOfStringCountsAnEmptyTextAsTwenty)
{
    // A missing text and an empty one count the same, 20, so a caller can add the result to a
    // layout without checking first. A real text, even of one character, is higher than that, and
    // a long one grows as it wraps.
    EXPECT_EQ(BBAlertView::heightOfString(std::nullopt), 20);
    EXPECT_EQ(BBAlertView::heightOfString(std::string()), 20);
    double one = BBAlertView::heightOfString(std::string("短"));
    EXPECT_GT(one, 20);
    EXPECT_GT(BBAlertView::heightOfString(std::string(std::string(400, 'x'))), one * 3);
}

TEST_F(BBAlertViewTest, StyleZeroWithBothButtonsLaysOutTheBoxTitleMessageAndButtons)
{
    auto alert = BBAlertView::initWithTitle(
        std::string("提示"), std::string("余额不足"), {}, std::string("取消"), std::string("确定"));
    double h = BBAlertView::heightOfString(std::string("余额不足"));
    // The box is 30 for the title, the message, and 70 for the buttons and margins. With a message
    // of 25 that makes 125, and on a screen 568 high the box would start at (568 - 20 - 125) / 2 =
    // 211.5.
    double L = 30 + h + 70;
    EXPECT_EQ(alert->frame(), platform::ui::Screen::mainScreen().bounds());
    EXPECT_EQ(alert->contentView()->frame(), Rect(20, (H() - 20 - L) / 2, 280, L));
    EXPECT_EQ(alert->contentView()->layer().cornerRadius(), 6);
    EXPECT_EQ(imageViewAt(*alert, 0)->frame(), Rect(5, 5, 270, L - 10));
    {
        // The box picture itself, its corners kept when it is laid larger.
        auto image = imageViewAt(*alert, 0)->image();
        auto source = kvCommonImage("alert_bg.png");
        ASSERT_TRUE(image && source);
        // The picture keeps its own pixel size and only carries caps at half its width and height.
        // This is what lets it be laid larger without its corners stretching; an image redrawn at
        // the size of the box would fail here.
        EXPECT_EQ(image->pixelWidth(), source->pixelWidth());
        EXPECT_EQ(image->pixelHeight(), source->pixelHeight());
        EXPECT_EQ(image->leftCapWidth(), static_cast<long>(source->size().width / 2));
        EXPECT_EQ(image->topCapHeight(), static_cast<long>(source->size().height / 2));
    }
    EXPECT_EQ(alert->titleLabel()->frame(), Rect(15, 15, 270, 30));
    EXPECT_EQ(alert->titleLabel()->font(), platform::gfx::Font::boldSystemFontOfSize(18));
    EXPECT_EQ(alert->bodyTextLabel()->frame(), Rect(15, 45, 250, h));
    // The message starts at 45, under the title's 15 + 30, and the buttons follow 5 below it. They
    // span 15 to 135 and 145 to 265, with a gap of 10 between.
    double y = 45 + h + 5;
    EXPECT_EQ(alert->cancelButton()->frame(), Rect(15, y, 120, 35));
    // The tag is the index reported to the delegate: with two buttons, cancel is 0 and the other
    // is 1.
    EXPECT_EQ(alert->cancelButton()->tag(), 0);
    EXPECT_EQ(alert->cancelButton()->backgroundImageForState(0), kvCommonImage("alert_cancel.png"));
    EXPECT_EQ(alert->otherButton()->frame(), Rect(145, y, 120, 35));
    EXPECT_EQ(alert->otherButton()->tag(), 1);
    EXPECT_EQ(alert->otherButton()->currentTitle(), "确定");
    EXPECT_FALSE(alert->hasBodyTextView());
}

TEST_F(BBAlertViewTest, StyleZeroWithoutButtonsKeepsItsHeightAndLongMessagesScroll)
{
    auto alert = BBAlertView::initWithTitle(std::string(), std::string("短"), {}, std::nullopt, std::nullopt);
    double h = BBAlertView::heightOfString(std::string("短"));
    // The 70 for the buttons stays in the height even when there are none.
    EXPECT_EQ(alert->contentView()->frame().size.height, 30 + h + 70);
    // The title label is counted although the title is an empty string. An empty title still gets
    // its label and its 30 points.
    EXPECT_EQ(alert->contentView()->subviews().size(), 3u); // background, title, message

    std::string longText(2000, 'x');
    auto scrolling
        = BBAlertView::initWithTitle(std::nullopt, longText, {}, std::string("知道了"), std::nullopt);
    // A message too long for the box goes into a scrolling text view of fixed height 170 in place
    // of the label. Only one of the two is made, so callers must ask which before using either.
    ASSERT_TRUE(scrolling->hasBodyTextView());
    EXPECT_FALSE(scrolling->hasBodyTextLabel());
    // With no title at all, the message starts at 15 instead of 45. This differs from the empty
    // title above, which keeps its space.
    EXPECT_EQ(scrolling->bodyTextView()->frame(), Rect(15, 15, 250, 170));
    // A single button is wider and centred: 60 to 220 in a box of 280. It takes another picture
    // than the cancel button of a pair does.
    EXPECT_EQ(scrolling->cancelButton()->frame(), Rect(60, 15 + 170 + 5, 160, 35));
    EXPECT_EQ(scrolling->cancelButton()->backgroundImageForState(0), kvCommonImage("alert_do.png"));
}

TEST_F(BBAlertViewTest, StyleOneWithCustomViewPutsSeparatorViewAndButtonsInOrder)
{
    auto custom = platform::ui::View::create({ 0, 0, 300, 100 });
    auto alert = BBAlertView::initWithStyle(1, std::string("设置密码"), std::string("请输入"), custom, {},
        std::string("取消"), std::string("确定"));
    double I = 42;
    // The message gets 5 extra points but never more than 170, so a long text cannot push the
    // custom view and the buttons off the screen.
    double J = std::min(BBAlertView::heightOfString(std::string("请输入")) + 5, 170.0);
    // Title area, message, the custom view's own height of 100 and 60 for the buttons. The row
    // starts at I + J + 123 and is 44 high, so it ends at I + J + 167, which is 7 below the box's
    // height of I + J + 160.
    double K = I + J + 100 + 60;
    EXPECT_EQ(alert->contentView()->frame(), Rect(10, (H() - 20 - K) / 2, 300, K));
    EXPECT_EQ(alert->titleLabel()->frame(), Rect(15, 15, 270, 32));
    EXPECT_EQ(alert->titleLabel()->textColor(), platform::gfx::Color(0.4, 0.4, 0.4, 1));
    // The numbers 3 and 5 are places in the subview list. A view added earlier in the box would
    // shift both and break these checks though nothing on screen had moved.
    EXPECT_EQ(imageViewAt(*alert, 3)->frame(), Rect(-7, 11, 20, 20)); // the icon
    EXPECT_EQ(alert->bodyTextLabel()->frame(), Rect(15, I, 270, J));
    EXPECT_EQ(imageViewAt(*alert, 5)->frame(), Rect(0, I + J, 270, 1)); // the separator
    // The alert moves the caller's view under the separator but keeps its size of 300 by 100.
    EXPECT_EQ(custom->frame(), Rect(0, I + J + 5, 300, 100));
    EXPECT_EQ(alert->cancelButton()->frame(), Rect(0, I + J + 123, 150, 44));
    EXPECT_EQ(alert->otherButton()->frame(), Rect(150, I + J + 123, 150, 44));
    EXPECT_EQ(alert->otherButton()->titleColorForState(0), platform::gfx::Color(0.13333, 0.56078, 1.0, 1));
    EXPECT_EQ(alert->otherButton()->tag(), 1);
}

TEST_F(BBAlertViewTest, StyleOneWithoutTitleAndStyleTwoWithoutTitle)
{
    auto one = BBAlertView::initWithStyle(
        1, std::nullopt, std::string("内容"), nullptr, {}, std::nullopt, std::string("好"));
    // Without a title the label is still there, with no height, and the message moves up from 42
    // to 10.
    EXPECT_EQ(one->titleLabel()->frame(), Rect(15, 15, 270, 0));
    EXPECT_EQ(one->bodyTextLabel()->frame().origin.y, 10);
    EXPECT_EQ(one->otherButton()->frame().size, platform::gfx::Size(220, 33));

    auto two = BBAlertView::initWithStyle(
        2, std::nullopt, std::string("网络不给力"), nullptr, {}, std::nullopt, std::string("确定"));
    double M = std::min(BBAlertView::heightOfString(std::string("网络不给力")) + 10, 170.0);
    EXPECT_EQ(two->titleLabel()->frame().size.width, 0);
    EXPECT_EQ(imageViewAt(*two, 3)->frame(), Rect(123, 11, 30, 20));
    EXPECT_EQ(two->bodyTextLabel()->frame(), Rect(18, 23, 264, M));
    EXPECT_EQ(two->bodyTextLabel()->textColor(), platform::gfx::Color(0.06667, 0.06667, 0.06667, 1));
    // The row starts 23 below the end of the message, which itself begins at 23.
    EXPECT_EQ(two->otherButton()->frame(), Rect(0, M + 23 + 23, 300, 44));
    // The only button has index 0 even when it is given as the other button; it is 1 only next to
    // a cancel button.
    EXPECT_EQ(two->otherButton()->tag(), 0);
    EXPECT_EQ(two->otherButton()->backgroundImageForState(platform::ui::ControlStateHighlighted),
        kvCommonImage("KValert_do_pressed.png"));
    EXPECT_EQ(two->contentView()->layer().cornerRadius(), 0);
}

TEST_F(BBAlertViewTest, MessageAlertAndCallerBoxAndBareAlert)
{
    auto message = BBAlertView::initWithMessage(std::string("已复制"));
    EXPECT_EQ(message->closeButton()->frame(), Rect(250, 5, 25, 25));
    EXPECT_EQ(message->bodyTextLabel()->frame().origin, platform::gfx::Point(30, 25));
    EXPECT_EQ(message->style(), 0);

    auto box = platform::ui::View::create({ 0, 0, 200, 120 });
    auto own = BBAlertView::initWithContentView(box);
    EXPECT_EQ(own->style(), 3);
    // The caller's view itself becomes the content view, with no box around it, and is moved to
    // the middle of the screen.
    EXPECT_EQ(own->contentView(), box);
    EXPECT_EQ(box->center(), platform::ui::Screen::mainScreen().bounds().center());

    // Through this way in, style 3 makes no box either, just like numbers that are no style at
    // all. A title and a message passed along are dropped, so the title label must be asked for
    // before it is used.
    for (int style : { 3, 7, -1 }) {
        auto bare = BBAlertView::initWithStyle(
            style, std::string("t"), std::string("m"), nullptr, {}, std::nullopt, std::nullopt);
        EXPECT_FALSE(bare->hasTitleLabel()) << style;
        EXPECT_TRUE(bare->subviews().empty()) << style;
    }
}

TEST_F(BBAlertViewTest, AlertsStackOnTheMaskWindowAndComeBackInOrder)
{
    auto a = BBAlertView::initWithTitle(
        std::string("A"), std::string("first"), {}, std::string("好"), std::nullopt);
    auto b = BBAlertView::initWithTitle(
        std::string("B"), std::string("second"), {}, std::string("行"), std::nullopt);
    a->show();
    // Showing an alert twice must not enter it twice, or one dismissal would leave a second entry
    // and keep the mask window up.
    a->show();
    ASSERT_TRUE(BBAlertView::maskWindow());
    EXPECT_EQ(BBAlertView::maskWindow()->windowLevel(), platform::ui::WindowLevelAlert);
    EXPECT_EQ(BBAlertView::maskWindow()->tag(), 2);
    EXPECT_EQ(BBAlertView::alertStack().size(), 1u);
    advance(1);
    b->show();
    // A covered alert is hidden but still counts as visible, since it keeps its place in the stack
    // and comes back. Code that asks whether an alert is open must not go by the hidden flag.
    EXPECT_TRUE(a->isHidden());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(BBAlertView::getStackTopAlertView(), b);
    advance(1);

    ASSERT_TRUE(driver().tapText("行"));
    // After 0.1 s B already counts as gone while its fade still runs, so A has to wait. At 0.4 s
    // the fade is over and A is shown again.
    advance(0.1);
    EXPECT_FALSE(b->isVisible());
    EXPECT_TRUE(a->isHidden()); // not until B has faded out
    advance(0.3);
    EXPECT_FALSE(a->isHidden());
    EXPECT_EQ(BBAlertView::alertStack(), std::vector<std::shared_ptr<BBAlertView>> { a });
    ASSERT_TRUE(BBAlertView::maskWindow());

    advance(1);
    ASSERT_TRUE(driver().tapText("好"));
    advance(0.5);
    // The mask window lives only as long as the stack has an entry. Left behind by the last alert,
    // it would stay above the page.
    EXPECT_FALSE(BBAlertView::maskWindow());
    EXPECT_TRUE(BBAlertView::alertStack().empty());
}

TEST_F(BBAlertViewTest, CoveredAlertThatLeavesFirstTakesOnlyItsOwnEntry)
{
    auto pageDelegate = std::make_shared<Recorder>();
    auto a = BBAlertView::initWithTitle(
        std::string("A"), std::string("page"), pageDelegate, std::string("好"), std::nullopt);
    auto b = BBAlertView::initWithTitle(
        std::string("B"), std::string("other"), {}, std::string("行"), std::nullopt);
    a->show();
    b->show();
    // Picks alerts by the address of their delegate. A has this one and B has none, so only A
    // leaves although it lies underneath.
    dismissAllCustomAlerts(pageDelegate.get());
    advance(0.5);
    // B keeps its place on top and stays shown; A is gone without a dismissal call.
    EXPECT_EQ(BBAlertView::alertStack(), std::vector<std::shared_ptr<BBAlertView>> { b });
    EXPECT_FALSE(b->isHidden());
    EXPECT_TRUE(pageDelegate->didDismiss.empty());
    // A left nothing behind: once B goes as well, the mask window disappears.
    b->dismiss();
    advance(0.5);
    EXPECT_FALSE(BBAlertView::maskWindow());
}

TEST_F(BBAlertViewTest, ConfirmWithoutDismissKeepsTheAlertAndReportsIndexOne)
{
    auto recorder = std::make_shared<Recorder>();
    int confirmed = 0;
    int cancelled = 0;
    auto alert = BBAlertView::initWithTitle(
        std::string("支付密码"), std::string("请输入"), recorder, std::string("取消"), std::string("确认"));
    // Confirm then runs its block and its first delegate call but leaves the alert open, as an
    // entry that may be refused needs. Cancel is not affected by this setting.
    alert->setShouldDismissAfterConfirm(false);
    alert->setConfirmBlock([&] { confirmed++; });
    alert->setCancelBlock([&] { cancelled++; });
    alert->show();
    advance(1);
    ASSERT_TRUE(driver().tapText("确认"));
    advance(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(recorder->willDismiss, std::vector<long> { 1 });
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(driver().findByText("确认"));

    ASSERT_TRUE(driver().tapText("取消"));
    advance(1);
    EXPECT_EQ(cancelled, 1);
    // The list holds only the 0 of the cancel tap, so the earlier confirm sent no second call:
    // that one comes only when the alert really goes.
    EXPECT_EQ(recorder->didDismiss, std::vector<long> { 0 });
    EXPECT_FALSE(BBAlertView::maskWindow());
}

TEST_F(BBAlertViewTest, LoneOtherButtonReportsZeroAndRunsConfirm)
{
    auto recorder = std::make_shared<Recorder>();
    bool confirmed = false;
    bool cancelled = false;
    auto alert = BBAlertView::initWithStyle(
        2, std::string("提示"), std::string("完成"), nullptr, recorder, std::nullopt, std::string("好的"));
    alert->setConfirmBlock([&] { confirmed = true; });
    alert->setCancelBlock([&] { cancelled = true; });
    alert->show();
    advance(1);
    ASSERT_TRUE(driver().tapText("好的"));
    advance(1);
    // The confirm block runs although the index reported is 0. The blocks go by which button was
    // tapped and not by its number, so a delegate that reads 0 as cancel would be wrong for an
    // alert like this.
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(recorder->didDismiss, std::vector<long> { 0 });
}

TEST_F(BBAlertViewTest, CloseButtonRunsCloseBlockAndCallerBoxSendsNoDidDismiss)
{
    bool closed = false;
    auto message = BBAlertView::initWithMessage(std::string("已复制"));
    message->setCloseBlock([&] { closed = true; });
    message->show();
    advance(1);
    ASSERT_TRUE(driver().tap(message->closeButton()));
    advance(1);
    // The close button has a block of its own, apart from those of cancel and confirm.
    EXPECT_TRUE(closed);
    EXPECT_FALSE(BBAlertView::maskWindow());

    auto recorder = std::make_shared<Recorder>();
    auto own = BBAlertView::initWithContentView(platform::ui::View::create({ 0, 0, 100, 100 }));
    // An alert around the caller's own view does not report its end to the delegate, so code that
    // waits for that call would wait forever. The dismissal here also comes straight after
    // showing, with no time for the appearance to finish.
    own->setDelegate(recorder);
    own->show();
    own->dismiss();
    advance(1);
    EXPECT_TRUE(recorder->didDismiss.empty());
}

TEST_F(BBAlertViewTest, OneCallAlertIsTitledFromTheStringTable)
{
    bool ran = false;
    alertBBMessage("请先登录", std::string("知道了"), [&] { ran = true; });
    advance(1);
    // The caller passes no title, yet one is on the screen.
    EXPECT_TRUE(driver().findByText("提示"));
    ASSERT_TRUE(driver().tapText("知道了"));
    advance(1);
    EXPECT_TRUE(ran);
    BBAlertView::dismissAllAlerts();
}

} // namespace

#include "KVCommonLibs/KVShared/BBAlert/KVUIAlertView.h"

namespace {

TEST_F(BBAlertViewTest, SystemAlertWrapperRunsTheBlockOfTheTappedIndex)
{
    int cancelled = 0;
    int confirmed = 0;
    alertMessage(
        "确认退出登录？", std::string("取消"), std::string("退出"), [&] { cancelled++; },
        [&] { confirmed++; });
    advance(1);
    // This alert belongs to the platform and is not drawn by the app's own alert class, so it is
    // tapped through another call of the driver.
    ASSERT_TRUE(driver().tapAlertButton("退出"));
    advance(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cancelled, 0);
    // With one button the single block belongs to it. The count was still 0 after the first alert,
    // so 1 here can only come from this tap.
    alertMessage("已发送", std::string("好"), [&] { cancelled++; });
    advance(1);
    ASSERT_TRUE(driver().tapAlertButton("好"));
    advance(1);
    EXPECT_EQ(cancelled, 1);

    auto bare = KVUIAlertView::create("t", "m", std::string("取消"), std::nullopt);
    // With no block to run, no delegate is attached to the system alert.
    EXPECT_FALSE(bare->alertView()->delegate());
}

} // namespace

// Styles 1 and 2 draw one box: its title area as wide as the box and its button row ending in the
// same cut corners as its top, though the row reaches below the box's frame. Judged on the pixels.
TEST_F(BBAlertViewTest, TitledBoxesDrawTheirTitleAreaAcrossAndTheirCornersAlike)
{
    // A missing cancel text leaves the box with one button, which then fills the whole row and has
    // to show both lower corners itself.
    struct Case {
        int style;
        std::optional<std::string> cancel;
        std::optional<std::string> other;
    };
    const Case cases[] = {
        { 2, std::string("取消"), std::string("确定") },
        { 2, std::nullopt, std::string("确定") },
        { 1, std::string("取消"), std::string("确定") },
    };
    // Two pixels to a point, so that positions of half a point can be told apart: 0.5 inside the
    // box is the second pixel from its edge when the edge is on a whole point.
    constexpr double kScale = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + (c.cancel ? " with two buttons" : " with one"));
        auto alert = BBAlertView::initWithStyle(
            c.style, std::string("温馨提示"), std::string("确定要退出吗？"), nullptr, {}, c.cancel, c.other);
        // The alert is drawn without being shown, so no mask window or fade mixes with the
        // colours.
        auto picture = platform::ui::Renderer::snapshot(*alert, kScale);
        ASSERT_TRUE(picture);
        const Rect box = alert->contentView()->frame();
        const auto button = alert->otherButton()->frame();
        // Taken from the button and not from the box, as the row is what forms the lower edge on
        // screen. The corners at the bottom are looked for there.
        const double bottom = button.origin.y + button.size.height;
        ASSERT_GT(bottom, box.size.height) << "the row reaches below the box";
        // Takes positions from the box's corner. Negative ones are just outside it and still in
        // the picture, because the box stands some points in from the alert's edge.
        auto at = [&](double x, double y) {
            return picture->colorAtPixel(
                static_cast<int>((box.origin.x + x) * kScale), static_cast<int>((box.origin.y + y) * kScale));
        };
        // Compares all four channels with a small tolerance, so slight blending at an edge does
        // not count as another colour.
        auto alike = [](platform::gfx::Color a, platform::gfx::Color b) {
            return std::abs(a.red() - b.red()) < 0.05 && std::abs(a.green() - b.green()) < 0.05
                && std::abs(a.blue() - b.blue()) < 0.05 && std::abs(a.alpha() - b.alpha()) < 0.05;
        };
        // Across the title area, near its right end and in its middle.
        EXPECT_TRUE(alike(at(290, 4), at(150, 4))) << "the title area stops short of the box's right edge";
        // Each corner shows what lies outside the box.
        const auto outside = at(-4, 4);
        EXPECT_TRUE(alike(at(0.5, 0.5), outside)) << "top left";
        EXPECT_TRUE(alike(at(299.5, 0.5), outside)) << "top right";
        EXPECT_TRUE(alike(at(0.5, bottom - 0.5), outside)) << "bottom left sticks out";
        EXPECT_TRUE(alike(at(299.5, bottom - 0.5), outside)) << "bottom right sticks out";
        // In style 1 the icon's frame starts at x = -7 and spans y 11 to 31, so this point is in
        // its middle row. The pixel must look like the outside all the same.
        EXPECT_TRUE(alike(at(-4, 21), outside)) << "the title's mark sticks out at the left";
        // And the box is drawn inside them.
        EXPECT_FALSE(alike(at(150, box.size.height / 2), outside));
    }
}

// The plain box (style 0 and the message alert) is many times its picture's size: its hairline edge
// stays one line and its inside white right up to it, not a smeared halo. Judged on the pixels.
TEST_F(BBAlertViewTest, PlainBoxesKeepTheirEdgeSharpAtAnySize)
{
    constexpr double kScale = 2;
    // Both alerts are of style 0 but of different heights: one with a title and a short message,
    // one with no title and a long message. The edge has to hold at either size.
    const std::shared_ptr<BBAlertView> alerts[] = {
        BBAlertView::initWithTitle(
            std::string("提示"), std::string("余额不足"), {}, std::string("取消"), std::string("确定")),
        BBAlertView::initWithTitle(std::nullopt,
            std::string("您现在无法接收新消息提醒。请至系统“设置”--“通知”--“普路摩钱包”中开启。"), {},
            std::string("不再提醒"), std::string("确定")),
    };
    for (const auto& alert : alerts) {
        ASSERT_TRUE(alert);
        auto picture = platform::ui::Renderer::snapshot(*alert, kScale);
        ASSERT_TRUE(picture);
        const Rect box = alert->contentView()->frame();
        // The background picture is the first subview and is set in from the box, so the edge to
        // look at is its own and not the box's.
        const Rect back = imageViewAt(*alert, 0)->frame();
        SCOPED_TRACE("box " + std::to_string(back.size.width) + " x " + std::to_string(back.size.height));
        auto at = [&](double x, double y) {
            return picture->colorAtPixel(
                static_cast<int>((box.origin.x + x) * kScale), static_cast<int>((box.origin.y + y) * kScale));
        };
        auto white = [](platform::gfx::Color c) {
            return c.red() > 0.97 && c.green() > 0.97 && c.blue() > 0.97 && c.alpha() > 0.97;
        };
        const double midY = back.origin.y + back.size.height / 2;
        const double midX = back.origin.x + back.size.width / 2;
        // Two points inside each edge, halfway along it.
        EXPECT_TRUE(white(at(back.origin.x + 2, midY))) << "left";
        // Two points are four pixels at this scale: close enough to the edge to meet a line that
        // was stretched wide, far enough to miss one that stayed thin.
        EXPECT_TRUE(white(at(back.origin.x + back.size.width - 2, midY))) << "right";
        EXPECT_TRUE(white(at(midX, back.origin.y + 2))) << "top";
        EXPECT_TRUE(white(at(midX, back.origin.y + back.size.height - 2))) << "bottom";
        // And the edge itself is drawn, not white.
        EXPECT_FALSE(white(at(back.origin.x + 0.25, midY))) << "the left edge line";
    }
}

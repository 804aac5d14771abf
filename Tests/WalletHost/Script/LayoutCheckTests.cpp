/*
 * Puts small view trees on a 320-point-wide page, runs the layout check over them and compares its
 * findings, as "rule: text" strings, with an expected list. The fixture builds the page, window
 * and driver, and findings() turns the check's result into strings. The table-driven tests give
 * each case a fresh root view, let the driver settle, compare, then remove the root so that cases
 * do not mix. The moving-view test also depends on the driver's clock, and the last test first
 * rebuilds the window around a navigation and tab bar.
 */
#include "Apps/WalletHost/WalletHostLayoutCheck.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;
namespace gfx = platform::gfx;

// A page on the 320-point screen with a white view and one grey bar, so it is never one flat colour.
class LayoutCheckTest : public platform::testing::PlatformTest {
protected:
    // The base SetUp comes first because environment(), which the driver is built from, belongs to
    // it. The UI is reset before the window is created, so the new window starts from a clean
    // slate, and the last line lets the page settle before a test looks at it.
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
        page = ViewController::create();
        window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        page->view()->setBackgroundColor(gfx::Color::whiteColor());
        // The bar spans y 400 to 420, below the views of the first test, whose lowest edge is the
        // sheets' at 64 + 200 = 264.
        auto bar = View::create({ { 0, 400 }, { 320, 20 } });
        bar->setBackgroundColor(gfx::Color::colorWithWhite(0.8));
        page->view()->addSubview(bar);
        driver->runUntilIdle();
    }
    void TearDown() override
    {
        // The driver goes before the UI it drives is reset, and the base class, which owns the
        // environment, is torn down last.
        driver.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    // The findings as "rule: text", in the order found.
    std::vector<std::string> findings()
    {
        std::vector<std::string> out;
        // Just the rule and the text are compared, so any other detail in a finding can change
        // without breaking these tests. The order is kept, so a case with two findings also fixes
        // which comes first.
        for (const auto& finding : walletHostLayoutFindings(*driver, "page"))
            out.push_back(finding.rule + ": " + finding.text);
        return out;
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
};

constexpr const char* kLongLine = "这一行说明文字很长很长"; // 11 characters of 15 points: 165 points

// The fixed 15-point size is what makes widths predictable: a Chinese character takes 15 points,
// so three need 45 and the cases can choose frames just above or below that.
std::shared_ptr<Label> layoutLabel(const gfx::Rect& frame, const std::string& text)
{
    auto label = Label::create(frame);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setText(text);
    return label;
}

// A strip across the screen at the height y, holding a line that runs from x = 200 past the right edge.
std::shared_ptr<View> stripWithLongLine(double y)
{
    auto strip = View::create({ { 0, y }, { 320, 30 } });
    // The text runs from 200 to 200 + 165 = 365, which is 45 points past the edge at 320. The
    // label itself is 170 wide, more than the 165 needed, so the line is not also reported as cut.
    strip->addSubview(layoutLabel({ { 200, 5 }, { 170, 20 } }, kLongLine));
    return strip;
}

// Each case puts views on the page; what a person sees is a finding, what no one can see is not.
TEST_F(LayoutCheckTest, JudgesWhatShowsAndLetsOffWhatNoOneCanSee)
{
    struct Case {
        const char* name;
        std::function<void(View& root)> build;
        // The complete list, in order: an empty one means that no rule at all may fire.
        std::vector<std::string> expected;
    };
    const std::string past = std::string("past the screen: ") + kLongLine;
    const std::vector<Case> cases {
        { "a line running over the right edge", [](View& root) { root.addSubview(stripWithLongLine(100)); },
            { past } },
        { "a caption wider than its label",
            [](View& root) {
                // Three characters need 3 x 15 = 45 points and the label has 40.
                root.addSubview(layoutLabel({ { 20, 100 }, { 40, 20 } }, "通讯录"));
            },
            { "text cut: 通讯录" } },
        { "an icon drawn over its caption",
            [](View& root) {
                root.addSubview(layoutLabel({ { 20, 100 }, { 60, 20 } }, "付款码"));
                // The icon spans x 20 to 50 and the text x 20 to 65, so most of the caption is
                // hidden. The label is 60 wide, so the text is not cut and overlap is the one
                // finding. The icon must be added after the label to be drawn over it.
                auto icon = ImageView::create({ { 20, 95 }, { 30, 30 } });
                icon->setImage(gfx::Image::imageWithColor(gfx::Color::blackColor(), { 30, 30 }));
                root.addSubview(icon);
            },
            { "overlap: 付款码" } },
        { "the line inside a hidden strip",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                // The flag is set on the strip while the label stays unhidden, so the check has to
                // take a view's ancestors into account.
                strip->setHidden(true);
                root.addSubview(strip);
            },
            {} },
        { "the line inside a transparent strip",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                // As with the hidden strip, the label's own alpha is untouched; the parent's makes
                // it invisible.
                strip->setAlpha(0);
                root.addSubview(strip);
            },
            {} },
        { "lines wholly beside the screen (a pager's other pages)",
            [](View& root) {
                // Starting at 330, the text has no part on the screen, unlike the strip's line,
                // which starts at 200 and crosses the edge.
                root.addSubview(layoutLabel({ { 330, 100 }, { 170, 20 } }, kLongLine));
                // Its label's frame reaches onto the screen; its text does not.
                auto page = View::create({ { -110, 140 }, { 120, 30 } });
                // The label spans x -110 to 10, but its four characters take 60 points and end at
                // -50. Judging by the frame instead of the text would report a line nobody sees.
                page->addSubview(layoutLabel({ { 0, 5 }, { 120, 20 } }, "未参与的"));
                root.addSubview(page);
            },
            {} },
        { "the line clipped by its strip at the screen's edge",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                // The strip ends at x = 320, so clipping removes exactly the 45 points that would
                // run past the screen.
                strip->setClipsToBounds(true);
                root.addSubview(strip);
            },
            {} },
        { "a clipping strip wider than the screen lets the line run past it",
            [](View& root) {
                auto strip = stripWithLongLine(100);
                // The clipping edge moves to 400, beyond the text's end at 365. Nothing is
                // clipped, so the line still runs over the screen's edge at 320.
                strip->setFrame({ { 0, 100 }, { 400, 30 } });
                strip->setClipsToBounds(true);
                root.addSubview(strip);
            },
            { past } },
        { "lines under an opaque sheet drawn over them",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                // Uncovered, this label would be a cut text (45 points in 40) beside the strip's
                // long line, so the empty result shows that the sheet silences both rules.
                root.addSubview(layoutLabel({ { 20, 140 }, { 40, 20 } }, "通讯录"));
                // The sheet covers y 64 to 264 over the full width, and with it the part of the
                // line that is on the screen, x 200 to 320.
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
            },
            {} },
        { "a clear sheet over the lines hides nothing",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                // Same frame as the opaque sheet before; the background alone decides whether what
                // lies beneath counts as hidden.
                sheet->setBackgroundColor(gfx::Color::clearColor());
                root.addSubview(sheet);
            },
            { past } },
        { "a sheet covering only part of the line hides nothing",
            [](View& root) {
                root.addSubview(stripWithLongLine(100));
                // The sheet ends at x = 250, so the line stays in view from 250 to 320.
                auto sheet = View::create({ { 0, 64 }, { 250, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
            },
            { past } },
        { "an opaque view under the line hides nothing",
            [](View& root) {
                // Added first, the sheet is drawn beneath the strip; the order of subviews
                // matters, not just the frames.
                auto sheet = View::create({ { 0, 64 }, { 320, 200 } });
                sheet->setBackgroundColor(gfx::Color::whiteColor());
                root.addSubview(sheet);
                root.addSubview(stripWithLongLine(100));
            },
            { past } },
    };
    for (const auto& c : cases) {
        auto root = View::create(page->view()->bounds());
        page->view()->addSubview(root);
        c.build(*root);
        // Layout has to settle before the check reads the frames.
        driver->runUntilIdle();
        // A mismatch does not stop the loop, so the root below is still removed and the remaining
        // cases run.
        EXPECT_EQ(findings(), c.expected) << c.name;
        root->removeFromSuperview();
    }
}

// A strip sliding in (a page pushed, an alert popping up) is judged where it comes to rest, not on
// the way there.
TEST_F(LayoutCheckTest, AMovingViewIsJudgedWhereItComesToRest)
{
    auto strip = stripWithLongLine(100);
    // The strip starts one screen width to the left, where its line runs from -120 to 45 and so
    // crosses the left edge.
    strip->setFrame({ { -320, 100 }, { 320, 30 } });
    page->view()->addSubview(strip);
    View::animateWithDuration(0.3, [strip] { strip->setFrame({ { 0, 100 }, { 320, 30 } }); });
    // The test has not advanced the clock yet, so the slide is still under way and must give no
    // finding.
    EXPECT_TRUE(findings().empty());
    // 0.5 s is longer than the 0.3 s slide, so the strip now rests at x = 0 and its line again
    // ends at 365.
    driver->advance(0.5);
    EXPECT_EQ(findings(), std::vector<std::string> { std::string("past the screen: ") + kLongLine });
}

// The title is what a finding about the button quotes, so each case gives one that can be
// recognised in the result.
std::shared_ptr<Button> layoutButton(const gfx::Rect& frame, const std::string& title)
{
    auto button = Button::create(frame);
    button->setTitle(title, ControlStateNormal);
    button->setBackgroundColor(gfx::Color::colorWithWhite(0.5));
    return button;
}

// A page in a navigation stack on a tab, laid out under both bars as the app's pages are: what the
// bars or the keyboard lie over, and a tappable item another view takes the finger from, are findings.
TEST_F(LayoutCheckTest, FindsWhatTheBarsTheKeyboardOrAnotherViewCover)
{
    struct Case {
        const char* name;
        std::function<void(View& root)> build;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases {
        { "a tip under the navigation bar",
            [](View& root) {
                // This label spans y 50 to 70 and the next case's 70 to 90, so the pair brackets
                // the bar's lower edge.
                root.addSubview(layoutLabel({ { 13, 50 }, { 200, 20 } }, "请输入金额"));
            },
            { "under a bar: 请输入金额" } },
        { "a tip below the navigation bar",
            [](View& root) {
                root.addSubview(layoutLabel({ { 13, 70 }, { 200, 20 } }, "请输入金额"));
            },
            {} },
        { "a form scroll view resting with its top under the bar",
            [](View& root) {
                // The offset stays at 0, so the label rests at y 20 to 40 under the bar. Sitting
                // in a scroll view is no excuse when that is its resting place.
                auto scroll = ScrollView::create(root.bounds());
                scroll->setContentSize({ 320, 400 });
                scroll->addSubview(layoutLabel({ { 13, 20 }, { 200, 20 } }, "请输入金额"));
                root.addSubview(scroll);
            },
            { "under a bar: 请输入金额" } },
        { "a list scrolled down under the bar",
            [](View& root) {
                auto scroll = ScrollView::create(root.bounds());
                scroll->setContentSize({ 320, 2000 });
                scroll->addSubview(layoutLabel({ { 13, 120 }, { 200, 20 } }, "第三行"));
                root.addSubview(scroll);
                // The row moves from 120 to 120 - 80 = 40 on the page, under the bar. It was
                // scrolled there and is clear of the bar at offset 0, so it is let off.
                scroll->setContentOffset({ 0, 80 });
            },
            {} },
        { "a button under the tab bar",
            [](View& root) {
                root.addSubview(layoutButton({ { 10, 530 }, { 300, 30 } }, "下一步"));
            },
            { "under a bar: 下一步" } },
        { "a list's last row under the tab bar, a scroll away",
            [](View& root) {
                auto scroll = ScrollView::create(root.bounds());
                // The button has the same frame as in the case before, but content 700 points high
                // leaves room to scroll it up from under the tab bar.
                scroll->setContentSize({ 320, 700 });
                scroll->addSubview(layoutButton({ { 10, 530 }, { 300, 30 } }, "更多"));
                root.addSubview(scroll);
            },
            {} },
        { "a floating box over a grid item",
            [](View& root) {
                root.addSubview(layoutButton({ { 240, 200 }, { 80, 60 } }, "全部应用"));
                // The box has no background, so the button stays visible; it spans y 190 to 270
                // around the button's 200 to 260 and, being on top, takes the touches.
                auto box = View::create({ { 240, 190 }, { 80, 80 } });
                root.addSubview(box);
            },
            { "covered: 全部应用" } },
        { "a box that lets the touch through beside its picture",
            [](View& root) {
                root.addSubview(layoutButton({ { 240, 200 }, { 80, 60 } }, "全部应用"));
                auto box = View::create({ { 240, 190 }, { 80, 80 } });
                // With interaction off the touch falls through to the button, so the same frames
                // give no finding.
                box->setUserInteractionEnabled(false);
                root.addSubview(box);
            },
            {} },
        { "a layer over the whole screen holds the page back on purpose",
            [](View& root) {
                root.addSubview(layoutButton({ { 240, 200 }, { 80, 60 } }, "全部应用"));
                // This view takes the button's touches just as the box does; covering the whole
                // root is what marks it as deliberate.
                root.addSubview(View::create(root.bounds()));
            },
            {} },
    };
    page->setTitle("转账");
    auto tabs = TabBarController::create();
    auto nav = NavigationController::create(page);
    tabs->setViewControllers({ nav });
    // The page moves from being the window's root into the navigation stack inside the tabs, which
    // brings in both bars.
    window->setRootViewController(tabs);
    driver->runUntilIdle();
    // The cases give their positions from the top of the screen. If the page started below the
    // bar, y = 50 would no longer be under it, so the test stops here.
    ASSERT_EQ(page->view()->frame().minY(), 0) << "the page is laid out under the bar";
    for (const auto& c : cases) {
        auto root = View::create(page->view()->bounds());
        page->view()->addSubview(root);
        c.build(*root);
        driver->runUntilIdle();
        EXPECT_EQ(findings(), c.expected) << c.name;
        root->removeFromSuperview();
    }

    // While a field low on the page is edited, the keyboard covers it and the button below it.
    auto field = TextField::create({ { 10, 420 }, { 300, 40 } });
    // The field has no text, so the finding names it by this placeholder.
    field->setPlaceholder("金额");
    field->setBackgroundColor(gfx::Color::whiteColor());
    page->view()->addSubview(field);
    page->view()->addSubview(layoutButton({ { 10, 470 }, { 300, 40 } }, "确认转账"));
    driver->runUntilIdle();
    EXPECT_TRUE(findings().empty()) << "nothing covers them before the edit";
    // The tap starts the edit, and the advance after it gives the keyboard time to finish sliding
    // in.
    ASSERT_TRUE(driver->tap(field));
    driver->advance(0.5);
    // Without this stop, a keyboard that did not appear would look like a fault in the check.
    ASSERT_TRUE(Keyboard::shared().isVisible());
    EXPECT_EQ(findings(),
        (std::vector<std::string> { "under the keyboard: 金额", "under the keyboard: 确认转账" }));
    // The keyboard is a shared object that outlives this test's views, so the edit is ended and
    // the keyboard given time to go.
    field->resignFirstResponder();
    driver->advance(0.5);
}

} // namespace

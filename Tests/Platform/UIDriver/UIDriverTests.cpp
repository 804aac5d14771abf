/*
 * Drives a one-button page through the UI driver and checks both what the driver answers and what
 * the views did. A tap, press or swipe is sent as a finger at a screen point, so hit testing
 * decides which view or recognizer gets it, and callbacks count the results. Most tests add a
 * cover, label, window or scroll view to the fixture's page and look at how the answer changes.
 * Time-dependent gestures run on the test clock. The last test reads the screen back as text and
 * as an image.
 */
#include "DriverTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::ui {
namespace {

using testsupport::DriverTest;

// Shows a titled page with one button at x 20 to 140, y 100 to 144, which the tests cover, hide or
// disable. The text, identifier and tag given here are the ones the search and description tests
// look for.
class DriverPageTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        page = ViewController::create();
        page->setTitle("Page");
        window = showWindow(page);
        button = Button::create({ { 20, 100 }, { 120, 44 } }, ButtonType::System);
        button->setTitle("Pay");
        button->setAccessibilityIdentifier("pay");
        button->setTag(7);
        // Counts only touches that end inside the button, so taps grows on a completed tap and not
        // on a mere touch.
        button->addAction([this](Control&) { ++taps; }, ControlEventTouchUpInside);
        page->view()->addSubview(button);
    }
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<Button> button;
    int taps = 0;
};

TEST_F(DriverPageTest, FindsVisibleViewsByTextIdTagAndClass)
{
    EXPECT_EQ(driver->findByText("Pay"), button);
    EXPECT_EQ(driver->findByAccessibilityId("pay"), button);
    EXPECT_EQ(driver->findByTag(7), button);
    EXPECT_EQ(driver->findByClass<Button>(), button);
    EXPECT_EQ(driver->topPage(), page);
    // A hidden view is left out of every kind of search, though it is still in the page.
    button->setHidden(true);
    EXPECT_EQ(driver->findByText("Pay"), nullptr);
    EXPECT_EQ(driver->findByClass<Button>(), nullptr);
    button->setHidden(false);
    // The button is visible again by now; its window alone is enough to keep it from being found.
    window->setHidden(true);
    EXPECT_EQ(driver->findByAccessibilityId("pay"), nullptr);
}

TEST_F(DriverPageTest, TapReachesTheButtonThroughHitTesting)
{
    EXPECT_TRUE(driver->tapText("Pay"));
    EXPECT_EQ(taps, 1);
}

TEST_F(DriverPageTest, RefusesToTapACoveredButton)
{
    // Spans y 80 to 180 over the full width, so no part of the button is left free.
    auto cover = View::create({ { 0, 80 }, { 320, 100 } });
    cover->setBackgroundColor(gfx::Color::whiteColor());
    page->view()->addSubview(cover);
    EXPECT_FALSE(driver->tap(button));
    EXPECT_EQ(taps, 0);
    // A cover that lets touches through (no interaction) does not stop it.
    cover->setUserInteractionEnabled(false);
    // The cover is still drawn in opaque white: what counts is whether it takes touches, not
    // whether the button can be seen.
    EXPECT_TRUE(driver->tap(button));
    EXPECT_EQ(taps, 1);
}

// A label that takes no touches hands the finger to the tile it lies on, at the middle of its drawn
// text; a view drawn over the label takes the finger away.
TEST_F(DriverPageTest, ATapOnALabelReachesTheTileUnderItsTextUnlessSomethingCoversIt)
{
    int tileTaps = 0;
    // Occupies x 0 to 160 and y 200 to 280 on the screen; the positions below are chosen against
    // these edges.
    auto tile = Button::create({ { 0, 200 }, { 160, 80 } }, ButtonType::Custom);
    tile->addAction([&](Control&) { ++tileTaps; }, ControlEventTouchUpInside);
    page->view()->addSubview(tile);
    // A wide, left-aligned label whose frame's centre lies outside the tile: only its text is on it.
    auto inside = Label::create({ { 10, 30 }, { 310, 20 } });
    inside->setText("全部应用");
    tile->addSubview(inside);
    // The label runs from x 10 to 320, so its frame's centre is 165, just off the tile, while the
    // short text at its left end is centred on it. A tap aimed at the frame's centre would miss.
    EXPECT_LT(platform::testing::UIDriver::textCenter(*inside).x, 160);
    EXPECT_GT(platform::testing::UIDriver::screenCenter(*inside).x, 160);
    EXPECT_TRUE(driver->tapText("全部应用"));
    EXPECT_EQ(tileTaps, 1);

    // A sibling label drawn over the tile passes the tap down to it as well.
    auto over = Label::create({ { 20, 250 }, { 100, 20 } });
    over->setText("澄苑");
    page->view()->addSubview(over);
    EXPECT_TRUE(driver->tapText("澄苑"));
    EXPECT_EQ(tileTaps, 2);

    // A panel drawn over the label covers it: the tap lands on the panel and fails.
    auto panel = View::create({ { 0, 190 }, { 160, 100 } });
    page->view()->addSubview(panel);
    EXPECT_FALSE(driver->tapText("全部应用"));
    EXPECT_FALSE(driver->tapText("澄苑"));
    EXPECT_EQ(tileTaps, 2);

    // A label moved above the panel is reachable again (the panel under it takes the finger).
    over->removeFromSuperview();
    page->view()->addSubview(over);
    // Success here means the finger reached what lies under the label. That is now the panel, so
    // the tile's count is not checked.
    EXPECT_TRUE(driver->tapText("澄苑"));
}

// A segmented control shows several texts: a tap on one of them lands on that segment.
TEST_F(DriverPageTest, ATapOnASegmentsTitleSelectsThatSegment)
{
    auto segments = SegmentedControl::create(std::vector<std::string> { "广发货币基金", "汇添富货币基金" });
    segments->setFrame({ { 10, 300 }, { 300, 30 } });
    page->view()->addSubview(segments);
    // The second title is tapped first and then the first one, so at least one of the taps has to
    // change the selection; a control that ignored them would fail.
    EXPECT_TRUE(driver->tap(segments, "汇添富货币基金"));
    EXPECT_EQ(segments->selectedSegmentIndex(), 1);
    EXPECT_TRUE(driver->tap(segments, "广发货币基金"));
    EXPECT_EQ(segments->selectedSegmentIndex(), 0);
}

TEST_F(DriverPageTest, DisabledOrHiddenButtonsDoNotGetTheTap)
{
    button->setEnabled(false);
    EXPECT_FALSE(driver->tap(button));
    // Enabled again before it is hidden, so that the second refusal can only come from hiding.
    button->setEnabled(true);
    button->setHidden(true);
    EXPECT_FALSE(driver->tap(button));
    EXPECT_EQ(taps, 0);
}

TEST_F(DriverPageTest, AWindowAboveTakesTheTapUnlessItLetsTouchesThrough)
{
    // An empty window as large as the screen, at a higher level than the page's. It has to be
    // unhidden to take part.
    auto overlay = ApplicationWindow::create(Screen::mainScreen().bounds());
    overlay->setWindowLevel(WindowLevelStatusBar);
    overlay->setHidden(false);
    EXPECT_FALSE(driver->tap(button));
    overlay->setPassesTouchesThrough(true);
    EXPECT_TRUE(driver->tap(button));
    EXPECT_EQ(taps, 1);
}

TEST_F(DriverPageTest, LongPressAndSwipeGoThroughRecognizersOnTheClock)
{
    int pressed = 0;
    auto press = LongPressGestureRecognizer::create([&](GestureRecognizer& r) {
        // The handler is also called for other states, so only Began is counted: one press, one
        // count.
        if (r.state() == GestureRecognizerState::Began)
            ++pressed;
    });
    auto target = View::create({ { 0, 300 }, { 320, 200 } });
    target->addGestureRecognizer(press);
    page->view()->addSubview(target);
    EXPECT_TRUE(driver->longPress(target, 1.0));
    EXPECT_EQ(pressed, 1);

    int swiped = 0;
    auto swipe = SwipeGestureRecognizer::create([&](GestureRecognizer&) { ++swiped; });
    swipe->setDirection(SwipeDirectionLeft);
    // The long press recognizer stays on the same view, so the swipe must be recognised with both
    // attached.
    target->addGestureRecognizer(swipe);
    EXPECT_TRUE(driver->swipe(target, platform::testing::SwipeDirection::Left));
    EXPECT_EQ(swiped, 1);
}

TEST_F(DriverPageTest, PullDownMovesTheContentAndLetsGo)
{
    auto scroll = ScrollView::create({ { 0, 200 }, { 320, 300 } });
    scroll->setContentSize({ 320, 1000 });
    scroll->setAlwaysBounceVertical(true);
    page->view()->addSubview(scroll);
    // Pulling content down makes the offset negative. It springs back after the release, so the
    // extreme has to be caught while scrolling.
    double lowest = 0;
    struct Watch : ScrollViewDelegate {
        double* lowest;
        void scrollViewDidScroll(ScrollView& s) override { *lowest = std::min(*lowest, s.contentOffset().y); }
    };
    auto watch = std::make_shared<Watch>();
    // The delegate writes through this pointer without checking it, so it is set before the scroll
    // view can call.
    watch->lowest = &lowest;
    scroll->setDelegate(watch);
    driver->pullDown(scroll, 80);
    // Far less than the 80 points pulled, which leaves room for the resistance past the edge.
    EXPECT_LT(lowest, -20);
    // The spring back runs on the clock; without this the offset would be read before it has
    // settled.
    driver->advance(2);
    EXPECT_EQ(scroll->contentOffset().y, 0);
}

TEST_F(DriverPageTest, DescribesTheScreenAndSavesAScreenshot)
{
    auto label = Label::create({ { 20, 200 }, { 200, 30 } });
    label->setText("Balance 12.00");
    page->view()->addSubview(label);
    // Only fragments are searched for, so other lines of the description may change freely. The
    // button's fragment gives its frame as origin and size, then title, identifier and tag.
    std::string text = driver->describeScreen();
    EXPECT_NE(text.find("Window level 0 key"), std::string::npos);
    EXPECT_NE(text.find("Page ViewController \"Page\""), std::string::npos);
    EXPECT_NE(text.find("Button (20 100; 120 44) \"Pay\" id=pay tag=7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Balance 12.00\""), std::string::npos);
    auto image = driver->snapshotScreen();
    ASSERT_NE(image, nullptr);
    // The size is in points: 320 at scale 2 means 640 pixels across.
    EXPECT_EQ(image->size().width, 320);
    EXPECT_EQ(image->scale(), 2);
    std::string path = outputPath("UIDriver/page.png");
    // An assertion, because file_size throws if the file does not exist.
    ASSERT_TRUE(driver->saveScreenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace
} // namespace platform::ui

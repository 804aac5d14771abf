// The status bar drawn over the screen image (style, hiding, time, network, battery) and the device
// turning: which page lets the interface follow, and what observers read when they hear of it.

#include "DriverTestSupport.h"

#include "Platform/Device/DeviceStatus.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/StatusBar.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using device::DeviceStatus;
using testsupport::DriverTest;

// A page of one colour that turns as it is told to.
class TurningPage : public ViewController {
public:
    // The fields are filled in before anything asks for the view, because viewDidLoad paints
    // colour_ once when the view is loaded. Setting the colour later would not show.
    static std::shared_ptr<TurningPage> create(gfx::Color colour, unsigned orientations, bool turns = true)
    {
        auto page = std::shared_ptr<TurningPage>(new TurningPage());
        page->colour_ = colour;
        page->orientations_ = orientations;
        page->turns_ = turns;
        return page;
    }
    // A set of InterfaceOrientationMask bits: a turn to an orientation whose bit is missing is
    // refused while this page is in front.
    unsigned supportedInterfaceOrientations() const override { return orientations_; }
    StatusBarStyle preferredStatusBarStyle() const override { return style_; }
    // Public so that a test can change it after create. Showing the page does not apply it;
    // setNeedsStatusBarAppearanceUpdate does.
    StatusBarStyle style_ = StatusBarStyle::Default;
    // False refuses a turn even when the mask holds the target orientation, so the two answers can
    // be tested apart.
    bool shouldAutorotate() const override { return turns_; }

protected:
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        view()->setBackgroundColor(colour_);
    }

private:
    gfx::Color colour_;
    // No bit set means no orientation at all; create replaces this with the caller's mask.
    unsigned orientations_ = 0;
    bool turns_ = true;
};

// PortraitUpsideDown is left out on purpose of the checks: the rotation steps need one orientation
// that a turning page still refuses.
constexpr unsigned kAllButUpsideDown = InterfaceOrientationMaskPortrait
    | InterfaceOrientationMaskLandscapeLeft | InterfaceOrientationMaskLandscapeRight;

class StatusBarTest : public DriverTest {
protected:
    // DeviceStatus is static and outlives the fixture, so battery and network values set by one
    // test would otherwise reach the next.
    void TearDown() override
    {
        DeviceStatus::reset();
        DriverTest::TearDown();
    }
    // How far the pixels of a band of rows (points) stray from a colour, at most.
    static double strayFrom(const gfx::Image& shot, double fromY, double toY, double grey, double scale)
    {
        // Only the red channel is compared, which is enough because the pages and marks are shades
        // of grey. The result is the largest difference, not the mean, so a single marked pixel is
        // found. The end row is excluded: points 0 to 20 at scale 2 are rows 0 to 39. An empty
        // band gives 0.
        double most = 0;
        for (int y = int(fromY * scale); y < int(toY * scale); ++y)
            for (int x = 0; x < shot.pixelWidth(); ++x)
                most = std::max(most, std::abs(shot.colorAtPixel(x, y).red() - grey));
        return most;
    }
};

TEST_F(StatusBarTest, TheBarDrawsInTheStyleAskedForOverTheTopTwentyPointsOnlyAndNotWhenHidden)
{
    struct Case {
        const char* name;
        gfx::Color background;
        StatusBarStyle style;
        bool hidden;
        // The expected result: whether anything in the bar's band can be told from the background.
        bool marks;
    };
    const std::vector<Case> cases = {
        { "dark marks on a white page", gfx::Color::whiteColor(), StatusBarStyle::Default, false, true },
        { "light marks on a black page", gfx::Color::blackColor(), StatusBarStyle::LightContent, false,
            true },
        { "light marks on a white page are white: nothing shows", gfx::Color::whiteColor(),
            StatusBarStyle::LightContent, false, false },
        { "hidden", gfx::Color::whiteColor(), StatusBarStyle::Default, true, false },
    };
    DeviceStatus::setBatteryMonitoringEnabled(true);
    DeviceStatus::setBatteryLevel(0.8f);
    for (const auto& c : cases) {
        // Every case starts from a reset interface, so the window and page of the case before
        // cannot show up in the snapshot.
        platform::testing::UIDriver::resetUI();
        auto page = TurningPage::create(c.background, kAllButUpsideDown);
        auto window = showWindow(page);
        // Style and hiding are both set in every case, after the window is shown, so neither is
        // inherited from the previous case.
        Application::shared().setStatusBarStyle(c.style);
        Application::shared().setStatusBarHidden(c.hidden);
        auto shot = driver->snapshotScreen();
        ASSERT_TRUE(shot) << c.name;
        const double scale = shot->scale();
        const double grey = c.background.red();
        // Black on white or white on black strays by about 1, well over 0.5. White marks on white,
        // or a hidden bar, stay within the 0.01 left for rounding.
        if (c.marks)
            EXPECT_GT(strayFrom(*shot, 0, StatusBar::kHeight, grey, scale), 0.5) << c.name;
        else
            EXPECT_LT(strayFrom(*shot, 0, StatusBar::kHeight, grey, scale), 0.01) << c.name;
        EXPECT_LT(strayFrom(*shot, StatusBar::kHeight, 60, grey, scale), 0.01)
            << c.name << ": the page below is untouched";
        // The bar lies over the page and does not push it down, so the origin is 0 whether the bar
        // is shown or hidden.
        EXPECT_EQ(page->view()->frame().origin.y, 0) << "the page's frame is its own";
    }
}

TEST_F(StatusBarTest, ThePageAsksForItsStyle)
{
    auto page = TurningPage::create(gfx::Color::blackColor(), kAllButUpsideDown);
    page->style_ = StatusBarStyle::LightContent;
    auto window = showWindow(page);
    // The page already prefers LightContent, yet the application keeps Default until the page asks
    // for an update. The snapshot taken next therefore has dark marks on black.
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::Default);
    auto dark = driver->snapshotScreen();
    page->setNeedsStatusBarAppearanceUpdate();
    EXPECT_EQ(Application::shared().statusBarStyle(), StatusBarStyle::LightContent);
    auto light = driver->snapshotScreen();
    EXPECT_LT(strayFrom(*dark, 0, StatusBar::kHeight, 0, dark->scale()), 0.01) << "black on black";
    EXPECT_GT(strayFrom(*light, 0, StatusBar::kHeight, 0, light->scale()), 0.5) << "white on black";
}

TEST_F(StatusBarTest, TimeComesFromTheClockAndBatteryAndNetworkFromTheDevice)
{
    const std::string before = StatusBar::timeText();
    // The two substr calls below rely on this shape: two hour digits, one separator, two minute
    // digits.
    ASSERT_EQ(before.size(), 5u);
    advance(3600);
    const std::string after = StatusBar::timeText();
    // The remainder covers midnight: 23 plus one hour must read 00, not 24.
    EXPECT_EQ(std::stoi(after.substr(0, 2)), (std::stoi(before.substr(0, 2)) + 1) % 24)
        << before << " " << after;
    EXPECT_EQ(after.substr(3), before.substr(3));

    auto page = TurningPage::create(gfx::Color::whiteColor(), kAllButUpsideDown);
    auto window = showWindow(page);
    // In points; the sample positions below are worked out from the right edge and then multiplied
    // by the snapshot's scale.
    const double width = Screen::mainScreen().bounds().size.width;
    struct Case {
        const char* name;
        float level;
        DeviceStatus::Network network;
        bool nearlyFull; // the battery's right end is filled
        bool battery; // the battery's outline is drawn
        bool signal; // the first signal dot is filled
    };
    // Level 0 and level -1 differ: an empty battery still has its outline, an unknown one is not
    // drawn at all.
    const std::vector<Case> cases = {
        { "full on Wi-Fi", 1.0f, DeviceStatus::Network::WiFi, true, true, true },
        { "low on cellular", 0.1f, DeviceStatus::Network::Cellular, false, true, true },
        { "empty on Wi-Fi", 0.0f, DeviceStatus::Network::WiFi, false, true, true },
        { "unknown, offline", -1.0f, DeviceStatus::Network::None, false, false, false },
    };
    DeviceStatus::setBatteryMonitoringEnabled(true);
    for (const auto& c : cases) {
        DeviceStatus::setBatteryLevel(c.level);
        DeviceStatus::setNetwork(c.network);
        auto shot = driver->snapshotScreen();
        // With a width of 320 and scale 2, the fill is read at point (308, 10), pixel (616, 20): 4
        // points inside the body's right end and halfway down it.
        const double s = shot->scale();
        // The battery's body spans 24 points ending 8 from the right edge, 10 high from y 5.
        const auto fill = shot->colorAtPixel(int((width - 8 - 4) * s), int(10 * s)).red();
        // The page is white, so a dark pixel means something is drawn there. At level 0.1 the fill
        // does not reach this far right.
        EXPECT_EQ(fill < 0.5, c.nearlyFull) << c.name;
        // Half a point inside the body's left edge: 320 - 8 - 24 + 0.5 is 288.5, pixel 577 at
        // scale 2.
        const auto outline = shot->colorAtPixel(int((width - 8 - 24 + 0.5) * s), int(10 * s)).red();
        EXPECT_EQ(outline < 0.5, c.battery) << c.name;
        // Point (8.75, 9.75), pixel (17, 19) at scale 2, falls inside the first dot.
        const auto dot = shot->colorAtPixel(int((6 + 2.75) * s), int((7 + 2.75) * s)).red();
        EXPECT_EQ(dot < 0.5, c.signal) << c.name;
        EXPECT_EQ(StatusBar::networkText().empty(), c.network == DeviceStatus::Network::None) << c.name;
    }
}

class RotationTest : public DriverTest {
protected:
    void TearDown() override
    {
        // The observer's lambda holds this fixture's address, so it has to be gone before the
        // fixture is destroyed.
        NotificationCenter::defaultCenter().removeObserver(token);
        DeviceStatus::reset();
        DriverTest::TearDown();
    }
    // What an observer of the device's turn reads at that moment.
    void listen()
    {
        token = NotificationCenter::defaultCenter().addObserver(
            DeviceStatus::kOrientationDidChangeNotification, nullptr,
            [this](const Notification&) { heard.push_back(Application::shared().statusBarOrientation()); });
    }
    // Value-initialised because TearDown passes it on even in a test that never calls listen.
    ObserverToken token {};
    std::vector<InterfaceOrientation> heard;
};

TEST_F(RotationTest, TheInterfaceFollowsTheDeviceWhenThePageInFrontAllowsIt)
{
    auto rotating = TurningPage::create(gfx::Color::whiteColor(), kAllButUpsideDown);
    auto navigation = NavigationController::create(rotating);
    auto window = showWindow(navigation);
    listen();
    struct Step {
        const char* name;
        // Changes the page in front before the device turns; the first three steps leave it alone.
        std::function<void()> before;
        InterfaceOrientation turn;
        bool turned;
        InterfaceOrientation interface;
    };
    auto portraitOnly = TurningPage::create(gfx::Color::whiteColor(), InterfaceOrientationMaskPortrait);
    auto fixed = TurningPage::create(gfx::Color::whiteColor(), kAllButUpsideDown, false);
    // The steps build on each other and cannot be reordered. The third brings the interface back
    // to portrait, so the pages pushed afterwards start from Portrait, and the last step can show
    // a real turn to LandscapeRight.
    const std::vector<Step> steps = {
        { "a page that turns", [] {}, InterfaceOrientation::LandscapeLeft, true,
            InterfaceOrientation::LandscapeLeft },
        { "upside down is not among its orientations", [] {}, InterfaceOrientation::PortraitUpsideDown, false,
            InterfaceOrientation::LandscapeLeft },
        { "back upright", [] {}, InterfaceOrientation::Portrait, true, InterfaceOrientation::Portrait },
        { "a portrait page pushed on top stays portrait",
            [&] { navigation->pushViewController(portraitOnly, false); },
            InterfaceOrientation::LandscapeRight, false, InterfaceOrientation::Portrait },
        { "a page that does not turn at all", [&] { navigation->pushViewController(fixed, false); },
            InterfaceOrientation::LandscapeLeft, false, InterfaceOrientation::Portrait },
        { "popped back to the page that turns", [&] { navigation->popToRootViewControllerAnimated(false); },
            InterfaceOrientation::LandscapeRight, true, InterfaceOrientation::LandscapeRight },
    };
    for (const auto& step : steps) {
        step.before();
        // Pushing or popping is finished first and whatever was heard meanwhile is dropped, so
        // that only the turn itself is counted below.
        runMainUntilIdle();
        heard.clear();
        // The answer tells whether the interface turned, not whether the device did.
        EXPECT_EQ(Application::shared().rotateDevice(step.turn), step.turned) << step.name;
        EXPECT_EQ(Application::shared().statusBarOrientation(), step.interface) << step.name;
        // Compared as numbers, so the device's and the interface's values must agree for each
        // orientation used here.
        EXPECT_EQ(static_cast<int>(DeviceStatus::orientation()), static_cast<int>(step.turn))
            << step.name << ": the device turned anyway";
        // Exactly one notice is expected per turn, a refused one included: turning upside down in
        // the second step is heard once, as LandscapeLeft.
        EXPECT_EQ(heard, std::vector<InterfaceOrientation> { step.interface })
            << step.name << ": observers read the interface as it is after the turn";
    }
}

TEST_F(RotationTest, APresentedPageDecidesOverThePageUnderIt)
{
    auto rotating = TurningPage::create(gfx::Color::whiteColor(), kAllButUpsideDown);
    auto window = showWindow(rotating);
    auto sheet = TurningPage::create(gfx::Color::whiteColor(), InterfaceOrientationMaskPortrait);
    rotating->presentViewController(sheet, false);
    runMainUntilIdle();
    EXPECT_EQ(Application::shared().frontViewController(), sheet);
    // The page underneath would allow LandscapeLeft; the sheet's portrait mask refuses it.
    EXPECT_FALSE(Application::shared().rotateDevice(InterfaceOrientation::LandscapeLeft));
    EXPECT_EQ(Application::shared().statusBarOrientation(), InterfaceOrientation::Portrait);
    sheet->dismissViewControllerAnimated(false);
    runMainUntilIdle();
    // The refused call already left the device in LandscapeLeft, so the same orientation asked for
    // again must still be judged by the page now in front.
    EXPECT_TRUE(Application::shared().rotateDevice(InterfaceOrientation::LandscapeLeft));
}

} // namespace
} // namespace platform::ui

/*
 * Runs a small app with two tabs, a pushed form and a modal page through the driver, from launch
 * to dismissal. The app delegate builds the pages and keeps the controllers and fields that the
 * tests inspect. Pages and completion blocks append to one shared log, which a test empties after
 * each step to compare the exact order of appearance calls. Animated steps are checked twice:
 * right after the tap and again once driver time has moved on.
 */
#include "DriverTestSupport.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::DriverTest;
using Log = std::shared_ptr<std::vector<std::string>>;

// A page of the sample app: it logs its appearance calls and builds its content in viewDidLoad.
class SamplePage : public ViewController {
public:
    // The constructor is private, so pages come from here with their name and log set before any
    // appearance call can use them.
    static std::shared_ptr<SamplePage> create(std::string name, Log log)
    {
        auto page = std::shared_ptr<SamplePage>(new SamplePage());
        page->name_ = std::move(name);
        page->log_ = std::move(log);
        page->setTitle(page->name_);
        return page;
    }
    // Set this before the page's view is loaded: viewDidLoad is the only place that runs it, and
    // it may be left empty.
    std::function<void(SamplePage&)> build;

protected:
    void viewDidLoad() override
    {
        view()->setBackgroundColor(gfx::Color::colorWithRed(243 / 255.0, 243 / 255.0, 243 / 255.0));
        if (build)
            build(*this);
    }
    void viewWillAppear(bool) override { log_->push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + ".didDisappear"); }

private:
    SamplePage() = default;
    std::string name_;
    Log log_;
};

// The amount field takes digits only, as the app's money fields do.
class DigitsOnly : public TextFieldDelegate {
public:
    // An empty replacement passes, as all_of is true for no characters, so deleting works. A
    // longer one is refused whole if it holds a single character that is not a digit.
    bool shouldChangeCharactersInRange(TextField&, Range, const std::string& replacement) override
    {
        return std::all_of(
            replacement.begin(), replacement.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
};

// Wraps the action so that callers need not take the control that the button passes to its
// handlers.
std::shared_ptr<Button> makeButton(const std::string& title, gfx::Rect frame, std::function<void()> action)
{
    auto button = Button::create(frame, ButtonType::System);
    button->setTitle(title);
    button->setBackgroundColor(gfx::Color::whiteColor());
    button->layer().setCornerRadius(6);
    button->addAction([action = std::move(action)](Control&) { action(); }, ControlEventTouchUpInside);
    return button;
}

// A keypad of digit keys, the input view of the amount field.
std::shared_ptr<View> makeKeypad(const std::shared_ptr<TextField>& field)
{
    auto pad = View::create({ { 0, 0 }, { 320, 160 } });
    pad->setBackgroundColor(gfx::Color::colorWithWhite(0.8));
    // The field holds this pad as its input view, so keys that held the field strongly would keep
    // both alive for good.
    std::weak_ptr<TextField> weak = field;
    for (int i = 0; i < 10; ++i) {
        // Runs 1 to 9 and then 0: i = 0 gives "1", and i = 9 gives 10 % 10, "0".
        std::string digit = std::to_string((i + 1) % 10);
        // Five keys to a row, 59 wide with gaps of 4: the last starts at 4 + 4 × 63 = 256 and ends
        // at 315, inside the pad's 320.
        double x = 4 + (i % 5) * 63;
        // The second row starts at 6 + 76 = 82 and ends at 152, inside the pad's height of 160.
        double y = 6 + (i / 5) * 76;
        pad->addSubview(makeButton(digit, { { x, y }, { 59, 70 } }, [weak, digit] {
            if (auto f = weak.lock())
                f->insertText(digit);
        }));
    }
    return pad;
}

// The delegate is also the tests' way in: its controllers and fields are public so that a test can
// compare them with what the driver sees.
class SampleApp : public ApplicationDelegate {
public:
    explicit SampleApp(Log log)
        : log_(std::move(log))
    {
    }

    bool didFinishLaunchingWithOptions(Application&, const Value&) override
    {
        auto home = SamplePage::create("Home", log_);
        std::weak_ptr<SampleApp> weakApp;
        // The content is built later, when the page loads its view. The blocks hold a plain
        // `this`, so the app has to outlive the pages and their buttons.
        home->build = [this](SamplePage& page) {
            page.view()->addSubview(
                makeButton("Transfer", { { 20, 120 }, { 280, 44 } }, [this] { pushForm(); }));
        };
        homeNav = NavigationController::create(home);
        homeNav->tabBarItem()->setTitle("Home");

        auto mine = SamplePage::create("Mine", log_);
        mine->build = [this](SamplePage& page) {
            page.view()->addSubview(
                makeButton("Settings", { { 20, 120 }, { 280, 44 } }, [this] { presentSettings(); }));
        };
        mineNav = NavigationController::create(mine);
        mineNav->tabBarItem()->setTitle("Mine");
        mineNav->tabBarItem()->setBadgeValue("2");

        tabs = TabBarController::create();
        // The order sets the indexes: Home is 0 and the tab shown at launch, Mine is 1.
        tabs->setViewControllers({ homeNav, mineNav });
        window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        return true;
    }

    // Makes a new form on each call. The `amount` and `note` members are filled only when the
    // form's view loads, and a later form replaces them, so they are null before the first one is
    // shown.
    void pushForm()
    {
        auto form = SamplePage::create("Form", log_);
        form->setHidesBottomBarWhenPushed(true);
        form->build = [this](SamplePage& page) {
            auto label = Label::create({ { 20, 80 }, { 280, 24 } });
            label->setText("Amount");
            page.view()->addSubview(label);
            amount = TextField::create({ { 20, 108 }, { 280, 40 } });
            amount->setPlaceholder("0.00");
            amount->setBorderStyle(TextBorderStyle::RoundedRect);
            amount->setBackgroundColor(gfx::Color::whiteColor());
            amount->setAccessibilityIdentifier("amount");
            // The delegate is a member of the app, so it lives on however the field refers to it.
            amount->setDelegate(digits);
            amount->setInputView(makeKeypad(amount));
            auto bar = View::create({ { 0, 0 }, { 320, 44 } });
            bar->setBackgroundColor(gfx::Color::colorWithWhite(0.95));
            // Weak for the same reason as in the keypad: the field holds the bar, and the bar's
            // button must not hold the field.
            std::weak_ptr<TextField> weakField = amount;
            bar->addSubview(makeButton("Done", { { 250, 4 }, { 64, 36 } }, [weakField] {
                if (auto f = weakField.lock())
                    f->resignFirstResponder();
            }));
            amount->setInputAccessoryView(bar);
            page.view()->addSubview(amount);
            note = TextField::create({ { 20, 160 }, { 280, 40 } });
            note->setPlaceholder("Note");
            note->setBorderStyle(TextBorderStyle::RoundedRect);
            note->setBackgroundColor(gfx::Color::whiteColor());
            page.view()->addSubview(note);
        };
        homeNav->pushViewController(form, true);
    }

    void presentSettings()
    {
        auto settings = SamplePage::create("Settings", log_);
        // The page gets a navigation controller of its own, whose bar shows the Close button.
        auto nav = NavigationController::create(settings);
        // The page owns its navigation item and through it the Close block; a strong reference
        // there would make a cycle.
        std::weak_ptr<SamplePage> weak = settings;
        settings->navigationItem()->setRightBarButtonItem(
            BarButtonItem::create("Close", BarButtonItemStyle::Done, [this, weak](BarButtonItem&) {
                if (auto page = weak.lock())
                    page->dismissViewControllerAnimated(true, [this] { log_->push_back("dismissed"); });
            }));
        // Presented from whichever page is on top in the Mine tab. Both completion blocks write to
        // the same log as the pages, so their place among the appearance calls can be checked.
        mineNav->topViewController()->presentViewController(
            nav, true, [this] { log_->push_back("presented"); });
    }

    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<NavigationController> homeNav;
    std::shared_ptr<NavigationController> mineNav;
    std::shared_ptr<TextField> amount;
    std::shared_ptr<TextField> note;
    std::shared_ptr<DigitsOnly> digits = std::make_shared<DigitsOnly>();

private:
    Log log_;
};

class SampleAppTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        log = std::make_shared<std::vector<std::string>>();
        // The log has to exist before the app, which hands it to its pages, and the delegate has
        // to be set before launch, which builds the window.
        app = std::make_shared<SampleApp>(log);
        Application::shared().setDelegate(app);
        ASSERT_TRUE(Application::shared().launch());
    }
    // Returns the entries since the last call and empties the log, so each check sees only what
    // its own step caused.
    std::vector<std::string> take()
    {
        auto out = *log;
        log->clear();
        return out;
    }
    void shoot(const std::string& name)
    {
        EXPECT_TRUE(driver->saveScreenshot(outputPath("SampleApp/" + name + ".png"))) << name;
    }

    Log log;
    std::shared_ptr<SampleApp> app;
};

TEST_F(SampleAppTest, LaunchShowsTheFirstTab)
{
    EXPECT_THAT(take(), ElementsAre("Home.willAppear", "Home.didAppear"));
    EXPECT_EQ(driver->topPage()->title(), "Home");
    EXPECT_NE(driver->findByText("Mine"), nullptr);
    shoot("1-home");
}

TEST_F(SampleAppTest, PushedFormWithKeypadAndBackButton)
{
    // Drops the entries from launch, which another test checks.
    take();
    ASSERT_TRUE(driver->tapText("Transfer"));
    // Only the "will" calls come at once; the "did" calls wait until the animated push has ended.
    EXPECT_THAT(take(), ElementsAre("Home.willDisappear", "Form.willAppear"));
    driver->advance(0.35);
    EXPECT_THAT(take(), ElementsAre("Home.didDisappear", "Form.didAppear"));
    EXPECT_EQ(driver->topPage()->title(), "Form");
    EXPECT_TRUE(app->tabs->tabBar()->isHidden());

    // The keypad and its Done bar come up for the amount field.
    ASSERT_TRUE(driver->tap(driver->findByAccessibilityId("amount")));
    auto& keyboard = Keyboard::shared();
    ASSERT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.keyboardView(), app->amount->inputView());
    // That is 364: the 160-point keypad sits at the bottom of a 568-point screen with the 44-point
    // bar on top of it.
    EXPECT_EQ(keyboard.frame().origin.y, 568 - 160 - 44);
    EXPECT_TRUE(driver->tapKey("1"));
    EXPECT_TRUE(driver->tapKey("2"));
    // The delegate refuses the "a" but the digits around it arrive, so the text is offered in
    // pieces; offered whole, "3a4" would be refused entirely.
    EXPECT_TRUE(driver->typeText("3a4"));
    EXPECT_EQ(app->amount->text(), "1234");
    EXPECT_TRUE(driver->deleteBackward());
    EXPECT_EQ(app->amount->text(), "123");
    driver->advance(0.3);
    shoot("2-form-keypad");

    // Moving to the note field swaps in the system keyboard.
    ASSERT_TRUE(driver->tap(app->note));
    driver->runUntilIdle();
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.keyboardView(), keyboard.systemKeyboardView());
    EXPECT_TRUE(driver->typeText("rent"));
    EXPECT_EQ(app->note->text(), "rent");
    // Going back to the amount field brings back its bar, which is where the Done button is.
    ASSERT_TRUE(driver->tap(app->amount));
    ASSERT_TRUE(driver->tapText("Done"));
    EXPECT_FALSE(keyboard.isVisible());

    // The back button's text is a left angle mark followed by the title of the page below.
    ASSERT_TRUE(driver->tapText("\u2039 Home"));
    EXPECT_THAT(take(), ElementsAre("Form.willDisappear", "Home.willAppear"));
    driver->advance(0.35);
    EXPECT_THAT(take(), ElementsAre("Form.didDisappear", "Home.didAppear"));
    EXPECT_FALSE(app->tabs->tabBar()->isHidden());
    EXPECT_EQ(app->homeNav->viewControllers().size(), 1u);
}

TEST_F(SampleAppTest, TabSwitchAndModalPageWithDismissalCompletion)
{
    take();
    ASSERT_TRUE(driver->tapText("Mine"));
    // Switching tabs is not animated, so all four calls are there without moving time on.
    EXPECT_THAT(
        take(), ElementsAre("Home.willDisappear", "Mine.willAppear", "Home.didDisappear", "Mine.didAppear"));
    EXPECT_EQ(app->tabs->selectedIndex(), 1);

    ASSERT_TRUE(driver->tapText("Settings"));
    EXPECT_THAT(take(), ElementsAre("Mine.willDisappear", "Settings.willAppear"));
    driver->advance(0.4);
    // The order differs from a push: the new page's didAppear comes before the old page's
    // didDisappear, and the completion block runs last.
    EXPECT_THAT(take(), ElementsAre("Settings.didAppear", "Mine.didDisappear", "presented"));
    EXPECT_EQ(driver->topPage()->title(), "Settings");
    // The tab bar is under the modal page now.
    EXPECT_FALSE(driver->tapText("Home"));
    shoot("3-modal");

    ASSERT_TRUE(driver->tapText("Close"));
    EXPECT_THAT(take(), ElementsAre("Settings.willDisappear", "Mine.willAppear"));
    driver->advance(0.4);
    // Dismissal keeps that order, with Mine now the page that appears, and its completion also
    // runs after both "did" calls.
    EXPECT_THAT(take(), ElementsAre("Mine.didAppear", "Settings.didDisappear", "dismissed"));
    EXPECT_EQ(driver->topPage()->title(), "Mine");
    EXPECT_EQ(app->tabs->presentedViewController(), nullptr);
    shoot("4-mine");
}

} // namespace
} // namespace platform::ui

/*
 * Exercises the countdown that follows a requested SMS code. One test follows its ticks to a
 * listener that is dropped half-way, the other feeds send results to the page helper and looks at
 * both the countdown and the screen. Time moves through advance() and queued work through
 * runMainUntilIdle(), so a check placed before those calls would read the state from before them.
 * The fixture resets the UI around each test so that no window is carried over.
 */
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Hears the wait's ticks; the record outlives it.
struct TickListener {
    std::shared_ptr<std::vector<int>> heard = std::make_shared<std::vector<int>>();
    void tick(int remaining) { heard->push_back(remaining); }
};

class SmsCodeWaitTest : public platform::testing::PlatformTest {
protected:
    // The base goes first, since the driver is built from the environment it provides; TearDown
    // releases things in the reverse order.
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
    }
    void TearDown() override
    {
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<platform::testing::UIDriver> driver_;
};

TEST_F(SmsCodeWaitTest, TheWaitTicksToThePageOnlyWhileThePageLives)
{
    auto listener = std::make_shared<TickListener>();
    // A second owner of the record: after listener.reset() it can no longer be reached through the
    // listener.
    auto heard = listener->heard;
    auto wait = SmsCountDown::forPage(listener, &TickListener::tick);
    wait->start();
    runMainUntilIdle();
    advance(1);
    // The counter reports its start, its first tick at once and then one a second.
    EXPECT_EQ(*heard, std::vector<int>({ 60, 59, 58 }));
    EXPECT_TRUE(wait->isRunning());

    // Drops the test's own reference. The silence checked below therefore also shows that the
    // countdown does not keep its listener alive.
    listener.reset();
    const auto before = heard->size();
    // Were the page still heard, five seconds would add five values to the three already recorded.
    advance(5);
    EXPECT_EQ(heard->size(), before) << "a page gone hears nothing";
    EXPECT_TRUE(wait->isRunning()) << "the wait itself goes on";
}

TEST_F(SmsCodeWaitTest, ASentCodeStartsTheWaitAndARefusalShowsItsMessage)
{
    struct Case {
        bool result;
        std::optional<std::string> message;
        bool waiting;
        const char* shown;
    };
    // The second row is a success that carries a message: the countdown must start and the text
    // must stay off the screen. Only the refusal shows its text, and it leaves the countdown
    // stopped.
    const std::vector<Case> cases = {
        { true, std::nullopt, true, nullptr },
        { true, std::string("不显示"), true, nullptr },
        { false, std::string("短信发送过于频繁,请稍后再试"), false, "短信发送过于频繁,请稍后再试" },
    };
    for (const auto& c : cases) {
        auto window = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        auto page = platform::ui::ViewController::create();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        runMainUntilIdle();
        SmsCountDown wait([](int) {});
        BoundPhonePages::onSmsSent(page, wait, c.result, c.message);
        runMainUntilIdle();
        EXPECT_EQ(wait.isRunning(), c.waiting) << c.message.value_or("(none)");
        if (c.shown) {
            EXPECT_NE(driver_->findByText(c.shown), nullptr) << driver_->describeScreen();
        } else {
            EXPECT_EQ(driver_->findByText("不显示"), nullptr) << driver_->describeScreen();
        }
        // Stopped while it still exists, as it is a local of this round; the UI is then cleared so
        // that a message from one case cannot be found in the next.
        wait.stop();
        platform::testing::UIDriver::resetUI();
    }
}

} // namespace

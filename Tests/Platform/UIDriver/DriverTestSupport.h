/*
 * Gives UI driver tests a freshly reset UI before and after each test, a driver bound to the
 * test's environment, and helpers that show a root controller in a full-screen key window or name
 * an output file.
 */
#pragma once

#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>

namespace platform::ui::testsupport {

// A clean screen and a driver for every test.
class DriverTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the driver goes before the UI is reset, and both before the
        // base class takes down the environment the driver was made with.
        driver.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    std::shared_ptr<ApplicationWindow> showWindow(const std::shared_ptr<ViewController>& root)
    {
        auto window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    // Where snapshots for a person to look at go.
    static std::string outputPath(const std::string& name)
    {
        return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
};

} // namespace platform::ui::testsupport

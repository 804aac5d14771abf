/*
 * Builds a small calling app around the payment component for the kit tests. SetUp fixes the
 * screen, empties the shared data centre and calls showCaller, which puts a recording caller page
 * into a navigation controller and window and registers it as the component's delegate. Tests then
 * act through driver() and read the caller's lists or the views. Screen, application and data
 * centre are shared by the whole process, so SetUp sets them again each time rather than relying
 * on the previous test.
 */
#pragma once

#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The calling app's page: it hands orders to the component and hears their ends.
class WQKitCallerPage : public platform::ui::ViewController, public VAZUdoVADDelegate {
public:
    // Uses new because the constructor is private, which std::make_shared could not reach; a page
    // therefore always starts out owned by a shared_ptr.
    static std::shared_ptr<WQKitCallerPage> create()
    {
        return std::shared_ptr<WQKitCallerPage>(new WQKitCallerPage());
    }
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override
    {
        finished.push_back(result);
    }
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override
    {
        failures.push_back(message);
    }
    void didCanceSDKPayment() override { ++cancels; }

    // Calls are kept in order of arrival, so a test can check both how often the component
    // reported and what it said.
    std::vector<std::shared_ptr<KVMPayResult>> finished;
    std::vector<std::optional<std::string>> failures;
    int cancels = 0;

private:
    WQKitCallerPage() = default;
};

// A phone screen of 375 x 667 points in portrait, the app's bundle, a key window whose root is a
// navigation controller with the caller's page, and a clean data centre with the caller as its
// delegate.
class WQKitTest : public platform::testing::PlatformTest {
protected:
    // The order matters: the window is cut to the screen's bounds, so the size comes before
    // showCaller, and the data centre is emptied before showCaller registers the delegate in it.
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);
        setScreen(375, 667);
        platform::ui::Application::shared().setStatusBarOrientation(
            platform::ui::InterfaceOrientation::Portrait);
        WQDataCenter::sharedInstance().resetForTesting();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        showCaller();
    }

    void TearDown() override
    {
        WQDataCenter::sharedInstance().resetForTesting();
        window_.reset();
        navigation_.reset();
        caller_.reset();
        // Runs work still queued after the window and pages are let go, while the driver exists
        // and before the UI state is reset.
        runMainUntilIdle();
        driver_.reset();
        platform::testing::UIDriver::resetUI();
        platform::ui::Application::shared().setStatusBarOrientation(
            platform::ui::InterfaceOrientation::Portrait);
        platform::Bundle::setMainPath("");
        PlatformTest::TearDown();
    }

    // Changes the shared screen only. A window that is already open keeps the size it was created
    // with, so call showCaller afterwards when the layout matters. Leaving out the last two
    // arguments returns to a phone at scale 2.
    static void setScreen(double width, double height, double scale = 2,
        platform::ui::UserInterfaceIdiom idiom = platform::ui::UserInterfaceIdiom::Phone)
    {
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize({ width, height });
        screen.setScale(scale);
        screen.setUserInterfaceIdiom(idiom);
    }

    // A new window for the current screen with the caller's page inside a navigation controller.
    void showCaller()
    {
        // Calling this again replaces all three members, so pointers to the earlier caller or its
        // navigation no longer refer to what is shown.
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        caller_ = WQKitCallerPage::create();
        navigation_ = platform::ui::NavigationController::create(caller_);
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        WQDataCenter::sharedInstance().setDelegate(caller_);
        runMainUntilIdle();
    }

    // Cashier data with the given pay modes and view scheme 0 (password with the six-digit form).
    static std::shared_ptr<WQMCashierInitModel> cashierModel(int payModes)
    {
        auto modes = platform::Value::array();
        for (int i = 0; i < payModes; ++i)
            modes.append(
                platform::Value::dictionary({ { "payTypeCode", "QAV_QUICKPAY" }, { "isUsable", true } }));
        return std::make_shared<WQMCashierInitModel>(platform::Value::dictionary({
            { "payModeStamp", modes },
            { "orderInfo", platform::Value::dictionary({ { "payOrderId", "P20261217001" } }) },
            { "security",
                platform::Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } }) },
        }));
    }

    // Valid only between SetUp and TearDown, since the driver is created and destroyed there.
    platform::testing::UIDriver& driver() { return *driver_; }

    static std::string outputPath(const std::string& name)
    {
        // Creates missing parent folders too and does nothing when the folder is already there, so
        // each test may call it.
        std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
        return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
    std::shared_ptr<WQKitCallerPage> caller_;

private:
    std::unique_ptr<platform::testing::UIDriver> driver_;
};

/*
 * Sets up and takes down the state that tests derived from this fixture share: the UI, the bundle
 * path and the process-wide timer queue. The driver is made in SetUp and released in TearDown, so
 * driver() may be used only between the two.
 */
#pragma once

#include "KVCommonLibs/KVBase/Timer/KVTimerQueue.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"

#include <filesystem>
#include <string>

// A clean screen, the app's bundle and an empty timer queue for each test of the page foundation.
class KVSharedTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        platform::Bundle::setMainPath(WALLET_RESOURCES_DIR);
        // The queue is a single shared instance, so timers left over from an earlier test could
        // otherwise fire in this one.
        KVTimerQueue::sharedInstance().reset();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
    }

    void TearDown() override
    {
        KVTimerQueue::sharedInstance().reset();
        driver_.reset();
        platform::testing::UIDriver::resetUI();
        platform::Bundle::setMainPath("");
        PlatformTest::TearDown();
    }

    platform::testing::UIDriver& driver() { return *driver_; }

    static std::string outputPath(const std::string& name)
    {
        // A directory that already exists is no error here, so repeated calls are fine.
        std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
        return std::string(WALLET_TEST_OUTPUT_DIR) + "/" + name;
    }

private:
    std::unique_ptr<platform::testing::UIDriver> driver_;
};

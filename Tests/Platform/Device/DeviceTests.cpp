/*
 * Checks the device object shared by the process and the size of the main screen. The fixture
 * installs a clock moved by hand before each test, so uptime can be advanced by an exact amount.
 * Its teardown turns uptime back on and removes that clock, because both settings outlive the test
 * that changed them.
 */
#include "Platform/Device/Device.h"
#include "Platform/Device/Screen.h"
#include "Platform/Device/Telephony.h"

#include "Platform/Foundation/Clock.h"

#include <gtest/gtest.h>

#include <sys/utsname.h>

using platform::device::Device;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock_ = std::make_shared<platform::ManualClock>();
        platform::Clock::install(clock_);
    }
    void TearDown() override
    {
        Device::current().setUptimeAvailable(true);
        platform::Clock::install(nullptr);
    }
    std::shared_ptr<platform::ManualClock> clock_;
};

TEST_F(DeviceTest, MachineDefaultsToTheKernelsMachineName)
{
    utsname name {};
    ASSERT_EQ(uname(&name), 0);
    EXPECT_EQ(Device::current().machine(), name.machine);
}

TEST_F(DeviceTest, UptimeMovesWithTheClockButNotWithAWallClockChange)
{
    auto start = Device::current().uptime();
    ASSERT_TRUE(start.has_value());
    // Uptime is compared with its own starting value plus 12, so the test doesn't depend on where
    // the count begins.
    clock_->advance(12);
    EXPECT_EQ(Device::current().uptime(), *start + 12);
    clock_->setNow(clock_->now() + 3600); // the user sets the wall clock an hour ahead
    EXPECT_EQ(Device::current().uptime(), *start + 12);
}

TEST_F(DeviceTest, UptimeIsEmptyWhileUnavailable)
{
    Device::current().setUptimeAvailable(false);
    EXPECT_FALSE(Device::current().uptime().has_value());
}

TEST_F(DeviceTest, ThisMachineShowsNoSignOfAnOpenedPhone)
{
    EXPECT_FALSE(Device::current().isJailBroken());
}

TEST(ScreenTest, SizeIsSettable)
{
    auto original = platform::device::Screen::mainBoundsSize();
    EXPECT_EQ(original.width, 320);
    EXPECT_EQ(original.height, 568);
    platform::device::Screen::setMainBoundsSize({ 414, 736 });
    EXPECT_EQ(platform::device::Screen::mainBoundsSize().height, 736);
    // The size is static state outside the fixture's care, so the test puts the original back
    // itself.
    platform::device::Screen::setMainBoundsSize(original);
}

} // namespace

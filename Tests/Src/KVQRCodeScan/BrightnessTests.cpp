// The payment code's brightness ramps: up to 0.8 while a code shows, down to the saved brightness but
// not below 0.3 when the page goes, and a new ramp ending the running one.

#include "Src/KVQRCodeScan/Model/KVSetBrightNessOperationModel.h"

#include "Platform/Device/Screen.h"
#include "Platform/UI/Screen.h"

#include <gtest/gtest.h>

namespace {

using platform::device::Screen;

// The shared model and the screen's brightness outlive a single test, so both are put back after
// each one.
class BrightnessTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        KVSetBrightNessOperationModel::releaseObject();
        Screen::setBrightness(0.5);
    }
};

TEST_F(BrightnessTest, ACodeRaisesTheScreenToPointEightButNeverLowersIt)
{
    // The expected value is the larger of the starting brightness and 0.8, so 0.1 rises to 0.8
    // while 0.9 stays.
    const struct {
        double before;
        double after;
    } cases[] = { { 0.5, 0.8 }, { 0.1, 0.8 }, { 0.8, 0.8 }, { 0.9, 0.9 } };
    auto& model = KVSetBrightNessOperationModel::shareInstance();
    for (const auto& c : cases) {
        Screen::setBrightness(c.before);
        model.setHightBrightnessOperation();
        // The brightness is final only once the ramp has ended, so the wait comes before the
        // reading.
        model.waitForRamps();
        EXPECT_NEAR(Screen::brightness(), c.after, 1e-9) << c.before;
    }
}

TEST_F(BrightnessTest, LeavingLowersToTheSavedBrightnessButNotBelowPointThree)
{
    // The target is the saved value raised to at least 0.3, and the screen moves only if that is
    // lower. Saved 0.2 gives 0.3 from 0.8, while saved 0.6 leaves a screen at 0.25 alone.
    const struct {
        double saved;
        double screen;
        double after;
    } cases[] = { { 0.2, 0.8, 0.3 }, { 0.5, 0.8, 0.5 }, { 0.6, 0.25, 0.25 }, { 0.7, 0.6, 0.6 } };
    auto& model = KVSetBrightNessOperationModel::shareInstance();
    for (const auto& c : cases) {
        model.setCurrentBrightness(c.saved);
        Screen::setBrightness(c.screen);
        model.setLowBrightnessOperation();
        model.waitForRamps();
        EXPECT_NEAR(Screen::brightness(), c.after, 1e-9) << c.saved << " " << c.screen;
    }
}

TEST_F(BrightnessTest, ANewRampEndsTheRunningOneAndTheMainThreadReadsTheSameScreen)
{
    auto& model = KVSetBrightNessOperationModel::shareInstance();
    model.setCurrentBrightness(0.3);
    Screen::setBrightness(0.8);
    model.setLowBrightnessOperation();
    // Started with no wait after the lowering towards 0.3, so ending at 0.8 shows that the later
    // ramp wins.
    model.setHightBrightnessOperation();
    model.waitForRamps();
    EXPECT_NEAR(Screen::brightness(), 0.8, 1e-9);
    EXPECT_NEAR(platform::ui::Screen::mainScreen().brightness(), 0.8, 1e-9);
    // Written through one Screen class and read through the other, to check the opposite direction
    // as well.
    platform::ui::Screen::mainScreen().setBrightness(0.4);
    EXPECT_NEAR(Screen::brightness(), 0.4, 1e-9);
}

} // namespace

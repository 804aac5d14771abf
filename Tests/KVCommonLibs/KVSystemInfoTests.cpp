/*
 * Sets the main screen to several sizes and checks that is_iPhone_5 accepts 320 by 568, width
 * first, and refuses the others.
 */
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "Platform/Device/Screen.h"

#include <gtest/gtest.h>

namespace {

TEST(KVSystemInfoTest, FourInchScreenHeldUpright)
{
    using platform::device::Screen;
    // The bounds are global, so they are put back at the end for later tests.
    const Screen::Size original = Screen::mainBoundsSize();
    struct Case {
        Screen::Size size;
        bool expected;
    } cases[] = {
        { { 320, 568 }, true }, { { 320, 480 }, false }, { { 375, 667 }, false }, { { 414, 736 }, false },
        { { 568, 320 }, false }, // landscape
    };
    for (const auto& c : cases) {
        Screen::setMainBoundsSize(c.size);
        EXPECT_EQ(KVSystemInfo::is_iPhone_5(), c.expected) << c.size.width << "x" << c.size.height;
    }
    Screen::setMainBoundsSize(original);
}

} // namespace

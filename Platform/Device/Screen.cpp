/*
 * Keeps the screen's size and brightness as process-wide values, created on first use, that the
 * host can set.
 */
#include "Platform/Device/Screen.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace platform::device {

namespace {
std::mutex& screenMutex()
{
    static std::mutex mutex;
    return mutex;
}
Screen::Size& screenSize()
{
    // Width and height are read and written together under screenMutex(), so a reader can't see a
    // new width with an old height.
    static Screen::Size size { 320, 568 };
    return size;
}
std::atomic<double>& screenBrightness()
{
    static std::atomic<double> brightness { 0.5 };
    return brightness;
}
} // namespace

double Screen::brightness()
{
    return screenBrightness().load();
}

void Screen::setBrightness(double brightness)
{
    // Out-of-range values are pulled to the nearest end: 1.3 is stored as 1.0, -0.2 as 0.0.
    screenBrightness().store(std::clamp(brightness, 0.0, 1.0));
}

Screen::Size Screen::mainBoundsSize()
{
    std::lock_guard lock(screenMutex());
    return screenSize();
}

void Screen::setMainBoundsSize(Size size)
{
    std::lock_guard lock(screenMutex());
    screenSize() = size;
}

} // namespace platform::device

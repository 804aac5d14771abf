#include "Platform/Device/Screen.h"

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
    static Screen::Size size { 320, 568 };
    return size;
}
} // namespace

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

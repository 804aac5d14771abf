/*
 * Answers for the main screen by forwarding size, idiom and brightness to the device layer, while
 * the scale is stored in this object and pushed to the renderer whenever it is set.
 */
#include "Platform/UI/Screen.h"

#include "Platform/Device/Screen.h"
#include "Platform/UI/Renderer.h"

#include <algorithm>

namespace platform::ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

gfx::Rect Screen::bounds() const
{
    auto size = device::Screen::mainBoundsSize();
    return { { 0, 0 }, { size.width, size.height } };
}

void Screen::setBoundsSize(gfx::Size size)
{
    device::Screen::setMainBoundsSize({ size.width, size.height });
}

gfx::Size Screen::currentModeSize() const
{
    auto size = device::Screen::mainBoundsSize();
    // At 320 x 568 points and scale 2 this gives 640 x 1136 pixels.
    return { size.width * scale_, size.height * scale_ };
}

UserInterfaceIdiom Screen::userInterfaceIdiom() const
{
    return device::Device::current().userInterfaceIdiom();
}

void Screen::setUserInterfaceIdiom(UserInterfaceIdiom idiom)
{
    device::Device::current().setUserInterfaceIdiom(idiom);
}

void Screen::setScale(double scale)
{
    // A zero or negative scale is ignored, so the old one stays here and in the renderer.
    if (scale <= 0)
        return;
    scale_ = scale;
    Renderer::setDefaultScale(scale);
}

double Screen::brightness() const
{
    return device::Screen::brightness();
}

void Screen::setBrightness(double brightness)
{
    device::Screen::setBrightness(brightness);
}

void Screen::reset()
{
    setBoundsSize({ 320, 568 });
    // Through the setter, so the renderer's default goes back to 2 as well.
    setScale(2);
    device::Screen::setBrightness(0.5);
    setUserInterfaceIdiom(UserInterfaceIdiom::Phone);
}

} // namespace platform::ui

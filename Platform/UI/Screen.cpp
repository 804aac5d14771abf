#include "Platform/UI/Screen.h"

#include "Platform/UI/Renderer.h"

#include <algorithm>

namespace platform::ui {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

void Screen::setScale(double scale)
{
    if (scale <= 0)
        return;
    scale_ = scale;
    Renderer::setDefaultScale(scale);
}

void Screen::setBrightness(double brightness)
{
    brightness_ = std::clamp(brightness, 0.0, 1.0);
}

void Screen::reset()
{
    size_ = { 320, 568 };
    setScale(2);
    brightness_ = 0.5;
    idiom_ = UserInterfaceIdiom::Phone;
}

} // namespace platform::ui

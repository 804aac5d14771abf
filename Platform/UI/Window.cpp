#include "Platform/UI/Window.h"

namespace platform::ui {

std::shared_ptr<Window> Window::create(const gfx::Rect& frame)
{
    auto window = std::shared_ptr<Window>(new Window(frame));
    window->window_ = window;  // a window is its own window
    return window;
}

} // namespace platform::ui

#include "Platform/UI/Window.h"

namespace platform::ui {

std::shared_ptr<Window> Window::create(const gfx::Rect& frame)
{
    auto window = std::shared_ptr<Window>(new Window(frame));
    adoptAsOwnWindow(window);
    return window;
}

void Window::adoptAsOwnWindow(const std::shared_ptr<Window>& window)
{
    window->window_ = window;
}

} // namespace platform::ui

#pragma once

#include "Platform/UI/View.h"

namespace platform::ui {

// The root of a view tree shown on the screen. Window coordinates are the window's own bounds.
// This is the minimal base the view layer needs (a root, a level, a key flag); the application
// layer extends it with root view controllers and key-window management.
class Window : public View {
public:
    static std::shared_ptr<Window> create(const gfx::Rect& frame = {});

    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }
    bool isKeyWindow() const { return keyWindow_; }
    void setKeyWindow(bool key) { keyWindow_ = key; }

protected:
    explicit Window(const gfx::Rect& frame)
        : View(frame)
    {
    }
    bool isWindow() const override { return true; }
    // A window is its own window; subclasses made by their own create() call this once.
    static void adoptAsOwnWindow(const std::shared_ptr<Window>& window);

private:
    double windowLevel_ = 0;
    bool keyWindow_ = false;
};

} // namespace platform::ui

#pragma once

#include "Platform/UI/Window.h"

#include <memory>

namespace platform::ui {

class ViewController;

// Window levels: windows of a higher level lie above those of a lower one.
constexpr double WindowLevelNormal = 0;
constexpr double WindowLevelStatusBar = 1000;
constexpr double WindowLevelAlert = 2000;

// A window of the application: it holds a root view controller whose view fills it, takes part in
// the application's list of windows (level order) and in key-window management, and tells its
// root controller when it appears and disappears. Like the platform's windows it starts hidden;
// makeKeyAndVisible() or setHidden(false) puts it on the screen. The application keeps windows
// only weakly, so a window nobody holds leaves the screen. Main thread only.
class ApplicationWindow : public Window {
public:
    static std::shared_ptr<ApplicationWindow> create(const gfx::Rect& frame = {});
    ~ApplicationWindow() override;

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    // The old root's view leaves, the new one's view fills the window; both are told of their
    // appearance when the window is visible.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    void makeKeyAndVisible();
    void makeKeyWindow();
    void resignKeyWindow();
    // Shows or hides the window (and so its root controller). Use this rather than View's setHidden.
    void setHidden(bool hidden);
    bool isVisible() const { return !isHidden(); }

    // A window that lets touches outside its subviews fall through to the windows below (the
    // keyboard's window, an overlay's window).
    bool passesTouchesThrough() const { return passesTouchesThrough_; }
    void setPassesTouchesThrough(bool passes) { passesTouchesThrough_ = passes; }
    std::shared_ptr<View> hitTest(gfx::Point point, const Event* event) override;

    // Order among windows of the same level: windows made visible later lie above.
    long visibleOrder() const { return visibleOrder_; }

protected:
    explicit ApplicationWindow(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    std::shared_ptr<ViewController> rootViewController_;
    bool passesTouchesThrough_ = false;
    long visibleOrder_ = 0;
};

} // namespace platform::ui

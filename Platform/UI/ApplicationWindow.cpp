/*
 * Ties together a window's visibility, its root controller and the application's window
 * bookkeeping. A window is registered while still hidden; showing it, hiding it or swapping the
 * root while visible wraps the view change in the controllers' begin and end appearance calls.
 * Hiding and destruction are reported to the application so that another window can become key.
 */
#include "Platform/UI/ApplicationWindow.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/ViewController.h"

namespace platform::ui {

namespace {

long nextVisibleOrder = 1;

} // namespace

std::shared_ptr<ApplicationWindow> ApplicationWindow::create(const gfx::Rect& frame)
{
    auto window = std::shared_ptr<ApplicationWindow>(new ApplicationWindow(frame));
    adoptAsOwnWindow(window);
    Application::shared().registerWindow(window);
    Keyboard::shared().install();
    return window;
}

ApplicationWindow::ApplicationWindow(const gfx::Rect& frame)
    : Window(frame)
{
    // Calls the View version directly: this class's setHidden() would also notify the application,
    // where the window is not registered yet.
    View::setHidden(true);
}

ApplicationWindow::~ApplicationWindow()
{
    Application::shared().windowWillGo(this);
}

void ApplicationWindow::setRootViewController(std::shared_ptr<ViewController> controller)
{
    if (controller == rootViewController_)
        return;
    // Held until the end so that the old controller outlives its replacement and still gets its
    // closing appearance call.
    auto old = rootViewController_;
    bool visible = isVisible();
    if (controller)
        controller->loadViewIfNeeded();
    if (visible && old)
        old->beginAppearanceTransition(false, false);
    if (controller) {
        auto view = controller->view();
        if (visible)
            controller->beginAppearanceTransition(true, false);
        view->setFrame(bounds());
        view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        addSubview(view);
    }
    // Removed only if still directly in this window; the view may have been moved elsewhere
    // meanwhile.
    if (old && old->isViewLoaded() && old->view()->superview().get() == this)
        old->view()->removeFromSuperview();
    rootViewController_ = controller;
    if (visible && old)
        old->endAppearanceTransition();
    if (visible && controller)
        controller->endAppearanceTransition();
}

void ApplicationWindow::makeKeyAndVisible()
{
    setHidden(false);
    makeKeyWindow();
}

void ApplicationWindow::makeKeyWindow()
{
    Application::shared().setKeyWindow(std::static_pointer_cast<ApplicationWindow>(sharedView()));
}

void ApplicationWindow::resignKeyWindow()
{
    if (isKeyWindow())
        Application::shared().setKeyWindow(nullptr);
}

void ApplicationWindow::setHidden(bool hidden)
{
    if (hidden == isHidden())
        return;
    // The local copy makes begin and end reach the same controller even if a callback swaps the
    // root.
    auto root = rootViewController_;
    if (root)
        root->beginAppearanceTransition(!hidden, false);
    View::setHidden(hidden);
    // Taken anew on each showing, so a window hidden and shown again rises above its peers of the
    // same level.
    if (!hidden)
        visibleOrder_ = nextVisibleOrder++;
    if (root)
        root->endAppearanceTransition();
    if (hidden) {
        endEditing(true);
        Application::shared().windowDidHide(this);
    }
}

std::shared_ptr<View> ApplicationWindow::hitTest(gfx::Point point, const Event* event)
{
    auto hit = Window::hitTest(point, event);
    if (passesTouchesThrough_ && hit.get() == this)
        return nullptr;
    return hit;
}

void ApplicationWindow::layoutSubviews()
{
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        auto view = rootViewController_->view();
        if (view->superview().get() == this)
            view->setFrame(bounds());
    }
}

} // namespace platform::ui

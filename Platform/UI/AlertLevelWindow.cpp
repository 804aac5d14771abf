/*
 * Gives an overlay view a window of its own and takes both down again; the caller holds the window
 * through the reference it passes in.
 */
#include "Platform/UI/AlertLevelWindow.h"

#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"

namespace platform::ui {

void openAlertLevelWindow(const std::shared_ptr<View>& view, std::shared_ptr<ApplicationWindow>& window)
{
    window = ApplicationWindow::create(Screen::mainScreen().bounds());
    window->setWindowLevel(WindowLevelAlert);
    window->setBackgroundColor(std::nullopt);
    window->setOpaque(false);
    view->setFrame(window->bounds());
    window->addSubview(view);
    window->makeKeyAndVisible();
}

void closeAlertLevelWindow(View& view, std::shared_ptr<ApplicationWindow>& window)
{
    // The view leaves first, so it is no longer in the window when that is hidden and released.
    view.removeFromSuperview();
    if (window)
        window->setHidden(true);
    window.reset();
}

} // namespace platform::ui

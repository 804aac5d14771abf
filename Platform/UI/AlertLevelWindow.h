#pragma once

#include <memory>

namespace platform::ui {

class ApplicationWindow;
class View;

// The window of its own that an alert or an action sheet is shown in, above everything: clear, at the
// alert level, as large as the screen, with the view filling it. Internal to Platform/UI.

// Stores the new window in window before the view moves in, then makes it key and visible.
void openAlertLevelWindow(const std::shared_ptr<View>& view, std::shared_ptr<ApplicationWindow>& window);
// Takes the view out of its window, hides the window (when there is one) and lets it go.
void closeAlertLevelWindow(View& view, std::shared_ptr<ApplicationWindow>& window);

} // namespace platform::ui

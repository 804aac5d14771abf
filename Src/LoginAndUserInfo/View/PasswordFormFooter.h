#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// The footer of the login-password pages (the change page and the reset steps): a 120-point view
// holding the wide blue confirm button with the "makesure" artwork. `button` receives the button; the
// page wires its action. Not the pay pages' footer (KVFormPage), which looks otherwise. Main thread.
std::shared_ptr<platform::ui::View> passwordFormFooter(
    double width, const std::string& title, bool enabled, std::shared_ptr<platform::ui::Button>& button);

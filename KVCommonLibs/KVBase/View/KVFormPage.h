#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui

// Pieces the form pages of several features share (the pay-password, bank-card and quick-confirm
// pages): the tap report and the footer with the wide confirm button. Main thread.
namespace KVFormPage {

// Reports a tap as the custom event "click" with "clickno" = code.
void reportClick(const std::string& code);
// The footer of the input pages: a 120-point view holding the wide confirm button (disabled at first).
std::shared_ptr<platform::ui::View> footerWithButton(
    double width, const std::string& title, std::shared_ptr<platform::ui::Button>& button);
// Enables or disables the footer button, its look following.
void setButtonEnabled(platform::ui::Button& button, bool enabled);

} // namespace KVFormPage

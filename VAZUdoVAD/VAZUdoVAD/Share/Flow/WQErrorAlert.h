#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQError;
namespace platform::ui {
class AlertView;
class AlertViewDelegate;
} // namespace platform::ui

// One row of a cashier's table of refusals: the error codes it answers (none: every code, for the last
// row), the alert's buttons and tag, and whether the alert keeps its delegate (an alert that only
// tells has none, so no button of it moves the order on).
struct WQErrorAlertRule {
    std::vector<std::string> codes;
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    long tag = 0;
    bool keepsDelegate = true;
};

// The alert of a refused step, shown: the first rule whose codes hold the error's code (or that has
// none) gives its buttons and tag; the message is the error's, the title blank. Each cashier passes
// its own table; a code no rule answers shows no alert (none is returned). Main thread.
std::shared_ptr<platform::ui::AlertView> wqShowErrorAlert(const WQError& error,
    const std::shared_ptr<platform::ui::AlertViewDelegate>& target,
    const std::vector<WQErrorAlertRule>& rules);

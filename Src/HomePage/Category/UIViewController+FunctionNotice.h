#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// The one call through which a feature page asks for its function's notice. In this form it sends
// the query for a non-empty code and draws no bar yet, so neither block runs; the pages that call it
// keep their place for the bar. Main thread.
void showNotice(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function,
    std::function<void(bool shown)> success, std::function<void()> close);

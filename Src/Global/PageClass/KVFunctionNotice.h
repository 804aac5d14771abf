#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// How a feature page shows its function's notice bar without depending on the home feature, which
// draws the bar and itself depends on those features: the app sets the handler once, pages call
// showFunctionNotice each time their view comes into sight. Without a handler nothing is shown.
// Main thread.
namespace KVFunctionNotice {

// `success` runs with true once a bar is shown, `close` once the user closed it; either may be empty.
using Handler = std::function<void(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::string& function, std::function<void(bool shown)> success, std::function<void()> close)>;

void setHandler(Handler handler);
void showFunctionNotice(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function);
void showFunctionNotice(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::string& function, std::function<void(bool shown)> success, std::function<void()> close);

} // namespace KVFunctionNotice

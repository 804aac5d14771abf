#pragma once

#include "Platform/Graphics/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
class ViewController;
} // namespace platform::ui

// The one call through which a feature page shows its function's notice bar, each time its view comes
// into sight: with a bar already in the view it only brings it to the front; otherwise, for a
// non-empty code, it asks the notice service and, when a notice comes back, slides a bar 30 points
// high into place at y 64 (0.8 s, fading in from alpha 0.1) and calls `success` with true. The bar's
// close button slides it out (0.8 s) and removes it, calling `close` at once; tapping its text
// reports the function's click code and opens the notice's link (a registered app route or an
// http(s) page in the web container) or, without a link, its text page. The blocks are kept with
// the page, each call replacing them. Main thread.
void showNotice(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& function,
    std::function<void(bool shown)> success, std::function<void()> close);
// The steps of showNotice for a frame in a view of the page.
void showNoticeWithType(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::string& function, const platform::gfx::Rect& frame,
    const std::shared_ptr<platform::ui::View>& view);
// The close button's action.
void handleTapGesture(
    const std::shared_ptr<platform::ui::ViewController>& page, platform::ui::Button& sender);
// The text's tap action.
void eachlabelClickAction(const std::shared_ptr<platform::ui::ViewController>& page);
// Records the click code of the page's function code, for those that have one.
void VQXDataCollectionForNotice(const std::shared_ptr<platform::ui::ViewController>& page);
// The click code a tap on the notice of a function reports, or empty for none.
std::string functionNoticeClickCode(const std::string& function);

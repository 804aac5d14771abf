#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class ViewController;
}

// The tip and overlay operations of pages: each does what the view operation of the same name does
// on the page's view, except that the overlays' time-out timers have the page as target and call the
// page's own remove operation.
void displayOverFlowActivityView(const std::shared_ptr<platform::ui::ViewController>& page);
void displayOverFlowActivityView(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text);
void displayOverFlowActivityView(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text, double maxShowTime);
void removeOverFlowActivityView(const std::shared_ptr<platform::ui::ViewController>& page);
void displayImageGifOverFlowView(const std::shared_ptr<platform::ui::ViewController>& page);
void displayImageGifOverFlowView(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text);
void removeImageGifOverFlowView(const std::shared_ptr<platform::ui::ViewController>& page);
void presentSheet(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text);
void presentSheet(
    const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text, double posY);
void presentSheet(const std::shared_ptr<platform::ui::ViewController>& page, const std::string& text,
    double posY, bool coverPrevious);
void dismisSheet(const std::shared_ptr<platform::ui::ViewController>& page);

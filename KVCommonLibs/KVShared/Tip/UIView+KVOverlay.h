#pragma once

#include <memory>
#include <string>

namespace platform::ui {
class View;
}
class KVProgressHUD;
class ToolTipView;

// Tips and loading overlays on any view (the host). Overlays take themselves away after 30 s (or
// the given time) at the latest: a one-shot timer of the shared timer queue with the host as target,
// restarted by every display and cancelled by the remove operation. A null host shows nothing.
// Main thread only.

constexpr long HUDIndicatorTag = 2557809205L;
constexpr long ImageGIFIndicatorTag = 0x666660;
constexpr long ImageGIFImageViewTag = 0x666670;

// The spinner overlay with the localized "Loading..." (or the given text).
void displayOverFlowActivityView(const std::shared_ptr<platform::ui::View>& host);
void displayOverFlowActivityView(const std::shared_ptr<platform::ui::View>& host, const std::string& text);
void displayOverFlowActivityView(
    const std::shared_ptr<platform::ui::View>& host, const std::string& text, double maxShowTime);
void removeOverFlowActivityView(const std::shared_ptr<platform::ui::View>& host);
// The overlay with the 20-frame animation.
void displayImageGifOverFlowView(const std::shared_ptr<platform::ui::View>& host);
void displayImageGifOverFlowView(const std::shared_ptr<platform::ui::View>& host, const std::string& text);
void removeImageGifOverFlowView(const std::shared_ptr<platform::ui::View>& host);

// Tips: the host's tagged tip gets the text (made when there is none).
void presentSheet(const std::shared_ptr<platform::ui::View>& host, const std::string& text);
void presentSheet(const std::shared_ptr<platform::ui::View>& host, const std::string& text, double posY);
void dismisSheet(const std::shared_ptr<platform::ui::View>& host);
// On the view of the root page of the app's main window; nothing without one.
void presentWindowSheet(const std::string& text, double posY);

// The tip group of views.
std::shared_ptr<ToolTipView> getTipView(platform::ui::View& host);
void showTipViewAtCenter(const std::shared_ptr<platform::ui::View>& host, const std::string& text);
void showTipViewAtCenter(
    const std::shared_ptr<platform::ui::View>& host, const std::string& text, double posY);
// With cover NO always a new, untagged tip that only its timer or a touch takes away.
void showTipViewAtCenter(const std::shared_ptr<platform::ui::View>& host, const std::string& text,
    double posY, bool coverPrevious);

// The overlays themselves.
void showHUDIndicatorViewAtCenter(const std::shared_ptr<platform::ui::View>& host, const std::string& text);
void hideHUDIndicatorViewAtCenter(platform::ui::View& host);
std::shared_ptr<KVProgressHUD> createHUDIndicatorViewAtCenter(
    const std::shared_ptr<platform::ui::View>& host, const std::string& text);
std::shared_ptr<KVProgressHUD> getHUDIndicatorViewAtCenter(platform::ui::View& host);
void showImageGIFIndicatorViewAtCenter(const std::shared_ptr<platform::ui::View>& host);
void showImageGIFIndicatorViewAtCenter(
    const std::shared_ptr<platform::ui::View>& host, const std::string& text);
std::shared_ptr<KVProgressHUD> createImageGIFIndicatorViewAtCenter(
    const std::shared_ptr<platform::ui::View>& host);
std::shared_ptr<KVProgressHUD> createImageGIFIndicatorViewAtCenter(
    const std::shared_ptr<platform::ui::View>& host, const std::string& text);
std::shared_ptr<KVProgressHUD> getImageGIFIndicatorViewAtCenter(platform::ui::View& host);
void hideImageGIFIndicatorViewAtCenter(platform::ui::View& host);

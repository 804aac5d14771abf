#pragma once

#include "Platform/Graphics/Font.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ActivityIndicatorView;
class Label;

// The platform's progress overlay: a view as large as its host with a rounded box in it that shows
// a spinner, a view of the caller's or nothing above a bold label and a smaller, wrapping details
// text. While it shows it covers the host, so the page below takes no touches. The box sits in the
// middle of the host, moved by the offsets, `margin` points of padding around its content; its
// colour (dark by default) and the overlay's own background colour (clear) are settable.
//
// Showing and hiding fade over 0.3 s on the clock. `hide(animated, delay)` hides after a delay on the
// main run loop; a later show or hide replaces it. When the fade-out ends the overlay leaves its
// superview if asked to and calls its completion once. Several overlays may share a host; the class
// operations find them as the host's direct subviews. Main thread only.
class ProgressHUD : public View {
public:
    enum class Mode { Indeterminate, Text, CustomView };
    using Completion = std::function<void()>;

    static constexpr double FadeDuration = 0.3;

    // An overlay with the host's bounds, not yet added to it (the caller adds it and shows it).
    static std::shared_ptr<ProgressHUD> create(const std::shared_ptr<View>& host);
    // A new overlay added to the host and shown. Null for a null host.
    static std::shared_ptr<ProgressHUD> showHUDAddedTo(const std::shared_ptr<View>& host, bool animated);
    // The topmost overlay of the host; null when it has none.
    static std::shared_ptr<ProgressHUD> HUDForView(const View& host);
    // Every overlay of the host, bottom first.
    static std::vector<std::shared_ptr<ProgressHUD>> allHUDsForView(const View& host);
    // Hides the topmost overlay (it leaves the host when hidden); answers whether there was one.
    static bool hideHUDForView(const View& host, bool animated);
    // Hides every overlay of the host (each leaves the host when hidden); answers how many.
    static long hideAllHUDsForView(const View& host, bool animated);

    ~ProgressHUD() override;

    Mode mode() const { return mode_; }
    void setMode(Mode mode);
    const std::string& labelText() const { return labelText_; }
    void setLabelText(std::string text);
    const std::string& detailsLabelText() const { return detailsText_; }
    void setDetailsLabelText(std::string text);
    void setLabelFont(gfx::Font font);
    void setDetailsLabelFont(gfx::Font font);
    void setLabelColor(gfx::Color color);
    void setDetailsLabelColor(gfx::Color color);
    const std::shared_ptr<View>& customView() const { return customView_; }
    void setCustomView(std::shared_ptr<View> view);

    // The box's colour; the default is black at 0.8.
    gfx::Color color() const { return color_; }
    void setColor(gfx::Color color);
    double margin() const { return margin_; }
    void setMargin(double margin);
    double xOffset() const { return xOffset_; }
    void setXOffset(double offset);
    double yOffset() const { return yOffset_; }
    void setYOffset(double offset);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    // The smallest size of the box (none by default).
    gfx::Size minSize() const { return minSize_; }
    void setMinSize(gfx::Size size);

    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }
    // Called once each time a hide has finished.
    void setCompletionBlock(Completion completion) { completion_ = std::move(completion); }

    void show(bool animated);
    void hide(bool animated);
    void hide(bool animated, double delay);
    // From show until a hide starts.
    bool isShowing() const { return showing_; }
    // Whether a delayed hide is waiting.
    bool hasPendingHide() const { return delayedHide_ != 0; }

    const std::shared_ptr<View>& box() const { return box_; }
    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<Label>& detailsLabel() const { return detailsLabel_; }
    const std::shared_ptr<ActivityIndicatorView>& indicator() const { return spinner_; }

protected:
    explicit ProgressHUD(const gfx::Rect& frame);
    void layoutSubviews() override;

private:
    void setUp();
    void cancelDelayedHide();
    void finishHide();

    Mode mode_ = Mode::Indeterminate;
    std::string labelText_;
    std::string detailsText_;
    std::shared_ptr<View> customView_;
    gfx::Color color_ = gfx::Color(0, 0, 0, 0.8);
    double margin_ = 20;
    double xOffset_ = 0;
    double yOffset_ = 0;
    double cornerRadius_ = 10;
    gfx::Size minSize_;
    bool removeOnHide_ = false;
    Completion completion_;
    bool showing_ = false;
    long generation_ = 0;
    TimerId delayedHide_ = 0;
    std::shared_ptr<View> box_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> detailsLabel_;
};

} // namespace platform::ui

#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>

namespace platform::ui {

enum class ActivityIndicatorViewStyle { WhiteLarge, White, Gray };

// The spinning wheel of spokes. Its turn is worked out from the clock whenever it is drawn, so a
// snapshot taken later shows it further on. With hidesWhenStopped (the default) it is hidden
// while stopped.
class ActivityIndicatorView : public View {
public:
    static std::shared_ptr<ActivityIndicatorView> create(
        ActivityIndicatorViewStyle style = ActivityIndicatorViewStyle::White);
    static std::shared_ptr<ActivityIndicatorView> create(const gfx::Rect& frame);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    // Resizes the view to the style's size, keeping its centre.
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    // The spokes' colour (the style's when absent).
    std::optional<gfx::Color> color() const { return color_; }
    void setColor(std::optional<gfx::Color> color) { color_ = color; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The spoke drawn brightest now (0..11).
    int currentSpoke() const;

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    ActivityIndicatorView(const gfx::Rect& frame, ActivityIndicatorViewStyle style);

private:
    ActivityIndicatorViewStyle style_;
    std::optional<gfx::Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    double startedAt_ = 0;
};

} // namespace platform::ui

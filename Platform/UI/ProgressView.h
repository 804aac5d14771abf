#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <optional>

namespace platform::ui {

enum class ProgressViewStyle { Default, Bar };

// A thin bar filled from the left to the progress, which is kept within 0..1. An animated
// change takes its value at once, as every animation here does.
class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(ProgressViewStyle style = ProgressViewStyle::Default);
    static std::shared_ptr<ProgressView> create(const gfx::Rect& frame);

    ProgressViewStyle progressViewStyle() const { return style_; }
    void setProgressViewStyle(ProgressViewStyle style) { style_ = style; }
    double progress() const { return progress_; }
    void setProgress(double progress);
    void setProgress(double progress, bool animated);
    std::optional<gfx::Color> progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<gfx::Color> color) { progressTint_ = color; }
    std::optional<gfx::Color> trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<gfx::Color> color) { trackTint_ = color; }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

protected:
    ProgressView(const gfx::Rect& frame, ProgressViewStyle style);

private:
    ProgressViewStyle style_;
    double progress_ = 0;
    std::optional<gfx::Color> progressTint_;
    std::optional<gfx::Color> trackTint_;
};

} // namespace platform::ui

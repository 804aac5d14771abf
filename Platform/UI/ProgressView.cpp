/*
 * Draws a flat bar across the view, a track with the finished part painted over it from the left.
 * Both setProgress forms store a fraction within 0 to 1, so drawRect can scale the width by it
 * unchecked.
 */
#include "Platform/UI/ProgressView.h"

#include "Platform/Graphics/DrawingContext.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double barHeight = 2;

} // namespace

std::shared_ptr<ProgressView> ProgressView::create(ProgressViewStyle style)
{
    return std::shared_ptr<ProgressView>(new ProgressView({ 0, 0, 150, barHeight }, style));
}

std::shared_ptr<ProgressView> ProgressView::create(const gfx::Rect& frame)
{
    return std::shared_ptr<ProgressView>(new ProgressView(frame, ProgressViewStyle::Default));
}

ProgressView::ProgressView(const gfx::Rect& frame, ProgressViewStyle style)
    : View(frame)
    , style_(style)
{
    setOpaque(false);
}

// NaN is tested first because std::clamp would pass it through; 1.5 becomes 1 and -0.2 becomes 0.
void ProgressView::setProgress(double progress)
{
    // NaN (a division by a zero total upstream) shows as no progress.
    progress_ = std::isnan(progress) ? 0 : std::clamp(progress, 0.0, 1.0);
}

void ProgressView::setProgress(double progress, bool animated)
{
    (void)animated;
    setProgress(progress);
}

gfx::Size ProgressView::sizeThatFits(gfx::Size size) const
{
    // A width of zero or less keeps the current one; the proposed height is ignored.
    return { size.width > 0 ? size.width : bounds().size.width, barHeight };
}

void ProgressView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    // In a view 10 high the bar is 2 high at y 4; a lower view limits it to its own height.
    double h = std::min(b.size.height, barHeight);
    double y = b.midY() - h / 2;
    gfx::Color track = trackTint_.value_or(
        style_ == ProgressViewStyle::Bar ? gfx::Color::clearColor() : gfx::Color(0.72, 0.72, 0.72));
    if (!track.isClear()) {
        context.setFillColor(track);
        context.fillRect({ b.minX(), y, b.size.width, h });
    }
    context.setFillColor(progressTint_.value_or(tintColor()));
    context.fillRect({ b.minX(), y, b.size.width * progress_, h });
}

} // namespace platform::ui

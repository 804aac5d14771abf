/*
 * Draws a turning wheel of twelve fading spokes without a timer of its own: starting records the
 * clock's monotonic time, and each draw works out from the time passed which spoke leads. Starting
 * shows the view and stopping hides it again while hidesWhenStopped_ is set. A stopped wheel that
 * stays visible is drawn with spoke 0 leading.
 */
#include "Platform/UI/ActivityIndicatorView.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/DrawingContext.h"

#include <cmath>
#include <numbers>

namespace platform::ui {

namespace {

constexpr int spokes = 12;
constexpr double turnSeconds = 1.0;

double sideFor(ActivityIndicatorViewStyle style)
{
    return style == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
}

} // namespace

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(ActivityIndicatorViewStyle style)
{
    double side = sideFor(style);
    auto view
        = std::shared_ptr<ActivityIndicatorView>(new ActivityIndicatorView({ 0, 0, side, side }, style));
    // A new wheel is stopped and hidesWhenStopped_ starts true, so it has to begin hidden;
    // startAnimating shows it.
    view->setHidden(true);
    return view;
}

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<ActivityIndicatorView>(
        new ActivityIndicatorView(frame, ActivityIndicatorViewStyle::White));
    view->setHidden(true);
    return view;
}

ActivityIndicatorView::ActivityIndicatorView(const gfx::Rect& frame, ActivityIndicatorViewStyle style)
    : View(frame)
    , style_(style)
{
    setOpaque(false);
    setUserInteractionEnabled(false);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style)
{
    style_ = style;
    double side = sideFor(style);
    gfx::Point c = center();
    setBounds({ bounds().origin, { side, side } });
    setCenter(c);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    // While the wheel turns only the flag changes, and stopAnimating reads it later; a stopped
    // wheel is hidden or shown at once.
    hidesWhenStopped_ = hides;
    if (!animating_)
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    // A second start keeps the first start time, so a turning wheel does not jump back to spoke 0.
    if (animating_)
        return;
    animating_ = true;
    startedAt_ = Clock::current().monotonic();
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating()
{
    if (!animating_)
        return;
    animating_ = false;
    if (hidesWhenStopped_)
        setHidden(true);
}

int ActivityIndicatorView::currentSpoke() const
{
    if (!animating_)
        return 0;
    // Only the fraction of the current turn counts: 2.25 s is 2.25 turns, and 0.25 * 12 makes
    // spoke 3 lead. A clock reading before the start counts as 0.
    double elapsed = std::max(0.0, Clock::current().monotonic() - startedAt_);
    double turns = elapsed / turnSeconds;
    return static_cast<int>(std::floor((turns - std::floor(turns)) * spokes)) % spokes;
}

gfx::Size ActivityIndicatorView::sizeThatFits(gfx::Size) const
{
    double side = sideFor(style_);
    return { side, side };
}

void ActivityIndicatorView::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    gfx::Color base = color_.value_or(
        style_ == ActivityIndicatorViewStyle::Gray ? gfx::Color(0.5, 0.5, 0.5) : gfx::Color::whiteColor());
    double radius = std::min(b.size.width, b.size.height) / 2;
    double inner = radius * 0.45;
    double lineWidth = std::max(1.5, radius * 0.16);
    int lead = currentSpoke();
    context.setLineWidth(lineWidth);
    context.setLineCap(gfx::LineCap::Round);
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is brightest; those behind it fade.
        int behind = (lead - i + spokes) % spokes;
        // The leader (behind 0) gets 1.0 and the last spoke (behind 11) gets 0.3.
        double alpha = 1.0 - 0.7 * behind / (spokes - 1);
        double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / spokes;
        double cs = std::cos(angle);
        double sn = std::sin(angle);
        context.setStrokeColor(base.colorWithAlphaComponent(base.alpha() * alpha));
        context.beginPath();
        context.moveTo({ b.midX() + cs * inner, b.midY() + sn * inner });
        // The line stops half its width short so that the round cap ends on the radius: side 20
        // gives width 1.6, an end at 9.2 and a cap of 0.8.
        context.lineTo(
            { b.midX() + cs * (radius - lineWidth / 2), b.midY() + sn * (radius - lineWidth / 2) });
        context.strokePath();
    }
}

} // namespace platform::ui

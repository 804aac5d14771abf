/*
 * Flips a stored state when a touch ends inside the control and draws it as a rounded track with a
 * circular thumb. The state changes before value changed is sent, so handlers read the new one;
 * setOn only stores it.
 */
#include "Platform/UI/Switch.h"

#include "Platform/Graphics/DrawingContext.h"

namespace platform::ui {

std::shared_ptr<Switch> Switch::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Switch>(new Switch(frame));
}

Switch::Switch(const gfx::Rect& frame)
    : Control({ frame.origin, { width, height } })
{
    setOpaque(false);
}

void Switch::setOn(bool on, bool animated)
{
    (void)animated;
    on_ = on;
}

// The switch keeps its size whatever frame it is given; only the origin moves.
void Switch::setFrame(const gfx::Rect& frame)
{
    Control::setFrame({ frame.origin, { width, height } });
}

gfx::Size Switch::sizeThatFits(gfx::Size) const
{
    return { width, height };
}

void Switch::endTracking(const Touch&, const Event&)
{
    if (!isTouchInside())
        return;
    on_ = !on_;
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Switch::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    gfx::Rect track { b.minX() + 0.5, b.minY() + 0.5, width - 1, height - 1 };
    double radius = track.size.height / 2;
    // Multiplies the current alpha instead of replacing it, so a disabled switch in a half
    // transparent context is drawn at 0.25.
    context.setAlpha(context.alpha() * (isEnabled() ? 1.0 : 0.5));
    context.beginPath();
    context.addRoundedRect(track, radius);
    if (on_) {
        // The tint applies to the on state alone; without one the track is green.
        context.setFillColor(onTintColor_.value_or(gfx::Color(76.0 / 255, 217.0 / 255, 100.0 / 255)));
        context.fillPath();
    } else {
        context.setFillColor(gfx::Color::whiteColor());
        context.fillPath();
        context.beginPath();
        context.addRoundedRect(track, radius);
        context.setStrokeColor(gfx::Color(0.9, 0.9, 0.9));
        context.setLineWidth(1.5);
        context.strokePath();
    }
    double d = height - 3;
    // The thumb is 28 across and keeps 1.5 points from the edges: its left side is at 1.5 when off
    // and at 51 - 28 - 1.5 = 21.5 when on.
    gfx::Rect thumb { on_ ? b.minX() + width - d - 1.5 : b.minX() + 1.5, b.minY() + 1.5, d, d };
    // Drawn before the thumb, which then covers the middle of the shadow.
    context.drawRectShadow(thumb, d / 2, { 0, 2 }, 4, gfx::Color(0, 0, 0, 0.25));
    context.setFillColor(thumbTintColor_.value_or(gfx::Color::whiteColor()));
    context.fillEllipseInRect(thumb);
    context.setStrokeColor(gfx::Color(0, 0, 0, 0.08));
    context.setLineWidth(0.5);
    context.strokeEllipseInRect(thumb);
}

} // namespace platform::ui

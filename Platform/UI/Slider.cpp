/*
 * Turns drags on a thumb into a value within a range and draws the track and thumb for it. Value
 * and position are converted by two matching calculations, one placing the thumb for drawing and
 * hit testing, the other reading a value from a finger position. A touch records its grab offset
 * and starting value when it begins; later moves and the release depend on both.
 */
#include "Platform/UI/Slider.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::ui {

std::shared_ptr<Slider> Slider::create(const gfx::Rect& frame)
{
    // The constructor is protected, so std::make_shared could not reach it.
    return std::shared_ptr<Slider>(new Slider(frame));
}

Slider::Slider(const gfx::Rect& frame)
    : Control(frame)
{
    setOpaque(false);
}

double Slider::clamped(double value) const
{
    // NaN would pass through std::clamp unchanged, since its comparisons are all false, so it
    // becomes the minimum.
    if (std::isnan(value))
        return minimum_;
    return std::clamp(value, minimum_, maximum_);
}

void Slider::setValue(double value)
{
    value_ = clamped(value);
}

void Slider::setValue(double value, bool animated)
{
    (void)animated;
    setValue(value);
}

// A minimum above the maximum pulls the maximum up with it (and the other way round), so the
// range never turns inside out.
void Slider::setMinimumValue(double minimum)
{
    // The range is settled before the value is clamped, as std::clamp needs its lower bound not
    // above the upper. With range 0 to 1, a minimum of 5 moves the maximum and the value to 5.
    minimum_ = minimum;
    maximum_ = std::max(maximum_, minimum_);
    value_ = clamped(value_);
}

void Slider::setMaximumValue(double maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    value_ = clamped(value_);
}

gfx::Rect Slider::trackRectForBounds(const gfx::Rect& bounds) const
{
    return { bounds.minX() + 2, bounds.midY() - 1, std::max(0.0, bounds.size.width - 4), 2 };
}

gfx::Rect Slider::thumbRectForBounds(const gfx::Rect& bounds, const gfx::Rect& track, double value) const
{
    (void)bounds;
    // The thumb travels the full bounds width less its own size; the 4 and the 2 undo the track's
    // inset. At width 200 and value 0.5 of 0 to 1, the travel is 172, x is 86 and the centre 100.
    // An empty range puts the thumb at the left.
    double span = maximum_ - minimum_;
    double fraction = span > 0 ? (value - minimum_) / span : 0;
    double travel = std::max(0.0, track.size.width + 4 - thumbSize);
    double x = track.minX() - 2 + travel * fraction;
    return { x, track.midY() - thumbSize / 2, thumbSize, thumbSize };
}

double Slider::valueForThumbX(double centerX) const
{
    // The inverse of the placement above, so the two must change together: centre 100 at width 200
    // gives (100 - 14) / 172 = 0.5. Without room to travel it returns the minimum instead of
    // dividing by zero.
    gfx::Rect track = trackRectForBounds(bounds());
    double travel = std::max(0.0, track.size.width + 4 - thumbSize);
    if (travel <= 0)
        return minimum_;
    double fraction = (centerX - (track.minX() - 2 + thumbSize / 2)) / travel;
    return clamped(minimum_ + std::clamp(fraction, 0.0, 1.0) * (maximum_ - minimum_));
}

bool Slider::beginTracking(const Touch& touch, const Event&)
{
    gfx::Point p = touch.locationInView(this);
    gfx::Rect thumb = thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value_);
    // A finger is wider than the thumb: a little around it still grabs it.
    if (!thumb.insetBy(-10, -10).contains(p))
        return false;
    // Keeps the thumb from jumping to centre itself under the finger: grabbed 5 right of its
    // centre, it stays 5 behind for the whole drag.
    grabOffset_ = p.x - thumb.midX();
    valueAtTouchDown_ = value_;
    setHighlighted(true);
    return true;
}

bool Slider::continueTracking(const Touch& touch, const Event&)
{
    double next = valueForThumbX(touch.locationInView(this).x - grabOffset_);
    // Dragging past an end yields the same value again, so no action is sent. The new value is
    // stored first so that handlers read it.
    if (next != value_) {
        value_ = next;
        if (continuous_)
            sendActionsForControlEvents(ControlEventValueChanged);
    }
    return true;
}

void Slider::endTracking(const Touch&, const Event&)
{
    setHighlighted(false);
    // Without continuous sending, this is the drag's single report, and a thumb brought back to
    // its starting value sends none.
    if (!continuous_ && value_ != valueAtTouchDown_)
        sendActionsForControlEvents(ControlEventValueChanged);
}

gfx::Size Slider::sizeThatFits(gfx::Size size) const
{
    return { size.width > 0 ? size.width : bounds().size.width, 34 };
}

std::string Slider::displayedText() const
{
    char text[32];
    // Six significant digits without trailing zeros: 0.5 gives "0.5" and 1.0 gives "1".
    std::snprintf(text, sizeof text, "%g", value_);
    return text;
}

void Slider::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Rect b = bounds();
    gfx::Rect track = trackRectForBounds(b);
    gfx::Rect thumb = thumbRectForBounds(b, track, value_);
    // Multiplied into the context's alpha, so fading that is already in force still applies.
    context.setAlpha(context.alpha() * (isEnabled() ? 1.0 : 0.5));
    context.setFillColor(maximumTrackTint_.value_or(gfx::Color(0.72, 0.72, 0.72)));
    context.beginPath();
    context.addRoundedRect(track, 1);
    context.fillPath();
    // Painted over the full track up to the thumb's centre, where the thumb hides its end.
    context.setFillColor(minimumTrackTint_.value_or(tintColor()));
    context.beginPath();
    context.addRoundedRect(
        { track.minX(), track.minY(), std::max(0.0, thumb.midX() - track.minX()), track.size.height }, 1);
    context.fillPath();
    context.drawRectShadow(thumb, thumbSize / 2, { 0, 2 }, 5, gfx::Color(0, 0, 0, 0.25));
    context.setFillColor(thumbTint_.value_or(gfx::Color::whiteColor()));
    context.fillEllipseInRect(thumb);
    context.setStrokeColor(gfx::Color(0, 0, 0, 0.1));
    context.setLineWidth(0.5);
    // Inset by half the line width, so the outline's outer edge meets the thumb's edge.
    context.strokeEllipseInRect(thumb.insetBy(0.25, 0.25));
}

} // namespace platform::ui

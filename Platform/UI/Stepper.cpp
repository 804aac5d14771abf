/*
 * Turns touches on two halves of a fixed-size control into steps of a clamped value. A touch
 * stores its half in pressed_; the release steps only when it ends inside the control on that same
 * half. Taps and direct calls both go through stepBy, the one place here that sends value changed,
 * while the setters clamp without sending anything. Both the setters and stepBy rely on the
 * minimum never lying above the maximum.
 */
#include "Platform/UI/Stepper.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/Touch.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::shared_ptr<Stepper> Stepper::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Stepper>(new Stepper(frame));
}

Stepper::Stepper(const gfx::Rect& frame)
    : Control({ frame.origin, { width, height } })
{
    setOpaque(false);
}

void Stepper::setFrame(const gfx::Rect& frame)
{
    Control::setFrame({ frame.origin, { width, height } });
}

gfx::Size Stepper::sizeThatFits(gfx::Size) const
{
    return { width, height };
}

void Stepper::setValue(double value)
{
    // NaN is tested first, because std::clamp would pass it through: all comparisons with NaN are
    // false.
    value_ = std::isnan(value) ? minimum_ : std::clamp(value, minimum_, maximum_);
}

void Stepper::setMinimumValue(double minimum)
{
    minimum_ = minimum;
    // A minimum above the maximum pulls the maximum up, as std::clamp needs an ordered range: 120
    // set on 0 to 100 gives 120 to 120, and the value becomes 120.
    maximum_ = std::max(maximum_, minimum_);
    setValue(value_);
}

void Stepper::setMaximumValue(double maximum)
{
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setValue(value_);
}

void Stepper::setStepValue(double step)
{
    if (step > 0)
        step_ = step;
}

void Stepper::stepBy(int direction)
{
    double next = value_ + direction * step_;
    // A tiny tolerance so that 0.1 steps reach the maximum despite rounding.
    double epsilon = step_ * 1e-9;
    // Wrapping jumps to the other end and drops the remainder: with 0 to 10 and step 3, going up
    // from 9 gives 12 and lands on 0, not 2.
    if (next > maximum_ + epsilon)
        next = wraps_ ? minimum_ : maximum_;
    else if (next < minimum_ - epsilon)
        next = wraps_ ? maximum_ : minimum_;
    // An overshoot smaller than the tolerance passes both tests above, so it is cut back to the
    // end here.
    next = std::clamp(next, minimum_, maximum_);
    if (next == value_)
        return;
    value_ = next;
    sendActionsForControlEvents(ControlEventValueChanged);
}

void Stepper::decrement()
{
    stepBy(-1);
}

void Stepper::increment()
{
    stepBy(1);
}

gfx::Rect Stepper::decrementRect() const
{
    gfx::Rect b = bounds();
    return { b.minX(), b.minY(), b.size.width / 2, b.size.height };
}

gfx::Rect Stepper::incrementRect() const
{
    gfx::Rect b = bounds();
    return { b.midX(), b.minY(), b.size.width / 2, b.size.height };
}

bool Stepper::beginTracking(const Touch& touch, const Event&)
{
    gfx::Point p = touch.locationInView(this);
    pressed_ = p.x < bounds().midX() ? -1 : 1;
    return true;
}

void Stepper::endTracking(const Touch& touch, const Event&)
{
    int pressed = pressed_;
    // Reset before stepping, so each early return leaves no half pressed and a value changed
    // handler already finds it cleared.
    pressed_ = 0;
    if (!isTouchInside() || pressed == 0)
        return;
    gfx::Point p = touch.locationInView(this);
    if ((p.x < bounds().midX() ? -1 : 1) != pressed)
        return;
    stepBy(pressed);
}

void Stepper::cancelTracking(const Event&)
{
    pressed_ = 0;
}

void Stepper::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    gfx::Color tint = tintColor();
    // The half point inset keeps the 1 point outline, which straddles its path, inside the bounds.
    gfx::Rect b = bounds().insetBy(0.5, 0.5);
    context.setAlpha(context.alpha() * (isEnabled() ? 1.0 : 0.4));
    if (pressed_ != 0) {
        // The highlight is a plain rectangle, so it is clipped to the rounded outline; restore
        // lifts the clip before the outline is stroked.
        context.save();
        context.beginPath();
        context.addRoundedRect(b, 4);
        context.clip();
        context.setFillColor(tint.colorWithAlphaComponent(0.15));
        context.fillRect(pressed_ < 0 ? decrementRect() : incrementRect());
        context.restore();
    }
    context.setStrokeColor(tint);
    context.setLineWidth(1);
    context.beginPath();
    context.addRoundedRect(b, 4);
    context.strokePath();
    context.setFillColor(tint);
    context.fillRect({ bounds().midX() - 0.5, b.minY(), 1, b.size.height });
    // The signs fade at the end they cannot step past.
    bool canDown = wraps_ || value_ > minimum_;
    bool canUp = wraps_ || value_ < maximum_;
    gfx::Rect minus = decrementRect();
    gfx::Rect plus = incrementRect();
    context.setFillColor(canDown ? tint : tint.colorWithAlphaComponent(0.3));
    context.fillRect({ minus.midX() - 7, minus.midY() - 0.75, 14, 1.5 });
    context.setFillColor(canUp ? tint : tint.colorWithAlphaComponent(0.3));
    context.fillRect({ plus.midX() - 7, plus.midY() - 0.75, 14, 1.5 });
    context.fillRect({ plus.midX() - 0.75, plus.midY() - 7, 1.5, 14 });
}

} // namespace platform::ui

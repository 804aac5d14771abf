/*
 * Counts completed taps and moves the recognizer to Ended or Failed. Each tap runs from the first
 * finger down to the last finger up, and maxTouches_ keeps the largest number of fingers seen in
 * it. Between taps a one-shot timer on the main run loop limits the wait; the next touch cancels
 * it.
 */
#include "Platform/UI/TapGestureRecognizer.h"

#include "Platform/UI/Touch.h"

#include <cmath>

namespace platform::ui {

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(Action action)
{
    auto recognizer = std::shared_ptr<TapGestureRecognizer>(new TapGestureRecognizer());
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

TapGestureRecognizer::~TapGestureRecognizer()
{
    cancelTimer();
}

void TapGestureRecognizer::cancelTimer()
{
    // Zero means that no timer is pending, so repeated calls do nothing.
    if (timer_) {
        RunLoop::main().cancelTimer(timer_);
        timer_ = 0;
    }
}

void TapGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    cancelTimer();
    // Only the first fingers of a tap set the start point; a finger joining later leaves it alone.
    if (activeTouches().size() == touches.size())
        start_ = touches.front()->locationInView(nullptr);
    maxTouches_ = std::max<long>(maxTouches_, static_cast<long>(activeTouches().size()));
    // Too many fingers fail at once, but too few can only be judged when all have lifted.
    if (maxTouches_ > touchesRequired_)
        setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    gfx::Point p = touches.front()->locationInView(nullptr);
    // A move of 6 across and 8 down is exactly 10 and still passes.
    if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement)
        setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    if (!allTouchesEnded())
        return;
    if (maxTouches_ != touchesRequired_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // The next tap counts its own fingers from zero.
    maxTouches_ = 0;
    // With two taps required, the first lift makes the count 1 and starts the timer; the second
    // makes it 2 and ends the gesture.
    if (++taps_ >= tapsRequired_) {
        setState(GestureRecognizerState::Ended);
        return;
    }
    // Wait for the next tap; it must land within the interval.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = RunLoop::main().addTimer(maximumTapInterval, false, [weak] {
        auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock());
        if (!self)
            return;
        // The timer has fired, so its id is dropped before anything can try to cancel it.
        self->timer_ = 0;
        if (self->state() == GestureRecognizerState::Possible)
            self->setState(GestureRecognizerState::Failed);
    });
}

void TapGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    setState(GestureRecognizerState::Failed);
}

void TapGestureRecognizer::reset()
{
    cancelTimer();
    taps_ = 0;
    maxTouches_ = 0;
}

} // namespace platform::ui

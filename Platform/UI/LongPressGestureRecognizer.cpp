/*
 * Recognizes a press by a one-shot timer on the main run loop, started once the required number of
 * touches is down. While the state is Possible, moving too far, lifting or an extra touch fails
 * the gesture; when the timer fires first it sets Began, and later touch events report changes and
 * the end.
 */
#include "Platform/UI/LongPressGestureRecognizer.h"

#include "Platform/UI/Touch.h"

#include <cmath>

namespace platform::ui {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create(Action action)
{
    auto recognizer = std::shared_ptr<LongPressGestureRecognizer>(new LongPressGestureRecognizer());
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    cancelTimer();
}

void LongPressGestureRecognizer::cancelTimer()
{
    if (timer_) {
        RunLoop::main().cancelTimer(timer_);
        timer_ = 0;
    }
}

void LongPressGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    if (state() != GestureRecognizerState::Possible)
        return;
    long count = static_cast<long>(activeTouches().size());
    if (count > touchesRequired_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // Only the first finger sets the point from which movement is measured, even when more are
    // required.
    if (count == 1)
        start_ = touches.front()->locationInView(nullptr);
    if (count != touchesRequired_)
        return;
    // Drops a timer still pending, so that timer_ names the only one running.
    cancelTimer();
    // The weak reference lets the recognizer be destroyed while the timer is pending.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    timer_ = RunLoop::main().addTimer(minimumPressDuration_, false, [weak] {
        auto self = std::static_pointer_cast<LongPressGestureRecognizer>(weak.lock());
        if (!self)
            return;
        // This timer has fired, so its id is cleared before the state changes and cancelTimer has
        // nothing to cancel.
        self->timer_ = 0;
        if (self->state() == GestureRecognizerState::Possible && !self->activeTouches().empty())
            self->setState(GestureRecognizerState::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    if (state() == GestureRecognizerState::Possible) {
        gfx::Point p = touches.front()->locationInView(nullptr);
        // Straight-line distance from the start: with the default of 10, moving 6 across and 8
        // down is still allowed.
        if (std::hypot(p.x - start_.x, p.y - start_.y) > allowableMovement_)
            setState(GestureRecognizerState::Failed);
        return;
    }
    setState(GestureRecognizerState::Changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    if (state() == GestureRecognizerState::Possible) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // Lifting one of several fingers leaves the gesture going until the last is up.
    if (allTouchesEnded())
        setState(GestureRecognizerState::Ended);
}

void LongPressGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    if (state() == GestureRecognizerState::Possible)
        setState(GestureRecognizerState::Failed);
    else
        setState(GestureRecognizerState::Cancelled);
}

void LongPressGestureRecognizer::reset()
{
    cancelTimer();
}

} // namespace platform::ui

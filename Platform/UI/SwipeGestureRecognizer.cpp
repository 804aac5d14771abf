/*
 * Judges a swipe by the offset between where the touches started and where they are now.
 * touchesBegan stores the start, moves run check, and the lift of the last touch runs it once
 * more, failing whatever is still undecided.
 */
#include "Platform/UI/SwipeGestureRecognizer.h"

#include "Platform/UI/Touch.h"

#include <cmath>

namespace platform::ui {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(Action action)
{
    auto recognizer = std::shared_ptr<SwipeGestureRecognizer>(new SwipeGestureRecognizer());
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    if (static_cast<long>(activeTouches().size()) > touchesRequired_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // The start is taken only when all active touches began in this call; a finger that joins
    // later does not move it.
    if (activeTouches().size() == touches.size())
        start_ = locationInView(nullptr);
}

void SwipeGestureRecognizer::check(bool lifted)
{
    if (state() != GestureRecognizerState::Possible)
        return;
    gfx::Point d = locationInView(nullptr) - start_;
    double along = 0;
    double across = 0;
    bool matched = false;
    struct Axis {
        unsigned bit;
        double along;
        double across;
    };
    const Axis axes[] = { { SwipeDirectionRight, d.x, d.y }, { SwipeDirectionLeft, -d.x, d.y },
        { SwipeDirectionDown, d.y, d.x }, { SwipeDirectionUp, -d.y, d.x } };
    for (auto& axis : axes) {
        if (!(direction_ & axis.bit) || axis.along <= 0)
            continue;
        // With several directions allowed, the one with the longest travel wins, so a diagonal is
        // judged by its main axis.
        if (axis.along > along) {
            along = axis.along;
            across = std::abs(axis.across);
            matched = true;
        }
    }
    bool enoughTouches = static_cast<long>(activeTouches().size()) == touchesRequired_;
    // Sideways drift may be at most half the travel: 60 right and 20 down ends as a right swipe,
    // while 60 and 40 fails below.
    if (matched && enoughTouches && along >= minimumDistance && across <= along / 2) {
        setState(GestureRecognizerState::Ended);
        return;
    }
    double travelled = std::hypot(d.x, d.y);
    // Short travel stays undecided until the lift, and so does a well-aimed one with too few
    // fingers down.
    if (lifted || (travelled >= minimumDistance && !(matched && across <= along / 2)))
        setState(GestureRecognizerState::Failed);
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet&, const Event&)
{
    check(false);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    if (allTouchesEnded())
        check(true);
}

void SwipeGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    setState(GestureRecognizerState::Failed);
}

} // namespace platform::ui

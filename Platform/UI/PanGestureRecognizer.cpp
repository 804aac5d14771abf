/*
 * Turns touch movement into a drag gesture, keeping its points and velocity in window coordinates
 * and converting to a view only when asked. touchesBegan records the start, touchesMoved updates
 * the velocity and steps the state from Possible to Began to Changed, and touchesEnded or
 * touchesCancelled closes the gesture. Translation is not stored: it is the current location minus
 * start_, so setTranslation works by moving start_.
 */
#include "Platform/UI/PanGestureRecognizer.h"

#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

#include <cmath>

namespace platform::ui {

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(Action action)
{
    auto recognizer = std::shared_ptr<PanGestureRecognizer>(new PanGestureRecognizer());
    if (action)
        recognizer->addAction(std::move(action));
    return recognizer;
}

gfx::Point PanGestureRecognizer::current() const
{
    return locationInView(nullptr);
}

// Converts a difference, not a position: subtracting the converted origin cancels the view's
// offset. For an unscaled view at (100, 50), the vector (10, 0) becomes (-90, -50) minus (-100,
// -50), which is (10, 0) again.
gfx::Point PanGestureRecognizer::toViewVector(gfx::Point vector, const View* view) const
{
    if (!view)
        return vector;
    gfx::Point origin = view->convertPointFromView({ 0, 0 }, nullptr);
    gfx::Point moved = view->convertPointFromView(vector, nullptr);
    return moved - origin;
}

gfx::Point PanGestureRecognizer::translationInView(const View* view) const
{
    return toViewVector(current() - start_, view);
}

void PanGestureRecognizer::setTranslation(gfx::Point translation, const View* view)
{
    // Keep the unit of the view: take the window vector that maps to the wanted one.
    gfx::Point inWindow = translation;
    if (view) {
        gfx::Point origin = view->convertPointToView({ 0, 0 }, nullptr);
        inWindow = view->convertPointToView(translation, nullptr) - origin;
    }
    start_ = current() - inWindow;
}

gfx::Point PanGestureRecognizer::velocityInView(const View* view) const
{
    return toViewVector(velocity_, view);
}

void PanGestureRecognizer::touchesBegan(const TouchSet& touches, const Event&)
{
    long count = static_cast<long>(activeTouches().size());
    if (count > maximumTouches_) {
        setState(GestureRecognizerState::Failed);
        return;
    }
    // True only when all active touches are new, so a finger added later leaves start_ alone.
    if (count == static_cast<long>(touches.size()) && state() == GestureRecognizerState::Possible) {
        start_ = current();
        lastPoint_ = start_;
        lastTime_ = touches.front()->timestamp();
        velocity_ = {};
    }
}

void PanGestureRecognizer::touchesMoved(const TouchSet& touches, const Event&)
{
    gfx::Point p = current();
    double t = touches.front()->timestamp();
    double dt = t - lastTime_;
    // Avoids a division by zero: 5 points with no time between them count as 300 points per
    // second.
    if (dt < 1e-6)
        dt = 1.0 / 60; // moves without time between them count as one frame apart
    velocity_ = { (p.x - lastPoint_.x) / dt, (p.y - lastPoint_.y) / dt };
    lastPoint_ = p;
    lastTime_ = t;

    if (state() == GestureRecognizerState::Possible) {
        long count = static_cast<long>(activeTouches().size());
        if (count < minimumTouches_)
            return;
        // A move of (6, 8) is exactly 10 long and begins the drag. start_ stays put, so the first
        // translation already includes that distance.
        if (std::hypot(p.x - start_.x, p.y - start_.y) >= hysteresis)
            setState(GestureRecognizerState::Began);
        return;
    }
    setState(GestureRecognizerState::Changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet&, const Event&)
{
    // Lifting one of several fingers does not end the drag.
    if (!allTouchesEnded())
        return;
    if (state() == GestureRecognizerState::Possible)
        setState(GestureRecognizerState::Failed);
    else
        setState(GestureRecognizerState::Ended);
}

void PanGestureRecognizer::touchesCancelled(const TouchSet&, const Event&)
{
    setState(state() == GestureRecognizerState::Possible ? GestureRecognizerState::Failed
                                                         : GestureRecognizerState::Cancelled);
}

void PanGestureRecognizer::reset()
{
    velocity_ = {};
}

} // namespace platform::ui

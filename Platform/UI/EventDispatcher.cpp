/*
 * Turns finger positions into touches and hands their phases to gesture recognizers and views.
 * touchDown hit-tests, fixes the touch's view and recognizers and lists it as active; the later
 * calls update the touch and pass it to deliver, which does the dispatch and removes a finished
 * touch. One DispatchState is shared by these static methods: it holds the active touches, the
 * last lift for counting taps, and a time offset used by drag.
 */
#include "Platform/UI/EventDispatcher.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// deliver takes the phase as an int because its declaration in the header cannot see this enum.
enum Phase { Began, Moved, Ended, Cancelled };

struct DispatchState {
    TouchSet active;
    // Also set to -1 by a cancel, so the next touch starts at one tap: for a clock at 0 or later
    // the gap is at least 1 second, above the 0.35 limit.
    double lastUpTime = -1;
    gfx::Point lastUpPoint;
    std::weak_ptr<View> lastUpView;
    long lastTapCount = 0;
    double stampOffset = 0; // added to the clock by drag() so moves get distinct times
};

DispatchState& dispatchState()
{
    static DispatchState state;
    return state;
}

double stamp()
{
    return Clock::current().monotonic() + dispatchState().stampOffset;
}

constexpr double multiTapInterval = 0.35;
constexpr double multiTapDistance = 30;

} // namespace

const TouchSet& EventDispatcher::activeTouches()
{
    return dispatchState().active;
}

std::shared_ptr<Touch> EventDispatcher::touchDown(const std::shared_ptr<View>& root, gfx::Point point)
{
    auto& state = dispatchState();
    double now = stamp();
    std::shared_ptr<View> hit = root ? root->hitTest(point, nullptr) : nullptr;

    long tapCount = 1;
    // A touch continues a run of taps only on the same view, soon enough and near enough to the
    // last lift; a third quick tap counts 2 + 1 = 3.
    if (hit && state.lastUpView.lock() == hit && now - state.lastUpTime <= multiTapInterval
        && std::hypot(point.x - state.lastUpPoint.x, point.y - state.lastUpPoint.y) <= multiTapDistance)
        tapCount = state.lastTapCount + 1;

    auto touch = std::make_shared<Touch>(root, hit, point, tapCount, now);
    // Collects recognizers from the hit view outwards, which is the order deliver calls them in.
    // The list is fixed here for the life of the touch.
    for (auto v = hit; v; v = v->superview()) {
        for (auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            if (auto delegate = recognizer->delegate();
                delegate && !delegate->shouldReceiveTouch(*recognizer, *touch))
                continue;
            touch->recognizers_.push_back(recognizer);
        }
    }
    // A view that takes one finger at a time ignores the others.
    if (hit && !hit->isMultipleTouchEnabled()) {
        // Runs before the new touch joins the active list; otherwise it would find itself there
        // and be withheld from its own view. Recognizers still get the touch.
        for (auto& other : state.active) {
            if (other->view() == hit)
                touch->cancelledForView_ = true;
        }
    }
    state.active.push_back(touch);
    deliver(touch, Began);
    return touch;
}

void EventDispatcher::touchMove(const std::shared_ptr<Touch>& touch, gfx::Point point)
{
    // A finished touch is ignored, so a caller may keep its pointer after the lift.
    if (!touch || touch->phase_ == TouchPhase::Ended || touch->phase_ == TouchPhase::Cancelled)
        return;
    touch->previous_ = touch->location_;
    touch->location_ = point;
    touch->timestamp_ = stamp();
    touch->phase_ = TouchPhase::Moved;
    deliver(touch, Moved);
}

void EventDispatcher::touchUp(const std::shared_ptr<Touch>& touch)
{
    if (!touch || touch->phase_ == TouchPhase::Ended || touch->phase_ == TouchPhase::Cancelled)
        return;
    auto& state = dispatchState();
    touch->timestamp_ = stamp();
    touch->phase_ = TouchPhase::Ended;
    state.lastUpTime = touch->timestamp_;
    state.lastUpPoint = touch->location_;
    state.lastUpView = touch->view_;
    state.lastTapCount = touch->tapCount_;
    deliver(touch, Ended);
}

void EventDispatcher::touchCancel(const std::shared_ptr<Touch>& touch)
{
    if (!touch || touch->phase_ == TouchPhase::Ended || touch->phase_ == TouchPhase::Cancelled)
        return;
    touch->timestamp_ = stamp();
    touch->phase_ = TouchPhase::Cancelled;
    dispatchState().lastUpTime = -1;
    deliver(touch, Cancelled);
}

void EventDispatcher::tap(const std::shared_ptr<View>& root, gfx::Point point)
{
    auto touch = touchDown(root, point);
    touchUp(touch);
}

void EventDispatcher::drag(
    const std::shared_ptr<View>& root, gfx::Point from, gfx::Point to, int steps, double stepSeconds)
{
    auto& state = dispatchState();
    auto touch = touchDown(root, from);
    // At least one step avoids a division by zero and makes sure the finger reaches the end point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        state.stampOffset += stepSeconds;
        // Going from x = 0 to 100 in 4 steps, the moves land on 25, 50, 75 and 100.
        double f = double(i) / steps;
        touchMove(touch, { from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f });
    }
    touchUp(touch);
}

void EventDispatcher::cancelAllTouches()
{
    // Works on a copy because each touchCancel removes its touch from the active list through
    // deliver.
    auto active = dispatchState().active;
    for (auto& touch : active)
        touchCancel(touch);
    dispatchState().active.clear();
}

void EventDispatcher::deliver(const std::shared_ptr<Touch>& touch, int phase)
{
    auto& state = dispatchState();
    // Built before a lifted touch is removed, so the event of its last phase still includes it.
    Event event(state.active, touch->timestamp_);
    TouchSet one { touch };

    auto recognizers = touch->recognizers_;
    for (auto& recognizer : recognizers) {
        if (!recognizer->isEnabled() || !recognizer->view())
            continue;
        auto s = recognizer->state();
        bool live = s == GestureRecognizerState::Possible || s == GestureRecognizerState::Began
            || s == GestureRecognizerState::Changed;
        auto& mine = recognizer->touches_;
        // Recorded even for a recognizer that is no longer live, so its touch list matches the
        // fingers given to it.
        if (phase == Began)
            mine.push_back(touch);
        recognizer->lastRoot_ = touch->root_;
        // The centroid of the fingers still down, or where the last one lifted.
        if (!mine.empty()) {
            gfx::Point sum;
            for (auto& t : mine)
                sum = sum + t->location_;
            // Fingers at (0, 0) and (10, 20) give (5, 10).
            recognizer->lastLocation_ = { sum.x / mine.size(), sum.y / mine.size() };
        } else {
            recognizer->lastLocation_ = touch->location_;
        }
        // A recognizer past the live states gets no more phase calls, though its location above is
        // still kept current.
        if (!live)
            continue;
        switch (phase) {
        case Began:
            recognizer->touchesBegan(one, event);
            break;
        case Moved:
            recognizer->touchesMoved(one, event);
            break;
        case Ended:
            recognizer->touchesEnded(one, event);
            break;
        case Cancelled:
            recognizer->touchesCancelled(one, event);
            break;
        }
    }

    // Checked after the recognizers have run, so a flag set during their pass already withholds
    // this phase from the view.
    auto view = touch->view();
    if (view && !touch->cancelledForView_) {
        switch (phase) {
        case Began:
            touch->deliveredToView_ = true;
            view->touchesBegan(one, event);
            break;
        case Moved:
            view->touchesMoved(one, event);
            break;
        case Ended:
            view->touchesEnded(one, event);
            break;
        case Cancelled:
            view->touchesCancelled(one, event);
            break;
        }
    }

    if (phase == Ended || phase == Cancelled) {
        // Removal waits until recognizers and the view have been called, so they still see the
        // touch among the active ones.
        std::erase(state.active, touch);
        for (auto& recognizer : recognizers) {
            std::erase(recognizer->touches_, touch);
            // A running gesture is cancelled only when its last finger is gone; with another still
            // down it goes on.
            if (phase == Cancelled && recognizer->touches_.empty()
                && (recognizer->state() == GestureRecognizerState::Began
                    || recognizer->state() == GestureRecognizerState::Changed))
                recognizer->setState(GestureRecognizerState::Cancelled);
            recognizer->finishIfIdle();
        }
        // Later touches are stamped from the plain clock again, without the time added by drag.
        state.stampOffset = 0;
    }
}

} // namespace platform::ui

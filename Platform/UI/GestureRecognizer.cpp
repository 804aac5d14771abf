/*
 * Moves a gesture through its states and settles conflicts between recognizers. A subclass calls
 * setState(); leaving Possible goes through recognize(), which asks for vetoes, may park the state
 * in deferredState_ while a required recognizer is undecided, then stops rivals and runs the
 * actions. fail() wakes the recognizers waiting on this one, which retry through
 * requiredResolved(). finishIfIdle() closes the cycle, and needs both a finished state and an
 * empty touches_ before it returns to Possible.
 */
#include "Platform/UI/GestureRecognizer.h"

#include "Platform/UI/Event.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

#include <algorithm>

namespace platform::ui {

namespace {

bool isActive(GestureRecognizerState s)
{
    return s == GestureRecognizerState::Began || s == GestureRecognizerState::Changed;
}

bool isTerminal(GestureRecognizerState s)
{
    return s == GestureRecognizerState::Ended || s == GestureRecognizerState::Cancelled
        || s == GestureRecognizerState::Failed;
}

} // namespace

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addTarget(const std::shared_ptr<void>& target, Action action)
{
    targets_.push_back({ target, true, std::move(action) });
}

void GestureRecognizer::addAction(Action action)
{
    targets_.push_back({ {}, false, std::move(action) });
}

void GestureRecognizer::removeTarget(const std::shared_ptr<void>& target)
{
    // hasTarget tells an addAction() entry from one whose target died, since both lock to null.
    // Passing null therefore removes entries with dead targets and keeps the plain actions.
    std::erase_if(targets_, [&](const Target& t) { return t.hasTarget && t.target.lock() == target; });
}

void GestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // An active gesture reports Cancelled to its targets; one still Possible is dropped silently.
    if (!enabled && isActive(state_)) {
        state_ = GestureRecognizerState::Cancelled;
        sendActions();
    }
    if (!enabled) {
        // The touches must go first, because finishIfIdle() does nothing while any remain. A
        // disabled Began gesture thus runs Began, Cancelled, Possible within this call.
        touches_.clear();
        finishIfIdle();
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    // A recognizer that required itself would keep finding itself Possible and wait on its own
    // failure.
    if (!other || other.get() == this)
        return;
    // Both directions are stored weakly, so the link keeps neither side alive. waitsForOthers()
    // reads this list; fail() and recognize() walk the other one.
    requiredToFail_.push_back(other);
    other->waitingOnMe_.push_back(weak_from_this());
}

gfx::Point GestureRecognizer::locationInView(const View* view) const
{
    auto root = lastRoot_.lock();
    if (!root || !view)
        return lastLocation_;
    return view->convertPointFromView(lastLocation_, root.get());
}

void GestureRecognizer::touchesBegan(const TouchSet&, const Event&) { }
void GestureRecognizer::touchesMoved(const TouchSet&, const Event&) { }
void GestureRecognizer::touchesEnded(const TouchSet&, const Event&) { }
void GestureRecognizer::touchesCancelled(const TouchSet&, const Event&) { }

void GestureRecognizer::reset() { }

bool GestureRecognizer::allTouchesEnded() const
{
    // Also true when no touch is followed, as all_of accepts an empty range.
    return std::all_of(touches_.begin(), touches_.end(),
        [](auto& t) { return t->phase() == TouchPhase::Ended || t->phase() == TouchPhase::Cancelled; });
}

void GestureRecognizer::setState(GestureRecognizerState state)
{
    // Changed may repeat, so each move can run the actions; repeating another state does nothing.
    if (state == state_ && state != GestureRecognizerState::Changed)
        return;
    if (state == GestureRecognizerState::Failed) {
        fail();
        return;
    }
    if (state == GestureRecognizerState::Possible) {
        state_ = state;
        return;
    }
    // A gesture that never began has nothing to change or cancel, so those two states become a
    // plain failure without actions.
    if (state_ == GestureRecognizerState::Possible) {
        if (state == GestureRecognizerState::Cancelled || state == GestureRecognizerState::Changed) {
            fail();
            return;
        }
        recognize(state);
        return;
    }
    if (!isActive(state_))
        return; // a finished gesture stays finished until reset
    state_ = state;
    sendActions();
}

bool GestureRecognizer::allowsSimultaneous(GestureRecognizer& other)
{
    if (auto d = delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(*this, other))
        return true;
    if (auto d = other.delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(other, *this))
        return true;
    return false;
}

bool GestureRecognizer::waitsForOthers() const
{
    for (auto& weak : requiredToFail_) {
        auto other = weak.lock();
        // An untouched requirement does not hold this one back, as it has no gesture under way to
        // decide.
        if (other && other->view() && other->state_ == GestureRecognizerState::Possible
            && !other->touches_.empty())
            return true;
        // A multi-tap recognizer between its taps has no touches but may still succeed.
        if (other && other->view() && other->state_ == GestureRecognizerState::Possible
            && other->deferredState_)
            return true;
    }
    return false;
}

void GestureRecognizer::recognize(GestureRecognizerState state)
{
    // The touched views, the recognizer's own view and the delegate may veto the start.
    std::vector<View*> asked;
    // Each view is asked at most once, even when several fingers share it or it is also the
    // recognizer's own view.
    auto vetoes = [&](const std::shared_ptr<View>& v) {
        if (!v || std::find(asked.begin(), asked.end(), v.get()) != asked.end())
            return false;
        asked.push_back(v.get());
        return !v->gestureRecognizerShouldBegin(*this);
    };
    for (auto& touch : touches_) {
        if (vetoes(touch->view())) {
            fail();
            return;
        }
    }
    if (vetoes(view())) {
        fail();
        return;
    }
    if (auto d = delegate(); d && !d->gestureRecognizerShouldBegin(*this)) {
        fail();
        return;
    }
    for (auto& weak : requiredToFail_) {
        auto other = weak.lock();
        // A required recognizer that is active, or has ended with fingers still down, has
        // succeeded, so this one fails at once instead of waiting.
        if (other && isActive(other->state_)) {
            fail();
            return;
        }
        if (other && other->state_ == GestureRecognizerState::Ended && !other->touches_.empty()) {
            fail();
            return;
        }
    }
    // state_ stays Possible while parked. The later retry runs recognize() from the top, so the
    // vetoes are asked again.
    if (waitsForOthers()) {
        deferredState_ = state;
        return;
    }
    // Settled before the rivals are told: a failing rival may call requiredResolved() on this
    // recognizer, which then finds nothing deferred and returns.
    deferredState_.reset();
    state_ = state;

    // Recognizers sharing our touches stop, unless either side allows both at once.
    auto self = shared_from_this();
    std::vector<std::shared_ptr<GestureRecognizer>> rivals;
    for (auto& touch : touches_) {
        for (auto& other : touch->gestureRecognizers()) {
            if (other.get() == this || std::find(rivals.begin(), rivals.end(), other) != rivals.end())
                continue;
            rivals.push_back(other);
        }
    }
    for (auto& other : rivals) {
        if (allowsSimultaneous(*other))
            continue;
        // A Possible rival fails without actions, an active one tells its targets it was
        // cancelled, and a finished one is left alone.
        if (other->state_ == GestureRecognizerState::Possible) {
            other->fail();
        } else if (isActive(other->state_)) {
            other->state_ = GestureRecognizerState::Cancelled;
            other->sendActions();
        }
    }
    if (cancelsTouchesInView_)
        cancelTouchesInViews();
    sendActions();
    // Those waiting for us to fail now fail themselves.
    auto waiting = waitingOnMe_;
    for (auto& weak : waiting) {
        if (auto other = weak.lock(); other && other->state_ == GestureRecognizerState::Possible) {
            other->deferredState_.reset();
            other->fail();
        }
    }
    // A deferred tap can be recognized after its fingers have left. Without this it would stay
    // Ended, as no touch remains to trigger the return to Possible.
    finishIfIdle();
}

void GestureRecognizer::fail()
{
    if (isTerminal(state_))
        return;
    if (isActive(state_)) {
        state_ = GestureRecognizerState::Cancelled;
        sendActions();
    } else {
        state_ = GestureRecognizerState::Failed;
    }
    deferredState_.reset();
    auto waiting = waitingOnMe_;
    // state_ is already terminal here, so waitsForOthers() in the waiting recognizers no longer
    // counts this one. The list is copied because their actions may add requirements.
    for (auto& weak : waiting) {
        if (auto other = weak.lock())
            other->requiredResolved();
    }
    finishIfIdle();
}

void GestureRecognizer::requiredResolved()
{
    if (!deferredState_ || state_ != GestureRecognizerState::Possible || waitsForOthers())
        return;
    auto state = *deferredState_;
    deferredState_.reset();
    recognize(state);
}

void GestureRecognizer::cancelTouchesInViews()
{
    for (auto& touch : touches_) {
        // The flag gives each touch a single cancellation, even when several recognizers succeed
        // on it.
        if (touch->cancelledForView_)
            continue;
        touch->cancelledForView_ = true;
        auto v = touch->view();
        if (v && touch->deliveredToView_) {
            TouchSet one { touch };
            Event event(one, touch->timestamp());
            v->touchesCancelled(one, event);
        }
    }
}

void GestureRecognizer::finishIfIdle()
{
    if (!touches_.empty() || !isTerminal(state_))
        return;
    state_ = GestureRecognizerState::Possible;
    deferredState_.reset();
    reset();
}

void GestureRecognizer::sendActions()
{
    auto self = shared_from_this(); // an action may drop the last other reference
    // Works on a copy so that an action may add or remove targets during the loop; such changes
    // take effect at the next state change.
    auto targets = targets_;
    for (auto& t : targets) {
        if (t.hasTarget && !t.target.lock())
            continue;
        t.action(*this);
    }
}

} // namespace platform::ui

/*
 * Turns touches into highlight changes, tracking hooks and control events, and passes those events
 * to registered actions. The touch handlers share tracking_ and touchInside_, which are set when a
 * touch begins, updated as it moves and cleared when it ends or is cancelled.
 * sendActionsForControlEvents matches the event bits against the entries in targets_.
 */
#include "Platform/UI/Control.h"

#include "Platform/UI/Event.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Touch.h"

namespace platform::ui {

std::shared_ptr<Control> Control::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Control>(new Control(frame));
}

void Control::addTarget(const std::shared_ptr<void>& target, Action action, unsigned events)
{
    // The flag is kept because an empty weak_ptr looks the same whether its target died or was
    // never given.
    targets_.push_back({ target, target != nullptr, std::move(action), events });
}

void Control::addAction(Action action, unsigned events)
{
    targets_.push_back({ {}, false, std::move(action), events });
}

void Control::removeTarget(const std::shared_ptr<void>& target, unsigned events)
{
    for (auto& t : targets_) {
        // A null target also strips entries made by addAction; a given target leaves those alone.
        if (!target || (t.hasTarget && t.target.lock() == target))
            t.events &= ~events;
    }
    // An entry goes only when no bits remain: 0x41 less 0x40 leaves 0x01 and stays, while 0x41
    // less 0x41 is erased.
    std::erase_if(targets_, [](const Target& t) { return t.events == 0; });
}

unsigned Control::allControlEvents() const
{
    unsigned all = 0;
    for (auto& t : targets_)
        all |= t.events;
    return all;
}

void Control::sendActionsForControlEvents(unsigned events)
{
    auto self = sharedView(); // an action may remove the control
    // Walking a copy lets actions add or remove targets. An entry removed during the round still
    // runs in it if its target is alive.
    auto targets = targets_;
    for (auto& t : targets) {
        // An entry runs once per call, however many of its bits match.
        if (!(t.events & events))
            continue;
        if (t.hasTarget && !t.target.lock())
            continue;
        t.action(*this);
    }
}

void Control::setEnabled(bool enabled)
{
    // Setting the same value again does not reach stateDidChange.
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (selected_ == selected)
        return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    stateDidChange();
}

unsigned Control::state() const
{
    unsigned s = ControlStateNormal;
    // The bits combine: highlighted and selected together give 1 | 4 = 5.
    if (highlighted_)
        s |= ControlStateHighlighted;
    if (!enabled_)
        s |= ControlStateDisabled;
    if (selected_)
        s |= ControlStateSelected;
    return s;
}

std::shared_ptr<View> Control::hitTest(gfx::Point point, const Event* event)
{
    if (!enabled_)
        return nullptr;
    return View::hitTest(point, event);
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    auto* tap = dynamic_cast<TapGestureRecognizer*>(&recognizer);
    // Only a one-finger single tap on another view is refused; double taps, other gestures and the
    // control's own recognizers may begin.
    if (tap && tap->view().get() != this && tap->numberOfTapsRequired() == 1
        && tap->numberOfTouchesRequired() == 1)
        return false;
    return true;
}

bool Control::insideWhileTracking(const Touch& touch) const
{
    gfx::Point p = touch.locationInView(this);
    // Negative insets grow the rectangle: a control 44 wide accepts x from -70 to about 114.
    return bounds().insetBy(-trackingSlop, -trackingSlop).contains(p);
}

bool Control::beginTracking(const Touch&, const Event&)
{
    return true;
}

bool Control::continueTracking(const Touch&, const Event&)
{
    return true;
}

void Control::endTracking(const Touch&, const Event&) { }

void Control::cancelTracking(const Event&) { }

void Control::touchesBegan(const TouchSet& touches, const Event& event)
{
    // Only the first touch of the set is followed, so the set must not be empty.
    auto& touch = *touches.front();
    touchInside_ = true;
    // A false result skips the later tracking hooks, but highlighting and control events carry on.
    tracking_ = beginTracking(touch, event);
    setHighlighted(true);
    unsigned events = ControlEventTouchDown;
    if (touch.tapCount() > 1)
        events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event& event)
{
    auto& touch = *touches.front();
    bool wasInside = touchInside_;
    touchInside_ = insideWhileTracking(touch);
    setHighlighted(touchInside_);
    if (tracking_)
        tracking_ = continueTracking(touch, event);
    unsigned events = touchInside_ ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    // Crossing the edge adds a bit to the drag event: the first move outside sends DragOutside and
    // DragExit in one call.
    if (wasInside != touchInside_)
        events |= touchInside_ ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event& event)
{
    auto& touch = *touches.front();
    // Worked out again from the final position, which decides between TouchUpInside and
    // TouchUpOutside.
    touchInside_ = insideWhileTracking(touch);
    if (tracking_)
        endTracking(touch, event);
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
    touchInside_ = false;
}

void Control::touchesCancelled(const TouchSet&, const Event& event)
{
    if (tracking_)
        cancelTracking(event);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // Sent last, so actions find tracking, inside and highlight already cleared.
    sendActionsForControlEvents(ControlEventTouchCancel);
}

} // namespace platform::ui

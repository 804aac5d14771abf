#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x00000FFF,
    ControlEventAllEditingEvents = 0x000F0000,
    ControlEventAllEvents = 0xFFFFFFFF,
};

enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

// The base of buttons, switches, sliders, text fields ...: enabled, selected and highlighted
// states, touch tracking that turns touches into control events, and target-action per event.
// A disabled control takes no touches: they fall through to the views behind it.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    static std::shared_ptr<Control> create(const gfx::Rect& frame = {});

    // The action runs for the events while the target is alive.
    void addTarget(const std::shared_ptr<void>& target, Action action, unsigned events);
    // An action with no target (a block that captures what it needs weakly).
    void addAction(Action action, unsigned events);
    // Removes the target's actions for the events (every target's when target is null).
    void removeTarget(const std::shared_ptr<void>& target, unsigned events = ControlEventAllEvents);
    void sendActionsForControlEvents(unsigned events);
    // The events some action listens for.
    unsigned allControlEvents() const;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment a)
    {
        horizontalAlignment_ = a;
        setNeedsLayout();
    }
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment a)
    {
        verticalAlignment_ = a;
        setNeedsLayout();
    }

    std::shared_ptr<View> hitTest(gfx::Point point, const Event* event) override;
    // A single tap of an ancestor's recognizer does not take a control's own tap.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    explicit Control(const gfx::Rect& frame)
        : View(frame)
    {
    }

    // Tracking, in the control's coordinates. Returning false from begin or continue stops tracking.
    virtual bool beginTracking(const Touch& touch, const Event& event);
    virtual bool continueTracking(const Touch& touch, const Event& event);
    virtual void endTracking(const Touch& touch, const Event& event);
    virtual void cancelTracking(const Event& event);
    // After enabled, selected or highlighted changed.
    virtual void stateDidChange() { }

    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesMoved(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void touchesCancelled(const TouchSet& touches, const Event& event) override;

    // How far outside its bounds a finger still counts as inside while tracking.
    static constexpr double trackingSlop = 70;

private:
    struct Target {
        std::weak_ptr<void> target;
        bool hasTarget = false;
        Action action;
        unsigned events = 0;
    };
    bool insideWhileTracking(const Touch& touch) const;

    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
};

} // namespace platform::ui

#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Responder.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class View;

enum class GestureRecognizerState { Possible, Began, Changed, Ended, Cancelled, Failed };
constexpr GestureRecognizerState GestureRecognizerStateRecognized = GestureRecognizerState::Ended;

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
    {
        (void)recognizer;
        return true;
    }
    virtual bool shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer& recognizer, GestureRecognizer& other)
    {
        (void)recognizer;
        (void)other;
        return false;
    }
    virtual bool shouldReceiveTouch(GestureRecognizer& recognizer, Touch& touch)
    {
        (void)recognizer;
        (void)touch;
        return true;
    }
};

// Turns the touches on its view (and the view's subviews) into a gesture with the platform's
// state machine: Possible, then Failed, or Began/Changed/Ended/Cancelled for continuous gestures,
// or Ended (recognized) for discrete ones. Actions run at every state change except to Failed and
// Possible. A recognized gesture cancels the touches of its view unless cancelsTouchesInView is off.
// Subclasses read touches in the protected touch calls and move the state with setState().
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using Action = std::function<void(GestureRecognizer&)>;
    virtual ~GestureRecognizer();
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // A target-action pair: the action runs only while the target is alive.
    void addTarget(const std::shared_ptr<void>& target, Action action);
    // An action with no target, for blocks that capture what they need (weakly).
    void addAction(Action action);
    void removeTarget(const std::shared_ptr<void>& target);

    GestureRecognizerState state() const { return state_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    // This recognizer may recognize only after the other one failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // The centroid of the current touches (or of the last ones) in a view's coordinates (null = window).
    gfx::Point locationInView(const View* view) const;
    long numberOfTouches() const { return static_cast<long>(touches_.size()); }

protected:
    GestureRecognizer() = default;

    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);
    // Back to Possible after a gesture ended or failed; subclasses clear their own state.
    virtual void reset();
    // A discrete gesture goes straight from Possible to Ended.
    virtual bool isDiscrete() const { return false; }

    void setState(GestureRecognizerState state);
    // The fingers this recognizer follows; a finger being lifted is still here during touchesEnded.
    const TouchSet& activeTouches() const { return touches_; }
    // True when every finger followed has lifted or was cancelled.
    bool allTouchesEnded() const;

private:
    friend class EventDispatcher;
    friend class View;
    struct Target {
        std::weak_ptr<void> target;
        bool hasTarget = false;
        Action action;
    };
    void recognize(GestureRecognizerState state);
    void fail();
    void sendActions();
    bool allowsSimultaneous(GestureRecognizer& other);
    bool waitsForOthers() const;
    void requiredResolved();
    void cancelTouchesInViews();
    void finishIfIdle();

    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    std::weak_ptr<View> view_;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Target> targets_;
    std::vector<std::weak_ptr<GestureRecognizer>> requiredToFail_;
    std::vector<std::weak_ptr<GestureRecognizer>> waitingOnMe_;
    std::optional<GestureRecognizerState> deferredState_;
    TouchSet touches_;
    gfx::Point lastLocation_; // in window coordinates
    std::weak_ptr<View> lastRoot_;
};

} // namespace platform::ui

#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger on the screen from touch-down to lift-off. Its location is kept in the coordinates of
// the root of the tree it landed in (the window) and converted on request. The view is the hit
// view at touch-down; it does not change while the finger moves.
class Touch {
public:
    Touch(std::shared_ptr<View> root, std::shared_ptr<View> view, gfx::Point locationInRoot, long tapCount,
        double timestamp);

    TouchPhase phase() const { return phase_; }
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<Window> window() const;
    long tapCount() const { return tapCount_; }
    // Monotonic seconds of the clock at the last change.
    double timestamp() const { return timestamp_; }
    // In a view's coordinates; a null view means the window (the tree's root).
    gfx::Point locationInView(const View* view) const;
    gfx::Point previousLocationInView(const View* view) const;

    // The recognizers that see this touch (chosen at touch-down from the hit view and its ancestors).
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

private:
    friend class EventDispatcher;
    friend class GestureRecognizer;
    gfx::Point convert(gfx::Point inRoot, const View* view) const;

    std::weak_ptr<View> root_;
    std::weak_ptr<View> view_;
    gfx::Point location_;
    gfx::Point previous_;
    TouchPhase phase_ = TouchPhase::Began;
    long tapCount_ = 1;
    double timestamp_ = 0;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    bool deliveredToView_ = false;
    bool cancelledForView_ = false;
};

} // namespace platform::ui

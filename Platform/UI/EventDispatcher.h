#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/Responder.h"

#include <memory>

namespace platform::ui {

class View;

// Delivers touches to a view tree as the platform does: the hit view at touch-down keeps the
// touch; every phase goes first to the gesture recognizers of the hit view and its ancestors, then
// to the view itself, until a recognized gesture cancels the view's touches. It is how the app
// host and the UI test driver put fingers on the screen. Points are in the root's coordinates
// (the window's). Main thread only.
class EventDispatcher {
public:
    // A finger lands; answers the touch (its view is null when nothing was hit).
    static std::shared_ptr<Touch> touchDown(const std::shared_ptr<View>& root, gfx::Point point);
    static void touchMove(const std::shared_ptr<Touch>& touch, gfx::Point point);
    static void touchUp(const std::shared_ptr<Touch>& touch);
    static void touchCancel(const std::shared_ptr<Touch>& touch);

    // Down and up at one point.
    static void tap(const std::shared_ptr<View>& root, gfx::Point point);
    // Down at from, `steps` moves along the line to `to`, then up. Each move is stamped
    // stepSeconds later than the last (for velocities) without moving the clock.
    static void drag(const std::shared_ptr<View>& root, gfx::Point from, gfx::Point to, int steps = 10,
        double stepSeconds = 1.0 / 60);

    static const TouchSet& activeTouches();
    // Cancels every finger still down (a test's teardown, or the app going to the background).
    static void cancelAllTouches();

private:
    static void deliver(const std::shared_ptr<Touch>& touch, int phase);
};

} // namespace platform::ui

#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/IndexPath.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::gfx {
class Image;
}

namespace platform::ui {
class ApplicationWindow;
class FrameComposer;
class ScrollView;
class TableView;
class Touch;
class View;
class ViewController;
} // namespace platform::ui

namespace platform::testing {

class TestEnvironment;

enum class SwipeDirection { Left, Right, Up, Down };

// Puts a test's finger on the app's screen. It sees the visible windows of the application (level
// order, the keyboard's and alerts' windows included) and finds views in them by text, accessibility
// identifier, class or tag. Touches go where a finger would land: a tap hits the topmost visible,
// interactive view under the target's centre, so a hidden, disabled or covered view does not get it,
// and the tap answers whether the target (or a view inside it) was hit. Time moves only through the
// installed clock: a test's manual clock is advanced; on the system clock (the app host's live page)
// "advancing" runs the main loop for that long. Main thread only.
class UIDriver {
public:
    explicit UIDriver(TestEnvironment& environment);
    // A driver of whatever clock is installed, for programs without a test environment (the app host).
    UIDriver();

    // A clean screen for the next test: no windows, alerts, sheets or keyboard; default screen size.
    static void resetUI();

    // Windows and pages
    std::vector<std::shared_ptr<ui::ApplicationWindow>> visibleWindows() const;
    // The page in front: the topmost visible window's root, down through presented controllers,
    // navigation stacks and selected tabs.
    std::shared_ptr<ui::ViewController> topPage() const;
    static std::shared_ptr<ui::ViewController> frontmostPage(const std::shared_ptr<ui::ViewController>& root);

    // Finding views. Only visible views count (in a visible window, no hidden ancestor, not fully
    // transparent); the topmost window is searched first, then each window depth first.
    std::shared_ptr<ui::View> findByText(const std::string& text) const;
    std::vector<std::shared_ptr<ui::View>> findAllByText(const std::string& text) const;
    std::shared_ptr<ui::View> findByAccessibilityId(const std::string& identifier) const;
    std::shared_ptr<ui::View> findByTag(long tag) const;
    template <typename T> std::shared_ptr<T> findByClass() const
    {
        for (auto& view : visibleViews()) {
            if (auto match = std::dynamic_pointer_cast<T>(view))
                return match;
        }
        return nullptr;
    }
    std::vector<std::shared_ptr<ui::View>> visibleViews() const;
    bool isVisible(const ui::View& view) const;
    // The view's centre in screen coordinates.
    static gfx::Point screenCenter(const ui::View& view);
    // Where a finger aims at the view: the middle of a label's drawn text, else the view's centre.
    static gfx::Point textCenter(const ui::View& view);
    // Where a finger aims at a text the view shows: for a segmented control the segment with that
    // title, else textCenter.
    static gfx::Point textCenter(const ui::View& view, const std::string& text);
    // Whether a finger that the hit view took reaches the target: the target or a view inside it was
    // hit, or the target takes no touches of its own (a label, a picture) and the hit view lies
    // under it (its tile, its cell), not over it.
    bool reaches(const std::shared_ptr<ui::View>& hit, const ui::View& target) const;

    // Touches. A tap aims at the view's text (textCenter) and answers whether the finger reached it
    // (reaches): a covered view fails, a label passes the tap to the tile under it.
    bool tap(const std::shared_ptr<ui::View>& view);
    // A tap on the text the view shows (a segment of a segmented control by its title).
    bool tap(const std::shared_ptr<ui::View>& view, const std::string& text);
    bool tapText(const std::string& text);
    // Answers the view that was hit (null when the point is outside every window).
    std::shared_ptr<ui::View> tapAt(gfx::Point screenPoint);
    std::shared_ptr<ui::View> hitTest(gfx::Point screenPoint) const;
    bool longPress(const std::shared_ptr<ui::View>& view, double seconds = 1.0);
    // A finger held `seconds` at a screen point; answers the view that was hit (null outside every window).
    std::shared_ptr<ui::View> longPressAt(gfx::Point screenPoint, double seconds = 1.0);
    // A finger moving from the view's centre by (dx, dy) in `steps` moves, each 1/60 s apart on the clock.
    bool pan(const std::shared_ptr<ui::View>& view, double dx, double dy, int steps = 10);
    bool swipe(const std::shared_ptr<ui::View>& view, SwipeDirection direction);
    // The longest single move of a finger: a drag or a held finger moved further is moved in steps of
    // at most this many points (less than the radius of the smallest target a path crosses, a gesture
    // pad's cell), as a hand's path reaches the app as many close points.
    static constexpr double kMaxPathStep = 16;

    // A finger put down at the first screen point, moved through the others in order (the clock moves
    // `secondsPerStep` over each leg, shared among its steps, so gestures see the path's real speed)
    // and lifted at the last.
    // Answers the view hit at the first point (null when it is outside every window or the path is empty).
    std::shared_ptr<ui::View> drag(const std::vector<gfx::Point>& path, double secondsPerStep = 1.0 / 60);
    // A swipe across the screen from its middle: 120 points in the direction, in four moves.
    std::shared_ptr<ui::View> swipeScreen(SwipeDirection direction);

    // One finger held across calls, moved as events arrive (the app host's mouse): the clock is not
    // moved here, the caller's events come in their own time. fingerDown answers the view hit (null,
    // and no finger, outside every window or while a finger is down); moves and the lift go to the
    // window the finger landed in and answer false without a finger.
    std::shared_ptr<ui::View> fingerDown(gfx::Point screenPoint);
    // Moves in steps of at most kMaxPathStep from where the finger is.
    bool fingerMove(gfx::Point screenPoint);
    bool fingerUp(gfx::Point screenPoint);
    bool fingerCancel();
    bool isFingerDown() const { return finger_ != nullptr; }

    // A mouse wheel or trackpad scroll of (dx, dy) points over the screen point: the innermost
    // scrollable scroll view under it moves its content by that much, kept within the content (as a
    // wheel does, without bouncing). Answers the scroll view that moved, null when none could.
    std::shared_ptr<ui::ScrollView> scrollWheel(gfx::Point screenPoint, double dx, double dy);

    // Keyboard
    bool typeText(const std::string& text);
    // Text committed at once, as an input method commits its composed words or a paste arrives: one
    // insert of the whole text.
    bool commitText(const std::string& text);
    // As a person at a computer keyboard: ASCII keys one at a time, every run of other characters (an
    // input method's Chinese) committed whole.
    bool enterText(const std::string& text);
    bool deleteBackward(int count = 1);
    bool pressReturn();
    // Taps the key with that text on the keyboard's view (a custom input view's key buttons).
    bool tapKey(const std::string& text);

    // Lists, scrolling and alerts
    bool selectRow(const std::shared_ptr<ui::TableView>& tableView, const ui::IndexPath& indexPath);
    // Pulls the content down by `points` (a drag from the top) and lets go.
    void pullDown(const std::shared_ptr<ui::ScrollView>& scrollView, double points);
    bool tapAlertButton(const std::string& title);

    // Time
    void advance(double seconds);
    void runUntilIdle();

    // The screen as text: windows, the page in front of each, visible views with frames and texts.
    std::string describeScreen() const;
    // Every visible window composed at the screen's scale, on a kept bitmap where only what changed
    // since the last snapshot is drawn again (composer() tells what that was).
    std::shared_ptr<gfx::Image> snapshotScreen() const;
    // The composer of the screen's snapshots (null before the first).
    const ui::FrameComposer* composer() const { return composer_.get(); }
    // The next snapshot draws the whole screen.
    void redrawWholeScreen();
    bool saveScreenshot(const std::string& path) const;

private:
    bool moveFinger(gfx::Point screenPoint);
    static int pathMoves(gfx::Point from, gfx::Point to);
    static gfx::Point pathPoint(gfx::Point from, gfx::Point to, int move, int moves);

    std::shared_ptr<ui::Touch> finger_;
    gfx::Point fingerOrigin_; // the finger's window's origin on the screen
    mutable std::shared_ptr<ui::FrameComposer> composer_;
};

} // namespace platform::testing

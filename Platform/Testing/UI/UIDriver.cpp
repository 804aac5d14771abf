/*
 * Drives the app's UI from inside the process: it finds views by text, identifier or tag, turns
 * them into screen points and sends touches, typing and scrolling there. Searches and hit tests go
 * through the visible windows from the front back, laying each out first. Gestures longer than a
 * tap share one finger, kept in finger_ with its window's origin in fingerOrigin_, so press, moves
 * and release must come in that order. Most actions end by running the main loop, so what they set
 * off has happened when they return. The screen can also be had as text or as an image.
 */
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/StatusBar.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Control.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewController.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <typeinfo>

namespace platform::testing {

using namespace platform::ui;

namespace {

// One frame at 60 a second: the time each step of a pan, a screen swipe or a pull takes.
constexpr double stepSeconds = 1.0 / 60;

std::string className(const void* object, const std::type_info& type)
{
    (void)object;
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below, which also accepts the
    // null of a failure; the raw type name serves then.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Only what follows the last `::` is kept, so `a::b::C` comes out as `C`.
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string describeRect(const gfx::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.origin.x << " " << r.origin.y << "; " << r.size.width << " " << r.size.height << ")";
    return out.str();
}

// Top window first.
std::vector<std::shared_ptr<ApplicationWindow>> frontToBack(
    std::vector<std::shared_ptr<ApplicationWindow>> windows)
{
    return { windows.rbegin(), windows.rend() };
}

// A view goes in before its subviews, so where a container and its label answer to the same text,
// the container is found first.
void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out)
{
    // A hidden or nearly transparent view takes its whole subtree with it, however visible the
    // subviews are in themselves.
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    out.push_back(view);
    // Front-most subviews first, as a finger would meet them.
    auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        collect(*it, out);
}

std::string textOf(const View& view)
{
    // The label stands in only for a view that shows no text; a view with both is found by its
    // shown text alone.
    std::string text = view.displayedText();
    if (text.empty())
        text = view.accessibilityLabel();
    return text;
}

} // namespace

// The environment installed the manual clock the driver advances; the driver needs nothing else of it,
// so programs without one (the app host) drive the app the same way.
UIDriver::UIDriver(TestEnvironment&) { }

UIDriver::UIDriver() = default;

// Clears what the UI keeps in process-wide objects, so that one test's alerts, keyboard or windows
// do not reach the next. The driver's own finger_ is left as it is.
void UIDriver::resetUI()
{
    EventDispatcher::cancelAllTouches();
    if (auto responder = Responder::firstResponder())
        responder->resignFirstResponder();
    AlertView::removeAll();
    ActionSheet::removeAll();
    Keyboard::shared().reset();
    MenuController::shared().reset();
    Application::shared().reset();
    Screen::mainScreen().reset();
}

// Keeps the order of Application's windows, back to front; callers that search pass the result
// through frontToBack.
std::vector<std::shared_ptr<ApplicationWindow>> UIDriver::visibleWindows() const
{
    std::vector<std::shared_ptr<ApplicationWindow>> visible;
    for (auto& window : Application::shared().windows()) {
        if (window->isVisible() && window->alpha() > 0.01)
            visible.push_back(window);
    }
    return visible;
}

// Goes down from `root` through what is presented, pushed or selected until a page shows nothing
// further. A tab bar whose selected tab is a navigation controller with page P on top gives P. A
// container with nothing in it is itself the answer, and a null root gives null.
std::shared_ptr<ViewController> UIDriver::frontmostPage(const std::shared_ptr<ViewController>& root)
{
    auto page = root;
    while (page) {
        // Asked before the container kinds, because a page presented over a navigation or tab bar
        // controller covers what that controller shows.
        if (auto presented = page->presentedViewController()) {
            page = presented;
        } else if (auto nav = std::dynamic_pointer_cast<NavigationController>(page);
                   nav && nav->topViewController()) {
            page = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(page);
                   tabs && tabs->selectedViewController()) {
            page = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return page;
}

std::shared_ptr<ViewController> UIDriver::topPage() const
{
    for (auto& window : frontToBack(visibleWindows())) {
        // A window without a root view controller is passed over, so plain views in a front window
        // do not hide the page behind them.
        if (auto root = window->rootViewController())
            return frontmostPage(root);
    }
    return nullptr;
}

std::vector<std::shared_ptr<View>> UIDriver::visibleViews() const
{
    std::vector<std::shared_ptr<View>> views;
    for (auto& window : frontToBack(visibleWindows())) {
        // Pending layout is done first, so that the views and frames collected are those the next
        // frame would show.
        window->layoutIfNeeded();
        collect(window, views);
    }
    return views;
}

// Asks only whether the view or something above it is hidden or faded out. A view scrolled off the
// screen or covered by another still counts as visible; reaches tells whether a touch gets to it.
bool UIDriver::isVisible(const View& view) const
{
    auto window = view.window();
    if (!window)
        return false;
    auto app = std::dynamic_pointer_cast<ApplicationWindow>(window);
    if (!app || !app->isVisible())
        return false;
    for (const View* v = &view; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() <= 0.01)
            return false;
    }
    return true;
}

// With several matches the front-most wins: front window first, then later siblings before earlier
// ones. Use findAllByText where that is not enough.
std::shared_ptr<View> UIDriver::findByText(const std::string& text) const
{
    auto all = findAllByText(text);
    return all.empty() ? nullptr : all.front();
}

// The whole text must match, case included. An empty `text` matches each visible view that has
// neither text nor label.
std::vector<std::shared_ptr<View>> UIDriver::findAllByText(const std::string& text) const
{
    std::vector<std::shared_ptr<View>> found;
    for (auto& view : visibleViews()) {
        if (textOf(*view) == text)
            found.push_back(view);
    }
    return found;
}

std::shared_ptr<View> UIDriver::findByAccessibilityId(const std::string& identifier) const
{
    for (auto& view : visibleViews()) {
        if (view->accessibilityIdentifier() == identifier)
            return view;
    }
    return nullptr;
}

std::shared_ptr<View> UIDriver::findByTag(long tag) const
{
    for (auto& view : visibleViews()) {
        if (view->tag() == tag)
            return view;
    }
    return nullptr;
}

// Converting to a null view gives window coordinates, and the window's origin turns those into
// screen coordinates: a centre at (50, 20) in a window placed at (0, 100) gives (50, 120).
gfx::Point UIDriver::screenCenter(const View& view)
{
    gfx::Rect b = view.bounds();
    gfx::Point inWindow = view.convertPointToView({ b.midX(), b.midY() }, nullptr);
    gfx::Point origin;
    if (auto window = view.window())
        origin = window->frame().origin;
    return { inWindow.x + origin.x, inWindow.y + origin.y };
}

std::shared_ptr<View> UIDriver::hitTest(gfx::Point screenPoint) const
{
    for (auto& window : frontToBack(visibleWindows())) {
        window->layoutIfNeeded();
        gfx::Point p { screenPoint.x - window->frame().origin.x, screenPoint.y - window->frame().origin.y };
        // A window with nothing to hit at the point lets the search go on to the window behind it.
        if (auto hit = window->hitTest(p, nullptr))
            return hit;
    }
    return nullptr;
}

namespace {

// The window a finger at the point lands in, and the point in its coordinates.
std::shared_ptr<ApplicationWindow> windowAt(const std::vector<std::shared_ptr<ApplicationWindow>>& frontFirst,
    gfx::Point screenPoint, gfx::Point& inWindow)
{
    // Tests the windows in the same order and with the same shift as UIDriver::hitTest, so both
    // settle on the same window. It does no layout, so callers run UIDriver::hitTest first.
    // `inWindow` is written only when a window is found.
    for (auto& window : frontFirst) {
        gfx::Point p { screenPoint.x - window->frame().origin.x, screenPoint.y - window->frame().origin.y };
        if (window->hitTest(p, nullptr)) {
            inWindow = p;
            return window;
        }
    }
    return nullptr;
}

bool within(const std::shared_ptr<View>& hit, const View& target)
{
    // A hit on a subview counts for the target, since a finger on a button often lands on the
    // label inside it.
    return hit && (hit.get() == &target || hit->isDescendantOfView(&target));
}

// A view whose own touches do not count: a finger on it lands on what lies under it.
bool passesTouches(const View& view)
{
    // A control is left out even with interaction off: a tap at it that lands on the view beneath
    // must not be reported as having reached the control.
    return !view.isUserInteractionEnabled() && !dynamic_cast<const Control*>(&view);
}

// The view's place among its window's siblings, from the window down.
std::vector<std::size_t> stackingPath(const View& view)
{
    // Gathered from the view upwards and then turned round: the second subview of the window's
    // first subview gives {0, 1}. A view without a superview gives an empty path.
    std::vector<std::size_t> path;
    for (const View* v = &view; v->superview(); v = v->superview().get()) {
        const auto& siblings = v->superview()->subviews();
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == v) {
                path.push_back(i);
                break;
            }
        }
    }
    return { path.rbegin(), path.rend() };
}

// Whether `lower` is drawn under `upper`: an ancestor is, a later sibling's subtree is above an
// earlier one's, a window of a lower level is under a higher one.
bool drawnUnder(
    const View& lower, const View& upper, const std::vector<std::shared_ptr<ApplicationWindow>>& frontFirst)
{
    if (upper.isDescendantOfView(&lower))
        return true;
    auto lowerWindow = lower.window();
    auto upperWindow = upper.window();
    if (lowerWindow != upperWindow) {
        // Whichever of the two windows turns up first is the one in front. If neither is listed,
        // nothing can be said of their order and the answer is false.
        for (auto& window : frontFirst) {
            if (window == upperWindow)
                return true;
            if (window == lowerWindow)
                return false;
        }
        return false;
    }
    const auto a = stackingPath(lower);
    const auto b = stackingPath(upper);
    // The first place where the paths differ decides: {0, 2, 1} against {0, 3} differ at the
    // second, and 2 comes before 3, so `lower` is underneath.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i])
            return a[i] < b[i];
    }
    // With no difference found, `lower` is `upper` or lies inside it, and a subview is drawn over
    // its parent.
    return false;
}

} // namespace

bool UIDriver::reaches(const std::shared_ptr<View>& hit, const View& target) const
{
    if (within(hit, target))
        return true;
    // A label or picture that takes no touches hands the finger to the view under it (its tile, its
    // cell); only a view drawn over it takes the finger away.
    return hit && passesTouches(target) && drawnUnder(*hit, target, frontToBack(visibleWindows()));
}

// Aims at the drawn text, not at the middle of a label that may be far wider. A left-aligned label
// 300 wide with text 40 wide is touched 20 from its left edge instead of at 150, where there may
// be nothing to see.
gfx::Point UIDriver::textCenter(const View& view)
{
    auto label = dynamic_cast<const Label*>(&view);
    if (!label || label->displayedText().empty())
        return screenCenter(view);
    const gfx::Rect b = view.bounds();
    const gfx::Rect text = label->textRectForBounds(b, label->numberOfLines());
    // The middle is right for centred text; only left and right alignment move it.
    double x = b.midX();
    if (!label->hasAttributedText()) {
        if (label->textAlignment() == gfx::TextAlignment::Left)
            x = b.minX() + text.size.width / 2;
        else if (label->textAlignment() == gfx::TextAlignment::Right)
            x = b.maxX() - text.size.width / 2;
    } else {
        // The label's own alignment is not asked for attributed text, which is taken to start at
        // the left edge.
        x = b.minX() + text.size.width / 2;
    }
    gfx::Point inWindow = view.convertPointToView({ x, b.midY() }, nullptr);
    gfx::Point origin;
    if (auto window = view.window())
        origin = window->frame().origin;
    return { inWindow.x + origin.x, inWindow.y + origin.y };
}

namespace {

} // namespace

// Answers the view that lay under the point before the tap, which the tap may since have removed,
// or null when no window takes a touch there. The tap is sent whole, without finger_.
std::shared_ptr<View> UIDriver::tapAt(gfx::Point screenPoint)
{
    auto hit = hitTest(screenPoint);
    gfx::Point p;
    auto window = windowAt(frontToBack(visibleWindows()), screenPoint, p);
    if (!window)
        return nullptr;
    EventDispatcher::tap(window, p);
    runUntilIdle();
    return hit;
}

// A segmented control holds several titles in one view, so the point must be the middle of the
// segment with this title, the first one if two share it. Without such a segment, and for other
// views, the general textCenter answers.
gfx::Point UIDriver::textCenter(const View& view, const std::string& text)
{
    if (auto segments = dynamic_cast<const SegmentedControl*>(&view)) {
        for (long i = 0; i < segments->numberOfSegments(); ++i) {
            if (segments->titleForSegmentAtIndex(i) != text)
                continue;
            const gfx::Rect r = segments->rectForSegmentAtIndex(i);
            gfx::Point inWindow = view.convertPointToView({ r.midX(), r.midY() }, nullptr);
            if (auto window = view.window())
                inWindow = { inWindow.x + window->frame().origin.x, inWindow.y + window->frame().origin.y };
            return inWindow;
        }
    }
    return textCenter(view);
}

bool UIDriver::tap(const std::shared_ptr<View>& view)
{
    // Null is turned away here because the text is read before the other tap can check the view.
    return view && tap(view, view->displayedText());
}

// A null or invisible view gets no touch at all. Otherwise the tap is sent even when something
// covers the view, and false then says it landed elsewhere.
bool UIDriver::tap(const std::shared_ptr<View>& view, const std::string& text)
{
    if (!view || !isVisible(*view))
        return false;
    const gfx::Point point = textCenter(*view, text);
    // Judged before the tap: the tap may take the view away (a page pushed, an alert closed).
    const bool reached = reaches(hitTest(point), *view);
    // tapAt stands first so that the tap goes out whatever `reached` says.
    return tapAt(point) && reached;
}

bool UIDriver::tapText(const std::string& text)
{
    return tap(findByText(text));
}

bool UIDriver::longPress(const std::shared_ptr<View>& view, double seconds)
{
    if (!view || !isVisible(*view))
        return false;
    const gfx::Point point = textCenter(*view);
    // Judged before the press, as in tap, since holding the finger down may bring up something
    // over the view.
    const bool reached = reaches(hitTest(point), *view);
    return longPressAt(point, seconds) && reached;
}

std::shared_ptr<View> UIDriver::longPressAt(gfx::Point screenPoint, double seconds)
{
    // The driver has one finger; a second press would lose the touch still held.
    if (finger_)
        return nullptr;
    auto hit = fingerDown(screenPoint);
    if (!finger_)
        return nullptr;
    // Time passes with the finger still down, so whatever waits for a hold of this length can fire
    // before the release.
    advance(seconds);
    fingerUp(screenPoint);
    return hit;
}

bool UIDriver::pan(const std::shared_ptr<View>& view, double dx, double dy, int steps)
{
    // Fewer than one step would leave a path with no movement in it.
    if (!view || !isVisible(*view) || steps < 1)
        return false;
    gfx::Point start = screenCenter(*view);
    std::vector<gfx::Point> path { start };
    // Cuts the way into equal parts: a dx of 120 in 4 steps gives points 30, 60, 90 and 120 from
    // the centre.
    for (int i = 1; i <= steps; ++i) {
        double f = static_cast<double>(i) / steps;
        path.push_back({ start.x + dx * f, start.y + dy * f });
    }
    // Stricter than tap: the finger must come down on the view or a subview, and a view lying
    // under it does not count.
    return within(drag(path, stepSeconds), *view);
}

// Presses at the first point, moves through the rest and lifts at the last; the answer is the view
// under the first point. A path of one point is a press and a release in place.
std::shared_ptr<View> UIDriver::drag(const std::vector<gfx::Point>& path, double secondsPerStep)
{
    if (path.empty() || finger_)
        return nullptr;
    auto hit = fingerDown(path.front());
    if (!finger_)
        return nullptr;
    for (std::size_t i = 1; i < path.size() && finger_; ++i) {
        // Far-apart points are joined by moves of at most kMaxPathStep, sharing the step's time, so a
        // path never jumps over a view a finger would cross.
        const gfx::Point from = path[i - 1];
        const int moves = pathMoves(from, path[i]);
        for (int k = 1; k <= moves; ++k) {
            // The wait comes before the move. With a step of 1/60 second cut into three moves each
            // waits 1/180, so the step takes the same time however long it is. Zero lets no time
            // pass at all.
            if (secondsPerStep > 0)
                advance(secondsPerStep / moves);
            if (!finger_ || !moveFinger(pathPoint(from, path[i], k, moves)))
                break; // the app took the finger away (a window went, the app left the foreground)
        }
    }
    // Does nothing if the finger was already dropped on the way.
    fingerUp(path.back());
    runUntilIdle();
    return hit;
}

std::shared_ptr<View> UIDriver::swipeScreen(SwipeDirection direction)
{
    constexpr double distance = 120;
    gfx::Rect screen = Screen::mainScreen().bounds();
    gfx::Point start { screen.midX(), screen.midY() };
    gfx::Point delta;
    switch (direction) {
    case SwipeDirection::Left:
        delta = { -distance, 0 };
        break;
    case SwipeDirection::Right:
        delta = { distance, 0 };
        break;
    case SwipeDirection::Up:
        delta = { 0, -distance };
        break;
    case SwipeDirection::Down:
        delta = { 0, distance };
        break;
    }
    std::vector<gfx::Point> path;
    // Five points, a quarter of the way apart: a swipe left from x 160 goes through 160, 130, 100,
    // 70 and 40. Multiplying before dividing keeps the sum in doubles.
    for (int i = 0; i <= 4; ++i)
        path.push_back({ start.x + delta.x * i / 4, start.y + delta.y * i / 4 });
    return drag(path, stepSeconds);
}

// Only puts the finger down: unlike fingerUp it does not run the main loop, and it leaves finger_
// empty when no window is hit.
std::shared_ptr<View> UIDriver::fingerDown(gfx::Point screenPoint)
{
    if (finger_)
        return nullptr;
    auto hit = hitTest(screenPoint);
    gfx::Point p;
    auto window = windowAt(frontToBack(visibleWindows()), screenPoint, p);
    if (!window)
        return nullptr;
    // Fixed for the whole gesture: later moves are given in the coordinates of the window where
    // the touch began, even when they pass over another window.
    fingerOrigin_ = window->frame().origin;
    finger_ = EventDispatcher::touchDown(window, p);
    return hit;
}

bool UIDriver::fingerMove(gfx::Point screenPoint)
{
    if (!finger_)
        return false;
    // The way starts at the touch's last place, turned back into screen coordinates. It is cut
    // into short moves as in drag, but no time passes between them.
    const gfx::Point at = finger_->locationInView(nullptr);
    const gfx::Point from { at.x + fingerOrigin_.x, at.y + fingerOrigin_.y };
    const int moves = pathMoves(from, screenPoint);
    for (int k = 1; k <= moves; ++k) {
        if (!moveFinger(pathPoint(from, screenPoint, k, moves)))
            return false;
    }
    return true;
}

bool UIDriver::moveFinger(gfx::Point screenPoint)
{
    if (!finger_)
        return false;
    // The touch can end or be cancelled without the driver. The next move notices it here and
    // empties finger_, so that a new press is possible.
    if (finger_->phase() == TouchPhase::Cancelled || finger_->phase() == TouchPhase::Ended) {
        finger_.reset();
        return false;
    }
    EventDispatcher::touchMove(finger_, { screenPoint.x - fingerOrigin_.x, screenPoint.y - fingerOrigin_.y });
    return true;
}

int UIDriver::pathMoves(gfx::Point from, gfx::Point to)
{
    const double distance = std::hypot(to.x - from.x, to.y - from.y);
    // Converting an infinite or NaN distance to int is undefined, so such a move goes in one
    // piece.
    if (!std::isfinite(distance))
        return 1;
    // Rounds up, so no move is longer than kMaxPathStep: a distance of 2.5 steps takes 3 moves.
    // The small subtraction keeps a distance of exactly 3 steps at 3 when the division comes out a
    // hair above. A distance of zero still gives one move.
    return std::max(1, static_cast<int>(std::ceil(distance / kMaxPathStep - 1e-9)));
}

gfx::Point UIDriver::pathPoint(gfx::Point from, gfx::Point to, int move, int moves)
{
    if (move >= moves)
        return to; // the path's own point exactly, not a sum that rounds near it
    // `move` counts from 1: the first of 4 moves from (0, 0) to (40, 20) is (10, 5).
    const double f = static_cast<double>(move) / moves;
    return { from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f };
}

bool UIDriver::fingerUp(gfx::Point screenPoint)
{
    if (!finger_)
        return false;
    // Taken out of finger_ at once, so that each way out of here leaves the driver free for the
    // next press.
    auto touch = std::move(finger_);
    if (touch->phase() == TouchPhase::Cancelled || touch->phase() == TouchPhase::Ended)
        return false;
    gfx::Point p { screenPoint.x - fingerOrigin_.x, screenPoint.y - fingerOrigin_.y };
    // A release away from the last place moves there first, so the app sees the finger arrive
    // before it lifts.
    if (touch->locationInView(nullptr).x != p.x || touch->locationInView(nullptr).y != p.y) {
        // The move works on finger_, so the touch is lent back for it; the local copy keeps it
        // alive if the move drops finger_.
        finger_ = touch;
        fingerMove(screenPoint);
        finger_.reset();
        // The app may have cancelled the touch during those moves, and a touch that is over must
        // not be released again.
        if (touch->phase() == TouchPhase::Cancelled || touch->phase() == TouchPhase::Ended) {
            runUntilIdle();
            return false;
        }
    }
    EventDispatcher::touchUp(touch);
    runUntilIdle();
    return true;
}

// True whenever a finger was held, even if its touch was already over; fingerUp answers false in
// that case.
bool UIDriver::fingerCancel()
{
    if (!finger_)
        return false;
    auto touch = std::move(finger_);
    if (touch->phase() != TouchPhase::Cancelled && touch->phase() != TouchPhase::Ended)
        EventDispatcher::touchCancel(touch);
    runUntilIdle();
    return true;
}

std::shared_ptr<ScrollView> UIDriver::scrollWheel(gfx::Point screenPoint, double dx, double dy)
{
    // A NaN would pass through the clamp below into the content offset.
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0 && dy == 0))
        return nullptr;
    // The hit view may be a non-interactive child; any visible view under the point starts the walk up.
    std::shared_ptr<View> under = hitTest(screenPoint);
    for (auto view = under; view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<ScrollView>(view);
        // A scroll view with scrolling off is passed over, and the walk goes on to the one around
        // it.
        if (!scroll || !scroll->isScrollEnabled())
            continue;
        const gfx::Size size = scroll->bounds().size;
        const gfx::EdgeInsets inset = scroll->contentInset();
        const gfx::Size content = scroll->contentSize();
        // The insets widen the range of offsets. A height of 400, content of 1000 and insets of 20
        // above and 10 below give -20 to 610. Content of only 100 would end at -290, below the
        // start, so the upper bound is held at -20; clamp needs its bounds in order.
        const double minX = -inset.left;
        const double minY = -inset.top;
        const double maxX = std::max(minX, content.width + inset.right - size.width);
        const double maxY = std::max(minY, content.height + inset.bottom - size.height);
        const gfx::Point from = scroll->contentOffset();
        const gfx::Point to { std::clamp(from.x + dx, minX, maxX), std::clamp(from.y + dy, minY, maxY) };
        if (to.x == from.x && to.y == from.y)
            continue; // at its end in that direction: an outer scroll view may still move
        scroll->setContentOffset(to);
        runUntilIdle();
        return scroll;
    }
    return nullptr;
}

bool UIDriver::swipe(const std::shared_ptr<View>& view, SwipeDirection direction)
{
    constexpr double distance = 120;
    switch (direction) {
    case SwipeDirection::Left:
        return pan(view, -distance, 0, 4);
    case SwipeDirection::Right:
        return pan(view, distance, 0, 4);
    case SwipeDirection::Up:
        return pan(view, 0, -distance, 4);
    case SwipeDirection::Down:
        return pan(view, 0, distance, 4);
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

bool UIDriver::typeText(const std::string& text)
{
    bool typed = Keyboard::shared().typeText(text);
    runUntilIdle();
    return typed;
}

bool UIDriver::commitText(const std::string& text)
{
    // There is nothing to compose in an empty text, so it takes the way of plain typing.
    if (text.empty())
        return Keyboard::shared().typeText(text);
    // The text is first marked and then committed, the way an input method enters it, instead of
    // being typed.
    Keyboard::shared().setMarkedText(text);
    bool committed = Keyboard::shared().unmarkText();
    // A composition that could not be committed is cleared, so that no marked text stays in the
    // field.
    if (!committed)
        Keyboard::shared().setMarkedText({});
    runUntilIdle();
    return committed;
}

bool UIDriver::enterText(const std::string& text)
{
    std::size_t i = 0;
    // Gives the answer for an empty `text`, and ends the call before anything is entered if the
    // keyboard refuses.
    bool entered = Keyboard::shared().typeText({});
    while (entered && i < text.size()) {
        // Splits the text into runs of ASCII and of other bytes. In UTF-8 each byte of a non-ASCII
        // character is 0x80 or above, so a cut never falls inside one: "abcé1" goes as "abc", "é"
        // and "1". The cast matters because plain char may be signed.
        const bool ascii = static_cast<unsigned char>(text[i]) < 0x80;
        std::size_t end = i;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) < 0x80) == ascii)
            ++end;
        const std::string run = text.substr(i, end - i);
        // The first run refused ends the loop; the runs before it stay entered.
        entered = ascii ? typeText(run) : commitText(run);
        i = end;
    }
    return entered;
}

bool UIDriver::deleteBackward(int count)
{
    bool deleted = Keyboard::shared().deleteBackward(count);
    runUntilIdle();
    return deleted;
}

bool UIDriver::pressReturn()
{
    bool pressed = Keyboard::shared().pressReturn();
    runUntilIdle();
    return pressed;
}

bool UIDriver::tapKey(const std::string& text)
{
    auto keyboard = Keyboard::shared().keyboardView();
    if (!keyboard || !Keyboard::shared().isVisible())
        return false;
    // The same text may also stand in the app's own views, so only a match inside the keyboard is
    // tapped.
    for (auto& view : findAllByText(text)) {
        if (view->isDescendantOfView(keyboard.get()))
            return tap(view);
    }
    return false;
}

bool UIDriver::selectRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath)
{
    if (!tableView || !isVisible(*tableView))
        return false;
    // A row out of sight may have no cell. Scrolling without animation and then laying out puts
    // the row in place before its cell is asked for.
    tableView->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::Middle, false);
    tableView->layoutIfNeeded();
    auto cell = tableView->cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    return tap(cell);
}

void UIDriver::pullDown(const std::shared_ptr<ScrollView>& scrollView, double points)
{
    if (!scrollView)
        return;
    // Drives the scroll view directly, not through a touch, so a view in front of it cannot take
    // the pull. 80 points go as ten drags of 8, a frame apart.
    scrollView->beginDrag();
    constexpr int steps = 10;
    for (int i = 0; i < steps; ++i) {
        advance(stepSeconds);
        scrollView->dragBy(0, points / steps);
    }
    scrollView->endDrag();
    runUntilIdle();
}

bool UIDriver::tapAlertButton(const std::string& title)
{
    auto alerts = AlertView::visibleAlerts();
    if (!alerts.empty()) {
        // Only the last of the visible alerts is asked. If it has no such button, the search goes
        // on to the sheets and then to the whole screen.
        auto& alert = alerts.back();
        for (long i = 0; i < alert->numberOfButtons(); ++i) {
            if (alert->buttonTitleAtIndex(i) == title)
                return tap(alert->buttonAtIndex(i));
        }
    }
    for (auto& sheet : ActionSheet::visibleSheets()) {
        for (auto& view : findAllByText(title)) {
            // The title is found on the button and perhaps on the label inside it; the cast picks
            // the button.
            if (view->isDescendantOfView(sheet.get()) && std::dynamic_pointer_cast<Button>(view))
                return tap(view);
        }
    }
    // Other alert-like views (an app's own alerts) show their buttons as plain buttons.
    for (auto& view : findAllByText(title)) {
        if (std::dynamic_pointer_cast<Button>(view))
            return tap(view);
    }
    return false;
}

void UIDriver::advance(double seconds)
{
    if (auto* manual = dynamic_cast<ManualClock*>(&Clock::current())) {
        manual->advance(seconds);
        RunLoop::main().runUntilIdle();
    } else {
        // On a clock that cannot be moved by hand the time really passes: the condition is never
        // met, so the loop serves its work until `seconds` are over.
        RunLoop::main().runUntil([] { return false; }, seconds);
    }
}

void UIDriver::runUntilIdle()
{
    // Under the manual clock, idle includes the work in flight elsewhere (its replies post here). On the
    // system clock the app host's screen stays live: only what is ready now runs, replies come later.
    if (Clock::current().isManual()) {
        RunLoop::main().runUntilIdle();
        return;
    }
    // Work that posts more work is followed for up to 1000 rounds; the limit keeps a task that
    // posts itself again from holding the caller forever.
    for (int round = 0; round < 1000 && RunLoop::main().runPending() > 0; ++round) { }
}

std::string UIDriver::describeScreen() const
{
    std::ostringstream out;
    // A std::function, since the lambda has to call itself by name for the subviews.
    std::function<void(const std::shared_ptr<View>&, int)> describe
        = [&](const std::shared_ptr<View>& view, int depth) {
              if (view->isHidden() || view->alpha() <= 0.01)
                  return;
              // Two spaces for each level, and the frame in the superview's coordinates, as in
              // `Button (10 20; 100 44) "OK" id=ok tag=3`.
              out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
                  << className(view.get(), typeid(*view)) << " " << describeRect(view->frame());
              std::string text = textOf(*view);
              if (!text.empty())
                  out << " \"" << text << "\"";
              if (!view->accessibilityIdentifier().empty())
                  out << " id=" << view->accessibilityIdentifier();
              if (view->tag() != 0)
                  out << " tag=" << view->tag();
              if (view->isFirstResponder())
                  out << " [first responder]";
              out << "\n";
              // Back to front, the order of drawing; visibleViews lists the same subviews the
              // other way round.
              for (auto& subview : view->subviews())
                  describe(subview, depth + 1);
          };
    for (auto& window : visibleWindows()) {
        window->layoutIfNeeded();
        out << "Window level " << window->windowLevel() << (window->isKeyWindow() ? " key" : "") << " "
            << describeRect(window->frame());
        if (window->tag() != 0)
            out << " tag=" << window->tag();
        out << "\n";
        if (auto root = window->rootViewController()) {
            auto page = frontmostPage(root);
            out << "  Page " << className(page.get(), typeid(*page));
            if (!page->title().empty())
                out << " \"" << page->title() << "\"";
            out << "\n";
        }
        for (auto& subview : window->subviews())
            describe(subview, 1);
    }
    for (auto& alert : AlertView::visibleAlerts()) {
        out << "Alert \"" << alert->title() << "\" \"" << alert->message() << "\" buttons:";
        for (long i = 0; i < alert->numberOfButtons(); ++i)
            out << " [" << alert->buttonTitleAtIndex(i) << "]";
        out << "\n";
    }
    if (Keyboard::shared().isVisible())
        out << "Keyboard " << describeRect(Keyboard::shared().frame()) << "\n";
    return out.str();
}

std::shared_ptr<gfx::Image> UIDriver::snapshotScreen() const
{
    auto& screen = Screen::mainScreen();
    // Made at the first snapshot and kept for the later ones; redrawWholeScreen invalidates it.
    if (!composer_)
        composer_ = std::make_shared<FrameComposer>();
    auto windows = visibleWindows();
    std::vector<FrameComposer::Root> roots;
    roots.reserve(windows.size());
    // The roots hold plain pointers, so `windows` must live until compose has returned.
    for (auto& window : windows)
        roots.push_back({ window.get(), window->frame().origin });
    const double width = screen.bounds().size.width;
    return composer_->compose(screen.bounds().size, screen.scale(), roots, gfx::Color::blackColor(),
        [width](gfx::DrawingContext& context) { StatusBar::draw(context, width); });
}

void UIDriver::redrawWholeScreen()
{
    // Before the first snapshot there is no composer, and so nothing to invalidate.
    if (composer_)
        composer_->invalidate();
}

bool UIDriver::saveScreenshot(const std::string& path) const
{
    auto image = snapshotScreen();
    if (!image)
        return false;
    std::error_code error;
    // A bare file name has no parent folder to make. A failure to make one is not reported here;
    // the answer comes from writing the file.
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    return image->writePNG(path);
}

} // namespace platform::testing

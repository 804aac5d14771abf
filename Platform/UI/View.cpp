/*
 * Implements the view tree: geometry, layout, hierarchy changes, coordinate conversion, hit
 * testing and the entry points for animation. Setters store a value and stamp the view and its
 * superviews with the current change epoch, so that a renderer can tell which subtrees changed.
 * Layout requests mark the path up to the root and queue the window for one posted pass, which
 * then descends only along marked paths. Hierarchy changes keep the owning subviews_ list, the
 * weak superview_, the raw parent_ and the window_ of the whole subtree in step, calling the hooks
 * before and after the move.
 */
#include "Platform/UI/View.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/ViewAnimator.h"
#include "Platform/UI/Window.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Windows whose trees wait for a layout pass, and whether the pass is posted.
// The posted pass holds the token; a pass dropped with the loop's tasks (a test's teardown)
// releases it, so the next request posts again.
struct LayoutQueue {
    std::vector<std::weak_ptr<View>> roots;
    std::weak_ptr<int> posted;
};

// The change epoch: stamps of drawing changes, advanced by renderers around their walks.
std::uint64_t& changeEpoch()
{
    static std::uint64_t epoch = 1;
    return epoch;
}

// The counts behind drawingChangeCount and displayRequestTotal, and the last display requests by
// their serial.
struct DrawingChanges {
    std::uint64_t others = 0;
    std::uint64_t displays = 0;
    View* requesters[View::keptDisplayRequests] = {};
};

DrawingChanges& drawingChanges()
{
    static DrawingChanges changes;
    return changes;
}

LayoutQueue& layoutQueue()
{
    static LayoutQueue queue;
    return queue;
}

void scheduleLayout(const std::shared_ptr<View>& root)
{
    auto& queue = layoutQueue();
    // An expired token means no pass is waiting, so any roots still listed belong to a pass that
    // was dropped and would otherwise block their own new request as duplicates.
    if (queue.posted.expired())
        queue.roots.clear();
    for (auto& r : queue.roots) {
        if (r.lock() == root)
            return;
    }
    queue.roots.push_back(root);
    if (!queue.posted.expired())
        return;
    // The posted task owns the only lasting reference to this token, so the weak pointer in the
    // queue expires exactly when the task is run or thrown away.
    auto token = std::make_shared<int>(0);
    queue.posted = token;
    RunLoop::main().post([token] {
        auto& q = layoutQueue();
        // The list is taken and the token released before any layout runs. A request made during
        // the pass therefore goes into a fresh list and posts a new pass, instead of changing the
        // list being walked.
        auto roots = std::move(q.roots);
        q.roots.clear();
        q.posted.reset();
        for (auto& r : roots) {
            if (auto view = r.lock())
                view->layoutIfNeeded();
        }
    });
}

gfx::Rect boundingBox(gfx::Point a, gfx::Point b, gfx::Point c, gfx::Point d)
{
    double minX = std::min({ a.x, b.x, c.x, d.x });
    double maxX = std::max({ a.x, b.x, c.x, d.x });
    double minY = std::min({ a.y, b.y, c.y, d.y });
    double maxY = std::max({ a.y, b.y, c.y, d.y });
    return { minX, minY, maxX - minX, maxY - minY };
}

// Shares a change of the superview's length among the flexible parts of one axis, in proportion
// to their present lengths (equally when they are all zero), as the platform's autoresizing does.
void resizeAxis(double& origin, double& length, double oldSuper, double newSuper, bool flexStart,
    bool flexLength, bool flexEnd)
{
    // Example: the superview grows from 100 to 140 around a view at 20 with length 60, with length
    // and end flexible. The end part is 20, the total 80, so the length gains 40 * 60 / 80 = 30
    // and the end the remaining 10, giving 20 + 90 + 30 = 140.
    double delta = newSuper - oldSuper;
    if (delta == 0 || (!flexStart && !flexLength && !flexEnd))
        return;
    double start = origin;
    double end = oldSuper - origin - length;
    double total = (flexStart ? start : 0) + (flexLength ? length : 0) + (flexEnd ? end : 0);
    double shareStart;
    double shareLength;
    if (total > 0) {
        shareStart = flexStart ? delta * start / total : 0;
        shareLength = flexLength ? delta * length / total : 0;
    } else {
        // A view that sticks out of its superview has a negative margin, so the total can also
        // fall below zero; the equal split covers that case and avoids dividing by it.
        int parts = int(flexStart) + int(flexLength) + int(flexEnd);
        shareStart = flexStart ? delta / parts : 0;
        shareLength = flexLength ? delta / parts : 0;
    }
    origin += shareStart;
    length = std::max(0.0, length + shareLength);
}

} // namespace

std::shared_ptr<View> View::create(const gfx::Rect& frame)
{
    return std::shared_ptr<View>(new View(frame));
}

View::View(const gfx::Rect& frame)
    : center_(frame.midX(), frame.midY())
    , bounds_(0, 0, frame.width(), frame.height())
    , subtreeChange_(changeEpoch())
{
    // The layer reports its own changes through this pointer, which is how Layer::changed reaches
    // noteDrawingChange.
    layer_.owner_ = this;
}

View::~View()
{
    // Its address may be taken by a new view: a renderer must not take it for a display request.
    ++drawingChanges().others;
    // Subviews may be held elsewhere and live on. Their raw parent_ must be cleared, because the
    // walks in setNeedsLayout and stampSubtreeChange would follow it into freed memory.
    for (auto& subview : subviews_) {
        subview->superview_.reset();
        subview->parent_ = nullptr;
        subview->window_.reset();
    }
}

void View::advanceChangeEpoch()
{
    // Views stamped before this call now count as older, so their next change walks up again.
    // Without the advance, a view already carrying the current stamp would not be marked a second
    // time.
    ++changeEpoch();
}

void View::stampSubtreeChange()
{
    // The superviews' stamps are never older than their subviews', so the walk up stops at the
    // first that already carries this epoch.
    const std::uint64_t stamp = changeEpoch();
    for (View* v = this; v && v->subtreeChange_ < stamp; v = v->parent_)
        v->subtreeChange_ = stamp;
}

void View::noteDrawingChange()
{
    stampSubtreeChange();
    ++drawingChanges().others;
}

void View::setNeedsDisplay()
{
    // Display requests are counted apart from the other drawing changes, so a renderer can look up
    // which views asked, by serial, when nothing else has changed.
    ++displayRequests_;
    stampSubtreeChange();
    DrawingChanges& changes = drawingChanges();
    ++changes.displays;
    // The array is a ring: a request overwrites the one made keptDisplayRequests serials earlier.
    changes.requesters[changes.displays % keptDisplayRequests] = this;
}

std::uint64_t View::drawingChangeCount()
{
    return drawingChanges().others;
}

std::uint64_t View::displayRequestTotal()
{
    return drawingChanges().displays;
}

View* View::displayRequester(std::uint64_t serial)
{
    const DrawingChanges& changes = drawingChanges();
    // Serials start at 1, since the count is raised before a request is stored. Null is returned
    // for 0, for a serial not issued yet, and for one whose slot has been overwritten.
    if (serial == 0 || serial > changes.displays || changes.displays - serial >= keptDisplayRequests)
        return nullptr;
    return changes.requesters[serial % keptDisplayRequests];
}

void Layer::changed()
{
    // A layer without an owner has no view to tell.
    if (owner_)
        owner_->noteDrawingChange();
}

// Geometry

gfx::Rect View::frame() const
{
    // The frame is not stored but derived from center_, the bounds size, the anchor and the
    // transform. With bounds of 100 x 40, an anchor of (0.5, 0.5) and a center of (60, 30), the
    // offset is (50, 20) and the frame is (10, 10, 100, 40).
    double w = bounds_.size.width;
    double h = bounds_.size.height;
    gfx::Point a = anchorOffset();
    if (transform_.isIdentity())
        return { center_.x - a.x, center_.y - a.y, w, h };
    // The rectangle is placed relative to the anchor point first, so that scaling and rotation act
    // about that point and not about the view's corner.
    return transform_.apply(gfx::Rect(-a.x, -a.y, w, h)).offsetBy(center_.x, center_.y);
}

gfx::Point View::anchorOffset() const
{
    gfx::Point anchor = layer_.anchorPoint();
    return { bounds_.size.width * anchor.x, bounds_.size.height * anchor.y };
}

void View::setFrame(const gfx::Rect& frame)
{
    // The animator is told before the new values are stored, while the view still has its old
    // state; the setters for bounds, center, transform and alpha do the same.
    noteAnimatedChange();
    gfx::Rect f = frame.standardized();
    // A null rectangle leaves the view's geometry as it was.
    if (f.isNull())
        return;
    gfx::Size oldSize = bounds_.size;
    gfx::Point oldCenter = center_;
    gfx::Point anchor = layer_.anchorPoint();
    // This inverts frame(): the center is the point of the new frame where the anchor falls, so an
    // anchor other than the middle still gives back the requested origin.
    center_ = { f.origin.x + f.size.width * anchor.x, f.origin.y + f.size.height * anchor.y };
    // Under a transform the frame's size is not the bounds' size, so only the position is taken
    // over and the bounds keep their size.
    if (transform_.isIdentity())
        bounds_.size = f.size;
    // Layout passes set the same frames again and again; only a move is a change.
    if (!(center_ == oldCenter) || !(bounds_.size == oldSize))
        noteDrawingChange();
    if (!(bounds_.size == oldSize))
        sizeDidChange(oldSize);
}

void View::setBounds(const gfx::Rect& bounds)
{
    noteAnimatedChange();
    gfx::Rect old = bounds_;
    bounds_ = bounds;
    // Negative sizes become 0, and the origin is taken as given. Changing only the origin, as
    // scrolling does, is a drawing change but starts neither autoresizing nor layout here.
    bounds_.size = { std::max(0.0, bounds.size.width), std::max(0.0, bounds.size.height) };
    if (!(bounds_ == old))
        noteDrawingChange();
    if (!(bounds_.size == old.size))
        sizeDidChange(old.size);
}

void View::setCenter(gfx::Point center)
{
    noteAnimatedChange();
    if (!(center_ == center))
        noteDrawingChange();
    center_ = center;
}

void View::setTransform(const gfx::AffineTransform& transform)
{
    noteAnimatedChange();
    if (!(transform_ == transform))
        noteDrawingChange();
    transform_ = transform;
}

void View::sizeDidChange(gfx::Size oldSize)
{
    // The hook runs first and sees the new bounds with the subviews still in their old frames.
    // Autoresizing follows, and layout is only requested, so layoutSubviews later has the last
    // word on the frames.
    boundsSizeDidChange(oldSize);
    if (autoresizesSubviews_) {
        // The list is copied because resizing a subview calls hooks that may add or remove
        // subviews.
        auto subviews = subviews_;
        for (auto& subview : subviews)
            subview->autoresize(oldSize, bounds_.size);
    }
    setNeedsLayout();
}

void View::autoresize(gfx::Size oldSuperSize, gfx::Size newSuperSize)
{
    if (autoresizingMask_ == AutoresizingNone)
        return;
    gfx::Rect f = frame();
    unsigned m = autoresizingMask_;
    // Each axis is shared out on its own. The final setFrame triggers sizeDidChange if the size
    // changed, which carries the resizing further down the tree.
    resizeAxis(f.origin.x, f.size.width, oldSuperSize.width, newSuperSize.width,
        m & AutoresizingFlexibleLeftMargin, m & AutoresizingFlexibleWidth,
        m & AutoresizingFlexibleRightMargin);
    resizeAxis(f.origin.y, f.size.height, oldSuperSize.height, newSuperSize.height,
        m & AutoresizingFlexibleTopMargin, m & AutoresizingFlexibleHeight,
        m & AutoresizingFlexibleBottomMargin);
    setFrame(f);
}

// Appearance

void View::setAlpha(double alpha)
{
    noteAnimatedChange();
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    noteDrawingChange();
}

void View::setHidden(bool hidden)
{
    hidden_ = hidden;
    noteDrawingChange();
}

gfx::Color View::tintColor() const
{
    // The nearest view with a tint of its own decides, starting with this one; the fixed blue is
    // used only when no view up to the root has set one.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v->tintColor_)
            return *v->tintColor_;
    }
    return gfx::Color(0, 122.0 / 255, 1.0);
}

// Layout

void View::setNeedsLayout()
{
    needsLayout_ = true;
    // The superviews of a view waiting for layout know it, so a pass goes down only where it must.
    for (View* v = this; v && !v->subtreeNeedsLayout_; v = v->parent_)
        v->subtreeNeedsLayout_ = true;
    // A view outside a window only keeps its marks. insertAt asks again once the view is attached,
    // and that request reaches the window's queue.
    if (auto w = window())
        scheduleLayout(w);
}

void View::layoutIfNeeded()
{
    // An unmarked view ends the descent here, so clean subtrees cost nothing.
    if (!subtreeNeedsLayout_ && !needsLayout_)
        return;
    auto self = sharedView(); // layout code may remove this view from its superview
    if (needsLayout_) {
        needsLayout_ = false;
        layoutSubviews();
    }
    // Cleared before the subviews run, so what their layout marks again is found by the next pass.
    subtreeNeedsLayout_ = false;
    // A copy is walked because a subview's layout may change this list; it also keeps each subview
    // alive until its turn is over.
    auto subviews = subviews_;
    for (auto& subview : subviews)
        subview->layoutIfNeeded();
}

gfx::Size View::sizeThatFits(gfx::Size) const
{
    // By default the present size is the fitting one, so sizeToFit leaves such a view unchanged
    // until a subclass overrides this.
    return bounds_.size;
}

void View::sizeToFit()
{
    gfx::Rect f = frame();
    gfx::Size size = sizeThatFits(bounds_.size);
    setFrame({ f.origin, size });
}

// Hierarchy

std::shared_ptr<Window> View::window() const
{
    return window_.lock();
}

void View::addSubview(const std::shared_ptr<View>& view)
{
    if (!view || view.get() == this)
        return;
    if (view->superview_.lock().get() == this) {
        // A view that is already a subview is only reordered, so none of the superview or window
        // hooks run.
        bringSubviewToFront(view);
        return;
    }
    insertAt(view, subviews_.size());
}

void View::insertSubview(const std::shared_ptr<View>& view, long index)
{
    if (!view || view.get() == this)
        return;
    auto keep = view;
    if (view->superview_.lock().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        // The view is taken out before the index is clamped, so the index counts positions among
        // the other subviews. In [A, B, C], moving A to index 1 gives [B, A, C].
        subviews_.erase(it);
        std::size_t at = std::clamp<long>(index, 0, static_cast<long>(subviews_.size()));
        subviews_.insert(subviews_.begin() + at, view);
        noteDrawingChange();
        return;
    }
    insertAt(view, std::clamp<long>(index, 0, static_cast<long>(subviews_.size())));
}

void View::insertSubviewAbove(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // Without the sibling in the list the view goes to the front; insertSubviewBelow puts it at
    // the back instead.
    if (it == subviews_.end()) {
        addSubview(view);
        return;
    }
    long index = it - subviews_.begin();
    // Taking out a view that lies before the sibling shifts the sibling down by one. In [V, S, T],
    // S is at 1; once V is out, inserting at 1 gives [S, V, T], while 2 would put V above T.
    bool alreadyBelow
        = view && view->superview_.lock().get() == this && std::find(subviews_.begin(), it, view) != it;
    insertSubview(view, alreadyBelow ? index : index + 1);
}

void View::insertSubviewBelow(const std::shared_ptr<View>& view, const std::shared_ptr<View>& sibling)
{
    auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) {
        insertSubview(view, 0);
        return;
    }
    long index = it - subviews_.begin();
    // The same shift applies here: in [V, T, S], S is at 2, and after V is taken out index 1 gives
    // [T, V, S], directly below S.
    bool alreadyBelow
        = view && view->superview_.lock().get() == this && std::find(subviews_.begin(), it, view) != it;
    insertSubview(view, alreadyBelow ? index - 1 : index);
}

void View::insertAt(const std::shared_ptr<View>& view, std::size_t index)
{
    auto keep = view; // the old superview may hold the only reference
    auto self = sharedView();
    std::shared_ptr<Window> oldWindow = view->window();
    std::shared_ptr<Window> newWindow = window();
    // The announcing hooks run while the view is still in its old place, and the window ones only
    // if the window really changes. The matching did-hooks follow once all links point to the new
    // superview.
    view->willMoveToSuperview(self);
    if (oldWindow != newWindow)
        view->propagateWindow(oldWindow, newWindow, false);
    if (auto old = view->superview_.lock()) {
        old->willRemoveSubview(view);
        auto it = std::find(old->subviews_.begin(), old->subviews_.end(), view);
        if (it != old->subviews_.end())
            old->subviews_.erase(it);
        old->noteDrawingChange();
    }
    // The hooks above may have removed subviews since the caller worked out the index, so it is
    // limited once more.
    index = std::min(index, subviews_.size());
    subviews_.insert(subviews_.begin() + static_cast<long>(index), view);
    view->superview_ = self;
    view->parent_ = this;
    // Its stamp may be newer than this view's: the superviews carry the newest.
    noteDrawingChange();
    for (View* v = this; v && v->subtreeChange_ < view->subtreeChange_; v = v->parent_)
        v->subtreeChange_ = view->subtreeChange_;
    if (oldWindow != newWindow)
        view->propagateWindow(oldWindow, newWindow, true);
    view->didMoveToSuperview();
    didAddSubview(view);
    view->setNeedsLayout();
    // This is needed besides the request on the view itself: a view that arrives already marked
    // stops its upward walk at once, and its new superviews would stay unmarked.
    setNeedsLayout();
}

void View::propagateWindow(
    const std::shared_ptr<Window>& oldWindow, const std::shared_ptr<Window>& newWindow, bool after)
{
    (void)oldWindow;
    // Returning here also leaves out everything below that window, since those views belong to it
    // and not to the outer one.
    if (isWindow())
        return; // a window stays its own window
    // A move calls this twice over the whole subtree: the first pass only announces the new
    // window, the second stores it.
    if (!after) {
        willMoveToWindow(newWindow);
    } else {
        window_ = newWindow;
        if (!newWindow) {
            // A view leaving the screen stops being the first responder.
            if (isFirstResponder())
                resignFirstResponder();
        }
    }
    auto subviews = subviews_;
    for (auto& subview : subviews)
        subview->propagateWindow(oldWindow, newWindow, after);
    // The subviews have been handled by now, so in didMoveToWindow a view finds its subtree
    // already carrying the new window. The hooks thus run from the leaves upward.
    if (after)
        didMoveToWindow();
}

void View::removeFromSuperview()
{
    detachFromSuperview(true);
}

void View::detachFromSuperview(bool notify)
{
    auto old = superview_.lock();
    if (!old)
        return;
    // The superview's list may hold the last reference to this view; without this one, erasing the
    // entry below would destroy the view in the middle of the method.
    auto self = sharedView();
    std::shared_ptr<Window> oldWindow = window();
    // Leaving out the notification silences only the two superview hooks; the window hooks and the
    // old superview's willRemoveSubview are still called.
    if (notify)
        willMoveToSuperview(nullptr);
    if (oldWindow)
        propagateWindow(oldWindow, nullptr, false);
    old->willRemoveSubview(self);
    auto it = std::find(old->subviews_.begin(), old->subviews_.end(), self);
    if (it != old->subviews_.end())
        old->subviews_.erase(it);
    superview_.reset();
    parent_ = nullptr;
    old->noteDrawingChange();
    // The links are already cut when the window is taken away, so a first responder in this
    // subtree resigns with its view out of the tree.
    if (oldWindow)
        propagateWindow(oldWindow, nullptr, true);
    if (notify)
        didMoveToSuperview();
    old->setNeedsLayout();
}

void View::bringSubviewToFront(const std::shared_ptr<View>& view)
{
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end())
        return;
    // The last subview is the front one. Rotating moves B in [A, B, C] to the end, giving [A, C,
    // B], and keeps the order of the others.
    std::rotate(it, it + 1, subviews_.end());
    noteDrawingChange();
}

void View::sendSubviewToBack(const std::shared_ptr<View>& view)
{
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end())
        return;
    // The mirror case: C in [A, B, C] goes to the start, giving [C, A, B].
    std::rotate(subviews_.begin(), it, it + 1);
    noteDrawingChange();
}

void View::exchangeSubviewAtIndex(long index1, long index2)
{
    long n = static_cast<long>(subviews_.size());
    // An index outside the list makes the call do nothing.
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n)
        return;
    std::swap(subviews_[index1], subviews_[index2]);
    noteDrawingChange();
}

bool View::isDescendantOfView(const View* view) const
{
    if (!view)
        return false;
    // The walk begins with the view itself, so a view counts as its own descendant.
    for (const View* v = this; v; v = v->superview_.lock().get()) {
        if (v == view)
            return true;
    }
    return false;
}

std::shared_ptr<View> View::viewWithTag(long tag)
{
    // The search is depth first and tests a view before its subviews, so with duplicate tags the
    // first match in that order is returned.
    if (tag_ == tag)
        return sharedView();
    for (auto& subview : subviews_) {
        if (auto found = subview->viewWithTag(tag))
            return found;
    }
    return nullptr;
}

// Coordinate conversion

gfx::Point View::convertToSuperview(gfx::Point p) const
{
    // Example: bounds at (0, 100) sized 200 x 100, an anchor of (0.5, 0.5) and a center of (150,
    // 150). The point (20, 120) becomes (-80, -30) from the anchor and (70, 120) in the superview,
    // which is 20 in and 20 down from the frame's corner at (50, 100).
    gfx::Point a = anchorOffset();
    gfx::Point local { p.x - bounds_.origin.x - a.x, p.y - bounds_.origin.y - a.y };
    gfx::Point moved = transform_.isIdentity() ? local : transform_.apply(local);
    return { center_.x + moved.x, center_.y + moved.y };
}

gfx::Point View::convertFromSuperview(gfx::Point p) const
{
    gfx::Point local { p.x - center_.x, p.y - center_.y };
    // The steps of convertToSuperview are undone in reverse order: first the center, then the
    // transform, then the anchor and bounds origin.
    if (!transform_.isIdentity())
        local = transform_.inverted().apply(local);
    gfx::Point a = anchorOffset();
    return { local.x + bounds_.origin.x + a.x, local.y + bounds_.origin.y + a.y };
}

const View* View::root() const
{
    const View* v = this;
    while (auto s = v->superview_.lock())
        v = s.get();
    return v;
}

gfx::Point View::convertToRoot(gfx::Point point) const
{
    // The root's own frame is not applied, so the result is in the root's coordinates and not in
    // the screen's.
    for (const View* v = this;;) {
        auto s = v->superview_.lock();
        if (!s)
            return point;
        point = v->convertToSuperview(point);
        v = s.get();
    }
}

gfx::Point View::convertFromRoot(gfx::Point point) const
{
    // The views are gathered from the bottom up, but the conversion must go down from the root, so
    // the chain is walked backwards. The root itself is left out, since the point is already in
    // its coordinates.
    std::vector<const View*> chain;
    for (const View* v = this; v->superview_.lock(); v = v->superview_.lock().get())
        chain.push_back(v);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        point = (*it)->convertFromSuperview(point);
    return point;
}

gfx::Point View::convertPointToView(gfx::Point point, const View* view) const
{
    gfx::Point inRoot = convertToRoot(point);
    if (!view)
        return inRoot;
    const View* myRoot = root();
    const View* theirRoot = view->root();
    if (myRoot != theirRoot) {
        // Different trees meet in screen coordinates: the roots' frames.
        inRoot = theirRoot->convertFromSuperview(myRoot->convertToSuperview(inRoot));
    }
    return view->convertFromRoot(inRoot);
}

gfx::Point View::convertPointFromView(gfx::Point point, const View* view) const
{
    if (!view)
        return convertFromRoot(point);
    return view->convertPointToView(point, this);
}

gfx::Rect View::convertRectToView(const gfx::Rect& rect, const View* view) const
{
    // All four corners are converted because a rotated view turns the rectangle, and two opposite
    // corners alone would give too small a box. The result is the upright box around them.
    gfx::Rect r = rect.standardized();
    return boundingBox(convertPointToView({ r.minX(), r.minY() }, view),
        convertPointToView({ r.maxX(), r.minY() }, view), convertPointToView({ r.minX(), r.maxY() }, view),
        convertPointToView({ r.maxX(), r.maxY() }, view));
}

gfx::Rect View::convertRectFromView(const gfx::Rect& rect, const View* view) const
{
    gfx::Rect r = rect.standardized();
    return boundingBox(convertPointFromView({ r.minX(), r.minY() }, view),
        convertPointFromView({ r.maxX(), r.minY() }, view),
        convertPointFromView({ r.minX(), r.maxY() }, view),
        convertPointFromView({ r.maxX(), r.maxY() }, view));
}

// Hit testing

std::shared_ptr<View> View::hitTest(gfx::Point point, const Event* event)
{
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01)
        return nullptr;
    // A point outside the bounds ends the search for the whole subtree, so a subview that sticks
    // out of its superview is not hit there unless pointInside is overridden.
    if (!pointInside(point, event))
        return nullptr;
    // Subviews are tried from the front backwards, so of overlapping ones the topmost takes the
    // hit. The view itself is the answer only when none of them does.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto subview = *it;
        if (auto hit = subview->hitTest(subview->convertFromSuperview(point), event))
            return hit;
    }
    return sharedView();
}

bool View::pointInside(gfx::Point point, const Event*) const
{
    return bounds_.contains(point);
}

// Gestures

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    if (!recognizer)
        return;
    // A recognizer belongs to one view at a time, so it leaves its old view first. Adding it again
    // to the same view changes nothing.
    if (auto old = recognizer->view(); old && old.get() != this)
        old->removeGestureRecognizer(recognizer);
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer)
        != gestureRecognizers_.end())
        return;
    gestureRecognizers_.push_back(recognizer);
    recognizer->view_ = sharedView();
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer)
{
    auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end())
        return;
    (*it)->view_.reset();
    gestureRecognizers_.erase(it);
}

bool View::gestureRecognizerShouldBegin(GestureRecognizer&)
{
    return true;
}

// Responder chain

std::shared_ptr<Responder> View::nextResponder() const
{
    // A view with a controller passes events to it and not straight to the superview.
    if (auto controller = viewController_.lock())
        return controller;
    return superview_.lock();
}

bool View::endEditing(bool)
{
    auto first = Responder::firstResponder();
    auto firstView = std::dynamic_pointer_cast<View>(first);
    // Only a first responder at or below this view is asked to resign. With none there, nothing
    // needs to end and the answer is true.
    if (!firstView || !firstView->isDescendantOfView(this))
        return true;
    return firstView->resignFirstResponder();
}

void View::drawRect(gfx::DrawingContext&, const gfx::Rect&) { }

// Animations

void View::noteAnimatedChange()
{
    auto& animator = ViewAnimator::shared();
    if (animator.isInBlock())
        animator.noteChange(*this);
}

void View::animateWithDuration(double duration, AnimationBlock animations, CompletionBlock completion)
{
    ViewAnimator::shared().run(duration, 0, AnimationOptionNone, animations, std::move(completion));
}

void View::animateWithDuration(
    double duration, double delay, unsigned options, AnimationBlock animations, CompletionBlock completion)
{
    ViewAnimator::shared().run(duration, delay, options, animations, std::move(completion));
}

void View::animateWithDuration(double duration, double delay, double, double, unsigned options,
    AnimationBlock animations, CompletionBlock completion)
{
    ViewAnimator::shared().run(duration, delay, options, animations, std::move(completion));
}

void View::animateKeyframesWithDuration(
    double duration, double delay, unsigned options, AnimationBlock animations, CompletionBlock completion)
{
    ViewAnimator::shared().run(duration, delay, options, animations, std::move(completion));
}

void View::addKeyframeWithRelativeStartTime(double, double, AnimationBlock animations)
{
    // The steps run inside the key-frame block, so their changes belong to its animation.
    if (animations)
        animations();
}

void View::transitionWithView(const std::shared_ptr<View>& view, double duration, unsigned options,
    AnimationBlock animations, CompletionBlock completion)
{
    ViewAnimator::shared().run(
        duration, 0, options,
        [&] {
            // The view is reported even if the block changes none of its properties, so the
            // transition still has a view to act on.
            if (view)
                view->noteAnimatedChange();
            if (animations)
                animations();
        },
        std::move(completion));
}

void View::transitionFromView(const std::shared_ptr<View>& fromView, const std::shared_ptr<View>& toView,
    double duration, unsigned options, CompletionBlock completion)
{
    ViewAnimator::shared().run(
        duration, 0, options,
        [&] {
            if (!fromView || !toView)
                return;
            auto super = fromView->superview();
            fromView->noteAnimatedChange();
            if (!super)
                return;
            super->noteAnimatedChange();
            constexpr unsigned showHideTransitionViews = 1 << 8;
            // With this bit set both views stay in the tree and only swap visibility.
            if (options & showHideTransitionViews) {
                fromView->setHidden(true);
                toView->setHidden(false);
                return;
            }
            // The new view goes in while the old one is still there to mark the place: [A, from,
            // B] becomes [A, from, to, B] and then [A, to, B].
            super->insertSubviewAbove(toView, fromView);
            fromView->removeFromSuperview();
        },
        std::move(completion));
}

void View::performWithoutAnimation(const AnimationBlock& actions)
{
    auto& animator = ViewAnimator::shared();
    bool was = animator.enabled();
    animator.setEnabled(false);
    if (actions)
        actions();
    // The earlier setting is restored instead of switching animations on, so nested calls and a
    // prior setAnimationsEnabled(false) keep their effect.
    animator.setEnabled(was);
}

bool View::areAnimationsEnabled()
{
    return ViewAnimator::shared().enabled();
}

void View::setAnimationsEnabled(bool enabled)
{
    ViewAnimator::shared().setEnabled(enabled);
}

bool View::isInAnimationBlock()
{
    return ViewAnimator::shared().isInBlock();
}

void View::removeAllAnimations()
{
    ViewAnimator::shared().removeAnimations(*this);
}

bool View::hasRunningAnimations() const
{
    return ViewAnimator::shared().hasAnimations(*this);
}

} // namespace platform::ui

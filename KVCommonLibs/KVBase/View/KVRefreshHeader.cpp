/*
 * Turns the offset of a scroll view into a pull fraction and the states Idle, Pulling and
 * Refreshing. Moves and releases come from observers or are forwarded by an owner's delegate;
 * lastOffset_ and dragEndHandled_ keep one event from counting twice. A release while Pulling
 * starts beginRefreshing, which widens the top inset and runs the block. The header then stays in
 * Refreshing until endRefreshing restores the inset.
 */
#include "KVCommonLibs/KVBase/View/KVRefreshHeader.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/ScrollView.h"

namespace {
platform::Value point(platform::gfx::Point p)
{
    return platform::Value::dictionary({ { "x", p.x }, { "y", p.y } });
}
} // namespace

KVRefreshHeader::KVRefreshHeader()
    : View({ 0, 0, 320, DefaultHeight })
{
}

KVRefreshHeader::~KVRefreshHeader()
{
    detach();
}

void KVRefreshHeader::detach()
{
    if (auto scroll = scrollView_.lock()) {
        scroll->removeContentOffsetObserver(offsetObserver_);
        scroll->removeDragEndObserver(dragEndObserver_);
    }
    offsetObserver_ = 0;
    dragEndObserver_ = 0;
    scrollView_.reset();
}

void KVRefreshHeader::prepare()
{
    setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
    setBackgroundColor(platform::gfx::Color::clearColor());
}

void KVRefreshHeader::setHeight(double height)
{
    platform::gfx::Rect f = frame();
    f.size.height = height;
    // Puts the header's bottom edge at the top of the content, so it is out of sight until pulled.
    f.origin.y = -height;
    setFrame(f);
}

void KVRefreshHeader::attachToScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView)
{
    if (!scrollView)
        return;
    // Removes the observers from the previous scroll view, which would otherwise go on driving
    // this header.
    detach();
    scrollView_ = scrollView;
    setFrame({ 0, -height(), scrollView->bounds().size.width, height() });
    // Lets the user pull even when the content is shorter than the view.
    scrollView->setAlwaysBounceVertical(true);
    scrollView->addSubview(sharedView());
    lastOffset_ = scrollView->contentOffset();
    dragEndHandled_ = false;
    std::weak_ptr<platform::ui::View> weak = sharedView();
    std::weak_ptr<platform::ui::ScrollView> weakScroll = scrollView;
    offsetObserver_ = scrollView->addContentOffsetObserver(weak,
        [weak, weakScroll](const platform::gfx::Point& oldOffset, const platform::gfx::Point& newOffset) {
            auto self = std::static_pointer_cast<KVRefreshHeader>(weak.lock());
            auto scroll = weakScroll.lock();
            // An owner's delegate, called first, may have forwarded this move already.
            if (self && scroll && !(newOffset == self->lastOffset_))
                self->handleScroll(*scroll, oldOffset);
        });
    dragEndObserver_ = scrollView->addDragEndObserver(weak, [weak](bool) {
        if (auto self = std::static_pointer_cast<KVRefreshHeader>(weak.lock()))
            self->handleDragEnd();
    });
}

void KVRefreshHeader::layoutSubviews()
{
    placeSubviews();
}

void KVRefreshHeader::setState(State state)
{
    state_ = state;
    setNeedsLayout();
}

void KVRefreshHeader::setPullingPercent(double percent)
{
    pullingPercent_ = percent;
    // The alpha is left alone during a refresh, so a caller that wants it changed has to set the
    // fraction outside Refreshing.
    if (automaticallyChangeAlpha_ && state_ != Refreshing)
        setAlpha(percent);
}

void KVRefreshHeader::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    // The attached scroll view reports its moves itself; a forwarded call for an offset already
    // seen is the same event again.
    if (&scrollView == scrollView_.lock().get() && scrollView.contentOffset() == lastOffset_)
        return;
    // An offset not seen yet, or another scroll view, is handled here, with the last known offset
    // standing as the old one.
    handleScroll(scrollView, lastOffset_);
}

void KVRefreshHeader::handleScroll(platform::ui::ScrollView& scrollView, platform::gfx::Point oldOffset)
{
    platform::gfx::Point offset = scrollView.contentOffset();
    // A move under the finger belongs to a new drag, so its release has to count again.
    if (scrollView.isDragging())
        dragEndHandled_ = false;
    // Called ahead of the Refreshing check, so subclasses can follow the content during a refresh
    // too.
    scrollViewContentOffsetDidChange(
        platform::Value::dictionary({ { "new", point(offset) }, { "old", point(oldOffset) } }));
    lastOffset_ = offset;
    if (state_ == Refreshing)
        return;
    double top = scrollView.contentInset().top;
    // With a top inset of 64 and a height of 50, offset -64 is rest and gives 0, -94 gives 30 / 50
    // = 0.6, and -114 gives 1, which switches to Pulling.
    double pulled = -(offset.y + top);
    double percent = height() > 0 ? pulled / height() : 0;
    // The state changes only under the finger. After the release, the content springing back
    // cannot undo Pulling before the drag end is handled.
    if (scrollView.isDragging()) {
        setPullingPercent(percent);
        if (state_ == Idle && percent >= 1)
            setState(Pulling);
        else if (state_ == Pulling && percent < 1)
            setState(Idle);
    } else if (state_ == Idle) {
        setPullingPercent(percent);
    }
}

void KVRefreshHeader::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView)
{
    // The observers watch the attached scroll view, so a release on another one arrives just
    // through this call and needs no duplicate check.
    if (&scrollView != scrollView_.lock().get()) {
        if (state_ == Pulling)
            beginRefreshing();
        return;
    }
    handleDragEnd();
}

void KVRefreshHeader::handleDragEnd()
{
    // The observer and a forwarded delegate call may both report one release; the first one
    // counts.
    if (dragEndHandled_)
        return;
    dragEndHandled_ = true;
    if (state_ == Pulling)
        beginRefreshing();
}

void KVRefreshHeader::beginRefreshing()
{
    // A second start would save the already widened inset as the one to restore.
    if (state_ == Refreshing)
        return;
    // Has to precede the state change, because setPullingPercent does not touch the alpha while
    // Refreshing.
    setPullingPercent(1);
    setState(Refreshing);
    if (auto scroll = scrollView()) {
        platform::gfx::EdgeInsets inset = scroll->contentInset();
        // Saved so that endRefreshing can put it back: with a height of 50, an inset of 64 becomes
        // 114 and later 64 again.
        insetBeforeRefresh_ = inset.top;
        inset.top += height();
        scroll->setContentInset(inset);
    }
    if (refreshingBlock_) {
        // Runs a copy, so the closure survives if the block releases the header.
        auto block = refreshingBlock_;
        block();
    }
}

void KVRefreshHeader::endRefreshing()
{
    if (state_ != Refreshing)
        return;
    // Stored before the state changes, so code run by setState can already read the new time.
    platform::UserDefaults::standard().setObject(
        platform::Value(platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now())),
        lastUpdatedTimeKey_);
    if (auto scroll = scrollView()) {
        platform::gfx::EdgeInsets inset = scroll->contentInset();
        inset.top = insetBeforeRefresh_;
        scroll->setContentInset(inset);
        // With the inset back at 64, an offset of -114 slides to -64. If the user has scrolled
        // further down, the position is kept.
        if (scroll->contentOffset().y < -inset.top)
            scroll->setContentOffset({ scroll->contentOffset().x, -inset.top }, true);
    }
    // Idle comes first so that the 0 below reaches the alpha and subclasses that follow the
    // fraction only while idle.
    setState(Idle);
    setPullingPercent(0);
}

/*
 * Scrolls by moving the origin of the view's own bounds, so the offset is the content point at the
 * view's top left corner. Pan events run through onPan() to beginDrag(), dragBy() and endDrag(),
 * which picks a resting point for animateTo(); a repeating main loop timer then steps there and
 * ends in finishAnimation(). Drags, animations and plain sets all change the offset in
 * applyOffset(), which tells the subclass hook, the delegate and the observers in that order. The
 * state in dragging_, decelerating_ and animationTimer_ also decides how strongly the scroll bars
 * show.
 */
#include "Platform/UI/ScrollView.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/UI/PanGestureRecognizer.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

constexpr double scrollAnimationDuration = 0.3;
constexpr double bounceBackDuration = 0.3;
constexpr double frameInterval = 1.0 / 60;

// Fast at first and slowing to a stop: halfway through the time, 1 - 0.5 * 0.5 = 0.75 of the way
// is done.
double easeOut(double t)
{
    return 1 - (1 - t) * (1 - t);
}

} // namespace

std::shared_ptr<ScrollView> ScrollView::create(const gfx::Rect& frame)
{
    // install() has to wait until the shared_ptr exists, because it takes a weak reference to the
    // view through sharedView().
    auto view = std::shared_ptr<ScrollView>(new ScrollView(frame));
    view->install();
    return view;
}

ScrollView::ScrollView(const gfx::Rect& frame)
    : View(frame)
{
    setClipsToBounds(true);
}

ScrollView::~ScrollView()
{
    if (animationTimer_)
        RunLoop::main().cancelTimer(animationTimer_);
}

void ScrollView::install()
{
    // The view holds the recognizer and the recognizer holds this callback, so a strong reference
    // here would keep the view alive for good.
    std::weak_ptr<View> weak = sharedView();
    pan_ = PanGestureRecognizer::create([weak](GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock()))
            self->onPan();
    });
    pan_->setMaximumNumberOfTouches(2);
    addGestureRecognizer(pan_);
}

void ScrollView::setContentSize(gfx::Size size)
{
    contentSize_ = size;
    setNeedsLayout();
}

void ScrollView::setContentInset(gfx::EdgeInsets inset)
{
    contentInset_ = inset;
    setNeedsLayout();
    // Content at rest that the new inset leaves scrolled past its end moves back to the end, as the
    // platform's scroll view does: a grown top inset over short content shows its top below the inset.
    // Content pulled down past its top (a refresh header's pull) is left to spring back by itself.
    if (tracking_ || dragging_ || decelerating_ || animationTimer_)
        return;
    const gfx::Point offset = contentOffset();
    const gfx::Point high = maximumContentOffset();
    // Only the far end is checked. With a view 400 high, content 100 high and the top inset going
    // from 0 to 64, both ends of the range become -64, so an offset of 0 moves to -64, while one
    // of -80 stays.
    const gfx::Point within { std::min(offset.x, high.x), std::min(offset.y, high.y) };
    if (within != offset)
        applyOffset(within);
}

void ScrollView::setScrollEnabled(bool enabled)
{
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

gfx::Point ScrollView::minimumContentOffset() const
{
    return { -contentInset_.left, -contentInset_.top };
}

// The farthest offset, held at or above the minimum because clamped() passes both to std::clamp,
// which needs low <= high. Content 1000 high with a bottom inset of 50 in a view 400 high gives
// 650; content 100 high gives -250, which is raised to the minimum.
gfx::Point ScrollView::maximumContentOffset() const
{
    gfx::Size b = bounds().size;
    gfx::Point min = minimumContentOffset();
    return { std::max(contentSize_.width + contentInset_.right - b.width, min.x),
        std::max(contentSize_.height + contentInset_.bottom - b.height, min.y) };
}

gfx::Point ScrollView::clamped(gfx::Point offset) const
{
    gfx::Point min = minimumContentOffset();
    gfx::Point max = maximumContentOffset();
    return { std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y) };
}

bool ScrollView::canScrollVertically() const
{
    return alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y;
}

bool ScrollView::canScrollHorizontally() const
{
    return alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x;
}

// The owner decides how long the observer lives: once it is gone, or if it was empty from the
// start, the next notify() drops the entry without calling it. Tokens come from one counter for
// both lists, so a token of one list does not match an entry in the other.
ScrollView::ObserverToken ScrollView::addContentOffsetObserver(
    std::weak_ptr<void> owner, ContentOffsetObserver observer)
{
    ObserverToken token = nextObserverToken_++;
    offsetObservers_.push_back({ token, std::move(owner), std::move(observer) });
    return token;
}

void ScrollView::removeContentOffsetObserver(ObserverToken token)
{
    std::erase_if(offsetObservers_, [token](const auto& o) { return o.token == token; });
}

ScrollView::ObserverToken ScrollView::addDragEndObserver(std::weak_ptr<void> owner, DragEndObserver observer)
{
    ObserverToken token = nextObserverToken_++;
    dragEndObservers_.push_back({ token, std::move(owner), std::move(observer) });
    return token;
}

void ScrollView::removeDragEndObserver(ObserverToken token)
{
    std::erase_if(dragEndObservers_, [token](const auto& o) { return o.token == token; });
}

template <class Fn, class... Args>
void ScrollView::notify(std::vector<Observer<Fn>>& observers, const Args&... args)
{
    if (observers.empty())
        return;
    // An observer may remove others or itself, or release the last owner of this view: walk a
    // list of tokens and look each up again, with the view kept alive until the walk ends.
    std::shared_ptr<Responder> keepAlive = weak_from_this().lock();
    std::vector<ObserverToken> tokens;
    tokens.reserve(observers.size());
    for (const auto& o : observers)
        tokens.push_back(o.token);
    for (ObserverToken token : tokens) {
        auto it = std::find_if(
            observers.begin(), observers.end(), [token](const auto& o) { return o.token == token; });
        if (it == observers.end())
            continue;
        std::shared_ptr<void> owner = it->owner.lock();
        if (!owner) {
            observers.erase(it);
            continue;
        }
        Fn fn = it->fn; // the entry may go while it runs
        if (fn)
            fn(args...);
    }
}

void ScrollView::applyOffset(gfx::Point offset)
{
    gfx::Rect b = bounds();
    if (b.origin == offset)
        return;
    gfx::Point old = b.origin;
    b.origin = offset;
    // The bounds change before anyone is told, so the callbacks below find the new offset in
    // place.
    setBounds(b);
    setNeedsLayout();
    // A finger, a deceleration or an animation shows the bars; a plain offset set by code does not.
    if (dragging_ || decelerating_ || animationTimer_) {
        movedInDrag_ = movedInDrag_ || dragging_;
        showIndicators();
    }
    contentOffsetDidChange();
    if (auto d = delegate())
        d->scrollViewDidScroll(*this);
    notify(offsetObservers_, old, offset);
}

void ScrollView::showIndicators()
{
    lastMove_ = Clock::current().monotonic();
    setNeedsDisplay();
}

void ScrollView::flashScrollIndicators()
{
    showIndicators();
}

double ScrollView::scrollIndicatorOpacity() const
{
    if (lastMove_ < 0)
        return 0;
    if (dragging_ || decelerating_ || animationTimer_)
        return 1;
    const double still = Clock::current().monotonic() - lastMove_;
    if (still <= kIndicatorHold)
        return 1;
    return std::clamp(1 - (still - kIndicatorHold) / kIndicatorFade, 0.0, 1.0);
}

namespace {

// Length and start of a bar along one axis: the track is the visible length less the insets, the
// bar its share of the content (never under 36 points, unless the track is shorter), placed by
// how far the offset is through its range.
std::pair<double, double> scrollIndicatorSpan(double visible, double content, double offset, double minimum,
    double maximum, double insetA, double insetB)
{
    constexpr double margin = 2;
    const double track = std::max(0.0, visible - insetA - insetB - 2 * margin);
    // Both callers return early unless the content is longer than the visible length. Visible 400,
    // content 1000, offset 300 in a range of 0 to 600 and no insets give a track of 396, a length
    // of 396 * 400 / 1000 = 158.4, progress 0.5 and a start of 300 + 2 + 0.5 * 237.6 = 420.8.
    const double length = std::min(track, std::max(36.0, track * visible / content));
    const double range = maximum - minimum;
    // Clamped so the bar stays at the end of its track while content is pulled past an edge.
    const double progress = range > 0 ? std::clamp((offset - minimum) / range, 0.0, 1.0) : 0.0;
    // The offset is added because the result is in bounds coordinates, which move with the
    // content; without it the bar would scroll away.
    return { length, offset + insetA + margin + progress * (track - length) };
}

} // namespace

gfx::Rect ScrollView::verticalScrollIndicatorFrame() const
{
    const gfx::Rect b = bounds();
    const double content = contentSize_.height + contentInset_.top + contentInset_.bottom;
    // The half point of slack keeps a tiny excess of content from bringing up a bar. An empty
    // rectangle means no bar, and drawOverSubviews() skips it.
    if (!showsVertical_ || content <= b.size.height + 0.5 || scrollIndicatorOpacity() <= 0)
        return {};
    const auto [length, y] = scrollIndicatorSpan(b.size.height, content, b.origin.y, minimumContentOffset().y,
        maximumContentOffset().y, indicatorInsets_.top, indicatorInsets_.bottom);
    return { { b.origin.x + b.size.width - indicatorInsets_.right - kIndicatorThickness - 1, y },
        { kIndicatorThickness, length } };
}

gfx::Rect ScrollView::horizontalScrollIndicatorFrame() const
{
    const gfx::Rect b = bounds();
    const double content = contentSize_.width + contentInset_.left + contentInset_.right;
    if (!showsHorizontal_ || content <= b.size.width + 0.5 || scrollIndicatorOpacity() <= 0)
        return {};
    const auto [length, x] = scrollIndicatorSpan(b.size.width, content, b.origin.x, minimumContentOffset().x,
        maximumContentOffset().x, indicatorInsets_.left, indicatorInsets_.right);
    return { { x, b.origin.y + b.size.height - indicatorInsets_.bottom - kIndicatorThickness - 1 },
        { length, kIndicatorThickness } };
}

void ScrollView::drawOverSubviews(gfx::DrawingContext& context) const
{
    const double opacity = scrollIndicatorOpacity();
    if (opacity <= 0)
        return;
    const gfx::Color colour = indicatorStyle_ == IndicatorStyle::White
        ? gfx::Color(1, 1, 1, 0.6 * opacity)
        : gfx::Color(0, 0, 0, (indicatorStyle_ == IndicatorStyle::Black ? 0.6 : 0.35) * opacity);
    for (const gfx::Rect& bar : { verticalScrollIndicatorFrame(), horizontalScrollIndicatorFrame() }) {
        if (bar.size.width <= 0 || bar.size.height <= 0)
            continue;
        context.setFillColor(colour);
        context.addRoundedRect(bar, kIndicatorThickness / 2);
        context.fillPath();
    }
}

void ScrollView::setContentOffset(gfx::Point offset)
{
    // Stopped first, or the next timer step would overwrite the offset. The new one is not
    // clamped, so code may scroll past the ends.
    stopAnimation();
    applyOffset(offset);
}

void ScrollView::setContentOffset(gfx::Point offset, bool animated)
{
    if (!animated || offset == contentOffset()) {
        setContentOffset(offset);
        return;
    }
    animateTo(offset, scrollAnimationDuration, false);
}

void ScrollView::animateTo(gfx::Point target, double duration, bool deceleration)
{
    stopAnimation();
    animationFrom_ = contentOffset();
    animationTo_ = target;
    animationStart_ = Clock::current().monotonic();
    animationDuration_ = duration;
    animationIsDeceleration_ = deceleration;
    if (deceleration)
        decelerating_ = true;
    // Moving content shows the bars again: a change of drawing.
    setNeedsDisplay();
    std::weak_ptr<View> weak = sharedView();
    // Each step works from the clock and not from a count of steps, so late timer calls do not
    // stretch the animation. The weak reference lets the view be destroyed midway.
    animationTimer_ = RunLoop::main().addTimer(frameInterval, true, [weak] {
        auto self = std::static_pointer_cast<ScrollView>(weak.lock());
        if (!self)
            return;
        double t = (Clock::current().monotonic() - self->animationStart_) / self->animationDuration_;
        // The tolerance lets a step that lands a rounding error short of the end count as the last
        // one, and the exact target is then applied instead of an eased value.
        if (t >= 1 - 1e-9) {
            RunLoop::main().cancelTimer(self->animationTimer_);
            self->animationTimer_ = 0;
            self->applyOffset(self->animationTo_);
            self->finishAnimation(self->animationIsDeceleration_);
            return;
        }
        double f = easeOut(t);
        gfx::Point from = self->animationFrom_;
        gfx::Point to = self->animationTo_;
        self->applyOffset({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f });
    });
}

void ScrollView::stopAnimation()
{
    if (!animationTimer_)
        return;
    RunLoop::main().cancelTimer(animationTimer_);
    animationTimer_ = 0;
    decelerating_ = false;
}

void ScrollView::finishAnimation(bool deceleration)
{
    if (lastMove_ >= 0)
        showIndicators();
    auto d = delegate();
    if (deceleration) {
        decelerating_ = false;
        if (d)
            d->scrollViewDidEndDecelerating(*this);
    } else if (d) {
        d->scrollViewDidEndScrollingAnimation(*this);
    }
}

void ScrollView::beginDrag()
{
    if (dragging_)
        return;
    movedInDrag_ = false;
    // A finger stops the content where it is.
    bool wasDecelerating = decelerating_;
    // stopAnimation() clears decelerating_, so it was read beforehand; the delegate hears the end
    // of the old motion before the start of the drag.
    stopAnimation();
    if (wasDecelerating) {
        if (auto d = delegate())
            d->scrollViewDidEndDecelerating(*this);
    }
    tracking_ = true;
    dragging_ = true;
    setNeedsDisplay(); // a finger shows the bars
    if (auto d = delegate())
        d->scrollViewWillBeginDragging(*this);
}

void ScrollView::dragBy(double dx, double dy)
{
    if (!dragging_)
        beginDrag();
    gfx::Point offset = contentOffset();
    if (!canScrollHorizontally())
        dx = 0;
    if (!canScrollVertically())
        dy = 0;
    if (directionalLock_) {
        if (std::abs(dx) > std::abs(dy))
            dy = 0;
        else
            dx = 0;
    }
    // The offset moves against the finger: at 100, a finger going down by 30 gives 70. With
    // bouncing on, the step may leave the range, and endDrag() brings the content back.
    gfx::Point next { offset.x - dx, offset.y - dy };
    if (!bounces_)
        next = clamped(next);
    applyOffset(next);
}

gfx::Point ScrollView::decelerationTarget(gfx::Point velocity) const
{
    gfx::Point offset = contentOffset();
    gfx::Point content { -velocity.x, -velocity.y }; // the content moves against the finger
    if (pagingEnabled_) {
        gfx::Size page = bounds().size;
        auto snap = [](double value, double pageLength, double v, double min, double max) {
            if (pageLength <= 0)
                return value;
            double index = value / pageLength;
            // A flick goes to the next page edge in its direction, a still release to the nearest
            // one. With pages of 320 and an offset of 400 the index is 1.25, so v > 0 gives page 2
            // at 640, while v < 0 or v == 0 gives page 1 at 320. The 1e-9 keeps an offset a
            // rounding error past an edge from skipping a page.
            double target
                = v > 0 ? std::ceil(index - 1e-9) : (v < 0 ? std::floor(index + 1e-9) : std::round(index));
            return std::clamp(target * pageLength, min, max);
        };
        gfx::Point min = minimumContentOffset();
        gfx::Point max = maximumContentOffset();
        return { snap(offset.x, page.width, content.x, min.x, max.x),
            snap(offset.y, page.height, content.y, min.y, max.y) };
    }
    // Distance a flick carries with the deceleration rate (per millisecond), as the platform does.
    double carry = decelerationRate_ / (1 - decelerationRate_) / 1000;
    // The sum of rate + rate^2 + ... over the milliseconds is rate / (1 - rate), so the rate has
    // to stay below 1. At 0.998 the carry is 0.499, and a velocity of 1000 travels 499 points
    // unless an end comes first.
    return clamped({ offset.x + content.x * carry, offset.y + content.y * carry });
}

void ScrollView::endDrag(gfx::Point velocity)
{
    if (!dragging_)
        return;
    tracking_ = false;
    if (!canScrollHorizontally())
        velocity.x = 0;
    if (!canScrollVertically())
        velocity.y = 0;
    gfx::Point target = decelerationTarget(velocity);
    auto d = delegate();
    if (d)
        d->scrollViewWillEndDragging(*this, velocity, target);
    dragging_ = false;
    // Content past an edge springs back; the delegate may have moved the edge (a refresh header
    // that keeps its inset), so look again after it heard of the end.
    bool outside = !(clamped(contentOffset()) == contentOffset());
    bool willDecelerate = !(target == contentOffset()) || outside;
    if (d)
        d->scrollViewDidEndDragging(*this, willDecelerate);
    notify(dragEndObservers_, willDecelerate);
    if (!willDecelerate) {
        // The content stops with the finger: the bars' fade counts from now.
        if (movedInDrag_)
            showIndicators();
        return;
    }
    // A still release past an edge measures again from the current offset, because target was
    // worked out before the delegate and the observers ran. If content is pulled to -80 and they
    // grow the top inset from 0 to 64, clamping the offset gives -64, while the old target of 0
    // would scroll the inset out of sight.
    if (outside && velocity == gfx::Point {} && !pagingEnabled_)
        target = clamped(contentOffset());
    else
        target = clamped(target);
    if (target == contentOffset()) {
        // Nothing left to move (the delegate's change already brought it in range).
        if (d)
            d->scrollViewWillBeginDecelerating(*this);
        // Set here and cleared by finishAnimation(), so the delegate gets a matching begin and end
        // without a timer.
        decelerating_ = true;
        finishAnimation(true);
        return;
    }
    if (d)
        d->scrollViewWillBeginDecelerating(*this);
    animateTo(target, outside ? bounceBackDuration : 0.5, true);
}

void ScrollView::scrollRectToVisible(const gfx::Rect& rect, bool animated)
{
    gfx::Rect visible = bounds();
    gfx::Point offset = visible.origin;
    // Far edges come first and near edges second, so a rectangle larger than the view ends up
    // showing its start: one from 350 to 850 in a view 400 high at offset 0 gives 450, then 350.
    if (rect.maxX() > visible.maxX())
        offset.x = rect.maxX() - visible.size.width;
    if (rect.minX() < offset.x)
        offset.x = rect.minX();
    if (rect.maxY() > visible.maxY())
        offset.y = rect.maxY() - visible.size.height;
    if (rect.minY() < offset.y)
        offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void ScrollView::scrollToTop()
{
    auto d = delegate();
    if (!scrollsToTop_ || (d && !d->scrollViewShouldScrollToTop(*this)))
        return;
    setContentOffset({ contentOffset().x, minimumContentOffset().y });
    if (d)
        d->scrollViewDidScrollToTop(*this);
}

bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    if (&recognizer == pan_.get()) {
        // A drag along an axis with nothing to scroll is left to others (a table's swipe to
        // delete, an outer pager), as the touches stay with the content.
        if (!scrollEnabled_)
            return false;
        gfx::Point t = pan_->translationInView(nullptr);
        bool horizontal = std::abs(t.x) > std::abs(t.y);
        return horizontal ? canScrollHorizontally() : canScrollVertically();
    }
    return View::gestureRecognizerShouldBegin(recognizer);
}

void ScrollView::onPan()
{
    switch (pan_->state()) {
    case GestureRecognizerState::Began:
        // Translations add up from the start of the gesture, so panLast_ keeps the last one and
        // dragBy() gets only the difference: 10 and then 25 move the content by 10 and by 15.
        panLast_ = pan_->translationInView(this);
        beginDrag();
        dragBy(panLast_.x, panLast_.y);
        break;
    case GestureRecognizerState::Changed: {
        gfx::Point t = pan_->translationInView(this);
        dragBy(t.x - panLast_.x, t.y - panLast_.y);
        panLast_ = t;
        break;
    }
    case GestureRecognizerState::Ended:
        endDrag(pan_->velocityInView(this));
        break;
    case GestureRecognizerState::Cancelled:
        // A cancelled pan ends like a release at rest: no flick, but content past an edge still
        // springs back and paging still settles on a page.
        endDrag({});
        break;
    default:
        break;
    }
}

} // namespace platform::ui

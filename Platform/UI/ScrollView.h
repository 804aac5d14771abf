#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class PanGestureRecognizer;
class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { (void)scrollView; }
    // The target may be changed to end the deceleration elsewhere.
    virtual void scrollViewWillEndDragging(
        ScrollView& scrollView, gfx::Point velocity, gfx::Point& targetContentOffset)
    {
        (void)scrollView;
        (void)velocity;
        (void)targetContentOffset;
    }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate)
    {
        (void)scrollView;
        (void)willDecelerate;
    }
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { (void)scrollView; }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { (void)scrollView; }
    virtual bool scrollViewShouldScrollToTop(ScrollView& scrollView)
    {
        (void)scrollView;
        return true;
    }
    virtual void scrollViewDidScrollToTop(ScrollView& scrollView) { (void)scrollView; }
};

// A view whose bounds origin (the content offset) moves over a larger content area. Scrolling
// comes from its pan recognizer or from the programmatic drag (beginDrag, dragBy, endDrag),
// which calls the delegate in the same order a finger does: will begin dragging, did scroll for
// every move, will end / did end dragging, then, when it moves on by itself, will begin
// decelerating, did scroll and did end decelerating. A drag moves the content by exactly the
// distance dragged, past the edges too when it bounces; letting go beyond an edge springs back
// to it. Animated offsets and deceleration step on clock timers (1/60 s).
class ScrollView : public View {
public:
    static std::shared_ptr<ScrollView> create(const gfx::Rect& frame = {});
    ~ScrollView() override;

    gfx::Size contentSize() const { return contentSize_; }
    void setContentSize(gfx::Size size);
    gfx::Point contentOffset() const { return bounds().origin; }
    void setContentOffset(gfx::Point offset);
    void setContentOffset(gfx::Point offset, bool animated);
    gfx::EdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(gfx::EdgeInsets inset);
    gfx::EdgeInsets scrollIndicatorInsets() const { return indicatorInsets_; }
    void setScrollIndicatorInsets(gfx::EdgeInsets insets) { indicatorInsets_ = insets; }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
    bool isDirectionalLockEnabled() const { return directionalLock_; }
    void setDirectionalLockEnabled(bool locked) { directionalLock_ = locked; }
    bool delaysContentTouches() const { return delaysContentTouches_; }
    void setDelaysContentTouches(bool delays) { delaysContentTouches_ = delays; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }
    // The indicators show for a moment, as after a scroll.
    void flashScrollIndicators();
    enum class IndicatorStyle { Default, Black, White };
    IndicatorStyle indicatorStyle() const { return indicatorStyle_; }
    void setIndicatorStyle(IndicatorStyle style) { indicatorStyle_ = style; }
    // How visible the indicators are now: 1 while the content moves and for a while after it stops,
    // then fading to 0 (no scroll yet: 0).
    double scrollIndicatorOpacity() const;
    // Where the bars are drawn now, in the view's bounds (content) coordinates; empty when a bar does
    // not show (switched off, nothing to scroll that way, or faded out).
    gfx::Rect verticalScrollIndicatorFrame() const;
    gfx::Rect horizontalScrollIndicatorFrame() const;
    static constexpr double kIndicatorThickness = 2.5;
    static constexpr double kIndicatorHold = 0.5;
    static constexpr double kIndicatorFade = 0.3;

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }

    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }
    std::shared_ptr<ScrollViewDelegate> delegate() const { return delegate_.lock(); }
    const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer() const { return pan_; }

    // Observers beside the one delegate, for helpers that ride on a scroll view they do not own
    // (a refresh header above its content). Each is called after the delegate, while its owner
    // lives; one whose owner is gone is skipped and dropped. Removing an observer (any, itself too)
    // from inside a call is safe; one added during a call hears from the next change on.
    using ObserverToken = std::uint64_t;
    using ContentOffsetObserver
        = std::function<void(const gfx::Point& oldOffset, const gfx::Point& newOffset)>;
    using DragEndObserver = std::function<void(bool willDecelerate)>;
    ObserverToken addContentOffsetObserver(std::weak_ptr<void> owner, ContentOffsetObserver observer);
    void removeContentOffsetObserver(ObserverToken token);
    ObserverToken addDragEndObserver(std::weak_ptr<void> owner, DragEndObserver observer);
    void removeDragEndObserver(ObserverToken token);

    // The programmatic drag. dragBy moves the finger: the content follows it, so dragging down
    // (positive dy) lowers the offset. endDrag lets go with a finger velocity in points per second.
    void beginDrag();
    void dragBy(double dx, double dy);
    void endDrag(gfx::Point velocity = {});

    void scrollRectToVisible(const gfx::Rect& rect, bool animated);
    // Scrolls to the top (as a tap on the status bar does), asking the delegate first.
    void scrollToTop();

    // The allowed range of the offset with the insets applied.
    gfx::Point minimumContentOffset() const;
    gfx::Point maximumContentOffset() const;

    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

protected:
    explicit ScrollView(const gfx::Rect& frame);
    // After every change of the offset (before the delegate hears of it).
    virtual void contentOffsetDidChange() { }
    void drawOverSubviews(gfx::DrawingContext& context) const override;

    // Attaches the pan recognizer; create() of every subclass calls it once the object is owned.
    void install();

private:
    template <class Fn> struct Observer {
        ObserverToken token = 0;
        std::weak_ptr<void> owner;
        Fn fn;
    };
    template <class Fn, class... Args> void notify(std::vector<Observer<Fn>>& observers, const Args&... args);

    void applyOffset(gfx::Point offset);
    void animateTo(gfx::Point target, double duration, bool deceleration);
    void stopAnimation();
    void finishAnimation(bool deceleration);
    gfx::Point clamped(gfx::Point offset) const;
    gfx::Point decelerationTarget(gfx::Point velocity) const;
    bool canScrollVertically() const;
    bool canScrollHorizontally() const;
    void onPan();
    // The content moved (or a flash): the bars show and fade once it has been still long enough.
    void showIndicators();

    gfx::Size contentSize_;
    gfx::EdgeInsets contentInset_;
    gfx::EdgeInsets indicatorInsets_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool scrollsToTop_ = true;
    bool directionalLock_ = false;
    bool delaysContentTouches_ = true;
    double decelerationRate_ = 0.998;
    IndicatorStyle indicatorStyle_ = IndicatorStyle::Default;
    // Monotonic time the content last moved; negative before it ever did.
    double lastMove_ = -1;
    bool movedInDrag_ = false;
    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    std::shared_ptr<PanGestureRecognizer> pan_;
    gfx::Point panLast_;

    TimerId animationTimer_ = 0;
    gfx::Point animationFrom_;
    gfx::Point animationTo_;
    double animationStart_ = 0;
    double animationDuration_ = 0;
    bool animationIsDeceleration_ = false;

    ObserverToken nextObserverToken_ = 1;
    std::vector<Observer<ContentOffsetObserver>> offsetObservers_;
    std::vector<Observer<DragEndObserver>> dragEndObservers_;
};

} // namespace platform::ui

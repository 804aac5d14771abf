/*
 * Runs a load-more strip as a small state machine fed by scrolling, taps and the owner. A drag to
 * the end and a tap both lead to beginRefreshing, which leaves Idle before it runs the block, so
 * further triggers are ignored until the owner reports the end. Scrolling is followed through an
 * observer on the scroll view, which detach removes.
 */
#include "KVCommonLibs/KVBase/View/KVRefreshAutoStateFooter.h"

#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TapGestureRecognizer.h"

KVRefreshAutoStateFooter::KVRefreshAutoStateFooter()
    : View({ 0, 0, 320, DefaultHeight })
{
}

KVRefreshAutoStateFooter::~KVRefreshAutoStateFooter()
{
    detach();
}

void KVRefreshAutoStateFooter::prepare()
{
    setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
    setBackgroundColor(platform::gfx::Color::clearColor());
    // The recognizer belongs to this view, so a strong pointer in its handler would form a cycle
    // and keep the footer alive.
    std::weak_ptr<platform::ui::View> weak = sharedView();
    addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<KVRefreshAutoStateFooter>(weak.lock());
            self && self->state_ == Idle)
            self->beginRefreshing();
    }));
}

const std::shared_ptr<platform::ui::Label>& KVRefreshAutoStateFooter::stateLabel()
{
    if (!stateLabel_) {
        stateLabel_ = platform::ui::Label::create(bounds());
        stateLabel_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
        stateLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
        stateLabel_->setBackgroundColor(platform::gfx::Color::clearColor());
        addSubview(stateLabel_);
    }
    return stateLabel_;
}

void KVRefreshAutoStateFooter::setTitle(const std::optional<std::string>& title, State state)
{
    if (!title)
        return;
    titles_[state] = *title;
    // Shows the title of the current state, so setting one for another state leaves the visible
    // text as it was.
    stateLabel()->setText(titleForState(state_));
}

std::string KVRefreshAutoStateFooter::titleForState(State state) const
{
    // A state without a title gives an empty string, which blanks the label.
    auto found = titles_.find(state);
    return found == titles_.end() ? std::string() : found->second;
}

void KVRefreshAutoStateFooter::setState(State state)
{
    state_ = state;
    stateLabel()->setText(titleForState(state));
    setNeedsLayout();
}

void KVRefreshAutoStateFooter::placeSubviews()
{
    // Tests the field and not stateLabel(), so that layout does not create a label nobody asked
    // for.
    if (stateLabel_)
        stateLabel_->setFrame(bounds());
}

void KVRefreshAutoStateFooter::layoutSubviews()
{
    // Always just under the content.
    if (auto scroll = scrollView()) {
        auto f = frame();
        f.origin.y = scroll->contentSize().height;
        f.size.width = scroll->bounds().size.width;
        // Setting a frame during layout can request another layout, so it is skipped when nothing
        // has moved.
        if (!(f == frame()))
            setFrame(f);
    }
    placeSubviews();
}

void KVRefreshAutoStateFooter::detach()
{
    // The observer id belongs to this scroll view, so it is removed before the pointer is dropped.
    // If the scroll view has already gone, there is nothing to remove.
    if (auto scroll = scrollView_.lock())
        scroll->removeContentOffsetObserver(offsetObserver_);
    offsetObserver_ = 0;
    scrollView_.reset();
}

void KVRefreshAutoStateFooter::attachToScrollView(const std::shared_ptr<platform::ui::ScrollView>& scrollView)
{
    if (!scrollView)
        return;
    detach();
    scrollView_ = scrollView;
    setFrame({ 0, scrollView->contentSize().height, scrollView->bounds().size.width, frame().size.height });
    auto inset = scrollView->contentInset();
    // The larger inset lets the content come to rest with the footer in view. With 900 points of
    // content, a 600-point view and a 44-point footer, the furthest resting offset is 344.
    inset.bottom += frame().size.height;
    scrollView->setContentInset(inset);
    scrollView->addSubview(sharedView());
    std::weak_ptr<platform::ui::View> weak = sharedView();
    std::weak_ptr<platform::ui::ScrollView> weakScroll = scrollView;
    // The scroll view keeps this callback, so it holds both objects weakly and does nothing once
    // either has gone.
    offsetObserver_ = scrollView->addContentOffsetObserver(
        weak, [weak, weakScroll](const platform::gfx::Point&, const platform::gfx::Point&) {
            auto self = std::static_pointer_cast<KVRefreshAutoStateFooter>(weak.lock());
            auto scroll = weakScroll.lock();
            if (self && scroll)
                self->follow(*scroll);
        });
}

void KVRefreshAutoStateFooter::follow(platform::ui::ScrollView& scroll)
{
    if (state_ != Idle)
        return;
    // Only a scroll by the user that shows the whole footer loads more, and only under content
    // that fills the view (an empty list does not load by itself).
    const double visibleBottom = scroll.contentOffset().y + scroll.bounds().size.height;
    const double contentHeight = scroll.contentSize().height;
    if (contentHeight <= 0 || contentHeight < scroll.bounds().size.height)
        return;
    // With the same sizes, loading starts at offset 344: 344 + 600 reaches 900 + 44.
    if (scroll.isDragging() && visibleBottom >= contentHeight + frame().size.height)
        beginRefreshing();
}

void KVRefreshAutoStateFooter::beginRefreshing()
{
    if (state_ != Idle)
        return;
    // Comes before the block, which may call endRefreshing at once; that call takes effect only in
    // the Refreshing state.
    setState(Refreshing);
    if (refreshingBlock_) {
        // The copy keeps the closure alive while it runs, even if the block releases the footer.
        auto block = refreshingBlock_;
        block();
    }
}

void KVRefreshAutoStateFooter::endRefreshing()
{
    // A late call after endRefreshingWithNoMoreData must not make the footer active again.
    if (state_ == Refreshing)
        setState(Idle);
}

void KVRefreshAutoStateFooter::endRefreshingWithNoMoreData()
{
    // Has no state check, so an owner can also use it while idle, for instance when the first page
    // already holds everything.
    setState(NoMoreData);
}

void KVRefreshAutoStateFooter::resetNoMoreData()
{
    if (state_ == NoMoreData)
        setState(Idle);
}

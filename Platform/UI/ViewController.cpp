/*
 * Runs a page's life: it loads the view on demand, links parent and child controllers, carries
 * modal presentations through, and keeps a scroll view's insets in step with the bars. A
 * transition has two halves: beginAppearanceTransition moves the state to Appearing or
 * Disappearing, and endAppearanceTransition settles it, both walking down to the children that
 * show. Presenting and dismissing send the begin half at once and leave the end half to
 * finishPresentation or finishDismissal, called directly or from the animation's completion. Those
 * two check the shared links and flags first, because another call may already have completed the
 * work.
 */
#include "Platform/UI/ViewController.h"

#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <algorithm>

namespace platform::ui {

// The view the default loadView makes: it tells its controller around each layout pass.
class ControllerView : public View {
public:
    static std::shared_ptr<ControllerView> create(
        const gfx::Rect& frame, const std::shared_ptr<ViewController>& owner)
    {
        // The owner is held weakly because the controller holds this view strongly; a strong link
        // back would keep both alive for good.
        auto view = std::shared_ptr<ControllerView>(new ControllerView(frame));
        view->owner_ = owner;
        return view;
    }

protected:
    explicit ControllerView(const gfx::Rect& frame)
        : View(frame)
    {
    }
    void layoutSubviews() override
    {
        // The locked pointer keeps the controller alive through the three calls below, even if one
        // of them drops its last other owner.
        auto owner = owner_.lock();
        if (!owner)
            return;
        // Insets are brought up to date first, so the layout hooks of a subclass already read the
        // values that match the current bars.
        owner->adjustScrollViewInsetsForBars();
        owner->viewWillLayoutSubviews();
        owner->viewDidLayoutSubviews();
    }

private:
    std::weak_ptr<ViewController> owner_;
};

namespace {

constexpr double presentationDuration = 0.4;

} // namespace

std::shared_ptr<ViewController> ViewController::create()
{
    return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::ViewController() = default;

ViewController::~ViewController()
{
    for (auto& child : children_)
        child->parent_.reset();
}

// The loadingView_ flag stops recursion: if loadView itself asks for view(), it gets whatever is
// set so far, possibly null, instead of starting a second load. A loadView that sets nothing is
// covered by a plain view of screen size, so viewDidLoad runs with a view in place.
std::shared_ptr<View> ViewController::view()
{
    if (!view_ && !loadingView_) {
        loadingView_ = true;
        loadView();
        if (!view_)
            setView(View::create(Screen::mainScreen().bounds()));
        loadingView_ = false;
        viewDidLoad();
    }
    return view_;
}

// The old view loses its responder link before it is replaced, since it may live on elsewhere and
// would otherwise still pass events to this controller. The new link is weak, so the view does not
// own its controller.
void ViewController::setView(std::shared_ptr<View> view)
{
    if (view_)
        view_->setViewControllerResponder({});
    view_ = std::move(view);
    if (view_)
        view_->setViewControllerResponder(weak_from_this());
}

// sharedController() works only once a shared_ptr owns the object, so a subclass constructor must
// not trigger loading.
void ViewController::loadView()
{
    auto view = ControllerView::create(Screen::mainScreen().bounds(), sharedController());
    view->setBackgroundColor(gfx::Color::whiteColor());
    setView(view);
}

// Switching off needs no code of its own: the adjustment then computes 0 for both bars and
// subtracts what it had recorded. With 64 recorded and a top inset of 74, the inset goes back to
// 10.
void ViewController::setAutomaticallyAdjustsScrollViewInsets(bool adjusts)
{
    adjustsScrollViewInsets_ = adjusts;
    adjustScrollViewInsetsForBars();
}

// Works by difference, so insets set by the page itself survive. barInsetTop_ and barInsetBottom_
// remember the share added earlier, and only the change is applied: a top inset of 10 becomes 74
// when a bar covers 64, then 42 when the bar covers 32. It can therefore run on every layout pass
// without adding up.
void ViewController::adjustScrollViewInsetsForBars()
{
    if (!view_)
        return;
    // The page's own view is preferred; otherwise only the frontmost entry of its subview list is
    // considered, so a scroll view placed later in the list is left alone.
    std::shared_ptr<ScrollView> scroll = std::dynamic_pointer_cast<ScrollView>(view_);
    if (!scroll && !view_->subviews().empty())
        scroll = std::dynamic_pointer_cast<ScrollView>(view_->subviews().front());
    auto previous = std::dynamic_pointer_cast<ScrollView>(insetScrollView_.lock());
    if (previous != scroll && previous) {
        // The page's first subview changed: the one that had the bars' part gives it back.
        gfx::EdgeInsets inset = previous->contentInset();
        inset.top -= barInsetTop_;
        inset.bottom -= barInsetBottom_;
        previous->setContentInset(inset);
    }
    // The recorded shares belong to one particular scroll view. They restart at 0 for a new one,
    // or the first difference would be computed against insets it never received. This also
    // happens when the earlier scroll view has been destroyed and the weak pointer is empty.
    if (previous != scroll) {
        barInsetTop_ = barInsetBottom_ = 0;
        insetScrollView_ = scroll;
    }
    if (!scroll)
        return;
    double top = 0;
    double bottom = 0;
    auto parent = parentViewController();
    if (adjustsScrollViewInsets_ && parent) {
        const gfx::Rect page = view_->bounds();
        // What the navigation bar of the stack this page is in covers of its top (the status bar above
        // the bar is part of it).
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(parent);
            nav && !nav->isNavigationBarHidden() && nav->isViewLoaded()) {
            const auto navView = nav->view();
            const auto& bar = nav->navigationBar();
            // Rectangles can only be compared in a common coordinate space, so the page must sit
            // inside the container's view before its bounds are converted.
            if (bar && view_->isDescendantOfView(navView.get())) {
                const gfx::Rect inNav = view_->convertRectToView(page, navView.get());
                // With a bar ending at 64, a page starting at 0 gets 64 and one starting at 64
                // gets 0. The clamp also turns a page lying wholly below the bar into 0 and never
                // exceeds the page's height.
                top = std::clamp(bar->frame().maxY() - inNav.minY(), 0.0, page.size.height);
            }
        }
        // What the tab bar covers of its bottom.
        if (auto tabs = tabBarController(); tabs && tabs->isViewLoaded()) {
            const auto& bar = tabs->tabBar();
            const auto tabsView = tabs->view();
            if (bar && !bar->isHidden() && view_->isDescendantOfView(tabsView.get())) {
                const gfx::Rect inTabs = view_->convertRectToView(page, tabsView.get());
                // A page reaching down to 568 with a tab bar starting at 519 gets 49; one that
                // ends above the bar gives a negative number, clamped to 0.
                bottom = std::clamp(inTabs.maxY() - bar->frame().minY(), 0.0, page.size.height);
            }
        }
    }
    if (top == barInsetTop_ && bottom == barInsetBottom_)
        return;
    const gfx::EdgeInsets old = scroll->contentInset();
    // Must be read before the insets change, because resting at the top means an offset of exactly
    // minus the old top inset. A scroll in progress is left out so that the finger or the momentum
    // is not overridden.
    const bool atTop
        = scroll->contentOffset().y == -old.top && !scroll->isDragging() && !scroll->isDecelerating();
    gfx::EdgeInsets inset = old;
    inset.top += top - barInsetTop_;
    inset.bottom += bottom - barInsetBottom_;
    gfx::EdgeInsets indicators = scroll->scrollIndicatorInsets();
    indicators.top += top - barInsetTop_;
    indicators.bottom += bottom - barInsetBottom_;
    // Recorded before the setters run, so an adjustment triggered from inside them compares
    // against the new amounts and does not add the difference twice.
    barInsetTop_ = top;
    barInsetBottom_ = bottom;
    scroll->setContentInset(inset);
    scroll->setScrollIndicatorInsets(indicators);
    if (atTop)
        scroll->setContentOffset({ scroll->contentOffset().x, -inset.top });
}

void ViewController::setTitle(std::string title)
{
    title_ = std::move(title);
    navigationItem()->setTitle(title_);
    tabBarItem()->setTitle(title_);
}

// Created on first request from the current title, so a title set earlier is not lost.
std::shared_ptr<NavigationItem> ViewController::navigationItem()
{
    if (!navigationItem_)
        navigationItem_ = NavigationItem::create(title_);
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem()
{
    if (!tabBarItem_)
        tabBarItem_ = TabBarItem::create(title_);
    return tabBarItem_;
}

// Passing null discards the item, and the next tabBarItem() call builds a fresh one from the
// title.
void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item)
{
    tabBarItem_ = std::move(item);
    if (auto tabs = tabBarController())
        tabs->viewControllersDidChange();
}

// Null, the controller itself and a child already held here are ignored. A child of another parent
// leaves that one first and so hears didMove with null before willMove with the new parent. During
// willMove its parentViewController() is still null.
void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child)
{
    if (!child || child.get() == this)
        return;
    auto self = sharedController();
    if (child->parentViewController() == self)
        return;
    if (child->parentViewController())
        child->removeFromParentViewController();
    child->willMoveToParentViewController(self);
    children_.push_back(child);
    child->parent_ = self;
}

void ViewController::removeFromParentViewController()
{
    auto parent = parentViewController();
    if (!parent)
        return;
    // The parent's list may hold the last strong reference, so self keeps this object alive until
    // the callback has returned.
    auto self = sharedController();
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    // Cleared before the callback, so that parentViewController() already answers null inside it.
    parent_.reset();
    didMoveToParentViewController(nullptr);
}

std::shared_ptr<NavigationController> ViewController::navigationController() const
{
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p))
            return nav;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const
{
    for (auto p = parentViewController(); p; p = p->parentViewController()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p))
            return tabs;
    }
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::outermost()
{
    auto top = sharedController();
    while (auto parent = top->parentViewController())
        top = parent;
    return top;
}

// Only the outermost controller of a presented page carries the presenting_ link, so a nested
// child is answered through its ancestor.
std::shared_ptr<ViewController> ViewController::presentingViewController() const
{
    auto self = const_cast<ViewController*>(this)->outermost();
    return self->presenting_.lock();
}

void ViewController::presentViewController(
    const std::shared_ptr<ViewController>& controller, bool animated, std::function<void()> completion)
{
    // A controller that is already presented, or has a parent, is refused: its view belongs to
    // another place. Modal pages stack by presenting from the topmost one, since each host holds a
    // single presented_.
    if (!controller || controller->presentingViewController() || controller->parentViewController())
        return;
    auto host = outermost();
    if (host->presented_ || !host->isViewLoaded())
        return;
    auto window = host->view()->window();
    if (!window)
        return;
    // The links and the flag are set before view() may load the page, so viewDidLoad can already
    // see its presenter and isBeingPresented().
    host->presented_ = controller;
    controller->presenting_ = host;
    controller->beingPresented_ = true;

    auto view = controller->view();
    host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    gfx::Rect bounds = window->bounds();
    if (controller->presentationStyle_ == ModalPresentationStyle::CurrentContext
        || controller->presentationStyle_ == ModalPresentationStyle::OverCurrentContext)
        bounds = host->view()->convertRectToView(host->view()->bounds(), window.get());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // The sliding page starts one full height below its place: in a window 568 high it begins at y
    // 568 and moves to 0.
    if (animated && controller->transitionStyle_ == ModalTransitionStyle::CoverVertical)
        view->setFrame({ { bounds.origin.x, bounds.origin.y + bounds.size.height }, bounds.size });
    else
        view->setFrame(bounds);
    window->addSubview(view);
    if (!animated) {
        host->finishPresentation(controller, std::move(completion));
        return;
    }
    // The completion holds the new page strongly but the host weakly. If the host is destroyed
    // during the animation, neither the end of the transition nor the caller's completion runs.
    auto weakHost = std::weak_ptr<ViewController>(host);
    View::animateWithDuration(
        presentationDuration, 0, AnimationOptionCurveEaseInOut,
        [view, bounds] {
            view->setFrame(bounds);
            view->setAlpha(1);
        },
        [weakHost, controller, completion = std::move(completion)](bool) mutable {
            if (auto host = weakHost.lock())
                host->finishPresentation(controller, std::move(completion));
        });
}

// May be reached twice for one presentation: early from a dismissal that interrupts it, then from
// the animation. The first call clears beingPresented_, so the second returns and no appearance
// call is repeated.
void ViewController::finishPresentation(
    const std::shared_ptr<ViewController>& presented, std::function<void()> completion)
{
    if (presented_ != presented || !presented->beingPresented_)
        return;
    // A full-screen presentation takes the presenter's view off the screen until it is dismissed.
    if (presented->presentationStyle_ == ModalPresentationStyle::FullScreen && isViewLoaded())
        view_->removeFromSuperview();
    presented->beingPresented_ = false;
    // As on the phone: the page that came hears "did appear" before the one it covers hears "did disappear".
    presented->endAppearanceTransition();
    endAppearanceTransition();
    if (completion)
        completion();
}

// If A presents B and B presents C, asking A removes B and C, while asking B or C removes C alone.
// The presenter is the controller that stays, and it carries out the final step.
void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion)
{
    std::shared_ptr<ViewController> presenter;
    auto self = outermost();
    if (self->presented_)
        presenter = self;
    else
        presenter = self->presenting_.lock();
    if (!presenter || !presenter->presented_)
        return;
    // Finish a presentation still under way first, so both ends see a complete transition.
    if (presenter->presented_->beingPresented_)
        presenter->finishPresentation(presenter->presented_, {});

    // Ordered from the page nearest the presenter to the topmost; finishDismissal relies on the
    // first entry being the presenter's own presented_.
    std::vector<std::shared_ptr<ViewController>> leaving;
    for (auto c = presenter->presented_; c; c = c->presented_)
        leaving.push_back(c);
    auto top = leaving.back();
    auto window = top->isViewLoaded() ? top->view_->window() : nullptr;
    for (auto& c : leaving)
        c->beingDismissed_ = true;
    // Only the topmost page is told that it will disappear, as those beneath it went through that
    // when they were covered.
    top->beginAppearanceTransition(false, animated);
    presenter->beginAppearanceTransition(true, animated);
    // The presenter's view must be back in the window before the animation starts, so it shows
    // while the top page moves away. If the first page's view was itself taken out by a later
    // presentation, the top view serves as the reference instead.
    if (window && presenter->isViewLoaded() && !presenter->view_->superview()) {
        // Back under the first controller it presented, where it was before.
        auto first = leaving.front();
        presenter->view_->setFrame(window->bounds());
        if (first->isViewLoaded() && first->view_->superview() == window)
            window->insertSubviewBelow(presenter->view_, first->view_);
        else
            window->insertSubviewBelow(presenter->view_, top->view_);
    }
    if (!animated || !window) {
        presenter->finishDismissal(leaving, std::move(completion));
        return;
    }
    auto view = top->view_;
    gfx::Rect bounds = window->bounds();
    bool slide = top->transitionStyle_ == ModalTransitionStyle::CoverVertical;
    auto weakPresenter = std::weak_ptr<ViewController>(presenter);
    View::animateWithDuration(
        presentationDuration, 0, AnimationOptionCurveEaseInOut,
        [view, bounds, slide] {
            if (slide)
                view->setFrame({ { 0, bounds.size.height }, bounds.size });
            else
                view->setAlpha(0);
        },
        [weakPresenter, leaving, completion = std::move(completion)](bool) mutable {
            if (auto presenter = weakPresenter.lock())
                presenter->finishDismissal(leaving, std::move(completion));
        });
}

// When two dismissals overlap, the first to finish empties presented_, so the other fails the
// check here and ends without running its completion.
void ViewController::finishDismissal(
    const std::vector<std::shared_ptr<ViewController>>& leaving, std::function<void()> completion)
{
    if (leaving.empty() || presented_ != leaving.front())
        return;
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        auto& c = *it;
        if (c->isViewLoaded()) {
            c->view_->removeFromSuperview();
            // Undoes the fade, so the same controller is opaque when presented again.
            c->view_->setAlpha(1);
        }
    }
    // Cleared before the callbacks, so in its viewDidAppear the presenter counts as presenting
    // nothing and may present a new page.
    presented_.reset();
    // The mirror of presenting: the presenter hears "did appear" before the dismissed pages hear
    // "did disappear" (they still know their presenter then, and that they are being dismissed).
    endAppearanceTransition();
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        auto& c = *it;
        c->endAppearanceTransition();
        c->presented_.reset();
        c->presenting_.reset();
        c->beingDismissed_ = false;
    }
    if (completion)
        completion();
}

void ViewController::setEdgesForExtendedLayout(unsigned edges)
{
    edgesForExtendedLayout_ = edges;
    layoutFlagsDidChange();
}

void ViewController::setExtendedLayoutIncludesOpaqueBars(bool includes)
{
    includesOpaqueBars_ = includes;
    layoutFlagsDidChange();
}

// The flags are read by the container, so its view is marked for layout; without a parent, or with
// the parent's view unloaded, nothing has to be redone.
void ViewController::layoutFlagsDidChange()
{
    if (auto parent = parentViewController(); parent && parent->isViewLoaded())
        parent->view_->setNeedsLayout();
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    // The controller that decides is the one on top of the key window.
    Application::shared().setStatusBarStyle(preferredStatusBarStyle());
    Application::shared().setStatusBarHidden(prefersStatusBarHidden());
}

// Returns a separate list, so callbacks made while walking it may add or remove children without
// disturbing the loop.
std::vector<std::shared_ptr<ViewController>> ViewController::appearanceChildren() const
{
    std::vector<std::shared_ptr<ViewController>> showing;
    if (!view_)
        return showing;
    for (auto& child : children_) {
        if (child->isViewLoaded() && child->view_->isDescendantOfView(view_.get()))
            showing.push_back(child);
    }
    return showing;
}

// The state changes before the hook runs, so a nested call in the same direction does nothing. A
// transition can be reversed halfway: a page still Appearing that is told to disappear gets
// viewWillDisappear without a viewDidAppear. The animated flag is stored for the closing call,
// which takes no argument.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared)
            return;
        loadViewIfNeeded();
        appearance_ = Appearance::Appearing;
        transitionAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)
            return;
        appearance_ = Appearance::Disappearing;
        transitionAnimated_ = animated;
        viewWillDisappear(animated);
    }
    for (auto& child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    bool animated = transitionAnimated_;
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        // No transition is open, so the children are not visited either; extra calls are harmless.
        return;
    }
    for (auto& child : appearanceChildren())
        child->endAppearanceTransition();
}

// Events climb the view tree first, then go to the parent, and from an outermost page to its
// presenter. It reads view_ directly, so asking never loads a view.
std::shared_ptr<Responder> ViewController::nextResponder() const
{
    if (view_) {
        if (auto superview = view_->superview())
            return superview;
    }
    if (auto parent = parentViewController())
        return parent;
    return presentingViewController();
}

} // namespace platform::ui

/*
 * Shows one child controller's view at a time, with a tab bar along the bottom. Changes of the
 * selection end in show, which updates the bar, swaps the views and brackets the swap with
 * appearance transitions when this controller is on screen. setViewControllers replaces the
 * children as a whole and keeps the selected one if it remains. layoutTabs then places bar and
 * page, and runs again on layout passes and when the selected navigation stack changes. The bar
 * and the view may come into being in either order, so the methods check for each.
 */
#include "Platform/UI/TabBarController.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <algorithm>

namespace platform::ui {

namespace {

// Must agree with the height TabBar::sizeThatFits returns.
constexpr double tabBarHeight = 49;

} // namespace

std::shared_ptr<TabBarController> TabBarController::create()
{
    return std::shared_ptr<TabBarController>(new TabBarController());
}

const std::shared_ptr<TabBar>& TabBarController::tabBar()
{
    if (!tabBar_) {
        // Stored before viewControllersDidChange runs, which does nothing while there is no bar.
        // The action holds a weak pointer because this controller owns the bar.
        tabBar_ = TabBar::create();
        std::weak_ptr<TabBarController> weak = std::static_pointer_cast<TabBarController>(shared_from_this());
        tabBar_->setSelectAction([weak](long index) {
            if (auto tabs = weak.lock())
                tabs->selectTabByUser(index);
        });
        viewControllersDidChange();
    }
    return tabBar_;
}

void TabBarController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    (void)animated;
    auto self = sharedController();
    // A copy, since children_ is replaced below while the old list is still needed for comparison.
    auto old = viewControllers();
    auto previous = selectedViewController();
    bool onScreen = appearance() == Appearance::Appeared && isViewLoaded();
    std::vector<std::shared_ptr<ViewController>> list;
    for (auto& c : controllers) {
        // Nulls and repeats are dropped: A, null, A, B becomes A, B.
        if (c && std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    }
    for (auto& c : list) {
        if (std::find(old.begin(), old.end(), c) == old.end()) {
            // A newcomer leaves its former parent first, so it is never the child of two
            // controllers.
            if (c->parentViewController())
                c->removeFromParentViewController();
            c->willMoveToParentViewController(self);
            c->parent_ = self;
        }
    }
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& c : old) {
        if (std::find(list.begin(), list.end(), c) == list.end())
            removed.push_back(c);
    }
    for (auto& c : removed)
        c->willMoveToParentViewController(nullptr);
    // The selection stays with the same controller when it remains, else the first tab.
    long index = list.empty() ? -1 : 0;
    if (previous) {
        // With B selected, the new list C, A, B gives index 2, while C, A gives 0.
        auto it = std::find(list.begin(), list.end(), previous);
        if (it != list.end())
            index = it - list.begin();
    }
    auto next = index >= 0 ? list[static_cast<std::size_t>(index)] : nullptr;
    if (onScreen && previous && previous != next)
        previous->beginAppearanceTransition(false, false);
    if (previous && previous != next && previous->isViewLoaded())
        previous->view()->removeFromSuperview();
    children_ = list;
    // Cleared so that show finds no previous controller; otherwise it would run the old page's
    // disappearance a second time.
    selectedIndex_ = -1;
    for (auto& c : removed) {
        c->parent_.reset();
        c->didMoveToParentViewController(nullptr);
    }
    if (onScreen && previous && previous != next)
        previous->endAppearanceTransition();
    for (auto& c : list) {
        if (std::find(old.begin(), old.end(), c) == old.end())
            c->didMoveToParentViewController(self);
    }
    viewControllersDidChange();
    if (index >= 0) {
        // The page is still in place, so index and layout are enough. The bar needs no new
        // selection, as setItems drops only one that is missing from the new items.
        if (previous == next) {
            selectedIndex_ = index;
            layoutTabs();
        } else {
            show(index);
        }
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    auto& list = viewControllers();
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<long>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(selectedIndex_)];
}

void TabBarController::setSelectedIndex(long index)
{
    if (index < 0 || index >= static_cast<long>(viewControllers().size()))
        return;
    show(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller)
{
    auto& list = viewControllers();
    auto it = std::find(list.begin(), list.end(), controller);
    if (it != list.end())
        show(it - list.begin());
}

// Path of a touch on the bar. Unlike the setters it asks the delegate first, and a refusal leaves
// page and bar as they are. Touching the selected tab again is reported too, although show then
// changes no page.
void TabBarController::selectTabByUser(long index)
{
    auto& list = viewControllers();
    if (index < 0 || index >= static_cast<long>(list.size()))
        return;
    auto controller = list[static_cast<std::size_t>(index)];
    auto delegate = delegate_.lock();
    if (delegate && !delegate->shouldSelectViewController(*this, *controller))
        return;
    show(index);
    if (delegate)
        delegate->didSelectViewController(*this, *controller);
}

// Callers must pass an index within the list; it is not checked here.
void TabBarController::show(long index)
{
    auto previous = selectedViewController();
    auto next = viewControllers()[static_cast<std::size_t>(index)];
    selectedIndex_ = index;
    // Comes before the early return, so the bar is brought in line even when the page stays the
    // same.
    if (tabBar_)
        tabBar_->setSelectedItem(next->tabBarItem());
    if (previous == next)
        return;
    bool onScreen = appearance() == Appearance::Appeared && isViewLoaded();
    // Before this controller's view is loaded, only index and bar change; viewDidLoad inserts the
    // selected page later.
    if (isViewLoaded())
        next->loadViewIfNeeded();
    if (onScreen && previous)
        previous->beginAppearanceTransition(false, false);
    if (onScreen)
        next->beginAppearanceTransition(true, false);
    if (isViewLoaded()) {
        // A view that has meanwhile moved to another superview is left where it is.
        if (previous && previous->isViewLoaded() && previous->view()->superview() == view_)
            previous->view()->removeFromSuperview();
        view_->insertSubviewBelow(next->view(), tabBar());
    }
    // The new page gets its frame before its appearance transition ends.
    layoutTabs();
    if (onScreen && previous)
        previous->endAppearanceTransition();
    if (onScreen)
        next->endAppearanceTransition();
}

void TabBarController::viewControllersDidChange()
{
    if (!tabBar_)
        return;
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (auto& c : viewControllers())
        items.push_back(c->tabBarItem());
    tabBar_->setItems(std::move(items));
    if (auto selected = selectedViewController())
        tabBar_->setSelectedItem(selected->tabBarItem());
}

void TabBarController::navigationStackDidChange(NavigationController& navigationController)
{
    // A push or pop may change whether the bar is hidden, but that matters only for the stack on
    // show.
    if (selectedViewController().get() == &navigationController)
        layoutTabs();
}

void TabBarController::viewDidLoad()
{
    // Calls tabBar() to create the bar if needed; it must be a subview before a page can be
    // inserted below it.
    view_->addSubview(tabBar());
    if (auto selected = selectedViewController())
        view_->insertSubviewBelow(selected->view(), tabBar_);
    layoutTabs();
}

void TabBarController::viewWillLayoutSubviews()
{
    layoutTabs();
}

std::vector<std::shared_ptr<ViewController>> TabBarController::appearanceChildren() const
{
    if (auto selected = selectedViewController())
        return { selected };
    return {};
}

bool TabBarController::hidesBar() const
{
    auto nav = std::dynamic_pointer_cast<NavigationController>(selectedViewController());
    if (!nav)
        return false;
    auto& stack = nav->viewControllers();
    // The whole stack counts, not just its top, so the bar stays hidden for pages pushed after the
    // one that asked for it.
    return std::any_of(
        stack.begin(), stack.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
}

void TabBarController::layoutTabs()
{
    if (!view_ || !tabBar_)
        return;
    gfx::Rect bounds = view_->bounds();
    bool hidden = hidesBar();
    tabBar_->setFrame({ { 0, bounds.size.height - tabBarHeight }, { bounds.size.width, tabBarHeight } });
    tabBar_->setHidden(hidden);
    auto selected = selectedViewController();
    // The bar stays above the pages only: views added on top later (popups, overlays) stay above it.
    if (selected && selected->isViewLoaded() && selected->view()->superview() == view_)
        view_->insertSubviewAbove(tabBar_, selected->view());
    else
        view_->bringSubviewToFront(tabBar_);
    if (!selected || !selected->isViewLoaded() || selected->view()->superview() != view_)
        return;
    // The page that decides whether content runs under the bar is the top of a navigation stack.
    std::shared_ptr<ViewController> decider = selected;
    if (auto nav = std::dynamic_pointer_cast<NavigationController>(selected); nav && nav->topViewController())
        decider = nav->topViewController();
    // The page runs under the bar when the bar is hidden, or when the page extends to the bottom
    // edge and the bar is translucent or opaque bars are accepted.
    bool under = hidden
        || ((decider->edgesForExtendedLayout() & RectEdgeBottom)
            && (tabBar_->isTranslucent() || decider->extendedLayoutIncludesOpaqueBars()));
    // In a view 480 high the bar starts at 431; the page is 480 high when it runs under the bar
    // and 431 when it does not.
    double height = under ? bounds.size.height : bounds.size.height - tabBarHeight;
    // The lower limit keeps the height from going negative in a view shorter than the bar.
    selected->view()->setFrame({ { 0, 0 }, { bounds.size.width, std::max(0.0, height) } });
    // Done last, once the frames of bar and page are set.
    if (decider->isViewLoaded())
        decider->adjustScrollViewInsetsForBars();
}

} // namespace platform::ui

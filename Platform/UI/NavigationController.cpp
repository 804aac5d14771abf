#include "Platform/UI/NavigationController.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/View.h"

#include "Platform/UI/Touch.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace platform::ui {

namespace {

constexpr double transitionDuration = 0.35;
constexpr double barHeight = 44;
constexpr double edgeWidth = 30;

// The pop gesture's own delegate: no pop on a one-page stack or while a transition runs.
// The back drag starts only at the left edge and only rightward, so drags inside the page (a table
// row's swipe to delete, a pager, a slider) stay with the page.
class EdgePopGestureRecognizer : public PanGestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create(Action action)
    {
        auto recognizer = std::shared_ptr<EdgePopGestureRecognizer>(new EdgePopGestureRecognizer());
        recognizer->addAction(std::move(action));
        return recognizer;
    }

protected:
    void touchesBegan(const TouchSet& touches, const Event& event) override
    {
        PanGestureRecognizer::touchesBegan(touches, event);
        if (state() == GestureRecognizerState::Possible && activeTouches().size() == touches.size()
            && locationInView(view().get()).x > edgeWidth)
            setState(GestureRecognizerState::Failed);
    }
    void touchesMoved(const TouchSet& touches, const Event& event) override
    {
        if (state() == GestureRecognizerState::Possible) {
            const gfx::Point moved = translationInView(nullptr);
            if (std::hypot(moved.x, moved.y) >= hysteresis
                && !(moved.x > 0 && std::abs(moved.x) >= std::abs(moved.y))) {
                setState(GestureRecognizerState::Failed);
                return;
            }
        }
        PanGestureRecognizer::touchesMoved(touches, event);
    }
};

class PopGestureDelegate : public GestureRecognizerDelegate {
public:
    explicit PopGestureDelegate(std::weak_ptr<NavigationController> owner)
        : owner_(std::move(owner))
    {
    }
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override
    {
        auto owner = owner_.lock();
        return owner && owner->viewControllers().size() > 1 && !owner->isTransitioning();
    }

private:
    std::weak_ptr<NavigationController> owner_;
};

bool contains(
    const std::vector<std::shared_ptr<ViewController>>& list, const std::shared_ptr<ViewController>& c)
{
    return std::find(list.begin(), list.end(), c) != list.end();
}

// The pages of a stack, for membership questions that must not scan the stack once per page.
std::unordered_set<const ViewController*> pagesOf(const std::vector<std::shared_ptr<ViewController>>& list)
{
    std::unordered_set<const ViewController*> pages;
    pages.reserve(list.size());
    for (auto& c : list)
        pages.insert(c.get());
    return pages;
}

} // namespace

struct NavigationController::Transition {
    std::shared_ptr<ViewController> from;
    std::shared_ptr<ViewController> to;
    std::vector<std::shared_ptr<ViewController>> added;
    std::vector<std::shared_ptr<ViewController>> removed;
    bool animated = false;
    bool onScreen = false;
};

NavigationController::~NavigationController() = default;

std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root)
{
    return create(std::move(root), {});
}

std::shared_ptr<NavigationController> NavigationController::create(
    std::shared_ptr<ViewController> root, BarFactory barFactory)
{
    auto nav = std::shared_ptr<NavigationController>(new NavigationController(std::move(barFactory)));
    if (root)
        nav->setViewControllers({ root }, false);
    return nav;
}

NavigationController::NavigationController(BarFactory barFactory)
    : barFactory_(std::move(barFactory))
{
}

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar()
{
    if (!bar_) {
        bar_ = barFactory_ ? barFactory_() : nullptr;
        if (!bar_)
            bar_ = NavigationBar::create();
        std::weak_ptr<NavigationController> weak = sharedNavigationController();
        bar_->setBackAction([weak] {
            if (auto nav = weak.lock())
                nav->popViewControllerAnimated(true);
        });
        bar_->setTranslucencyHandler([weak] {
            if (auto nav = weak.lock())
                nav->layoutStack();
        });
        updateBarItems();
    }
    return bar_;
}

std::shared_ptr<GestureRecognizer> NavigationController::interactivePopGestureRecognizer()
{
    if (!popGesture_) {
        std::weak_ptr<NavigationController> weak = sharedNavigationController();
        popGesture_ = EdgePopGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
            if (auto nav = weak.lock())
                nav->handleInteractivePop(recognizer);
        });
        defaultPopDelegate_ = std::make_shared<PopGestureDelegate>(weak);
        popGesture_->setDelegate(defaultPopDelegate_);
    }
    return popGesture_;
}

void NavigationController::handleInteractivePop(GestureRecognizer& recognizer)
{
    auto* pan = dynamic_cast<PanGestureRecognizer*>(&recognizer);
    if (!pan || !isViewLoaded())
        return;
    auto* root = view().get();
    if (recognizer.state() == GestureRecognizerState::Began) {
        gfx::Point at = recognizer.locationInView(root);
        gfx::Point moved = pan->translationInView(root);
        popGestureFromEdge_ = at.x - moved.x <= edgeWidth;
    } else if (recognizer.state() == GestureRecognizerState::Ended) {
        if (popGestureFromEdge_ && pan->translationInView(root).x > root->bounds().size.width / 3)
            popViewControllerAnimated(true);
        popGestureFromEdge_ = false;
    }
}

void NavigationController::viewDidLoad()
{
    auto root = view();
    root->addSubview(navigationBar());
    root->addGestureRecognizer(interactivePopGestureRecognizer());
    if (auto top = topViewController()) {
        auto v = top->view();
        root->insertSubviewBelow(v, bar_);
    }
    layoutStack();
}

void NavigationController::viewWillLayoutSubviews()
{
    layoutStack();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    auto& stack = childViewControllers();
    return stack.empty() ? nullptr : stack.back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const
{
    auto top = topViewController();
    if (!top)
        return nullptr;
    auto shown = top;
    while (auto presented = shown->presentedViewController())
        shown = presented;
    // What this controller presents covers the stack too.
    if (auto presented = presentedViewController()) {
        shown = presented;
        while (auto next = shown->presentedViewController())
            shown = next;
    }
    return shown;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::appearanceChildren() const
{
    if (transition_)
        return {};
    auto top = topViewController();
    if (!top)
        return {};
    return { top };
}

void NavigationController::pushViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    if (!controller || contains(viewControllers(), controller) || controller->parentViewController())
        return;
    auto stack = viewControllers();
    stack.push_back(controller);
    changeStack(std::move(stack), animated, Direction::Push);
}

std::shared_ptr<ViewController> NavigationController::popViewControllerAnimated(bool animated)
{
    finishTransition();
    auto stack = viewControllers();
    if (stack.size() < 2)
        return nullptr;
    auto popped = stack.back();
    stack.pop_back();
    changeStack(std::move(stack), animated, Direction::Pop);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated)
{
    finishTransition();
    auto stack = viewControllers();
    auto it = std::find(stack.begin(), stack.end(), controller);
    if (it == stack.end() || it + 1 == stack.end())
        return {};
    std::vector<std::shared_ptr<ViewController>> popped(it + 1, stack.end());
    stack.erase(it + 1, stack.end());
    changeStack(std::move(stack), animated, Direction::Pop);
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewControllerAnimated(
    bool animated)
{
    auto& stack = viewControllers();
    if (stack.empty())
        return {};
    return popToViewController(stack.front(), animated);
}

void NavigationController::setViewControllers(
    std::vector<std::shared_ptr<ViewController>> controllers, bool animated)
{
    // The same page twice, or a page of another container, cannot join.
    std::vector<std::shared_ptr<ViewController>> stack;
    std::unordered_set<const ViewController*> joined;
    joined.reserve(controllers.size());
    auto self = sharedNavigationController();
    for (auto& c : controllers) {
        if (!c || joined.count(c.get()))
            continue;
        if (auto parent = c->parentViewController(); parent && parent != self)
            continue;
        joined.insert(c.get());
        stack.push_back(std::move(c));
    }
    auto oldTop = topViewController();
    Direction direction = Direction::Replace;
    if (oldTop && !stack.empty() && oldTop != stack.back())
        direction = joined.count(oldTop.get()) ? Direction::Push : Direction::Replace;
    if (oldTop && !stack.empty() && contains(viewControllers(), stack.back()))
        direction = Direction::Pop;
    changeStack(std::move(stack), animated, direction);
}

void NavigationController::changeStack(
    std::vector<std::shared_ptr<ViewController>> stack, bool animated, Direction direction)
{
    finishTransition();
    auto self = sharedNavigationController();
    auto old = viewControllers();
    auto transition = std::make_unique<Transition>();
    transition->from = topViewController();
    transition->to = stack.empty() ? nullptr : stack.back();
    // Set lookups keep a change of a deep stack linear in its depth.
    auto oldPages = pagesOf(old);
    auto newPages = pagesOf(stack);
    for (auto& c : stack) {
        if (!oldPages.count(c.get()))
            transition->added.push_back(c);
    }
    for (auto& c : old) {
        if (!newPages.count(c.get()))
            transition->removed.push_back(c);
    }
    bool onScreen = appearance() == Appearance::Appeared && isViewLoaded();
    transition->onScreen = onScreen;
    transition->animated = animated && onScreen && transition->from && transition->to
        && transition->from != transition->to && View::areAnimationsEnabled();

    for (auto& c : transition->added)
        c->willMoveToParentViewController(self);
    for (auto& c : transition->removed)
        c->willMoveToParentViewController(nullptr);
    for (auto& c : transition->added)
        c->parent_ = self;
    children_ = std::move(stack);
    updateBarItems();

    auto from = transition->from;
    auto to = transition->to;
    bool changesTop = from != to;
    if (!changesTop || !to) {
        if (!to && from && onScreen) {
            from->beginAppearanceTransition(false, false);
            if (from->isViewLoaded())
                from->view()->removeFromSuperview();
            from->endAppearanceTransition();
        }
        transition_ = std::move(transition);
        finishTransition();
        return;
    }
    bool push = direction != Direction::Pop;
    for (auto& c : transition->added)
        c->movingToParent_ = true;
    for (auto& c : transition->removed)
        c->movingFromParent_ = true;
    if (auto delegate = delegate_.lock())
        delegate->willShowViewController(*this, *to, transition->animated);
    if (auto tabs = tabBarController())
        tabs->navigationStackDidChange(*this);

    if (isViewLoaded()) {
        auto root = view();
        auto toView = to->view();
        if (onScreen && from)
            from->beginAppearanceTransition(false, transition->animated);
        if (onScreen)
            to->beginAppearanceTransition(true, transition->animated);
        gfx::Rect content = contentFrameFor(*to);
        root->insertSubviewBelow(toView, navigationBar());
        if (!push && from && from->isViewLoaded())
            root->insertSubviewBelow(toView, from->view());
        toView->setFrame(content);
        to->adjustScrollViewInsetsForBars();
        // A stack changed while the controller is still coming on screen (a container's slide-in not
        // yet over): the old top goes, and the new one is on its way in, so the controller's own
        // did-appear reaches it.
        if (!onScreen && appearance() == Appearance::Appearing) {
            if (from && from->appearance() != Appearance::Disappeared) {
                from->beginAppearanceTransition(false, false);
                from->endAppearanceTransition();
            }
            to->beginAppearanceTransition(true, false);
        }
        if (transition->animated) {
            double width = root->bounds().size.width;
            gfx::Rect start = content;
            start.origin.x += push ? width : -width * 0.3;
            toView->setFrame(start);
            auto fromView = from->view();
            gfx::Rect fromEnd = fromView->frame();
            fromEnd.origin.x += push ? -width * 0.3 : width;
            transition_ = std::move(transition);
            Transition* pending = transition_.get();
            std::weak_ptr<NavigationController> weak = self;
            View::animateWithDuration(
                transitionDuration, 0, AnimationOptionCurveEaseInOut,
                [toView, content, fromView, fromEnd] {
                    toView->setFrame(content);
                    fromView->setFrame(fromEnd);
                },
                [weak, pending](bool) {
                    auto nav = weak.lock();
                    if (nav && nav->transition_.get() == pending)
                        nav->finishTransition();
                });
            return;
        }
    }
    transition_ = std::move(transition);
    finishTransition();
}

void NavigationController::finishTransition()
{
    if (!transition_)
        return;
    auto transition = std::move(transition_);
    auto self = sharedNavigationController();
    auto& from = transition->from;
    auto& to = transition->to;
    if (from && from != to && from->isViewLoaded() && from->view()->superview() == view_)
        from->view()->removeFromSuperview();
    if (transition->onScreen && from != to) {
        if (from)
            from->endAppearanceTransition();
        if (to)
            to->endAppearanceTransition();
    }
    layoutStack();
    for (auto& c : transition->removed) {
        if (c->isViewLoaded() && c->view()->superview() == view_)
            c->view()->removeFromSuperview();
        c->parent_.reset();
        c->movingFromParent_ = false;
        c->didMoveToParentViewController(nullptr);
    }
    for (auto& c : transition->added) {
        c->movingToParent_ = false;
        c->didMoveToParentViewController(self);
    }
    if (to && from != to) {
        if (auto delegate = delegate_.lock())
            delegate->didShowViewController(*this, *to, transition->animated);
    }
}

void NavigationController::updateBarItems()
{
    if (!bar_)
        return;
    std::vector<std::shared_ptr<NavigationItem>> items;
    for (auto& c : viewControllers())
        items.push_back(c->navigationItem());
    bar_->setItems(std::move(items));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    (void)animated;
    barHidden_ = hidden;
    if (bar_)
        bar_->setHidden(hidden);
    layoutStack();
}

gfx::Rect NavigationController::contentFrameFor(const ViewController& controller) const
{
    if (!view_)
        return {};
    gfx::Rect bounds = view_->bounds();
    double top = 0;
    if (!barHidden_ && bar_) {
        bool under = (controller.edgesForExtendedLayout() & RectEdgeTop)
            && (bar_->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
        if (!under)
            top = bar_->frame().maxY();
    }
    return { { 0, top }, { bounds.size.width, std::max(0.0, bounds.size.height - top) } };
}

void NavigationController::keepBarAbovePages()
{
    // The bar covers the pages' views only: views laid over the whole controller (progress overlays,
    // popups) stay above it, as they do on the platform.
    if (bar_->superview() != view_) {
        view_->addSubview(bar_);
        return;
    }
    auto indexOf = [this](const View* view) {
        const auto& subviews = view_->subviews();
        for (std::size_t i = 0; i < subviews.size(); ++i) {
            if (subviews[i].get() == view)
                return static_cast<long>(i);
        }
        return -1L;
    };
    for (auto& child : childViewControllers()) {
        if (!child->isViewLoaded())
            continue;
        auto page = child->view();
        if (indexOf(page.get()) > indexOf(bar_.get()))
            view_->insertSubviewAbove(bar_, page);
    }
}

void NavigationController::layoutStack()
{
    if (!view_)
        return;
    gfx::Rect bounds = view_->bounds();
    double statusBar = Application::shared().isStatusBarHidden() ? 0 : 20;
    if (bar_) {
        bar_->setFrame({ { 0, statusBar }, { bounds.size.width, barHeight } });
        bar_->setHidden(barHidden_);
        keepBarAbovePages();
    }
    if (transition_)
        return;
    if (auto top = topViewController(); top && top->isViewLoaded() && top->view()->superview() == view_) {
        top->view()->setFrame(contentFrameFor(*top));
        top->adjustScrollViewInsetsForBars();
    }
}

} // namespace platform::ui

#pragma once

#include "Platform/UI/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class GestureRecognizer;
class GestureRecognizerDelegate;
class NavigationBar;
class NavigationController;

class NavigationControllerDelegate {
public:
    virtual ~NavigationControllerDelegate() = default;
    // Before the new top page's view goes on screen, and after its transition completed.
    virtual void willShowViewController(
        NavigationController& navigationController, ViewController& controller, bool animated)
    {
        (void)navigationController, (void)controller, (void)animated;
    }
    virtual void didShowViewController(
        NavigationController& navigationController, ViewController& controller, bool animated)
    {
        (void)navigationController, (void)controller, (void)animated;
    }
};

// A stack of pages with a navigation bar. Push, pop, pop-to and setViewControllers all run one
// transition from the old top page to the new one: the pages entering hear willMoveToParent at once,
// appearance calls follow the platform's order while the stack is on screen, an animated transition
// completes on the clock (0.35 s), then the pages that left hear didMoveToParent(null) and the
// delegate hears didShow. A new transition first completes the one under way. The left-edge pan
// (the interactive pop gesture) pops the top page; its delegate may be replaced.
class NavigationController : public ViewController {
public:
    using BarFactory = std::function<std::shared_ptr<NavigationBar>()>;

    static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);
    // With a bar of the caller's class.
    static std::shared_ptr<NavigationController> create(
        std::shared_ptr<ViewController> root, BarFactory barFactory);
    // Out of line, so subclasses need not see the transition record.
    ~NavigationController() override;

    virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // Answers the page popped (none when only the root is left).
    virtual std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    // Answers the pages popped, bottom first.
    virtual std::vector<std::shared_ptr<ViewController>> popToViewController(
        const std::shared_ptr<ViewController>& controller, bool animated);
    virtual std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const
    {
        return childViewControllers();
    }
    std::shared_ptr<ViewController> topViewController() const;
    // The top page, or what it presents.
    std::shared_ptr<ViewController> visibleViewController() const;
    bool isTransitioning() const { return transition_ != nullptr; }

    std::shared_ptr<NavigationController> sharedNavigationController()
    {
        return std::static_pointer_cast<NavigationController>(shared_from_this());
    }
    void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }

    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<GestureRecognizer> interactivePopGestureRecognizer();

    // The frame the top page's view gets in this controller's view.
    gfx::Rect contentFrameFor(const ViewController& controller) const;

protected:
    explicit NavigationController(BarFactory barFactory);
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;
    std::vector<std::shared_ptr<ViewController>> appearanceChildren() const override;

private:
    struct Transition;
    enum class Direction { Push, Pop, Replace };
    void changeStack(std::vector<std::shared_ptr<ViewController>> stack, bool animated, Direction direction);
    void finishTransition();
    void layoutStack();
    void keepBarAbovePages();
    void updateBarItems();
    void handleInteractivePop(GestureRecognizer& recognizer);

    BarFactory barFactory_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    std::weak_ptr<NavigationControllerDelegate> delegate_;
    std::shared_ptr<GestureRecognizer> popGesture_;
    std::shared_ptr<GestureRecognizerDelegate> defaultPopDelegate_;
    std::unique_ptr<Transition> transition_;
    bool popGestureFromEdge_ = false;
};

} // namespace platform::ui

#pragma once

#include "Platform/UI/Application.h"
#include "Platform/UI/Responder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;

enum RectEdge : unsigned {
    RectEdgeNone = 0,
    RectEdgeTop = 1 << 0,
    RectEdgeLeft = 1 << 1,
    RectEdgeBottom = 1 << 2,
    RectEdgeRight = 1 << 3,
    RectEdgeAll = 0xF,
};

enum InterfaceOrientationMask : unsigned {
    InterfaceOrientationMaskPortrait = 1 << 1,
    InterfaceOrientationMaskPortraitUpsideDown = 1 << 2,
    InterfaceOrientationMaskLandscapeRight = 1 << 3,
    InterfaceOrientationMaskLandscapeLeft = 1 << 4,
    InterfaceOrientationMaskLandscape = (1 << 3) | (1 << 4),
    InterfaceOrientationMaskAll = 0x1E,
    InterfaceOrientationMaskAllButUpsideDown = 0x1A,
};

// FullScreen takes the presenter's view off the screen until the dismissal; the other styles leave it in
// the window, visible and laid out below the presented page. The current-context styles cover the
// presenting context (the outermost controller's view) rather than the whole window.
enum class ModalPresentationStyle { FullScreen, OverFullScreen, CurrentContext, OverCurrentContext };
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve };

// A page: it owns a view made on first use (loadView, then viewDidLoad) and hears when that view
// appears and disappears, in the platform's order for every transition: the one leaving first hears
// "will disappear", then the one coming "will appear"; after a push, pop or change of a window's root
// the one that left hears "did disappear", then the one that came "did appear", while a full-screen
// presentation or dismissal tells the one that came "did appear" first. Controllers nest (navigation
// and tab bar controllers, child controllers) and present others modally; a presentation covers the
// window and is dismissed with a completion that runs after the last appearance call. Owners hold
// controllers strongly (parents their children, presenters what they present, windows their root);
// back-links are weak, so a page nobody holds is destroyed. Made with create() or a subclass's own
// create. Main thread only.
class ViewController : public Responder {
public:
    static std::shared_ptr<ViewController> create();
    ~ViewController() override;

    std::shared_ptr<ViewController> sharedController()
    {
        return std::static_pointer_cast<ViewController>(shared_from_this());
    }

    // The view, loaded on first use.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { (void)view(); }
    // Sets the view without loading (viewDidLoad is not called for it).
    void setView(std::shared_ptr<View> view);

    const std::string& title() const { return title_; }
    // Also the title of the navigation item and of the tab bar item.
    virtual void setTitle(std::string title);
    std::shared_ptr<NavigationItem> navigationItem();
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // Containment
    std::shared_ptr<ViewController> parentViewController() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    // Calls willMoveToParentViewController(this) on the child; the caller calls didMove when done.
    void addChildViewController(const std::shared_ptr<ViewController>& child);
    // Calls didMoveToParentViewController(null) on this controller; the caller calls willMove first.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(const std::shared_ptr<ViewController>& parent)
    {
        (void)parent;
    }
    virtual void didMoveToParentViewController(const std::shared_ptr<ViewController>& parent)
    {
        (void)parent;
    }
    // The nearest ancestor of that kind (this one excluded).
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Modal presentation. The presenting controller is the outermost ancestor of the one asked
    // (the platform's full-screen presentation context). Presenting while that one already presents,
    // or while it is not in a window, does nothing (and the completion is not called).
    void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
        std::function<void()> completion = {});
    // Dismisses what this controller presents or, when it presents nothing, the presentation it is
    // part of. Controllers presented above it leave too; the completion runs after the presenter
    // appeared. With nothing to dismiss the completion is not called.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingToParent_; }
    bool isMovingFromParentViewController() const { return movingFromParent_; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }

    // Layout flags
    unsigned edgesForExtendedLayout() const { return edgesForExtendedLayout_; }
    void setEdgesForExtendedLayout(unsigned edges);
    bool extendedLayoutIncludesOpaqueBars() const { return includesOpaqueBars_; }
    void setExtendedLayoutIncludesOpaqueBars(bool includes);
    // While on, the scroll view that is the page's view or its first subview gets the part of the page
    // that the navigation bar (with the status bar above it) and the tab bar cover added to its top and
    // bottom insets, as the platform does for a page laid out under its bars; a scroll view resting at
    // the top of its inset stays at the top of the new one. Only what the bars cover is added: a page
    // laid out below its bars gets nothing. Turning it off takes the added part away again.
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsScrollViewInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    void setNeedsStatusBarAppearanceUpdate();
    // The phone's defaults: every orientation but upside down, turning with the device.
    virtual unsigned supportedInterfaceOrientations() const
    {
        return InterfaceOrientationMaskPortrait | InterfaceOrientationMaskLandscapeLeft
            | InterfaceOrientationMaskLandscapeRight;
    }
    virtual bool shouldAutorotate() const { return true; }
    virtual void didReceiveMemoryWarning() { }

    // Appearance, driven by windows and containers: begin sends "will appear/disappear" to this
    // controller and then to the children that show with it; end sends "did ...". A begin that does
    // not change the state (appearing while already appearing or appeared) does nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    Appearance appearance() const { return appearance_; }
    bool isVisible() const
    {
        return appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing;
    }

    std::shared_ptr<Responder> nextResponder() const override;

protected:
    ViewController();

    // Makes the view; the default is a plain view as large as the screen.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    // Around each layout pass of the view made by the default loadView.
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    // The children that appear and disappear with this controller; by default the children whose
    // views are in this controller's view.
    virtual std::vector<std::shared_ptr<ViewController>> appearanceChildren() const;
    // A layout flag changed; containers lay their children out again.
    void layoutFlagsDidChange();

private:
    friend class ControllerView;
    friend class NavigationController;
    friend class TabBarController;
    std::shared_ptr<ViewController> outermost();
    // Brings the bar part of the scroll view's insets up to what the bars cover now.
    void adjustScrollViewInsetsForBars();
    void finishPresentation(
        const std::shared_ptr<ViewController>& presented, std::function<void()> completion);
    void finishDismissal(
        const std::vector<std::shared_ptr<ViewController>>& leaving, std::function<void()> completion);

    std::shared_ptr<View> view_;
    bool loadingView_ = false;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool movingToParent_ = false;
    bool movingFromParent_ = false;
    bool transitionAnimated_ = false;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    unsigned edgesForExtendedLayout_ = RectEdgeAll;
    bool includesOpaqueBars_ = false;
    bool adjustsScrollViewInsets_ = true;
    // The bar part last added to a scroll view's insets, and the scroll view it was added to.
    std::weak_ptr<View> insetScrollView_;
    double barInsetTop_ = 0;
    double barInsetBottom_ = 0;
    bool hidesBottomBarWhenPushed_ = false;
    Appearance appearance_ = Appearance::Disappeared;
};

} // namespace platform::ui

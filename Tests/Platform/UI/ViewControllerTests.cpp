#include "ControllerTestSupport.h"

#include "Platform/UI/NavigationController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::ControllerTest;
using Strings = std::vector<std::string>;

TEST_F(ControllerTest, ViewLoadsLazilyOnceWithLoadViewBeforeViewDidLoad)
{
    auto a = page("A");
    EXPECT_FALSE(a->isViewLoaded());
    EXPECT_TRUE(take().empty());
    auto view = a->view();
    EXPECT_TRUE(a->isViewLoaded());
    EXPECT_EQ(a->view(), view);
    EXPECT_THAT(take(), ElementsAre("A.loadView", "A.viewDidLoad"));
    // The view leads the responder chain to its controller.
    EXPECT_EQ(view->nextResponder().get(), a.get());
}

TEST_F(ControllerTest, WindowShowsItsRootAndReplacesItInPlatformOrder)
{
    auto a = page("A");
    auto window = ApplicationWindow::create(Screen::mainScreen().bounds());
    window->setRootViewController(a);
    // A hidden window tells nothing.
    EXPECT_THAT(take(), ElementsAre("A.loadView", "A.viewDidLoad"));
    window->makeKeyAndVisible();
    EXPECT_THAT(take(), ElementsAre("A.willAppear", "A.didAppear"));
    EXPECT_EQ(Application::shared().keyWindow(), window);
    EXPECT_EQ(a->view()->frame(), window->bounds());

    auto b = page("B");
    window->setRootViewController(b);
    EXPECT_THAT(take(),
        ElementsAre("B.loadView", "B.viewDidLoad", "A.willDisappear", "B.willAppear", "A.didDisappear",
            "B.didAppear"));
    EXPECT_EQ(a->view()->superview(), nullptr);

    window->setHidden(true);
    EXPECT_THAT(take(), ElementsAre("B.willDisappear", "B.didDisappear"));
    EXPECT_EQ(Application::shared().keyWindow(), nullptr);
}

TEST_F(ControllerTest, AnimatedModalPresentationCompletesOnTheClock)
{
    auto a = page("A");
    auto window = showWindow(a);
    take();
    auto m = page("M");
    bool presented = false;
    a->presentViewController(m, true, [&] { presented = true; });
    EXPECT_THAT(take(), ElementsAre("M.loadView", "M.viewDidLoad", "A.willDisappear", "M.willAppear"));
    EXPECT_FALSE(presented);
    EXPECT_TRUE(m->isBeingPresented());
    advance(0.39);
    EXPECT_FALSE(presented);
    advance(0.02);
    EXPECT_TRUE(presented);
    EXPECT_THAT(take(), ElementsAre("M.didAppear", "A.didDisappear"));
    EXPECT_EQ(a->presentedViewController(), m);
    EXPECT_EQ(m->presentingViewController(), a);
    EXPECT_EQ(m->view()->superview(), window);
    EXPECT_EQ(a->view()->superview(), nullptr); // off screen while covered
}

TEST_F(ControllerTest, OverCurrentContextStylesKeepThePresenterOnScreenAndLaidOutBelow)
{
    for (auto style : { ModalPresentationStyle::CurrentContext, ModalPresentationStyle::OverCurrentContext,
             ModalPresentationStyle::OverFullScreen }) {
        SCOPED_TRACE(static_cast<int>(style));
        auto a = page("A");
        auto window = showWindow(a);
        auto m = page("M");
        m->setModalPresentationStyle(style);
        a->presentViewController(m, true);
        advance(1);
        EXPECT_EQ(a->presentedViewController(), m);
        EXPECT_EQ(a->view()->superview(), window) << "the presenter stays under the presented page";
        EXPECT_EQ(m->view()->superview(), window);
        EXPECT_EQ(m->view()->frame(), a->view()->frame()) << "the presenter's context is covered";
        // The presenter keeps its layout while covered: a new window size reaches it.
        window->setFrame({ 0, 0, 375, 667 });
        window->layoutIfNeeded();
        EXPECT_EQ(a->view()->frame().size.width, 375);
        a->dismissViewControllerAnimated(false);
        EXPECT_EQ(m->view()->superview(), nullptr);
        EXPECT_EQ(a->view()->superview(), window);
        take();
    }
}

TEST_F(ControllerTest, DismissalRunsTheCompletionAfterThePresenterAppeared)
{
    auto a = page("A");
    auto window = showWindow(a);
    auto m = page("M");
    a->presentViewController(m, false);
    take();
    bool done = false;
    // Asked of the presented page itself, as pages do.
    m->dismissViewControllerAnimated(true, [&] {
        log->push_back("completion");
        done = true;
    });
    EXPECT_THAT(take(), ElementsAre("M.willDisappear", "A.willAppear"));
    advance(0.5);
    EXPECT_TRUE(done);
    EXPECT_THAT(take(), ElementsAre("A.didAppear", "M.didDisappear", "completion"));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nullptr);
    EXPECT_EQ(a->view()->superview(), window);
}

// What a page sees of its presentation while it hears its appearance calls.
class WatchingController : public ViewController {
public:
    static std::shared_ptr<WatchingController> create(
        std::string name, std::shared_ptr<std::vector<std::string>> log)
    {
        auto c = std::shared_ptr<WatchingController>(new WatchingController());
        c->name_ = std::move(name);
        c->log_ = std::move(log);
        return c;
    }

protected:
    void viewWillAppear(bool animated) override { record("willAppear", animated); }
    void viewDidAppear(bool animated) override { record("didAppear", animated); }
    void viewWillDisappear(bool animated) override { record("willDisappear", animated); }
    void viewDidDisappear(bool animated) override { record("didDisappear", animated); }

private:
    WatchingController() = default;
    void record(const std::string& call, bool animated)
    {
        std::string entry = name_ + "." + call + (animated ? " animated" : "");
        if (presentedViewController())
            entry += " presents";
        if (presentingViewController())
            entry += " presented";
        if (isBeingDismissed())
            entry += " dismissing";
        log_->push_back(entry);
    }
    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

TEST_F(ControllerTest, FullScreenPresentationTellsThePresentedPageFirstAndDismissalMirrorsIt)
{
    for (bool animated : { false, true }) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        std::string how = animated ? " animated" : "";
        auto a = WatchingController::create("A", log);
        auto window = showWindow(a);
        take();
        auto m = WatchingController::create("M", log);
        a->presentViewController(m, animated, [&] { log->push_back("presented"); });
        advance(0.5);
        EXPECT_THAT(take(),
            ElementsAre("A.willDisappear" + how + " presents", "M.willAppear" + how + " presented",
                "M.didAppear" + how + " presented", "A.didDisappear" + how + " presents", "presented"));
        m->dismissViewControllerAnimated(animated, [&] { log->push_back("dismissed"); });
        advance(0.5);
        // The presenter no longer presents when it hears "did appear"; the dismissed page still
        // knows its presenter, and that it is being dismissed, when it hears "did disappear".
        EXPECT_THAT(take(),
            ElementsAre("M.willDisappear" + how + " presented dismissing", "A.willAppear" + how + " presents",
                "A.didAppear" + how, "M.didDisappear" + how + " presented dismissing", "dismissed"));
        EXPECT_EQ(m->presentingViewController(), nullptr);
        EXPECT_FALSE(m->isBeingDismissed());
        window->setHidden(true);
        take();
    }
}

TEST_F(ControllerTest, PresentationOverANavigationStackKeepsPushAndPopInTheirOwnOrder)
{
    auto root = page("Root");
    auto nav = NavigationController::create(root);
    auto window = showWindow(nav);
    auto b = page("B");
    nav->pushViewController(b, false);
    take();
    auto m = page("M");
    b->presentViewController(m, false);
    EXPECT_THAT(take(),
        ElementsAre("M.loadView", "M.viewDidLoad", "B.willDisappear", "M.willAppear", "M.didAppear",
            "B.didDisappear"));
    m->dismissViewControllerAnimated(false);
    EXPECT_THAT(take(), ElementsAre("M.willDisappear", "B.willAppear", "B.didAppear", "M.didDisappear"));
    nav->popViewControllerAnimated(false);
    EXPECT_THAT(take(),
        ElementsAre("B.willMoveToNoParent", "B.willDisappear", "Root.willAppear", "B.didDisappear",
            "Root.didAppear", "B.didMoveToNoParent"));
}

TEST_F(ControllerTest, PresentingFromAChildUsesTheOutermostControllerAndDismissesTheWholeChain)
{
    auto root = page("Root");
    auto nav = NavigationController::create(root);
    auto window = showWindow(nav);
    auto m1 = page("M1");
    auto m2 = page("M2");
    root->presentViewController(m1, false);
    EXPECT_EQ(m1->presentingViewController(), nav);
    EXPECT_EQ(root->presentingViewController(), nullptr);
    m1->presentViewController(m2, false);
    EXPECT_EQ(m2->presentingViewController(), m1);
    // Presenting again from a controller that already presents does nothing.
    auto extra = page("X");
    bool called = false;
    root->presentViewController(extra, false, [&] { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(extra->presentingViewController(), nullptr);
    take();

    bool done = false;
    nav->dismissViewControllerAnimated(false, [&] { done = true; });
    EXPECT_TRUE(done);
    // Only the top one was on screen; the root comes back through its navigation controller.
    EXPECT_THAT(
        take(), ElementsAre("M2.willDisappear", "Root.willAppear", "Root.didAppear", "M2.didDisappear"));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(m1->presentedViewController(), nullptr);
}

TEST_F(ControllerTest, DismissingWithNothingPresentedDoesNotCallTheCompletion)
{
    auto a = page("A");
    auto window = showWindow(a);
    bool called = false;
    a->dismissViewControllerAnimated(false, [&] { called = true; });
    EXPECT_FALSE(called);
}

TEST_F(ControllerTest, DismissedPageIsReleased)
{
    auto a = page("A");
    auto window = showWindow(a);
    std::weak_ptr<ViewController> weak;
    {
        auto m = page("M");
        weak = m;
        a->presentViewController(m, true);
        advance(0.5);
    }
    EXPECT_FALSE(weak.expired());
    a->dismissViewControllerAnimated(true);
    advance(0.5);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(log->back(), "M.dealloc");
}

TEST_F(ControllerTest, ChildControllersHearTheirMoves)
{
    auto parent = page("P");
    auto child = page("C");
    parent->addChildViewController(child);
    EXPECT_EQ(child->parentViewController(), parent);
    EXPECT_THAT(take(), ElementsAre("C.willMoveToParent"));
    child->didMoveToParentViewController(parent);
    child->willMoveToParentViewController(nullptr);
    child->removeFromParentViewController();
    EXPECT_EQ(child->parentViewController(), nullptr);
    EXPECT_TRUE(parent->childViewControllers().empty());
    EXPECT_THAT(take(), ElementsAre("C.didMoveToParent", "C.willMoveToNoParent", "C.didMoveToNoParent"));
}

TEST_F(ControllerTest, ChildWhoseViewIsInTheParentsViewAppearsWithIt)
{
    auto parent = page("P");
    auto child = page("C");
    parent->addChildViewController(child);
    parent->view()->addSubview(child->view());
    child->didMoveToParentViewController(parent);
    take();
    auto window = showWindow(parent);
    EXPECT_THAT(take(), ElementsAre("P.willAppear", "C.willAppear", "P.didAppear", "C.didAppear"));
}

TEST_F(ControllerTest, TitleNamesTheNavigationAndTabBarItems)
{
    auto a = ViewController::create();
    a->setTitle("Home");
    EXPECT_EQ(a->navigationItem()->title(), "Home");
    EXPECT_EQ(a->tabBarItem()->title(), "Home");
}

TEST_F(ControllerTest, ApplicationTellsItsDelegateAndPostsInOrder)
{
    struct Delegate : ApplicationDelegate {
        std::vector<std::string> calls;
        bool didFinishLaunchingWithOptions(Application&, const Value& options) override
        {
            calls.push_back("launch:" + options["k"].string());
            return true;
        }
        void didBecomeActive(Application&) override { calls.push_back("active"); }
        void willResignActive(Application&) override { calls.push_back("resign"); }
        void didEnterBackground(Application&) override { calls.push_back("background"); }
        void willEnterForeground(Application&) override { calls.push_back("foreground"); }
        bool openURL(Application&, const std::string& url, const std::string& source, const Value&) override
        {
            calls.push_back("open:" + url + ":" + source);
            return true;
        }
    };
    auto delegate = std::make_shared<Delegate>();
    auto& app = Application::shared();
    app.setDelegate(delegate);
    std::vector<std::string> posted;
    auto token = NotificationCenter::defaultCenter().addObserver(ApplicationDidBecomeActiveNotification,
        nullptr, [&](const Notification& n) { posted.push_back(n.name); });
    EXPECT_TRUE(app.launch(Value::dictionary({ { "k", "v" } })));
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.becomeActive();
    EXPECT_TRUE(app.openURLFromOutside("kvmpaypwd://x", "com.other"));
    EXPECT_THAT(delegate->calls,
        ElementsAre("launch:v", "active", "resign", "background", "foreground", "active",
            "open:kvmpaypwd://x:com.other"));
    EXPECT_EQ(posted.size(), 2u);
    NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ControllerTest, ApplicationRecordsWhatTheAppAsksOfTheSystem)
{
    auto& app = Application::shared();
    app.setInstalledSchemes({ "weixin" });
    EXPECT_TRUE(app.canOpenURL("weixin://app"));
    EXPECT_TRUE(app.canOpenURL("HTTPS://example.com"));
    EXPECT_FALSE(app.canOpenURL("sinaweibo://x"));
    EXPECT_FALSE(app.canOpenURL("no-scheme"));
    EXPECT_FALSE(app.openURL("sinaweibo://x"));
    EXPECT_THAT(app.openedURLs(), ElementsAre("sinaweibo://x"));
    app.setApplicationIconBadgeNumber(-3);
    EXPECT_EQ(app.applicationIconBadgeNumber(), 0);
    long task = app.beginBackgroundTask();
    EXPECT_EQ(app.backgroundTaskCount(), 1u);
    app.endBackgroundTask(task);
    EXPECT_EQ(app.backgroundTaskCount(), 0u);
    // Alerts reach the app only when asked for and allowed.
    app.setAllowedNotificationTypes(NotificationTypeAlert | NotificationTypeBadge);
    EXPECT_EQ(app.currentUserNotificationTypes(), 0u);
    app.registerUserNotificationSettings(NotificationTypeAlert | NotificationTypeSound);
    EXPECT_EQ(app.currentUserNotificationTypes(), unsigned(NotificationTypeAlert));
}

TEST_F(ControllerTest, WindowsAreListedByLevelAndLeaveWhenDropped)
{
    auto main = showWindow(page("A"));
    auto alert = ApplicationWindow::create(Screen::mainScreen().bounds());
    alert->setWindowLevel(WindowLevelAlert);
    alert->setTag(2);
    alert->makeKeyAndVisible();
    auto status = ApplicationWindow::create(Screen::mainScreen().bounds());
    status->setWindowLevel(WindowLevelStatusBar);
    status->setHidden(false);
    {
        auto windows = Application::shared().windows();
        ASSERT_EQ(windows.size(), 3u);
        EXPECT_EQ(windows[0], main);
        EXPECT_EQ(windows[1], status);
        EXPECT_EQ(windows[2], alert);
    }
    EXPECT_EQ(Application::shared().keyWindow(), alert);
    EXPECT_TRUE(alert->isKeyWindow());
    // Dropping the key window hands the key to the topmost visible window left.
    alert.reset();
    EXPECT_EQ(Application::shared().windows().size(), 2u);
    EXPECT_EQ(Application::shared().keyWindow(), status);
}

TEST_F(ControllerTest, MemoryWarningReachesEveryControllerInAWindow)
{
    struct Counting : ViewController {
        int* count;
        void didReceiveMemoryWarning() override { ++*count; }
    };
    int count = 0;
    auto make = [&] {
        auto c = std::shared_ptr<Counting>(new Counting());
        c->count = &count;
        return c;
    };
    auto root = make();
    auto nav = NavigationController::create(root);
    auto window = showWindow(nav);
    root->presentViewController(make(), false);
    Application::shared().receiveMemoryWarning();
    EXPECT_EQ(count, 2);
}

TEST_F(ControllerTest, ScreenSizesAndScales)
{
    auto& screen = Screen::mainScreen();
    EXPECT_EQ(screen.bounds().size.width, 320);
    EXPECT_EQ(screen.bounds().size.height, 568);
    screen.setBoundsSize({ 414, 736 });
    screen.setScale(3);
    EXPECT_EQ(screen.currentModeSize().width, 1242);
    EXPECT_EQ(screen.currentModeSize().height, 2208);
    screen.setBrightness(1.5);
    EXPECT_EQ(screen.brightness(), 1.0);
}

} // namespace
} // namespace platform::ui

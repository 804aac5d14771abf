/*
 * Checks how a navigation controller changes its stack: the order of parent moves, view loading
 * and appearance calls, the state of its bar, and the frames and insets its pages get. Pages write
 * their calls to a shared log; take answers what has gathered and empties it, so each stage of a
 * change is compared with its own list. On screen, an animated change makes its first calls at
 * once and the rest when the clock is advanced by 0.35, while an unanimated one makes them all
 * before it returns. Tests call take after their setup, so that earlier calls do not count.
 */
#include "ControllerTestSupport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/GestureRecognizer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/View.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::ControllerTest;

// Writes to the same log as the pages, so its calls can be checked in their place among the pages'
// own.
class RecordingNavigationDelegate : public NavigationControllerDelegate {
public:
    explicit RecordingNavigationDelegate(std::shared_ptr<std::vector<std::string>> log)
        : log_(std::move(log))
    {
    }
    void willShowViewController(NavigationController&, ViewController& c, bool) override
    {
        log_->push_back("willShow:" + c.title());
    }
    void didShowViewController(NavigationController&, ViewController& c, bool) override
    {
        log_->push_back("didShow:" + c.title());
    }

private:
    std::shared_ptr<std::vector<std::string>> log_;
};

class NavigationTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        a = page("A");
        nav = NavigationController::create(a);
        window = showWindow(nav);
        // Drops the calls from A's first appearance, so each test starts with an empty log.
        take();
    }
    std::shared_ptr<ViewController> a;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<ApplicationWindow> window;
};

TEST_F(NavigationTest, AnimatedPushCallsInPlatformOrderAndCompletesOnTheClock)
{
    auto delegate = std::make_shared<RecordingNavigationDelegate>(log);
    nav->setDelegate(delegate);
    auto b = page("B");
    nav->pushViewController(b, true);
    // B's view is loaded only after the delegate hears of the push, and before either page gets an
    // appearance call.
    EXPECT_THAT(take(),
        ElementsAre("B.willMoveToParent", "willShow:B", "B.loadView", "B.viewDidLoad", "A.willDisappear",
            "B.willAppear"));
    EXPECT_TRUE(nav->isTransitioning());
    // The parent link is in place while the slide still runs; the moving flag checked next is true
    // only until the transition ends.
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_TRUE(b->isMovingToParentViewController());
    advance(0.35);
    EXPECT_THAT(take(), ElementsAre("A.didDisappear", "B.didAppear", "B.didMoveToParent", "didShow:B"));
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_FALSE(b->isMovingToParentViewController());
    EXPECT_EQ(nav->topViewController(), b);
    // The covered page stays on the stack, but its view leaves the hierarchy once the slide is
    // over.
    EXPECT_EQ(a->view()->superview(), nullptr);
    EXPECT_EQ(b->view()->frame().origin.x, 0);
}

TEST_F(NavigationTest, BackButtonPopsTheTopPageWhichIsThenReleased)
{
    std::weak_ptr<ViewController> weak;
    {
        // The inner scope drops the test's own reference, so after the push the page lives only as
        // long as the controller keeps it.
        auto b = page("B");
        weak = b;
        nav->pushViewController(b, false);
    }
    take();
    auto bar = nav->navigationBar();
    ASSERT_FALSE(bar->backButton()->isHidden());
    // The title is an angle mark followed by the title of the page underneath, not of the page on
    // show.
    EXPECT_EQ(bar->backButton()->currentTitle(), "\u2039 A");
    bar->backButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_THAT(take(), ElementsAre("B.willMoveToNoParent", "B.willDisappear", "A.willAppear"));
    advance(0.35);
    // The popped page is kept until the slide is over and its last parent call is made; only then
    // is it released.
    EXPECT_THAT(take(), ElementsAre("B.didDisappear", "A.didAppear", "B.didMoveToNoParent", "B.dealloc"));
    EXPECT_TRUE(weak.expired());
    EXPECT_TRUE(bar->backButton()->isHidden());
}

TEST_F(NavigationTest, BackButtonFollowsTheItems)
{
    auto b = page("B");
    // The back title is read from the page that the button leads to, so it is set on A although B
    // is on show.
    a->navigationItem()->setBackTitle("Back home");
    nav->pushViewController(b, false);
    auto bar = nav->navigationBar();
    EXPECT_EQ(bar->backButton()->currentTitle(), "\u2039 Back home");
    EXPECT_EQ(bar->titleLabel()->text(), "B");
    // Hiding the button, in contrast, is up to the page on show. This and the new title below
    // reach the bar at once, without another push.
    b->navigationItem()->setHidesBackButton(true);
    EXPECT_TRUE(bar->backButton()->isHidden());
    b->navigationItem()->setTitle("Renamed");
    EXPECT_EQ(bar->titleLabel()->text(), "Renamed");
}

TEST_F(NavigationTest, PopToRootTellsOnlyTheVisiblePagesAndAnswersThePopped)
{
    auto b = page("B");
    auto c = page("C");
    nav->pushViewController(b, false);
    nav->pushViewController(c, false);
    take();
    auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    // The popped pages come in stack order, the lowest first, not in the order they would leave
    // one by one.
    EXPECT_EQ(popped[0], b);
    EXPECT_EQ(popped[1], c);
    // B is covered by C, so it gets only the two parent calls; C is on show and also gets the
    // disappearance calls.
    EXPECT_THAT(take(),
        ElementsAre("B.willMoveToNoParent", "C.willMoveToNoParent", "C.willDisappear", "A.willAppear",
            "C.didDisappear", "A.didAppear", "B.didMoveToNoParent", "C.didMoveToNoParent"));
    EXPECT_THAT(nav->viewControllers(), ElementsAre(a));
    // Nothing more to pop.
    EXPECT_EQ(nav->popViewControllerAnimated(false), nullptr);
    // The root page is never popped: a single pop answers null and a pop to root an empty list.
    EXPECT_TRUE(nav->popToRootViewControllerAnimated(false).empty());
}

TEST_F(NavigationTest, PopToAPageInTheMiddle)
{
    auto b = page("B");
    auto c = page("C");
    auto d = page("D");
    // Only D is shown by this call, so B's view is still not loaded when the pop brings B back.
    nav->setViewControllers({ a, b, c, d }, false);
    take();
    auto popped = nav->popToViewController(b, true);
    ASSERT_EQ(popped.size(), 2u);
    // The page coming back loads its view before the appearance calls, as on a push.
    EXPECT_THAT(take(),
        ElementsAre("C.willMoveToNoParent", "D.willMoveToNoParent", "B.loadView", "B.viewDidLoad",
            "D.willDisappear", "B.willAppear"));
    advance(0.35);
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(NavigationTest, NewTransitionFinishesTheOneUnderWayFirst)
{
    auto b = page("B");
    auto c = page("C");
    nav->pushViewController(b, true);
    // The clock has not moved since the first push, so B is still sliding in when C is pushed.
    nav->pushViewController(c, true);
    auto calls = take();
    // B's arrival completed before C's began.
    auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    EXPECT_LT(at("B.didAppear"), at("B.willDisappear"));
    EXPECT_LT(at("B.willDisappear"), at("C.willAppear"));
    advance(0.35);
    // Only C's transition is left to finish; B's own arrival calls were made during the second
    // push.
    EXPECT_THAT(take(), ElementsAre("B.didDisappear", "C.didAppear", "C.didMoveToParent"));
}

TEST_F(NavigationTest, PushingAPageAlreadyOnTheStackIsIgnored)
{
    nav->pushViewController(a, false);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(take().empty());
}

TEST_F(NavigationTest, StackChangesOffScreenTellOnlyMoves)
{
    window->setHidden(true);
    take();
    auto b = page("B");
    // Asked to animate, but with the window hidden there is nothing to slide, so the push
    // completes at once.
    nav->pushViewController(b, true);
    EXPECT_FALSE(nav->isTransitioning());
    EXPECT_THAT(
        take(), ElementsAre("B.willMoveToParent", "B.loadView", "B.viewDidLoad", "B.didMoveToParent"));
    window->setHidden(false);
    // Only B, the page now on top, appears with the window; A was covered while off screen and
    // gets no call.
    EXPECT_THAT(take(), ElementsAre("B.willAppear", "B.didAppear"));
}

// A container that slides the stack in tells it will-appear, then did-appear once the slide is over;
// a page pushed in between is the one that appears, and the page it covers goes.
TEST_F(NavigationTest, APagePushedWhileTheStackIsComingOnScreenAppearsWithIt)
{
    window->setHidden(true);
    take();
    nav->beginAppearanceTransition(true, true);
    EXPECT_THAT(take(), ElementsAre("A.willAppear"));
    auto b = page("B");
    nav->pushViewController(b, true);
    EXPECT_FALSE(nav->isTransitioning());
    // A never finished appearing, yet it gets both disappearance calls so that its will-appear is
    // balanced. B has moved to its parent but waits for did-appear until the stack itself has
    // arrived.
    EXPECT_THAT(take(),
        ElementsAre("B.willMoveToParent", "B.loadView", "B.viewDidLoad", "A.willDisappear", "A.didDisappear",
            "B.willAppear", "B.didMoveToParent"));
    nav->endAppearanceTransition();
    EXPECT_THAT(take(), ElementsAre("B.didAppear"));
    EXPECT_EQ(b->appearance(), ViewController::Appearance::Appeared);
    EXPECT_EQ(a->appearance(), ViewController::Appearance::Disappeared);
}

TEST_F(NavigationTest, ContentFrameFollowsTheLayoutFlags)
{
    auto b = page("B");
    nav->pushViewController(b, false);
    // Translucent bar, all edges extended: content from the top.
    EXPECT_EQ(b->view()->frame().origin.y, 0);
    b->setEdgesForExtendedLayout(RectEdgeNone);
    nav->view()->layoutIfNeeded();
    // With no edge extended the page starts at the lower edge of the bar, y = 64.
    EXPECT_EQ(b->view()->frame().origin.y, 64);
    b->setEdgesForExtendedLayout(RectEdgeAll);
    // An opaque bar keeps the page below it even with all edges extended, until the page asks to
    // include opaque bars.
    nav->navigationBar()->setTranslucent(false);
    EXPECT_EQ(b->view()->frame().origin.y, 64);
    b->setExtendedLayoutIncludesOpaqueBars(true);
    nav->view()->layoutIfNeeded();
    EXPECT_EQ(b->view()->frame().origin.y, 0);
    nav->setNavigationBarHidden(true, true);
    b->setExtendedLayoutIncludesOpaqueBars(false);
    nav->view()->layoutIfNeeded();
    // The opaque bar no longer counts, but with the bar hidden there is nothing to stay below, so
    // the page still starts at the top.
    EXPECT_EQ(b->view()->frame().origin.y, 0);
    EXPECT_TRUE(nav->navigationBar()->isHidden());
}

// A page laid out under the bars has its first scroll view inset below them, resting at the top of the
// new inset; the part the bars added follows the bar and goes with the flag, the page's own stays.
TEST_F(ControllerTest, APageUnderTheBarsHasItsScrollViewInsetBelowThem)
{
    struct Case {
        const char* name;
        unsigned edges;
        bool adjusts;
        bool scrollFirst;
        gfx::EdgeInsets expected;
    };
    // The expected insets are the page's own plus what the bars cover: 5 + 64 = 69 at the top and
    // 5 + 49 = 54 at the bottom. No bar touches the sides, so they stay at 10.
    const std::vector<Case> cases {
        { "under both bars", RectEdgeAll, true, true, { 69, 10, 54, 10 } },
        { "the flag off", RectEdgeAll, false, true, { 5, 10, 5, 10 } },
        { "laid out between the bars", RectEdgeNone, true, true, { 5, 10, 5, 10 } },
        { "the scroll view is not the first subview", RectEdgeAll, true, false, { 5, 10, 5, 10 } },
    };
    for (const auto& c : cases) {
        auto form = page(c.name);
        form->setEdgesForExtendedLayout(c.edges);
        form->setAutomaticallyAdjustsScrollViewInsets(c.adjusts);
        auto scroll = ScrollView::create(form->view()->bounds());
        scroll->setContentInset({ 5, 10, 5, 10 });
        scroll->setContentSize({ 300, 200 });
        // A plain view added first makes the scroll view the second subview, and then its insets
        // are left as they were.
        if (!c.scrollFirst)
            form->view()->addSubview(View::create({ { 0, 0 }, { 10, 10 } }));
        form->view()->addSubview(scroll);
        auto nav = NavigationController::create(form);
        auto tabs = TabBarController::create();
        tabs->setViewControllers({ nav });
        auto window = showWindow(tabs);
        runMainUntilIdle();
        // An inset moves the resting position to minus its top: -69 under both bars, -5 where
        // nothing was added.
        EXPECT_EQ(scroll->contentInset(), c.expected) << c.name;
        EXPECT_EQ(scroll->contentOffset().y, -c.expected.top)
            << c.name << ": at rest at the top of the inset";
        window->setHidden(true);
        clean();
    }
}

TEST_F(NavigationTest, TheBarsPartOfTheInsetFollowsTheBarAndTheFlag)
{
    auto b = page("B");
    auto scroll = ScrollView::create(b->view()->bounds());
    scroll->setContentInset({ 5, 0, 0, 0 });
    b->view()->addSubview(scroll);
    nav->pushViewController(b, false);
    runMainUntilIdle();
    // The page's own 5 plus the bar's 64.
    EXPECT_EQ(scroll->contentInset().top, 69);
    nav->setNavigationBarHidden(true);
    runMainUntilIdle();
    EXPECT_EQ(scroll->contentInset().top, 5) << "no bar: nothing of it added";
    nav->setNavigationBarHidden(false);
    runMainUntilIdle();
    EXPECT_EQ(scroll->contentInset().top, 69);
    b->setAutomaticallyAdjustsScrollViewInsets(false);
    // Clearing the flag takes effect inside the setter, with no run of the main queue, and the
    // offset moves along to the new top.
    EXPECT_EQ(scroll->contentInset().top, 5) << "the flag off takes the bar's part away";
    EXPECT_EQ(scroll->contentOffset().y, -5);
}

TEST_F(NavigationTest, InteractivePopIsRefusedOnAOnePageStackAndItsDelegateCanBeReplaced)
{
    auto gesture = nav->interactivePopGestureRecognizer();
    auto delegate = gesture->delegate();
    ASSERT_NE(delegate, nullptr);
    // The delegate is asked directly, without touches: with a single page there is nothing to go
    // back to, and a second page turns the answer to true.
    EXPECT_FALSE(delegate->gestureRecognizerShouldBegin(*gesture));
    nav->pushViewController(page("B"), false);
    EXPECT_TRUE(delegate->gestureRecognizerShouldBegin(*gesture));
    struct Never : GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
    };
    auto never = std::make_shared<Never>();
    gesture->setDelegate(never);
    EXPECT_EQ(gesture->delegate(), never);
}

TEST_F(ControllerTest, CustomBarClassIsUsed)
{
    struct MyBar : NavigationBar {
        static std::shared_ptr<NavigationBar> make() { return std::shared_ptr<NavigationBar>(new MyBar()); }
        MyBar()
            : NavigationBar({})
        {
        }
    };
    // The function passed here makes the bar, so a subclass can take the place of the standard
    // one.
    auto nav = NavigationController::create(page("A"), [] {
        auto bar = MyBar::make();
        return bar;
    });
    // The cast gives null for a plain NavigationBar, so this fails if the function's bar is not
    // the one in use.
    EXPECT_NE(dynamic_cast<MyBar*>(nav->navigationBar().get()), nullptr);
    auto window = showWindow(nav);
    EXPECT_EQ(nav->navigationBar()->superview(), nav->view());
}

} // namespace
} // namespace platform::ui

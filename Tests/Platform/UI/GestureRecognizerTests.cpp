/*
 * Sends synthetic touches through EventDispatcher and checks both sides of the result: which
 * recognizer callbacks ran, and which touch phases the view underneath received. A shared fixture
 * supplies a window and a logging view inside it. Touches are given in window coordinates, while
 * the view logs them in its own. Where timing matters, the tests advance a clock by hand between
 * touches. Counters and logs carry over from step to step within a test unless cleared, so the
 * order of the steps matters.
 */
#include "Platform/UI/GestureRecognizer.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Event.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/SwipeGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using gfx::Point;

// Records the phases it gets and where.
class TouchLog : public View {
public:
    static std::shared_ptr<TouchLog> create(const gfx::Rect& frame)
    {
        // The constructor is protected, so std::make_shared could not call it; new works here
        // because this is a member.
        return std::shared_ptr<TouchLog>(new TouchLog(frame));
    }
    std::vector<std::string> phases;
    Point lastLocation;

protected:
    explicit TouchLog(const gfx::Rect& frame)
        : View(frame)
    {
    }
    void touchesBegan(const TouchSet& t, const Event&) override { note("began", t); }
    void touchesMoved(const TouchSet& t, const Event&) override { note("moved", t); }
    void touchesEnded(const TouchSet& t, const Event&) override { note("ended", t); }
    void touchesCancelled(const TouchSet& t, const Event&) override { note("cancelled", t); }

private:
    // Shared by all four touch handlers, so the order of entries in phases is the order of
    // delivery. It reads only the first touch and needs a non-empty set. Passing this converts the
    // location to the view's own coordinates.
    void note(const char* phase, const TouchSet& touches)
    {
        phases.push_back(phase);
        lastLocation = touches.front()->locationInView(this);
    }
};

// The view's origin is deliberately not zero in either axis for these checks: window point (30,
// 50) is (10, 10) in the view, so mixing up the two coordinate systems would fail an expectation.
class GestureTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        target = TouchLog::create({ 20, 40, 200, 200 });
        window->addSubview(target);
    }
    void TearDown() override
    {
        // Runs while window and target are still alive, since fixture members are destroyed only
        // after TearDown, and before the base class tears down its own state.
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<TouchLog> target;
};

TEST_F(GestureTest, TouchPhasesGoToTheHitViewInItsCoordinates)
{
    auto touch = EventDispatcher::touchDown(window, { 30, 50 });
    EXPECT_EQ(touch->view(), target);
    EXPECT_EQ(target->lastLocation, Point(10, 10));
    // The view spans x from 20 to 220 in the window, so 300 is outside it. The location is still
    // reported relative to the view: 300 - 20 = 280.
    EventDispatcher::touchMove(touch, { 300, 50 }); // leaves the view: still its touch
    EXPECT_EQ(target->lastLocation, Point(280, 10));
    EventDispatcher::touchUp(touch);
    EXPECT_EQ(target->phases, (std::vector<std::string> { "began", "moved", "ended" }));

    // Unhandled touches travel up the responder chain.
    auto plain = View::create({ 0, 0, 10, 10 });
    target->addSubview(plain);
    // This is (5, 5) in target, inside the 10 by 10 plain view, which handles no touches itself.
    // "began" and "ended" therefore reach target and take its log from 3 entries to 5.
    EventDispatcher::tap(window, { 25, 45 });
    EXPECT_EQ(target->phases.size(), 5u);
}

TEST_F(GestureTest, TapRecognizesAndCancelsTheViewsTouches)
{
    int taps = 0;
    Point where;
    auto tap = TapGestureRecognizer::create([&](GestureRecognizer& g) {
        ++taps;
        // Ended is visible only from inside the callback; by the time the tap call returns the
        // recognizer is back to Possible, as checked below.
        EXPECT_EQ(g.state(), GestureRecognizerState::Ended);
        where = g.locationInView(target.get());
    });
    target->addGestureRecognizer(tap);
    EventDispatcher::tap(window, { 70, 90 });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(where, Point(50, 50));
    EXPECT_EQ(target->phases, (std::vector<std::string> { "began", "cancelled" }));
    EXPECT_EQ(tap->state(), GestureRecognizerState::Possible); // ready for the next one

    // Moving too far is no tap; the view then sees its touch end normally.
    target->phases.clear();
    // The finger travels 70 points but stays inside the view, so it is the distance that rules out
    // the tap, not leaving the view.
    EventDispatcher::drag(window, { 70, 90 }, { 140, 90 });
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(target->phases.back(), "ended");

    // With cancelsTouchesInView off the view sees the whole touch.
    target->phases.clear();
    tap->setCancelsTouchesInView(false);
    EventDispatcher::tap(window, { 70, 90 });
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(target->phases, (std::vector<std::string> { "began", "ended" }));
}

TEST_F(GestureTest, SingleTapWaitsForTheDoubleTapToFail)
{
    std::vector<std::string> log;
    auto single = TapGestureRecognizer::create([&](GestureRecognizer&) { log.push_back("single"); });
    auto twice = TapGestureRecognizer::create([&](GestureRecognizer&) { log.push_back("double"); });
    twice->setNumberOfTapsRequired(2);
    // Makes single hold back its callback until twice has failed. Without this link the first tap
    // would be free to report "single" at once.
    single->requireGestureRecognizerToFail(twice);
    target->addGestureRecognizer(single);
    target->addGestureRecognizer(twice);

    EventDispatcher::tap(window, { 50, 50 });
    EXPECT_TRUE(log.empty()); // the double tap may still come
    // The gap has to stay below maximumTapInterval for the second tap to count towards the same
    // double tap.
    advance(0.2);
    EventDispatcher::tap(window, { 50, 50 });
    EXPECT_EQ(log, (std::vector<std::string> { "double" }));

    log.clear();
    // Separates this tap from the earlier pair, so it starts a new sequence.
    advance(1);
    EventDispatcher::tap(window, { 50, 50 });
    EXPECT_TRUE(log.empty());
    advance(TapGestureRecognizer::maximumTapInterval + 0.01); // no second tap: the double tap fails
    EXPECT_EQ(log, (std::vector<std::string> { "single" }));
}

TEST_F(GestureTest, LongPressBeginsAfterTheMinimumDurationOnTheClock)
{
    std::vector<GestureRecognizerState> states;
    auto press
        = LongPressGestureRecognizer::create([&](GestureRecognizer& g) { states.push_back(g.state()); });
    press->setMinimumPressDuration(0.8);
    target->addGestureRecognizer(press);

    auto touch = EventDispatcher::touchDown(window, { 50, 50 });
    advance(0.5);
    EXPECT_TRUE(states.empty());
    // Brings the total hold to 0.9, past the 0.8 minimum. The callback runs from the clock
    // advancing, with no new touch event.
    advance(0.4);
    EXPECT_EQ(states, (std::vector<GestureRecognizerState> { GestureRecognizerState::Began }));
    EventDispatcher::touchMove(touch, { 60, 60 });
    EventDispatcher::touchUp(touch);
    EXPECT_EQ(states,
        (std::vector<GestureRecognizerState> {
            GestureRecognizerState::Began, GestureRecognizerState::Changed, GestureRecognizerState::Ended }));

    // Lifting early fails it.
    states.clear();
    touch = EventDispatcher::touchDown(window, { 50, 50 });
    advance(0.3);
    EventDispatcher::touchUp(touch);
    // Goes well past the 0.8 minimum after the lift at 0.3, showing that no pending timer still
    // fires.
    advance(1);
    EXPECT_TRUE(states.empty());
}

TEST_F(GestureTest, PanReportsTranslationVelocityAndStates)
{
    std::vector<GestureRecognizerState> states;
    std::vector<Point> translations;
    // Declared before it is assigned so that the callback can capture it by reference. The
    // callback needs it because its parameter has the base type, and it is read only once touches
    // arrive, after the assignment.
    std::shared_ptr<PanGestureRecognizer> pan;
    pan = PanGestureRecognizer::create([&](GestureRecognizer& g) {
        states.push_back(g.state());
        translations.push_back(pan->translationInView(target.get()));
    });
    target->addGestureRecognizer(pan);

    auto touch = EventDispatcher::touchDown(window, { 50, 50 });
    EventDispatcher::touchMove(touch, { 54, 50 }); // within the hysteresis
    EXPECT_TRUE(states.empty());
    // Begins the pan. Translation counts from the touch-down point, not from where the hysteresis
    // was passed: 70 - 50 gives (0, 20).
    EventDispatcher::touchMove(touch, { 50, 70 });
    // Gives the next move a known duration: 20 points in 0.1 is a velocity of 200.
    clock().advance(0.1);
    EventDispatcher::touchMove(touch, { 50, 90 });
    EXPECT_NEAR(pan->velocityInView(nullptr).y, 200, 1e-6);
    // Restarts the translation from zero at the current position, so the following move to y = 95
    // reports 5 rather than 45.
    pan->setTranslation({ 0, 0 }, target.get());
    EventDispatcher::touchMove(touch, { 50, 95 });
    EventDispatcher::touchUp(touch);

    EXPECT_EQ(states,
        (std::vector<GestureRecognizerState> { GestureRecognizerState::Began, GestureRecognizerState::Changed,
            GestureRecognizerState::Changed, GestureRecognizerState::Ended }));
    EXPECT_EQ(translations[0], Point(0, 20));
    EXPECT_EQ(translations[1], Point(0, 40));
    EXPECT_EQ(translations[2], Point(0, 5));
    // The single "moved" is the 4 point move within the hysteresis. Once the pan begins, the view
    // gets "cancelled" and nothing further, not even the lift.
    EXPECT_EQ(target->phases, (std::vector<std::string> { "began", "moved", "cancelled" }));
}

TEST_F(GestureTest, SwipeNeedsTheRightDirection)
{
    int swipes = 0;
    auto swipe = SwipeGestureRecognizer::create([&](GestureRecognizer&) { ++swipes; });
    swipe->setDirection(SwipeDirectionLeft);
    target->addGestureRecognizer(swipe);
    // Moves 80 left and 5 down, so a small sideways drift is tolerated.
    EventDispatcher::drag(window, { 200, 100 }, { 120, 105 });
    EXPECT_EQ(swipes, 1);
    EventDispatcher::drag(window, { 100, 100 }, { 180, 100 }); // rightwards
    // Moves 10 left but 140 down; having some leftward motion is not enough.
    EventDispatcher::drag(window, { 150, 60 }, { 140, 200 }); // mostly down
    EXPECT_EQ(swipes, 1);
}

// Answers each delegate question from a public flag, so a test can change the policy between
// drags. The defaults let a recognizer receive touches and begin, but not alongside another.
class Vetoing : public GestureRecognizerDelegate {
public:
    bool begin = true;
    bool simultaneous = false;
    bool receive = true;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool shouldRecognizeSimultaneouslyWithGestureRecognizer(GestureRecognizer&, GestureRecognizer&) override
    {
        return simultaneous;
    }
    bool shouldReceiveTouch(GestureRecognizer&, Touch&) override { return receive; }
};

TEST_F(GestureTest, DelegateDecidesBeginningTouchesAndSimultaneity)
{
    auto delegate = std::make_shared<Vetoing>();
    int outer = 0;
    int inner = 0;
    auto outerPan = PanGestureRecognizer::create([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Began)
            ++outer;
    });
    auto innerPan = PanGestureRecognizer::create([&](GestureRecognizer& g) {
        if (g.state() == GestureRecognizerState::Began)
            ++inner;
    });
    // Only the inner pan gets the delegate, so every veto below applies to it alone and the outer
    // pan shows what happens in its place.
    innerPan->setDelegate(delegate);
    window->addGestureRecognizer(outerPan);
    target->addGestureRecognizer(innerPan);

    EventDispatcher::drag(window, { 50, 50 }, { 50, 150 });
    EXPECT_EQ(inner, 1); // the deepest one wins and stops the other
    EXPECT_EQ(outer, 0);

    // One delegate agreeing is enough for both pans to begin, though the outer one has none.
    delegate->simultaneous = true;
    EventDispatcher::drag(window, { 50, 50 }, { 50, 150 });
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 1);

    delegate->simultaneous = false;
    // The inner pan still receives the touch but may not begin, which leaves the outer one free to
    // win.
    delegate->begin = false;
    EventDispatcher::drag(window, { 50, 50 }, { 50, 150 });
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 2);

    delegate->begin = true;
    // Here the inner pan is refused the touch itself, with the same outcome for the outer one.
    delegate->receive = false;
    EventDispatcher::drag(window, { 50, 50 }, { 50, 150 });
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 3);
}

TEST_F(GestureTest, ButtonKeepsItsTapFromAnAncestorsTapRecognizer)
{
    int viewTaps = 0;
    int buttonTaps = 0;
    target->addGestureRecognizer(TapGestureRecognizer::create([&](GestureRecognizer&) { ++viewTaps; }));
    auto button = Button::create({ 10, 10, 80, 40 }, ButtonType::System);
    button->addAction([&](Control&) { ++buttonTaps; }, ControlEventTouchUpInside);
    target->addSubview(button);

    // The button covers (30, 50) to (110, 90) in the window, so this tap lands on it and the next,
    // at (150, 150), hits only the view around it.
    EventDispatcher::tap(window, { 40, 60 });
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(viewTaps, 0);
    EventDispatcher::tap(window, { 150, 150 });
    EXPECT_EQ(viewTaps, 1);

    // A disabled button lets the touch through to the view behind.
    button->setEnabled(false);
    EventDispatcher::tap(window, { 40, 60 });
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(viewTaps, 2);
}

} // namespace
} // namespace platform::ui

#include "DriverTestSupport.h"

#include "Platform/UI/LongPressGestureRecognizer.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform::ui {
namespace {

using testsupport::DriverTest;

// A view that records every phase of the touches it gets, in screen points.
class TouchTrail : public View {
public:
    static std::shared_ptr<TouchTrail> create(const gfx::Rect& frame)
    {
        return std::shared_ptr<TouchTrail>(new TouchTrail(frame));
    }
    std::vector<std::pair<char, gfx::Point>> events;

    void touchesBegan(const TouchSet& touches, const Event&) override { note('b', touches); }
    void touchesMoved(const TouchSet& touches, const Event&) override { note('m', touches); }
    void touchesEnded(const TouchSet& touches, const Event&) override { note('e', touches); }
    void touchesCancelled(const TouchSet& touches, const Event&) override { note('c', touches); }

private:
    explicit TouchTrail(const gfx::Rect& frame)
        : View(frame)
    {
    }
    void note(char phase, const TouchSet& touches)
    {
        for (auto& touch : touches)
            events.push_back({ phase, touch->locationInView(nullptr) });
    }
};

class DriverPathTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        page = ViewController::create();
        window = showWindow(page);
    }
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
};

TEST_F(DriverPathTest, DragFollowsEveryPointOfThePathInOrderAtItsPace)
{
    auto trail = TouchTrail::create({ { 0, 100 }, { 320, 300 } });
    page->view()->addSubview(trail);
    const std::vector<gfx::Point> path { { 50, 150 }, { 60, 170 }, { 200, 170 }, { 210, 320 } };
    const double start = Clock::current().monotonic();
    EXPECT_EQ(driver->drag(path, 0.05), trail);
    EXPECT_NEAR(Clock::current().monotonic() - start, 0.15, 1e-9);
    ASSERT_GE(trail->events.size(), 5u);
    EXPECT_EQ(trail->events.front().first, 'b');
    EXPECT_EQ(trail->events.back().first, 'e');
    // Every point of the path is met exactly and in order; between them the finger moves in steps no
    // longer than the driver's bound, so nothing on the way is jumped over.
    std::size_t next = 0;
    for (std::size_t i = 0; i < trail->events.size(); ++i) {
        const auto at = trail->events[i].second;
        if (next < path.size() && at.x == path[next].x && at.y == path[next].y)
            ++next;
        if (i > 0) {
            const auto before = trail->events[i - 1].second;
            EXPECT_LE(std::hypot(at.x - before.x, at.y - before.y),
                platform::testing::UIDriver::kMaxPathStep + 1e-9)
                << i;
        }
    }
    EXPECT_EQ(next, path.size());
    // 22, 140 and 150 points: 2, 9 and 10 moves of at most 16 points.
    EXPECT_EQ(trail->events.size(), 1u + 2 + 9 + 10 + 1);
    EXPECT_FALSE(driver->isFingerDown());
    // Nothing under the first point: no finger at all.
    const auto count = trail->events.size();
    EXPECT_EQ(driver->drag({ { -10, -10 }, { 50, 150 } }), nullptr);
    EXPECT_EQ(driver->drag({}), nullptr);
    EXPECT_EQ(trail->events.size(), count);
}

TEST_F(DriverPathTest, APanRecognizerSeesTheTranslationOfTheWholePath)
{
    gfx::Point translation;
    int ended = 0;
    auto pan = PanGestureRecognizer::create([&](GestureRecognizer& r) {
        translation = static_cast<PanGestureRecognizer&>(r).translationInView(nullptr);
        if (r.state() == GestureRecognizerState::Ended)
            ++ended;
    });
    auto target = View::create({ { 0, 100 }, { 320, 300 } });
    target->addGestureRecognizer(pan);
    page->view()->addSubview(target);
    EXPECT_EQ(driver->drag({ { 100, 200 }, { 110, 200 }, { 130, 210 }, { 160, 240 } }), target);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(translation.x, 60);
    EXPECT_EQ(translation.y, 40);
}

TEST_F(DriverPathTest, AHeldFingerMovesAsEventsComeAndOnlyOneIsDown)
{
    auto trail = TouchTrail::create({ { 0, 100 }, { 320, 300 } });
    page->view()->addSubview(trail);
    EXPECT_FALSE(driver->fingerMove({ 10, 120 }));
    EXPECT_FALSE(driver->fingerUp({ 10, 120 }));
    const double start = Clock::current().monotonic();
    EXPECT_EQ(driver->fingerDown({ 10, 120 }), trail);
    EXPECT_EQ(driver->fingerDown({ 20, 120 }), nullptr); // a second finger is refused
    EXPECT_TRUE(driver->fingerMove({ 30, 130 })); // 22 points: two moves
    // The lift at another point moves the finger there first.
    EXPECT_TRUE(driver->fingerUp({ 40, 140 }));
    EXPECT_EQ(Clock::current().monotonic(), start); // events come in their own time
    ASSERT_EQ(trail->events.size(), 5u);
    EXPECT_EQ(trail->events[1].first, 'm');
    EXPECT_EQ(trail->events[1].second.x, 20);
    EXPECT_EQ(trail->events[2].second.x, 30);
    EXPECT_EQ(trail->events[3].first, 'm');
    EXPECT_EQ(trail->events[3].second.x, 40);
    EXPECT_EQ(trail->events[4].first, 'e');

    // A move far from the finger goes in steps of at most the bound, ending on the point.
    trail->events.clear();
    EXPECT_NE(driver->fingerDown({ 10, 120 }), nullptr);
    EXPECT_TRUE(driver->fingerMove({ 170, 120 }));
    ASSERT_EQ(trail->events.size(), 1u + 10);
    for (std::size_t i = 1; i < trail->events.size(); ++i)
        EXPECT_DOUBLE_EQ(trail->events[i].second.x - trail->events[i - 1].second.x, 16) << i;
    EXPECT_TRUE(driver->fingerCancel());
    EXPECT_EQ(trail->events.back().first, 'c');
    EXPECT_FALSE(driver->isFingerDown());
}

TEST_F(DriverPathTest, LongPressAtAPointHoldsTheFingerOnTheClock)
{
    int began = 0;
    auto press = LongPressGestureRecognizer::create([&](GestureRecognizer& r) {
        if (r.state() == GestureRecognizerState::Began)
            ++began;
    });
    auto target = View::create({ { 0, 300 }, { 320, 200 } });
    target->addGestureRecognizer(press);
    page->view()->addSubview(target);
    // Too short for the recognizer's minimum duration, then long enough.
    EXPECT_EQ(driver->longPressAt({ 100, 400 }, 0.1), target);
    EXPECT_EQ(began, 0);
    EXPECT_EQ(driver->longPressAt({ 100, 400 }, 1.0), target);
    EXPECT_EQ(began, 1);
    EXPECT_EQ(driver->longPressAt({ -5, 400 }, 1.0), nullptr);
}

TEST_F(DriverPathTest, SwipeScreenMovesFromTheMiddleInTheDirection)
{
    auto trail = TouchTrail::create(Screen::mainScreen().bounds());
    page->view()->addSubview(trail);
    EXPECT_EQ(driver->swipeScreen(platform::testing::SwipeDirection::Up), trail);
    ASSERT_GE(trail->events.size(), 2u);
    const auto first = trail->events.front().second;
    const auto last = trail->events.back().second;
    EXPECT_EQ(first.x, last.x);
    EXPECT_EQ(first.y - last.y, 120);
}

TEST_F(DriverPathTest, TheWheelScrollsTheInnermostScrollViewThatCanMoveWithinItsContent)
{
    auto outer = ScrollView::create({ { 0, 0 }, { 320, 480 } });
    outer->setContentSize({ 320, 2000 });
    page->view()->addSubview(outer);
    auto inner = ScrollView::create({ { 0, 100 }, { 320, 200 } });
    inner->setContentSize({ 320, 300 });
    outer->addSubview(inner);
    auto child = View::create({ { 0, 0 }, { 320, 300 } });
    child->setUserInteractionEnabled(false);
    inner->addSubview(child);

    struct Case {
        double dy;
        std::shared_ptr<ScrollView> moved;
        double innerY, outerY;
    };
    // The inner one takes the wheel until its end (100 points of content), then the outer one does;
    // scrolling back past the top stops at the top.
    const std::vector<Case> cases { { 60, inner, 60, 0 }, { 60, inner, 100, 0 }, { 60, outer, 100, 60 },
        { -500, inner, 0, 60 } };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(driver->scrollWheel({ 160, 150 }, 0, cases[i].dy), cases[i].moved) << i;
        EXPECT_EQ(inner->contentOffset().y, cases[i].innerY) << i;
        EXPECT_EQ(outer->contentOffset().y, cases[i].outerY) << i;
    }
    // Outside the inner one only the outer one moves; a sideways wheel moves nothing that is not wider.
    EXPECT_EQ(driver->scrollWheel({ 160, 400 }, 0, -100), outer);
    EXPECT_EQ(outer->contentOffset().y, 0);
    EXPECT_EQ(driver->scrollWheel({ 160, 400 }, 40, 0), nullptr);
    EXPECT_EQ(driver->scrollWheel({ 160, 400 }, 0, std::nan("")), nullptr);
    outer->setScrollEnabled(false);
    EXPECT_EQ(driver->scrollWheel({ 160, 400 }, 0, 100), nullptr);
}

} // namespace
} // namespace platform::ui

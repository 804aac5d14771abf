/*
 * Checks the closures a scroll view calls besides its delegate: one kind on a change of offset,
 * the other at the end of a drag. Each test registers closures under a shared_ptr owner, moves the
 * content by code or by a begun, moved and ended drag, and compares what was recorded. Where the
 * delegate's place matters, it writes to the same log as the closures.
 */
#include "Platform/UI/ScrollView.h"

#include "Platform/Testing/PlatformTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ui {
namespace {

// Notes what the delegate hears so the observers' place after it can be checked.
class OrderDelegate : public ScrollViewDelegate {
public:
    explicit OrderDelegate(std::vector<std::string>& log)
        : log_(log)
    {
    }
    void scrollViewDidScroll(ScrollView& s) override
    {
        log_.push_back("delegate scroll " + std::to_string(int(s.contentOffset().y)));
    }
    void scrollViewDidEndDragging(ScrollView&, bool) override { log_.push_back("delegate end"); }

private:
    // Refers to the fixture's log rather than a copy, so entries from the delegate and the
    // observers fall into one sequence. The vector must outlive this object.
    std::vector<std::string>& log_;
};

// A 400-point view over 1000 points of content can rest anywhere from 0 to 600, so a drag let go
// inside that range has nothing to spring back from.
class ScrollViewObserverTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        scroll = ScrollView::create({ 0, 0, 320, 400 });
        scroll->setContentSize({ 320, 1000 });
    }
    std::shared_ptr<ScrollView> scroll;
    std::vector<std::string> log;
};

TEST_F(ScrollViewObserverTest, OffsetObserverGetsOldAndNewAfterTheDelegate)
{
    auto delegate = std::make_shared<OrderDelegate>(log);
    scroll->setDelegate(delegate);
    auto owner = std::make_shared<int>(0);
    std::vector<std::pair<gfx::Point, gfx::Point>> seen;
    scroll->addContentOffsetObserver(owner, [&](const gfx::Point& oldOffset, const gfx::Point& newOffset) {
        seen.emplace_back(oldOffset, newOffset);
        log.push_back("observer " + std::to_string(int(newOffset.y)));
    });
    scroll->setContentOffset({ 0, 100 });
    scroll->setContentOffset({ 0, 100 }); // no change, no call
    scroll->beginDrag();
    // Moving the finger down lowers the offset: 100 - 30 = 70.
    scroll->dragBy(0, 30);
    scroll->endDrag();
    // Stops the test here if a call is missing, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, gfx::Point(0, 0));
    EXPECT_EQ(seen[0].second, gfx::Point(0, 100));
    EXPECT_EQ(seen[1].first, gfx::Point(0, 100));
    EXPECT_EQ(seen[1].second, gfx::Point(0, 70));
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "delegate scroll 100", "observer 100", "delegate scroll 70", "observer 70", "delegate end" }));
}

TEST_F(ScrollViewObserverTest, DragEndObserverHearsWhetherItDeceleratesAfterTheDelegate)
{
    auto delegate = std::make_shared<OrderDelegate>(log);
    scroll->setDelegate(delegate);
    auto owner = std::make_shared<int>(0);
    std::vector<bool> ends;
    scroll->addDragEndObserver(owner, [&](bool decelerate) {
        ends.push_back(decelerate);
        log.push_back("observer end");
    });
    scroll->setContentOffset({ 0, 100 });
    scroll->beginDrag();
    scroll->dragBy(0, 10);
    scroll->endDrag(); // inside the range, no velocity: stops there
    scroll->beginDrag();
    scroll->dragBy(0, 200); // pulled past the top: springs back
    scroll->endDrag();
    // The first drag ends at 100 - 10 = 90, in range; the second heads for 90 - 200 = -110, past
    // the top, so only that one decelerates.
    EXPECT_EQ(ends, (std::vector<bool> { false, true }));
    std::vector<std::string> endsOnly;
    for (const auto& entry : log)
        if (entry.find("end") != std::string::npos)
            endsOnly.push_back(entry);
    EXPECT_EQ(endsOnly,
        (std::vector<std::string> { "delegate end", "observer end", "delegate end", "observer end" }));
    // Ending a drag that never began tells nobody.
    scroll->endDrag();
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ScrollViewObserverTest, ObserverOfAGoneOwnerIsSkippedAndDropped)
{
    auto kept = std::make_shared<int>(0);
    auto gone = std::make_shared<int>(0);
    int keptCalls = 0;
    int goneCalls = 0;
    int goneEnds = 0;
    scroll->addContentOffsetObserver(gone, [&](const gfx::Point&, const gfx::Point&) { goneCalls++; });
    scroll->addContentOffsetObserver(kept, [&](const gfx::Point&, const gfx::Point&) { keptCalls++; });
    scroll->addDragEndObserver(gone, [&](bool) { goneEnds++; });
    scroll->setContentOffset({ 0, 10 });
    // Expiry right after the reset shows that neither registration holds a strong reference to the
    // owner.
    std::weak_ptr<int> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired());
    scroll->setContentOffset({ 0, 20 });
    scroll->beginDrag();
    scroll->dragBy(0, 5);
    scroll->endDrag();
    // The gone owner heard only the move to 10. The kept one also heard 20 and then 15, from the
    // drag of 5.
    EXPECT_EQ(goneCalls, 1);
    EXPECT_EQ(goneEnds, 0);
    EXPECT_EQ(keptCalls, 3);
}

TEST_F(ScrollViewObserverTest, RemovingDuringACallIsSafeAndTakesEffectAtOnce)
{
    auto owner = std::make_shared<int>(0);
    std::vector<std::string> calls;
    // Declared before the closures, which capture them by reference: the first closure needs the
    // value that second gets only after that closure is registered.
    ScrollView::ObserverToken first = 0;
    ScrollView::ObserverToken second = 0;
    ScrollView::ObserverToken third = 0;
    // The first removes itself and the second; the third stays and adds a fourth during the call.
    first = scroll->addContentOffsetObserver(owner, [&](const gfx::Point&, const gfx::Point&) {
        calls.push_back("first");
        scroll->removeContentOffsetObserver(first);
        scroll->removeContentOffsetObserver(second);
    });
    second = scroll->addContentOffsetObserver(
        owner, [&](const gfx::Point&, const gfx::Point&) { calls.push_back("second"); });
    bool added = false;
    third = scroll->addContentOffsetObserver(owner, [&](const gfx::Point&, const gfx::Point&) {
        calls.push_back("third");
        // Without the flag each later call would register one more observer.
        if (!added) {
            added = true;
            scroll->addContentOffsetObserver(
                owner, [&](const gfx::Point&, const gfx::Point&) { calls.push_back("fourth"); });
        }
    });
    scroll->setContentOffset({ 0, 10 });
    // The second is removed before its turn and so is skipped in the same round, while the fourth,
    // added during it, waits for the next change.
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "third" }));
    calls.clear();
    scroll->setContentOffset({ 0, 20 });
    EXPECT_EQ(calls, (std::vector<std::string> { "third", "fourth" }));
    calls.clear();
    scroll->removeContentOffsetObserver(third);
    scroll->removeContentOffsetObserver(third); // twice is harmless
    scroll->setContentOffset({ 0, 30 });
    EXPECT_EQ(calls, (std::vector<std::string> { "fourth" }));

    int ends = 0;
    ScrollView::ObserverToken end = 0;
    end = scroll->addDragEndObserver(owner, [&](bool) {
        ends++;
        scroll->removeDragEndObserver(end);
    });
    for (int i = 0; i < 2; i++) {
        scroll->beginDrag();
        scroll->dragBy(0, 1);
        scroll->endDrag();
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(ScrollViewObserverTest, ObserverMayReleaseTheLastOwnerOfTheScrollView)
{
    auto owner = std::make_shared<int>(0);
    // A weak pointer, so that watching the view does not keep it alive once the fixture's pointer
    // is reset.
    std::weak_ptr<ScrollView> watch = scroll;
    int after = 0;
    scroll->addContentOffsetObserver(owner, [&](const gfx::Point&, const gfx::Point&) { scroll.reset(); });
    scroll->addContentOffsetObserver(owner, [&](const gfx::Point&, const gfx::Point&) { after++; });
    // The first observer clears the very pointer this call is made through, so the view has to
    // stay alive until the second observer has run.
    scroll->setContentOffset({ 0, 50 });
    EXPECT_EQ(after, 1); // the walk ended before the view went
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace platform::ui

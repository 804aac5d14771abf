/*
 * Drives the gesture pad with simulated fingers and checks which pattern number it reports, when
 * it reports it and what it shows afterwards. Each test puts a pad in a window through showPad(),
 * moves a finger with the UI driver and reads the reports collected by the recorder set as the
 * pad's delegate. A pattern is a decimal number with one digit per cell, the cell's index plus
 * one, in the order the cells were joined. The drawing is still on the pad during the report and
 * is cleared after it, at once or after a second if marked wrong, so the cells and lines of a
 * drawing have to be read inside the callback.
 */
#include "Tests/Src/GesturePassword/GestureDrawing.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

namespace gfx = platform::gfx;
namespace ui = platform::ui;

// The pad's owner: records every report; can mark drawings wrong as the unlock page does.
class PadRecorder : public LockScreenDelegate {
public:
    // The pad calls this while the drawing is still in place, which is why it can be marked wrong
    // and shown from here.
    void lockScreen(SPLockScreen& pad, long long pattern) override
    {
        reports.push_back(pattern);
        if (markWrong) {
            pad.setIsGestureWrong(true);
            pad.showWrongGesture();
        }
    }
    std::vector<long long> reports;
    bool markWrong = false;
};

// The recorder and window are held as members so that they live as long as the test draws on the
// pad.
class GesturePadTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver_ = std::make_unique<platform::testing::UIDriver>(environment());
        recorder_ = std::make_shared<PadRecorder>();
    }
    void TearDown() override
    {
        // Teardown runs opposite to setup: the window goes first, then the shared UI state, then
        // the driver, which was built on the environment the base class ends last.
        window_.reset();
        platform::testing::UIDriver::resetUI();
        driver_.reset();
        PlatformTest::TearDown();
    }
    // The pad needs a visible window with a root view, since touches are aimed at screen points
    // and must find it there. It is moved down to y = 150 after creation, so pad and screen
    // coordinates differ and each point has to be converted.
    std::shared_ptr<SPLockScreen> showPad(bool showGesture)
    {
        window_ = ui::ApplicationWindow::create(ui::Screen::mainScreen().bounds());
        auto root = ui::ViewController::create();
        window_->setRootViewController(root);
        window_->makeKeyAndVisible();
        auto pad = SPLockScreen::initWithShowGesture(showGesture, { 0, 0, 320, 260 });
        auto frame = pad->frame();
        frame.origin.y = 150;
        pad->setFrame(frame);
        pad->setDelegate(recorder_);
        root->view()->addSubview(pad);
        return pad;
    }
    // Converting to a null view gives window coordinates, which match the screen here because the
    // window fills it.
    gfx::Point screenCentre(const SPLockScreen& pad, long index) const
    {
        return pad.convertPointToView(pad.centerOfCell(index), nullptr);
    }

    std::unique_ptr<platform::testing::UIDriver> driver_;
    std::shared_ptr<PadRecorder> recorder_;
    std::shared_ptr<ui::ApplicationWindow> window_;
};

// Four gaps of 29 and three cells of 68 fill the width: 116 + 204 = 320. The first centre is 29 +
// 34 = 63, and each further one lies 97 on.
TEST_F(GesturePadTest, CellsStandByTheFormulasWithTheirTags)
{
    auto pad = showPad(true);
    // Width 320: gap 29, columns at 63, 160, 257, rows at 44, 141, 238.
    const double xs[] = { 63, 160, 257 };
    const double ys[] = { 44, 141, 238 };
    for (long i = 0; i < 9; ++i) {
        auto cell = pad->cellAtIndex(i);
        ASSERT_TRUE(cell);
        EXPECT_DOUBLE_EQ(cell->center().x, xs[i % 3]) << i;
        EXPECT_DOUBLE_EQ(cell->center().y, ys[i / 3]) << i;
        EXPECT_EQ(cell->frame().size.width, 68);
        // Tags grow by 22222 per row and 1 per column: cell 5, in row 1 and column 2, has 511129 +
        // 22222 + 2 = 533353. Changing the formula means changing indexForTag() with it.
        EXPECT_EQ(cell->tag(), 511129 + 22222 * (i / 3) + i % 3) << i;
        EXPECT_EQ(SPLockScreen::indexForTag(cell->tag()), i);
        EXPECT_EQ(pad->indexForCell(*cell), i);
    }
    EXPECT_FALSE(pad->cellAtIndex(9));
    EXPECT_FALSE(pad->cellAtIndex(-1));
    // A view that is not one of the nine cells, such as the overlay, gives -1.
    EXPECT_EQ(pad->indexForCell(*pad->overLay()), -1);
}

// An identifier is the difference of the two indices times 4321 plus their sum times 1234, so the
// order of the ends doesn't matter. For 3 and 4 that is 4321 + 7 * 1234 = 12959. Pairs 0-8 and 2-6
// have the same sum, and the difference keeps them apart.
TEST_F(GesturePadTest, LineIdentifiersAreTheSameBothWays)
{
    struct Case {
        int a, b;
        std::int32_t id;
    };
    const Case cases[] = { { 3, 4, 1 * 4321 + 7 * 1234 }, { 0, 8, 8 * 4321 + 8 * 1234 },
        { 2, 6, 4 * 4321 + 8 * 1234 }, { 0, 1, 4321 + 1234 } };
    for (const auto& c : cases) {
        EXPECT_EQ(SPLockScreen::uniqueLineIdForLineJoiningPoint(c.a, c.b), c.id) << c.a << "-" << c.b;
        EXPECT_EQ(SPLockScreen::uniqueLineIdForLineJoiningPoint(c.b, c.a), c.id) << c.b << "-" << c.a;
    }
}

TEST_F(GesturePadTest, DrawingsReportTheirPatternIdentifier)
{
    struct Case {
        const char* path;
        std::optional<long long> report;
        bool accepted;
    };
    const Case cases[] = {
        { "12369", 12369, true },
        { "7415", 7415, true },
        { "123", 123, false },
        // Dragging back over a cell of the pattern adds nothing.
        { "12123", 123, false },
        { "4545", 45, false },
    };
    // One pad serves all the cases, so anything left over from a drawing would show up in the next
    // report.
    auto pad = showPad(true);
    for (const auto& c : cases) {
        recorder_->reports.clear();
        ASSERT_TRUE(gesturetest::drawPattern(*driver_, *pad, c.path));
        ASSERT_EQ(recorder_->reports.size(), 1u) << c.path;
        EXPECT_EQ(recorder_->reports[0], *c.report) << c.path;
        // The pad is reset after every report.
        EXPECT_TRUE(pad->cellsInOrder().empty());
        EXPECT_TRUE(pad->finalLines().empty());
    }
    // One segment per pair of cells, however often it is crossed.
    recorder_->reports.clear();
    std::vector<gfx::Point> path = gesturetest::patternPath(*pad, "454");
    // The second path starts at the centre of cell 4, where the first one ends, so its first point
    // is dropped. The whole drag then crosses between 4 and 5 three times.
    auto more = gesturetest::patternPath(*pad, "45");
    path.insert(path.end(), more.begin() + 1, more.end());
    std::size_t linesAtEnd = 0;
    auto counter = std::make_shared<PadRecorder>();
    // The lines are counted during the report because finalLines() is empty again once the drag
    // has returned.
    struct LineCounter : LockScreenDelegate {
        std::size_t* lines;
        void lockScreen(SPLockScreen& pad, long long) override { *lines = pad.finalLines().size(); }
    };
    auto lines = std::make_shared<LineCounter>();
    lines->lines = &linesAtEnd;
    pad->setDelegate(lines);
    ASSERT_TRUE(driver_->drag(path));
    EXPECT_EQ(linesAtEnd, 1u);
}

TEST_F(GesturePadTest, ACellBetweenJoinedCellsCountsOnlyWhenCrossed)
{
    auto pad = showPad(true);
    // Straight along the top row: the middle cell is crossed.
    ASSERT_TRUE(gesturetest::drawPattern(*driver_, *pad, "13"));
    ASSERT_EQ(recorder_->reports.size(), 1u);
    EXPECT_EQ(recorder_->reports[0], 123);
    // Around the middle cell, above its square: only the two ends.
    recorder_->reports.clear();
    // The detour leaves the first cell upwards, runs 40 points above the row's centres and comes
    // down inside the third. A cell reaches 34 points from its centre, so the path clears the
    // middle one by 6 points.
    const auto from = screenCentre(*pad, 0);
    const auto to = screenCentre(*pad, 2);
    std::vector<gfx::Point> path { from };
    for (double y = from.y; y >= from.y - 40; y -= 8)
        path.push_back({ from.x + 20, y });
    for (double x = from.x + 20; x <= to.x - 20; x += 8)
        path.push_back({ x, from.y - 40 });
    for (double y = from.y - 40; y <= to.y; y += 8)
        path.push_back({ to.x - 20, y });
    path.push_back(to);
    ASSERT_TRUE(driver_->drag(path));
    ASSERT_EQ(recorder_->reports.size(), 1u);
    EXPECT_EQ(recorder_->reports[0], 13);
}

// A hand's drag reaches the app as a few far-apart points when events bunch up (a mouse on the live
// page): the path between them still crosses every cell on its way, as the finger did.
TEST_F(GesturePadTest, AFewFarApartPointsOfAPathSelectTheCellsItCrosses)
{
    auto pad = showPad(true);
    // 1 → 7 → 9 through their corners only: 4 lies on the first leg, 8 on the second.
    const std::vector<gfx::Point> corners { screenCentre(*pad, 0), screenCentre(*pad, 6),
        screenCentre(*pad, 8) };
    // Three points stand for the whole drag, so cells 4 and 8 can be found only by following the
    // lines between them.
    ASSERT_TRUE(driver_->drag(corners, 0.1));
    ASSERT_EQ(recorder_->reports.size(), 1u);
    EXPECT_EQ(recorder_->reports[0], 14789);

    // The same by a finger held across calls, moved as the live page's events come.
    recorder_->reports.clear();
    ASSERT_TRUE(driver_->fingerDown(corners[0]));
    EXPECT_TRUE(driver_->fingerMove(corners[1]));
    EXPECT_TRUE(driver_->fingerMove(corners[2]));
    EXPECT_TRUE(driver_->fingerUp(corners[2]));
    driver_->runUntilIdle();
    ASSERT_EQ(recorder_->reports.size(), 1u);
    EXPECT_EQ(recorder_->reports[0], 14789);
}

TEST_F(GesturePadTest, ATapReportsItsCellAfterThreeTenthsOfASecond)
{
    auto pad = showPad(true);
    ASSERT_TRUE(driver_->tapAt(screenCentre(*pad, 4)));
    // Going idle runs the work that is due without moving the clock on, so a report at this point
    // would mean that the pad hadn't waited.
    driver_->runUntilIdle();
    EXPECT_TRUE(recorder_->reports.empty());
    driver_->advance(0.2);
    EXPECT_TRUE(recorder_->reports.empty());
    // Together the two steps make 0.31 seconds, just past the delay, while 0.2 was still short of
    // it. Cell index 4 reports as 5.
    driver_->advance(0.11);
    ASSERT_EQ(recorder_->reports.size(), 1u);
    EXPECT_EQ(recorder_->reports[0], 5);
}

TEST_F(GesturePadTest, ADragThatJoinsNoTwoCellsReportsNothing)
{
    auto pad = showPad(true);
    const auto centre = screenCentre(*pad, 4);
    // The points stay within 20 of the centre, inside the cell's half width of 34, so the finger
    // moves but joins no second cell.
    ASSERT_TRUE(driver_->drag({ centre, { centre.x + 10, centre.y }, { centre.x + 20, centre.y + 5 } }));
    // A second is well beyond a tap's delay of 0.3, so a late single-cell report would be caught
    // here.
    driver_->advance(1);
    EXPECT_TRUE(recorder_->reports.empty());
    EXPECT_TRUE(pad->cellsInOrder().empty());
    EXPECT_FALSE(pad->cellAtIndex(4)->selected());
}

// The pad is made with its trace hidden, and the recorder marks the drawing wrong from within the
// report. That makes cells and lines visible until the second is over, when the mark is taken back
// and the pattern cleared.
TEST_F(GesturePadTest, AWrongDrawingWithTheTraceHiddenShowsForOneSecond)
{
    auto pad = showPad(false);
    recorder_->markWrong = true;
    // While drawing with the trace hidden nothing lights up.
    ASSERT_TRUE(gesturetest::drawPattern(*driver_, *pad, "1478"));
    ASSERT_EQ(recorder_->reports.size(), 1u);
    auto first = pad->cellAtIndex(0);
    EXPECT_TRUE(first->showsSelected()) << "the wrong drawing shows";
    EXPECT_TRUE(pad->overLay()->isShowLine());
    driver_->advance(0.9);
    EXPECT_TRUE(first->showsSelected());
    // That makes 1.1 seconds since the report, past the limit that 0.9 had not yet reached.
    driver_->advance(0.2);
    EXPECT_FALSE(first->showsSelected());
    EXPECT_FALSE(pad->overLay()->isShowLine());
    EXPECT_FALSE(pad->isGestureWrong());
    EXPECT_TRUE(pad->cellsInOrder().empty());
    // Marked right, a hidden-trace drawing is cleared at once and never lights up.
    recorder_->markWrong = false;
    ASSERT_TRUE(gesturetest::drawPattern(*driver_, *pad, "1478"));
    // Index 3 is the cell for digit 4, the second one of this pattern, so it would be lit if the
    // trace had shown.
    EXPECT_FALSE(pad->cellAtIndex(3)->showsSelected());
}

} // namespace

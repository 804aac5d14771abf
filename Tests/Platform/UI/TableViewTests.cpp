#include "Platform/UI/TableView.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <set>

namespace platform::ui {
namespace {

class Source : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<long> rows { 30 };
    int cellRequests = 0;
    int created = 0;
    std::set<TableViewCell*> distinct;
    std::vector<IndexPath> selections;
    std::vector<IndexPath> deselections;
    std::vector<IndexPath> commits;
    std::optional<IndexPath> redirect;

    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(rows.size()); }
    long numberOfRowsInSection(TableView&, long section) override { return rows[section]; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& ip) override
    {
        ++cellRequests;
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            ++created;
            cell = TableViewCell::create(TableViewCellStyle::Value1, "Cell");
        }
        distinct.insert(cell.get());
        cell->textLabel()->setText("row " + std::to_string(ip.section) + "." + std::to_string(ip.row));
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long section) override
    {
        return "Section " + std::to_string(section);
    }
    bool answersCommitEditingStyle() const override { return true; }
    void commitEditingStyle(TableView& table, TableViewCellEditingStyle, const IndexPath& ip) override
    {
        commits.push_back(ip);
        --rows[ip.section];
        table.deleteRowsAtIndexPaths({ ip }, TableViewRowAnimation::Automatic);
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override
    {
        return ip.row == 0 ? 60.0 : 44.0;
    }
    std::optional<IndexPath> willSelectRowAtIndexPath(TableView&, const IndexPath& ip) override
    {
        return redirect ? redirect : std::optional<IndexPath>(ip);
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selections.push_back(ip); }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& ip) override { deselections.push_back(ip); }
};

class TableViewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        table = TableView::create({ 0, 0, 320, 480 }, TableViewStyle::Plain);
        source = std::make_shared<Source>();
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
    }
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Source> source;
};

TEST_F(TableViewTest, AsksOnlyForVisibleRowsAndReusesCellsWhileScrolling)
{
    table->reloadData();
    auto visible = table->indexPathsForVisibleRows();
    // Header 22, first row 60, then 44 each: row 10 starts at 478, just inside 480 points.
    ASSERT_EQ(visible.size(), 11u);
    EXPECT_EQ(visible.front(), IndexPath(0, 0));
    EXPECT_EQ(visible.back(), IndexPath(10, 0));
    EXPECT_EQ(source->cellRequests, 11);
    EXPECT_EQ(table->contentSize().height, 22 + 60 + 29 * 44);
    EXPECT_EQ(table->rectForRowAtIndexPath({ 2, 0 }), gfx::Rect(0, 22 + 60 + 44, 320, 44));

    for (double y = 0; y <= 800; y += 20)
        table->setContentOffset({ 0, y });
    EXPECT_EQ(table->indexPathsForVisibleRows().front().row, 17); // 82 + 16 * 44 = 786 <= 800
    // Scrolling made no more cells than fit on the screen at once (plus one being swapped).
    EXPECT_LE(source->created, 12);
    EXPECT_GT(source->cellRequests, 20);
    EXPECT_EQ(static_cast<long>(source->distinct.size()), source->created);

    auto cell = table->cellForRowAtIndexPath(table->indexPathsForVisibleRows().front());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(table->indexPathForCell(*cell), table->indexPathsForVisibleRows().front());
    EXPECT_EQ(
        cell->textLabel()->text(), "row 0." + std::to_string(table->indexPathsForVisibleRows().front().row));
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), nullptr); // off screen
}

TEST_F(TableViewTest, PlainHeadersStayPinnedWhileTheirSectionScrolls)
{
    source->rows = { 20, 20 };
    table->reloadData();
    table->setContentOffset({ 0, 300 });
    auto header = table->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    EXPECT_DOUBLE_EQ(header->frame().origin.y, 300);
    EXPECT_EQ(header->displayedText(), "");
    EXPECT_EQ(std::dynamic_pointer_cast<Label>(header->subviews().front())->text(), "Section 0");
}

TEST_F(TableViewTest, TappingARowSelectsItThroughTheDelegate)
{
    table->reloadData();
    runMainUntilIdle();
    EventDispatcher::tap(window, { 100, 22 + 60 + 10 }); // row 1
    EXPECT_EQ(source->selections, std::vector<IndexPath> { IndexPath(1, 0) });
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath(1, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 1, 0 })->isSelected());

    EventDispatcher::tap(window, { 100, 22 + 10 }); // row 0 takes over
    EXPECT_EQ(source->deselections, std::vector<IndexPath> { IndexPath(1, 0) });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 1, 0 })->isSelected());

    // The delegate can send the selection elsewhere.
    source->redirect = IndexPath(3, 0);
    EventDispatcher::tap(window, { 100, 22 + 10 });
    EXPECT_EQ(source->selections.back(), IndexPath(3, 0));

    // A drag scrolls instead of selecting.
    auto count = source->selections.size();
    EventDispatcher::drag(window, { 100, 300 }, { 100, 150 });
    EXPECT_EQ(source->selections.size(), count);
}

TEST_F(TableViewTest, SwipeToDeleteCommitsAndRemovesTheRow)
{
    table->reloadData();
    runMainUntilIdle();
    EventDispatcher::drag(
        window, { 250, 22 + 60 + 44 + 20 }, { 150, 22 + 60 + 44 + 22 }); // swipe left on row 2
    ASSERT_EQ(table->indexPathForDeleteConfirmation(), IndexPath(2, 0));
    auto cell = table->cellForRowAtIndexPath({ 2, 0 });
    ASSERT_NE(cell->deleteConfirmationButton(), nullptr);
    EXPECT_EQ(cell->deleteConfirmationButton()->currentTitle(), "Delete");
    runMainUntilIdle();
    gfx::Point center = cell->deleteConfirmationButton()->convertPointToView(
        cell->deleteConfirmationButton()->bounds().center(), nullptr);
    EventDispatcher::tap(window, center);
    EXPECT_EQ(source->commits, std::vector<IndexPath> { IndexPath(2, 0) });
    EXPECT_EQ(table->numberOfRowsInSection(0), 29);
}

TEST_F(TableViewTest, InconsistentUpdatesReloadInsteadOfFailing)
{
    table->reloadData();
    source->rows = { 25 };
    table->insertRowsAtIndexPaths({ { 0, 0 } }, TableViewRowAnimation::Fade); // claims 31 rows, source has 25
    EXPECT_EQ(table->numberOfRowsInSection(0), 25);
    source->rows = { 26 };
    table->beginUpdates();
    table->insertRowsAtIndexPaths({ { 3, 0 } }, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfRowsInSection(0), 25); // nothing happens before endUpdates
    table->endUpdates();
    EXPECT_EQ(table->numberOfRowsInSection(0), 26);
    EXPECT_EQ(table->visibleCells().size(), 11u);
}

TEST_F(TableViewTest, ScrollToRowPlacesIt)
{
    table->reloadData();
    table->scrollToRowAtIndexPath({ 10, 0 }, TableViewScrollPosition::Top, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 478);
    table->scrollToRowAtIndexPath({ 12, 0 }, TableViewScrollPosition::Bottom, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 82 + 12 * 44 - 480);
    table->scrollToRowAtIndexPath({ 29, 0 }, TableViewScrollPosition::Top, false); // limited by the end
    EXPECT_DOUBLE_EQ(table->contentOffset().y, table->contentSize().height - 480);
    table->scrollToRowAtIndexPath({ 0, 0 }, TableViewScrollPosition::Middle, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
}

// Rows of three heights, some of them zero, over three sections (one empty): the visible range is found
// by bisection, so it must agree with a plain scan of every row's rectangle at any offset.
class TableVariedHeightRows : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<long> rows { 40, 0, 25 };
    long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(rows.size()); }
    long numberOfRowsInSection(TableView&, long section) override { return rows[section]; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath&) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        return cell ? cell : TableViewCell::create(TableViewCellStyle::Default, "Cell");
    }
    std::optional<std::string> titleForHeaderInSection(TableView&, long section) override
    {
        return "Section " + std::to_string(section);
    }
    std::optional<double> heightForRowAtIndexPath(TableView&, const IndexPath& ip) override
    {
        if (ip.row % 7 == 3)
            return 0.0;
        return ip.row % 5 == 0 ? 90.0 : 30.0;
    }
};

TEST_F(TableViewTest, VisibleRowsAgreeWithEveryRowsRectangleAtAnyOffset)
{
    auto varied = std::make_shared<TableVariedHeightRows>();
    table->setDataSource(varied);
    table->setDelegate(varied);
    table->reloadData();
    const double height = table->bounds().size.height;
    for (double y = 0; y <= table->contentSize().height - height; y += 37) {
        table->setContentOffset({ 0, y });
        std::vector<IndexPath> expected;
        for (long s = 0; s < table->numberOfSections(); ++s) {
            for (long r = 0; r < table->numberOfRowsInSection(s); ++r) {
                const auto rect = table->rectForRowAtIndexPath({ r, s });
                if (rect.size.height > 0 && rect.maxY() > y && rect.minY() < y + height)
                    expected.push_back({ r, s });
            }
        }
        ASSERT_EQ(table->indexPathsForVisibleRows(), expected) << "offset " << y;
    }
}

TEST_F(TableViewTest, InsertedRowsMoveTheRowsBelowAndKeepTheCellsAbove)
{
    table->reloadData();
    table->selectRowAtIndexPath(IndexPath(8, 0), false, TableViewScrollPosition::None);
    const auto above = table->cellForRowAtIndexPath({ 2, 0 });
    ASSERT_NE(above, nullptr);
    const double oldHeight = table->contentSize().height;
    const double oldTop = table->rectForRowAtIndexPath({ 5, 0 }).minY();
    const int requests = source->cellRequests;

    source->rows = { 32 };
    table->insertRowsAtIndexPaths({ { 6, 0 }, { 5, 0 } }, TableViewRowAnimation::Automatic);
    table->layoutIfNeeded();

    EXPECT_EQ(table->numberOfRowsInSection(0), 32);
    EXPECT_DOUBLE_EQ(table->contentSize().height, oldHeight + 2 * 44);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({ 5, 0 }).minY(), oldTop);
    EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath({ 7, 0 }).minY(), oldTop + 2 * 44);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 2, 0 }), above); // kept, not asked for again
    // The rows from the first new one down on screen (5 to 10) were asked for with their new paths.
    EXPECT_EQ(source->cellRequests, requests + 6);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 7, 0 })->textLabel()->text(), "row 0.7");
    EXPECT_EQ(table->indexPathsForSelectedRows(), std::vector<IndexPath> { IndexPath(10, 0) });

    // An insertion the data source does not agree with loads everything again, as before.
    const int beforeReload = source->cellRequests;
    table->insertRowsAtIndexPaths({ { 0, 0 } }, TableViewRowAnimation::Automatic);
    table->layoutIfNeeded();
    EXPECT_EQ(table->numberOfRowsInSection(0), 32);
    EXPECT_EQ(source->cellRequests, beforeReload + 11);
}

} // namespace
} // namespace platform::ui

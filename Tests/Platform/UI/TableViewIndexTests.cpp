#include "Platform/UI/TableViewIndex.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// Six letter groups of eight rows; the index also offers "#", which this source files under the last
// group, and "Q", which it answers with no section at all.
class LetterGroups : public TableViewDataSource, public TableViewDelegate {
public:
    std::vector<std::string> titles { "A", "B", "C", "D", "E", "F", "Q", "#" };
    std::vector<std::pair<std::string, long>> asked;

    long numberOfSectionsInTableView(TableView&) override { return 6; }
    long numberOfRowsInSection(TableView&, long) override { return 8; }
    std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView&, const IndexPath&) override
    {
        return TableViewCell::create(TableViewCellStyle::Default, "row");
    }
    std::optional<double> heightForHeaderInSection(TableView&, long) override { return 22; }
    std::vector<std::string> sectionIndexTitlesForTableView(TableView&) override { return titles; }
    long sectionForSectionIndexTitle(TableView&, const std::string& title, long index) override
    {
        asked.push_back({ title, index });
        if (title == "#")
            return 5;
        if (title == "Q")
            return -1;
        return index;
    }
};

class TableViewIndexTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window = Window::create({ 0, 0, 320, 480 });
        table = TableView::create({ 0, 0, 320, 480 });
        source = std::make_shared<LetterGroups>();
        table->setDataSource(source);
        table->setDelegate(source);
        window->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }
    void TearDown() override
    {
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    gfx::Point titlePoint(long index) const
    {
        const auto& strip = table->sectionIndexView();
        return strip->convertPointToView(strip->centerOfTitle(index), nullptr);
    }
    double headerTop(long section) const { return table->rectForHeaderInSection(section).origin.y; }
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<LetterGroups> source;
};

TEST_F(TableViewIndexTest, TheStripShowsTheTitlesAtTheRightEdgeOfWhatIsShown)
{
    const auto& strip = table->sectionIndexView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->titles(), source->titles);
    EXPECT_EQ(strip->frame().origin.x, 320 - TableViewIndex::kWidth);
    table->setContentOffset({ 0, 300 });
    table->layoutIfNeeded();
    EXPECT_EQ(strip->frame().origin.y, 300) << "it stays in sight as the rows scroll";
    EXPECT_EQ(window->hitTest(titlePoint(2), nullptr), strip)
        << "a touch on a title reaches the strip, not a row";
    // A source without titles has no strip.
    source->titles.clear();
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_FALSE(table->sectionIndexView());
}

TEST_F(TableViewIndexTest, TouchingAndMovingAlongTheStripJumpsToTheAnsweredSections)
{
    struct Case {
        const char* what;
        long title;
        long section; // -1: the table stays where it is
    };
    const Case cases[] = {
        { "C", 2, 2 },
        { "A", 0, 0 },
        { "Q has no section", 6, -1 },
        { "# is filed under the last group", 7, 5 },
    };
    for (const Case& c : cases) {
        const double before = table->contentOffset().y;
        EventDispatcher::tap(window, titlePoint(c.title));
        const double maxOffset = table->contentSize().height - table->bounds().size.height;
        const double expected = c.section < 0 ? before : std::min(headerTop(c.section), maxOffset);
        EXPECT_DOUBLE_EQ(table->contentOffset().y, expected) << c.what;
    }
    // A finger that moves down the strip jumps at each title it passes, once per title, and the drag
    // itself never scrolls the table.
    source->asked.clear();
    auto touch = EventDispatcher::touchDown(window, titlePoint(0));
    for (long title = 0; title <= 3; ++title)
        for (double dy : { -3.0, 0.0, 3.0 })
            EventDispatcher::touchMove(touch, { titlePoint(title).x, titlePoint(title).y + dy });
    EXPECT_DOUBLE_EQ(table->contentOffset().y, headerTop(3));
    EventDispatcher::touchUp(touch);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, headerTop(3)) << "no scrolling after the finger lifts";
    std::vector<std::pair<std::string, long>> expected { { "A", 0 }, { "B", 1 }, { "C", 2 }, { "D", 3 } };
    EXPECT_EQ(source->asked, expected);
}

} // namespace
} // namespace platform::ui

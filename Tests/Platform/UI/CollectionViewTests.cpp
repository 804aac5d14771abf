/*
 * Checks a collection view together with its flow layout: where items, headers and footers are
 * placed, which cells exist while scrolling, and how taps become selections. GridSource is both
 * data source and delegate; it answers from plain containers that the tests fill in, and records
 * what it was asked and told. The fixture builds the view without a data source, so a test first
 * sets up the layout and the counts and then calls load(). Later changes to the counts need
 * reloadData() to be seen.
 */
#include "Platform/UI/CollectionView.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <set>

namespace platform::ui {
namespace {

// Items counted per section; sizes per item from the delegate when given.
class GridSource : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    // One entry per section, starting with a single empty section. The item count is read by index
    // without a range check, so the view may ask only for sections it was told of.
    std::vector<long> counts { 0 };
    // Holds only the exceptions: an item not listed here yields no size, and the layout falls back
    // to its own item size.
    std::map<IndexPath, gfx::Size> sizes;
    std::vector<IndexPath> asked;
    std::vector<std::string> events;
    // Counted in the fixture's cell factory and not in cellForItemAtIndexPath, so it tells new
    // cells from reused ones.
    long cellsMade = 0;

    long numberOfSectionsInCollectionView(CollectionView&) override
    {
        return static_cast<long>(counts.size());
    }
    long numberOfItemsInSection(CollectionView&, long section) override { return counts[section]; }
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(
        CollectionView& view, const IndexPath& path) override
    {
        asked.push_back(path);
        auto cell = view.dequeueReusableCellWithReuseIdentifier("App", path);
        // Puts section and item into one number, for example 1002 for item 2 of section 1. It is
        // written on each request, as a reused cell still carries its former item's tag.
        cell->setTag(path.section * 1000 + path.item());
        return cell;
    }
    std::shared_ptr<CollectionReusableView> viewForSupplementaryElementOfKind(
        CollectionView& view, const std::string& kind, const IndexPath& path) override
    {
        auto header = view.dequeueReusableSupplementaryViewOfKind(kind, "Title", path);
        // Headers are tagged from 100 and footers from 200, plus the section, so a test can tell
        // which view it was given.
        if (header)
            header->setTag(
                kind == CollectionElementKindSectionHeader ? 100 + path.section : 200 + path.section);
        return header;
    }
    std::optional<gfx::Size> sizeForItemAtIndexPath(
        CollectionView&, CollectionViewLayout&, const IndexPath& path) override
    {
        auto it = sizes.find(path);
        return it == sizes.end() ? std::nullopt : std::optional<gfx::Size>(it->second);
    }
    bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        // Item 3 is refused in whichever section it appears; the tap test relies on this.
        return path.item() != 3;
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        events.push_back("select " + std::to_string(path.item()));
    }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        events.push_back("deselect " + std::to_string(path.item()));
    }
};

class CollectionViewTest : public testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        source = std::make_shared<GridSource>();
        layout = CollectionViewFlowLayout::create();
        view = CollectionView::create({ 0, 0, 320, 480 }, layout);
        // The factory runs only when a cell has to be created. It captures the fixture, which owns
        // the view, and looks up source at the time of the call.
        view->registerCellFactory("App", [this] {
            ++source->cellsMade;
            return CollectionViewCell::create();
        });
        view->registerSupplementaryViewFactory(
            CollectionElementKindSectionHeader, "Title", [] { return CollectionReusableView::create(); });
        view->registerSupplementaryViewFactory(
            CollectionElementKindSectionFooter, "Title", [] { return CollectionReusableView::create(); });
    }
    void TearDown() override
    {
        // The event dispatcher is shared between tests, so a touch left open here must not reach
        // the next one.
        EventDispatcher::cancelAllTouches();
        PlatformTest::TearDown();
    }
    // Attaches the source and lays out at once, so frames and cells can be checked straight after.
    // Calling it again is fine; the table test does so for each case.
    void load()
    {
        view->setDataSource(source);
        view->setDelegate(source);
        view->layoutIfNeeded();
    }
    gfx::Rect itemFrame(long item, long section = 0)
    {
        // An item the layout doesn't know gives the null rectangle, so a comparison fails instead
        // of the test dereferencing null.
        auto a = view->layoutAttributesForItemAtIndexPath(IndexPath::indexPathForItem(item, section));
        return a ? a->frame : gfx::Rect::null();
    }

    std::shared_ptr<GridSource> source;
    std::shared_ptr<CollectionViewFlowLayout> layout;
    std::shared_ptr<CollectionView> view;
};

TEST_F(CollectionViewTest, FlowLayoutFramesWrapAndSpreadLines)
{
    struct Case {
        const char* name;
        gfx::Size viewSize;
        CollectionViewScrollDirection direction;
        gfx::Size itemSize;
        double lineSpacing;
        double interitemSpacing;
        gfx::EdgeInsets inset;
        long items;
        std::vector<gfx::Rect> expected;
        gfx::Size contentSize;
    };
    // With insets of 15 the line is 290 wide. Four items of 60 with gaps of at least 10 need 270,
    // a fifth would need 340. The 50 left over makes three gaps of 16.67. The last line has three
    // items, so its gaps are (290 - 180) / 2 = 55 and the items start at 15, 130 and 245.
    std::vector<Case> cases = {
        { "three fit exactly, two spread on the last line", { 320, 480 },
            CollectionViewScrollDirection::Vertical, { 100, 100 }, 10, 10, {}, 5,
            { { 0, 0, 100, 100 }, { 110, 0, 100, 100 }, { 220, 0, 100, 100 }, { 0, 110, 100, 100 },
                { 220, 110, 100, 100 } },
            { 320, 210 } },
        { "insets narrow the lines", { 320, 480 }, CollectionViewScrollDirection::Vertical, { 60, 60 }, 5, 10,
            { 10, 15, 10, 15 }, 7,
            { { 15, 10, 60, 60 }, { 15 + 60 + 50.0 / 3, 10, 60, 60 }, { 15 + 120 + 100.0 / 3, 10, 60, 60 },
                { 245, 10, 60, 60 }, { 15, 75, 60, 60 }, { 130, 75, 60, 60 }, { 245, 75, 60, 60 } },
            { 320, 145 } },
        { "a lone item is centred", { 320, 480 }, CollectionViewScrollDirection::Vertical, { 100, 50 }, 10,
            10, {}, 1, { { 110, 0, 100, 50 } }, { 320, 50 } },
        { "an item wider than the line gets a line of its own", { 320, 480 },
            CollectionViewScrollDirection::Vertical, { 400, 20 }, 10, 10, {}, 2,
            { { 0, 0, 400, 20 }, { 0, 30, 400, 20 } }, { 320, 50 } },
        { "four-column app grid", { 320, 480 }, CollectionViewScrollDirection::Vertical, { 80, 90 }, 0, 0, {},
            6,
            { { 0, 0, 80, 90 }, { 80, 0, 80, 90 }, { 160, 0, 80, 90 }, { 240, 0, 80, 90 }, { 0, 90, 80, 90 },
                { 240, 90, 80, 90 } },
            { 320, 180 } },
        { "horizontal scrolling fills columns", { 320, 200 }, CollectionViewScrollDirection::Horizontal,
            { 80, 80 }, 10, 10, {}, 5,
            { { 0, 0, 80, 80 }, { 0, 120, 80, 80 }, { 90, 0, 80, 80 }, { 90, 120, 80, 80 },
                { 180, 60, 80, 80 } },
            { 260, 200 } },
        { "horizontal with insets", { 320, 200 }, CollectionViewScrollDirection::Horizontal, { 50, 90 }, 5, 0,
            { 10, 20, 10, 30 }, 3, { { 20, 10, 50, 90 }, { 20, 100, 50, 90 }, { 75, 55, 50, 90 } },
            { 155, 200 } },
    };
    // The horizontal cases swap the axes. A 200 high view takes two items of 80, spread to y 0 and
    // 120; the lone fifth is centred at (200 - 80) / 2 = 60. Columns are 80 + 10 apart, so the
    // content is 2 * 90 + 80 = 260 wide.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->setFrame({ { 0, 0 }, c.viewSize });
        layout->setScrollDirection(c.direction);
        layout->setItemSize(c.itemSize);
        layout->setMinimumLineSpacing(c.lineSpacing);
        layout->setMinimumInteritemSpacing(c.interitemSpacing);
        layout->setSectionInset(c.inset);
        source->counts = { c.items };
        load();
        // From the second case on, load() passes a source the view already has, so the new count
        // is read through an explicit reload.
        view->reloadData();
        view->layoutIfNeeded();
        for (long i = 0; i < c.items; ++i) {
            gfx::Rect frame = itemFrame(i);
            // Positions are compared with a tolerance because spread gaps can be thirds; sizes are
            // passed through and must match exactly.
            EXPECT_NEAR(frame.minX(), c.expected[i].minX(), 1e-6) << "item " << i;
            EXPECT_NEAR(frame.minY(), c.expected[i].minY(), 1e-6) << "item " << i;
            EXPECT_EQ(frame.size, c.expected[i].size) << "item " << i;
        }
        EXPECT_EQ(view->contentSize(), c.contentSize);
        EXPECT_EQ(layout->collectionViewContentSize(), c.contentSize);
    }
}

TEST_F(CollectionViewTest, HeadersFootersAndDelegateSizes)
{
    // Only the height counts when scrolling vertically: the width given is 0, yet the header spans
    // the full 320.
    layout->setHeaderReferenceSize({ 0, 30 });
    layout->setFooterReferenceSize({ 0, 20 });
    layout->setSectionInset({ 5, 0, 5, 0 });
    layout->setItemSize({ 150, 40 });
    source->counts = { 2, 3 };
    // The delegate sizes some items; a shorter item is centred across its line.
    source->sizes[IndexPath::indexPathForItem(0, 1)] = { 100, 60 };
    source->sizes[IndexPath::indexPathForItem(1, 1)] = { 100, 30 };
    load();

    auto header0
        = view->layoutAttributesForSupplementaryElementOfKind(CollectionElementKindSectionHeader, { 0, 0 });
    ASSERT_TRUE(header0);
    // Section 0 runs down as header 0 to 30, inset 5, items 35 to 75, inset 5, footer 80 to 100.
    EXPECT_EQ(header0->frame, gfx::Rect(0, 0, 320, 30));
    EXPECT_EQ(itemFrame(0), gfx::Rect(0, 35, 150, 40));
    EXPECT_EQ(itemFrame(1), gfx::Rect(170, 35, 150, 40));
    auto footer0
        = view->layoutAttributesForSupplementaryElementOfKind(CollectionElementKindSectionFooter, { 0, 0 });
    ASSERT_TRUE(footer0);
    EXPECT_EQ(footer0->frame, gfx::Rect(0, 80, 320, 20));
    // Section 1: header at 100, items from 135: 100 + 10 + 100 + 10 + 150 > 320, so two lines.
    EXPECT_EQ(itemFrame(0, 1), gfx::Rect(0, 135, 100, 60));
    // The line is as tall as its tallest item, 60, so this one sits at 135 + (60 - 30) / 2 = 150.
    // Two items on the line are pushed to its ends, hence x = 320 - 100 = 220.
    EXPECT_EQ(itemFrame(1, 1), gfx::Rect(220, 150, 100, 30));
    // Alone on its line, it is centred at (320 - 150) / 2 = 85. It starts at 135 + 60 + 10 = 205,
    // with the line spacing the test left at its default.
    EXPECT_EQ(itemFrame(2, 1), gfx::Rect(85, 205, 150, 40));
    EXPECT_EQ(view->contentSize(), gfx::Size(320, 245 + 5 + 20));

    // The data source's header and footer views are placed at those frames.
    auto header = view->supplementaryViewForElementKind(CollectionElementKindSectionHeader, { 0, 1 });
    ASSERT_NE(header, nullptr);
    // The path { 0, 1 } means item 0 of section 1, so the tag is 100 + 1.
    EXPECT_EQ(header->tag(), 101);
    EXPECT_EQ(header->frame(), gfx::Rect(0, 100, 320, 30));
    // Section 1 has items 0 to 2, so item 3 has no attributes.
    EXPECT_FALSE(view->layoutAttributesForItemAtIndexPath(IndexPath::indexPathForItem(3, 1)));
}

TEST_F(CollectionViewTest, OnlyVisibleCellsAreMadeAndTheyAreReused)
{
    layout->setItemSize({ 80, 80 });
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    source->counts = { 200 };
    load();
    // 200 items at four to a row make 50 rows of 80.
    EXPECT_EQ(view->contentSize(), gfx::Size(320, 4000));
    EXPECT_EQ(view->visibleCells().size(), 24u); // six rows of four
    EXPECT_EQ(source->cellsMade, 24);
    auto first = view->cellForItemAtIndexPath(IndexPath::indexPathForItem(5, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), gfx::Rect(80, 80, 80, 80));
    EXPECT_EQ(view->indexPathForCell(*first), IndexPath::indexPathForItem(5, 0));

    // The pointers serve only to recognise the first 24 cells again; they are not dereferenced.
    std::set<CollectionViewCell*> seen;
    for (auto& cell : view->visibleCells())
        seen.insert(cell.get());
    // The offsets are multiples of 80, so exactly six rows show at each. The last one, 4000 - 480
    // = 3520, is the end of the content.
    for (double y : { 400.0, 2000.0, 3520.0 }) {
        // Cleared each round, so after the loop the list holds only what the last jump asked for.
        source->asked.clear();
        view->setContentOffset({ 0, y });
        view->layoutIfNeeded();
        auto paths = view->indexPathsForVisibleItems();
        ASSERT_FALSE(paths.empty());
        // The paths come in order, so the first is the top left item: at 400 that is 400 / 80 * 4
        // = 20.
        EXPECT_EQ(paths.front().item(), static_cast<long>(y / 80) * 4) << y;
        EXPECT_EQ(paths.size(), 24u) << y;
        for (auto& cell : view->visibleCells()) {
            EXPECT_TRUE(seen.count(cell.get())) << "a new cell at " << y;
            EXPECT_EQ(cell->tag(), view->indexPathForCell(*cell)->item());
        }
    }
    // Cells leaving the view must be handed back before new ones are requested. The first jump
    // keeps only row 5, so asking first would have created 20 more.
    EXPECT_EQ(source->cellsMade, 24);
    // Asked only for items that came into sight.
    for (auto& path : source->asked)
        EXPECT_GE(path.item(), 3520 / 80 * 4);

    // Reloading with fewer items drops cells past the end.
    source->counts = { 3 };
    // Three items fill a single row, so the view returns to the top, where that row is.
    view->setContentOffset({ 0, 0 });
    view->reloadData();
    EXPECT_EQ(view->visibleCells().size(), 3u);
    EXPECT_EQ(view->numberOfItemsInSection(0), 3);
}

TEST_F(CollectionViewTest, TapsSelectItemsThroughTheDelegate)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    window->addSubview(view);
    // The line spacing keeps its default of 10: the first row ends at 80 and the second starts at
    // 90, so the tap at y 85 falls between them.
    layout->setItemSize({ 80, 80 });
    layout->setMinimumInteritemSpacing(0);
    source->counts = { 8 };
    load();
    EventDispatcher::tap(window, { 100, 20 }); // item 1
    EventDispatcher::tap(window, { 180, 20 }); // item 2 replaces it
    EventDispatcher::tap(window, { 260, 20 }); // item 3 refused by the delegate
    EventDispatcher::tap(window, { 100, 85 }); // the line spacing: no item
    // The new item is reported before the old one is released, and neither the refused tap nor the
    // one in the gap clears the selection.
    EXPECT_EQ(source->events, (std::vector<std::string> { "select 1", "deselect 1", "select 2" }));
    EXPECT_EQ(
        view->indexPathsForSelectedItems(), (std::vector<IndexPath> { IndexPath::indexPathForItem(2, 0) }));
    EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::indexPathForItem(2, 0))->isSelected());
    EXPECT_FALSE(view->cellForItemAtIndexPath(IndexPath::indexPathForItem(1, 0))->isSelected());

    source->events.clear();
    view->setAllowsMultipleSelection(true);
    EventDispatcher::tap(window, { 20, 20 });
    EventDispatcher::tap(window, { 180, 20 }); // toggles item 2 off
    // With multiple selection, item 0 joins without displacing item 2, and the second tap on item
    // 2 removes it. Item 0 alone stays selected.
    EXPECT_EQ(source->events, (std::vector<std::string> { "select 0", "deselect 2" }));

    // Selecting from code calls no delegate.
    source->events.clear();
    view->selectItemAtIndexPath(IndexPath::indexPathForItem(5, 0), false, CollectionViewScrollPosition::None);
    EXPECT_TRUE(source->events.empty());
    // Items 0 and 5: selecting from code adds to the selection as a tap does.
    EXPECT_EQ(view->indexPathsForSelectedItems().size(), 2u);
}

TEST_F(CollectionViewTest, NewWidthsAndHorizontalScrollingLayOutAgain)
{
    layout->setItemSize({ 100, 100 });
    source->counts = { 6 };
    load();
    // 3 * 100 + 2 * 10 = 320 fits exactly. Likewise 4 * 100 + 3 * 10 = 430 below, which moves item
    // 3 up to the first line.
    EXPECT_EQ(itemFrame(3), gfx::Rect(0, 110, 100, 100)); // three to a line at 320
    view->setFrame({ 0, 0, 430, 480 });
    view->layoutIfNeeded();
    EXPECT_EQ(itemFrame(3), gfx::Rect(330, 0, 100, 100)); // four at 430
    EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::indexPathForItem(3, 0))->frame(),
        gfx::Rect(330, 0, 100, 100));

    // Sideways: two rows of 100 in a view 210 high, columns 110 apart; scrolling shows later columns.
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    view->setFrame({ 0, 0, 150, 210 });
    source->counts = { 20 };
    view->reloadData();
    view->layoutIfNeeded();
    // Twenty items at two to a column make ten columns with nine gaps, 1090 wide.
    EXPECT_EQ(view->contentSize(), gfx::Size(10 * 100 + 9 * 10, 210));
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 4u); // two columns reach into 150 points
    view->setContentOffset({ 550, 0 });
    view->layoutIfNeeded();
    auto paths = view->indexPathsForVisibleItems();
    // Column 5 starts at 5 * 110 = 550 and column 6 at 660, both inside 550 to 700; column 7 at
    // 770 is not.
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_EQ(paths.front().item(), 10); // column 5 starts at 550
}

} // namespace
} // namespace platform::ui

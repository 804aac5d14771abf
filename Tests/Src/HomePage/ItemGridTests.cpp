/*
 * Checks the icon grids of the home and life pages, the sliding services tile and the all-apps
 * page: how many rows and tiles a list of items gives, which click codes the positions report, and
 * when corners and lines show. Items are laid out five to a row, and the last row is filled up
 * with empty tiles. The grids are driven by calling their collection view methods directly, while
 * the all-apps page is shown in a window and loads from the sandbox server. Sizes derive from the
 * shared main screen, so the fixtures restore it after each test.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/KVProgressHUD.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/Controller/KVAllAppItemViewController.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVPageItemDefaultDataSource.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"
#include "Src/HomePage/View/KVHomeHotItemView.h"
#include "Src/HomePage/View/KVHomeServiceCollectionViewCell.h"
#include "Src/HomePage/View/KVLifeHomeItemView.h"

namespace {

using platform::ui::IndexPath;

// Items are numbered from 0, so "code0" is the first tile. They carry no corner address; tests
// that need a corner add it themselves.
std::vector<std::shared_ptr<KVHomeItemDTO>> gridItems(int count)
{
    std::vector<std::shared_ptr<KVHomeItemDTO>> items;
    for (int i = 0; i < count; ++i) {
        auto item = std::make_shared<KVHomeItemDTO>();
        item->appFunctionCode = "code" + std::to_string(i);
        item->appFunctionName = "项" + std::to_string(i);
        item->iconImageName = "transfer_icon";
        items.push_back(item);
    }
    return items;
}

class ItemGridTest : public hometest::HomePageTest {
protected:
    void TearDown() override
    {
        // The expected sizes in these tests count on this screen, for example 320 / 5 = 64 for a
        // tile, so a larger screen must not leak into the next test.
        platform::ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
        platform::ui::Screen::mainScreen().setScale(2);
        hometest::HomePageTest::TearDown();
    }
    // Taps every position of the grid's rows; the codes reported and the items handed to the block.
    static std::pair<std::vector<std::string>, std::vector<std::string>> tapAll(
        KVItemGridView& grid, std::vector<hometest::RecordedClick>& clicks)
    {
        std::vector<std::string> handed;
        // The block refers to this call's local list, so it is good just for the taps below;
        // another tapAll sets a fresh block before it taps.
        grid.setSelectedItemBlock(
            [&](const std::shared_ptr<KVHomeItemDTO>& item) { handed.push_back(item->appFunctionCode); });
        clicks.clear();
        auto& view = *grid.myCollectionView();
        // The walk follows the grid's own counts, which include the empty tiles, so 7 items still
        // get 10 taps.
        for (long section = 0; section < view.numberOfSections(); ++section) {
            for (long item = 0; item < view.numberOfItemsInSection(section); ++item)
                grid.didSelectItemAtIndexPath(view, IndexPath::indexPathForItem(item, section));
        }
        std::vector<std::string> codes;
        for (const auto& click : clicks) {
            EXPECT_EQ(click.key, "clickno");
            codes.push_back(click.value);
        }
        return { codes, handed };
    }
};

TEST_F(ItemGridTest, TheHomeGridShowsTwoRowsAtMostAndReportsItsNineCodes)
{
    auto grid = KVHomeHotItemView::create();
    EXPECT_DOUBLE_EQ(grid->frame().size.height, 170) << "two rows at creation";
    EXPECT_DOUBLE_EQ(grid->cell_width(), 64);
    struct Case {
        int items;
        long rows;
    };
    // Rows are the items divided by five, rounded up and capped at two: 3 give one row, 7 give
    // two, and 12 still give two. The height follows at 85 a row, so an empty list shrinks the
    // grid to nothing.
    for (const Case c : { Case { 0, 0 }, Case { 3, 1 }, Case { 7, 2 }, Case { 10, 2 }, Case { 12, 2 } }) {
        grid->setItemDataArr(gridItems(c.items));
        EXPECT_EQ(grid->sectionCount(), c.rows) << c.items;
        EXPECT_DOUBLE_EQ(grid->frame().size.height, 85.0 * c.rows) << c.items;
        EXPECT_EQ(grid->myCollectionView()->numberOfSections(), c.rows);
    }
    grid->setItemDataArr(gridItems(12));
    auto [codes, handed] = tapAll(*grid, clicks_);
    // The codes go by position and are not in numeric order: the fifth tile reports 080608, the
    // sixth goes on with 080605, and the ninth reports 080609.
    EXPECT_EQ(codes,
        (std::vector<std::string> {
            "080601", "080602", "080603", "080604", "080608", "080605", "080606", "080607", "080609" }));
    EXPECT_EQ(handed.size(), 10u) << "the tenth has no code but is still handed on";
    grid->setItemDataArr(gridItems(7));
    auto [sevenCodes, sevenHanded] = tapAll(*grid, clicks_);
    EXPECT_EQ(sevenHanded.size(), 7u) << "empty tiles do nothing";
    EXPECT_EQ(sevenCodes.size(), 7u);
}

TEST_F(ItemGridTest, TheLifeGridShowsEveryRowAndReportsItsCodesByRow)
{
    auto grid = KVLifeHomeItemView::create();
    // Unlike the home grid, which starts at two rows, this one has no height until it gets items.
    // It grows to show all of them, so it needs no scrolling of its own.
    EXPECT_DOUBLE_EQ(grid->frame().size.height, 0);
    EXPECT_FALSE(grid->myCollectionView()->isScrollEnabled());
    grid->setItemDataArr(gridItems(9));
    EXPECT_DOUBLE_EQ(grid->frame().size.height, 170);
    grid->setItemDataArr(gridItems(36));
    // 36 items need eight rows, the last holding one item and four empty tiles. Codes cover the
    // first seven rows, 7 x 5 = 35, and the 36th item is handed to the block without a report.
    EXPECT_EQ(grid->sectionCount(), 8);
    auto [codes, handed] = tapAll(*grid, clicks_);
    ASSERT_EQ(codes.size(), 35u) << "the 36th item has no code";
    EXPECT_EQ(handed.size(), 36u);
    // The fifth column is numbered apart from the other four: the first row ends with 101430 and
    // the second goes on from 101405 and ends with 101431. By the seventh row that column has
    // reached 101436.
    EXPECT_EQ(std::vector<std::string>(codes.begin(), codes.begin() + 10),
        (std::vector<std::string> { "101401", "101402", "101403", "101404", "101430", "101405", "101406",
            "101407", "101408", "101431" }));
    EXPECT_EQ(std::vector<std::string>(codes.end() - 5, codes.end()),
        (std::vector<std::string> { "101425", "101426", "101427", "101428", "101436" }));
}

TEST_F(ItemGridTest, TheLargeScreenMakesTilesTallerAndLinesFollowEachGrid)
{
    auto& screen = platform::ui::Screen::mainScreen();
    // The size is set before the grid is created, and the grid must come out with the large
    // layout: two rows of 93.5 instead of 85.
    screen.setBoundsSize({ 414, 736 });
    screen.setScale(3);
    auto large = KVLifeHomeItemView::create();
    large->setItemDataArr(gridItems(9));
    EXPECT_DOUBLE_EQ(large->frame().size.height, 187);
    EXPECT_DOUBLE_EQ(large->cell_width(), 414.0 / 5);
    // Back to the small screen before the next two grids are created.
    screen.setBoundsSize({ 320, 568 });
    screen.setScale(2);

    // Writes two characters for each row from its first tile: T or - for the top line, then B or -
    // for the bottom line. "TB-B-B" therefore reads as three rows, with a top line on the first
    // and a bottom line on all.
    auto lineStates = [](KVItemGridView& grid) {
        std::string out;
        auto& view = *grid.myCollectionView();
        for (long section = 0; section < view.numberOfSections(); ++section) {
            auto cell = std::static_pointer_cast<KVHomeHotItemCollectionViewCell>(
                grid.cellForItemAtIndexPath(view, IndexPath::indexPathForItem(0, section)));
            out += std::string(cell->topLineImageView()->isHidden() ? "-" : "T")
                + (cell->bottomLineImageView()->isHidden() ? "-" : "B");
        }
        return out;
    };
    auto home = KVHomeHotItemView::create();
    home->setItemDataArr(gridItems(8));
    // In the home grid just the last row has a bottom line, which separates nothing above it; the
    // life grid draws one under each row.
    EXPECT_EQ(lineStates(*home), "---B");
    auto life = KVLifeHomeItemView::create();
    life->setItemDataArr(gridItems(11));
    EXPECT_EQ(lineStates(*life), "TB-B-B");
}

TEST_F(ItemGridTest, ACornerShowsUntilItsPairIsRecordedAndClearsAtTheTap)
{
    auto items = gridItems(4);
    // The tiles cover the cases side by side: 0 has a new corner, 1 a corner already recorded, 2
    // none at all, and position 4 lies past the four items and is an empty tile.
    items[0]->cornerImageUrlStr = "https://img.example/new.png";
    items[1]->cornerImageUrlStr = "https://img.example/seen.png";
    KVItemCornerDTOManager::shareInstance().insertDataWithFunctionCode(
        "code1", "https://img.example/seen.png");
    auto grid = KVHomeHotItemView::create();
    grid->setItemDataArr(items);
    auto& view = *grid->myCollectionView();
    // Asks the grid to fill a cell, without needing the tile to be on screen.
    auto tile = [&](long item) {
        return std::static_pointer_cast<KVHomeHotItemCollectionViewCell>(
            grid->cellForItemAtIndexPath(view, IndexPath::indexPathForItem(item, 0)));
    };
    auto first = tile(0);
    EXPECT_FALSE(first->bgImageView()->isHidden());
    EXPECT_EQ(first->bgImageView()->imageURL(), "https://img.example/new.png");
    EXPECT_TRUE(tile(1)->bgImageView()->isHidden()) << "recorded";
    EXPECT_TRUE(tile(2)->bgImageView()->isHidden()) << "no address";
    // The built-in picture is the placeholder; an empty tile is cleared.
    EXPECT_TRUE(first->iconImageView()->image());
    EXPECT_EQ(first->titleLabel()->text(), "项0");
    auto empty = tile(4);
    EXPECT_FALSE(empty->iconImageView()->image());
    EXPECT_EQ(empty->titleLabel()->text(), "");
    EXPECT_TRUE(empty->bgImageView()->isHidden());

    // A tap clears the tile at once; the grid records nothing itself.
    view.layoutIfNeeded();
    // The cell on display is needed here, since that is the one a tap clears. It exists only after
    // layout, and the cells made by tile() above need not be the same objects.
    auto shown = std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(
        view.cellForItemAtIndexPath(IndexPath::indexPathForItem(0, 0)));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->bgImageView()->isHidden());
    grid->didSelectItemAtIndexPath(view, IndexPath::indexPathForItem(0, 0));
    EXPECT_TRUE(shown->bgImageView()->isHidden());
    // Clearing the tile is purely visual: the pair stays unrecorded until other code stores it, as
    // the dispatcher's updateFuctionItemDAOWithDTO does, so a refilled tile would show the corner
    // again.
    EXPECT_FALSE(KVItemCornerDTOManager::shareInstance().queryDataWithFunctionCode(
        "code0", "https://img.example/new.png"));
    EXPECT_EQ(grid->selectedItemDto(), items[0]);
}

TEST_F(ItemGridTest, TheServicesTileSlidesInFromItsPlace)
{
    auto cell = KVHomeServiceCollectionViewCell::create();
    // The position is given before the width is configured. The tile must then wait at its offset
    // of 208, fully transparent, until it is pushed.
    cell->row = 2;
    cell->section = 1;
    cell->configureCellContentSizeWidth(64, 0);
    EXPECT_FLOAT_EQ(cell->totalPointX(), 208);
    EXPECT_DOUBLE_EQ(cell->bgView()->frame().origin.x, 208);
    EXPECT_DOUBLE_EQ(cell->bgView()->alpha(), 0);
    // The end position and opacity are read straight after the call, without moving the clock, so
    // they must be set at once even when animated.
    cell->pushCellWithAnimation(true, "left");
    EXPECT_DOUBLE_EQ(cell->bgView()->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(cell->bgView()->alpha(), 1);
    // The path is item 0 of section 1, which separates the rules: being in the first column gives
    // the left line, while being outside section 0 hides the top one.
    cell->drawLineWithIndexPath(IndexPath::indexPathForItem(0, 1));
    EXPECT_TRUE(cell->lineView(0)->isHidden()) << "top only in section 0";
    EXPECT_FALSE(cell->lineView(1)->isHidden());
    EXPECT_FALSE(cell->lineView(2)->isHidden()) << "left at item 0";
    EXPECT_FALSE(cell->lineView(3)->isHidden());
}

} // namespace

namespace {

using platform::ui::IndexPath;

class AllAppsPageTest : public hometest::HomePageTest {
protected:
    void TearDown() override
    {
        platform::ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
        platform::ui::Screen::mainScreen().setScale(2);
        hometest::HomePageTest::TearDown();
    }
};

TEST_F(AllAppsPageTest, GroupsArePaddedToFullRowsUnderTheirHeadersAndTheIdleTimerComesBack)
{
    // The tile count is the item count rounded up to a full row of five: 7 gives 10, 10 stays 10,
    // and 0 stays 0 instead of becoming an empty row.
    struct Case {
        long items;
        long tiles;
    };
    for (const Case c :
        { Case { 0, 0 }, Case { 1, 5 }, Case { 5, 5 }, Case { 7, 10 }, Case { 10, 10 }, Case { 11, 15 } })
        EXPECT_EQ(KVAllAppItemViewController::tileCountForItems(c.items), c.tiles) << c.items;

    auto& screen = platform::ui::Screen::mainScreen();
    screen.setBoundsSize({ 414, 736 });
    screen.setScale(3);
    // One empty group keeps its header.
    sandbox::HomePageRole::clearIcons(hometest::homeServer(), "apppage");
    // This icon's joinType "5" yields no item, so its group arrives with a name and nothing in it.
    sandbox::HomePageRole::Icon icon { "apppage", "空组", "bogus", "无效" };
    icon.joinType = "5";
    ASSERT_TRUE(sandbox::HomePageRole::addIcon(hometest::homeServer(), icon));
    icon = { "apppage", "第二组", "zz", "转账" };
    ASSERT_TRUE(sandbox::HomePageRole::addIcon(hometest::homeServer(), icon));
    // Switched on beforehand, so that finding it off shows that the page did it.
    platform::ui::Application::shared().setIdleTimerDisabled(true);
    auto page = KVAllAppItemViewController::create();
    auto navigation = platform::ui::NavigationController::create(page);
    auto window = platform::ui::ApplicationWindow::create(screen.bounds());
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    runMainUntilIdle();
    EXPECT_FALSE(platform::ui::Application::shared().isIdleTimerDisabled());
    auto overlay = [&] {
        auto hud = getHUDIndicatorViewAtCenter(*page->view());
        return hud && hud->superview() && !hud->isHidden();
    };
    // Just the main queue has run so far and the answer is still to come; settle() below lets it
    // arrive, and the overlay must go with it.
    EXPECT_TRUE(overlay()) << "the request runs under the overlay";
    settle();
    EXPECT_FALSE(overlay());
    EXPECT_DOUBLE_EQ(page->cell_height(), 93.84);
    EXPECT_DOUBLE_EQ(page->cell_width(), 414.0 / 5);
    ASSERT_EQ(page->itemDataArr().size(), 2u);
    auto& grid = *page->myCollectionView();
    EXPECT_EQ(grid.numberOfItemsInSection(0), 0);
    // The single item of the second group is padded with four empty tiles.
    EXPECT_EQ(grid.numberOfItemsInSection(1), 5);
    auto header = grid.layoutAttributesForSupplementaryElementOfKind(
        platform::ui::CollectionElementKindSectionHeader, IndexPath::indexPathForItem(0, 0));
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->frame.size.height, 34);
    auto second = grid.layoutAttributesForSupplementaryElementOfKind(
        platform::ui::CollectionElementKindSectionHeader, IndexPath::indexPathForItem(0, 1));
    ASSERT_TRUE(second);
    // The second header starts right where the first one's 34 points end.
    EXPECT_DOUBLE_EQ(second->frame.origin.y, 34) << "the empty group has no tiles";
    // Both groups come from one request, so showing the page must not ask again.
    EXPECT_EQ(requestsTo(sandbox::HostRole::BackEnd, sandbox::HomePageRole::kAppIconPath), 1u);
    window.reset();
    platform::testing::UIDriver::resetUI();
}

} // namespace

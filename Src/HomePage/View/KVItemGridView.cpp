/*
 * Shows a list of items as a five-column grid, with one collection-view section standing for one
 * row. A subclass's factory calls setUp() once the object is owned by a shared_ptr;
 * setItemDataArr() may run only after that, because it resizes and reloads the collection view
 * made there. It works out the counts that the data-source methods then read. Filling a tile and
 * handling a tap both turn an index path into a list position with section * 5 + item, so the two
 * must stay in step.
 */
#include "Src/HomePage/View/KVItemGridView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/UI/CollectionViewFlowLayout.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/HomePage/Model/KVItemDealModel.h"
#include "Src/HomePage/View/KVHomeHotItemCollectionViewCell.h"

KVItemGridView::KVItemGridView()
    : View({})
{
}

// Both dimensions must match exactly: a mode given as 2208 x 1242 gets the plain 85.
double KVItemGridView::tileHeightForScreen()
{
    const auto mode = platform::ui::Screen::mainScreen().currentModeSize();
    return mode.width == 1242 && mode.height == 2208 ? 85 * 1.1 : 85;
}

// Cannot move into the constructor: shared_from_this() needs an owning shared_ptr, which does not
// exist yet there.
void KVItemGridView::setUp(double initialRows)
{
    using namespace platform;
    cornerDTOManager_ = &KVItemCornerDTOManager::shareInstance();
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    cellWidth_ = screenWidth / 5;
    cellHeight_ = tileHeightForScreen();
    // With initialRows 0 the grid has no height until items arrive. The frame is set first because
    // the collection view is created from it.
    setFrame({ { 0, 0 }, { screenWidth, initialRows * cellHeight_ } });
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({ cellWidth_, cellHeight_ });
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    myCollectionView_ = ui::CollectionView::create(frame(), layout);
    myCollectionView_->setBackgroundColor(gfx::Color::whiteColor());
    auto self = std::static_pointer_cast<KVItemGridView>(shared_from_this());
    // The grid owns the collection view, so the links back are weak; strong ones would form a
    // cycle that keeps both alive.
    myCollectionView_->setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
    myCollectionView_->setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
    myCollectionView_->setContentInset({});
    myCollectionView_->registerCellFactory(KVHomeHotItemCollectionViewCell::kIdentifier,
        [] { return KVHomeHotItemCollectionViewCell::create(); });
    addSubview(myCollectionView_);
}

// Replaces the whole list. The counts and frame are settled before reloadData(), since the reload
// asks for them. The frame's origin goes back to (0, 0) on each call, so a host that places the
// grid elsewhere must do so afterwards.
void KVItemGridView::setItemDataArr(Items items)
{
    itemDataArr_ = std::move(items);
    cellCount_ = static_cast<long long>(itemDataArr_.size());
    // Rounds up to whole rows: 11 items give 15 / 5 = 3, 10 give 14 / 5 = 2, and none give 4 / 5 =
    // 0.
    sectionCount_ = (cellCount_ + 4) / 5;
    // Cuts rows, not items: with a limit of 2, 13 items need 3 rows and show 2, while cellCount_
    // stays 13.
    if (maximumRows() > 0 && sectionCount_ > maximumRows())
        sectionCount_ = maximumRows();
    const double screenWidth = platform::ui::Screen::mainScreen().bounds().size.width;
    setFrame({ { 0, 0 }, { screenWidth, cellHeight_ * static_cast<double>(sectionCount_) } });
    myCollectionView_->setFrame(frame());
    myCollectionView_->reloadData();
}

long KVItemGridView::numberOfSectionsInCollectionView(platform::ui::CollectionView&)
{
    return static_cast<long>(sectionCount_);
}

long KVItemGridView::numberOfItemsInSection(platform::ui::CollectionView&, long)
{
    // A short last row still has five tiles; cellForItemAtIndexPath() fills the spare ones with
    // null.
    return 5;
}

std::shared_ptr<platform::ui::CollectionViewCell> KVItemGridView::cellForItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath)
{
    auto cell = std::static_pointer_cast<KVHomeHotItemCollectionViewCell>(
        collectionView.dequeueReusableCellWithReuseIdentifier(
            KVHomeHotItemCollectionViewCell::kIdentifier, indexPath));
    const long position = indexPath.section * 5 + indexPath.item();
    cell->row = indexPath.item();
    cell->section = indexPath.section;
    cell->showLines(showsTopLine(indexPath.section), showsBottomLine(indexPath.section));
    // With 7 items, section 1 item 1 is position 6 and gets the last item; item 2 is position 7
    // and gets null.
    cell->fillWithItem(
        position < cellCount_ ? itemDataArr_[static_cast<std::size_t>(position)].get() : nullptr);
    return cell;
}

std::optional<platform::gfx::Size> KVItemGridView::sizeForItemAtIndexPath(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, const platform::ui::IndexPath&)
{
    return platform::gfx::Size { cellWidth_, cellHeight_ };
}

std::optional<platform::gfx::EdgeInsets> KVItemGridView::insetForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return platform::gfx::EdgeInsets {};
}

std::optional<double> KVItemGridView::minimumLineSpacingForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return 0.0;
}

std::optional<double> KVItemGridView::minimumInteritemSpacingForSectionAtIndex(
    platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long)
{
    return 0.0;
}

void KVItemGridView::didSelectItemAtIndexPath(
    platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath)
{
    const long position = indexPath.section * 5 + indexPath.item();
    // Leaves taps on the empty tiles without a click report or a callback.
    if (position < 0 || position >= cellCount_)
        return;
    // A position without a code only skips the report; the selection still goes through.
    if (auto code = clickCodeAtPosition(position))
        KVItemDealModel::reportClick("clickno", *code);
    selectedItemDto_ = itemDataArr_[static_cast<std::size_t>(position)];
    if (selectedItemBlock_) {
        // Calls a copy, so the running function stays alive if the callback sets another block on
        // this grid.
        auto block = selectedItemBlock_;
        block(selectedItemDto_);
    }
    // The lookup may yield no cell, for instance after the callback reloaded the grid; the cast
    // then gives null and nothing is cleared.
    if (auto cell = std::dynamic_pointer_cast<KVHomeHotItemCollectionViewCell>(
            collectionView.cellForItemAtIndexPath(indexPath)))
        cell->clearCornerMark();
}

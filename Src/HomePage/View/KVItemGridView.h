#pragma once

#include "Platform/UI/CollectionView.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVHomeItemDTO;
class KVItemCornerDTOManager;

// What the two item grids share: items five to a row, each tile a fifth of the screen wide and 85
// high (93.5 on the 1242 x 2208 screen), one collection-view section per row, empty tiles past the
// list that do nothing, a click code reported per position, the tapped tile's corner mark cleared at
// once. Each grid says how many rows it shows, which lines it draws and its click codes. Main thread.
class KVItemGridView : public platform::ui::View,
                       public platform::ui::CollectionViewDataSource,
                       public platform::ui::CollectionViewDelegateFlowLayout {
public:
    using Items = std::vector<std::shared_ptr<KVHomeItemDTO>>;
    using SelectedItemBlock = std::function<void(const std::shared_ptr<KVHomeItemDTO>& item)>;

    // Keeps the list and lays the grid out again.
    void setItemDataArr(Items items);
    const Items& itemDataArr() const { return itemDataArr_; }
    void setSelectedItemBlock(SelectedItemBlock block) { selectedItemBlock_ = std::move(block); }
    const std::shared_ptr<platform::ui::CollectionView>& myCollectionView() const
    {
        return myCollectionView_;
    }
    double cell_width() const { return cellWidth_; }
    double cell_height() const { return cellHeight_; }
    long long cellCount() const { return cellCount_; }
    long long sectionCount() const { return sectionCount_; }
    const std::shared_ptr<KVHomeItemDTO>& selectedItemDto() const { return selectedItemDto_; }

    // The click code of a position, none past the grid's table.
    virtual std::optional<std::string> clickCodeAtPosition(long position) const = 0;

    // Collection view.
    long numberOfSectionsInCollectionView(platform::ui::CollectionView& collectionView) override;
    long numberOfItemsInSection(platform::ui::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
        platform::ui::CollectionViewLayout&, const platform::ui::IndexPath&) override;
    std::optional<platform::gfx::EdgeInsets> insetForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    void didSelectItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;

    static double tileHeightForScreen();

protected:
    KVItemGridView();
    // The set-up of `init`: state, then the collection view with the grid as its data source and delegate.
    void setUp(double initialRows);
    virtual long maximumRows() const = 0; // 0: as many as the items need
    virtual bool showsTopLine(long section) const = 0;
    virtual bool showsBottomLine(long section) const = 0;

private:
    Items itemDataArr_;
    SelectedItemBlock selectedItemBlock_;
    std::shared_ptr<platform::ui::CollectionView> myCollectionView_;
    double cellWidth_ = 0;
    double cellHeight_ = 85;
    long long cellCount_ = 0;
    long long sectionCount_ = 0;
    std::shared_ptr<KVHomeItemDTO> selectedItemDto_;
    KVItemCornerDTOManager* cornerDTOManager_ = nullptr;
};

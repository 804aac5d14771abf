#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/CollectionView.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"

#include <memory>

class KVItemDealModel;

// The all-apps page: every item the server offers, one headed section per group, five tiles to a row
// (each group padded to full rows with empty tiles). It asks for the "apppage" configuration once,
// under the loading overlay; a failure on a page without groups shows the two default groups. A tile
// tap dispatches the item as "allApplicationVC", records its corner mark as seen and clears it at once.
// Main thread.
class KVAllAppItemViewController : public CommonViewController,
                                   public platform::ui::CollectionViewDataSource,
                                   public platform::ui::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kTitle = "全部应用";
    static constexpr const char* kPageName = "普路摩-导航-全部应用页";
    static constexpr const char* kPageTag = "allApplicationVC";
    static constexpr double kHeaderHeight = 34;

    static std::shared_ptr<KVAllAppItemViewController> create();
    static void registerClass();

    void getItemInfoRequest();
    const KVAppItemDataSource::Groups& itemDataArr() const { return itemDataArr_; }
    const std::shared_ptr<platform::ui::CollectionView>& myCollectionView() const
    {
        return myCollectionView_;
    }
    const std::shared_ptr<KVItemDealModel>& itemDealModel() const { return itemDealModel_; }
    double cell_width() const { return cellWidth_; }
    double cell_height() const { return cellHeight_; }
    // The tiles of a group of that many items: raised to the next multiple of 5.
    static long tileCountForItems(long count);

    // Collection view.
    long numberOfSectionsInCollectionView(platform::ui::CollectionView& collectionView) override;
    long numberOfItemsInSection(platform::ui::CollectionView& collectionView, long section) override;
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::CollectionReusableView> viewForSupplementaryElementOfKind(
        platform::ui::CollectionView& collectionView, const std::string& kind,
        const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
        platform::ui::CollectionViewLayout&, const platform::ui::IndexPath&) override;
    std::optional<platform::gfx::Size> referenceSizeForHeaderInSection(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<platform::gfx::Size> referenceSizeForFooterInSection(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<platform::gfx::EdgeInsets> insetForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<double> minimumLineSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override;
    void didSelectItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVAllAppItemViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    KVAppItemDataSource::Groups itemDataArr_;
    std::shared_ptr<platform::ui::CollectionView> myCollectionView_;
    std::shared_ptr<KVItemDealModel> itemDealModel_;
    double cellWidth_ = 0;
    double cellHeight_ = 85;
};

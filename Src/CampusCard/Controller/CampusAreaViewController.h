#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/CollectionView.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CampusAreaItemDataSource;
class CampusAreaItemDTO;

// "校园专区": the campus services as a grid of square items, three a row, each open or switched off
// by the server with a text that says why. "校园一卡通" opens a fresh campus card home behind the
// real-name gate; "同学惠" the student-deals page. The switch states are asked once, when the page
// loads; until they come the grid has no rows, and a failed query shows the built-in items open.
class CampusAreaViewController : public CommonViewController,
                                 public CompleteInfoDelegate,
                                 public platform::ui::CollectionViewDataSource,
                                 public platform::ui::CollectionViewDelegateFlowLayout {
public:
    static constexpr const char* kClassName = "CampusAreaViewController";
    static std::shared_ptr<CampusAreaViewController> create();
    // Tests hear the recorded click codes here instead of the monitoring component.
    using EventRecorder = std::function<void(const std::string& clickCode)>;
    static void setEventRecorder(EventRecorder recorder);

    const std::vector<std::shared_ptr<CampusAreaItemDTO>>& itemDataArr() const { return itemDataArr_; }
    long cellCount() const { return cellCount_; }
    long sectionCount() const { return sectionCount_; }
    const std::shared_ptr<platform::ui::CollectionView>& myCollectionView() const
    {
        return myCollectionView_;
    }
    const std::string& lastSelectedHomeItemType() const { return lastSelectedHomeItemType_; }
    // The cells' width by column (the middle one may differ by a point).
    static double cellWidth(long column);
    void getCampusAreaIconInfoRequest();
    void updateCollectionView();
    void campusCardRecharge();
    // Signed in: the home for an activated account, else the real-name gate.
    void openCampusCardHome();
    void studentsPreferenceDeal();

    long numberOfSectionsInCollectionView(platform::ui::CollectionView&) override { return sectionCount_; }
    long numberOfItemsInSection(platform::ui::CollectionView&, long) override { return 3; }
    std::shared_ptr<platform::ui::CollectionViewCell> cellForItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::Size> sizeForItemAtIndexPath(platform::ui::CollectionView&,
        platform::ui::CollectionViewLayout&, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::gfx::EdgeInsets> insetForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override
    {
        return platform::gfx::EdgeInsets {};
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override
    {
        return 0.0;
    }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(
        platform::ui::CollectionView&, platform::ui::CollectionViewLayout&, long) override
    {
        return 0.0;
    }
    void didSelectItemAtIndexPath(
        platform::ui::CollectionView& collectionView, const platform::ui::IndexPath& indexPath) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

protected:
    CampusAreaViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<CampusAreaViewController> self()
    {
        return std::static_pointer_cast<CampusAreaViewController>(sharedController());
    }

    std::shared_ptr<CampusAreaItemDataSource> itemDataSource_;
    std::vector<std::shared_ptr<CampusAreaItemDTO>> itemDataArr_;
    long cellCount_ = 0;
    long sectionCount_ = 0;
    double cell_width_ = 0;
    double cell_height_ = 0;
    std::shared_ptr<CampusAreaItemDTO> selectedItemDto_;
    std::string lastSelectedHomeItemType_;
    std::shared_ptr<platform::ui::CollectionView> myCollectionView_;
};

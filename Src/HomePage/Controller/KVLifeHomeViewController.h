#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/HomePage/Model/KVHomeLoadCounter.h"
#include "Src/HomePage/View/KVAdvertiseView.h"

#include <memory>
#include <string>
#include <vector>

class KVAdvertisementDataSource;
class KVElementDTO;
class KVHomeFloorDTO;
class KVHomeFloorSections;
class KVHomeItemDTO;
class KVLifeHomeItemView;

// The life tab's root page ("生活"): a table of n + 2 sections, the app-item grid, the advert carousel
// and the floors of the life layout. A load asks for the icons, the adverts and the layout in that
// order; each answers once (the layout once however many requests it takes) and the third answer ends
// the pull-to-refresh. The grid takes the icon answer's list as it is (an empty list hides it); on
// failure only an empty grid falls back to the default life list. Main thread.
class KVLifeHomeViewController : public CommonViewController, public KVAdvertiseViewDelegate {
public:
    static std::shared_ptr<KVLifeHomeViewController> create();

    static constexpr const char* kPageName = "普路摩-导航-生活";
    static constexpr const char* kItemCellIdentifier = "KVLifeHomItemTableViewCellIdentifier";
    static constexpr const char* kBannerCellIdentifier = "KVLifeHomeBannerTableViewCellIdentifier";
    static constexpr long kRequestTotal = 3;

    void reloadContent();
    void updateRefreshRequestNum(long generation);
    bool isLoading() const { return loads_.isLoading(); }
    long loadsFinished() const { return loads_.loadsFinished(); }
    long refreshRequestCount() const { return loads_.answersCounted(); }

    const std::vector<std::shared_ptr<KVHomeFloorDTO>>& foorDataArr() const;
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<KVLifeHomeItemView>& lifeHomeHotItemView() const { return lifeHomeHotItemView_; }
    const std::shared_ptr<KVAdvertisementDataSource>& adDataSource() const;
    void floorGoToNext(const std::shared_ptr<KVElementDTO>& element);
    // Reports "101500" ending in the 1-based position and opens the advert's link.
    void tapAdViewWithIndex(long index) override;
    double bannerHeight() const;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVLifeHomeViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    void sendLifeHomeIconInfoRequest(long generation);
    void showItems(std::vector<std::shared_ptr<KVHomeItemDTO>> items);

    std::shared_ptr<KVHomeFloorSections> floorSections_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVLifeHomeItemView> lifeHomeHotItemView_;
    KVHomeLoadCounter loads_;
};

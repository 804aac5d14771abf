#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "KVCommonLibs/KVCommon/DTO/KVPageDTO.h"
#include "Src/CampusCard/CampusCardServices.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

#include <memory>

namespace platform::ui {
class ImageView;
}

// "充值记录": the signed-in user's recharge orders of the last 90 days in the back end's order, 25 a
// page, with pull-to-refresh and a "加载更多..." row while more pages exist; an order opens as its
// bill. A failed page leaves the list and the paging as they were.
class CampusCardOrderListViewController : public CommonRefreshTableViewController,
                                          public CampusCardOrderListServiceDelegate {
public:
    static constexpr const char* kClassName = "CampusCardOrderListViewController";
    static constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";
    static constexpr long kPageSize = 25;
    static std::shared_ptr<CampusCardOrderListViewController> create();

    const CampusCardOrderListDTO& oderListDto() const { return *oderListDto_; }
    const KVPageDTO& pageInfoDto() const { return pageInfoDto_; }
    bool showsEmptyImage() const;
    bool hasMoreRow() const;

    void refreshData() override;
    void loadMoreData() override;
    void campusCardOrderListWithResult(
        bool result, const platform::Value& backDto, const std::optional<std::string>& message) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 65.0;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    CampusCardOrderListViewController();
    void viewDidLoad() override;

private:
    void request(long page);
    void resetPaging();
    CampusCardOrderListService& campusCardOrderListService();
    const std::shared_ptr<platform::ui::ImageView>& noOrderImage();

    std::shared_ptr<CampusCardOrderListDTO> oderListDto_;
    std::shared_ptr<CampusCardOrderListService> campusCardOrderListService_;
    KVPageDTO pageInfoDto_;
    std::shared_ptr<platform::ui::ImageView> noOrderImage_;
};

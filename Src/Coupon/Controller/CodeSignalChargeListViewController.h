#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Platform/Foundation/Value.h"

#include <memory>

class ChargeListInfo;
namespace platform::ui {
class ImageView;
}

// "佣金明细": the friends who registered with the user's code, a section per month, ten a request,
// with pull-to-refresh and a "加载更多..." section while more pages may come (a drag that ends at the
// bottom loads them). Every load, the first one included, counts as loading, and a reply to a request
// that a refresh has since replaced is dropped, so a pull during a load neither asks page 1 twice nor
// counts a page twice. A failed page keeps what is shown; the next drag asks for it again.
class CodeSignalChargeListViewController : public CommonRefreshTableViewController {
public:
    static constexpr const char* kClassName = "CodeSignalChargeListViewController";
    static constexpr const char* kMoreIdentifier = "MoreIdentifier";
    static constexpr const char* kMoreText = "加载更多...";
    static std::shared_ptr<CodeSignalChargeListViewController> create();

    const std::shared_ptr<ChargeListInfo>& qtChargeListInfo() const { return qtChargeListInfo_; }
    const std::shared_ptr<platform::ui::TableView>& listTableView() { return tableView(); }
    // The empty-list picture, made on first use.
    const std::shared_ptr<platform::ui::ImageView>& noOrderImage();
    bool showsEmptyImage() const;
    bool hasMoreSection() const;

    void queryTradeOrderListRequest();
    void queryTradeOrderListRequestSueccessDeal(const platform::Value& reply);
    void refreshData() override;
    void loadMoreData() override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override;
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView&, long section) override;

protected:
    CodeSignalChargeListViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    long groupCount() const;

    std::shared_ptr<ChargeListInfo> qtChargeListInfo_;
    std::shared_ptr<platform::ui::ImageView> noOrderImage_;
    // Counts the requests; a reply whose number is not the latest belongs to a replaced request.
    long requestGeneration_ = 0;
    bool headerAdded_ = false;
};

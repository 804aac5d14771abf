#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Src/Fund/FundDetail/Model/FundDetailService.h"

#include <memory>
#include <string>
#include <vector>

class FundDetailDTO;
class BBAlertView;
namespace platform::ui {
class ImageView;
}

// One list of "明细": incomes ("03"), transfers in ("01"), transfers out ("02") or frozen items
// ("04"), ten a page, with pull-to-refresh and a "Get More..." row while more pages exist. The first
// page loads when the list first comes into view. A failed first load or refresh empties the list; a
// failed load-more keeps the rows and its page number. A frozen row opens its pop-up.
class FundDetailViewController : public CommonRefreshTableViewController, public FundDetailServiceDelegate {
public:
    ~FundDetailViewController() override;
    static constexpr const char* kClassName = "FundDetailViewController";
    static constexpr const char* kMoreIdentifier = "MoreIdentifier";
    static constexpr const char* kMoreTitle = "Get More...";
    static constexpr const char* kWebOnlyNote = "更多交易明细请去网页版查询";
    static std::shared_ptr<FundDetailViewController> initWithType(
        const std::string& type, const std::string& productId);

    const std::string& type() const { return type_; }
    const std::string& productId() const { return productId_; }
    const std::vector<std::shared_ptr<FundDetailDTO>>& incomeArray() const { return incomeArray_; }
    bool isFirstIn() const { return isFirstIn_; }
    bool isLoadMore() const { return isLoadMore_; }
    const std::shared_ptr<FundDetailService>& fundDetailService();
    const std::shared_ptr<platform::ui::ImageView>& noIncomeImageView();
    bool showsEmpty() const;
    // The alert of the last frozen row tapped.
    const std::shared_ptr<BBAlertView>& freezeAlert() const { return freezeAlert_; }

    // The list came into view: the first page, once.
    void listWillAppear();
    void refreshData() override;
    void loadMoreData() override;
    void showIncomeEmpty();
    void getFundDetailInfoCompletionWithRequest(bool ok, const std::optional<std::string>& errorMsg,
        const std::optional<FundDetailList>& incomeList, KVPageInfo page) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    FundDetailViewController(std::string type, std::string productId);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    bool isFreezeList() const { return type_ == "04"; }
    void requestPage(long page);
    void showFreezePopup(const std::shared_ptr<FundDetailDTO>& item);

    std::string type_;
    std::string productId_;
    std::shared_ptr<FundDetailService> fundDetailService_;
    std::vector<std::shared_ptr<FundDetailDTO>> incomeArray_;
    std::shared_ptr<platform::ui::ImageView> noIncomeImageView_;
    std::shared_ptr<BBAlertView> freezeAlert_;
    bool isFirstIn_ = false;
    bool isLoadMore_ = false;
    bool requested_ = false;
};

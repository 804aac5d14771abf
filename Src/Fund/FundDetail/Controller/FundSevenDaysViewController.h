#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Src/Fund/FundDetail/Model/FundSevenDaysService.h"

#include <memory>
#include <string>
#include <vector>

class BenefitDTO;
namespace platform::ui {
class SegmentedControl;
}

// "收益信息": a fund product's daily figures, newest first, ten a page; the switch chooses between the
// seven-day annualised yield and the income of 10,000 units without a request. Pull-to-refresh reloads
// page 1; dragging past the end loads the next page while there is one.
class FundSevenDaysViewController : public CommonRefreshTableViewController,
                                    public FundSevenDaysServiceDelegate {
public:
    ~FundSevenDaysViewController() override;
    static constexpr const char* kClassName = "FundSevenDaysViewController";
    static constexpr const char* kNoRecords = "查询无记录";
    static std::shared_ptr<FundSevenDaysViewController> initWithType(int profitType);
    static void registerClass();

    int profitType() const { return profitType_; }
    const std::string& productId() const { return productId_; }
    void setProductId(std::string productId) { productId_ = std::move(productId); }
    const std::vector<std::shared_ptr<BenefitDTO>>& fundList() const { return fundList_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& profitInfoSegment();
    const std::shared_ptr<FundSevenDaysService>& fundSevenDaysService();
    bool isReload() const { return isReload_; }

    void segmentedControl(platform::ui::SegmentedControl& segment);
    void refreshData() override;
    void loadMoreData() override;
    void getFundSevenDaysRateInfoCompletionWithRequest(bool ok, const std::optional<std::string>& errorMsg,
        const std::optional<BenefitList>& fundList, KVPageInfo page) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    explicit FundSevenDaysViewController(int profitType);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int profitType_ = 0;
    std::string productId_;
    std::shared_ptr<FundSevenDaysService> fundSevenDaysService_;
    std::vector<std::shared_ptr<BenefitDTO>> fundList_;
    std::shared_ptr<platform::ui::SegmentedControl> profitInfoSegment_;
    bool isLoadMore_ = false;
    bool isReload_ = false;
    bool requested_ = false;
};

#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class SegmentedControl;
class View;
} // namespace platform::ui

class KVCommonfreshHeader;
class KVPayDetailDTo;
class KVRefreshAutoStateFooter;
class WebViewErrorView;

// The income and expense details ("收支明细"): tabs "全部", "收入", "支出", 20 movements per page with
// pull-to-refresh and load-more, the information footer once the list ends, and a tap opening the
// movement's detail. Each first-page load starts a new generation: replies of a superseded load
// (a tab change or refresh while another load is out) are dropped, though they still end the
// overlay and the indicators.
class KVDetailsViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVDetailsViewController";
    static std::shared_ptr<KVDetailsViewController> create();
    static void registerClass();
    // The request value of a tab: "0", "1", "-1".
    static std::string trantypeOfSegment(long segment);
    static std::string informationFooterText();

    const std::string& trantype() const { return trantype_; }
    long currentPage() const { return currentPage_; }
    const std::shared_ptr<platform::ui::SegmentedControl>& segmentBtn();
    const std::shared_ptr<platform::ui::TableView>& myTableView();
    const std::shared_ptr<KVRefreshAutoStateFooter>& footer() const { return footer_; }
    const std::shared_ptr<KVCommonfreshHeader>& header() const { return header_; }
    const std::shared_ptr<platform::ui::View>& noOrderView();
    const std::shared_ptr<platform::ui::View>& tableFooterView();
    const std::shared_ptr<WebViewErrorView>& webErrorView();

    void changeBtn(long segment);
    void beginGetDetaiRequst();
    void loadMoreData();
    void tapErrorView();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVDetailsViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void request(long page, bool more);
    void queryOrderListRequestSueccessDeal(const platform::Value& reply, long page);
    void showErrorView();
    void removeErrorView();

    KVPayDetailDTo* detailDTO_ = nullptr;
    std::string trantype_ = "0";
    long currentPage_ = 1;
    unsigned long generation_ = 0;
    std::shared_ptr<platform::ui::SegmentedControl> segmentBtn_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
    std::shared_ptr<KVCommonfreshHeader> header_;
    std::shared_ptr<KVRefreshAutoStateFooter> footer_;
    std::shared_ptr<platform::ui::View> noOrderView_;
    std::shared_ptr<platform::ui::View> tableFooterView_;
    std::shared_ptr<WebViewErrorView> webErrorView_;
};

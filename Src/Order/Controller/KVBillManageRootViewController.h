#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"
#include "Platform/Foundation/Value.h"
#include "Src/Order/View/OrderItemSelectView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class KVMoreTableViewCell;
class OrderBaseDTO;
class OrderBaseManagerDTO;
class WebViewErrorView;
struct KVPageInfo;

namespace platform::ui {
class Button;
}

// The bill list: the signed-in user's bills of one kind (or all), in the server's month groups, twenty
// a page with pull-to-refresh and a load-more row, a kind filter behind the navigation bar's button,
// and a row tap that opens the bill detail with what it needs to query the order. Every choice of kind
// is remembered in UserCenter's `orderMode`. The store of rows is the shared OrderBaseManagerDTO.
class KVBillManageRootViewController : public CommonRefreshTableViewController,
                                       public OrderItemSelectViewDelegate {
public:
    static constexpr const char* kClassName = "KVBillManageRootViewController";
    static constexpr const char* kPageTitle = "账单-账单列表页-账单列表页";
    static constexpr const char* kEmptyText = "近90天暂无记录";
    static constexpr const char* kMoreText = "加载更多";
    static constexpr const char* kLoadingText = "加载中";
    static constexpr const char* kMoreFailedText = "加载失败,点击重新加载";
    static constexpr const char* kSite = "www.plumora.com";
    static constexpr long kFilterLabelTag = 200;
    static constexpr long kFilterArrowTag = 201;

    static std::shared_ptr<KVBillManageRootViewController> create();
    static void registerClass();
    // The click reports ("click", ["clickno"], [code]) also go here, for tests.
    using EventRecorder
        = std::function<void(const std::string&, const platform::Value&, const platform::Value&)>;
    static void setEventRecorder(EventRecorder recorder);

    std::int64_t currentIndex() const { return currentIndex_; }
    void setCurrentIndex(std::int64_t index) { currentIndex_ = index; }
    bool isNeedRefresh() const { return isNeedRefresh_; }
    void setIsNeedRefresh(bool refresh) { isNeedRefresh_ = refresh; }
    bool isLoadMore() const { return isLoadMore_; }
    bool isTapPopView() const { return isTapPopView_; }

    const std::shared_ptr<OrderItemSelectView>& itemsView();
    const std::shared_ptr<platform::ui::View>& noOrderView();
    const std::shared_ptr<WebViewErrorView>& webErrorView();
    const std::shared_ptr<KVMoreTableViewCell>& moreTableViewCell() const { return moreTableViewCell_; }
    std::shared_ptr<platform::ui::View> footerView();
    // The filter button of the navigation bar; none once a subclass took the right-hand items away.
    std::shared_ptr<platform::ui::Button> filterButton() const { return filterButton_.lock(); }

    void popupSelectItemView();
    void getOrderListRequest();
    void refreshData() override;
    void loadMoreData() override;
    void goToDetailWithOrderMode(long orderMode, const std::shared_ptr<OrderBaseDTO>& row);

    // OrderItemSelectViewDelegate
    void changeThemeTitle(const std::string& title, long index) override;
    void orderItemSelectViewbgButtonTapAction() override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 60;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 25; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    KVBillManageRootViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void initSubView();
    void initNaviBarButtons();
    void getOrderItemRequest();
    void setFilterTitle(const std::string& title);
    void setFilterArrow(const char* image);
    void chooseType(std::int64_t type, std::string title, long menuIndex);
    void onPage(const KVPageInfo& info);
    void onPageFailure(const std::string& message);
    bool isMoreRow(long section, long row);
    void report(const std::string& code);

    std::int64_t currentIndex_ = 0;
    bool isLoadMore_ = false;
    bool isTapPopView_ = false;
    bool isNeedRefresh_ = false;
    std::shared_ptr<OrderItemSelectView> itemsView_;
    std::shared_ptr<platform::ui::View> noOrderView_;
    std::shared_ptr<KVMoreTableViewCell> moreTableViewCell_;
    std::shared_ptr<WebViewErrorView> webErrorView_;
    std::weak_ptr<platform::ui::Button> filterButton_;
};

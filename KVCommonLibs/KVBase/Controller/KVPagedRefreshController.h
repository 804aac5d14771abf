#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <cstdint>
#include <memory>

class KVRefreshTableHeaderView;

// What the two paged-list bases (CommonRefreshTableViewController on the page's `tableView`,
// KVCustomRefreshTableViewController on a table of its own) share: the paging flags, the request
// cycle of refresh and load-more, and the pull rules of KVPullRefresh. Each subclass makes its own
// header, names its table and the insets of an open and a resting header, and decides which drags
// count; the numbers it starts with differ too.
class KVPagedRefreshController : public CommonViewController {
public:
    std::int64_t currentPage() const { return currentPage_; }
    void setCurrentPage(std::int64_t page) { currentPage_ = page; }
    std::int64_t totalPage() const { return totalPage_; }
    void setTotalPage(std::int64_t pages) { totalPage_ = pages; }
    std::int64_t totalCount() const { return totalCount_; }
    void setTotalCount(std::int64_t count) { totalCount_ = count; }
    bool isLastPage() const { return isLastPage_; }
    void setIsLastPage(bool last) { isLastPage_ = last; }
    bool reloading() const { return reloading_; }
    bool isFromHead() const { return isFromHead_; }
    void setIsFromHead(bool fromHead) { isFromHead_ = fromHead; }
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }

    bool hasRefreshHeaderView() const { return refreshHeaderView_ != nullptr; }

    virtual void refreshData();
    virtual void loadMoreData();
    virtual void refreshDataComplete();
    virtual void loadMoreDataComplete();
    virtual bool hasMore() const;
    virtual void startMoreAnimation(bool animating);
    virtual void startRefreshLoading();
    virtual void reloadTableViewDataSource();
    virtual void dataSourceDidFinishLoadingNewData();
    virtual void doneLoadingTableViewData();

    bool shouldAutorotate() const override { return false; }

protected:
    KVPagedRefreshController(std::int64_t firstPage, bool isLastPage);

    // The table that refreshes and pages (may be none yet).
    virtual std::shared_ptr<platform::ui::TableView> pagedTable() = 0;
    // The table's top inset while the header shows loading, and once it has closed.
    virtual double openInset() const = 0;
    virtual double restInset() const = 0;

    // While dragging: the header (if any) follows the pull past `pullDistance`.
    void followPull(const platform::ui::ScrollView& scrollView, double pullDistance);
    // At the end of a drag: a release at `pullDistance` or beyond refreshes, unless a request runs
    // or `mayRefresh` is false; the bottom of the content in view loads more while there is more.
    void endPull(const platform::ui::ScrollView& scrollView, double pullDistance, bool mayRefresh);

    std::shared_ptr<KVRefreshTableHeaderView> refreshHeaderView_;

private:
    std::int64_t currentPage_ = 0;
    std::int64_t totalPage_ = 0;
    std::int64_t totalCount_ = 0;
    bool isLastPage_ = true;
    bool reloading_ = false;
    bool isFromHead_ = false;
    bool isLoading_ = false;
};

#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <cstdint>
#include <memory>

class KVRefreshTableHeaderView;

// The base of the paged lists: pull-to-refresh on the page's plain `tableView` (releasing at -65 or
// beyond refreshes) and load-more when the bottom of the content is reached while there are more
// pages. The base keeps only the flags and the header; subclasses request pages in refreshData and
// loadMoreData and end each request with refreshDataComplete or loadMoreDataComplete.
class CommonRefreshTableViewController : public CommonViewController {
public:
    static constexpr double PullDistance = -65;

    static std::shared_ptr<CommonRefreshTableViewController> controller();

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

    // Made on first read from the table's bounds at that moment; the subclass adds it to the table.
    const std::shared_ptr<KVRefreshTableHeaderView>& refreshHeaderView();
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

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;
    bool shouldAutorotate() const override { return false; }

protected:
    CommonRefreshTableViewController();

private:
    std::int64_t currentPage_ = 0;
    std::int64_t totalPage_ = 0;
    std::int64_t totalCount_ = 0;
    bool isLastPage_ = true;
    bool reloading_ = false;
    bool isFromHead_ = false;
    bool isLoading_ = false;
    std::shared_ptr<KVRefreshTableHeaderView> refreshHeaderView_;
};

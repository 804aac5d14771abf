#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVBase/Controller/KVPullRefresh.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "Platform/UI/Screen.h"

std::shared_ptr<CommonRefreshTableViewController> CommonRefreshTableViewController::controller()
{
    return std::shared_ptr<CommonRefreshTableViewController>(new CommonRefreshTableViewController());
}

CommonRefreshTableViewController::CommonRefreshTableViewController()
{
    currentPage_ = 0;
    totalPage_ = 0;
    isLastPage_ = true;
}

const std::shared_ptr<KVRefreshTableHeaderView>& CommonRefreshTableViewController::refreshHeaderView()
{
    if (!refreshHeaderView_) {
        auto& table = tableView();
        double h = table->bounds().size.height;
        refreshHeaderView_ = KVRefreshTableHeaderView::create(
            { 0, -h, platform::ui::Screen::mainScreen().bounds().size.width, h });
        refreshHeaderView_->setBackgroundColor(
            platform::gfx::Color(226 / 255.0, 231 / 255.0, 237 / 255.0, 1));
        table->setShowsVerticalScrollIndicator(true);
    }
    return refreshHeaderView_;
}

void CommonRefreshTableViewController::refreshData()
{
    isFromHead_ = true;
    isLoading_ = true;
}

void CommonRefreshTableViewController::loadMoreData()
{
    isFromHead_ = false;
    isLoading_ = true;
}

void CommonRefreshTableViewController::refreshDataComplete()
{
    isLoading_ = false;
    dataSourceDidFinishLoadingNewData();
}

void CommonRefreshTableViewController::loadMoreDataComplete()
{
    isLoading_ = false;
    startMoreAnimation(false);
}

bool CommonRefreshTableViewController::hasMore() const
{
    return !isLastPage_;
}

void CommonRefreshTableViewController::startMoreAnimation(bool animating)
{
    kv_pull_refresh::setMoreAnimating(tableView(), totalCount_, animating);
}

void CommonRefreshTableViewController::startRefreshLoading()
{
    reloading_ = true;
    reloadTableViewDataSource();
    kv_pull_refresh::open(tableView(), refreshHeaderView_.get(), 60);
}

void CommonRefreshTableViewController::reloadTableViewDataSource()
{
    isFromHead_ = true;
    refreshData();
}

void CommonRefreshTableViewController::dataSourceDidFinishLoadingNewData()
{
    reloading_ = false;
    kv_pull_refresh::close(tableView(), refreshHeaderView_.get(), 0);
}

void CommonRefreshTableViewController::doneLoadingTableViewData()
{
    dataSourceDidFinishLoadingNewData();
}

void CommonRefreshTableViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    if (refreshHeaderView_)
        kv_pull_refresh::followPull(*refreshHeaderView_, scrollView, PullDistance, reloading_);
}

void CommonRefreshTableViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    if (scrollView.contentOffset().y <= PullDistance && !reloading_ && !isLoading_)
        startRefreshLoading();
    if (kv_pull_refresh::reachedBottom(scrollView, height(*view())) && hasMore())
        loadMoreData();
}

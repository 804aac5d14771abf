#include "KVCommonLibs/KVBase/Controller/KVPagedRefreshController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVBase/Controller/KVPullRefresh.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"

KVPagedRefreshController::KVPagedRefreshController(std::int64_t firstPage, bool isLastPage)
    : currentPage_(firstPage)
    , isLastPage_(isLastPage)
{
}

void KVPagedRefreshController::refreshData()
{
    isFromHead_ = true;
    isLoading_ = true;
}

void KVPagedRefreshController::loadMoreData()
{
    isFromHead_ = false;
    isLoading_ = true;
}

void KVPagedRefreshController::refreshDataComplete()
{
    isLoading_ = false;
    dataSourceDidFinishLoadingNewData();
}

void KVPagedRefreshController::loadMoreDataComplete()
{
    isLoading_ = false;
    startMoreAnimation(false);
}

bool KVPagedRefreshController::hasMore() const
{
    return !isLastPage_;
}

void KVPagedRefreshController::startMoreAnimation(bool animating)
{
    kv_pull_refresh::setMoreAnimating(pagedTable(), totalCount_, animating);
}

void KVPagedRefreshController::startRefreshLoading()
{
    reloading_ = true;
    reloadTableViewDataSource();
    kv_pull_refresh::open(pagedTable(), refreshHeaderView_.get(), openInset());
}

void KVPagedRefreshController::reloadTableViewDataSource()
{
    isFromHead_ = true;
    refreshData();
}

void KVPagedRefreshController::dataSourceDidFinishLoadingNewData()
{
    reloading_ = false;
    kv_pull_refresh::close(pagedTable(), refreshHeaderView_.get(), restInset());
}

void KVPagedRefreshController::doneLoadingTableViewData()
{
    dataSourceDidFinishLoadingNewData();
}

void KVPagedRefreshController::followPull(const platform::ui::ScrollView& scrollView, double pullDistance)
{
    if (refreshHeaderView_)
        kv_pull_refresh::followPull(*refreshHeaderView_, scrollView, pullDistance, reloading_);
}

void KVPagedRefreshController::endPull(
    const platform::ui::ScrollView& scrollView, double pullDistance, bool mayRefresh)
{
    if (scrollView.contentOffset().y <= pullDistance && !reloading_ && !isLoading_ && mayRefresh)
        startRefreshLoading();
    if (kv_pull_refresh::reachedBottom(scrollView, height(*view())) && hasMore())
        loadMoreData();
}

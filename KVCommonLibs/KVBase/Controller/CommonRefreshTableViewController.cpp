#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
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
    auto cell = tableView()->cellForRowAtIndexPath(
        platform::ui::IndexPath::indexPathForRow(static_cast<long>(totalCount_), 0));
    if (auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(cell))
        more->setAnimating(animating);
}

void CommonRefreshTableViewController::startRefreshLoading()
{
    reloading_ = true;
    reloadTableViewDataSource();
    if (refreshHeaderView_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Loading);
    auto table = tableView();
    platform::ui::View::animateWithDuration(0.2, [table] { table->setContentInset({ 60, 0, 0, 0 }); });
}

void CommonRefreshTableViewController::reloadTableViewDataSource()
{
    isFromHead_ = true;
    refreshData();
}

void CommonRefreshTableViewController::dataSourceDidFinishLoadingNewData()
{
    reloading_ = false;
    auto table = tableView();
    platform::ui::View::animateWithDuration(1.0, [table] {
        table->setContentInset({ 0, 0, 0, 0 });
        // The opened header closes with the inset: the content goes back to its top.
        if (table->contentOffset().y < 0 && !table->isDragging())
            table->setContentOffset({ table->contentOffset().x, 0 });
    });
    if (refreshHeaderView_) {
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Normal);
        refreshHeaderView_->setCurrentDate();
    }
}

void CommonRefreshTableViewController::doneLoadingTableViewData()
{
    dataSourceDidFinishLoadingNewData();
}

void CommonRefreshTableViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    if (!scrollView.isDragging() || !refreshHeaderView_)
        return;
    double y = scrollView.contentOffset().y;
    auto state = refreshHeaderView_->state();
    if (state == KVRefreshTableHeaderView::Pulling && y > PullDistance && y < 0 && !reloading_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Normal);
    else if (state == KVRefreshTableHeaderView::Normal && y < PullDistance && !reloading_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Pulling);
}

void CommonRefreshTableViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    double y = scrollView.contentOffset().y;
    if (y <= PullDistance && !reloading_ && !isLoading_)
        startRefreshLoading();
    double contentHeight = scrollView.contentSize().height;
    if (contentHeight <= scrollView.bounds().size.height + y && contentHeight >= height(*view()) - 92
        && hasMore())
        loadMoreData();
}

#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/Category/UIView+KVCategory.h"
#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "Platform/UI/Screen.h"

namespace {
const platform::gfx::Color HeaderBackground(237 / 255.0, 237 / 255.0, 237 / 255.0, 1);

double screenWidth()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}
} // namespace

std::shared_ptr<KVCustomRefreshTableViewController> KVCustomRefreshTableViewController::controller()
{
    return std::shared_ptr<KVCustomRefreshTableViewController>(new KVCustomRefreshTableViewController());
}

KVCustomRefreshTableViewController::KVCustomRefreshTableViewController()
{
    currentPage_ = 1;
    totalPage_ = 0;
    isLastPage_ = false;
}

const std::shared_ptr<KVRefreshTableHeaderView>& KVCustomRefreshTableViewController::refreshHeaderView()
{
    if (!refreshHeaderView_) {
        double h = myTableView_ ? myTableView_->bounds().size.height : 0;
        refreshHeaderView_ = KVRefreshTableHeaderView::create({ 0, -h, screenWidth(), h });
        refreshHeaderView_->setBackgroundColor(HeaderBackground);
        offset_y_ = -65;
        top_engeInsert_ = 60;
        top_NoInsert_ = 0;
        if (myTableView_)
            myTableView_->setShowsVerticalScrollIndicator(true);
    }
    return refreshHeaderView_;
}

const std::shared_ptr<platform::ui::View>& KVCustomRefreshTableViewController::headerView()
{
    if (!headerView_) {
        double h = myTableView_ ? myTableView_->bounds().size.height : 0;
        double w = screenWidth();
        headerView_ = platform::ui::View::create({ 0, -h, w, h });
        headerView_->setBackgroundColor(HeaderBackground);
        // The numbers belong to the header read first; a plain header read before keeps its own.
        bool first = !refreshHeaderView_;
        refreshHeaderView_ = KVRefreshTableHeaderView::create({ 0, h - 90, w, 75 });
        refreshHeaderView_->setBackgroundColor(platform::gfx::Color::clearColor());
        headerView_->addSubview(refreshHeaderView_);
        if (first) {
            offset_y_ = -80;
            top_engeInsert_ = 75;
            top_NoInsert_ = 15;
        }
        if (myTableView_)
            myTableView_->setShowsVerticalScrollIndicator(true);
    }
    return headerView_;
}

void KVCustomRefreshTableViewController::refreshData()
{
    isFromHead_ = true;
    isLoading_ = true;
}

void KVCustomRefreshTableViewController::loadMoreData()
{
    isFromHead_ = false;
    isLoading_ = true;
}

void KVCustomRefreshTableViewController::refreshDataComplete()
{
    isLoading_ = false;
    dataSourceDidFinishLoadingNewData();
}

void KVCustomRefreshTableViewController::loadMoreDataComplete()
{
    isLoading_ = false;
    startMoreAnimation(false);
}

bool KVCustomRefreshTableViewController::hasMore() const
{
    return !isLastPage_;
}

void KVCustomRefreshTableViewController::startMoreAnimation(bool animating)
{
    if (!myTableView_)
        return;
    auto cell = myTableView_->cellForRowAtIndexPath(
        platform::ui::IndexPath::indexPathForRow(static_cast<long>(totalCount_), 0));
    if (auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(cell))
        more->setAnimating(animating);
}

void KVCustomRefreshTableViewController::startRefreshLoading()
{
    reloading_ = true;
    reloadTableViewDataSource();
    if (refreshHeaderView_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Loading);
    if (auto table = myTableView_) {
        double top = top_engeInsert_;
        platform::ui::View::animateWithDuration(0.2, [table, top] {
            table->setContentInset({ top, 0, 0, 0 });
        });
    }
}

void KVCustomRefreshTableViewController::reloadTableViewDataSource()
{
    isFromHead_ = true;
    refreshData();
}

void KVCustomRefreshTableViewController::dataSourceDidFinishLoadingNewData()
{
    reloading_ = false;
    if (auto table = myTableView_) {
        double top = top_NoInsert_;
        platform::ui::View::animateWithDuration(1.0, [table, top] {
            table->setContentInset({ top, 0, 0, 0 });
            // The opened header closes with the inset: the content goes back to its resting top.
            if (table->contentOffset().y < -top && !table->isDragging())
                table->setContentOffset({ table->contentOffset().x, -top });
        });
    }
    if (refreshHeaderView_) {
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Normal);
        refreshHeaderView_->setCurrentDate();
    }
}

void KVCustomRefreshTableViewController::doneLoadingTableViewData()
{
    dataSourceDidFinishLoadingNewData();
}

bool KVCustomRefreshTableViewController::isMyTable(const platform::ui::ScrollView& scrollView) const
{
    // The page is also the delegate of the base page's own tables; only its list refreshes.
    return myTableView_ && &scrollView == myTableView_.get();
}

void KVCustomRefreshTableViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    if (!isMyTable(scrollView) || !scrollView.isDragging() || !refreshHeaderView_)
        return;
    double y = scrollView.contentOffset().y;
    double pull = offset_y_;
    auto state = refreshHeaderView_->state();
    if (state == KVRefreshTableHeaderView::Pulling && y > pull && y < 0 && !reloading_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Normal);
    else if (state == KVRefreshTableHeaderView::Normal && y < pull && !reloading_)
        refreshHeaderView_->setState(KVRefreshTableHeaderView::Pulling);
}

void KVCustomRefreshTableViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    if (!isMyTable(scrollView))
        return;
    double y = scrollView.contentOffset().y;
    if (y <= offset_y_ && !reloading_ && !isLoading_ && refreshHeaderView_)
        startRefreshLoading();
    double contentHeight = scrollView.contentSize().height;
    if (contentHeight <= scrollView.bounds().size.height + y && contentHeight >= height(*view()) - 92
        && hasMore())
        loadMoreData();
}

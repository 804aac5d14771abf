#include "KVCommonLibs/KVBase/Controller/CommonRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "Platform/UI/Screen.h"

std::shared_ptr<CommonRefreshTableViewController> CommonRefreshTableViewController::controller()
{
    return std::shared_ptr<CommonRefreshTableViewController>(new CommonRefreshTableViewController());
}

CommonRefreshTableViewController::CommonRefreshTableViewController()
    : KVPagedRefreshController(0, true)
{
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

void CommonRefreshTableViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    followPull(scrollView, PullDistance);
}

void CommonRefreshTableViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    // Any drag counts, with or without a header made.
    endPull(scrollView, PullDistance, true);
}

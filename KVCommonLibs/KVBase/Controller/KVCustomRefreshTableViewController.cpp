#include "KVCommonLibs/KVBase/Controller/KVCustomRefreshTableViewController.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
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
    : KVPagedRefreshController(1, false)
{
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

bool KVCustomRefreshTableViewController::isMyTable(const platform::ui::ScrollView& scrollView) const
{
    // The page is also the delegate of the base page's own tables; only its list refreshes.
    return myTableView_ && &scrollView == myTableView_.get();
}

void KVCustomRefreshTableViewController::scrollViewDidScroll(platform::ui::ScrollView& scrollView)
{
    if (isMyTable(scrollView))
        followPull(scrollView, offset_y_);
}

void KVCustomRefreshTableViewController::scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool)
{
    if (isMyTable(scrollView))
        endPull(scrollView, offset_y_, refreshHeaderView_ != nullptr);
}

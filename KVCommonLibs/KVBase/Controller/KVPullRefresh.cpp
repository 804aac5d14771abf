#include "KVCommonLibs/KVBase/Controller/KVPullRefresh.h"

#include "KVCommonLibs/KVBase/View/KVRefreshTableHeaderView.h"
#include "KVCommonLibs/KVBase/View/UITableViewMoreCell.h"
#include "Platform/UI/TableView.h"

namespace kv_pull_refresh {

void followPull(KVRefreshTableHeaderView& header, const platform::ui::ScrollView& scrollView,
    double pullDistance, bool reloading)
{
    if (!scrollView.isDragging() || reloading)
        return;
    double y = scrollView.contentOffset().y;
    auto state = header.state();
    if (state == KVRefreshTableHeaderView::Pulling && y > pullDistance && y < 0)
        header.setState(KVRefreshTableHeaderView::Normal);
    else if (state == KVRefreshTableHeaderView::Normal && y < pullDistance)
        header.setState(KVRefreshTableHeaderView::Pulling);
}

void open(
    const std::shared_ptr<platform::ui::TableView>& table, KVRefreshTableHeaderView* header, double openInset)
{
    if (header)
        header->setState(KVRefreshTableHeaderView::Loading);
    if (!table)
        return;
    platform::ui::View::animateWithDuration(0.2, [table, openInset] {
        table->setContentInset({ openInset, 0, 0, 0 });
    });
}

void close(
    const std::shared_ptr<platform::ui::TableView>& table, KVRefreshTableHeaderView* header, double restInset)
{
    if (table) {
        platform::ui::View::animateWithDuration(1.0, [table, restInset] {
            table->setContentInset({ restInset, 0, 0, 0 });
            if (table->contentOffset().y < -restInset && !table->isDragging())
                table->setContentOffset({ table->contentOffset().x, -restInset });
        });
    }
    if (header) {
        header->setState(KVRefreshTableHeaderView::Normal);
        header->setCurrentDate();
    }
}

bool reachedBottom(const platform::ui::ScrollView& scrollView, double pageHeight)
{
    double contentHeight = scrollView.contentSize().height;
    return contentHeight <= scrollView.bounds().size.height + scrollView.contentOffset().y
        && contentHeight >= pageHeight - 92;
}

void setMoreAnimating(
    const std::shared_ptr<platform::ui::TableView>& table, std::int64_t rowCount, bool animating)
{
    if (!table)
        return;
    auto cell = table->cellForRowAtIndexPath(
        platform::ui::IndexPath::indexPathForRow(static_cast<long>(rowCount), 0));
    if (auto more = std::dynamic_pointer_cast<UITableViewMoreCell>(cell))
        more->setAnimating(animating);
}

} // namespace kv_pull_refresh

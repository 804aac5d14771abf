#pragma once

#include "KVCommonLibs/KVBase/Controller/KVPagedRefreshController.h"

#include <memory>

class KVRefreshTableHeaderView;

// The base of the paged lists: pull-to-refresh on the page's plain `tableView` (releasing at -65 or
// beyond refreshes) and load-more when the bottom of the content is reached while there are more
// pages. The base keeps only the flags and the header; subclasses request pages in refreshData and
// loadMoreData and end each request with refreshDataComplete or loadMoreDataComplete. A fresh one is
// on page 0 and on its last page. The flags and the request cycle are KVPagedRefreshController's.
class CommonRefreshTableViewController : public KVPagedRefreshController {
public:
    static constexpr double PullDistance = -65;

    static std::shared_ptr<CommonRefreshTableViewController> controller();

    // Made on first read from the table's bounds at that moment; the subclass adds it to the table.
    const std::shared_ptr<KVRefreshTableHeaderView>& refreshHeaderView();

    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool willDecelerate) override;

protected:
    CommonRefreshTableViewController();

    std::shared_ptr<platform::ui::TableView> pagedTable() override { return tableView(); }
    double openInset() const override { return 60; }
    double restInset() const override { return 0; }
};

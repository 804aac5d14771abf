#pragma once

#include <functional>
#include <memory>

class KVCommonfreshHeader;
class KVRefreshAutoStateFooter;
namespace platform::ui {
class TableView;
class View;
} // namespace platform::ui

// What the two transfer record lists (to one card, with one wallet-account contact) do alike with their
// paged table: the pull-down header and the "加载更多" footer, and the table's end after a page.
namespace TransferRecordList {

struct RefreshControls {
    std::shared_ptr<KVCommonfreshHeader> header;
    std::shared_ptr<KVRefreshAutoStateFooter> footer;
};

// The header (pulled, it calls `refresh`) and the footer (reached, it calls `loadMore`; its state
// label hidden until a load shows it), both attached to `table`.
RefreshControls attachRefreshControls(const std::shared_ptr<platform::ui::TableView>& table,
    std::function<void()> refresh, std::function<void()> loadMore);
// The same for a list page: pulled, it calls the page's refreshData, reached its loadMoreData, while
// the page lives.
template <class Page>
RefreshControls attachRefreshControls(
    const std::shared_ptr<platform::ui::TableView>& table, const std::shared_ptr<Page>& page)
{
    std::weak_ptr<Page> weak = page;
    return attachRefreshControls(
        table,
        [weak] {
            if (auto s = weak.lock())
                s->refreshData();
        },
        [weak] {
            if (auto s = weak.lock())
                s->loadMoreData();
        });
}

// After a page of a list that has rows: with more pages the footer loads again and the table has no
// footer view; after the last the footer says no more and the table shows `lastPageFooter()`.
void endPage(KVRefreshAutoStateFooter& footer, platform::ui::TableView& table, bool morePages,
    const std::function<std::shared_ptr<platform::ui::View>()>& lastPageFooter);

} // namespace TransferRecordList

#pragma once

#include <cstdint>
#include <memory>

class KVRefreshTableHeaderView;

namespace platform::ui {
class ScrollView;
class TableView;
} // namespace platform::ui

// The pull-to-refresh and load-more rules that both paged-list bases share; each base says which
// table, how far a pull must go and the insets of an open and a resting header.
namespace kv_pull_refresh {

// While dragging: the header turns to "release" past the pull distance and back above it.
void followPull(KVRefreshTableHeaderView& header, const platform::ui::ScrollView& scrollView,
    double pullDistance, bool reloading);

// The header shows loading and the table opens to hold it.
void open(const std::shared_ptr<platform::ui::TableView>& table, KVRefreshTableHeaderView* header,
    double openInset);

// The header closes with the inset and the content goes back to its resting top.
void close(const std::shared_ptr<platform::ui::TableView>& table, KVRefreshTableHeaderView* header,
    double restInset);

// Whether a drag ended with the bottom of the content in view on a list that fills the page.
bool reachedBottom(const platform::ui::ScrollView& scrollView, double pageHeight);

// The "more" cell after the last row shows or stops its spinner.
void setMoreAnimating(
    const std::shared_ptr<platform::ui::TableView>& table, std::int64_t rowCount, bool animating);

} // namespace kv_pull_refresh

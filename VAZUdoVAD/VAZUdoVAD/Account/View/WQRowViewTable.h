#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
class TableViewCell;
class View;
struct IndexPath;
} // namespace platform::ui

// The account forms whose table rows are ready-made views, one a row in order: each row's cell holds
// that view alone, and the row is as tall as the view's bottom edge.
using WQRowViews = std::vector<std::shared_ptr<platform::ui::View>>;

std::shared_ptr<platform::ui::TableViewCell> wqRowViewCell(platform::ui::TableView& tableView,
    const std::string& identifier, const WQRowViews& rows, const platform::ui::IndexPath& indexPath,
    const std::function<std::shared_ptr<platform::ui::TableViewCell>()>& makeCell);
double wqRowViewHeight(const WQRowViews& rows, const platform::ui::IndexPath& indexPath);

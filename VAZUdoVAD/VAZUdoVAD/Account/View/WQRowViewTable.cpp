#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQRowViewTable.h"

#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

using namespace platform;

std::shared_ptr<ui::TableViewCell> wqRowViewCell(ui::TableView& tableView, const std::string& identifier,
    const WQRowViews& rows, const ui::IndexPath& indexPath,
    const std::function<std::shared_ptr<ui::TableViewCell>()>& makeCell)
{
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell)
        cell = makeCell();
    const auto subviews = cell->contentView()->subviews();
    for (const auto& subview : subviews)
        subview->removeFromSuperview();
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row >= 0 && row < rows.size())
        cell->contentView()->addSubview(rows[row]);
    return cell;
}

double wqRowViewHeight(const WQRowViews& rows, const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (indexPath.row < 0 || row >= rows.size())
        return 0.0;
    return rows[row]->frame().maxY();
}

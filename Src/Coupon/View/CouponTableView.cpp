#include "Src/Coupon/View/CouponTableView.h"

#include "Platform/Graphics/Color.h"
#include "Src/Coupon/View/CouponCell.h"

using namespace platform;

CouponTableView::CouponTableView(const gfx::Rect& frame)
    : TableView(frame, ui::TableViewStyle::Plain)
{
}

std::shared_ptr<CouponTableView> CouponTableView::create(const gfx::Rect& frame)
{
    auto table = std::shared_ptr<CouponTableView>(new CouponTableView(frame));
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(table));
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setShowsHorizontalScrollIndicator(false);
    table->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    for (const char* identifier : { CouponCell::kUnUsed, CouponCell::kUsed, CouponCell::kOverdued })
        table->registerCellFactory(identifier, [identifier] { return CouponCell::create(identifier); });
    return table;
}

void CouponTableView::reloadViewWithData(
    std::shared_ptr<const CouponDataManager::List> data, long tag, long long total)
{
    dataArray_ = data ? std::move(data) : std::make_shared<const CouponDataManager::List>();
    status_ = tag;
    total_ = total;
    reloadData();
}

long CouponTableView::numberOfRowsInSection(ui::TableView&, long)
{
    const long rows = static_cast<long>(dataArray_->size());
    // Clear when empty, so the empty state behind the table shows through.
    setBackgroundColor(rows > 0 ? gfx::Color::fromHex(0xF2F2F2) : gfx::Color::clearColor());
    return rows;
}

std::shared_ptr<ui::TableViewCell> CouponTableView::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<CouponCell>(
        dequeueReusableCellWithIdentifier(CouponCell::identifierForStatus(status_), indexPath));
    if (!cell)
        cell = CouponCell::create(CouponCell::identifierForStatus(status_));
    cell->setRecord((*dataArray_)[static_cast<std::size_t>(indexPath.row)], status_);
    return cell;
}

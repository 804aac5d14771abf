#pragma once

#include "Platform/UI/TableView.h"
#include "Src/Coupon/Model/CouponDataManager.h"

#include <memory>

// The coupon list's table: its own data source, drawing the coupons of one status with that status's
// cell. It holds its own copy of the list it shows, so a tap takes the record the row shows.
class CouponTableView : public platform::ui::TableView, public platform::ui::TableViewDataSource {
public:
    static std::shared_ptr<CouponTableView> create(const platform::gfx::Rect& frame);
    void reloadViewWithData(std::shared_ptr<const CouponDataManager::List> data, long tag, long long total);

    const std::shared_ptr<const CouponDataManager::List>& dataArray() const { return dataArray_; }
    long status() const { return status_; }
    long long total() const { return total_; }

    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    explicit CouponTableView(const platform::gfx::Rect& frame);
    long status_ = 0;
    long long total_ = 0;
    std::shared_ptr<const CouponDataManager::List> dataArray_
        = std::make_shared<const CouponDataManager::List>();
};

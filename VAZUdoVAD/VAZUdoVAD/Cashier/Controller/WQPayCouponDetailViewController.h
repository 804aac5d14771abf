#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "优惠详情", pushed over the cashier: "订单金额" with the order's total, then each discount line of the
// chosen pay method ("金额随机" for the random kinds 1 and 4, else its saving). It only shows.
class WQPayCouponDetailViewController : public WQBaseViewController,
                                        public platform::ui::TableViewDataSource,
                                        public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-优惠详情";
    static std::shared_ptr<WQPayCouponDetailViewController> create();

    // The lines as dictionaries of "type" (number), "title" and "saveMoney" (text or null).
    const std::vector<platform::Value>& dataList() const { return dataList_; }
    void setDataList(std::vector<platform::Value> list) { dataList_ = std::move(list); }
    // The name and amount row `row` shows (row 0 the order's total).
    std::pair<std::string, std::string> rowTexts(long row) const;
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    void backAction();

    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(dataList_.size()) + 1;
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 49.0;
    }

protected:
    WQPayCouponDetailViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    std::vector<platform::Value> dataList_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::View> navLine_;
};

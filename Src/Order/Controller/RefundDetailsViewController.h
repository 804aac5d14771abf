/*
 * Shows an order's refunds in a table for which the controller is both data source and delegate.
 * The opener sets the public order keys, loading the view sends them in a query, and the reply
 * fills the list that the table callbacks read.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

class RefundDetailListDTO;

// Every refund of one order, a section each ("第1笔", "第2笔" ...) in reply order: time, number, amount,
// status and notes. Queried once, when the view loads.
class RefundDetailsViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "RefundDetailsViewController";
    static std::shared_ptr<RefundDetailsViewController> create();

    // The three keys are read when the query is sent, so they must be set before the view loads.
    std::string origOutOrderNo;
    std::string origOrderTime;
    std::string merchantNo;

    const std::vector<std::shared_ptr<RefundDetailListDTO>>& refunds() const { return refunds_; }
    void queryAllRefundOrderDetailListRequest();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // Matches the height of the view built by viewForHeaderInSection; change both together.
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 29; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(
        platform::ui::TableView& tableView, long section) override;

protected:
    RefundDetailsViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::TableView> mytableView_;
    // One entry per table section, with the section number as index.
    std::vector<std::shared_ptr<RefundDetailListDTO>> refunds_;
};

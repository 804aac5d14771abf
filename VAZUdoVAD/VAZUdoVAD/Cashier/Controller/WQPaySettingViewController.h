#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/UI/TableView.h"

#include <memory>

namespace platform::ui {
class Switch;
}

// "支付设置": the switch "使用青禾电子券" (the order's instalment-coupon flag, in memory for this order only)
// and the fixed line "使用普路摩电子券" / "默认使用". Changes take effect at once; back closes the page.
class WQPaySettingViewController : public WQBaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
public:
    static std::shared_ptr<WQPaySettingViewController> create();

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // The switch of the shown first row, once the table has made it.
    std::shared_ptr<platform::ui::Switch> hintSwitch() const { return hintSwitch_.lock(); }
    void backAction();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 2; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 40.0;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 10.0; }

protected:
    WQPaySettingViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::weak_ptr<platform::ui::Switch> hintSwitch_;
};

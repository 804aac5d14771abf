#pragma once

#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"

#include <memory>
#include <vector>

class CampusCardUserInfoModel;

// The card accounts recharged before, one 65-point row each in the order given; a tap asks the frame
// for the second recharge of that account. Its page name goes to the monitoring records as it comes
// and goes.
class CardRechargeRecordController : public CampusCardBaseViewController {
public:
    static constexpr const char* kPageName = "校园一卡通-账号列表-账号列表";
    static std::shared_ptr<CardRechargeRecordController> create();
    const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<CampusCardUserInfoModel>> items);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override
    {
        return static_cast<long>(items_.size());
    }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 65.0;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    CardRechargeRecordController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::vector<std::shared_ptr<CampusCardUserInfoModel>> items_;
};

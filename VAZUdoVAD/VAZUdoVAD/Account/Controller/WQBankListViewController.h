#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListBaseController.h"

#include <memory>
#include <string>
#include <vector>

// The 2.0 cashier's supported banks for the order ("银行列表"): credit then debit cards, the recommended
// banks first, each bank with its limits per payment and per day, and a side index of letters. Pushed by
// the add-card page; "关闭" pops it.
class WQBankListViewController : public WQBankListBaseController {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-银行列表";
    static constexpr const char* kCellIdentifier = "WQBankAndLimitListCell";

    static std::shared_ptr<WQBankListViewController> initWithOrder(bool order);

    long sectionIndex() const { return sectionIndex_; }

    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView& tableView) override;
    long sectionForSectionIndexTitle(
        platform::ui::TableView& tableView, const std::string& title, long index) override;

protected:
    WQBankListViewController() = default;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void requestBankList() override;
    platform::Value recommendedBanks(const platform::Value& reply, bool credit) const override;

private:
    long sectionIndex_ = 0;
};

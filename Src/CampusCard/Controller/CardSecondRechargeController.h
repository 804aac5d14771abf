#pragma once

#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"

#include <memory>
#include <vector>

class CampusCardBalanceOrRechargeCell;
class CampusCardInforDTO;
class CampusCardUserInfoModel;
class CampusCardUserInfoView;

// One saved card: its balance and the amount waiting at the loading machine, and in the recharge mode
// (any frame type but 5) the amount field whose "确认充值" applies for the order and opens the
// confirmation. As the balance result (type 5) it asks nothing and its "立即充值" opens the recharge of
// the same card. The frame sets the one account before the view loads.
class CardSecondRechargeController : public CampusCardBaseViewController {
public:
    static constexpr const char* kAmountTip = "充值金额为1-500的整数";
    static std::shared_ptr<CardSecondRechargeController> create();
    const std::vector<std::shared_ptr<CampusCardUserInfoModel>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<CampusCardUserInfoModel>> items) { items_ = std::move(items); }
    bool isBlanseRecharge() const { return isBlanseRecharge_; }
    bool isShowBlanse() const { return isShowBlanse_; }
    long tableViewRowHeight() const { return tableViewRowHeight_; }
    const std::shared_ptr<CampusCardBalanceOrRechargeCell>& cell() const { return cell_; }
    const std::shared_ptr<CampusCardUserInfoModel>& model() const { return model_; }
    const std::shared_ptr<CampusCardUserInfoView>& studentInfoView() const { return studentInfoView_; }
    void confirmRecharge();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return model_ ? 1 : 0; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return static_cast<double>(tableViewRowHeight_);
    }
    void netWorkCallBackWidthResult(bool result, const std::optional<std::string>& errorMsg,
        const platform::Value& responseObject, int cmdCode) override;

protected:
    CardSecondRechargeController() = default;
    void viewDidLoad() override;

private:
    void setCurrentCtrl();
    void queryBalanceInfo();
    void setupTableView();
    void applicationForASingleSecond(const std::string& amount);
    long frameType();

    bool isBlanseRecharge_ = false;
    bool isShowBlanse_ = false;
    std::vector<std::shared_ptr<CampusCardUserInfoModel>> items_;
    std::shared_ptr<CampusCardBalanceOrRechargeCell> cell_;
    std::shared_ptr<platform::ui::View> headerView_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<CampusCardUserInfoView> studentInfoView_;
    long tableViewRowHeight_ = 80;
    std::shared_ptr<CampusCardUserInfoModel> model_;
};

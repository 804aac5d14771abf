#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>
#include <vector>

// One movement's detail ("收支详情"): the amount with its sign ("-" for an expense, "+ " otherwise)
// and up to seven labelled rows; "订单号" and "备注" are left out when the movement has none.
class IncomeEexpenseDetailViewController : public CommonViewController {
public:
    static std::shared_ptr<IncomeEexpenseDetailViewController> create();
    // The head's amount text of a detail dictionary.
    static std::string amountHeadText(const platform::Value& detail);

    void setDetailCotent(const platform::Value& detail) { detailCotent_ = detail; }
    const platform::Value& detailCotent() const { return detailCotent_; }
    const std::vector<std::string>& titleType() const { return titleType_; }
    const std::vector<std::string>& keyType() const { return keyType_; }
    const std::shared_ptr<platform::ui::TableView>& myTableView() const { return myTableView_; }

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    IncomeEexpenseDetailViewController() = default;
    void viewDidLoad() override;

private:
    std::string valueAt(std::size_t index) const;

    platform::Value detailCotent_ = platform::Value::dictionary();
    std::vector<std::string> titleType_;
    std::vector<std::string> keyType_;
    std::shared_ptr<platform::ui::TableView> myTableView_;
};

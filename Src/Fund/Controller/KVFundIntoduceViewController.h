#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

// The fund's introduction, full height below the navigation bar: the two companies' yields against a
// bank deposit, the start button (the fund home's purchase gate, through `introduceMakeMoneyTouch`)
// and both companies' agreements.
class KVFundIntoduceViewController : public CommonViewController {
public:
    static constexpr const char* kClassName = "KVFundIntoduceViewController";
    static std::shared_ptr<KVFundIntoduceViewController> create();
    static void registerClass();

    const std::string& guanfaBenefit() const { return guanfaBenefit_; }
    void setGuanfaBenefit(std::string benefit) { guanfaBenefit_ = std::move(benefit); }
    const std::string& huitianfuBenefit() const { return huitianfuBenefit_; }
    void setHuitianfuBenefit(std::string benefit) { huitianfuBenefit_ = std::move(benefit); }
    std::function<void(platform::ui::Button&)> introduceMakeMoneyTouch;

    void footButtonTouched(platform::ui::Button& button);
    // Shows the yields again (the home sets them before each showing).
    void reloadYields();

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

protected:
    KVFundIntoduceViewController();
    void viewDidLoad() override;

private:
    std::string guanfaBenefit_;
    std::string huitianfuBenefit_;
    std::shared_ptr<platform::ui::View> pullBackView_;
};

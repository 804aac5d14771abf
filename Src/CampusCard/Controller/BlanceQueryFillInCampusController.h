#pragma once

#include "Src/CampusCard/Controller/CampusCardBaseViewController.h"

#include <memory>

class BlanceQueryFillInCell;
class CampusCardSchoolDTO;

// "余额查询": the city, school and card number of the signed-in user's own card; "下一步" asks its
// balance and opens the result (frame type 5) with the chosen school's name and logo.
class BlanceQueryFillInCampusController : public CampusCardBaseViewController {
public:
    static constexpr const char* kNoSchool = "请选择学校或城市";
    static std::shared_ptr<BlanceQueryFillInCampusController> create();
    const std::shared_ptr<CampusCardSchoolDTO>& schoolInfo() const { return schoolInfo_; }
    void setSchoolInfo(std::shared_ptr<CampusCardSchoolDTO> school) { schoolInfo_ = std::move(school); }
    void showSchoolsPickerView() { }
    const std::shared_ptr<BlanceQueryFillInCell>& cell() const { return cell_; }
    void requestQueryBalanceInfo();
    // The frame the tips and pushed pages go to.
    std::shared_ptr<platform::ui::ViewController> frame() { return containerPage(); }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 165.0;
    }
    void netWorkCallBackWidthResult(bool result, const std::optional<std::string>& errorMsg,
        const platform::Value& responseObject, int cmdCode) override;

protected:
    BlanceQueryFillInCampusController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<CampusCardSchoolDTO> schoolInfo_;
    std::shared_ptr<BlanceQueryFillInCell> cell_;
    std::shared_ptr<platform::ui::View> footerView_;
};

#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class LifePayServiceDTO;

// The cities of one bill type in letter groups ("热门" first) with a 27-title index; a tapped city goes
// back to the caller in a new record (type, code and name) and the page pops itself.
class PayServiceCityViewController : public CommonViewController, public WaterElectricityGasServiceDelegate {
public:
    static std::shared_ptr<PayServiceCityViewController> initWithPayServiceType(int type);
    static const char* titleOf(int type);

    using ObjectBlock = std::function<void(const std::shared_ptr<LifePayServiceDTO>& record)>;
    void receiveObject(ObjectBlock block) { block_ = std::move(block); }
    void sendObject(const std::shared_ptr<LifePayServiceDTO>& record);

    const std::shared_ptr<LifePayServiceDTO>& payServiceDto() const { return payServiceDto_; }
    const std::vector<PayCitysDTO>& cityInfoArr() const { return cityInfoArr_; }
    // The section a title jumps to: its group's, else the last matched one; -1 without any section.
    long sectionForIndexTitle(const std::string& title);
    void chooseCity(long section, long row);

    void getRegionInfoCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 22; }
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
    long sectionForSectionIndexTitle(platform::ui::TableView&, const std::string& title, long index) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    PayServiceCityViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    int serviceType_ = 0;
    std::shared_ptr<LifePayServiceDTO> payServiceDto_;
    std::shared_ptr<WaterElectricityGasService> waterElGasService_;
    std::vector<PayCitysDTO> cityInfoArr_;
    std::vector<std::string> cityKeys_;
    long sectionIndex_ = 0;
    ObjectBlock block_;
};

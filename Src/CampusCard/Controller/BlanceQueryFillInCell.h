#pragma once

#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/UI/PickerView.h"
#include "Src/CampusCard/Controller/CampusBaseCell.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class BlanceQueryFillInCampusController;

namespace platform::ui {
class Button;
class Label;
class PatternTextField;
} // namespace platform::ui

// The balance query's form row: whose card may be asked, the city line (the city page), the school
// line (a wheel of the city's schools) and the card number field of at most twenty letters and
// digits. The city list is asked for once, when the cell is made; the located city (else 南京市) and
// its first school are chosen from it.
class BlanceQueryFillInCell : public CampusBaseCell,
                              public platform::ui::PickerViewDataSource,
                              public platform::ui::PickerViewDelegate,
                              public KVCustomPickerViewDelegate,
                              public CampusCardAreaAndSchoolServiceDelegate {
public:
    static constexpr const char* kIdentifier = "kCampusCardBalanceOrRechargeCell";
    static constexpr const char* kCityPrompt = "请选择学校所在城市";
    static constexpr const char* kSchoolPrompt = "请选择学校";
    static std::shared_ptr<BlanceQueryFillInCell> create(
        std::weak_ptr<BlanceQueryFillInCampusController> page);
    // The city the form starts on: the last city whose name contains the location's or is contained in
    // it, else the first that matches "南京市", else none.
    static std::shared_ptr<CampusCardCityDTO> defaultCity(
        const std::vector<CampusCardCityGroup>& cityList, const std::optional<std::string>& locationName);

    const std::shared_ptr<platform::ui::PatternTextField>& cardNoTextField() const
    {
        return cardNoTextField_;
    }
    const std::shared_ptr<platform::ui::Label>& citySelectView() const { return citySelectView_; }
    const std::shared_ptr<platform::ui::Button>& schoolNameSelectView() const
    {
        return schoolNameSelectView_;
    }
    const std::shared_ptr<KVCustomPickerView>& schoolListPickerView() const { return schoolListPickerView_; }
    const std::vector<std::shared_ptr<CampusCardSchoolDTO>>& schoolList() const { return schoolList_; }
    const std::vector<CampusCardCityGroup>& cityList() const { return cityList_; }
    const std::vector<std::string>& cityKeys() const { return cityKeys_; }
    std::string schoolLineText() const;
    // A city from the city page: its schools and the first one, or no school at all.
    void chooseCity(const std::shared_ptr<CampusCardCityDTO>& city);
    void setSchoolInfoWithIndex(long index);
    void clickSelectCity();
    void clickSelectSchool();

    void campusCardAreaAndSchoolWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::vector<CampusCardCityGroup>& cityList) override;
    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 1; }
    long numberOfRowsInComponent(platform::ui::PickerView&, long) override
    {
        return static_cast<long>(schoolList_.size());
    }
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long) override;
    std::optional<double> rowHeightForComponent(platform::ui::PickerView&, long) override { return 30; }
    void didSelectRow(platform::ui::PickerView&, long row, long) override { setSchoolInfoWithIndex(row); }
    void customPickerDoneAction(platform::ui::PickerView& picker) override;

protected:
    BlanceQueryFillInCell();
    void layoutSubviews() override;

private:
    void build();
    void applyCity(const std::shared_ptr<CampusCardCityDTO>& city);
    std::shared_ptr<BlanceQueryFillInCampusController> page() const;

    std::weak_ptr<BlanceQueryFillInCampusController> page_;
    std::shared_ptr<platform::ui::View> schoolSelectView_;
    std::shared_ptr<platform::ui::PatternTextField> cardNoTextField_;
    std::shared_ptr<platform::ui::Label> citySelectView_;
    std::shared_ptr<platform::ui::Button> schoolNameSelectView_;
    std::shared_ptr<platform::ui::Label> noticeLabel_;
    std::shared_ptr<KVCustomPickerView> schoolListPickerView_;
    std::vector<std::shared_ptr<CampusCardSchoolDTO>> schoolList_;
    std::vector<CampusCardCityGroup> cityList_;
    std::vector<std::string> cityKeys_;
    std::shared_ptr<CampusCardAreaAndSchoolService> campusCardAreaAndSchoolService_;
};

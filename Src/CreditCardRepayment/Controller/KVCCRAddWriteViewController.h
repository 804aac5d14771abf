/*
 * Declares a form page that serves as its own data source and delegate: for the table, the day
 * picker, the picker's toolbar, the name field and the save service. The small answers, such as
 * row heights and picker titles, are given inline, while everything that touches the controls is
 * in the .cpp. The caller creates the page, hands over the card through setAddInfoDTO and then
 * shows it. The controls exist only once viewDidLoad has run.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Model/KVCCRCardbinDTO.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"
#include "Src/CreditCardRepayment/View/KVDatePickerView.h"

#include <memory>
#include <string>

namespace platform::ui {
// Names are enough here, because a shared_ptr may be declared and passed on with an incomplete
// type.
class Button;
class Label;
class Switch;
} // namespace platform::ui

// Adding a card, step two: the bank the BIN named, the holder's name, the monthly reminder (switch
// and day, 1-28) and "确定", which saves the card and goes back to the saved cards.
class KVCCRAddWriteViewController : public CommonViewController,
                                    public KVCCRAddOrModifyServiceDelegate,
                                    public ToolBarViewDelegate,
                                    public platform::ui::PickerViewDataSource,
                                    public platform::ui::PickerViewDelegate,
                                    public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kPageName = "信用卡还款-添加信用卡-姓名";
    static std::shared_ptr<KVCCRAddWriteViewController> create();

    const std::shared_ptr<KVCCRCardbinDTO>& addInfoDTO();
    // Pass the card before the view loads, since showTodayDate writes the first reminder day into
    // the DTO held at that moment. Passing null makes addInfoDTO() start an empty one.
    void setAddInfoDTO(std::shared_ptr<KVCCRCardbinDTO> dto) { addInfoDTO_ = std::move(dto); }
    // Like the other control accessors below, this gives null until viewDidLoad has created the
    // control.
    const std::shared_ptr<platform::ui::TextField>& cardHolderNameTF() const { return cardHolderNameTF_; }
    const std::shared_ptr<platform::ui::Switch>& switchBtn() const { return switchBtn_; }
    const std::shared_ptr<platform::ui::Label>& alertDate() const { return alertDate_; }
    const std::shared_ptr<platform::ui::Button>& repaymentBtn() const { return repaymentBtn_; }
    const std::shared_ptr<KVDatePickerView>& dateChoose() const { return dateChoose_; }
    const std::shared_ptr<platform::ui::TableView>& formTable() const { return formTable_; }
    const std::string& remindDay() const { return remindDay_; }

    void validNextButtonEnable();
    bool validCardHolderNameText();
    void switchBtnClick();
    void alertBtn();
    void repaymentBtnClick();

    void doneButtonClicked(KVDatePickerView& picker) override;
    void cancelButtonClicked(KVDatePickerView& picker) override;
    void repaymentAddOrModifyWithResult(bool result, const std::optional<std::string>& errorMsg) override;

    long numberOfComponentsInPickerView(platform::ui::PickerView&) override { return 1; }
    // 28 is the last day found in every month, February included. The clamp in alertBtn relies on
    // this count, so change both together.
    long numberOfRowsInComponent(platform::ui::PickerView&, long) override { return 28; }
    std::optional<std::string> titleForRow(platform::ui::PickerView&, long row, long) override
    {
        // Row 0 reads "1" and row 27 reads "28", the same shift by one that doneButtonClicked
        // uses.
        return std::to_string(row + 1);
    }

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

    // Section 0 is the bank, 1 the holder's name and 2 the reminder. cellForRowAtIndexPath and
    // numberOfRowsInSection depend on this order.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 3; }
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override
    {
        // 63 matches the height of the bank name label in section 0, and 44 that of the captions
        // in the other rows.
        return indexPath.section == 0 ? 63 : 44;
    }
    // Nearly closes the gap above each section, so the 14 high footer sets the spacing between
    // them.
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.1; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 14; }

protected:
    KVCCRAddWriteViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    KVCCRAddOrModifyService& addService();
    void showTodayDate();
    void lowerPicker();

    std::shared_ptr<KVCCRCardbinDTO> addInfoDTO_;
    std::unique_ptr<KVCCRAddOrModifyService> addService_;
    std::shared_ptr<KVDatePickerView> dateChoose_;
    std::shared_ptr<platform::ui::TableView> formTable_;
    std::shared_ptr<platform::ui::TextField> cardHolderNameTF_;
    std::shared_ptr<platform::ui::Switch> switchBtn_;
    std::shared_ptr<platform::ui::Label> alertDate_;
    std::shared_ptr<platform::ui::Button> repaymentBtn_;
    // The bare day number as text, such as "15"; this copy is the one sent with the request.
    std::string remindDay_;
    // True from a confirm tap until the name fails its check or the page appears again. Meanwhile
    // textFieldDidEndEditing does nothing.
    bool isClickNext_ = false;
};

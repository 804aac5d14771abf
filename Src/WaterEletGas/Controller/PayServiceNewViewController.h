/*
 * Declares a form page that gathers what a utility bill query needs and receives the answers
 * itself. One object is the delegate of the bill service, the text fields, the pickers and the
 * code reader, so their callbacks meet in the same private state. That state centres on the chosen
 * service record, the company list and the records of the drawn extra fields. The page comes from
 * one of two factories, given either a bare bill type or a saved account. The extra fields are
 * kept twice: as controls in ext1TFNSMArray_ and as a platform::Value array in
 * inputExt1InforNSMarray_.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/Foundation/Date.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TextField.h"
#include "Src/WaterEletGas/Controller/KVReaderViewController.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"

#include <memory>
#include <string>
#include <vector>

class LifePayHistoryDTO;
class LifePayServiceDTO;

namespace platform::ui {
class Button;
class ImageView;
class Label;
class Toolbar;
} // namespace platform::ui

// The bill form: the city (the located one preselected), the paying company, the account number and
// the company's extra fields; "下一步" checks them, queries the bill and opens the payment information.
class PayServiceNewViewController : public CommonViewController,
                                    public WaterElectricityGasServiceDelegate,
                                    public platform::ui::TextFieldDelegate,
                                    public platform::ui::PickerViewDataSource,
                                    public platform::ui::PickerViewDelegate,
                                    public KVCustomPickerViewDelegate,
                                    public KVReaderDelegate {
public:
    // The bases sit 1000 apart, so tags made by adding an index below 1000 to a base stay
    // distinct: index 2 gives 4002 and 5002, and neither can be mistaken for 3000. Keep that gap
    // when adding another group of controls.
    static constexpr long kCompanyPickerTag = 3000;
    static constexpr long kExtControlTagBase = 5000;
    static constexpr long kMonthPickerTagBase = 4000;
    // These two values lie far below the picker and field tags, so a tag of 100 or 101 cannot also
    // belong to one of those controls.
    static constexpr long kMonthCancelTag = 100;
    static constexpr long kMonthDoneTag = 101;

    // One drawn extra field: a text field ("UIPickerViewType" "0") or a month button with its picker
    // ("1"), linked to the field of the company's list by its "id".
    struct Ext1Registration {
        std::string pickerType;
        // A pointer that is not assigned stays null. Which of the three is usable depends on
        // pickerType, so look at it, or test the pointer, before dereferencing.
        std::shared_ptr<platform::ui::TextField> textField;
        std::shared_ptr<platform::ui::Button> button;
        std::shared_ptr<platform::ui::PickerView> picker;
        std::string id;
        long tag() const;
        std::string content() const;
    };

    static constexpr const char* kNoRegionText = "请选择缴费城市";
    static constexpr const char* kNoCompanyText = "请选择缴费单位";
    static constexpr const char* kNoReaderText = "无法获取扫描码，请手动输入";
    static constexpr const char* kNoAgreementText = "请您确认是否同意《缴费服务协议》然后继续";

    // payType counts from zero while the type code counts from one: 0 gives "01" and 2 gives "03".
    // The format does not pad to a fixed width, so 9 would give "010".
    static std::shared_ptr<PayServiceNewViewController> initWithPayType(int payType);
    // Pre-filled from a saved account: its type, city, company and account number.
    static std::shared_ptr<PayServiceNewViewController> initWithHistoryDto(
        const std::shared_ptr<LifePayHistoryDTO>& history);
    // The type code of a bill type: "0%d" of payType + 1.
    static std::string typeCodeOf(int payType);
    // The stored city whose name contains the located name or is contained in it; none for an empty name.
    static std::optional<platform::Value> locatedCity(
        const std::optional<platform::Value>& citySet, const std::optional<std::string>& located);

    int payType() const { return payType_; }
    // The pointer starts null and the record behind it is shared, so a change made through this
    // accessor is seen by the page too.
    const std::shared_ptr<LifePayServiceDTO>& lifePayServiceDTO() const { return lifePayServiceDTO_; }
    const std::shared_ptr<platform::ui::Label>& payRegionLabel() const { return payRegionLabel_; }
    const std::shared_ptr<platform::ui::Button>& payCompanyBtn() const { return payCompanyBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& companyArrow() const { return companyArrow_; }
    const std::shared_ptr<platform::ui::TextField>& payAccountTextField() const
    {
        return payAccountTextField_;
    }
    const std::shared_ptr<platform::ui::Button>& goReadBtn() const { return goReadBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    // A const reference keeps callers from adding or replacing entries, yet the controls behind
    // the shared pointers can still be changed. Growing or clearing the vector invalidates
    // references to its entries, so copy an entry to keep it longer.
    const std::vector<Ext1Registration>& ext1Registrations() const { return ext1TFNSMArray_; }
    const platform::Value& inputExt1InforNSMarray() const { return inputExt1InforNSMarray_; }
    const std::vector<std::shared_ptr<LifePayServiceDTO>>& companyList() const { return companyList_; }
    const std::shared_ptr<KVCustomPickerView>& customPickerView() const { return customPickerView_; }
    const std::shared_ptr<platform::ui::PickerView>& dataPickView() const { return dataPickView_; }
    const std::shared_ptr<platform::ui::Toolbar>& accessoryView() const { return accessoryView_; }
    // Holds years as text for the month picker, the earlier one first. For a day in the middle of
    // year Y, yearsAround gives Y-1 at index 0 and Y at index 1.
    const std::vector<std::string>& yearArray() const { return yearArray_; }
    // The two years of the month picker: the year 365 days before `opened`, then the year of `opened`.
    static std::vector<std::string> yearsAround(platform::Date opened);
    bool isAgreeProtocol() const { return isAgreeProtocol_; }

    void openCityChoice();
    void gotoReadProtocol();
    void payNextHeadler();
    void goToReaderBtn();
    void rememberProtocol();
    void nextButtonCanPressed();
    void payCompanyBtnClick();

    // The extra fields of the company.
    long numberOfExt1List() const;
    bool ifExt1ContentExists() const;
    // Unlike ifExt1ContentExists, this check is not const, so do not treat a call as a mere
    // question about the page.
    bool validateUItextfiledName();
    void assignmentExt1Content();
    void hiddenExtKeyboard();
    void dataChoseBtnClick(platform::ui::Button& button);
    void selectDoneAction(long tag);

    void customPickerDoneAction(platform::ui::PickerView& pickerView) override;
    // The reader's first code becomes the account number; "Manual_Input" puts the cursor in the field.
    void readerView(ZBarReaderView& readerView, const ZBarSymbolSet& symbols,
        const std::shared_ptr<platform::gfx::Image>& image) override;
    void manualInput() override;
    // The same data source and delegate methods serve whichever picker is attached to this page,
    // so the picker passed in is what tells one request from another.
    long numberOfComponentsInPickerView(platform::ui::PickerView& pickerView) override;
    long numberOfRowsInComponent(platform::ui::PickerView& pickerView, long component) override;
    std::optional<std::string> titleForRow(
        platform::ui::PickerView& pickerView, long row, long component) override;
    void didSelectRow(platform::ui::PickerView& pickerView, long row, long component) override;

    // In the three service callbacks the message is optional independently of the result: a
    // failure can arrive without a text, so test it before showing it.
    void getCompanyListCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;
    void getFeeModeCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;
    void getAccountInfoCompleteWithService(
        WaterElectricityGasService& service, bool result, const std::optional<std::string>& message) override;

    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

protected:
    // Protected, so outside code has to go through the factories, which return the page already
    // owned by a shared_ptr.
    PayServiceNewViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    WaterElectricityGasService& service();
    void getCompanyListRequest();
    void layoutForm();
    void showRequestFailure(double posY);
    bool hasRegion() const;
    bool hasCompany() const;
    void layoutExtFields();
    void saveTextfield(Ext1Registration registration);
    void hideMonthPicker();
    void settingCurrentYearMonth();

    int payType_ = 0;
    std::shared_ptr<LifePayHistoryDTO> lifePayHistoryDto_;
    std::shared_ptr<LifePayServiceDTO> lifePayServiceDTO_;
    std::shared_ptr<WaterElectricityGasService> waterElecGasService_;
    // Agreement counts as given from the start, until something sets this to false.
    bool isAgreeProtocol_ = true;
    bool isChooseCompany_ = false;
    // The view pointers have no initial value and start null; code that can run before the form is
    // laid out must test them.
    std::shared_ptr<platform::ui::Label> payRegionLabel_;
    std::shared_ptr<platform::ui::Button> payCompanyBtn_;
    std::shared_ptr<platform::ui::ImageView> companyArrow_;
    std::shared_ptr<platform::ui::TextField> payAccountTextField_;
    std::shared_ptr<platform::ui::Button> goReadBtn_;
    std::shared_ptr<platform::ui::Label> messageLabel_;
    std::shared_ptr<platform::ui::View> extArea_;
    std::vector<std::shared_ptr<LifePayServiceDTO>> companyList_;
    std::shared_ptr<KVCustomPickerView> customPickerView_;
    std::vector<Ext1Registration> ext1TFNSMArray_;
    // Starts as an empty array rather than a default Value, so readers find an array even before a
    // field has been filled in.
    platform::Value inputExt1InforNSMarray_ = platform::Value::array();
    std::vector<std::string> montharray_;
    std::vector<std::string> yearArray_;
    platform::Date currentDate_;
    // The starting 1 matches the second of the two entries of yearsAround, the year in which the
    // page was opened, while the month starts at 0.
    long currentChoseYear_ = 1;
    long currentChoseMonth_ = 0;
    long currentChoseTextfieldTag_ = 0;
    std::shared_ptr<platform::ui::PickerView> dataPickView_;
    std::shared_ptr<platform::ui::Toolbar> accessoryView_;
    bool isFirstIn_ = true;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> rememberProtocolBtn_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
};

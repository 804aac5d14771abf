/*
 * Carries a campus-card recharge from the form to the finished payment as a chain of pages. The
 * form works on a CampusCardInforDTO and the confirmation page keeps a shared pointer to one,
 * while a chosen city travels back through a callback. Requests go through service objects that
 * the pages hold, and the services answer through delegate methods with a result flag and an
 * optional error text. The pages have protected constructors and come from static create()
 * functions as shared pointers; opening one by class name needs registerAll() to have run first.
 */
#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/CampusCard/CampusCardServices.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Declared without their headers because this header holds them only through shared_ptr, which
// takes its deleter when the object is made. A source file that calls their methods has to include
// the real headers.
class EGOImageView;
class KVCustomPickerView;

namespace platform::ui {
class Button;
class Label;
class PatternTextField;
class WebView;
} // namespace platform::ui

// "城市选择": the cities by initial with the A-Z index; a tap hands the city back and pops.
class CampusCardCityListViewController : public CommonViewController,
                                         public CampusCardAreaAndSchoolServiceDelegate {
public:
    using Receiver = std::function<void(const std::shared_ptr<CampusCardCityDTO>& city)>;
    static std::shared_ptr<CampusCardCityListViewController> create();
    // Takes the groups by value, so a caller that is done with its list can move it in and one
    // that still needs it keeps its own vector.
    void setCityList(std::vector<CampusCardCityGroup> groups);
    // Keeps one receiver, so a second call replaces the first. Until one is set receiver_ is
    // empty, and calling an empty std::function throws std::bad_function_call. The page holds the
    // receiver for its own lifetime, so a lambda that captures a shared pointer to this same page
    // would keep it alive for good.
    void receiveObject(Receiver block) { receiver_ = std::move(block); }
    const std::vector<std::string>& cityKeys() const { return cityKeys_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override
    {
        // A section number is thus a direct index into cityList_: with 20 groups the sections run
        // from 0 to 19. An empty list gives no sections, so cityList_ and the table have to be
        // brought up to date together.
        return static_cast<long>(cityList_.size());
    }
    long numberOfRowsInSection(platform::ui::TableView&, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::optional<std::string> titleForHeaderInSection(platform::ui::TableView&, long section) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 22; }
    std::vector<std::string> sectionIndexTitlesForTableView(platform::ui::TableView&) override;
    // The index passed in counts index titles, while the return value counts sections. The two
    // agree only as long as both lists hold the same letters in the same order.
    long sectionForSectionIndexTitle(platform::ui::TableView&, const std::string& title, long index) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    // The groups arrive by const reference, so a page that needs them after this call has to copy
    // them. An empty errorMsg has to be tested for before it is read, whatever result says.
    void campusCardAreaAndSchoolWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::vector<CampusCardCityGroup>& cityList) override;

protected:
    CampusCardCityListViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::vector<CampusCardCityGroup> cityList_;
    std::vector<std::string> cityKeys_;
    long sectionIndex_ = 0;
    Receiver receiver_;
    std::shared_ptr<CampusCardAreaAndSchoolService> service_;
};

// The first recharge form: city and school, student or staff number, holder's name and a whole amount
// of 1 to 500 yuan; "下一步" applies and hands the record to the confirmation page.
class CardRechargeWriteViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public CampusCardAreaAndSchoolServiceDelegate {
public:
    static constexpr const char* kCityPrompt = "请选择学校所在的城市";
    static constexpr const char* kSchoolPrompt = "请选择学校";
    static constexpr const char* kAmountTip = "只能充值1-500元的整数";
    static std::shared_ptr<CardRechargeWriteViewController> create();
    // "Success", "请输入姓名！" or "请输入正确的姓名！".
    static std::string checkName(const std::string& name);

    // The const covers the pointer and not the record, so a caller can still change the fields of
    // the form's live record through it.
    const std::shared_ptr<CampusCardInforDTO>& campusCardInforDTO() const { return record_; }
    const std::string& curentCity() const { return curentCity_; }
    const std::shared_ptr<platform::ui::Label>& cityNameLbl() const { return cityNameLbl_; }
    const std::shared_ptr<platform::ui::Button>& campusTextBtn() const { return campusTextBtn_; }
    const std::shared_ptr<platform::ui::PatternTextField>& cardNumberTextFld() const
    {
        return cardNumberTextFld_;
    }
    const std::shared_ptr<platform::ui::TextField>& cardNmaeTextFld() const { return cardNmaeTextFld_; }
    const std::shared_ptr<platform::ui::TextField>& cardAmountTextFld() const { return cardAmountTextFld_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    // The school picker while shown.
    const std::shared_ptr<KVCustomPickerView>& customPickerView() const { return customPickerView_; }
    // Takes the same parameter as CampusCardCityListViewController::Receiver, so a receiver can
    // pass the city straight on to it.
    void chooseCity(const std::shared_ptr<CampusCardCityDTO>& city);
    void openCityList();
    void schoolBtnClick();
    void nextStepClick();
    // The decimal form of the text's leading digits ("007" is "7"), with its value.
    static std::string normalisedAmount(const std::string& text, long* value);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    // The rows are fixed, numbered 0 to 4. The cell, height and selection methods below go by the
    // same numbers, so adding or moving a row means changing them together.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 5; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

    // The page is one delegate for several fields, so these callbacks have to tell the fields
    // apart by the field passed in.
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    // Asked before the edit goes in, so a check on the outcome has to build the new text from
    // range and replacement. With "50" in the amount field, a "0" typed at the end would give
    // "500", which is still within the limit, and one more would give "5000", which is not.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void campusCardAreaAndSchoolWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::vector<CampusCardCityGroup>& cityList) override;

protected:
    CardRechargeWriteViewController();
    void viewDidLoad() override;

private:
    void refreshNext();
    void chooseSchool(const std::shared_ptr<CampusCardSchoolDTO>& school);
    void apply();

    std::shared_ptr<CampusCardInforDTO> record_;
    std::string curentCity_;
    bool isFristIn_ = true;
    std::vector<CampusCardCityGroup> cityList_;
    // Null until a city is stored, so it needs a test before use.
    std::shared_ptr<CampusCardCityDTO> campusCardCityDTO_;
    // Holds shared pointers, so a school picked earlier stays valid when this list is replaced by
    // that of another city.
    std::vector<std::shared_ptr<CampusCardSchoolDTO>> campusList_;
    std::shared_ptr<CampusCardAreaAndSchoolService> service_;
    std::vector<std::shared_ptr<platform::ui::TableViewCell>> cells_;
    std::shared_ptr<platform::ui::Label> cityNameLbl_;
    std::shared_ptr<platform::ui::Button> campusTextBtn_;
    std::shared_ptr<platform::ui::PatternTextField> cardNumberTextFld_;
    std::shared_ptr<platform::ui::TextField> cardNmaeTextFld_;
    std::shared_ptr<platform::ui::TextField> cardAmountTextFld_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
    // A shared_ptr<void> keeps an object alive without naming its type here, and still destroys it
    // properly because the deleter was fixed when it was made. It stands before customPickerView_
    // on purpose of order: members are destroyed in reverse, so the page lets go of the picker
    // first and of this object after it.
    std::shared_ptr<void> schoolSheetDelegate_;
    std::shared_ptr<KVCustomPickerView> customPickerView_;
};

// "充值确认": the holder, school, amount and discount, an optional SMS number, the agreement tick,
// "确认充值" creating the order and the payment in the cashier; a paid order opens the success page.
class CardRechargeEnterViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public CampusCardRechargeServiceDelegate,
                                        public VAZUdoVADDelegate {
public:
    static constexpr const char* kConsent = "此操作将启用本地通讯录功能,请问您是否确认操作";
    static constexpr long kConsentTag = 123;
    static std::shared_ptr<CardRechargeEnterViewController> create();
    // Stores the pointer and copies no fields, so a later change to the record shows on every page
    // that holds it. record_ is null after create(), so this call belongs before the page is
    // shown.
    void setCampusCardInforDTO(std::shared_ptr<CampusCardInforDTO> record) { record_ = std::move(record); }
    const std::shared_ptr<CampusCardInforDTO>& campusCardInforDTO() const { return record_; }
    const std::string& orderInfo() const { return orderInfo_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::TextField>& amountTextField() const { return amountTextField_; }
    const std::shared_ptr<platform::ui::PatternTextField>& phoneTextField() const { return phoneTextField_; }
    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }
    const std::shared_ptr<platform::ui::Button>& greeBtn() const { return greeBtn_; }
    const std::shared_ptr<platform::ui::Button>& addressBookBtn() const { return addressBookBtn_; }
    const std::shared_ptr<platform::ui::Button>& delegateBtn() const { return delegateBtn_; }
    const std::shared_ptr<EGOImageView>& schoolImageView() const { return schoolImageView_; }
    bool hasDiscount() const;
    void buttonPressed(long tag);

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    // Two fixed rows, 0 and 1, which the cell and height methods have to match.
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 2; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    // The three strings are optional whatever result says, and reading an empty optional is
    // undefined behaviour. orderInfo_ is a plain string, so orderInfoStr has to be tested before
    // it is stored there.
    void campusCardRechargeWithResult(bool result, const std::optional<std::string>& errorCode,
        const std::optional<std::string>& errorMsg, const std::optional<std::string>& orderInfoStr) override;
    // The cashier reports back here or through one of the two methods below, after the order
    // itself has been answered in campusCardRechargeWithResult.
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    // Cancelling changes nothing here: the page stays as it is, with record_ and orderInfo_ kept.
    void didCanceSDKPayment() override { }

protected:
    CardRechargeEnterViewController();
    void viewDidLoad() override;

private:
    void openContacts();
    void pay();
    std::shared_ptr<CampusCardInforDTO> record_;
    std::shared_ptr<CampusCardRechargeService> service_;
    std::string orderInfo_;
    std::vector<std::shared_ptr<platform::ui::TableViewCell>> cells_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> schoolLabel_;
    std::shared_ptr<EGOImageView> schoolImageView_;
    std::shared_ptr<platform::ui::TextField> amountTextField_;
    std::shared_ptr<platform::ui::PatternTextField> phoneTextField_;
    std::shared_ptr<platform::ui::Button> addressBookBtn_;
    std::shared_ptr<platform::ui::Button> confirmBtn_;
    std::shared_ptr<platform::ui::Button> greeBtn_;
    std::shared_ptr<platform::ui::Button> delegateBtn_;
};

// The paid recharge: "充值成功", when the money arrives, "完成" back to the start of the stack.
class CardRechargeSuccessViewController : public CommonViewController {
public:
    // The line break makes this a text of two lines, so the label that shows it must allow for
    // both.
    static constexpr const char* kTimeTip = "预计1-10分钟到账\n如需圈存,请前往学校圈存机圈存后使用";
    static std::shared_ptr<CardRechargeSuccessViewController> create();
    const std::shared_ptr<platform::ui::Button>& confirmBtn() const { return confirmBtn_; }

protected:
    CardRechargeSuccessViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Button> confirmBtn_;
};

// "一卡通充值协议": the agreement of the payment platform's static pages in a plain web view of its own.
class CampusCardAgreementViewController : public CommonViewController {
public:
    // A path with a leading slash and no host, so whatever is put in front of it should not end in
    // a slash.
    static constexpr const char* kPath = "/qavClientApp/collegeCard/SigningDoc/QAVCollegRechargeSigning.htm";
    static std::shared_ptr<CampusCardAgreementViewController> create();
    static std::string agreementURL();
    // Not const, unlike the getters of the other pages, so it is free to set protocolWebView_. It
    // returns a copy of the pointer, which keeps the view alive for the caller even after the page
    // is gone.
    std::shared_ptr<platform::ui::WebView> protocolWebView();

protected:
    CampusCardAgreementViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::WebView> protocolWebView_;
};

// The campus pages known by their class names (the home dispatcher opens the campus zone by name).
class CampusCardPages {
public:
    // Has to run before the first lookup by name. The names are a contract with the code that
    // opens these pages, so renaming a class means checking the name it is registered under.
    static void registerAll();
};

#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "Platform/UI/TextField.h"

#include <memory>

class ModifyPasswordCell;

// The identity check by ID number of a recovery: the typed number (blanks removed) must equal the
// signed-in user's ID number exactly; the page then opens the six-digit page (kind 1) or the new pay
// password page. It sends nothing itself: the reset request carries the proofs, and the back end
// checks them. The typed number lives only in the field.
class ResetPayPasswordNoBindBankCardViewController : public CommonViewController,
                                                     public platform::ui::TextFieldDelegate,
                                                     public KVIdentificationCardViewDelegate {
public:
    static constexpr const char* kClassName = "ResetPayPasswordNoBindBankCardViewController";
    static constexpr const char* kIdPattern = "^(\\d{6}(?: )){1}(\\d{8}(?: )){1}\\d{3}([0-9]|[a-zA-Z])$";
    static constexpr const char* kWrongIdText = "身份证号码有误，请重新输入";
    static std::shared_ptr<ResetPayPasswordNoBindBankCardViewController> create();

    const std::shared_ptr<ModifyPasswordCell>& inputIdNoCell();
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    bool cameraCanClick() const { return cameraCanClick_; }

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void identificationCardInputView(
        KVIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView& inputView) override;

    // The next page of an identity page of a recovery, by the flow's password kind.
    static std::shared_ptr<platform::ui::ViewController> nextPageOf(const platform::ui::ViewController& page);

protected:
    ResetPayPasswordNoBindBankCardViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    void isButtonCanPressed();
    void idNoOCR();
    void nextBtnPressed();

    std::shared_ptr<ModifyPasswordCell> inputIdNoCell_;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
    bool cameraCanClick_ = true;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};

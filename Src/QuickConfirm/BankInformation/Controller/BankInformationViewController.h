#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/QuickConfirm/BankInformation/Controller/QAVMonthYearPickerView.h"
#include "Src/QuickConfirm/BankInformation/Controller/QuickPaySigningServices.h"
#include "Src/NavigationController/RealNameSecretHolder.h"

#include <memory>
#include <string>

class BankInformationDTO;
class BankInformationBackDTO;
class Calculagraph;
class KVPatternTextField;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The last step of primary verification by bank card: the card, the fields its bank asks for
// (expiry, CVV2, reserved phone), the bank's signing SMS and its code. A confirmed signing verifies
// the user: the record is raised to primary and the result page follows. CVV2 is secure entry; CVV2
// and expiry are cleared when the flow ends and never logged.
class BankInformationViewController : public CommonViewController,
                                      public platform::ui::TextFieldDelegate,
                                      public BankInformationServideDelegate,
                                      public PhoneConfirmServideDelegate,
                                      public WQMontoYearPickViewDelegate,
                                      public RealNameSecretHolder {
public:
    static constexpr const char* kClassName = "BankInformationViewController";
    // The real-name flow's last page, which the real-name feature registers at launch: the
    // verification of the bank card ends on it.
    static constexpr const char* kVerifySuccessClass = "VerifySuccessViewController";
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: )){1}(\\d{4}(?: )){1}\\d{4}$";
    static constexpr const char* kCodeNote = "请输入银行预留手机号收到的短信验证码";
    static constexpr const char* kSmsTitle = "获取校验码";
    static std::shared_ptr<BankInformationViewController> create();
    ~BankInformationViewController() override;

    const std::shared_ptr<BankInformationDTO>& bankInformationDto() const { return card_; }
    void setBankInformationDto(std::shared_ptr<BankInformationDTO> card) { card_ = std::move(card); }
    const std::shared_ptr<BankInformationBackDTO>& bankInformationBackDTO() const { return reply_; }
    int gotoVerifyMode() const { return gotoVerifyMode_; }
    void setGotoVerifyMode(int mode) { gotoVerifyMode_ = mode; }
    bool isGainCode() const { return isGainCode_; }

    // "<bank>-储蓄卡" for type "1", else "<bank>-信用卡".
    static std::string cardTitle(const std::string& bankName, const std::string& cardType);

    const std::shared_ptr<KVPatternTextField>& phoneTextfld() const { return phoneTextfld_; }
    const std::shared_ptr<platform::ui::TextField>& verifyCodeTextFld() const { return verifyCodeTextFld_; }
    const std::shared_ptr<platform::ui::TextField>& cardBackNoTextfld() const { return cardBackNoTextfld_; }
    const std::shared_ptr<platform::ui::TextField>& ValidataTextfld() const { return validataTextfld_; }
    const std::shared_ptr<platform::ui::Button>& getVerifyBtn() const { return getVerifyBtn_; }
    const std::shared_ptr<platform::ui::Label>& countdownLabel() const { return countdownLabel_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    const std::shared_ptr<QAVMonthYearPickerView>& pickview() const { return pickview_; }
    const std::shared_ptr<platform::ui::Label>& codeNoteLabel() const { return codeNoteLabel_; }

    void buttonPressed(long tag);
    void clearSecrets() override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;

    void BankInformationWithResult(bool result, const std::shared_ptr<BankInformationBackDTO>& backDto,
        const std::optional<std::string>& message) override;
    void PhoneConfirmWithResult(bool result, const std::optional<std::string>& message) override;

    void pickerDidSelectMonth(const std::string& month, const std::string& year) override;
    void pickerDidPressDone() override;
    void pickerDidPressCancel() override;

protected:
    BankInformationViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void nextBtnCanTouch();
    void validateVerifyCode();
    void onTick(double time);
    bool hasRow(const char* row) const;

    std::shared_ptr<BankInformationDTO> card_;
    std::shared_ptr<BankInformationBackDTO> reply_;
    int gotoVerifyMode_ = 0;
    bool isGainCode_ = false;
    long btnTag_ = -1;
    BankInformationService bankInformationService_;
    PhoneConfirmServide phoneConfirmServide_;
    std::shared_ptr<Calculagraph> codeTimer_;
    std::shared_ptr<KVPatternTextField> phoneTextfld_;
    std::shared_ptr<platform::ui::TextField> verifyCodeTextFld_;
    std::shared_ptr<platform::ui::TextField> cardBackNoTextfld_;
    std::shared_ptr<platform::ui::TextField> validataTextfld_;
    std::shared_ptr<platform::ui::Button> getVerifyBtn_;
    std::shared_ptr<platform::ui::Label> countdownLabel_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
    std::shared_ptr<QAVMonthYearPickerView> pickview_;
    std::shared_ptr<platform::ui::Label> codeNoteLabel_;
};

#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/QuickConfirm/BankInformation/Controller/QuickPaySigningServices.h"
#include "Src/RealName/Model/RealNameIdentityStep.h"

#include <memory>
#include <string>

class KVPatternTextField;
namespace platform::ui {
class Button;
}

// The card-number step of primary verification by bank card: the number of a card in the user's own
// name, typed or read by the camera, checked by the card-BIN check; the card record then goes to the
// bank-information page with the identity step's name and number and the checked card number.
class InputBankCardNumViewController : public CommonViewController,
                                       public platform::ui::TextFieldDelegate,
                                       public CardBinServiceDelegate,
                                       public RealNameIdentityStep {
public:
    static constexpr const char* kClassName = "InputBankCardNumViewController";
    static constexpr const char* kCardPattern = "^(\\d{4}(?: )){4}\\d{3}$";
    static std::shared_ptr<InputBankCardNumViewController> create();
    // The identity page opens this page by its class name when the identity is new.
    static void registerClass();

    const std::string& idNo() const { return idNo_; }
    void setIdNo(std::string idNo) { idNo_ = std::move(idNo); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }
    int gotoVerifyMode() const { return gotoVerifyMode_; }
    void setGotoVerifyMode(int mode) { gotoVerifyMode_ = mode; }
    const std::string& bankNo() const { return bankNo_; }
    // The identity's name and number and the verify mode; the check's reply says nothing more here.
    void takeIdentity(const IdentityInformationDTO& identity,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& reply, int gotoVerifyMode) override;

    const std::shared_ptr<KVPatternTextField>& BankNumTextField() const { return bankNumTextField_; }
    const std::shared_ptr<platform::ui::Button>& nextStepBtn() const { return nextStepBtn_; }
    const std::shared_ptr<platform::ui::Button>& btnCamera() const { return btnCamera_; }

    void gotoNextStep();
    void clickBtnCamera();
    void banklistButtonClick();
    const std::shared_ptr<platform::ui::Button>& bankListButton() const { return bankListButton_; }

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    void CardBinQueryCompleteWithResult(bool result, const std::shared_ptr<BankInformationDTO>& backDto,
        const std::optional<std::string>& message) override;

protected:
    InputBankCardNumViewController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::string idNo_;
    std::string userName_;
    int gotoVerifyMode_ = 0;
    std::string bankNo_;
    CardBinService cardBinService_;
    std::shared_ptr<KVPatternTextField> bankNumTextField_;
    std::shared_ptr<platform::ui::Button> nextStepBtn_;
    std::shared_ptr<platform::ui::Button> btnCamera_;
    std::shared_ptr<platform::ui::Button> bankListButton_;
};

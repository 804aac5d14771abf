#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "KVCommonLibs/KVShared/Picker/RealNameFormPickers.h"
#include "Src/NavigationController/RealNameSecretHolder.h"
#include "Src/RealName/Model/IdentityInformationDTO.h"
#include "Src/RealName/Model/IdentityInformationService.h"

#include <memory>
#include <string>
#include <vector>

class KVPatternTextField;
namespace platform::ui {
class Button;
}

// The identity-card step of primary verification: name and identity number (an activated account),
// with contact area, street, occupation and a pay password first for an account that is not
// activated (its information is completed, then checked). The identity check decides the next page:
// the card-number page for a new identity, the association or its failure page for one verified on
// another account, the confirm page for one held by a quick-pay card.
class IdentityInformationViewController : public CommonViewController,
                                          public platform::ui::TextFieldDelegate,
                                          public IdentityInformationServideDelegate,
                                          public RealNameSecretHolder {
public:
    // Registered under the name the shell opens it by.
    static constexpr const char* kClassName = "KVIdentityInfoViewController";
    static constexpr const char* kIdPattern = "^(\\d{6}(?: )){1}(\\d{8}(?: )){1}\\d{3}([0-9]|[Xx])$";
    static constexpr const char* kPasswordRuleText = "6-20个字符，由大小写字母、数字和符号两种及以上组成";
    static std::shared_ptr<IdentityInformationViewController> create();
    static void registerClass();

    // The name rule: "Success" or the message to show.
    static std::string checkName(const std::string& name);
    // The end-of-editing number check: "Success" or the message.
    static std::string validateidNO(const std::string& text);
    // Whether "下一步" may be pressed.
    static bool nextEnabled(bool activated, const std::string& name, const std::string& number,
        const std::string& area, const std::string& street, const std::string& payPassword,
        const std::string& occupation, bool agreed);

    int gotoVerifyMode() const { return gotoVerifyMode_; }
    void setGotoVerifyMode(int mode) { gotoVerifyMode_ = mode; }
    bool isActivated() const { return activated_; }
    bool formInstalled() const { return formInstalled_; }

    const std::shared_ptr<KVPatternTextField>& nameField() const { return nameField_; }
    const std::shared_ptr<KVPatternTextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::ui::TextField>& areaField() const { return areaField_; }
    const std::shared_ptr<platform::ui::TextField>& streetField() const { return streetField_; }
    const std::shared_ptr<platform::ui::TextField>& occupationField() const { return occupationField_; }
    const std::shared_ptr<platform::ui::TextField>& payPasswordField() const { return payPasswordField_; }
    const std::shared_ptr<platform::ui::Button>& showPasswordButton() const { return showPasswordButton_; }
    const std::shared_ptr<platform::ui::Button>& agreementButton() const { return agreementButton_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ui::Button>& cameraButton() const { return cameraButton_; }
    const std::shared_ptr<platform::ui::Button>& agreementLink() const { return agreementLink_; }
    bool cameraCanClick() const { return cameraCanClick_; }
    // The camera (recognition page, type 2) and the agreement page.
    void openCamera();
    void openAgreement();
    long rowCount() const;

    // The contact area as the area picker confirmed it.
    void setArea(const std::string& province, const std::string& city, const std::string& district);

    static const std::vector<std::string>& occupations() { return RealNameFormPickers::occupations(); }
    // The area and occupation wheels (made with the form of an account that is not activated).
    const std::shared_ptr<RealNameFormPickers>& pickers() const { return pickers_; }
    // Opens the area (row 2) or occupation (row 4) picker.
    void selectRow(long row);
    bool textFieldShouldBeginEditing(platform::ui::TextField& field) override;

    void touchclick();
    void backNavItemTapped() override;
    void clearSecrets() override;

    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;

    void IdentityInformationWithResult(bool result,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
        const std::optional<std::string>& message) override;

protected:
    IdentityInformationViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillAppear(bool animated) override;

private:
    void nextBtnCanTouch();
    void noActive();
    void sendCheck();
    void findMainAccount(const std::shared_ptr<IdentityInformationRqestBackDTO>& reply);
    std::shared_ptr<platform::ui::TextField> addRow(
        double y, const std::string& title, std::shared_ptr<platform::ui::TextField> field);

    int gotoVerifyMode_ = 0;
    std::shared_ptr<RealNameFormPickers> pickers_;
    bool activated_ = true;
    bool formInstalled_ = false;
    std::string province_, city_, district_, occupation_;
    IdentityInformationDTO request_;
    IdentityInformationService service_;
    std::shared_ptr<KVPatternTextField> nameField_;
    std::shared_ptr<KVPatternTextField> numberField_;
    std::shared_ptr<platform::ui::TextField> areaField_;
    std::shared_ptr<platform::ui::TextField> streetField_;
    std::shared_ptr<platform::ui::TextField> occupationField_;
    std::shared_ptr<platform::ui::TextField> payPasswordField_;
    std::shared_ptr<platform::ui::Button> showPasswordButton_;
    std::shared_ptr<platform::ui::Button> agreementButton_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    std::shared_ptr<platform::ui::Button> cameraButton_;
    std::shared_ptr<platform::ui::Button> agreementLink_;
    bool cameraCanClick_ = true;
    std::string strName_;
    std::string strIdentityNo_;
};

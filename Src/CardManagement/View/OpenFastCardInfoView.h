#pragma once

#include "Platform/UI/MonthYearPickerView.h"
#include "Platform/UI/View.h"
#include "Src/CardManagement/View/CardFieldIntroViews.h"

#include <functional>

#include <memory>
#include <string>

class CardSignRequireInfoBackDTO;
class KVPatternTextField;
namespace platform::ui {
class Button;
class ImageView;
class Label;
class TextField;
class TextFieldDelegate;
} // namespace platform::ui

// The holder-data form of adding a quick-pay card: the verified card, the holder's rows (name and
// identity number for a user not yet real-name verified, the name on file otherwise), the rows the
// bank's template asks for (expiry and security code on credit cards only, the reserved phone on any
// card), the agreement line and "下一步". Its rows are fixed when it is made; it validates nothing:
// the owner page answers the fields and buttons.
class OpenFastCardInfoView : public platform::ui::View,
                             public platform::ui::MonthYearPickerViewDelegate,
                             public PhoneNumberIntroConfirmDelegate,
                             public CardSecCodeIntroConfirmDelegate {
public:
    static constexpr long kNameTag = 3300;
    static constexpr long kIDTag = 3301;
    static constexpr long kPhoneTag = 3302;
    static constexpr long kDateTag = 3303;
    static constexpr long kCvv2Tag = 3304;

    struct Owner {
        std::weak_ptr<platform::ui::TextFieldDelegate> fieldDelegate;
        std::function<void()> nextButtonClick;
        std::function<void()> protocolButtonClick;
        std::function<void()> doneButtonPressed;
        std::function<void()> tableReturnOrigin;
        std::function<void()> cameraClick;
    };
    // The signed-in user as the form reads it.
    struct Holder {
        bool unverified = false; // `Export_User_IdentifyFlag` 1
        std::string userName;
        std::string idNo; // `qavAccoutIdNo`
    };
    static std::shared_ptr<OpenFastCardInfoView> create(
        double width, const CardSignRequireInfoBackDTO& record, const Holder& holder, Owner owner);

    bool agreeFlag() const { return agreeFlag_; }
    long keyboardToolBarTag() const { return keyboardToolBarTag_; }
    void setKeyboardToolBarTag(long tag) { keyboardToolBarTag_ = tag; }

    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& bankCardTypeLabel() const { return bankCardTypeLabel_; }
    const std::shared_ptr<platform::ui::Label>& bankCardLastNoLabel() const { return bankCardLastNoLabel_; }
    const std::shared_ptr<platform::ui::TextField>& nameField() const { return nameField_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<KVPatternTextField>& IDField() const { return IDField_; }
    const std::shared_ptr<platform::ui::TextField>& phoneField() const { return phoneField_; }
    const std::shared_ptr<platform::ui::TextField>& cardDateField() const { return cardDateField_; }
    const std::shared_ptr<platform::ui::TextField>& cvv2Field() const { return cvv2Field_; }
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ui::Button>& btnCamera() const { return btnCamera_; }
    const std::shared_ptr<platform::ui::MonthYearPickerView>& pickview() const { return pickview_; }
    const std::shared_ptr<platform::ui::View>& keyboardDoneButtonView() const
    {
        return keyboardDoneButtonView_;
    }
    // Both buttons of the picker's bar: the expiry's editing ends and the owner returns the form.
    void pickerCancelClicked();
    void pickerDoneClicked();
    // The wheel's month and year written into the expiry as "MM/yyyy".
    void monthPickerWillChangeDate(platform::ui::MonthYearPickerView& picker) override;
    const std::shared_ptr<PhoneNumberIntroView>& phoneIntroView() const { return phoneIntroView_; }
    const std::shared_ptr<CardSecCodeIntroView>& cardIntroView() const { return cardIntroView_; }
    // The help buttons: a new explanation over the whole window each time.
    void PhoneDetailsClick();
    void CVV2DetailsClick();
    void phoneNumberIntroButtonClicked() override;
    void CardSecCodeIntroButtonClicked() override;

    // The picker's choice as "MM/yyyy", empty without a picker.
    std::string pickedExpiry() const;

    // The masked texts the fields start with: the name with its first character as "*", an
    // 18-character number with its 16 middle characters as "*" (any other length: empty).
    static std::string maskedName(const std::string& name);
    static std::string maskedIdNo(const std::string& idNo);

protected:
    explicit OpenFastCardInfoView(const platform::gfx::Rect& frame);

private:
    void build(const CardSignRequireInfoBackDTO& record, const Holder& holder);
    std::shared_ptr<platform::ui::Label> caption(double y, const std::string& text, double fontSize = 15);
    Owner owner_;
    bool agreeFlag_ = true;
    long keyboardToolBarTag_ = -1;
    double yStart_ = 0;
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> bankCardTypeLabel_;
    std::shared_ptr<platform::ui::Label> bankCardLastNoLabel_;
    std::shared_ptr<platform::ui::TextField> nameField_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<KVPatternTextField> IDField_;
    std::shared_ptr<platform::ui::TextField> phoneField_;
    std::shared_ptr<platform::ui::TextField> cardDateField_;
    std::shared_ptr<platform::ui::TextField> cvv2Field_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    std::shared_ptr<platform::ui::Button> btnCamera_;
    std::shared_ptr<platform::ui::MonthYearPickerView> pickview_;
    std::shared_ptr<platform::ui::View> keyboardDoneButtonView_;
    std::shared_ptr<class KVIdentificationCardFieldInput> idKeypadInput_;
    std::shared_ptr<PhoneNumberIntroView> phoneIntroView_;
    std::shared_ptr<CardSecCodeIntroView> cardIntroView_;
};

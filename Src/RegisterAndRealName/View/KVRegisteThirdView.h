#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class PatternTextField;
class TextField;
} // namespace platform::ui

// The form of the registration's third step (real name, ID number, pay password, address and
// occupation). Its owner builds the table's rows from these parts, fills the two disabled fields and
// decides when `confirmBtn` is enabled; the four editable fields have the owner as delegate (when it
// is one) and tell it "textFieldEditingChanged:" on every change, the button "confirmAction:". Parts
// are made on first use. Main thread.
class KVRegisteThirdView : public CommonView, public KVIdentificationCardViewDelegate {
public:
    static constexpr const char* kEditingChangedEvent = "textFieldEditingChanged:";
    static constexpr const char* kConfirmEvent = "confirmAction:";
    static constexpr const char* kIdPattern = "^(\\d{6}(?: )){1}(\\d{8}(?: )){1}\\d{3}([0-9]|[a-zA-Z])$";

    // The screen's bounds; the keyboard-avoiding table (x 5, the screen width minus 10, the full height)
    // with `headView` above and `footerView` below, fed by the owner.
    static std::shared_ptr<KVRegisteThirdView> initWithOwnerWithEvent(
        std::weak_ptr<CommonViewOwner> owner, std::string event);

    const std::shared_ptr<platform::ui::View>& headView();
    const std::shared_ptr<platform::ui::Label>& userAccountLabel();
    const std::shared_ptr<platform::ui::TextField>& realNameTextField();
    const std::shared_ptr<platform::ui::PatternTextField>& IdNumTextField();
    const std::shared_ptr<platform::ui::TextField>& payPasswordTextField();
    const std::shared_ptr<platform::ui::Button>& confirmBtn();
    const std::shared_ptr<platform::ui::View>& footerView();
    const std::shared_ptr<platform::ui::TextField>& detailAddressTextField();
    const std::shared_ptr<platform::ui::TextField>& pcdTextField();
    const std::shared_ptr<platform::ui::TextField>& occupationTextField();
    // YES while the pay password shows as plain text (at creation).
    bool isButtonON() const { return isButtonON_; }
    // The pay password's switch (its right view).
    std::shared_ptr<platform::ui::Button> switchButton();
    void switchAction();

    // The ID-card keypad types into the ID number field.
    void identificationCardInputView(
        KVIdentificationCardInputView& inputView, const std::string& key) override;
    void identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView& inputView) override;

private:
    explicit KVRegisteThirdView(const platform::gfx::Rect& frame);
    double tableWidth() const;
    void wireEditable(const std::shared_ptr<platform::ui::TextField>& field);
    std::shared_ptr<KVRegisteThirdView> self();

    std::shared_ptr<platform::ui::View> headView_;
    std::shared_ptr<platform::ui::Label> userAccountLabel_;
    std::shared_ptr<platform::ui::TextField> realNameTextField_;
    std::shared_ptr<platform::ui::PatternTextField> idNumTextField_;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
    std::shared_ptr<platform::ui::TextField> payPasswordTextField_;
    std::shared_ptr<platform::ui::Button> switchButton_;
    std::shared_ptr<platform::ui::Button> confirmBtn_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::TextField> detailAddressTextField_;
    std::shared_ptr<platform::ui::TextField> pcdTextField_;
    std::shared_ptr<platform::ui::TextField> occupationTextField_;
    bool isButtonON_ = true;
};

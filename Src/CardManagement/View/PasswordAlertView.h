#pragma once

#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class PasswordAlertView;

class PasswordAlertViewDelegate {
public:
    virtual ~PasswordAlertViewDelegate() = default;
    virtual void cancelButtonDelegateMethod(PasswordAlertView& alert) = 0;
    virtual void okButtonDelegateMethod(PasswordAlertView& alert) = 0;
};

// The modal alert of removing a card, in an overlay window above the status bar: type 0 asks for the
// complex pay password (6 to 20 characters; "确 定" from the sixth), type 1 only confirms. Either button
// tells the delegate, held weakly, and closes the alert. The owner empties the field once it has read it.
class PasswordAlertView : public platform::ui::View, public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kPasswordTitle = "请输入支付密码验证身份";
    static constexpr const char* kConfirmTitle = "确认解除此银行卡的绑定？";
    static constexpr const char* kHint = "(解绑后可重新绑定)";

    static std::shared_ptr<PasswordAlertView> initWithFrame(const platform::gfx::Rect& frame);
    ~PasswordAlertView() override;

    std::weak_ptr<PasswordAlertViewDelegate> alertDelegate;
    unsigned long type() const { return type_; }
    void setType(unsigned long type);
    void showInScreen();
    void dismissInScreen();
    bool isShown() const;
    void resizeSubviews();
    void cancelButtonClick();
    void unbindButtonClick();
    // Empties the field (the owner calls it once the password is taken).
    void clearPassword();

    const std::shared_ptr<platform::ui::View>& alertView() const { return alertView_; }
    const std::shared_ptr<platform::ui::Label>& myTitleLabel() const { return myTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& messageLabel() const { return messageLabel_; }
    const std::shared_ptr<platform::ui::TextField>& textField1() const { return textField1_; }
    const std::shared_ptr<platform::ui::Button>& myCancelButton() const { return myCancelButton_; }
    const std::shared_ptr<platform::ui::Button>& unbindButton() const { return unbindButton_; }

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    explicit PasswordAlertView(const platform::gfx::Rect& frame);

private:
    void build();
    void setConfirmEnabled(bool enabled);

    unsigned long type_ = 1;
    std::shared_ptr<platform::ui::View> alertView_;
    std::shared_ptr<platform::ui::ImageView> backImageView_;
    std::shared_ptr<platform::ui::Label> myTitleLabel_;
    std::shared_ptr<platform::ui::Label> messageLabel_;
    std::shared_ptr<platform::ui::TextField> textField1_;
    std::shared_ptr<platform::ui::Button> myCancelButton_;
    std::shared_ptr<platform::ui::Button> unbindButton_;
};

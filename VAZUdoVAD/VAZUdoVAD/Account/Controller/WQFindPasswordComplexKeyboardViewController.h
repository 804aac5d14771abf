#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"

#include "Platform/UI/AlertView.h"

#include <memory>
#include <string>

class WQFindComplexPwdInputView;
namespace platform::ui {
class Button;
class Label;
class Switch;
} // namespace platform::ui

// The complex new pay password of a recovery: 6 to 20 characters with a switch that shows them, checked
// by the component's password rule and sent as typed. Success closes the whole recovery; back returns
// to the recovery's first page. The typed text is cleared when the page goes.
class WQFindPasswordComplexKeyboardViewController : public WQRefactorBaseTableViewController,
                                                    public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kTitle = "找回支付密码";
    static constexpr const char* kPageName = "sdk2.0-支付-找回密码（繁密)";
    static constexpr const char* kRuleToast = "支付密码为6-20个字符，由大小写字母、数字和符号两种以上组成";
    static constexpr const char* kSuccessMessage = "新支付密码设置成功";
    static constexpr long kMaxLength = 20;
    static constexpr long kMinLength = 6;

    static std::shared_ptr<WQFindPasswordComplexKeyboardViewController> create();
    ~WQFindPasswordComplexKeyboardViewController() override;

    const std::shared_ptr<WQFindComplexPwdInputView>& complexPwdTextField();
    const std::shared_ptr<platform::ui::Switch>& switchButton();
    const std::shared_ptr<platform::ui::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::ui::Label>& tipDetailsLabel() const { return tipDetailsLabel_; }

    void switchButtonTapped();
    void setNextButtonStaus();
    void doneButtonPressed();
    void backAction() override;
    void nextStepAction();

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQFindPasswordComplexKeyboardViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<WQFindPasswordComplexKeyboardViewController> self();

    std::shared_ptr<WQFindComplexPwdInputView> complexPwdTextField_;
    std::shared_ptr<platform::ui::Switch> switchButton_;
    std::shared_ptr<platform::ui::Button> nextButton_;
    std::shared_ptr<platform::ui::Label> hintLabel_;
    std::shared_ptr<platform::ui::Label> tipDetailsLabel_;
};

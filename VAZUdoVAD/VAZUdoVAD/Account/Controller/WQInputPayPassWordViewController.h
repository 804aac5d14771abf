#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

class WQTTInputTitleView;
namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The second step of the component's wallet login ("登录普路摩"): the pay password of the account the
// login page checked, as six digits (sent by themselves after the sixth) or the complex password (sent
// by "进入收银台" from six characters on). One request ("showNewCashier/loginAndShowNewCashier.do")
// signs the account in and answers the order's cashier data, which replaces the order state's and
// opens the cashier once the login has closed. The password stays in the field on screen; only the
// request's encrypted body carries it (six digits as their MD5). Wrong and locked passwords alert:
// "重试" (1111) empties and focuses the field, "忘记密码" starts the recovery, "确定" (1112) ends the
// order as cancelled; other failures toast and re-arm the field 2 s later. Main thread only.
class WQInputPayPassWordViewController : public WQBaseViewController,
                                         public WQPasscodeFieldDelegate,
                                         public platform::ui::AlertViewDelegate {
public:
    static constexpr long kTagRetry = 1111;
    static constexpr long kTagCancel = 1112;
    static constexpr double kRearmDelay = 2.0;

    static std::shared_ptr<WQInputPayPassWordViewController> create();

    bool isSample() const { return isSample_; }
    void setIsSample(bool sample) { isSample_ = sample; }
    const std::string& memberID() const { return memberID_; }
    void setMemberID(std::string memberID) { memberID_ = std::move(memberID); }

    // The login request for a typed password: six digits as their lower-case MD5, a complex one as typed.
    static platform::Value loginParameters(
        const std::string& memberID, const std::string& password, bool sixDigits);
    // The alert tag a refusal code takes: 1112 ends the order, 1111 retries, 0 a toast.
    static long alertTagForCode(const std::string& code);

    const std::shared_ptr<WQPasscodeField>& samplepasscodeTextField() const
    {
        return samplepasscodeTextField_;
    }
    const std::shared_ptr<WQTTInputTitleView>& complexPwdTextField() const { return complexPwdTextField_; }
    const std::shared_ptr<platform::ui::Button>& completeBtn() const { return completeBtn_; }
    const std::shared_ptr<platform::ui::Label>& plumoraAccountLabel() const { return plumoraAccountLabel_; }

    void enterIntoCashierWithPwd(const std::string& password);
    void confirmAction();
    void setNextButtonStaus();
    void backAction();

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQInputPayPassWordViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void loadSamplePassWordView();
    void loadComplexPassWordView();
    // Empties the form's field and gives it the keyboard again.
    void armField();
    void onLoginFailed(const std::string& code, const std::optional<std::string>& message);

    bool isSample_ = false;
    std::string memberID_;
    double orignX_ = 0;
    std::shared_ptr<platform::ui::Label> plumoraAccountLabel_;
    std::shared_ptr<platform::ui::Label> plumoraPwdInputHintLabel_;
    std::shared_ptr<WQPasscodeField> samplepasscodeTextField_;
    std::shared_ptr<WQTTInputTitleView> complexPwdTextField_;
    std::shared_ptr<platform::ui::Button> completeBtn_;
};

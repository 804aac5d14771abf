#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSixDigitTwiceEntry.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQRefactorBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/UI/AlertView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The six-digit new pay password of a recovery: a first page takes the digits, a confirmation page
// pushed over it takes them again and sends their MD5 as the new password. Three mismatches on one
// confirmation page lead back to an emptied first page. Success closes the whole recovery. The first
// entry is overwritten when its page goes.
class WQFindPasswordSimpleKeyboardViewController : public WQRefactorBaseTableViewController,
                                                   public WQPasscodeFieldDelegate,
                                                   public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kTitle = "设置六位数支付密码";
    static constexpr const char* kFirstPrompt = WQSixDigitTwiceEntry::kFirstPrompt;
    static constexpr const char* kConfirmPrompt = WQSixDigitTwiceEntry::kConfirmPrompt;
    static constexpr const char* kPageName = "sdk2.0-支付-找回密码（简密)";
    static constexpr const char* kSuccessMessage = "六位数支付密码设置成功";
    static constexpr double kToastPause = WQSixDigitTwiceEntry::kPause;

    static std::shared_ptr<WQFindPasswordSimpleKeyboardViewController> create();
    ~WQFindPasswordSimpleKeyboardViewController() override;

    const std::string& hintStr() const { return hintStr_; }
    void setHintStr(std::string hint) { hintStr_ = std::move(hint); }
    void setFirstpassword(std::string digits) { firstpassword_ = std::move(digits); }
    bool hasFirstpassword() const { return !firstpassword_.empty(); }
    int inputCount() const { return inputCount_; }
    const std::shared_ptr<WQPasscodeField>& simplePwdTextField() const { return simplePwdTextField_; }
    const std::shared_ptr<platform::ui::Label>& tipFstLineLabel() const { return tipFstLineLabel_; }

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQFindPasswordSimpleKeyboardViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<WQFindPasswordSimpleKeyboardViewController> self();
    void restartEntry();
    void sendReset();

    std::string hintStr_;
    std::string firstpassword_;
    int inputCount_ = 0;
    std::shared_ptr<WQPasscodeField> simplePwdTextField_;
    std::shared_ptr<platform::ui::Label> tipFstLineLabel_;
};

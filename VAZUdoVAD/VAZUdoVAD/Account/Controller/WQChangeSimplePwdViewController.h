#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQSixDigitTwiceEntry.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The six-digit simple password after a payment, typed twice; the second page registers the digits'
// MD5 for the payment just made. Whatever the server answers, the order then ends as paid: on success
// after "设置简密成功", on a refusal with the server's message in an alert that stays over the app.
class WQChangeSimplePwdViewController : public WQBaseViewController, public WQPasscodeFieldDelegate {
public:
    static constexpr const char* kTitle = "设置六位数支付密码";
    static constexpr const char* kSuccessTitle = "设置简密成功";

    static std::shared_ptr<WQChangeSimplePwdViewController> create();
    ~WQChangeSimplePwdViewController() override;

    const std::string& hintStr() const { return hintStr_; }
    void setHintStr(std::string hint) { hintStr_ = std::move(hint); }
    void setFirstpassword(std::string digits) { firstpassword_ = std::move(digits); }
    int inputCount() const { return inputCount_; }
    const std::shared_ptr<WQPasscodeField>& pwdField() const { return pwdField_; }
    const std::shared_ptr<platform::ui::Label>& tipFstLineLabel();

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void backAction();

protected:
    WQChangeSimplePwdViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<WQChangeSimplePwdViewController> self();
    void restartEntry();
    void registSimplePwd();

    std::string hintStr_;
    std::string firstpassword_;
    int inputCount_ = 0;
    std::shared_ptr<WQPasscodeField> pwdField_;
    std::shared_ptr<platform::ui::Label> tipFstLineLabel_;
};

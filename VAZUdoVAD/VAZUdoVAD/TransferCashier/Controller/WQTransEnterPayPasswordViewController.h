#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

class WQMPayModeStamp;
namespace platform::ui {
class Button;
}

// The transfer cashier's pay-password page ("输入支付密码"). Scheme 0 takes the six digits and submits by
// itself, sending their MD5; the complex scheme, and the face-free one that has no field of its own,
// take the complex password with a "付款" button enabled from six characters and send it as typed.
// The password lives only in the field; the request copy that carries it is wiped once sent. Replies
// lead to the check mark, the SMS page, a toast with a fresh field, or the transfer error alert.
class WQTransEnterPayPasswordViewController : public WQBaseViewController,
                                              public WQPasscodeFieldDelegate,
                                              public platform::ui::AlertViewDelegate {
public:
    static std::shared_ptr<WQTransEnterPayPasswordViewController> create();
    ~WQTransEnterPayPasswordViewController() override;

    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    void setPayModeStamp(std::shared_ptr<WQMPayModeStamp> mode) { payModeStamp_ = std::move(mode); }
    int currentViewScheme() const { return currentViewScheme_; }
    void setCurrentViewScheme(int scheme) { currentViewScheme_ = scheme; }
    const platform::Value& payRequestDictionary() const { return payRequestDictionary_; }
    void setPayRequestDictionary(platform::Value body) { payRequestDictionary_ = std::move(body); }
    std::shared_ptr<WQPasscodeField> passcodeTextField();
    std::shared_ptr<platform::ui::Button> confirmPaymentButton();
    bool isSubmitting() const { return submitting_; }

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void complexPasscodeDidCompleteInput();
    void clearPassWordFieldText();
    void forgetPassWord();
    void submitToPayAction();
    void closeCashierDesk();
    void canclePayment();
    void changePayMethod();
    void backAction();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransEnterPayPasswordViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    bool usesSixDigits() const { return currentViewScheme_ == 0; }
    void focusField();
    void onSubmitSuccess(const platform::Value& payModes, const platform::Value& reply);
    void onSubmitFailure(const std::string& code, const std::optional<std::string>& message);
    std::shared_ptr<WQTransEnterPayPasswordViewController> self();

    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    int currentViewScheme_ = 0;
    platform::Value payRequestDictionary_;
    std::shared_ptr<WQPasscodeField> passcodeTextField_;
    std::shared_ptr<platform::ui::Button> confirmPaymentButton_;
    bool submitting_ = false;
};

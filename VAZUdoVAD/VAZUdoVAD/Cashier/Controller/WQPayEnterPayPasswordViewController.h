#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
}

// The pay-password page pushed over the cashier ("输入支付密码"). Scheme 0 takes the six-digit password
// and submits by itself 0.15 s after the sixth digit, sending its MD5 with "simplePass" "1"; any other
// scheme takes the complex password with a "付款" button (enabled from six characters) and sends it as
// typed with "2". The password lives only in the field; the request copy that carries it is wiped once
// it has been sent. Replies lead to the success page, the SMS page, a toast with a fresh field, or the
// coordinator's error alert, which this page answers.
class WQPayEnterPayPasswordViewController : public WQBaseViewController,
                                            public WQPasscodeFieldDelegate,
                                            public platform::ui::AlertViewDelegate {
public:
    static std::shared_ptr<WQPayEnterPayPasswordViewController> create();
    ~WQPayEnterPayPasswordViewController() override;

    std::shared_ptr<WQPasscodeField> passcodeTextField();
    std::shared_ptr<platform::ui::Button> confirmPaymentButton();
    int currentViewScheme() const { return currentViewScheme_; }
    void setCurrentViewScheme(int scheme) { currentViewScheme_ = scheme; }
    const platform::Value& parameters() const { return parameters_; }
    void setParameters(platform::Value parameters) { parameters_ = std::move(parameters); }
    long currentSelectinstallments() const { return currentSelectinstallments_; }
    void setCurrentSelectinstallments(long count) { currentSelectinstallments_ = count; }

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
    // Whether a submission is waiting for its reply.
    bool isSubmitting() const { return submitting_; }

protected:
    WQPayEnterPayPasswordViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void onSubmitSuccess(const platform::Value& payModes, const platform::Value& reply);
    void onSubmitFailure(const std::string& code, const std::optional<std::string>& message);
    void focusField();
    std::shared_ptr<WQPayEnterPayPasswordViewController> self();

    std::shared_ptr<WQPasscodeField> passcodeTextField_;
    std::shared_ptr<platform::ui::Button> confirmPaymentButton_;
    int currentViewScheme_ = 0;
    platform::Value parameters_;
    long currentSelectinstallments_ = 0;
    bool submitting_ = false;
};

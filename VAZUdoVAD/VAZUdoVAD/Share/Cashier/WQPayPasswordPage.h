#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQCashierSubmitPage.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}

// The pay-password page both cashiers push over their first page ("输入支付密码"). Scheme 0 takes the six
// digits and submits by itself once they are in, sending their MD5; the other schemes take the complex
// password, sent as typed, with a "付款" button enabled from six characters where the page shows one.
// The password lives only in the field; the request copy that carries it is wiped once it has been
// sent. A refusal ("404500") shows its toast over a fresh field. A page gives the submission it
// prepared, which schemes show "付款", its accessibility ids and how a forgotten password goes on.
class WQPayPasswordPage : public WQCashierSubmitPage, public WQPasscodeFieldDelegate {
public:
    ~WQPayPasswordPage() override;

    std::shared_ptr<WQPasscodeField> passcodeTextField();
    std::shared_ptr<platform::ui::Button> confirmPaymentButton();
    int currentViewScheme() const { return currentViewScheme_; }
    void setCurrentViewScheme(int scheme) { currentViewScheme_ = scheme; }

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void complexPasscodeDidCompleteInput();
    void clearPassWordFieldText();
    virtual void forgetPassWord() = 0;
    void submitToPayAction();
    void closeCashierDesk() override;
    // Over the cashier, its pay-method list.
    void changePayMethod();
    void backAction();

protected:
    WQPayPasswordPage(const WQCashierFlow& flow, const char* accessibilityPrefix)
        : WQCashierSubmitPage(flow)
        , accessibilityPrefix_(accessibilityPrefix)
    {
    }
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void focusField();

    bool usesSixDigits() const { return currentViewScheme_ == 0; }
    virtual bool showsPayButton() const = 0;
    // The prepared submission; the page adds the password.
    virtual platform::Value submissionRequest() const = 0;
    // Last words on the request once the password is in.
    virtual void completeSubmission(platform::Value&) const { }
    // The cashier's pay-method list, when the first page of this navigation is that cashier.
    virtual std::shared_ptr<platform::ui::ViewController> payMethodListOf(
        const std::shared_ptr<platform::ui::ViewController>& cashier)
        = 0;

    void submissionEnded() override;
    void showSubmitRefusal(const std::optional<std::string>& message) override;
    const char* statisticsPageName() const override;

private:
    std::shared_ptr<WQPasscodeField> passcodeTextField_;
    std::shared_ptr<platform::ui::Button> confirmPaymentButton_;
    const char* accessibilityPrefix_;
    int currentViewScheme_ = 0;
};

#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/PasswordField/WQPasscodeField.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <functional>
#include <memory>
#include <string>

class QAVCashierContentFrame;
class QAVInstallmentController;
class QAVSelectPayMethodController;
class WQError;
class WQMPayModeStamp;
class WQMPayResultModel;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The legacy half-screen cashier: a 300-point panel with the amount, the pay-password entry (or the
// no-password hint), the pay method in use and, for the complex and no-password schemes, "确认付款". The
// sixth digit of a simple password submits at once. A payment ends in the success overlay, 2 s later
// the panel closes and the order's success is reported; a refusal shows the legacy payment-error alert.
class QAVCashierController : public WQBaseViewController,
                             public WQPasscodeFieldDelegate,
                             public platform::ui::AlertViewDelegate {
public:
    static constexpr const char* kSubmitPath = "pay/submitPay.do";
    static constexpr double kSuccessDelay = 2.0;
    static constexpr double kForgetPasscodeDelay = 0.5;
    static constexpr double kSlideDuration = 0.33;

    static std::shared_ptr<QAVCashierController> create();
    ~QAVCashierController() override;

    const std::shared_ptr<QAVCashierContentFrame>& contentFrame() const { return contentFrame_; }
    void setContentFrame(std::shared_ptr<QAVCashierContentFrame> frame) { contentFrame_ = std::move(frame); }
    void setCloseCashierDeskHandle(std::function<void()> handle)
    {
        closeCashierDeskHandle_ = std::move(handle);
    }

    void samplePasscodeDidCompleteInput(const std::string& passcode) override;
    void complexPasscodeDidCompleteInput();
    void setDefaultPayModeWith(long index, bool defaultModel);
    // "更换>": the pay-method panel slides in over the content; its choice slides it out and applies.
    void changePayMethod();
    std::shared_ptr<QAVSelectPayMethodController> selectPayMethodController();
    void updateContentViewFrames();
    // "我要分期>": the plans (asked for once per cashier) in a panel that slides in like the pay methods.
    void installmentAction();
    void showInstallmentView();
    std::shared_ptr<QAVInstallmentController> installmentController();
    // "《使用协议》": the pay mode's agreement in a legacy navigation controller over the caller.
    void goReadprotocol();
    // The submission's parameters (the password already digested); the field is left as it is.
    platform::Value makeSubmitPayParameters();
    void doSubmitToPay();
    void canclePayment();
    void closeCashierDesk();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

    // State the tests read.
    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    long installments() const { return installments_; }
    bool isSubmitting() const { return submitting_; }
    const std::shared_ptr<platform::ui::ImageView>& cashierContentView() const { return cashierContentView_; }
    std::shared_ptr<platform::ui::Label> navTitleLable();
    std::shared_ptr<platform::ui::Label> paymentAmountLable();
    std::shared_ptr<WQPasscodeField> passcodeTextField();
    std::shared_ptr<platform::ui::Label> smallAmountNoPasscode();
    std::shared_ptr<platform::ui::Label> payMethodLable();
    std::shared_ptr<platform::ui::Button> changePayMethodButton();
    std::shared_ptr<platform::ui::Button> installmentButton();
    std::shared_ptr<platform::ui::Button> confirmPaymentButton();
    std::shared_ptr<platform::ui::Button> protocolUrlButton();

protected:
    QAVCashierController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void setUpViews();
    int viewScheme() const;
    void focusPasscode();
    void onSubmitSuccess(const std::optional<std::string>& replyText);
    void onSubmitFailure(const WQError& error);
    void forgetPasscodeLater();
    void slideInViewAnimateBy(const std::shared_ptr<platform::ui::ViewController>& child);
    void slideOutPayModeViewAnimateWith(long index);
    void slideOutInstallmentView();
    void slideOut(const std::shared_ptr<platform::ui::ViewController>& child, std::function<void()> then);
    void showProtocolLink();
    std::shared_ptr<QAVCashierController> self();

    std::shared_ptr<QAVCashierContentFrame> contentFrame_;
    std::function<void()> closeCashierDeskHandle_;
    std::shared_ptr<platform::ui::ImageView> cashierContentView_;
    std::shared_ptr<platform::ui::Label> navTitleLable_;
    std::shared_ptr<platform::ui::Button> closeCashierDeskButton_;
    std::shared_ptr<platform::ui::Label> paymentAmountLable_;
    std::shared_ptr<WQPasscodeField> passcodeTextField_;
    std::shared_ptr<platform::ui::Label> smallAmountNoPasscode_;
    std::shared_ptr<platform::ui::Label> payMethodLable_;
    std::shared_ptr<platform::ui::Button> changePayMethodButton_;
    std::shared_ptr<platform::ui::Button> installmentButton_;
    std::shared_ptr<platform::ui::Button> confirmPaymentButton_;
    std::shared_ptr<platform::ui::Button> protocolUrlButton_;
    std::shared_ptr<platform::ui::ImageView> payMethodBackground_;
    std::shared_ptr<QAVSelectPayMethodController> selectPayMethodController_;
    std::shared_ptr<QAVInstallmentController> installmentController_;
    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    long installments_ = 0;
    bool submitting_ = false;
};

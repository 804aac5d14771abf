#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQRexTextField;
class WQSubmitPaysMode;
namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// The 2.0 cashier's page for a code sent by SMS. Type 1: a payment the server wants confirmed (opened
// by the cashier or its password page) or, with the pay model "SignQuickPay", a new card's signing that
// pays at once; type 2: the SMS check of a new security phone after a payment. It shows where the code
// went, the code field with "获取校验码" and its 60-second wait, "下一步" and the help link. A payment or
// signing that goes through ends the order through the flow coordinator; failures are toasts or alerts
// by code. Leaving a type-1 page asks whether to give the payment up. The card record and the code
// live only as long as the page and never reach a log.
class WQPaySMSValidationViewController : public WQBaseTableViewController {
public:
    static constexpr const char* kTitle = "填写手机校验码";
    static constexpr const char* kSignQuickPay = "SignQuickPay";
    static constexpr const char* kSigningPageName = "sdk2.0-支付-添加新卡 (验证码)";
    static constexpr long kCodeFieldTag = 101;
    static constexpr long kVerifyButtonTag = 100;
    static constexpr long kOtherPayMethodAlertTag = 1113;
    static constexpr long kCancelAlertTag = 1116;
    static constexpr double kSuccessDelay = 2.0;

    static std::shared_ptr<WQPaySMSValidationViewController> create();
    ~WQPaySMSValidationViewController() override;

    long validationType() const { return validationType_; }
    void setValidationType(long type) { validationType_ = type; }
    const std::optional<std::string>& payModel() const { return payModel_; }
    void setPayModel(std::optional<std::string> model) { payModel_ = std::move(model); }
    const std::optional<std::string>& phoneNum() const { return phoneNum_; }
    void setPhoneNum(std::optional<std::string> phone) { phoneNum_ = std::move(phone); }
    // The "payMode" list of the submission or signing the code confirms; sent back unchanged.
    const std::vector<platform::Value>& smsPaymodeList() const { return smsPaymodeList_; }
    void setSmsPaymodeList(std::vector<platform::Value> list) { smsPaymodeList_ = std::move(list); }
    const std::shared_ptr<WQSubmitPaysMode>& paysModel() const { return paysModel_; }
    void setPaysModel(std::shared_ptr<WQSubmitPaysMode> model) { paysModel_ = std::move(model); }
    long installments() const { return installments_; }
    void setInstallments(long count) { installments_ = count; }
    // The signing form's card record, sent again with a resend.
    const platform::Value& bankSigningInfoDic() const { return bankSigningInfoDic_; }
    void setBankSigningInfoDic(platform::Value info) { bankSigningInfoDic_ = std::move(info); }

    // The parts, made in viewDidLoad.
    std::shared_ptr<WQRexTextField> codeField() const;
    std::shared_ptr<platform::ui::Button> verifyButton() const;
    const std::shared_ptr<platform::ui::Label>& messageToastLable() const { return messageToastLable_; }
    const std::shared_ptr<platform::ui::Button>& nextStepButton() const { return nextStepButton_; }
    const std::shared_ptr<platform::ui::Button>& notReceiveSMS() const { return notReceiveSMS_; }
    const WQSmsResendCountdown& countdown() const { return countdown_; }

    // Where the code went, as the message line says it.
    std::string phoneDescription() const;
    // The parameters of the two confirmations for a code.
    platform::Value validateParameters(const std::string& smsCode) const;
    platform::Value signParameters(const std::string& smsCode) const;
    platform::Value resendParameters() const;

    void verifyButtonPressed();
    void nextStepAction();
    void notReceiveSMSAction();
    void setupSendQuickSmsBtn(const std::shared_ptr<platform::ui::Button>& button);
    // Confirms the payment with the code; on success the order is paid.
    void doValidateSmsAndPays(const std::string& smsCode);
    void doSignQuickPays(const std::string& smsCode);
    void handleDoPayErrorWith(const std::string& code, const std::optional<std::string>& message);
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    using Reply = std::function<void(const platform::Value& reply)>;
    using Refusal = std::function<void(const std::string& code, const std::optional<std::string>& message)>;

    WQPaySMSValidationViewController() = default;
    void viewDidLoad() override;
    // What a cashier's SMS page does differently: its server operations, its ends and its codes.
    virtual void sendResend(const platform::Value& parameters, Reply success, Refusal failure);
    virtual void sendValidate(const platform::Value& parameters, Reply success, Refusal failure);
    virtual void sendSign(const platform::Value& parameters, Reply success, Refusal failure);
    virtual void endWithSuccess();
    virtual void endWithCancel();
    virtual void reopenPayModes();
    // Refusals shown as a sheet, and those whose one-button alert (1116) cancels.
    virtual bool isSheetCode(const std::string& code) const;
    virtual bool isCancelCode(const std::string& code) const;
    // Whether a resend carries the card record (an empty one when there is none).
    virtual bool resendsCardRecord() const { return true; }
    virtual const char* signingPageName() const { return kSigningPageName; }
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQPaySMSValidationViewController> self();
    void setUpViews();
    platform::Value smsInfoParameters(const std::string& smsCode) const;
    void endPaidOrderLater();
    void dismissPresentation(std::function<void()> then);
    bool isSigning() const;

    long validationType_ = 0;
    std::optional<std::string> payModel_;
    std::optional<std::string> phoneNum_;
    std::vector<platform::Value> smsPaymodeList_;
    std::shared_ptr<WQSubmitPaysMode> paysModel_;
    long installments_ = 0;
    platform::Value bankSigningInfoDic_;

    std::shared_ptr<platform::ui::View> verifyCodeItemView_;
    std::shared_ptr<platform::ui::Label> messageToastLable_;
    std::shared_ptr<platform::ui::Button> nextStepButton_;
    std::shared_ptr<platform::ui::Button> notReceiveSMS_;
    WQSmsResendCountdown countdown_;
    bool paying_ = false;
};

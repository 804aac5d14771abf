#pragma once

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseTableViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"

#include "Platform/Foundation/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class WQError;
class WQMPayResultModel;
class WQMSignQuickPay;
class WQRexTextField;
namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// The legacy cashier's page for a code sent by SMS. Opened by the half-screen cashier when the
// submission wants a code (type 1, the pay mode's name), by the signing form ("SignQuickPay") and by
// the phone binding (type 2). It shows where the code went, the code field with "获取校验码" and its
// 60-second wait, "下一步" and, unless a phone is being bound, the help link. A payment or signing
// that goes through ends the order with success; codes the user can fix by typing again keep the
// page, others offer cancelling or another pay method. The card data and the code live only as long
// as the page and never reach a log.
class QAVPaySMSValidationViewController : public QAVBaseTableViewController {
public:
    static constexpr const char* kTitle = "填写手机校验码";
    static constexpr const char* kSignQuickPay = "SignQuickPay";
    static constexpr long kCodeFieldTag = 101;
    static constexpr long kVerifyButtonTag = 100;
    static constexpr long kOtherPayMethodAlertTag = 1113;
    static constexpr double kSuccessDelay = 2.0;

    static std::shared_ptr<QAVPaySMSValidationViewController> create();
    ~QAVPaySMSValidationViewController() override;

    long validationType() const { return validationType_; }
    void setValidationType(long type) { validationType_ = type; }
    const std::optional<std::string>& payModel() const { return payModel_; }
    void setPayModel(std::optional<std::string> mode) { payModel_ = std::move(mode); }
    const std::shared_ptr<WQMPayResultModel>& payResultModel() const { return payResultModel_; }
    void setPayResultModel(std::shared_ptr<WQMPayResultModel> model) { payResultModel_ = std::move(model); }
    const std::optional<std::string>& authPk() const { return authPk_; }
    void setAuthPk(std::optional<std::string> key) { authPk_ = std::move(key); }
    const std::optional<std::string>& bankRescId() const { return bankRescId_; }
    void setBankRescId(std::optional<std::string> id) { bankRescId_ = std::move(id); }
    long installments() const { return installments_; }
    void setInstallments(long count) { installments_ = count; }
    const std::shared_ptr<WQMSignQuickPay>& signQuickPayDto() const { return signQuickPayDto_; }
    void setSignQuickPayDto(std::shared_ptr<WQMSignQuickPay> dto) { signQuickPayDto_ = std::move(dto); }
    const platform::Value& bankSigningInfoDic() const { return bankSigningInfoDic_; }
    void setBankSigningInfoDic(platform::Value info) { bankSigningInfoDic_ = std::move(info); }
    const std::optional<std::string>& validateRule() const { return validateRule_; }
    void setValidateRule(std::optional<std::string> rule) { validateRule_ = std::move(rule); }
    const std::optional<std::string>& phoneNum() const { return phoneNum_; }
    void setPhoneNum(std::optional<std::string> phone) { phoneNum_ = std::move(phone); }
    const std::optional<std::string>& updatedSmsSessionId() const { return updatedSmsSessionId_; }

    // The parts, made in viewDidLoad.
    const std::shared_ptr<platform::ui::View>& verifyCodeItemView() const { return verifyCodeItemView_; }
    std::shared_ptr<WQRexTextField> codeField() const;
    std::shared_ptr<platform::ui::Button> verifyButton() const;
    const std::shared_ptr<platform::ui::Label>& messageToastLable() const { return messageToastLable_; }
    const std::shared_ptr<platform::ui::Button>& notReceiveSMS() const { return notReceiveSMS_; }
    const std::shared_ptr<platform::ui::Button>& nextStepButton() const { return nextStepButton_; }
    const WQSmsResendCountdown& countdown() const { return countdown_; }

    // Where the code went, as the message line says it.
    std::string phoneDescription() const;
    // The session id sent with the code.
    std::string smsSessionIdToSend() const;
    // The help page's path for this opening.
    std::string helpPagePath() const;

    void verifyButtonPressed();
    void nextStepAction();
    void notReceiveSMSAction();
    void setupSendQuickSmsBtn(const std::shared_ptr<platform::ui::Button>& button);
    void handleDoPayErrorWith(const WQError& error);
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    QAVPaySMSValidationViewController();
    void viewDidLoad() override;
    bool showsBackButtonAsRootPage() const override { return true; }
    LeaveQuestion leaveQuestion() const override;
    bool acceptsNextStepText(const std::string& text) const override;

private:
    std::shared_ptr<QAVPaySMSValidationViewController> self();
    void setUpViews();
    bool codeAlreadySent() const;
    std::string codeText() const;
    void doSignQuickPay();
    void doValidateSmsAndPay();
    void doValidateBindPhoneCode();
    void finishPaidOrderLater(bool activated);
    void dismissCashierNavigation(std::function<void()> then);
    void wipeSecrets();

    long validationType_ = 0;
    std::optional<std::string> payModel_;
    std::shared_ptr<WQMPayResultModel> payResultModel_;
    std::optional<std::string> authPk_;
    std::optional<std::string> bankRescId_;
    long installments_ = 0;
    std::shared_ptr<WQMSignQuickPay> signQuickPayDto_;
    platform::Value bankSigningInfoDic_;
    std::optional<std::string> validateRule_;
    std::optional<std::string> phoneNum_;
    std::optional<std::string> updatedSmsSessionId_;
    std::map<std::string, std::string> smsTypeDic_;

    std::shared_ptr<platform::ui::View> verifyCodeItemView_;
    std::shared_ptr<platform::ui::Label> messageToastLable_;
    std::shared_ptr<platform::ui::Button> notReceiveSMS_;
    std::shared_ptr<platform::ui::Button> nextStepButton_;
    WQSmsResendCountdown countdown_;
    bool paying_ = false;
};

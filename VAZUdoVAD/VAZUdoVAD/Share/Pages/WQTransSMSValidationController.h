#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"

#include <memory>

// The transfer cashier's SMS page: the 2.0 page's form, wait, resend and refusals, on the transfer
// operations ("sdkSendSms/sendTransSms.do", "pays/validateSmsAndTransPays.do",
// "pays/signQuickTransPays.do"); every end goes through the transfer coordinator, which clears the
// order. A payment resend carries no card record; leaving always asks whether to give the payment up.
class WQTransSMSValidationController : public WQPaySMSValidationViewController {
public:
    static constexpr const char* kTransSigningPageName = "sdk2.0-转账-添加新卡（验证码)";

    static std::shared_ptr<WQTransSMSValidationController> create();

    // "是" to the abandon question closes the flow and ends the transfer as cancelled, clearing its state.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransSMSValidationController();
    void sendResend(const platform::Value& parameters, Reply success, Refusal failure) override;
    void sendValidate(const platform::Value& parameters, Reply success, Refusal failure) override;
    void sendSign(const platform::Value& parameters, Reply success, Refusal failure) override;
    void endWithSuccess() override;
    void endWithCancel() override;
    void reopenPayModes() override;
    bool isSheetCode(const std::string& code) const override;
    bool isCancelCode(const std::string& code) const override;
    bool resendsCardRecord() const override;
    const char* signingPageName() const override { return kTransSigningPageName; }
};

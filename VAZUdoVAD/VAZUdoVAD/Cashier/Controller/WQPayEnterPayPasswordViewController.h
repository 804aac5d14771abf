#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayPasswordPage.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

// The pay-password page pushed over the 2.0 cashier ("输入支付密码"). Scheme 0 takes the six-digit
// password and submits by itself 0.15 s after the sixth digit, sending its MD5 with "simplePass" "1";
// scheme 1 takes the complex password with a "付款" button (enabled from six characters) and sends it as
// typed with "2". The password lives only in the field; the request copy that carries it is wiped once
// it has been sent. Replies lead to the success page, the SMS page, a toast with a fresh field, or the
// coordinator's error alert, which this page answers.
class WQPayEnterPayPasswordViewController : public WQPayPasswordPage {
public:
    static std::shared_ptr<WQPayEnterPayPasswordViewController> create();
    ~WQPayEnterPayPasswordViewController() override;

    const platform::Value& parameters() const { return parameters_; }
    void setParameters(platform::Value parameters) { parameters_ = std::move(parameters); }
    long currentSelectinstallments() const { return currentSelectinstallments_; }
    void setCurrentSelectinstallments(long count) { currentSelectinstallments_ = count; }

    void forgetPassWord() override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQPayEnterPayPasswordViewController();
    bool showsPayButton() const override { return currentViewScheme() == 1; }
    platform::Value submissionRequest() const override { return parameters_; }
    // The pay-password mode may have changed since the cashier prepared the request.
    void completeSubmission(platform::Value& request) const override;
    std::shared_ptr<platform::ui::ViewController> payMethodListOf(
        const std::shared_ptr<platform::ui::ViewController>& cashier) override;
    long smsInstallments() const override { return currentSelectinstallments_; }

private:
    platform::Value parameters_;
    long currentSelectinstallments_ = 0;
};

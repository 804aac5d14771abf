#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Cashier/WQPayPasswordPage.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>

class WQMPayModeStamp;

// The transfer cashier's pay-password page ("输入支付密码"). Scheme 0 takes the six digits and submits by
// itself, sending their MD5; the complex scheme, and the face-free one that has no field of its own,
// take the complex password with a "付款" button enabled from six characters and send it as typed.
// The password lives only in the field; the request copy that carries it is wiped once sent. Replies
// lead to the check mark, the SMS page, a toast with a fresh field, or the transfer error alert.
class WQTransEnterPayPasswordViewController : public WQPayPasswordPage {
public:
    static std::shared_ptr<WQTransEnterPayPasswordViewController> create();
    ~WQTransEnterPayPasswordViewController() override;

    const std::shared_ptr<WQMPayModeStamp>& payModeStamp() const { return payModeStamp_; }
    void setPayModeStamp(std::shared_ptr<WQMPayModeStamp> mode) { payModeStamp_ = std::move(mode); }
    const platform::Value& payRequestDictionary() const { return payRequestDictionary_; }
    void setPayRequestDictionary(platform::Value body) { payRequestDictionary_ = std::move(body); }

    void forgetPassWord() override;
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransEnterPayPasswordViewController();
    // The face-free scheme is paid as the complex one: without "付款" the page could not submit.
    bool showsPayButton() const override { return !usesSixDigits(); }
    platform::Value submissionRequest() const override { return payRequestDictionary_; }
    std::shared_ptr<platform::ui::ViewController> payMethodListOf(
        const std::shared_ptr<platform::ui::ViewController>& cashier) override;

private:
    std::shared_ptr<WQMPayModeStamp> payModeStamp_;
    platform::Value payRequestDictionary_;
};

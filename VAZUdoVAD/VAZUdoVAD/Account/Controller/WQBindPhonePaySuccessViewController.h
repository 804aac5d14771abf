#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "支付成功" after a payment whose account may be bound to the shopping account: the paid amount and
// the offer of login-free payment. "确定开启" goes on to the binding page; "暂不开启" closes the pages
// and reports the order paid. The payment is done either way.
class WQBindPhonePaySuccessViewController : public WQBaseTableViewController {
public:
    static constexpr const char* kTitle = "支付成功";
    static constexpr const char* kOfferTitle = "开启免登录支付功能";

    static std::shared_ptr<WQBindPhonePaySuccessViewController> create();

    // The binding text for the masked wallet account.
    static std::string bindingText(const std::string& maskedAccount);

    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& bindingLabel() const { return bindingLabel_; }
    const std::shared_ptr<platform::ui::Button>& openButton() const { return openButton_; }
    const std::shared_ptr<platform::ui::Button>& declineButton() const { return declineButton_; }

    void nextStepAction();
    void donotOpenAction();

protected:
    WQBindPhonePaySuccessViewController() = default;
    void viewDidLoad() override;

private:
    void loadActivateToastView();
    std::shared_ptr<platform::ui::Label> safetySeToastView(double top);

    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> bindingLabel_;
    std::shared_ptr<platform::ui::Button> openButton_;
    std::shared_ptr<platform::ui::Button> declineButton_;
    bool closing_ = false;
};

#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The page after a payment confirmed by SMS for an account still to be completed ("支付成功"): the paid
// amount, the note and "马上设置", which goes on by the account's kind: to the activation page with
// the account's phone, to the SMS check of that phone first when the signing used another one, or to
// the phone binding; a visitor account goes nowhere. Leaving it asks whether to give the completion
// up; the payment is done either way.
class WQNoActivationPaySuccessViewController : public WQBaseTableViewController {
public:
    static constexpr const char* kNote
        = "温馨提示: 完善资料后，若通过实名认证，即可享受普路摩提供的各项服务，赶快去完善资料吧";

    static std::shared_ptr<WQNoActivationPaySuccessViewController> create();

    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    void nextStepAction();
    void doValidateWithPhoneNum(const std::string& phone);

protected:
    WQNoActivationPaySuccessViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ui::Label> amountLabel_;
};
